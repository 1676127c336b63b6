// New invoices: what a save writes into every file, scenario by scenario.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "invoicing/posting.h"
#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

// GoogleTest builds a new fixture for each test, so each starts from its own desk. That is why the
// first invoice saved is number 1000 and the first ledger entry takes journal number 1, unless a
// test changes the counters.
struct NewInvoice : ::testing::Test {
    Desk d;
};

// USD airline, 2 passengers, cost 400, tax 20, commission rate .1, sales tax
// at .07 on the commission, 500 paid by cheque.
TEST_F(NewInvoice, WorkedExampleAirlinePaidPartlyByCheque)
{
    // The ledger already holds lines before the save. The count taken here lets ledgerFrom return
    // just the lines that the save adds, so it must be read first.
    const size_t ledger = d.ledgerCount();
    TestLine l{.supplier = 200, .passengers = 2, .cost = 400, .fare = 400, .tax = 20, .commission = ".1",
               .salesTax = "Y", .ticket = "7001234567"};
    const int32_t number = d.saveNew(300, {l}, 500, false, "CHECK", "1234");
    EXPECT_EQ(number, 1000);

    const std::string inv = d.invoiceRecord(1000);
    EXPECT_EQ(LongAt(inv, inv::Number), 1000);
    EXPECT_EQ(IntegerAt(inv, inv::Client), 300);
    // Fare and tax are per passenger: 2 * (400 + 20) = 840. The sales tax is 2 * 400 * .1 = 80 of
    // commission at .07, or 5.60. It is not added to what the client owes, so 840 - 500 leaves a
    // balance of 340.
    EXPECT_NEAR(DoubleAt(inv, inv::Total), 840, 0.005);
    EXPECT_NEAR(DoubleAt(inv, inv::SalesTaxTotal), 5.60, 0.005);
    EXPECT_NEAR(DoubleAt(inv, inv::AmountPaid), 500, 0.005);
    EXPECT_NEAR(DoubleAt(inv, inv::Balance), 340, 0.005);
    EXPECT_EQ(SingleAt(inv, inv::CashPaid), 500.0f);
    EXPECT_EQ(TextAt(inv, inv::PaidMark, 1), " ");
    EXPECT_EQ(TextAt(inv, inv::CommissionFlag, 1), " ");
    EXPECT_EQ(TextAt(inv, inv::Fod, 1), "N");
    EXPECT_EQ(TextAt(inv, inv::ClassAtSave, 1), "I");
    EXPECT_EQ(TextAt(inv, inv::SaveMode, 1), "N");
    EXPECT_EQ(TextAt(inv, inv::Name, 32), Padded("JONES MARY", 32));
    EXPECT_EQ(TextAt(inv, inv::Street, 25), Padded("12 ELM STREET", 25));
    EXPECT_EQ(IntegerAt(inv, inv::LineSupplier), 200);
    EXPECT_EQ(IntegerAt(inv, inv::LinePassengers), 2);
    EXPECT_EQ(SingleAt(inv, inv::LineBaseCost), 400.0f);
    EXPECT_NEAR(SingleAt(inv, inv::LineCommission), 40, 0.0001); // the rate kept as the unit amount
    EXPECT_EQ(SingleAt(inv, inv::LineBaseFare), 400.0f);
    EXPECT_EQ(SingleAt(inv, inv::LineTax), 20.0f);
    EXPECT_EQ(TextAt(inv, inv::LineTicket, 10), "7001234567");
    EXPECT_EQ(TextAt(inv, inv::LineSalesTax, 1), "Y");
    EXPECT_EQ(TextAt(inv, inv::Origin, 8), "15-03-24");
    // No dates typed: invoice, due and departure date take the accounting date.
    EXPECT_EQ(TextAt(inv, inv::InvoiceDate, 8), "15-03-24");
    EXPECT_EQ(TextAt(inv, inv::DueDate, 8), "15-03-24");
    EXPECT_EQ(TextAt(inv, inv::DepartDate, 8), "15-03-24");
    EXPECT_EQ(IntegerAt(inv, inv::LineSupplier + 2), 0); // line 2 empty

    ASSERT_EQ(d.records("pyd.dta", PydLen), 1u);
    const std::string p = d.lastRecord("pyd.dta", PydLen);
    EXPECT_EQ(TextAt(p, pyd::EntryDate, 8), "15-03-24");
    EXPECT_EQ(TextAt(p, pyd::Reference, 10), "7001234567");
    // What the supplier is owed is cost plus tax, less the commission and the sales tax on it: 800
    // + 40 - 80 - 5.60 = 754.40. Unlike the invoice line, which keeps amounts per passenger, the
    // payable record holds them for both passengers together, hence 80, 800 and 40 below.
    EXPECT_NEAR(DoubleAt(p, pyd::Amount), 754.40, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::Open), 754.40, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitCommission), 80, 0.005);
    EXPECT_NEAR(SingleAt(p, pyd::TaxAmount), 5.60, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitBaseCost), 800, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitTax), 40, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitBaseFare), 800, 0.005);
    EXPECT_EQ(DoubleAt(p, pyd::FodAmount), 0);
    EXPECT_EQ(TextAt(p, pyd::Status, 1), "B"); // airline: awaits the ticket settlement
    EXPECT_EQ(TextAt(p, pyd::FodFlag, 1), "N");
    EXPECT_EQ(TextAt(p, pyd::ItemClass, 1), "A");
    EXPECT_EQ(TextAt(p, pyd::PaidFlag, 1), "N");
    EXPECT_EQ(IntegerAt(p, pyd::Supplier), 200);
    EXPECT_EQ(LongAt(p, pyd::Invoice), 1000);
    EXPECT_EQ(IntegerAt(p, pyd::Client), 300);
    EXPECT_EQ(IntegerAt(p, pyd::Passengers), 2);
    EXPECT_EQ(TextAt(p, pyd::Description, 22), Padded("JONES MARY", 22));
    EXPECT_EQ(TextAt(p, pyd::Payee, 32), Padded("SKYWAYS AIRLINE", 32));
    // The date as one number that rises with the calendar: 2024 * 420 + 3 * 32 + 15 = 850191. A
    // month weighs 32, more than its days, and a year 420, more than the 12 * 32 + 31 = 415 that
    // its last day reaches.
    EXPECT_EQ(DoubleAt(p, pyd::DepartKey), 2024 * 420 + 3 * 32 + 15);
    EXPECT_EQ(DoubleAt(p, pyd::AgentShare), 0);

    ASSERT_EQ(d.records("rcd.dta", RcdLen), 1u);
    const std::string rc = d.lastRecord("rcd.dta", RcdLen);
    EXPECT_EQ(IntegerAt(rc, rcd::Client), 300);
    EXPECT_EQ(LongAt(rc, rcd::Invoice), 1000);
    EXPECT_NEAR(DoubleAt(rc, rcd::Amount), 500, 0.005);
    EXPECT_EQ(SingleAt(rc, rcd::Cash), 500.0f);
    EXPECT_EQ(SingleAt(rc, rcd::Credit), 0.0f);
    EXPECT_EQ(TextAt(rc, rcd::FodFlag, 1), "N");
    EXPECT_EQ(DoubleAt(rc, rcd::FodAmount), 0);
    EXPECT_EQ(TextAt(rc, rcd::Date, 8), "15-03-24");
    EXPECT_EQ(TextAt(rc, rcd::Class, 1), "I");
    EXPECT_EQ(TextAt(rc, rcd::Description, 25), Padded("JONES MARY", 25));

    const std::string c = d.clientRecord(300);
    EXPECT_NEAR(DoubleAt(c, rcv::Purchases), 840, 0.005);
    EXPECT_NEAR(DoubleAt(c, rcv::Payments), 500, 0.005);
    EXPECT_NEAR(DoubleAt(c, rcv::Balance), 340, 0.005);
    const std::string s = d.supplierRecord(200);
    EXPECT_NEAR(DoubleAt(s, pyb::Purchases), 754.40, 0.005);
    EXPECT_NEAR(DoubleAt(s, pyb::Payments), 0, 0.005);
    EXPECT_NEAR(DoubleAt(s, pyb::Balance), 754.40, 0.005);

    const std::string dfl = d.bytes("dfl.dta");
    // The counter keeps the number just used and does not move to 1001. The next proposal steps
    // past 1000 because a record on file now holds it.
    EXPECT_EQ(LongAt(dfl, dfl::NextInvoice), 1000);
    EXPECT_EQ(IntegerAt(dfl, dfl::Journal), 2); // one for the line, one for the totals
    EXPECT_EQ(TextAt(dfl, dfl::LastTicket, 10), Padded("7001234568", 10));

    const auto lines = d.ledgerFrom(ledger);
    // The detail line posts first: payable against cost of sales. The totals follow: 340 still
    // owed and 500 banked against 834.40 of revenue and 5.60 of sales tax, which add up to the
    // invoice's 840. Both sides of the whole posting come to 1594.40.
    ExpectLedger(lines, {{220, 0, 754.40}, {505, 754.40, 0}, {120, 340, 0}, {100, 500, 0}, {440, 0, 834.40},
                         {265, 0, 5.60}});
    ExpectBalanced(lines);
    EXPECT_EQ(lines[0].journal, 1);
    // Only the first ledger line of an entry carries the journal number; the lines after it hold
    // 0. The detail entry therefore shows 1 then 0, and the totals entry starts with 2 at index 2.
    EXPECT_EQ(lines[1].journal, 0);
    EXPECT_EQ(lines[2].journal, 2);
    // A detail entry is referenced by its ticket number, the totals entry by the invoice number
    // padded to 10.
    EXPECT_EQ(lines[0].reference, "7001234567");
    EXPECT_EQ(lines[2].reference, Padded("1000", 10));
    // Only the bank posting of the cheque carries its number and the flag.
    for (const Posted& l : lines) {
        EXPECT_EQ(l.check, l.account == 100 ? 1234 : 0) << l.account;
        EXPECT_EQ(l.bankFlag, l.account == 100 ? "Q" : " ") << l.account;
        EXPECT_EQ(l.date, "15-03-24");
    }

    // The work file is gone and the invoice can be found by number and name.
    EXPECT_EQ(d.a.dir.size("pyx"), -1);
    InvoiceRecord found;
    EXPECT_TRUE(FindInvoice(d.ds(), 1000, found));
    PickList list;
    ListInvoicesByKey(d.ds(), "JONES", list);
    EXPECT_EQ(list.size(), 1u);
}

