// Edited invoices: posted by difference against the invoice as stored.
#include <gtest/gtest.h>

#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

// Each passenger is charged 400 + 20 = 420. The commission of .1 is 40 and its sales tax 2.80, so
// the supplier is owed 420 - 40 - 2.80 = 377.20 per passenger.
const TestLine Airline{.supplier = 200, .passengers = 2, .cost = 400, .fare = 400, .tax = 20, .commission = ".1",
                       .salesTax = "Y"};

struct EditedInvoice : ::testing::Test {
    // Each test starts from its own agency with this invoice saved: 2 x 420 = 840 in total, 500
    // paid by check 1234 and 340 still owed.
    void SetUp() override { number = d.saveNew(300, {Airline}, 500, false, "CHECK", "1234"); }
    Desk d;
    int32_t number = 0;
};

// The worked example edited to 3 passengers and a cash payment of 300.
TEST_F(EditedInvoice, ThreePassengersAndLessCash)
{
    // Counted after the first save, so that only the lines of the edit are compared below.
    const size_t ledger = d.ledgerCount();
    d.editInvoice(number);
    TestLine three = Airline;
    three.passengers = 3;
    d.typeDetail(1, three);
    // The 300 replaces the 500 paid before, so the edit amounts to 200 going back to the client.
    d.pay(300, "CHECK", "1234");
    const SaveResult r = d.save();
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(SaveOutcome::Saved));
    EXPECT_TRUE(r.ShowRefund);
    EXPECT_NEAR(d.ds().RefundAmount, 200, 0.005);

    // The first save wrote one payable and the edit adds a second holding the difference; the
    // first is not rewritten.
    ASSERT_EQ(d.records("pyd.dta", PydLen), 2u);
    const std::string p = d.lastRecord("pyd.dta", PydLen);
    // One more passenger: 3 x 377.20 less the 2 x 377.20 already posted. The tax of 2.80 below is
    // likewise for the added passenger alone.
    EXPECT_NEAR(DoubleAt(p, pyd::Amount), 377.20, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::Open), 377.20, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitCommission), 40, 0.005);
    EXPECT_NEAR(SingleAt(p, pyd::TaxAmount), 2.80, 0.005);
    EXPECT_NEAR(DoubleAt(p, pyd::UnitBaseCost), 400, 0.005);
    // The new count, not the difference of 1. Unit values and passengers describe the line as it
    // now stands, while the amounts hold the change.
    EXPECT_EQ(IntegerAt(p, pyd::Passengers), 3);
    EXPECT_EQ(TextAt(p, pyd::Status, 1), "B");

    // The local inv does not get in the way of the namespace inv, because a name before :: is not
    // looked up among variables.
    const std::string inv = d.invoiceRecord(number);
    // The invoice itself holds the new whole figures: 3 x 420 = 1260, sales tax 3 x 2.80 = 8.40,
    // and a balance of 1260 - 300 = 960.
    EXPECT_NEAR(DoubleAt(inv, inv::Total), 1260, 0.005);
    EXPECT_NEAR(DoubleAt(inv, inv::SalesTaxTotal), 8.40, 0.005);
    EXPECT_NEAR(DoubleAt(inv, inv::AmountPaid), 300, 0.005);
    EXPECT_NEAR(DoubleAt(inv, inv::Balance), 960, 0.005);
    EXPECT_EQ(SingleAt(inv, inv::CashPaid), 300.0f);
    EXPECT_EQ(IntegerAt(inv, inv::LinePassengers), 3);
    EXPECT_EQ(TextAt(inv, inv::SaveMode, 1), "E");

    const std::string rc = d.lastRecord("rcd.dta", RcdLen);
    // The receipt, like the payable, records the change: 300 - 500 = -200.
    EXPECT_NEAR(DoubleAt(rc, rcd::Amount), -200, 0.005);
    EXPECT_EQ(SingleAt(rc, rcd::Cash), -200.0f);

    const std::string c = d.clientRecord(300);
    EXPECT_NEAR(DoubleAt(c, rcv::Purchases), 1260, 0.005);
    EXPECT_NEAR(DoubleAt(c, rcv::Payments), 300, 0.005);
    EXPECT_NEAR(DoubleAt(c, rcv::Balance), 960, 0.005);
    // The supplier's total has taken up both payables: 754.40 + 377.20.
    EXPECT_NEAR(DoubleAt(d.supplierRecord(200), pyb::Purchases), 1131.60, 0.005);
    // One more than the 3 that an edit without changes leaves.
    EXPECT_EQ(IntegerAt(d.bytes("dfl.dta"), dfl::Journal), 4);

    const auto lines = d.ledgerFrom(ledger);
    // Account 120 takes 620, the 420 for the added passenger and the 200 returned. The 420 is
    // split into 417.20 to 440 and 2.80 of sales tax to 265. Both sides come to 997.20.
    ExpectLedger(lines, {{220, 0, 377.20}, {505, 377.20, 0}, {120, 620, 0}, {100, 0, 200}, {440, 0, 417.20},
                         {265, 0, 2.80}});
    ExpectBalanced(lines);
    EXPECT_EQ(lines[3].bankFlag, "Q");
    EXPECT_EQ(lines[3].check, 1234);
}

