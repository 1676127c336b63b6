// Agent commission statements: the commission arithmetic as a table, the
// invoices a statement takes, the printed statement and check read back from
// the page model, and the payout of a final run with its ledger lines, its
// check counter and what a give-up at the printer leaves behind.
#include <gtest/gtest.h>

#include "receivables/commissions.h"
#include "store/loading.h"
#include "tests/receivables/clients_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/pagereader.h"
#include "tests/support/texts.h"

namespace vezna::test {
namespace {

// An invoice of agent 300 with commission outstanding on one airline line.
InvoiceRecord AgentInvoice(int32_t number, float commission, int16_t passengers = 1, const char* rate = ".4",
                           bool fod = false)
{
    // Client 200 is JONES MARY in the fixture, and the 1200 comes back as the amount column of the
    // printed statement.
    InvoiceRecord r = MakeInvoice(number, 200, 1200, fod);
    r.AgentNumber = 300;
    r.CommissionFlag = "Y";
    r.AgentCommRate = rate;
    // The agent earns on a line only if its supplier is on file, so this must stay a number that
    // the fixture files; supplier 100 is filed there with class A.
    r.LineSupplier[0] = 100;
    r.LinePassengers[0] = passengers;
    // This is the commission for one passenger. With 50 and two passengers the agency earns 100,
    // and the agent earns 40 at a rate of .4.
    r.LineCommission[0] = commission;
    return r;
}

// A posted income item of agent 300 whose share waits for the statement.
PaymentRecord WaitingShare(const char* date, double commission, double share, bool fod = false)
{
    PaymentRecord p;
    ClearPaymentRecord(p);
    p.EntryDate = date;
    p.Reference = "MSC INCOME";
    p.Description = "GREEN PAUL";
    p.PayeeName = "GRAND HOTELS";
    p.UnitCommission = commission;
    p.AgentShare = share;
    // The item is tied to the agent through the client number, so it must equal the number of the
    // agent under test.
    p.ClientNumber = 300;
    p.FodFlag = fod ? "Y" : "N";
    p.Status = "N";
    // J marks the share as still waiting. The final run in MarksTheIncomeItemsPaid turns this into
    // an X and leaves the status at N.
    p.PaidFlag = "J";
    return p;
}

// Delivers documents until the n-th, which fails as a printer that is off.
class FailingTray final : public PrintBackend {
public:
    // failAt counts from 1 over all deliveries, statement included: 2 fails the first check after
    // a good statement, 3 fails its reprint.
    explicit FailingTray(int failAt) : failAt_(failAt) {}
    void deliver(const PrintDocument& doc) override
    {
        // The failed attempt is counted but not kept, so printed holds only what was delivered.
        // Attempts after the failing one succeed again.
        if (++attempts == failAt_) throw PrintError(ErrPrinterError);
        printed.push_back(doc);
    }
    int attempts = 0;
    std::vector<PrintDocument> printed;

private:
    int failAt_;
};

// Fixture with one ordinary client, one agent and two suppliers on file, and with a printer whose
// output and dialogs are scripted. Tests add invoices and payments with fill, build a form and run
// it through print.
struct Commissions : ClientsAgency {
    void SetUp() override
    {
        ClientsAgency::SetUp();
        // The agent's own rates are .4 for ordinary lines and .2 for insurance lines. The agent is
        // filed second, so the rest of the fixture reaches it as record 2.
        ClientRecord agent = MakeClient(300, "SMITH JOHN", "S", 0, .4f, .2f, 300);
        agent.ClientStreet2 = "SUITE 4";
        fill(RcvFile, std::vector<ClientRecord>{MakeClient(200, "JONES MARY"), agent});
        fill(PybFile, std::vector<SupplierRecord>{MakeSupplier(100, "SKY AIR", "A"), MakeSupplier(101, "SAFE INSURE", "I")});
    }
    // Builds a form that is a test run unless final is set. The check number is filled in even
    // when no check is wanted, and a final run then still records 1234 on the payout and in the
    // counter.
    StatementForm form(std::vector<ChosenInvoice> chosen, bool final = false, bool check = false)
    {
        StatementForm f;
        // This is the position in the client file, not the agent's number 300; zero means that no
        // agent is selected.
        f.agentRecordNo = 2;
        f.period = {"01-02-24", "29-02-24", false, false};
        f.postingDate = "15-03-24";
        f.chosen = std::move(chosen);
        f.final = final;
        f.printCheck = check;
        f.checkNumber = "1234";
        return f;
    }
    // Reads a fresh copy from the file, so a test may change the result without altering what is
    // stored.
    ClientRecord agent()
    {
        ClientRecord c;
        a.ds.file(RcvFile).get(2, c);
        return c;
    }
    // Queues the answers for the statement's own printer and font dialogs, then runs it. Checks
    // need one more printer answer each, which the test queues first. Tests that expect a refusal,
    // or a cancelled check dialog, call PrintCommissionStatement directly to control the queue.
    StatementOutcome print(const StatementForm& f)
    {
        dialogs.printer(true).font(FontChoice{"Courier New", 10});
        return PrintCommissionStatement(a.ds, prn, f);
    }

    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    // The printer keeps pointers to the tray and the dialogs. A test that swaps in another backend
    // must keep that object alive for as long as the printer uses it.
    Printer prn{&tray, &dialogs};
};

// Calls CommissionOf directly with the supplier classes handed in, so no files are needed and each
// row isolates one rule.
TEST(CommissionArithmetic, CasesOfRatesOverrideInsuranceAndFlagZ)
{
    struct Line {
        // Class of the line's supplier; 0 stands for a supplier that is not on file. Such a line
        // counts for the agency but not for the agent: 100 + 10 gives the agency 110, the agent
        // only .4 of 10.
        char cls;
        float commission;
        int16_t passengers;
    };
    struct Case {
        const char* what;
        const char* flag;
        // Blank falls back to the agent's rates, while a typed 0 is a real rate. A typed fraction
        // replaces both rates, and a larger number is an amount per line whatever the passengers:
        // 25 over two lines gives 50.
        const char* invoiceRate;
        // Insurance lines use ins unless the invoice carries its own rate: 100 at .4 plus 30 at .2
        // gives 46. A reg of 1 is not 100 percent but one dollar a line, so two lines give 2.
        float reg, ins;
        std::vector<Line> lines;
        // The two amounts that count under flag Z. Without an override they earn at reg and ins:
        // 30 at .5 plus 10 at .2 gives 17. An overriding .6 applies to the sum of 40 and gives 24;
        // an overriding 12 is the whole commission.
        float a1, a2;
        double agency, agent;
    };
    const Case cases[] = {
        {"agent's rate", "Y", ".4", .4f, .2f, {{'A', 50, 2}}, 0, 0, 100, 40},
        {"invoice rate overrides", "Y", "0.5", .4f, .2f, {{'A', 50, 2}}, 0, 0, 100, 50},
        {"fixed amount per line", "Y", "25", .4f, .2f, {{'A', 50, 2}, {'H', 10, 1}}, 0, 0, 110, 50},
        {"insurance line at Ins", "Y", ".4", .4f, .2f, {{'A', 50, 2}, {'I', 30, 1}}, 0, 0, 130, 46},
        {"insurance line at the overriding rate", "Y", ".5", .4f, .2f, {{'I', 30, 1}}, 0, 0, 30, 15},
        {"Reg of 1 is a dollar a line", "Y", "1", 1, 0, {{'A', 50, 2}, {'T', 80, 1}}, 0, 0, 180, 2},
        {"supplier not on file earns the agent nothing", "Y", ".4", .4f, .2f, {{0, 50, 2}, {'A', 10, 1}}, 0, 0, 110, 4},
        {"Z without override", "Z", ".5", .5f, .2f, {}, 30, 10, 40, 17},
        {"Z with an overriding rate", "Z", ".6", .5f, .2f, {}, 30, 10, 40, 24},
        {"Z with an overriding amount", "Z", "12", .5f, .2f, {}, 30, 10, 40, 12},
        {"blank rate: the agent's rate", "Y", "", .4f, .2f, {{'A', 50, 2}}, 0, 0, 100, 40},
        {"blank rate: insurance line at Ins", "Y", "   ", .4f, .2f, {{'A', 50, 2}, {'I', 30, 1}}, 0, 0, 130, 46},
        {"typed 0 overrides", "Y", "0", .4f, .2f, {{'A', 50, 2}, {'I', 30, 1}}, 0, 0, 130, 0},
        {"typed .0 overrides", "Y", ".0", .4f, .2f, {{'A', 50, 2}}, 0, 0, 100, 0},
        {"Z with a blank rate", "Z", "", .5f, .2f, {}, 30, 10, 40, 17},
        {"Z with a typed 0", "Z", "0", .5f, .2f, {}, 30, 10, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceRecord inv = MakeInvoice(1000, 200, 0);
        inv.CommissionFlag = c.flag;
        inv.AgentCommRate = c.invoiceRate;
        inv.AgentCommission[0] = c.a1;
        inv.AgentCommission[1] = c.a2;
        LineClasses classes{};
        // An invoice keeps its first three lines in arrays and the fourth in fields of its own, so
        // a row may have at most four lines. The class sits at the same index as its line.
        for (size_t i = 0; i < c.lines.size(); ++i) {
            classes[i] = c.lines[i].cls;
            if (i < 3) {
                inv.LineSupplier[i] = 100;
                inv.LineCommission[i] = c.lines[i].commission;
                inv.LinePassengers[i] = c.lines[i].passengers;
            } else {
                inv.LineSupplier4 = 100;
                inv.LineCommission4 = c.lines[i].commission;
                inv.LinePassengers4 = c.lines[i].passengers;
            }
        }
        const InvoiceCommission got = CommissionOf(inv, c.reg, c.ins, classes);
        // The rates are single precision, so .4 is not exact and the results are compared with a
        // tolerance.
        EXPECT_NEAR(got.agency, c.agency, 1e-4);
        EXPECT_NEAR(got.agent, c.agent, 1e-4);
    }
}

TEST_F(Commissions, TheAgentsListTakesPeriodCurrencyAndFlag)
{
    // Dated inside the period but departing after it, so it must show up by invoice date and drop
    // out by departure date.
    InvoiceRecord departsLater = AgentInvoice(1001, 50);
    departsLater.DepartDate = "05-03-24";
    InvoiceRecord fod = AgentInvoice(1002, 50, 1, ".4", true);
    InvoiceRecord paid = AgentInvoice(1003, 50);
    paid.CommissionFlag = "N";
    InvoiceRecord otherAgent = AgentInvoice(1004, 50);
    otherAgent.AgentNumber = 301;
    // The reverse case: dated one day before the period starts but departing within it.
    InvoiceRecord before = AgentInvoice(1005, 50);
    before.InvoiceDate = "31-01-24";
    before.DepartDate = "10-02-24";
    fill(InvFile, std::vector<InvoiceRecord>{AgentInvoice(1000, 50, 2), departsLater, fod, paid, otherAgent, before});

    StatementPeriod byDate{"01-02-24", "29-02-24", false, false};
    auto numbers = [&](const StatementPeriod& p) {
        std::vector<int32_t> out;
        // The list ends with a total row whose invoice number is 0, which is why each expected
        // list below ends in 0.
        for (const CommissionRow& r : OutstandingAgentInvoices(a.ds, agent(), p)) out.push_back(r.invoiceNumber);
        return out;
    };
    EXPECT_EQ(numbers(byDate), (std::vector<int32_t>{1000, 1001, 0}));
    StatementPeriod byDeparture = byDate;
    byDeparture.byDeparture = true;
    EXPECT_EQ(numbers(byDeparture), (std::vector<int32_t>{1000, 1005, 0}));
    StatementPeriod inFod = byDate;
    inFod.fod = true;
    EXPECT_EQ(numbers(inFod), (std::vector<int32_t>{1002, 0}));

    const std::vector<CommissionRow> rows = OutstandingAgentInvoices(a.ds, agent(), byDate);
    EXPECT_EQ(rows[0].line, " 1000  10-02-24   100.00      40.00   " + Pad("JONES MARY", 32));
    EXPECT_EQ(rows[0].recordNo, 1);
    // The total covers the two listed invoices only: 100 + 50 for the agency and 40 + 20 for the
    // agent.
    EXPECT_EQ(rows[2].line, " TOTAL       " + std::string("     150.00      60.00"));

    // An agent without an agent number of its own collects nothing, not the
    // invoices that have no agent.
    ClientRecord none = agent();
    none.AgentNumber = 0;
    InvoiceRecord noAgent = AgentInvoice(1006, 50);
    noAgent.AgentNumber = 0;
    fill(InvFile, std::vector<InvoiceRecord>{noAgent});
    // Only the total row remains. A plain comparison of agent numbers would match 0 with 0 and
    // list invoice 1006.
    EXPECT_EQ(OutstandingAgentInvoices(a.ds, none, byDate).size(), 1u);
}

TEST_F(Commissions, TheStatementAsPrinted)
{
    fill(InvFile, std::vector<InvoiceRecord>{AgentInvoice(1000, 50, 2)});
    // Dated before the period's start, still on the statement; one in FOD is not.
    fill(PydFile, std::vector<PaymentRecord>{WaitingShare("01-01-24", 115, 46), WaitingShare("01-02-24", 50, 20, true)});
    // The 0 is the number of the list's total row; choosing it along with the invoices must add
    // nothing to the statement.
    StatementForm f = form({1000, 0});
    f.vacation = "10";
    f.miscDeductions = "5.5";
    f.comment1 = "THANK YOU";
    // A snapshot of the stored files, compared after printing: a test run must leave no trace in
    // them.
    const auto before = files();
    ASSERT_EQ(print(f), StatementOutcome::Printed);
    EXPECT_EQ(files(), before);
    ASSERT_EQ(tray.printed.size(), 1u);
    const auto pages = DocumentLines(tray.printed[0]);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], test::GoldenLines("receivables/golden/commission_statement.txt"));
    // The statement is laid out on a page 60 lines high, the check on one of 42.
    EXPECT_EQ(tray.printed[0][0].scaleHeight, 60);
}

// The invoice's agent rate box is enabled only for a client that is itself
// an agent: an ordinary client's invoice comes with the box blank, or with
// the zero bytes of a field never written, and the agent earns at the
// agent's own rates. A rate typed on the invoice, 0 included, is the rate.
TEST_F(Commissions, ABlankInvoiceRateLeavesTheAgentsRates)
{
    InvoiceRecord blank = AgentInvoice(1000, 50, 2, "");
    InvoiceRecord neverWritten = AgentInvoice(1001, 50, 2);
    // Zero bytes differ from the blank typed above, yet both must be read as no rate at all.
    neverWritten.AgentCommRate.zero();
    InvoiceRecord typedZero = AgentInvoice(1002, 50, 2, "0");
    InvoiceRecord typedRate = AgentInvoice(1003, 50, 2, ".25");
    fill(InvFile, std::vector<InvoiceRecord>{blank, neverWritten, typedZero, typedRate});

    const std::vector<CommissionRow> rows = OutstandingAgentInvoices(a.ds, agent(), form({}).period);
    // Four invoices and the total row; the assertion also guards the indexing that follows.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].line, " 1000  10-02-24   100.00      40.00   " + Pad("JONES MARY", 32));
    EXPECT_EQ(rows[1].line, " 1001  10-02-24   100.00      40.00   " + Pad("JONES MARY", 32));
    // A commission of zero prints as blanks, so a typed 0 leaves the agent's column empty.
    EXPECT_EQ(rows[2].line, " 1002  10-02-24   100.00" + Blanks(11) + "   " + Pad("JONES MARY", 32));
    EXPECT_EQ(rows[3].line, " 1003  10-02-24   100.00      25.00   " + Pad("JONES MARY", 32));
    // The agent's total is 40 + 40 + 0 + 25 = 105.
    EXPECT_EQ(rows[4].line, " TOTAL       " + std::string("     400.00     105.00"));

    const auto before = files();
    ASSERT_EQ(print(form({1000, 1001, 1002, 1003})), StatementOutcome::Printed);
    EXPECT_EQ(files(), before) << "the stored rates stay as typed";
    const auto pages = DocumentLines(tray.printed.at(0));
    ASSERT_GE(pages.at(0).size(), 13u);
    const std::vector<std::string> lines(pages[0].begin() + 8, pages[0].begin() + 13);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "       1000 10-02-24     1200.00     100.00      40.00   JONES MARY",
                         "       1001 10-02-24     1200.00     100.00      40.00   JONES MARY",
                         "       1002 10-02-24     1200.00     100.00" + Blanks(11) + "   JONES MARY",
                         "       1003 10-02-24     1200.00     100.00      25.00   JONES MARY",
                         "      TOTAL " + Blanks(9) + "    4800.00     400.00     105.00",
                     }));
}