// A hotel paid by card straight to the hotel, sold below cost, the rest in cash.
TEST_F(NewInvoice, HotelWithCardPartAndDiscount)
{
    const size_t ledger = d.ledgerCount();
    TestLine l{.supplier = 201, .passengers = 1, .cost = 300, .fare = 280, .card = 270, .commission = ".1"};
    d.saveNew(300, {l}, 10, false, "CASH");

    const std::string p = d.lastRecord("pyd.dta", PydLen);
    // The hotel is owed 300 less 30 of commission, and the card pays just that 270, so nothing
    // stays open. The client's 280 is 270 by card plus 10 in cash, which closes the invoice too.
    EXPECT_NEAR(DoubleAt(p, pyd::Amount), 270, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::Open), 0, 0.005);
    EXPECT_EQ(SingleAt(p, pyd::UnitCard), 270.0f);
    EXPECT_EQ(TextAt(p, pyd::Status, 1), "N"); // a hotel line paid in full by card is settled

    const std::string inv = d.invoiceRecord(1000);
    EXPECT_NEAR(DoubleAt(inv, inv::Total), 280, 0.005);
    EXPECT_NEAR(DoubleAt(inv, inv::AmountPaid), 280, 0.005);
    // Compared without a tolerance: a settled balance has to be zero itself, not a small remainder
    // from the subtraction.
    EXPECT_EQ(DoubleAt(inv, inv::Balance), 0);
    EXPECT_EQ(TextAt(inv, inv::PaidMark, 1), "X");

    const std::string rc = d.lastRecord("rcd.dta", RcdLen);
    EXPECT_NEAR(DoubleAt(rc, rcd::Amount), 280, 0.005);
    EXPECT_EQ(SingleAt(rc, rcd::Cash), 10.0f);
    EXPECT_EQ(SingleAt(rc, rcd::Credit), 270.0f);

    const std::string s = d.supplierRecord(201);
    EXPECT_NEAR(DoubleAt(s, pyb::Purchases), 270, 0.005);
    EXPECT_NEAR(DoubleAt(s, pyb::Payments), 270, 0.005);
    EXPECT_EQ(DoubleAt(s, pyb::Balance), 0);
    const std::string c = d.clientRecord(300);
    EXPECT_NEAR(DoubleAt(c, rcv::Purchases), 280, 0.005);
    EXPECT_NEAR(DoubleAt(c, rcv::Payments), 280, 0.005);
    EXPECT_EQ(DoubleAt(c, rcv::Balance), 0);

    // Revenue 280 + 20 of discount; the discount is its own debit.
    const auto lines = d.ledgerFrom(ledger);
    // No line goes to the payable account, as nothing is open there. The 20 by which the fare lies
    // below cost is added to revenue and taken back as a debit: 270 + 10 + 20 against 300.
    ExpectLedger(lines, {{530, 270, 0}, {100, 10, 0}, {440, 0, 300}, {470, 20, 0}});
    ExpectBalanced(lines);
    // Money taken in cash marks the bank line with "C", where a cheque gives "Q"; the cheque
    // number stays 0.
    EXPECT_EQ(lines[1].bankFlag, "C");
    EXPECT_EQ(lines[1].check, 0);
}