TEST_F(EditedInvoice, NoChangePostsNothingButTakesAJournalNumber)
{
    const size_t ledger = d.ledgerCount();
    // Whole files are compared byte by byte, so a posting of zero would be noticed as well.
    const std::string pyd = d.bytes("pyd.dta"), rcd = d.bytes("rcd.dta"), rcv = d.bytes("rcv.dta"),
                      pyb = d.bytes("pyb.dta"), acc = d.bytes("acc.dta");
    std::string before = d.invoiceRecord(number);
    d.editInvoice(number);
    const SaveResult r = d.save();
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(SaveOutcome::Saved));
    EXPECT_FALSE(r.ShowRefund);
    EXPECT_EQ(d.ledgerCount(), ledger);
    EXPECT_EQ(d.bytes("pyd.dta"), pyd);
    EXPECT_EQ(d.bytes("rcd.dta"), rcd);
    EXPECT_EQ(d.bytes("rcv.dta"), rcv);
    EXPECT_EQ(d.bytes("pyb.dta"), pyb);
    EXPECT_EQ(d.bytes("acc.dta"), acc);
    EXPECT_EQ(IntegerAt(d.bytes("dfl.dta"), dfl::Journal), 3);
    // The invoice differs only in its save mode.
    before[inv::SaveMode] = 'E';
    // All 621 bytes must agree, so each field editInvoice puts on the screen has to save back
    // exactly as it was stored.
    EXPECT_EQ(d.invoiceRecord(number), before);
}

TEST_F(EditedInvoice, RaisingTheCashOpensNoRefund)
{
    d.editInvoice(number);
    // From 500 to 600 the change is +100; a refund arises only when the cash goes down.
    d.pay(600, "CASH");
    const SaveResult r = d.save();
    EXPECT_FALSE(r.ShowRefund);
    EXPECT_EQ(d.ds().RefundAmount, 0);
}

TEST_F(EditedInvoice, WrittenWhereEditInvReadIt)
{
    // Saved before the edit begins, so that the file holds a second record that could be
    // overwritten by mistake.
    const int32_t second = d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 50, .fare = 50}});
    const std::string secondBefore = d.invoiceRecord(second);
    d.editInvoice(number);
    // Another window reads the second invoice into the shared buffer meanwhile.
    InvoiceRecord other;
    // The shared buffer now holds the second invoice. The save must go by the record number and
    // the screen taken in editInvoice, not by what is in the buffer.
    ASSERT_TRUE(FindInvoice(d.ds(), second, d.ds().Invoice));
    (void)other;
    d.pay(450, "CASH");
    d.save();
    // Still two records: the edit went back into record 1 instead of being added at the end, and
    // the second invoice kept every byte.
    EXPECT_EQ(d.records("inv.dta", InvLen), 2u);
    EXPECT_EQ(SingleAt(d.record("inv.dta", InvLen, 1), inv::CashPaid), 450.0f);
    EXPECT_EQ(LongAt(d.record("inv.dta", InvLen, 1), inv::Number), number);
    EXPECT_EQ(d.invoiceRecord(second), secondBefore);
}

TEST_F(EditedInvoice, ChangedNameUpdatesTheNameIndex)
{
    d.editInvoice(number);
    // The tag tells the save that the passenger window was filled in, and the result then asks for
    // that window to be unloaded.
    d.screen.PassengerTag = "NAM";
    d.screen.Passenger = {"WALKER JOHN", "9 OAK ROAD", "", "RIVERTON", "04567", "555-0400"};
    const SaveResult r = d.save();
    EXPECT_TRUE(r.UnloadPassengerWindow);
    EXPECT_EQ(TextAt(d.invoiceRecord(number), inv::Name, 32), Padded("WALKER JOHN", 32));
    PickList list;
    // The index is searched by the first five letters of the name. The new key must find the
    // invoice and the old one, from JONES MARY, must no longer do so.
    ListInvoicesByKey(d.ds(), "WALKE", list);
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    ListInvoicesByKey(d.ds(), "JONES", list);
    EXPECT_TRUE(list.empty());
}

