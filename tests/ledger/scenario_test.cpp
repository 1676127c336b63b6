// A small month of business, posted the way the windows post it, and every
// ledger report of it line for line, on paper and on the display.
//
// The month (today is 02-04-24):
//   15-08-23  commission income 300 to the trust bank          (journal 30)
//   10-02-24  bus tickets 50 paid by check 499                  (journal 38)
//   05-03-24  invoice 1001: receivable 1050 = tour revenue 1000 + sales
//             tax 50; tour cost 700 owed to the supplier         (journal 41)
//   12-03-24  the client pays 1050 into the trust bank          (journal 42)
//   20-03-24  check 501 pays the supplier 700                   (journal 43)
//   25-03-24  journal entry: wages 400 from the general bank    (journal 44)
//   31-03-24  adjustment: agent commissions +25                 (journal 45)
//   31-03-24  reconciliation of the trust bank: the receipt      (journal 46)
// Prior-year buckets, as a year-end close leaves them: tour revenue February
// 400 and March 900, tour cost March 600, trust bank March 2000, current
// earnings March 300. Invoice 1001 departs 20-04-24 (commission 150 for each
// of 2 passengers, 1050 paid in cash); a payable of 350 departs then too.
#include <gtest/gtest.h>

#include "ledger/adjustment.h"
#include "ledger/journal.h"
#include "ledger/reconcile.h"
#include "ledger/reports.h"
#include "store/counters.h"
#include "store/loading.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/golden.h"