// An agent client: the passenger window names the traveller, each line gives
// the agent a share of its commission at the client's rate for its class.
TEST_F(NewInvoice, SalesAgentClientEarnsCommissionShares)
{
    const size_t ledger = d.ledgerCount();
    d.newInvoice(302);
    d.screen.AgentRateText = ".5";
    d.screen.Passenger = {"BOB SMITH", "1 MAIN ST", "", "LAKEVIEW", "03456", "555-0300"};
    d.enterLines({{.supplier = 204, .passengers = 2, .cost = 500, .fare = 500, .commission = ".1"},
                  {.supplier = 203, .passengers = 2, .cost = 50, .fare = 50, .commission = ".2"}});
    const SaveResult r = d.save();
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(SaveOutcome::Saved));
    EXPECT_TRUE(r.UnloadPassengerWindow);

    const std::string inv = d.invoiceRecord(1000);
    EXPECT_EQ(TextAt(inv, inv::Name, 32), Padded("BOB SMITH", 32));
    EXPECT_EQ(TextAt(inv, inv::Street, 25), Padded("1 MAIN ST", 25));
    EXPECT_EQ(TextAt(inv, inv::City, 25), Padded("LAKEVIEW", 25));
    EXPECT_EQ(TextAt(inv, inv::Zip, 11), Padded("03456", 11));
    EXPECT_EQ(TextAt(inv, inv::Phone, 12), Padded("555-0300", 12));
    EXPECT_EQ(IntegerAt(inv, inv::Agent), 302);
    EXPECT_EQ(TextAt(inv, inv::AgentRate, 10), Padded(".5", 10));
    EXPECT_EQ(TextAt(inv, inv::CommissionFlag, 1), "Y");
    EXPECT_EQ(TextAt(inv, inv::ClassAtSave, 1), "S");

    ASSERT_EQ(d.records("pyd.dta", PydLen), 2u);
    // Records count from 1. The first line earns 2 * 500 * .1 = 100 of commission, half of it for
    // the agent. The second earns 2 * 50 * .2 = 20 and gives a quarter, 5, although .5 was typed;
    // a blank box gives the same two shares in the blank-rate test below, while a typed .3 does
    // reach supplier 203.
    EXPECT_NEAR(DoubleAt(d.record("pyd.dta", PydLen, 1), pyd::AgentShare), 50, 0.005);
    EXPECT_NEAR(DoubleAt(d.record("pyd.dta", PydLen, 2), pyd::AgentShare), 5, 0.005); // insurance rate .25
    EXPECT_EQ(TextAt(d.record("pyd.dta", PydLen, 1), pyd::Status, 1), "Y");

    const auto lines = d.ledgerFrom(ledger);
    // Each detail posts its payable pair and then its share pair before the next detail starts,
    // and the totals come last. The share is posted as a pair of its own, so the supplier is still
    // credited with the full 900 and 80. Both sides add up to 2135.
    ExpectLedger(lines, {{220, 0, 900}, {540, 900, 0}, {240, 0, 50}, {670, 50, 0},
                         {220, 0, 80}, {520, 80, 0}, {240, 0, 5}, {670, 5, 0},
                         {120, 1100, 0}, {440, 0, 1100}});
    ExpectBalanced(lines);
}