// A line moved to another supplier leaves the first one owing nothing for it.
TEST(EditedSupplier, ChangeReversesTheOldLineAndPostsTheNewWhole)
{
    Desk d;
    const int32_t number =
        d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 300, .fare = 300, .commission = ".1"}});
    const size_t ledger = d.ledgerCount();
    d.editInvoice(number);
    d.typeDetail(1, {.supplier = 204, .passengers = 1, .cost = 300, .fare = 300, .commission = ".1"});
    d.save();

    // The original, its reversal and the new line, in that order. Each amount is 300 less the
    // commission of 30, so 270.
    ASSERT_EQ(d.records("pyd.dta", PydLen), 3u);
    const std::string reversal = d.record("pyd.dta", PydLen, 2);
    EXPECT_EQ(IntegerAt(reversal, pyd::Supplier), 201);
    EXPECT_NEAR(DoubleAt(reversal, pyd::Amount), -270, 0.005);
    EXPECT_NEAR(DoubleAt(reversal, pyd::Open), -270, 0.005);
    // The reversal keeps the class of the supplier it cancels, H for 201, so it meets the same
    // cost account as the original. The new line takes T from 204.
    EXPECT_EQ(TextAt(reversal, pyd::ItemClass, 1), "H");
    const std::string fresh = d.record("pyd.dta", PydLen, 3);
    EXPECT_EQ(IntegerAt(fresh, pyd::Supplier), 204);
    EXPECT_NEAR(DoubleAt(fresh, pyd::Amount), 270, 0.005);
    EXPECT_EQ(TextAt(fresh, pyd::ItemClass, 1), "T");

    EXPECT_EQ(DoubleAt(d.supplierRecord(201), pyb::Purchases), 0);
    EXPECT_EQ(DoubleAt(d.supplierRecord(201), pyb::Balance), 0);
    EXPECT_NEAR(DoubleAt(d.supplierRecord(204), pyb::Purchases), 270, 0.005);

    const auto lines = d.ledgerFrom(ledger);
    // Two lines undo the old supplier and two post the new one. The invoice total is unchanged, so
    // nothing goes to 120 or 440.
    ExpectLedger(lines, {{220, 270, 0}, {530, 0, 270}, {220, 0, 270}, {540, 270, 0}});
    ExpectBalanced(lines);
    EXPECT_EQ(IntegerAt(d.bytes("dfl.dta"), dfl::Journal), 5);
}

TEST(EditedSupplier, LineMovedToAnFodSupplier)
{
    Desk d;
    const int32_t number = d.saveNew(300, {{.supplier = 204, .passengers = 1, .cost = 800, .fare = 800}});
    const size_t ledger = d.ledgerCount();
    d.editInvoice(number);
    d.typeDetail(1, {.supplier = 202, .passengers = 1, .cost = 800, .fare = 800});
    d.save();
    const auto lines = d.ledgerFrom(ledger);
    // The reversal is in USD. The new supplier is owed 800 / 1.25 = 640 FOD on 221, and 110 takes
    // the remaining 160 so that the lines balance against the full cost of 800.
    ExpectLedger(lines, {{220, 800, 0}, {540, 0, 800}, {221, 0, 640}, {540, 800, 0}, {110, 0, 160}});
    ExpectBalanced(lines);
    EXPECT_EQ(DoubleAt(d.supplierRecord(204), pyb::Balance), 0);
    // The supplier's balance is kept in its own currency, so 640 and not 800.
    EXPECT_NEAR(DoubleAt(d.supplierRecord(202), pyb::Balance), 640, 0.005);
}

// USD to FOD: the invoice is reversed as it stood and posted anew in FOD.
TEST(EditedCurrency, InvoiceCurrencyChangeReversesAndReposts)
{
    Desk d;
    const int32_t number =
        d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 800, .fare = 800, .commission = ".1"}});
    const size_t ledger = d.ledgerCount();
    d.editInvoice(number);
    // Only the currency changes; the 800 typed before now counts as FOD.
    d.screen.FodCurrency = true;
    d.save();

    const auto lines = d.ledgerFrom(ledger);
    // The USD supplier was owed 800 - 80 = 720 and is now owed 720 x 1.25 = 900. On the client's
    // side 121 holds the 800 in FOD, and 110 adds the 200 that bring it to the 1000 USD credited
    // to 440.
    ExpectLedger(lines, {{220, 720, 0}, {530, 0, 720},                 // the USD line reversed
                         {220, 0, 900}, {530, 900, 0},                 // the line in FOD, the supplier in USD
                         {120, 0, 800}, {440, 800, 0},                 // the USD totals reversed
                         {121, 800, 0}, {110, 200, 0}, {440, 0, 1000}}); // the FOD totals
    ExpectBalanced(lines);
    const std::string c = d.clientRecord(300);
    EXPECT_NEAR(DoubleAt(c, rcv::Purchases), 1000, 0.005);
    EXPECT_NEAR(DoubleAt(c, rcv::Balance), 1000, 0.005);
    EXPECT_NEAR(DoubleAt(d.supplierRecord(201), pyb::Balance), 900, 0.005);
    EXPECT_EQ(TextAt(d.invoiceRecord(number), inv::Fod, 1), "Y");
}