namespace vezna {
namespace {

using test::Blanks;
using Lines = std::vector<std::string>;

// SetUp posts the whole month again for each test, because GoogleTest builds a new fixture every
// time. A test may therefore change a.ds, as the June year-end tests do, without touching the
// others. The expected reports depend on every posting here, so one more leg or another order
// shifts journal numbers, totals and running checks in several tests at once.
struct Scenario : ::testing::Test {
    void SetUp() override
    {
        // The chart of accounts must be in place before anything else: prior looks accounts up in
        // it, and the postings and reports use the same data set.
        a.load();
        a.ds.Defaults.AgencyName = "SUNNY TRAVEL";
        a.ds.Defaults.YearEndKey = DateKey("31-12-24");
        // The next number taken is 41. From there the numbers follow the order of the statements
        // below: 41 to 43 from TakeJournalNumber, 44 from PostJournal, 45 from the adjustment and
        // 46 from the reconciliation. Moving one of these blocks renumbers the expected general
        // journal.
        a.ds.Defaults.JournalNumber = 40;
        WriteDefaults(a.ds);

        // Two months are filled for account 440 so that the month and the year to date of the
        // prior year differ: March alone shows 900, January to March shows 400 + 900 = 1300.
        prior(440, 2, 400);
        prior(440, 3, 900);
        prior(540, 3, 600);
        prior(100, 3, 2000);
        prior(360, 3, 300);

        // Journals 30 and 38 are given by hand and lie below the counter's start at 40, so they
        // take no number from the sequence. Both fall before March: they must be missing from the
        // March journal and ledger but can count in year-to-date columns.
        transaction("15-08-23", 30, "COMMISSION INCOME", "MCI 7", {{445, 300, "C", "C"}, {100, 300, "D", "C"}});
        transaction("10-02-24", 38, "BUS TICKETS", "CHK 499", {{510, 50, "D", "Q"}, {102, 50, "C", "Q"}}, 499);
        // The debits 1050 + 700 equal the credits 1000 + 50 + 700, both 1750, so the journal
        // balances. The later receipt and payment bring accounts 120 and 220 back to zero, which
        // is why neither appears on the balance sheets.
        transaction("05-03-24", TakeJournalNumber(a.ds), "INVOICE 1001 SMITH", "1001",
                    {{120, 1050, "D", ""}, {440, 1000, "C", ""}, {265, 50, "C", ""}, {540, 700, "D", ""},
                     {220, 700, "C", ""}});
        transaction("12-03-24", TakeJournalNumber(a.ds), "RECEIPT SMITH", "RCPT 88",
                    {{100, 1050, "D", "C"}, {120, 1050, "C", "C"}});
        transaction("20-03-24", TakeJournalNumber(a.ds), "PAYMENT TOUR CO", "CHK 501",
                    {{220, 700, "D", "Q"}, {102, 700, "C", "Q"}}, 501);

        // The entry is collected line by line in the pending journal and reaches the ledger only
        // with PostJournal. The sign of the amount picks the side: 400 on account 660 comes out as
        // a debit, -400 on account 102 as a credit, and the two add up to zero before posting.
        PendingJournal journal;
        JournalForm form;
        form.date = "25-03-24";
        form.reference = "PAYROLL";
        form.description = "MARCH WAGES";
        form.number = "660";
        form.amount = "400";
        ASSERT_TRUE(AddJournalEntry(a.ds, journal, form));
        // Only the number and the amount are set again for the second line; date, reference and
        // description are the ones entered for the first, and the reports show the same text on
        // both lines.
        form.number = "102";
        form.amount = "-400";
        ASSERT_TRUE(AddJournalEntry(a.ds, journal, form));
        ASSERT_TRUE(PostJournal(a.ds, journal, form));

        // This posts a single debit of 25 on account 670. It puts the books out by 25, and that
        // difference is expected in the journal totals (4975 against 4950) and between the two
        // sides of the balance sheet.
        AdjustmentForm adjust{"31-03-24", "670", "25", "COMMISSION FIX"};
        ASSERT_TRUE(SaveBalanceAdjustment(a.ds, adjust));

        Reconciliation r;
        r.endingDate = "31-03-24";
        r.depositDate = "31-03-24";
        // The list has to be filled after the postings above, since it is built from them, and
        // before the selection, which goes by position in it.
        FillReconciliationList(a.ds, r);
        ASSERT_EQ(r.candidates.size(), 2u); // the August income and the receipt
        // Positions count from zero, so 1 is the receipt of 1050 and the August income of 300 at
        // position 0 stays unselected. Accepting then moves 1050 from account 100 to account 101,
        // leaving nothing of the receipt on 100.
        ASSERT_TRUE(SelectReconciliationItem(a.ds, r, 1));
        // The question is announced before AcceptReconciliation runs, because that call is the one
        // that raises it.
        a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
        ASSERT_TRUE(AcceptReconciliation(a.ds, r, {}));
        // The file length is compared in whole detail records, so a posting step that writes a
        // line too many or too few stops the test here, before any report is compared. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_EQ(a.bytes("acd.dta").size(), 19 * test::AcdLen);

        InvoiceRecord inv;
        // Clearing comes before the assignments, as it would wipe them otherwise. It also gives
        // the fields not set below a defined content before the record goes to the file.
        ClearInvoiceRecord(inv);
        inv.InvoiceNumber = 1001;
        // The departure lies after the reported month, so this invoice feeds the FUTURE column.
        // Revenue there is 1050 less 50 tax = 1000, commission is 150 for each of 2 passengers =
        // 300, and purchases are the remaining 700.
        inv.DepartDate = "20-04-24";
        inv.DueDate = "05-03-24";
        inv.FodInvoice = "N";
        inv.InvoiceTotal = 1050;
        inv.SalesTaxTotal = 50;
        inv.LineCommission[0] = 150;
        inv.LinePassengers[0] = 2;
        // The cash paid is the 1050 expected in the FUTURE column of the trust bank, account 100,
        // on the balance sheets.
        inv.CashPaid = 1050;
        a.ds.file(InvFile).add(inv);
        PaymentRecord payable;
        ClearRecord(payable);
        payable.Status = "Y";
        // No expected report line carries this 350, neither alone nor as a visible part of a
        // total. If a change makes it show up in the FUTURE column, the comparisons fail.
        payable.OpenBalance = 350;
        payable.DepartKey = DateKey("20-04-24");
        payable.FodFlag = "N";
        a.ds.file(PydFile).add(payable);
    }

    // Writes one prior-year bucket by reading the account, changing one month and putting the
    // record back. Months run from 1 to 12 here and from 0 to 11 in the array, so March goes to
    // index 2. The other months keep what the record held.
    void prior(int16_t account, int month, double amount)
    {
        int32_t recordNo = 0;
        // FindAccount does two things the next lines need: it leaves the account in a.ds.Account
        // and its position in recordNo. If it fails, the assertion leaves only prior, so SetUp
        // goes on, but GoogleTest then skips the test body.
        ASSERT_TRUE(FindAccount(a.ds, account, &recordNo));
        a.ds.Account.PriorMonthTotal[month - 1] = amount;
        a.ds.file(AccFile).put(recordNo, a.ds.Account);
    }