TEST_F(NewInvoice, TypedAgentRateOverridesTheClientsRates)
{
    d.newInvoice(302);
    d.screen.AgentRateText = ".3";
    d.enterLines({{.supplier = 203, .passengers = 1, .cost = 100, .fare = 100, .commission = ".2"}});
    d.save();
    // The commission is 100 * .2 = 20, and the typed .3 applies to it, giving 6. At the client's
    // insurance rate of .25 it would be 5.
    EXPECT_NEAR(DoubleAt(d.lastRecord("pyd.dta", PydLen), pyd::AgentShare), 20 * 0.3, 0.005);
    // Class "S" with no name on the passenger window.
    EXPECT_EQ(TextAt(d.invoiceRecord(1000), inv::Name, 32), Padded("NO NAME ENTERED", 32));
}

// A rate box left blank is no rate: the shares stay at the client's own
// rates; a typed 0 is a rate, and the agent earns nothing.
TEST_F(NewInvoice, BlankAgentRateKeepsTheClientsRatesTypedZeroOverrides)
{
    const struct {
        const char* typed;
        double airlineShare, insuranceShare;
    } cases[] = {{"", 50, 5}, {"0", 0, 0}};
    // Both cases save into the same desk, so the second invoice is 1001 and its payable lines come
    // after those of the first. The expected number and the line count taken before the save keep
    // track of that.
    int32_t number = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        d.newInvoice(302);
        d.screen.AgentRateText = c.typed;
        d.enterLines({{.supplier = 204, .passengers = 2, .cost = 500, .fare = 500, .commission = ".1"},
                      {.supplier = 203, .passengers = 2, .cost = 50, .fare = 50, .commission = ".2"}});
        const size_t lines = d.records("pyd.dta", PydLen);
        d.save();
        ASSERT_EQ(d.records("pyd.dta", PydLen), lines + 2);
        EXPECT_NEAR(DoubleAt(d.record("pyd.dta", PydLen, lines + 1), pyd::AgentShare), c.airlineShare, 0.005);
        EXPECT_NEAR(DoubleAt(d.record("pyd.dta", PydLen, lines + 2), pyd::AgentShare), c.insuranceShare, 0.005);
        const std::string inv = d.invoiceRecord(number++);
        // The invoice stores the text of the box, not a number, so a blank rate and a typed 0 can
        // still be told apart in the file.
        EXPECT_EQ(TextAt(inv, inv::AgentRate, 10), Padded(c.typed, 10)) << "kept as typed";
    }
}

TEST_F(NewInvoice, CorporateClientFillsEmptyPassengerBoxesFromTheClient)
{
    d.newInvoice(301);
    d.enterLines({{.supplier = 201, .passengers = 1, .cost = 100, .fare = 100}});
    d.save();
    const std::string inv = d.invoiceRecord(1000);
    // No passenger is typed, and for this client the name and address are copied from the client
    // record. The agent client in the typed-rate test gets "NO NAME ENTERED" in the same
    // situation.
    EXPECT_EQ(TextAt(inv, inv::Name, 32), Padded("ACME CORP", 32));
    EXPECT_EQ(TextAt(inv, inv::Street, 25), Padded("12 ELM STREET", 25));
    EXPECT_EQ(TextAt(inv, inv::Street2, 25), Padded("SUITE 5", 25));
    EXPECT_EQ(TextAt(inv, inv::Zip, 11), Padded("01234", 11));
    EXPECT_EQ(TextAt(inv, inv::Phone, 12), Padded("555-0100", 12));
}