// After the agent was paid ("N"), the commission an edit adds is kept for the
// next statement, and so is that of a second edit ("Z").
TEST(EditedCommission, ChangesAfterTheAgentWasPaidAreCollected)
{
    Desk d;
    d.newInvoice(302);
    // Typed after newInvoice, which starts with an empty screen and fills in the agent but not the
    // rate.
    d.screen.AgentRateText = ".5";
    d.enterLines({{.supplier = 204, .passengers = 1, .cost = 500, .fare = 500, .commission = ".1"},
                  {.supplier = 203, .passengers = 1, .cost = 100, .fare = 100, .commission = ".1"}});
    const int32_t number = d.screen.PendingInvoiceNumber;
    d.save();
    // The final commission statement marks the invoice paid.
    {
        int32_t recordNo = 0;
        InvoiceRecord r;
        ASSERT_TRUE(FindInvoice(d.ds(), number, r, &recordNo));
        // N is set directly in the stored record, which is written back to the same place, so no
        // commission statement has to be run here.
        r.CommissionFlag = "N";
        d.ds().file(InvFile).put(recordNo, r);
    }
    const struct {
        double cost;
        double insuranceCost;
        float regular; // AgentCommission 1 after the edit
        // Both edits work on the same invoice in turn. The first raises the cost from 500 to 600
        // and adds 10 of commission; the second raises the insurance from 100 to 150 and adds 5.
        // The 10 must still be there after the second.
        float insurance;
    } edits[] = {{600, 100, 10, 0}, {600, 150, 10, 5}};
    for (const auto& e : edits) {
        d.editInvoice(number);
        d.typeDetail(1, {.supplier = 204, .passengers = 1, .cost = e.cost, .fare = e.cost, .commission = ".1"});
        // Detail 1 has to be stored before detail 2 takes its place on the screen.
        d.storeShown();
        d.typeDetail(2, {.supplier = 203, .passengers = 1, .cost = e.insuranceCost, .fare = e.insuranceCost,
                         .commission = ".1"});
        d.save();
        const std::string inv = d.invoiceRecord(number);
        EXPECT_EQ(TextAt(inv, inv::CommissionFlag, 1), "Z");
        // The full commission is kept, not the agent's share of it. The insurance part is the next
        // 4-byte number.
        EXPECT_NEAR(SingleAt(inv, inv::AgentCommission), e.regular, 0.001);
        EXPECT_NEAR(SingleAt(inv, inv::AgentCommission + 4), e.insurance, 0.001);
    }
}

TEST(EditedCommission, OutstandingCommissionIsNotCollected)
{
    Desk d;
    d.newInvoice(302);
    d.screen.AgentRateText = ".5";
    d.enterLines({{.supplier = 204, .passengers = 1, .cost = 500, .fare = 500, .commission = ".1"}});
    const int32_t number = d.screen.PendingInvoiceNumber;
    d.save();
    d.editInvoice(number);
    d.typeDetail(1, {.supplier = 204, .passengers = 1, .cost = 600, .fare = 600, .commission = ".1"});
    d.save();
    const std::string inv = d.invoiceRecord(number);
    // The agent has not been paid yet, so the flag stays Y and nothing is set aside for a later
    // statement.
    EXPECT_EQ(TextAt(inv, inv::CommissionFlag, 1), "Y");
    EXPECT_EQ(SingleAt(inv, inv::AgentCommission), 0.0f);
    // The share of the change is posted to the agent at once.
    EXPECT_NEAR(DoubleAt(d.lastRecord("pyd.dta", PydLen), pyd::AgentShare), 5, 0.005);
}

TEST(EditedCard, SmallChangesCountAsNone)
{
    Desk d;
    const int32_t number = d.saveNew(300, {{.supplier = 201, .passengers = 1, .cost = 100, .fare = 100}}, 50);
    const std::string rcd = d.bytes("rcd.dta");
    d.editInvoice(number);
    d.pay(50.004, "CASH");
    // Set directly because pay rounds to two decimals and would type 50.00.
    d.screen.CashText = "50.004";
    d.save();
    EXPECT_EQ(d.bytes("rcd.dta"), rcd); // no receipt of a few thousandths
}

} // namespace
} // namespace vezna::test