    // One side of a transaction. The amount is given without a sign; side "D" or "C" says whether
    // it is a debit or a credit. The bank flag is empty for the invoice, which touches no bank
    // account, and is given on both legs of the transactions that do.
    struct Leg {
        int16_t account;
        double amount;
        const char* side;
        const char* bankFlag;
    };
    // Posts the legs one after another under one journal number, in the order given, which is also
    // the order the reports print them in. Nothing here checks that debits and credits agree, so
    // the caller's list must balance.
    void transaction(const char* date, int16_t journal, const char* description, const char* reference,
                     std::initializer_list<Leg> legs, int32_t check = 0)
    {
        // Date and check number travel to PostLedgerLine in the shared detail record; the check
        // number is not among its arguments. Clearing the record first keeps fields of the
        // previous posting out of this one, so it must stay ahead of the two assignments.
        ClearAccountDetailRecord(a.ds.Detail);
        a.ds.Detail.EntryDate = date;
        a.ds.Detail.CheckNumber = check;
        for (const Leg& l : legs)
            PostLedgerLine(a.ds, l.account, l.amount, date, l.side, l.bankFlag, description, reference, journal);
    }

    // Works for any report with this signature and returns the captured lines. The account list
    // takes no parameters, and some paper tests also look at bold lines or the page count, so
    // those create their own sink.
    Lines report(void (*run)(DataSet&, const LedgerReportParams&, ReportSink&), LedgerReportParams p, bool paper)
    {
        test::RecordingSink sink(paper);
        run(a.ds, p, sink);
        // The count is of page changes, so 0 means the report stayed on its first page. An ASSERT
        // is not possible here because those need a function returning void; with EXPECT the lines
        // are still returned and compared.
        EXPECT_EQ(sink.pages, 0) << "one page";
        return sink.lines;
    }