// FOD invoice, FOD supplier: the payable in FOD, its USD value in FodAmount,
// the variance the difference.
TEST_F(NewInvoice, FodInvoiceWithFodSupplier)
{
    const size_t ledger = d.ledgerCount();
    d.saveNew(300, {{.supplier = 202, .passengers = 1, .cost = 800, .fare = 800, .commission = ".1"}}, 0, true);

    const std::string p = d.lastRecord("pyd.dta", PydLen);
    // The payable is 800 - 80 = 720 in the supplier's FOD; at the rate of 1.25 that is 900 in USD,
    // kept beside it. The commission stays in FOD as well.
    EXPECT_NEAR(DoubleAt(p, pyd::Amount), 720, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::Open), 720, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::FodAmount), 900, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitCommission), 80, 0.005);
    EXPECT_EQ(TextAt(p, pyd::FodFlag, 1), "Y");

    const std::string inv = d.invoiceRecord(1000);
    EXPECT_EQ(TextAt(inv, inv::Fod, 1), "Y");
    EXPECT_NEAR(DoubleAt(inv, inv::Total), 800, 0.005);
    const std::string c = d.clientRecord(300);
    EXPECT_NEAR(DoubleAt(c, rcv::Purchases), 1000, 0.005); // clients are kept in USD
    EXPECT_NEAR(DoubleAt(c, rcv::Balance), 1000, 0.005);
    EXPECT_NEAR(DoubleAt(d.supplierRecord(202), pyb::Purchases), 720, 0.005);
    EXPECT_EQ(d.records("rcd.dta", RcdLen), 0u); // nothing paid

    const auto lines = d.ledgerFrom(ledger);
    // FOD accounts hold FOD amounts, so account 110 takes the difference to USD in each entry: 720
    // + 180 = 900 for the cost and 800 + 200 = 1000 for the sale. Without those two lines the
    // entry would not balance.
    ExpectLedger(lines, {{221, 0, 720}, {540, 900, 0}, {110, 0, 180}, {121, 800, 0}, {110, 200, 0}, {440, 0, 1000}});
    ExpectBalanced(lines);
}

TEST_F(NewInvoice, UsdInvoiceWithFodSupplier)
{
    const size_t ledger = d.ledgerCount();
    d.saveNew(300, {{.supplier = 202, .passengers = 1, .cost = 800, .fare = 800, .commission = ".1"}});

    const std::string p = d.lastRecord("pyd.dta", PydLen);
    // The amounts are typed in USD, so the conversion runs the other way: 800 - 80 = 720 USD, and
    // 720 / 1.25 = 576 is owed in FOD. Despite the other direction, FodAmount is again the USD
    // value and Amount the value in the supplier's currency.
    EXPECT_NEAR(DoubleAt(p, pyd::FodAmount), 720, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::Amount), 576, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::Open), 576, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitCommission), 64, 0.005);

    const auto lines = d.ledgerFrom(ledger);
    // The sale is in USD throughout and needs no variance line. Only the supplier entry does: 576
    // + 144 = 720.
    ExpectLedger(lines, {{221, 0, 576}, {540, 720, 0}, {110, 0, 144}, {120, 800, 0}, {440, 0, 800}});
    ExpectBalanced(lines);
}

// The example where the plain variance formula leaves the entry 31.25 apart:
// FOD invoice, USD supplier, rate 1.25, cost and fare 800, rate .1, card 100.
TEST_F(NewInvoice, FodInvoiceWithUsdSupplierAndCardPartBalances)
{
    const size_t ledger = d.ledgerCount();
    d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 800, .fare = 800, .card = 100, .commission = ".1"}},
              0, true);

    const std::string p = d.lastRecord("pyd.dta", PydLen);
    // The supplier is kept in USD, so every typed amount is multiplied by 1.25: 1000 of cost less
    // 100 of commission is 900. The card's 100 becomes 125, which leaves 775 open.
    EXPECT_NEAR(DoubleAt(p, pyd::Amount), 900, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::Open), 775, 0.005);
    EXPECT_NEAR(SingleAt(p, pyd::UnitCard), 125, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitCommission), 100, 0.005);

    const std::string rc = d.lastRecord("rcd.dta", RcdLen);
    // The receipt keeps the card amount in the invoice's currency, 100, with its USD value of 125
    // in FodAmount, whereas the payable line above holds the same card part as 125.
    EXPECT_NEAR(DoubleAt(rc, rcd::Amount), 100, 0.005);
    EXPECT_NEAR(SingleAt(rc, rcd::Credit), 100, 0.005);
    EXPECT_NEAR(DoubleAt(rc, rcd::FodAmount), 125, 0.005);
    EXPECT_EQ(TextAt(rc, rcd::FodFlag, 1), "Y");

    const auto lines = d.ledgerFrom(ledger);
    // The card settles 125 USD of the payable but takes only 100 off the client's 800 FOD. The 25
    // between them goes to account 110 in the supplier entry, and the 200 there in the totals is
    // 1000 USD less 800 FOD.
    ExpectLedger(lines, {{220, 0, 775}, {530, 900, 0}, {110, 0, 25}, {121, 700, 0}, {110, 200, 0}, {440, 0, 1000}});
    ExpectBalanced(lines); // 1800 both sides
}

TEST_F(NewInvoice, ChequeOnFodSupplierInvoiceFlagsOnlyTheBank)
{
    const size_t ledger = d.ledgerCount();
    d.saveNew(300, {{.supplier = 202, .passengers = 1, .cost = 100, .fare = 100, .commission = ".1"}}, 100, true,
              "CHECK", "555");
    const auto lines = d.ledgerFrom(ledger);
    ExpectBalanced(lines);
    // Without a ledger line the loop below would check nothing and pass. An FOD invoice is banked
    // on account 104, where a USD one uses 100, so the flag and the cheque number belong there.
    ASSERT_FALSE(lines.empty());
    for (const Posted& l : lines) {
        EXPECT_EQ(l.bankFlag, l.account == 104 ? "Q" : " ") << l.account;
        EXPECT_EQ(l.check, l.account == 104 ? 555 : 0) << l.account;
    }
}