// A new agency's name never typed: zero bytes in the settings, blanks on
// the statement, the settings file as it was.
TEST_F(Commissions, AnUntypedAgencyNamePrintsAsBlanks)
{
    a.ds.Defaults.AgencyName.zero();
    // Written before the snapshot is taken, so that the comparison covers only what printing does.
    WriteDefaults(a.ds);
    fill(InvFile, std::vector<InvoiceRecord>{AgentInvoice(1000, 50, 2)});
    const auto before = files();
    ASSERT_EQ(print(form({1000})), StatementOutcome::Printed);
    EXPECT_EQ(files(), before);
    const auto pages = DocumentLines(tray.printed.at(0));
    ASSERT_GE(pages.at(0).size(), 4u);
    // The name fills 34 columns. The next 14 are where a final run prints FINAL, blank here
    // because this is a test run.
    EXPECT_EQ(pages[0][3], "      " + Blanks(34) + Blanks(14) + " STANDARD RATE:     .4");
}

TEST_F(Commissions, ANewPageAtLine54)
{
    std::vector<InvoiceRecord> many;
    for (int32_t i = 0; i < 60; ++i) many.push_back(AgentInvoice(1000 + i, 10));
    fill(InvFile, many);
    std::vector<ChosenInvoice> chosen;
    // The second value is the record number, counted from 1, so invoice 1000 is record 1.
    for (int32_t i = 0; i < 60; ++i) chosen.emplace_back(1000 + i, i + 1);
    ASSERT_EQ(print(form(chosen)), StatementOutcome::Printed);
    const auto pages = DocumentLines(tray.printed.at(0));
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 54u);
    EXPECT_EQ(pages[0][53].substr(0, 11), "       1045");
    EXPECT_EQ(pages[1][0], "");
    EXPECT_EQ(pages[1][2], "");
    EXPECT_EQ(pages[1][3].substr(0, 11), "       1046");
}

