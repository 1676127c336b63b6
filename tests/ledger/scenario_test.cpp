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

namespace vezna {
namespace {

using test::Blanks;
using Lines = std::vector<std::string>;

// The result is exactly n characters wide: n blanks are added first and the cut comes after, so a
// short text is filled and a long one loses its end. Pad("CHK 501", 5) gives "CHK 5", and an empty
// text gives n blanks.
std::string Pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }
// The printed amounts are 11 characters wide, as in "    1050.00". An amount of zero is expected
// as 11 blanks and not as 0.00, so B11 stands in the debit, credit and total columns that have
// nothing to show.
const std::string B11 = Blanks(11);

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

// Paper: journal, date, description, reference, class and number, name,
// debit, credit, running check.
std::string JournalLine(const char* journal, const char* date, const char* description, const char* reference,
                        const char* accountClass, const char* account, const char* name, const std::string& debit,
                        const std::string& credit, const char* check)
{
    // The fields before the debit take 95 characters, so debits end at column 106 and credits at
    // 120. The totals line reaches the same edges with 94 blanks, amounts 12 wide and a gap of 2:
    // 94 + 12 = 106, then 2 + 12 more make 120.
    return std::string(journal) + "  " + date + "  " + Pad(description, 32) + " " + Pad(reference, 10) + " " +
           accountClass + " " + account + "  " + Pad(name, 25) + "  " + debit + "   " + credit + check;
}

// Display: journal, date, 21 of the description, 5 of the reference, number.
std::string JournalRow(const char* journal, const char* date, const char* description, const char* reference,
                       const char* account, const std::string& debit, const std::string& credit, const char* check)
{
    // The fields before the debit take 48 characters, matching the 48 blanks in front of the
    // display totals. Debit and credit follow each other without a gap; the leading blanks inside
    // the amounts keep them apart.
    return std::string(journal) + " " + date + " " + Pad(description, 21) + "  " + Pad(reference, 5) + " " + account +
           " " + debit + credit + check + " ";
}

// Both ends of the period count: the entries of 31-03-24 are expected, while journals 30 and 38
// from before March are not.
TEST_F(Scenario, GeneralJournal)
{
    LedgerReportParams p;
    p.mode = "J";
    p.startDate = "01-03-24";
    p.endDate = "31-03-24";
    const char* inv = "INVOICE 1001 SMITH";
    const char* dep = "BANK DEPOSIT/WITHDRAWAL";
    // The journal number is printed only on the first line of a journal. The other lines carry
    // these five blanks in its place, so the columns do not move.
    const std::string _ = Blanks(5);
    // The running check shows debits less credits before the line it stands on. In journal 41 it
    // reads 0, then 1050, then 1050 - 1000 = 50, then 0, then 700. A balanced journal thus starts
    // again at 0; after the 25 of journal 45, journal 46 starts at 25 and goes on to 1075.
    const Lines paper = {
        "",
        "",
        "",
        "GENERAL JOURNAL: FROM 01-03-24 TO 31-03-24     SUNNY TRAVEL" + Blanks(22) + "  PRINT DATE 02-04-24",
        Blanks(99) + "  DEBIT        CREDIT",
        "",
        JournalLine("   41", "05-03-24", inv, "1001", "A", "120", "ACCOUNTS RECEIVABLE USD", "    1050.00", B11, "      0"),
        JournalLine(_.c_str(), "05-03-24", inv, "1001", "R", "440", "TOUR REVENUES", B11, "    1000.00", "  1050.00"),
        JournalLine(_.c_str(), "05-03-24", inv, "1001", "L", "265", "SALES TAX PAYABLE", B11, "      50.00", "    50.00"),
        JournalLine(_.c_str(), "05-03-24", inv, "1001", "E", "540", "TOUR COS", "     700.00", B11, "      0"),
        JournalLine(_.c_str(), "05-03-24", inv, "1001", "L", "220", "ACCOUNTS PAYABLE USD", B11, "     700.00", "   700.00"),
        "",
        JournalLine("   42", "12-03-24", "RECEIPT SMITH", "RCPT 88", "A", "100", "BANK-TRUST HOLDING", "    1050.00", B11,
                    "      0"),
        JournalLine(_.c_str(), "12-03-24", "RECEIPT SMITH", "RCPT 88", "A", "120", "ACCOUNTS RECEIVABLE USD", B11,
                    "    1050.00", "  1050.00"),
        "",
        JournalLine("   43", "20-03-24", "PAYMENT TOUR CO", "CHK 501", "L", "220", "ACCOUNTS PAYABLE USD", "     700.00",
                    B11, "      0"),
        JournalLine(_.c_str(), "20-03-24", "PAYMENT TOUR CO", "CHK 501", "A", "102", "BANK-GENERAL HOLDING", B11,
                    "     700.00", "   700.00"),
        "",
        JournalLine("   44", "25-03-24", "MARCH WAGES", "PAYROLL", "E", "660", "EMPLOYEE WAGES", "     400.00", B11,
                    "      0"),
        JournalLine(_.c_str(), "25-03-24", "MARCH WAGES", "PAYROLL", "A", "102", "BANK-GENERAL HOLDING", B11,
                    "     400.00", "   400.00"),
        "",
        JournalLine("   45", "31-03-24", "COMMISSION FIX", "ADJUST ACC", "E", "670", "AGENT COMMISSIONS", "      25.00",
                    B11, "      0"),
        "",
        // The adjustment has no counter-entry: the running check shows it.
        JournalLine("   46", "31-03-24", dep, "", "A", "101", "BANK-TRUST DEPOSIT", "    1050.00", B11, "    25.00"),
        JournalLine(_.c_str(), "31-03-24", dep, "", "A", "100", "BANK-TRUST HOLDING", B11, "    1050.00", "  1075.00"),
        Blanks(94) + "     4975.00" + "  " + "     4950.00",
    };
    EXPECT_EQ(report(PrintGeneralJournal, p, true), paper);

    // The display version has no blank lines at the top, no account class and no account name.
    // Amounts, running checks and the blank line between journals are the same as on paper.
    const Lines display = {
        "FOR THE PERIOD : FROM 01-03-24 TO 31-03-24",
        Blanks(53) + " DEBIT     CREDIT",
        "",
        JournalRow("   41", "05-03-24", inv, "1001", "120", "    1050.00", B11, "      0"),
        JournalRow(_.c_str(), "05-03-24", inv, "1001", "440", B11, "    1000.00", "  1050.00"),
        JournalRow(_.c_str(), "05-03-24", inv, "1001", "265", B11, "      50.00", "    50.00"),
        JournalRow(_.c_str(), "05-03-24", inv, "1001", "540", "     700.00", B11, "      0"),
        JournalRow(_.c_str(), "05-03-24", inv, "1001", "220", B11, "     700.00", "   700.00"),
        "",
        JournalRow("   42", "12-03-24", "RECEIPT SMITH", "RCPT", "100", "    1050.00", B11, "      0"),
        JournalRow(_.c_str(), "12-03-24", "RECEIPT SMITH", "RCPT", "120", B11, "    1050.00", "  1050.00"),
        "",
        JournalRow("   43", "20-03-24", "PAYMENT TOUR CO", "CHK 5", "220", "     700.00", B11, "      0"),
        JournalRow(_.c_str(), "20-03-24", "PAYMENT TOUR CO", "CHK 5", "102", B11, "     700.00", "   700.00"),
        "",
        JournalRow("   44", "25-03-24", "MARCH WAGES", "PAYRO", "660", "     400.00", B11, "      0"),
        JournalRow(_.c_str(), "25-03-24", "MARCH WAGES", "PAYRO", "102", B11, "     400.00", "   400.00"),
        "",
        JournalRow("   45", "31-03-24", "COMMISSION FIX", "ADJUS", "670", "      25.00", B11, "      0"),
        "",
        JournalRow("   46", "31-03-24", "BANK DEPOSIT/WITHDRAW", "", "101", "    1050.00", B11, "    25.00"),
        JournalRow(_.c_str(), "31-03-24", "BANK DEPOSIT/WITHDRAW", "", "100", B11, "    1050.00", "  1075.00"),
        Blanks(48) + "    4975.00" + "    4950.00",
    };
    EXPECT_EQ(report(PrintGeneralJournal, p, false), display);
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
    const std::string dep = Pad("BANK DEPOSIT/WITHDRAWAL", 32);
    const std::string heads = "   DATE      DOC NO              DEBIT     CREDIT    DESCRIPTION  ";
    const std::string period = "FROM 01-03-24 TO 31-03-24";
    // The last column of the total is debits less credits. It is blank for account 100, where 1050
    // - 1050 gives zero, 1050 for account 101 and negative for account 102, which has only
    // credits.
    const Lines paper = {
        "",
        "",
        "",
        "   PRINT DATE 02-04-24",
        "   ACCOUNT  100  BANK-TRUST HOLDING       " + period,
        heads,
        "   12-03-24  RCPT 88       " + std::string("    1050.00") + B11 + "   " + Pad("RECEIPT SMITH", 32),
        "   31-03-24  " + Blanks(10) + "    " + B11 + "    1050.00" + "   " + dep,
        "",
        "   TOTAL FOR PERIOD            1050.00    1050.00" + Blanks(7) + B11,
        "   ACCOUNT  101  BANK-TRUST DEPOSIT       " + period,
        heads,
        "   31-03-24  " + Blanks(10) + "    " + "    1050.00" + B11 + "   " + dep,
        "",
        "   TOTAL FOR PERIOD            1050.00" + B11 + Blanks(7) + "    1050.00",
        "   ACCOUNT  102  BANK-GENERAL HOLDING     " + period,
        heads,
        "   20-03-24  CHK 501       " + B11 + "     700.00" + "   " + Pad("PAYMENT TOUR CO", 32),
        "   25-03-24  PAYROLL       " + B11 + "     400.00" + "   " + Pad("MARCH WAGES", 32),
        "",
        "   TOTAL FOR PERIOD        " + B11 + "    1100.00" + Blanks(7) + "   -1100.00",
    };
    // On paper this report ends with one page change, which report() would count as a failure, so
    // the sink is created here and the count is checked below.
    test::RecordingSink sink(true);
    PrintGeneralLedger(a.ds, p, sink);
    EXPECT_EQ(sink.lines, paper);
    EXPECT_EQ(sink.pages, 1);

    // Every display line of this report ends in 40 blanks, and its blank lines consist of those 40
    // blanks instead of being empty. The comparison is exact, so leaving them out makes the test
    // fail.
    const std::string x = Blanks(40);
    const std::string shownHeads = " DATE      DOC NO           DEBIT     CREDIT  DESCRIPTION  ";
    const Lines display = {
        x,
        " ACCOUNT  100 BANK-TRUST HOLDING       " + x,
        shownHeads + x,
        " 12-03-24  RCPT 88    " + std::string("    1050.00") + B11 + "  " + Pad("RECEIPT SMITH", 32) + x,
        " 31-03-24  " + Blanks(10) + " " + B11 + "    1050.00" + "  " + dep + x,
        x,
        " TOTAL FOR PERIOD         1050.00    1050.00" + B11 + x,
        x,
        " ACCOUNT  101 BANK-TRUST DEPOSIT       " + x,
        shownHeads + x,
        " 31-03-24  " + Blanks(10) + " " + "    1050.00" + B11 + "  " + dep + x,
        x,
        " TOTAL FOR PERIOD         1050.00" + B11 + "    1050.00" + x,
        x,
        " ACCOUNT  102 BANK-GENERAL HOLDING     " + x,
        shownHeads + x,
        " 20-03-24  CHK 501    " + B11 + "     700.00" + "  " + Pad("PAYMENT TOUR CO", 32) + x,
        " 25-03-24  PAYROLL    " + B11 + "     400.00" + "  " + Pad("MARCH WAGES", 32) + x,
        x,
        " TOTAL FOR PERIOD     " + B11 + "    1100.00" + "   -1100.00" + x,
    };
    EXPECT_EQ(report(PrintGeneralLedger, p, false), display);
}

// ---- account list ----

std::string Entry(const std::string& name, const char* number)
{
    // Name and dots together fill 32 characters, so the numbers line up in each column. The name
    // must not be longer than 32: the subtraction is unsigned and would wrap to a huge count. The
    // account names here have at most 25.
    return "   " + name + " " + std::string(32 - name.size(), '.') + "  " + number + "  ";
}

TEST_F(Scenario, AccountListOfTheDefaultChart)
{
    // Accounts run in number order, three to a row, and each class starts a new row, so the last
    // row of a class may be short: the 13 current liabilities take four full rows and one with a
    // single account. A class without accounts still prints its heading.
    const Lines expected = {
        "",
        "",
        "",
        "   LIST OF ACCOUNTS      SUNNY TRAVEL" + Blanks(22),
        "",
        "   CURRENT ASSETS: 100-149",
        Entry("BANK-TRUST HOLDING", "100") + Entry("BANK-TRUST DEPOSIT", "101") + Entry("BANK-GENERAL HOLDING", "102"),
        Entry("BANK-GENERAL DEPOSIT", "103") + Entry("BANK-FOD HOLDING", "104") + Entry("BANK-FOD DEPOSIT", "105"),
        Entry("EXCHANGE VARIANCE", "110") + Entry("ACCOUNTS RECEIVABLE USD", "120") +
            Entry("ACCOUNTS RECEIVABLE FOD", "121"),
        "",
        "   FIXED ASSETS: 150-199",
        "",
        "   CURRENT LIABILITIES: 200-299",
        Entry("ACCOUNTS PAYABLE USD", "220") + Entry("ACCOUNTS PAYABLE FOD", "221") +
            Entry("VACATION PAY HOLDING", "230"),
        Entry("SOCIAL SECURITY PAYABLE", "231") + Entry("MEDICARE PAYABLE", "232") +
            Entry("EMPLOYEE TAXES PAYABLE", "233"),
        Entry("FEDERAL UNEMP. TAX PAYABL", "234") /* the name cut at 25 */ + Entry("STATE UNEMP. TAX PAYABLE", "235") +
            Entry("COMMISSION HOLDING USD", "240"),
        Entry("COMMISSION HOLDING FOD", "241") + Entry("PAYROLL REMITTANCE", "250") + Entry("SALES TAX PAYABLE", "265"),
        Entry("SALES TAX CREDITS", "266"),
        "",
        "   LONG TERM LIABILITIES: 300-349",
        "",
        "   EQUITY: 350-399",
        Entry("RETAINED EARNINGS", "359") + Entry("CURRENT EARNINGS", "360"),
        "",
        "   REVENUE: 400-499",
        Entry("TOUR REVENUES", "440") + Entry("MISCELLANEOUS REVENUES", "445") + Entry("CLIENT DISCOUNTS", "470"),
        "",
        "   COST OF SALES: 500-599",
        Entry("AIRLINE COS", "505") + Entry("BUS/AUTO COS", "510") + Entry("RAILWAY COS", "515"),
        Entry("INSURANCE COS", "520") + Entry("CRUISE COS", "525") + Entry("HOTEL COS", "530"),
        Entry("TOUR COS", "540") + Entry("MISCELLANEOUS COS", "545"),
        "",
        "   OPERATING EXPENSES: 600-799",
        Entry("EMPLOYEE WAGES", "660") + Entry("EMPLOYEE BENEFITS", "661") + Entry("EMPLOYEE DEDUCTION1", "662"),
        Entry("EMPLOYEE DEDUCTION2", "663") + Entry("EMPLOYEE DEDUCTION3", "664") + Entry("EMPLOYEE DEDUCTION4", "665"),
        Entry("AGENT COMMISSIONS", "670") + Entry("ARC VARIANCE", "680"),
        "",
        "   GENERAL EXPENSES: 800-899",
    };
    test::RecordingSink sink(true);
    PrintAccountList(a.ds, sink);
    EXPECT_EQ(sink.lines, expected);
}

// ---- income statement ----

// Paper: name and number, then MONTH, PREV YR, YTD, PREV YR.
std::string IncomeLine(const char* name, const char* number, const char* m, const char* pm, const char* y,
                       const char* py)
{
    // Name, number and blanks take 41 characters, the same as the labels of the total lines, so
    // amounts stand under each other. The number is passed four wide, with a leading blank.
    // Account lines have no FUTURE amount; only totals do.
    return Blanks(9) + Pad(name, 25) + " " + number + "  " + m + "  " + pm + "  " + y + "  " + py;
}
std::string IncomeRow(const char* name, const char* number, const char* m, const char* pm, const char* y,
                      const char* py)
{
    // The display leaves 16 characters for the name, so "AGENT COMMISSIONS" loses its last letter.
    return " " + Pad(name, 16) + " " + number + " " + m + " " + pm + " " + y + " " + py;
}
// The same 11 blanks as B11, but as a plain character pointer, because IncomeLine, IncomeRow and
// SheetLine take their amounts in that form and a std::string would not convert.
const char* const _11 = "           ";

TEST_F(Scenario, IncomeStatementWithADecemberYearEnd)
{
    LedgerReportParams p;
    p.mode = "P";
    p.month = "MAR";
    // Commission is revenue less purchases, and income is commission less expenses: 1000 - 700 =
    // 300 and 300 - 425 = -125 for the month, 1000 - 750 = 250 and 250 - 425 = -175 for the year
    // to date. BAL is the year-to-date commission less the future one, 250 - 300 = -50. August
    // lies before this fiscal year, so account 445 has no line at all.
    const Lines paper = {
        "",
        "",
        "",
        "     INCOME STATEMENT FOR MAR      SUNNY TRAVEL" + Blanks(22) + "   02-04-24",
        "                                               MONTH      PREV YR          YTD      PREV YR       FUTURE",
        "     REVENUE",
        IncomeLine("TOUR REVENUES", " 440", "    1000.00", "     900.00", "    1000.00", "    1300.00"),
        "     TOTAL REVENUE                       " + std::string("    1000.00  ") + "     900.00  " + "    1000.00  " +
            "    1300.00  " + "    1000.00",
        "",
        "     SUPPLIER PURCHASES",
        IncomeLine("BUS/AUTO COS", " 510", _11, _11, "      50.00", _11),
        IncomeLine("TOUR COS", " 540", "     700.00", "     600.00", "     700.00", "     600.00"),
        "     TOTAL SUPPLIER PURCHASES            " + std::string("     700.00  ") + "     600.00  " + "     750.00  " +
            "     600.00  " + "     700.00",
        "",
        "     COMMISSION                          " + std::string("     300.00  ") + "     300.00  " + "     250.00  " +
            "     700.00  " + "     300.00" + "   BAL: " + "     -50.00",
        "",
        "     EXPENSE",
        IncomeLine("EMPLOYEE WAGES", " 660", "     400.00", _11, "     400.00", _11),
        IncomeLine("AGENT COMMISSIONS", " 670", "      25.00", _11, "      25.00", _11),
        "       Total Operating Expenses          " + std::string("     425.00  ") + B11 + "  " + "     425.00  " + B11,
        "       Total General Expenses            " + B11 + "  " + B11 + "  " + B11 + "  " + B11,
        "     TOTAL EXPENSES                      " + std::string("     425.00  ") + B11 + "  " + "     425.00  " + B11,
        "",
        "     INCOME                              " + std::string("    -125.00  ") + "     300.00  " + "    -175.00  " +
            "     700.00",
    };
    test::RecordingSink sink(true);
    PrintIncomeStatement(a.ds, p, sink);
    EXPECT_EQ(sink.lines, paper);
    // Headings and total lines are bold, account lines are not.
    EXPECT_TRUE(sink.boldLine[3] && sink.boldLine[4] && sink.boldLine[5] && sink.boldLine[7] && sink.boldLine[23]);
    // The indexes count from zero and include the three blank lines at the top: 6, 10 and 17 are
    // tour revenues, bus cost and wages. A line added to the report moves them all.
    EXPECT_FALSE(sink.boldLine[6] || sink.boldLine[10] || sink.boldLine[17]);

    // The same figures as on paper, with shorter labels and no agency name. The line before INCOME
    // holds two blanks, unlike the other separators, which are empty.
    const Lines display = {
        "INCOME STATEMENT FOR MAR      " + Blanks(13) + "02-04-24",
        "                             MONTH     PREV YR         YTD     PREV YR      FUTURE",
        "REVENUE",
        IncomeRow("TOUR REVENUES", " 440", "    1000.00", "     900.00", "    1000.00", "    1300.00"),
        "TOTAL REVENUE          " + std::string("    1000.00 ") + "     900.00 " + "    1000.00 " + "    1300.00 " +
            "    1000.00",
        "",
        "SUPPLIER PURCHASES",
        IncomeRow("BUS/AUTO COS", " 510", _11, _11, "      50.00", _11),
        IncomeRow("TOUR COS", " 540", "     700.00", "     600.00", "     700.00", "     600.00"),
        "TOT SUPPLIER PURCHASES " + std::string("     700.00 ") + "     600.00 " + "     750.00 " + "     600.00 " +
            "     700.00",
        "",
        "COMMISSION             " + std::string("     300.00 ") + "     300.00 " + "     250.00 " + "     700.00 " +
            "     300.00" + "     BAL: " + "     -50.00",
        "",
        "EXPENSE",
        IncomeRow("EMPLOYEE WAGES", " 660", "     400.00", _11, "     400.00", _11),
        IncomeRow("AGENT COMMISSIONS", " 670", "      25.00", _11, "      25.00", _11),
        "    Operating Expenses " + std::string("     425.00 ") + B11 + " " + "     425.00 " + B11,
        "    Total Gen Expenses " + B11 + " " + B11 + " " + B11 + " " + B11,
        "TOTAL EXPENSES         " + std::string("     425.00 ") + B11 + " " + "     425.00 " + B11,
        "  ",
        "INCOME                 " + std::string("    -125.00 ") + "     300.00 " + "    -175.00 " + "     700.00",
    };
    EXPECT_EQ(report(PrintIncomeStatement, p, false), display);
}

TEST_F(Scenario, IncomeStatementWithAJuneYearEnd)
{
    // The fiscal year runs July 2023 to June 2024: March is its ninth month
    // and August's commission income is in the year to date.
    a.ds.Defaults.YearEndKey = DateKey("30-06-24");
    LedgerReportParams p;
    p.mode = "P";
    p.month = "MAR";
    // Against the December case only the year to date changes, by the 300 of August: revenue 1300,
    // commission 550, BAL 550 - 300 = 250, income -175 + 300 = 125. The prior-year column stays
    // the same, since its only buckets, February and March, fall inside both fiscal years.
    const Lines paper = {
        "",
        "",
        "",
        "     INCOME STATEMENT FOR MAR      SUNNY TRAVEL" + Blanks(22) + "   02-04-24",
        "                                               MONTH      PREV YR          YTD      PREV YR       FUTURE",
        "     REVENUE",
        IncomeLine("TOUR REVENUES", " 440", "    1000.00", "     900.00", "    1000.00", "    1300.00"),
        IncomeLine("MISCELLANEOUS REVENUES", " 445", _11, _11, "     300.00", _11),
        "     TOTAL REVENUE                       " + std::string("    1000.00  ") + "     900.00  " + "    1300.00  " +
            "    1300.00  " + "    1000.00",
        "",
        "     SUPPLIER PURCHASES",
        IncomeLine("BUS/AUTO COS", " 510", _11, _11, "      50.00", _11),
        IncomeLine("TOUR COS", " 540", "     700.00", "     600.00", "     700.00", "     600.00"),
        "     TOTAL SUPPLIER PURCHASES            " + std::string("     700.00  ") + "     600.00  " + "     750.00  " +
            "     600.00  " + "     700.00",
        "",
        "     COMMISSION                          " + std::string("     300.00  ") + "     300.00  " + "     550.00  " +
            "     700.00  " + "     300.00" + "   BAL: " + "     250.00",
        "",
        "     EXPENSE",
        IncomeLine("EMPLOYEE WAGES", " 660", "     400.00", _11, "     400.00", _11),
        IncomeLine("AGENT COMMISSIONS", " 670", "      25.00", _11, "      25.00", _11),
        "       Total Operating Expenses          " + std::string("     425.00  ") + B11 + "  " + "     425.00  " + B11,
        "       Total General Expenses            " + B11 + "  " + B11 + "  " + B11 + "  " + B11,
        "     TOTAL EXPENSES                      " + std::string("     425.00  ") + B11 + "  " + "     425.00  " + B11,
        "",
        "     INCOME                              " + std::string("    -125.00  ") + "     300.00  " + "     125.00  " +
            "     700.00",
    };
    EXPECT_EQ(report(PrintIncomeStatement, p, true), paper);
}

// ---- balance sheet ----

std::string SheetLine(const char* name, const char* number, const char* y, const char* py, const char* future)
{
    // The year-to-date amount starts at column 43, which is also the length of the total labels.
    // The gap before the FUTURE amount is 2 characters and not 3.
    return Blanks(10) + Pad(name, 25) + " " + number + "   " + y + "   " + py + "  " + future;
}

TEST_F(Scenario, BalanceSheetWithADecemberYearEnd)
{
    LedgerReportParams p;
    p.mode = "B";
    p.month = "MAR";
    // The adjustment had no counter-entry: assets and the other side differ
    // by its 25.
    const Lines paper = {
        "",
        "",
        "",
        "     BALANCE SHEET FOR MAR     SUNNY TRAVEL" + Blanks(22) + "   02-04-24",
        "",
        "     ASSETS                                        YTD      PREV YTD       FUTURE",
        SheetLine("BANK-TRUST HOLDING", " 100", _11, "    2000.00", "    1050.00"),
        SheetLine("BANK-TRUST DEPOSIT", " 101", "    1050.00", _11, _11),
        SheetLine("BANK-GENERAL HOLDING", " 102", "   -1150.00", _11, _11),
        "       Total Current Assets                " + std::string("    -100.00") + "   " + "    2000.00",
        "       Total Fixed Assets                  " + B11 + "   " + B11,
        "     TOTAL ASSETS                          " + std::string("    -100.00") + "   " + "    2000.00",
        "",
        "     LIABILITIES",
        SheetLine("SALES TAX PAYABLE", " 265", "      50.00", _11, _11),
        "       Total Current Liabilities           " + std::string("      50.00") + "   " + B11,
        "       Total Long Term Liabilities         " + B11 + "   " + B11,
        "     TOTAL LIABILITIES                     " + std::string("      50.00") + "   " + B11,
        "",
        "     EQUITY",
        SheetLine("CURRENT EARNINGS", " 360", "    -175.00", "     300.00", _11),
        "     TOTAL EQUITY                          " + std::string("    -175.00") + "   " + "     300.00",
        "",
        "     TOTAL LIABILITIES AND EQUITY          " + std::string("    -125.00") + "   " + "     300.00",
    };
    // Account 102 is -50 - 700 - 400 = -1150, so assets come to 1050 - 1150 = -100. Current
    // earnings for the year are the -175 of the income statement, while the prior-year 300 is the
    // bucket set in SetUp. The other side is 50 - 175 = -125.
    test::RecordingSink sink(true);
    PrintBalanceSheet(a.ds, p, sink);
    EXPECT_EQ(sink.lines, paper);
    EXPECT_TRUE(sink.boldLine[3] && sink.boldLine[5] && sink.boldLine[9] && sink.boldLine[13] && sink.boldLine[23]);
    EXPECT_FALSE(sink.boldLine[6] || sink.boldLine[14] || sink.boldLine[20]);

    // The display drops five characters of the left margin, so substr(5) turns a paper line into
    // its display form. Five of the ten leading blanks must remain as the indent.
    const std::string f = Blanks(5);
    const Lines display = {
        "BALANCE SHEET FOR MAR     " + Blanks(16) + "02-04-24",
        "",
        "ASSETS                                        YTD      PREV YTD       FUTURE ",
        SheetLine("BANK-TRUST HOLDING", " 100", _11, "    2000.00", "    1050.00").substr(5),
        SheetLine("BANK-TRUST DEPOSIT", " 101", "    1050.00", _11, _11).substr(5),
        SheetLine("BANK-GENERAL HOLDING", " 102", "   -1150.00", _11, _11).substr(5),
        "  Total Current Assets                " + std::string("    -100.00") + "   " + "    2000.00",
        "  Total Fixed Assets                  " + B11 + "   " + B11,
        "TOTAL ASSETS                          " + std::string("    -100.00") + "   " + "    2000.00",
        "",
        "LIABILITIES",
        SheetLine("SALES TAX PAYABLE", " 265", "      50.00", _11, _11).substr(5),
        "  Total Current Liabilities           " + std::string("      50.00") + "   " + B11,
        "  Total Long Term Liabilities         " + B11 + "   " + B11,
        "TOTAL LIABILITIES                     " + std::string("      50.00") + "   " + B11,
        "",
        "EQUITY",
        SheetLine("CURRENT EARNINGS", " 360", "    -175.00", "     300.00", _11).substr(5),
        "TOTAL EQUITY                          " + std::string("    -175.00") + "   " + "     300.00",
        "",
        "TOTAL LIABILITIES AND EQUITY          " + std::string("    -125.00") + "   " + "     300.00",
    };
    EXPECT_EQ(report(PrintBalanceSheet, p, false), display);
    // This looks at the expected text itself, not at the report: it confirms that the account line
    // still has its five blanks after the cut, should SheetLine's margin change.
    EXPECT_EQ(display[3].substr(0, 5), f);
}

TEST_F(Scenario, BalanceSheetWithAJuneYearEnd)
{
    // The fiscal year now takes in August, which adds 300 to both sides: to account 100, and
    // through the income to current earnings, -175 + 300 = 125. The totals become 200 and 175,
    // still 25 apart. The change is made in memory only, after SetUp has written the defaults.
    a.ds.Defaults.YearEndKey = DateKey("30-06-24");
    LedgerReportParams p;
    p.mode = "B";
    p.month = "MAR";
    const Lines paper = {
        "",
        "",
        "",
        "     BALANCE SHEET FOR MAR     SUNNY TRAVEL" + Blanks(22) + "   02-04-24",
        "",
        "     ASSETS                                        YTD      PREV YTD       FUTURE",
        SheetLine("BANK-TRUST HOLDING", " 100", "     300.00", "    2000.00", "    1050.00"),
        SheetLine("BANK-TRUST DEPOSIT", " 101", "    1050.00", _11, _11),
        SheetLine("BANK-GENERAL HOLDING", " 102", "   -1150.00", _11, _11),
        "       Total Current Assets                " + std::string("     200.00") + "   " + "    2000.00",
        "       Total Fixed Assets                  " + B11 + "   " + B11,
        "     TOTAL ASSETS                          " + std::string("     200.00") + "   " + "    2000.00",
        "",
        "     LIABILITIES",
        SheetLine("SALES TAX PAYABLE", " 265", "      50.00", _11, _11),
        "       Total Current Liabilities           " + std::string("      50.00") + "   " + B11,
        "       Total Long Term Liabilities         " + B11 + "   " + B11,
        "     TOTAL LIABILITIES                     " + std::string("      50.00") + "   " + B11,
        "",
        "     EQUITY",
        SheetLine("CURRENT EARNINGS", " 360", "     125.00", "     300.00", _11),
        "     TOTAL EQUITY                          " + std::string("     125.00") + "   " + "     300.00",
        "",
        "     TOTAL LIABILITIES AND EQUITY          " + std::string("     175.00") + "   " + "     300.00",
    };
    EXPECT_EQ(report(PrintBalanceSheet, p, true), paper);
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