TEST_F(NewInvoice, SupplierClassChoosesTheCostOfSalesAccount)
{
    const struct {
        int16_t supplier;
        int16_t account;
    } cases[] = {{200, 505}, {210, 510}, {205, 515}, {203, 520}, {211, 525},
                 {201, 530}, {204, 540}, {212, 545}, {213, 545}, {214, 545}};
    for (const auto& c : cases) {
        // A desk of its own for each supplier keeps the cases independent: every save is a first
        // invoice, with no ledger lines or totals from the case before.
        Desk fresh;
        const size_t ledger = fresh.ledgerCount();
        fresh.saveNew(300, {{.supplier = c.supplier, .passengers = 1, .cost = 100, .fare = 100}});
        const auto lines = fresh.ledgerFrom(ledger);
        // Guards the index below. The payable is posted at index 0 and the cost of sales at index
        // 1; with no commission or tax the full cost of 100 lands there.
        ASSERT_GE(lines.size(), 2u) << c.supplier;
        EXPECT_EQ(lines[1].account, c.account) << "supplier " << c.supplier;
        EXPECT_NEAR(lines[1].debit, 100, 0.005) << c.supplier;
        ExpectBalanced(lines);
    }
}

TEST_F(NewInvoice, CommissionIsARateUpToOneAndAnAmountAboveIt)
{
    // .09 is a rate, 500 * .09 = 45 per passenger, and the typed 45 is that same amount. Exactly 1
    // still counts as a rate, so the whole cost of 500 becomes commission, 1000 for two
    // passengers. An empty box gives 0.
    const struct {
        const char* typed;
        float stored;       // LineCommission, per passenger
        double commission;  // on the payable line, for 2 passengers
    } cases[] = {{".09", 45, 90}, {"45", 45, 90}, {"1", 500, 1000}, {"", 0, 0}};
    for (const auto& c : cases) {
        Desk fresh;
        fresh.saveNew(300, {{.supplier = 204, .passengers = 2, .cost = 500, .fare = 500, .commission = c.typed}});
        EXPECT_NEAR(SingleAt(fresh.invoiceRecord(1000), inv::LineCommission), c.stored, 0.001) << c.typed;
        EXPECT_NEAR(DoubleAt(fresh.lastRecord("pyd.dta", PydLen), pyd::UnitCommission), c.commission, 0.005)
            << c.typed;
    }
}

TEST_F(NewInvoice, FourLinesFillTheArraysAndLineFour)
{
    const size_t ledger = d.ledgerCount();
    d.saveNew(300, {{.supplier = 200, .passengers = 1, .cost = 100, .fare = 100, .ticket = "700"},
                    {.supplier = 201, .passengers = 2, .cost = 50, .fare = 60},
                    {.supplier = 204, .passengers = 1, .cost = 30, .fare = 30, .tax = 5},
                    {.supplier = 211, .passengers = 3, .cost = 40, .fare = 45, .commission = "4"}});
    const std::string inv = d.invoiceRecord(1000);
    EXPECT_EQ(IntegerAt(inv, inv::LineSupplier + 4), 204);
    EXPECT_EQ(IntegerAt(inv, inv::Supplier4), 211);
    EXPECT_EQ(IntegerAt(inv, inv::Passengers4), 3);
    EXPECT_EQ(SingleAt(inv, inv::BaseCost4), 40.0f);
    EXPECT_EQ(SingleAt(inv, inv::Commission4), 4.0f);
    EXPECT_EQ(SingleAt(inv, inv::BaseFare4), 45.0f);
    // Each line is passengers times fare plus tax: 100, then 2 * 60, then 30 + 5, then 3 * 45,
    // together 390.
    EXPECT_NEAR(DoubleAt(inv, inv::Total), 100 + 120 + 35 + 135, 0.005);
    EXPECT_EQ(d.records("pyd.dta", PydLen), 4u);
    ExpectBalanced(d.ledgerFrom(ledger));
    // Four lines, one journal number each, and one for the totals.
    EXPECT_EQ(IntegerAt(d.bytes("dfl.dta"), dfl::Journal), 5);
}

TEST_F(NewInvoice, JournalAndInvoiceNumbersWrap)
{
    // Both counters start at their upper end. The detail entry takes journal number 30000, the
    // last before the wrap, and the totals entry of the same save takes 1. Invoice 31001 is still
    // given out, and storing it sends the counter back to 1000.
    d.ds().Defaults.JournalNumber = 29999;
    d.ds().Defaults.NextInvoiceNumber = 31001;
    WriteDefaults(d.ds());
    const size_t ledger = d.ledgerCount();
    const int32_t number = d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 100, .fare = 100}});
    EXPECT_EQ(number, 31001);
    EXPECT_EQ(LongAt(d.invoiceRecord(31001), inv::Number), 31001);
    const std::string dfl = d.bytes("dfl.dta");
    EXPECT_EQ(LongAt(dfl, dfl::NextInvoice), 1000);
    EXPECT_EQ(IntegerAt(dfl, dfl::Journal), 1);
    const auto lines = d.ledgerFrom(ledger);
    // With no tax, payment or agent there are just two pairs, so the entries start at index 0 and
    // 2, where the journal numbers stand.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].journal, 30000);
    EXPECT_EQ(lines[2].journal, 1);
    // The next New Inv starts again at 1000.
    EXPECT_EQ(ProposeInvoiceNumber(d.ds()), 1000);
}