// The choice may be older than the files, so each invoice is looked up and tested again when the
// statement is worked out.
TEST_F(Commissions, AnInvoiceIsTakenOnceAndOnlyWhileStillTheAgents)
{
    InvoiceRecord moved = AgentInvoice(1001, 100);
    moved.AgentNumber = 301;
    InvoiceRecord settled = AgentInvoice(1002, 100);
    settled.CommissionFlag = "N";
    fill(InvFile, std::vector<InvoiceRecord>{AgentInvoice(1000, 50, 2), moved, settled});
    // The first row's record number is stale: record 2 holds another invoice.
    const Statement s = WorkOutStatement(a.ds, agent(), form({ChosenInvoice(1000, 2), 1001, 1000, 1002, 0}));
    // Of the five entries only one counts: 1000 is chosen twice, 1001 now belongs to agent 301,
    // 1002 is no longer outstanding and 0 is the total row.
    ASSERT_EQ(s.invoices.size(), 1u);
    // The invoice was found by its number in spite of the stale record number. Marking record 2
    // instead would settle somebody else's invoice.
    EXPECT_EQ(s.invoices[0].recordNo, 1);
    EXPECT_NEAR(s.agentTotal, 40, 1e-4);
}

// Fixture for final runs, with one invoice in each currency: record 1 in USD and record 2 in FOD.
// Each earns the agent 500, which is 1250 at .4.
struct Payout : Commissions {
    void SetUp() override
    {
        Commissions::SetUp();
        fill(InvFile, std::vector<InvoiceRecord>{AgentInvoice(1000, 1250), AgentInvoice(1001, 1250, 1, ".4", true)});
        // Counted after the files are filled, so that ledgerSince returns only the lines of the
        // run under test.
        ledgerBefore = ledgerCount();
    }
    // A final run on the invoice of the given currency. The deductions of 50 and 20 bring the 500
    // down to a net of 430, the figure most tests below expect.
    StatementForm payout(bool fod, bool check)
    {
        StatementForm f = form({fod ? 1001 : 1000}, true, check);
        f.period.fod = fod;
        f.vacation = "50";
        f.agencyDeductions = "20";
        return f;
    }
    size_t ledgerBefore = 0;
};