    // The clock is fixed at 2 April 2024, 9:00. The headings print this date as 02-04-24, so the
    // expected lines hold on any day the tests run.
    test::Agency a{{2024, 4, 2, 9, 0, 0}};
};

// ---- general journal ----

TEST_F(Scenario, GeneralJournal)
{
    LedgerReportParams p;
    p.mode = "J";
    p.startDate = "01-03-24";
    p.endDate = "31-03-24";
    // Paper: journal, date, description, reference, class and number, name,
    // debit, credit, running check. Entry 45, an adjustment, has no
    // counter-entry: the running check of entry 46 shows it.
    EXPECT_EQ(report(PrintGeneralJournal, p, true), test::GoldenLines("ledger/golden/general_journal_paper.txt"));

    // Display: journal, date, 21 of the description, 5 of the reference, number.
    EXPECT_EQ(report(PrintGeneralJournal, p, false), test::GoldenLines("ledger/golden/general_journal_display.txt"));
}

// ---- general ledger ----

TEST_F(Scenario, GeneralLedgerForTheBanks)
{
    LedgerReportParams p;
    p.mode = "L";
    p.startDate = "01-03-24";
    p.endDate = "31-03-24";
    p.startAccount = "100";
    p.endAccount = "102";
    test::RecordingSink sink(true);
    PrintGeneralLedger(a.ds, p, sink);
    EXPECT_EQ(sink.lines, test::GoldenLines("ledger/golden/general_ledger_banks_paper.txt"));
    EXPECT_EQ(sink.pages, 1);

    EXPECT_EQ(report(PrintGeneralLedger, p, false),
              test::GoldenLines("ledger/golden/general_ledger_banks_display.txt"));
}

// ---- account list ----

TEST_F(Scenario, AccountListOfTheDefaultChart)
{
    test::RecordingSink sink(true);
    PrintAccountList(a.ds, sink);
    EXPECT_EQ(sink.lines, test::GoldenLines("ledger/golden/account_list_default_chart.txt"));
}

// ---- income statement ----

TEST_F(Scenario, IncomeStatementWithADecemberYearEnd)
{
    LedgerReportParams p;
    p.mode = "P";
    p.month = "MAR";
    // Paper: name and number, then MONTH, PREV YR, YTD, PREV YR.
    test::RecordingSink sink(true);
    PrintIncomeStatement(a.ds, p, sink);
    EXPECT_EQ(sink.lines, test::GoldenLines("ledger/golden/income_statement_december_paper.txt"));
    // Headings and total lines are bold, account lines are not.
    EXPECT_TRUE(sink.boldLine[3] && sink.boldLine[4] && sink.boldLine[5] && sink.boldLine[7] && sink.boldLine[23]);
    EXPECT_FALSE(sink.boldLine[6] || sink.boldLine[10] || sink.boldLine[17]);

    EXPECT_EQ(report(PrintIncomeStatement, p, false),
              test::GoldenLines("ledger/golden/income_statement_december_display.txt"));
}

TEST_F(Scenario, IncomeStatementWithAJuneYearEnd)
{
    // The fiscal year runs July 2023 to June 2024: March is its ninth month
    // and August's commission income is in the year to date.
    a.ds.Defaults.YearEndKey = DateKey("30-06-24");
    LedgerReportParams p;
    p.mode = "P";
    p.month = "MAR";
    EXPECT_EQ(report(PrintIncomeStatement, p, true),
              test::GoldenLines("ledger/golden/income_statement_june_paper.txt"));
}

// ---- balance sheet ----

TEST_F(Scenario, BalanceSheetWithADecemberYearEnd)
{
    LedgerReportParams p;
    p.mode = "B";
    p.month = "MAR";
    // The adjustment had no counter-entry: assets and the other side differ
    // by its 25.
    test::RecordingSink sink(true);
    PrintBalanceSheet(a.ds, p, sink);
    EXPECT_EQ(sink.lines, test::GoldenLines("ledger/golden/balance_sheet_december_paper.txt"));
    EXPECT_TRUE(sink.boldLine[3] && sink.boldLine[5] && sink.boldLine[9] && sink.boldLine[13] && sink.boldLine[23]);
    EXPECT_FALSE(sink.boldLine[6] || sink.boldLine[14] || sink.boldLine[20]);

    const Lines display = test::GoldenLines("ledger/golden/balance_sheet_december_display.txt");
    EXPECT_EQ(report(PrintBalanceSheet, p, false), display);
    EXPECT_EQ(display[3].substr(0, 5), Blanks(5));
}

TEST_F(Scenario, BalanceSheetWithAJuneYearEnd)
{
    a.ds.Defaults.YearEndKey = DateKey("30-06-24");
    LedgerReportParams p;
    p.mode = "B";
    p.month = "MAR";
    EXPECT_EQ(report(PrintBalanceSheet, p, true), test::GoldenLines("ledger/golden/balance_sheet_june_paper.txt"));
}

TEST_F(Scenario, RunLedgerReportFollowsTheModeCode)
{
    // One set of parameters serves all four reports: the month for the two statements, the dates
    // for the journal and the ledger, the start account for the ledger. Only the mode changes
    // between runs.
    LedgerReportParams p;
    p.month = "MAR";
    p.startDate = "01-03-24";
    p.endDate = "31-03-24";
    p.startAccount = "100";
    const struct {
        const char* mode;
        std::string firstLine;
    } cases[] = {
        {"P", "INCOME STATEMENT FOR MAR"},
        {"B", "BALANCE SHEET FOR MAR"},
        {"J", "FOR THE PERIOD : "},
        {"L", Blanks(40)},
    };
    for (const auto& c : cases) {
        p.mode = c.mode;
        // A new sink for each mode makes lines[0] the first line of that report. It must be a
        // display sink, since on paper the reports begin with empty lines that say nothing about
        // which one ran.
        test::RecordingSink sink(false);
        RunLedgerReport(a.ds, p, sink);
        // Stops before lines[0] is read from an empty list, which would be undefined behaviour.
        ASSERT_FALSE(sink.lines.empty()) << c.mode;
        // rfind with position 0 can match only at the start of the line, so the result 0 means the
        // line begins with the given text. What follows it, such as the date, is left open.
        EXPECT_EQ(sink.lines[0].rfind(c.firstLine, 0), 0u) << c.mode;
    }
    // A mode outside the four codes must print nothing at all, not fall back to one of the
    // reports.
    p.mode = "X";
    test::RecordingSink none(false);
    RunLedgerReport(a.ds, p, none);
    EXPECT_TRUE(none.lines.empty());
}

} // namespace
} // namespace vezna