// inv.dta written by hand: one 621-byte record per number, the number at
// offset 1; a "X" paid mark on every third, which the proposal ignores.
std::string InvoiceFile(const std::vector<int32_t>& numbers)
{
    std::string file;
    for (size_t i = 0; i < numbers.size(); ++i) {
        std::string r(621, ' ');
        // Copied in the machine's own byte order, which is also how WalkOfTheFile reads it back.
        // Byte 0 and all other bytes stay blank.
        std::memcpy(r.data() + 1, &numbers[i], 4);
        if (i % 3 == 2) r[127] = 'X';
        file += r;
    }
    return file;
}

std::vector<int32_t> Numbers(int32_t from, int32_t to)
{
    // Both ends are included, so Numbers(1000, 1999) makes 1000 records; a start above the end
    // gives an empty list.
    std::vector<int32_t> v;
    for (int32_t n = from; n <= to; ++n) v.push_back(n);
    return v;
}

std::vector<int32_t> Joined(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    // Appends without sorting or dropping duplicates, because the order of the file and repeated
    // numbers are part of what the cases try out.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// New Inv's number from the file as it lies on the disk: the counter (at
// least 1000), then up past every number some record holds.
int32_t WalkOfTheFile(const std::string& file, int32_t counter)
{
    // A plain reference to hold the proposal against: it rescans the whole file for every
    // candidate and needs no sorted index. For 1003, 1001, 1000, 1002, 1005 with the counter at
    // 1000 it finds 1000 to 1003 taken and stops at 1004. It knows no upper limit, so it also
    // walks on past 31001.
    int32_t n = std::max(counter, 1000);
    for (bool taken = true; taken;) {
        taken = false;
        // Reads whole records only; a shorter piece at the end of the file is not looked at.
        for (size_t at = 0; at + 621 <= file.size(); at += 621) {
            int32_t held;
            std::memcpy(&held, file.data() + at + 1, 4);
            if (held == n) taken = true;
        }
        if (taken) ++n;
    }
    return n;
}

TEST(ProposedNumber, IsTheWalkOfTheFileOverEveryKindOfFile)
{
    struct Case {
        const char* what;
        std::vector<int32_t> numbers;
        int32_t counter;
        int32_t proposed; // worked out by hand
    } cases[] = {
        {"empty file, counter never set", {}, 0, 1000},
        {"empty file, counter set", {}, 1500, 1500},
        {"a run from 1000, counter at its start", Numbers(1000, 1999), 1000, 2000},
        {"a run from 1000, counter inside it", Numbers(1000, 1999), 1500, 2000},
        {"a run, counter past it", Numbers(1000, 1999), 2500, 2500},
        {"a gap in the run", Joined(Numbers(1000, 1499), Numbers(1501, 1999)), 1000, 1500},
        {"the gap is the counter", Joined(Numbers(1000, 1499), Numbers(1501, 1999)), 1500, 1500},
        {"gaps, counter inside the second run", Joined(Joined(Numbers(1000, 1009), Numbers(1020, 1029)), Numbers(1031, 1040)),
         1022, 1030},
        {"out of file order", {1003, 1001, 1000, 1002, 1005}, 1000, 1004},
        {"counter back at 1000 after the wrap, numbers up to 31001", Joined(Numbers(1000, 1200), Numbers(30990, 31001)), 1000,
         1201},
        {"counter at the wrap's top, taken past it", Numbers(30990, 31005), 31000, 31006},
        {"counter below 1000 and numbers below 1000", Joined(Numbers(990, 999), Numbers(1000, 1004)), 5, 1005},
        {"numbers only above the counter", Numbers(5000, 5100), 1000, 1000},
        {"a number twice at the counter", {1000, 1000, 1001, 1002}, 1000, 1003},
        {"a number twice inside the run", Joined(Numbers(1000, 1300), Joined({1150}, Numbers(1302, 1400))), 1000, 1301},
        {"a number twice, then the gap", {1000, 1001, 1001, 1003}, 1000, 1002},
        {"a number three times with no gap", {1002, 1000, 1001, 1001, 1001, 1003}, 1000, 1004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Agency a;
        a.load();
        // The files are closed before inv.dta is replaced and loaded again afterwards, so the
        // proposal works from the new records. The counter is set after that second load, and only
        // in memory.
        a.ds.closeAll();
        const std::string file = InvoiceFile(c.numbers);
        a.dir.writeBytes("inv.dta", file);
        a.load();
        a.ds.Defaults.NextInvoiceNumber = c.counter;
        // Checks the number worked out by hand against the walk before it is used, so that a
        // mistake in the table is not taken for one in the proposal. A failure here ends the whole
        // test, not just this case.
        ASSERT_EQ(WalkOfTheFile(file, c.counter), c.proposed);
        EXPECT_EQ(ProposeInvoiceNumber(a.ds), c.proposed);
        // Counts records, not distinct numbers: a number held twice counts twice.
        EXPECT_EQ(a.ds.InvoiceCount, static_cast<int32_t>(c.numbers.size()));
        EXPECT_EQ(a.bytes("inv.dta"), file) << "the proposal writes nothing";
    }
}

// Saves, then a load, then more saves: each proposal still skips exactly the
// numbers on file, whether the index was sorted at the load or joined by a
// save.
TEST_F(NewInvoice, ProposalsFollowSavesAndLoads)
{
    d.ds().Defaults.NextInvoiceNumber = 1002;
    // With 1002 on file and the counter back at 1000, the next saves take 1000 and 1001, and the
    // proposal then jumps over 1002 to 1003. Numbers saved out of order must be found just as well
    // as those sorted by a load.
    EXPECT_EQ(d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 10, .fare = 10}}), 1002);
    d.ds().Defaults.NextInvoiceNumber = 1000;
    EXPECT_EQ(d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 10, .fare = 10}}), 1000);
    EXPECT_EQ(d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 10, .fare = 10}}), 1001);
    EXPECT_EQ(ProposeInvoiceNumber(d.ds()), 1003);
    d.ds().Defaults.NextInvoiceNumber = 1000;
    EXPECT_EQ(ProposeInvoiceNumber(d.ds()), 1003);
    LoadDataFiles(d.ds());
    d.ds().Defaults.NextInvoiceNumber = 1000;
    EXPECT_EQ(ProposeInvoiceNumber(d.ds()), 1003);
    EXPECT_EQ(d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 10, .fare = 10}}), 1003);
    // A counter below the minimum is raised to 1000 first; 1000 to 1003 are then all taken, which
    // leaves 1004.
    d.ds().Defaults.NextInvoiceNumber = 999;
    EXPECT_EQ(ProposeInvoiceNumber(d.ds()), 1004);
}