TEST_F(Payout, FinalRunsInBothCurrencies)
{
    struct Case {
        const char* what;
        bool fod;
        // Both sides must balance: 430 + 70 = 500 in USD. In FOD the deduction of 70 is posted as
        // 87.5, 1.25 times as much, and the extra 17.5 goes to account 110, so each side sums to
        // 517.5.
        std::vector<Posted> lines;
        size_t dflCounter;
    };
    const Case cases[] = {
        {"USD", false, {{102, 0, 430, 41, "1234"}, {240, 500, 0, 0, "1234"}, {670, 0, 70, 0, "DEDUCTION"}}, DflCheckUsd},
        {"FOD", true,
         {{104, 0, 430, 41, "1234"}, {241, 500, 0, 0, "1234"}, {670, 0, 87.5, 0, "DEDUCTION"}, {110, 17.5, 0, 0, "1234"}},
         DflCheckFod},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from fresh files, since the case before has settled its invoice and
        // moved the journal and check counters.
        SetUp();
        ASSERT_EQ(print(payout(c.fod, false)), StatementOutcome::Settled);
        const auto statement = DocumentLines(tray.printed.at(0)).at(0);
        EXPECT_EQ(statement.at(3), "      " + Pad("SUNNY TRAVEL", 34) + "  FINAL" + Blanks(7) + " STANDARD RATE:     .4");
        EXPECT_EQ(statement.at(5).substr(statement[5].size() - 4), c.fod ? " FOD" : " USD");
        // SetUp does not empty the tray, and the next case reads its statement at index 0.
        tray.printed.clear();
        EXPECT_EQ(ledgerSince(ledgerBefore), c.lines);
        EXPECT_EQ(journalOnFile(), 41);
        // Without a printed check the typed number itself is stored, not the one after it.
        EXPECT_EQ(IntegerAt(a.bytes("dfl.dta"), c.dflCounter), 1234);

        ASSERT_EQ(payments(), 1u);
        // The payout is read as raw bytes at fixed offsets, so the test holds the record layout on
        // file as well as the values.
        const std::string p = payment(1);
        EXPECT_EQ(TextAt(p, 0, 8), "15-03-24");
        EXPECT_EQ(TextAt(p, 8, 10), "CONSULTANT");
        EXPECT_EQ(TextAt(p, 60, 1), " ");
        EXPECT_EQ(TextAt(p, 62, 32), Pad("SMITH JOHN", 32));
        EXPECT_EQ(TextAt(p, 110, 1), c.fod ? "Y" : "N");
        EXPECT_EQ(IntegerAt(p, 119), 1234);
        EXPECT_EQ(TextAt(p, 121, 1), "T");
        EXPECT_EQ(IntegerAt(p, 122), 100);
        EXPECT_EQ(DoubleAt(p, 148), 430.0);
        EXPECT_EQ(IntegerAt(p, 184), 300);
        EXPECT_EQ(TextAt(p, 196, 1), "X");

        const std::string inv = invoice(c.fod ? 2 : 1);
        EXPECT_EQ(TextAt(inv, 129, 1), "N");
        EXPECT_EQ(SingleAt(inv, 466), 0.f);
        // The invoice in the other currency was not chosen and must remain outstanding.
        EXPECT_EQ(TextAt(invoice(c.fod ? 1 : 2), 129, 1), "Y");
    }
}

TEST_F(Payout, MarksTheIncomeItemsPaid)
{
    fill(PydFile, std::vector<PaymentRecord>{WaitingShare("01-02-24", 100, 40)});
    ASSERT_EQ(print(payout(false, false)), StatementOutcome::Settled);
    EXPECT_EQ(TextAt(payment(1), 121, 1), "N");
    EXPECT_EQ(TextAt(payment(1), 196, 1), "X");
    // The payout is added after the income item, as record 2, and includes its share: 500 + 40 -
    // 70 = 470.
    EXPECT_NEAR(DoubleAt(payment(2), 148), 470, 1e-9);
}

TEST_F(Payout, ChecksWithAReprintWrapTheCounter)
{
    // The highest number before the counter wraps. It is written to the file because the test
    // reads the counter back from there.
    a.ds.Defaults.CheckNumberUSD = 31000;
    WriteDefaults(a.ds);
    StatementForm f = payout(false, true);
    f.checkNumber = "31000";
    // The notice to change forms comes once, while the reprint question follows every check
    // delivered; the final No ends the loop.
    a.messages.expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "")
        .expect(" Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes)
        .expect(" Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    // One printer dialog for each of the two checks; print adds the one for the statement.
    dialogs.printer(true).printer(true);
    ASSERT_EQ(print(f), StatementOutcome::Settled);
    ASSERT_EQ(tray.printed.size(), 3u);
    // A reprint uses up a new check number, and the payout and ledger carry the number of the last
    // check delivered.
    EXPECT_EQ(IntegerAt(payment(1), 119), 31001);
    // The number after 31001 would lie past 31000, so the counter starts again at 100.
    EXPECT_EQ(IntegerAt(a.bytes("dfl.dta"), DflCheckUsd), 100);
    EXPECT_EQ(ledgerSince(ledgerBefore)[0], (Posted{102, 0, 430, 41, "31001"}));

    const auto check = DocumentLines(tray.printed[2]).at(0);
    EXPECT_EQ(tray.printed[2][0].scaleHeight, 42);
    const std::string words = check.at(3);
    // The line has a fixed width: 6 blanks, 32 characters of words with their closing blank, 32
    // asterisks as filler and 5 blanks make 75.
    EXPECT_EQ(words.size(), 75u);
    EXPECT_EQ(words, "      FOUR HUNDRED AND THIRTY DOLLARS " + std::string(32, '*') + "     ");
    const std::vector<std::string> rest = {check[0], check[5], check[6], check[7], check[8], check[9], check[10],
                                           check[17], check[19], check[22]};
    const std::vector<std::string> expected = {
        Blanks(70) + " 31001 ",
        Blanks(53) + "15-03-24" + Blanks(4) + "    430.00",
        "      SMITH JOHN",
        "      1 HIGH STREET",
        "      SUITE 4",
        "      SPRINGFIELD",
        "      12345",
        Blanks(70) + " 31001 ",
        "      " + Pad("SMITH JOHN", 32) + "    15-03-24",
        "      COMMISSION FOR TRAVEL PERIOD FROM 01-02-24 TO 29-02-24     430.00",
    };
    EXPECT_EQ(rest, expected);
    EXPECT_EQ(check.size(), 23u);
}

// Printed payout checks leave neither counter above 31000, whichever
// currency they were drawn in (a payables check may have left the other one
// up to 32000); without a check the counters stay as they are.
TEST_F(Payout, PrintedChecksBringBothCountersBackPast31000)
{
    struct Case {
        const char* what;
        bool fod, check;
        const char* typed;
        int16_t usdBefore, fodBefore;
        int reprints;
        std::vector<std::string> numbers;  // on the checks, in order
        int16_t usdAfter, fodAfter;
    };
    // With a check, the counter of its currency moves to the number after the last check, 600 to
    // 601, and a value above 31000 in either counter becomes 100. Without one, the typed 1234 is
    // stored and the other counter keeps its 31500.
    const Case cases[] = {
        {"USD check, FOD counter past the limit", false, true, "600", 500, 31500, 0, {" 600 "}, 601, 100},
        {"FOD check, USD counter past the limit", true, true, "800", 31200, 700, 0, {" 800 "}, 100, 801},
        {"USD check at the limit, reprinted", false, true, "31000", 31000, 31001, 1, {" 31000 ", " 31001 "}, 100,
         100},
        {"no check", false, false, "1234", 500, 31500, 0, {}, 1234, 31500},
    };
    // Returns a copy of the file's bytes with a 16-bit integer patched in, low byte first.
    // Comparing whole files this way also catches a change to any other byte of the settings.
    auto withInteger = [](std::string bytes, size_t offset, int16_t v) {
        bytes[offset] = static_cast<char>(v & 0xff);
        bytes[offset + 1] = static_cast<char>((v >> 8) & 0xff);
        return bytes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        tray.printed.clear();
        a.ds.Defaults.CheckNumberUSD = c.usdBefore;
        a.ds.Defaults.CheckNumberFOD = c.fodBefore;
        WriteDefaults(a.ds);
        const std::string before = a.bytes("dfl.dta");
        StatementForm f = payout(c.fod, c.check);
        f.checkNumber = c.typed;
        if (c.check) {
            a.messages.expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "");
            // Answers are consumed in order, so each Yes with its printer dialog must be queued
            // before the closing No.
            for (int i = 0; i < c.reprints; ++i) {
                a.messages.expect(" Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes);
                dialogs.printer(true);
            }
            a.messages.expect(" Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
            dialogs.printer(true);
        }
        ASSERT_EQ(print(f), StatementOutcome::Settled);
        // The statement always comes first in the tray, so the checks start at index 1.
        ASSERT_EQ(tray.printed.size(), 1 + c.numbers.size());
        for (size_t i = 0; i < c.numbers.size(); ++i)
            EXPECT_EQ(DocumentLines(tray.printed[1 + i]).at(0).at(0), Blanks(70) + c.numbers[i]) << i;
        std::string expected = withInteger(before, DflJournal, 41);
        expected = withInteger(expected, DflCheckUsd, c.usdAfter);
        expected = withInteger(expected, DflCheckFod, c.fodAfter);
        EXPECT_EQ(a.bytes("dfl.dta"), expected);
    }
}

TEST_F(Payout, TheNetIsRoundedToTheCentOnceForEverything)
{
    // 33.33 at .4 is 13.332: the check, the payout and the ledger carry 13.33.
    fill(InvFile, std::vector<InvoiceRecord>{AgentInvoice(1000, 33.33f)});
    StatementForm f = form({1000}, true, true);
    f.checkNumber = "600";
    a.messages.expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "")
        .expect(" Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    dialogs.printer(true);
    ASSERT_EQ(print(f), StatementOutcome::Settled);
    // Compared exactly: the amount must be stored as the double nearest to 13.33, which neither
    // 13.332 nor a single precision value would match.
    EXPECT_EQ(DoubleAt(payment(1), 148), 13.33);
    const auto lines = ledgerSince(ledgerBefore);
    // Without deductions there is no deduction line, only the payment and the commission it
    // settles.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(DoubleAt(ledgerLine(ledgerCount() - 1), 64), 13.33);
    EXPECT_EQ(DoubleAt(ledgerLine(ledgerCount()), 56), 13.33);
    const auto check = DocumentLines(tray.printed.at(1)).at(0);
    // Cents follow the dollars in the amount in words; the whole amount in the reprint test ends
    // in filler instead.
    EXPECT_EQ(check.at(3).substr(check[3].size() - 3), ".33");
    EXPECT_EQ(check.at(5).substr(check[5].size() - 10), "     13.33");
    EXPECT_EQ(DocumentLines(tray.printed.at(0))[0].at(13), "      NET COMMISSION PAYABLE                     13.33");
}

TEST_F(Payout, ABlankCheckFieldLeavesTheCounter)
{
    StatementForm f = payout(false, false);
    f.checkNumber = "";
    ASSERT_EQ(print(f), StatementOutcome::Settled);
    EXPECT_EQ(IntegerAt(a.bytes("dfl.dta"), DflCheckUsd), 500);
    // The payout is still made, with 0 as its check number.
    EXPECT_EQ(IntegerAt(payment(1), 119), 0);
}

TEST_F(Payout, NoFirstCheckWritesNothing)
{
    // The check's printer dialog cancelled.
    {
        const auto before = files();
        a.messages.expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "");
        // Queued by hand because the refusal must come last: the statement's printer and font are
        // accepted, then the check's printer is cancelled.
        dialogs.printer(true).font(FontChoice{"Courier New", 10}).printer(false);
        EXPECT_EQ(PrintCommissionStatement(a.ds, prn, payout(false, true)), StatementOutcome::NotPrinted);
        EXPECT_EQ(files(), before);
        // The counter in memory must be untouched too, or a later write of the settings would
        // store it.
        const int16_t counter = a.ds.Defaults.CheckNumberUSD;
        EXPECT_EQ(counter, 500);
    }
    // A give-up at " Check Printer! " on the check.
    {
        // The first delivery is the statement, so it goes through and the check fails.
        FailingTray failing(2);
        prn.backend = &failing;
        const auto before = files();
        a.messages.expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "")
            .expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
        dialogs.printer(true);
        EXPECT_EQ(print(payout(false, true)), StatementOutcome::NotPrinted);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(failing.printed.size(), 1u);
        // The failing tray ends with this block, so the printer must be given the lasting one back
        // first.
        prn.backend = &tray;
    }
    // A give-up on the statement itself.
    {
        tray.failures = 1;
        const auto before = files();
        a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
        EXPECT_EQ(print(payout(false, false)), StatementOutcome::NotPrinted);
        EXPECT_EQ(files(), before);
    }
}