TEST_F(NewInvoice, ProposedNumberSkipsNumbersOnFile)
{
    d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 10, .fare = 10}});
    d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 10, .fare = 10}});
    d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 10, .fare = 10}});
    // The counter points into the middle of the saved numbers 1000 to 1002, so the search passes
    // 1001 and 1002.
    d.ds().Defaults.NextInvoiceNumber = 1001;
    EXPECT_EQ(ProposeInvoiceNumber(d.ds()), 1003);
}

TEST_F(NewInvoice, DateAfterTheYearEndGoesToTheFutureTotals)
{
    d.newInvoice(300);
    d.screen.AccountingDate = "10-03-25"; // the year ends 28-02-25
    d.enterLines({{.supplier = 201, .passengers = 1, .cost = 300, .fare = 300, .tax = 100}});
    d.save();
    // 300 of fare and 100 of tax make 400. The date lies past the year end, so client, supplier
    // and both ledger accounts each collect the amount in their future total.
    EXPECT_NEAR(DoubleAt(d.clientRecord(300), rcv::Future), 400, 0.005);
    EXPECT_NEAR(DoubleAt(d.supplierRecord(201), pyb::Future), 400, 0.005);
    EXPECT_NEAR(DoubleAt(d.accountRecord(440), acc::FutureTotal), 400, 0.005);
    EXPECT_NEAR(DoubleAt(d.accountRecord(530), acc::FutureTotal), 400, 0.005);
    EXPECT_EQ(DoubleAt(d.accountRecord(440), 87 + 2 * 8), 0); // nothing in this year's March bucket
    EXPECT_EQ(TextAt(d.lastRecord("pyd.dta", PydLen), pyd::EntryDate, 8), "10-03-25");
}

TEST_F(NewInvoice, LinesDatedLongBeforeTheYearEndPostToday)
{
    const size_t ledger = d.ledgerCount();
    d.newInvoice(302);
    d.screen.AgentRateText = ".5";
    d.screen.AccountingDate = "10-01-24"; // more than a year before 28-02-25
    d.enterLines({{.supplier = 201, .passengers = 1, .cost = 100, .fare = 100, .commission = ".1"}});
    d.save();
    const auto lines = d.ledgerFrom(ledger);
    // The supplier gets 100 - 10 = 90 and the agent half of the 10. Only the payable and cost
    // lines move to the current date; the share and totals entries keep the typed 10-01-24, so one
    // save posts under two dates.
    ExpectLedger(lines, {{220, 0, 90}, {530, 90, 0}, {240, 0, 5}, {670, 5, 0}, {120, 100, 0}, {440, 0, 100}});
    EXPECT_EQ(lines[0].date, "15-03-24");
    EXPECT_EQ(lines[1].date, "15-03-24");
    EXPECT_EQ(lines[2].date, "10-01-24"); // the agent's commission keeps the invoice's date
    EXPECT_EQ(lines[4].date, "10-01-24");
    EXPECT_EQ(TextAt(d.invoiceRecord(1000), inv::Origin, 8), "10-01-24");
}

TEST_F(NewInvoice, BlankLinesWriteNothing)
{
    d.newInvoice(300);
    // Detail 2 is blank and takes the supplier of detail 1, as moving on does.
    d.typeDetail(1, {.supplier = 201, .passengers = 1, .cost = 100, .fare = 100});
    // Detail 1 has to be stored before CurrentDetail moves on and the entry is replaced by a blank
    // one, or its values would be overwritten on the screen.
    d.storeShown();
    d.work.CurrentDetail = 2;
    d.screen.Detail = DetailEntry{};
    d.pay(100, "CASH");
    d.save();
    EXPECT_EQ(d.records("pyd.dta", PydLen), 1u);
    // One journal number for detail 1 and one for the totals: a blank detail uses up no number and
    // leaves no payable record.
    EXPECT_EQ(IntegerAt(d.bytes("dfl.dta"), dfl::Journal), 2);
}

} // namespace
} // namespace vezna::test