// Once a check has been delivered the payment is real, so giving up on its reprint must still
// settle the run with the first check's number.
TEST_F(Payout, AGiveUpOnAReprintKeepsTheCheckDelivered)
{
    // Statement and first check are delivered; the third delivery, the reprint, fails.
    FailingTray failing(3);
    prn.backend = &failing;
    a.messages.expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "")
        .expect(" Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes)
        .expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    dialogs.printer(true).printer(true);
    StatementForm f = payout(false, true);
    f.checkNumber = "600";
    ASSERT_EQ(print(f), StatementOutcome::Settled);
    EXPECT_EQ(IntegerAt(payment(1), 119), 600);
    // The failed reprint would have been 601. It was never delivered, so that number stays the
    // next one to use.
    EXPECT_EQ(IntegerAt(a.bytes("dfl.dta"), DflCheckUsd), 601);
}

TEST_F(Payout, RefusedFinalRunsPrintAndWriteNothing)
{
    {
        StatementForm f = payout(false, false);
        // 500 less 50, 20 and 600 leaves -170, which a final run refuses and a test run prints.
        f.miscDeductions = "600";
        const auto before = files();
        a.messages.expect("Net Commission Below Zero! Print A Test Run.", Buttons::OK, Icon::Exclamation,
                          "Attention!");
        EXPECT_EQ(PrintCommissionStatement(a.ds, prn, f), StatementOutcome::Refused);
        EXPECT_EQ(files(), before);
        // A test run prints it.
        f.final = false;
        EXPECT_EQ(print(f), StatementOutcome::Printed);
        EXPECT_EQ(DocumentLines(tray.printed.at(0))[0].back(), "      NET COMMISSION PAYABLE                   -170.00");
    }
    {
        setRate(0);
        const auto before = files();
        a.messages.expect("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
        // The run is in FOD, whose ledger lines need the exchange rate, so a rate of 0 must stop
        // it before anything is printed.
        EXPECT_EQ(PrintCommissionStatement(a.ds, prn, payout(true, false)), StatementOutcome::Refused);
        EXPECT_EQ(files(), before);
    }
    {
        StatementForm f = payout(false, false);
        f.agentRecordNo = 0;
        a.messages.expect("Select an Agent on the Invoice Screen!", Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_EQ(PrintCommissionStatement(a.ds, prn, f), StatementOutcome::Refused);
    }
}

TEST_F(Payout, ANetOfZeroMarksButPaysNothing)
{
    // Nothing is chosen, so the net is 0 and no check is due although one was asked for; no
    // message is scripted for that reason.
    StatementForm f = form({}, true, true);
    ASSERT_EQ(print(f), StatementOutcome::Settled);
    EXPECT_EQ(payments(), 0u);
    EXPECT_TRUE(ledgerSince(ledgerBefore).empty());
    // The journal number is used up only when something is posted, so it stays at 40.
    EXPECT_EQ(journalOnFile(), 40);

    StatementForm g = payout(false, false);
    // The deduction equals the whole commission of 500. The invoice is still marked as settled,
    // but no payout is written.
    g.vacation = "500";
    g.agencyDeductions = "";
    ASSERT_EQ(print(g), StatementOutcome::Settled);
    EXPECT_EQ(TextAt(invoice(1), 129, 1), "N");
    EXPECT_EQ(payments(), 0u);
}

} // namespace
} // namespace vezna::test
