// The edge cases of the ledger reports, each on a small fixture.
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "ledger/reports.h"
#include "store/loading.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/texts.h"

namespace vezna {
namespace {

using test::Blanks;
using test::Pad;

// Builds a chart record in memory only. Clearing comes first, so the fields not set here hold
// their cleared values and not leftovers.
AccountRecord Account(int16_t number, const char* name, const char* accountClass, const char* type = "R")
{
    AccountRecord r;
    ClearAccountRecord(r);
    r.AccountNumber = number;
    r.AccountName = name;
    r.AccountClass = accountClass;
    r.AccountType = type;
    return r;
}

// Covers the layout of the printed chart. The accounts 100 to 130 are four, one more than fits on
// a line of three, so that group has to run on to a second line.
TEST(AccountList, GroupsThreeToALineWith999InTheLastGroup)
{
    test::Agency a;
    // Written out of order: the list follows the account numbers.
    const AccountRecord chart[] = {
        Account(999, "SUSPENSE", "E"),        Account(100, "CASH", "A"),     Account(130, "DEPOSITS", "A"),
        Account(110, "PETTY CASH", "A"),      Account(50, "BELOW RANGE", "A"), Account(120, "RECEIVABLES", "A"),
        Account(220, "PAYABLES", "L"),        Account(890, "DONATIONS", "E"),
    };
    std::string bytes;
    // The structs are written as raw bytes end to end, so this relies on their memory layout being
    // the record layout of acc.dta.
    for (const AccountRecord& r : chart) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    // The file must be in place before load(), which reads the chart from it.
    a.dir.writeBytes("acc.dta", bytes);
    a.load();
    a.ds.Defaults.AgencyName = "SUNNY TRAVEL";

    test::RecordingSink paper(true);
    PrintAccountList(a.ds, paper);
    // An entry: name, blank, dots to 32 with the name, blank, the number with
    // a blank either side, blank.
    EXPECT_EQ(paper.lines, test::GoldenLines("ledger/golden/account_list_three_to_a_line.txt"));
}

struct LedgerReports : test::LedgerAgency {
    // Parameters for March 2024 with no accounts named. The ledger tests add the account range
    // themselves.
    LedgerReportParams period(const char* mode)
    {
        LedgerReportParams p;
        p.mode = mode;
        p.startDate = "01-03-24";
        p.endDate = "31-03-24";
        return p;
    }
};

// Prints one journal on paper and on the display. A line with a journal number opens a new group
// after a blank line, and lines with number 0 continue it with the number column blank.
TEST_F(LedgerReports, JournalLeavesOutSubAccountsAndKeepsBothEndsOfThePeriod)
{
    post(505, 100, "01-03-24", "D", "I", "AIRFARE", "INV1001", 0, 41);
    post(220, 100, "01-03-24", "C", "I", "AIRFARE", "INV1001");
    post(266, 5, "31-03-24", "D", "I", "TAX CREDIT", "TX", 0, 42); // and its totals account 265
    post(102, 5, "31-03-24", "C", "I", "TAX CREDIT", "TX");
    // This line and the next lie one day outside either end of the period, while the entries above
    // lie on its first and last day.
    post(505, 1, "01-04-24", "D", "I", "LATER", "X", 0, 43);
    post(505, 1, "29-02-24", "D", "I", "EARLIER", "X", 0, 39);

    test::RecordingSink paper(true);
    PrintGeneralJournal(a.ds, period("J"), paper);
    const std::string desc1 = Pad("AIRFARE", 32), desc2 = Pad("TAX CREDIT", 32);
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "GENERAL JOURNAL: FROM 01-03-24 TO 31-03-24     SUNNY TRAVEL" + Blanks(22) + "  PRINT DATE 15-03-24",
        Blanks(99) + "  DEBIT        CREDIT",
        "",
        "   41  01-03-24  " + desc1 + " INV1001    E 505  " + Pad("AIRLINE COS", 25) + "  " + "     100.00" + "   " +
            Blanks(11) + "      0",
        Blanks(5) + "  01-03-24  " + desc1 + " INV1001    L 220  " + Pad("ACCOUNTS PAYABLE USD", 25) + "  " + Blanks(11) +
            "   " + "     100.00" + "   100.00",
        "",
        "   42  31-03-24  " + desc2 + " TX         L 265  " + Pad("SALES TAX PAYABLE", 25) + "  " + "       5.00" +
            "   " + Blanks(11) + "      0",
        Blanks(5) + "  31-03-24  " + desc2 + " TX         A 102  " + Pad("BANK-GENERAL HOLDING", 25) + "  " + Blanks(11) +
            "   " + "       5.00" + "     5.00",
        Blanks(94) + "      105.00" + "  " + "      105.00",
    };
    // The last column is the running check before its own line is counted: debits less credits so
    // far. The first line shows 0, the second the 100.00 debited above it, and the third 0 again
    // because the first entry balanced. The totals are 100 + 5 = 105, so the 5 posted to 266
    // counts once, through 265.
    EXPECT_EQ(paper.lines, expected);
    EXPECT_TRUE(paper.boldLine[3]);
    EXPECT_TRUE(paper.boldLine[4]);
    EXPECT_FALSE(paper.boldLine[6]);
    EXPECT_TRUE(paper.boldLine.back());

    test::RecordingSink screen(false);
    PrintGeneralJournal(a.ds, period("J"), screen);
    // The display has no top margin and narrower rows: the description is cut to 21 characters and
    // the reference to 5, so INV1001 reads INV10. The account class and name are left out, but the
    // amounts and the check are the same.
    const std::vector<std::string> shown = {
        "FOR THE PERIOD : FROM 01-03-24 TO 31-03-24",
        Blanks(53) + " DEBIT     CREDIT",
        "",
        "   41 01-03-24 " + Pad("AIRFARE", 21) + "  INV10 505 " + "     100.00" + Blanks(11) + "      0" + " ",
        Blanks(5) + " 01-03-24 " + Pad("AIRFARE", 21) + "  INV10 220 " + Blanks(11) + "     100.00" + "   100.00" + " ",
        "",
        "   42 31-03-24 " + Pad("TAX CREDIT", 21) + "  TX    265 " + "       5.00" + Blanks(11) + "      0" + " ",
        Blanks(5) + " 31-03-24 " + Pad("TAX CREDIT", 21) + "  TX    102 " + Blanks(11) + "       5.00" + "     5.00" + " ",
        Blanks(48) + "     105.00" + "     105.00",
    };
    EXPECT_EQ(screen.lines, shown);
}

// A line of an account no longer on file shows 25 blanks for its name; a
// five-digit journal number fills its column; a credit listed first leaves a
// running check below 0.
TEST_F(LedgerReports, JournalOfAnAccountNotOnFileAndACheckBelowZero)
{
    AccountDetailRecord stray;
    ClearAccountDetailRecord(stray);
    stray.EntryDate = "10-03-24";
    stray.AccountNumber = 777;
    stray.Reference = "ZZ";
    stray.Description = "STRAY";
    stray.Credit = 12.34;
    stray.AccountClass = "L";
    stray.AccountType = "R";
    stray.JournalNumber = 12345;
    // Added straight to the detail file, because post() goes through an account and 777 has none.
    // It must precede the debit below, since the file order decides what the check shows.
    a.ds.file(AcdFile).add(stray);
    // Balances the stray credit. The check on this line reads 0 - 12.34 = -12.34, as only the
    // credit has been counted by then.
    post(102, 12.34, "10-03-24", "D", "I", "STRAY", "ZZ");

    test::RecordingSink paper(true);
    PrintGeneralJournal(a.ds, period("J"), paper);
    const std::string desc = Pad("STRAY", 32), ref = Pad("ZZ", 10);
    const std::vector<std::string> printed = {
        "",
        "12345  10-03-24  " + desc + " " + ref + " L 777  " + Blanks(25) + "  " + Blanks(11) + "   " + "      12.34" +
            "      0",
        Blanks(5) + "  10-03-24  " + desc + " " + ref + " A 102  " + Pad("BANK-GENERAL HOLDING", 25) + "  " +
            "      12.34" + "   " + Blanks(11) + "   -12.34",
        Blanks(94) + "       12.34" + "  " + "       12.34",
    };
    // The first five lines are the three of the top margin and the two headings, compared in an
    // earlier test.
    ASSERT_EQ(paper.lines.size(), 5u + printed.size());
    EXPECT_EQ(std::vector<std::string>(paper.lines.begin() + 5, paper.lines.end()), printed);

    test::RecordingSink screen(false);
    PrintGeneralJournal(a.ds, period("J"), screen);
    const std::vector<std::string> shown = {
        "",
        "12345 10-03-24 " + Pad("STRAY", 21) + "  ZZ    777 " + Blanks(11) + "      12.34" + "      0" + " ",
        Blanks(5) + " 10-03-24 " + Pad("STRAY", 21) + "  ZZ    102 " + "      12.34" + Blanks(11) + "   -12.34" + " ",
        Blanks(48) + "      12.34" + "      12.34",
    };
    // The display has two heading lines and no margin, so the entry starts at index 2.
    ASSERT_EQ(screen.lines.size(), 2u + shown.size());
    EXPECT_EQ(std::vector<std::string>(screen.lines.begin() + 2, screen.lines.end()), shown);
}

// The sums behind the running check drift off whole cents (10000000000.01
// is not that in binary, and the drift outlives the large amount); the
// check still reads in cents.
TEST_F(LedgerReports, JournalCheckOfDriftedSumsReadsInCents)
{
    // A double near ten billion moves in steps of about 0.000002, so after the large credit the
    // difference is close to .01 but not equal to it.
    post(505, 10000000000.01, "10-03-24", "D", "I", "A", "R", 0, 7);
    post(220, 10000000000.00, "10-03-24", "C", "I", "B", "R");
    post(220, 0.01, "10-03-24", "C", "I", "C", "R");
    test::RecordingSink screen(false);
    PrintGeneralJournal(a.ds, period("J"), screen);
    ASSERT_EQ(screen.lines.size(), 7u);
    // Takes the last 15 characters, wide enough for the longest check, 10000000000.01, and the
    // blank that ends a row.
    auto check = [&](size_t i) { return screen.lines[i].substr(screen.lines[i].size() - 15); };
    EXPECT_EQ(check(3), Blanks(7) + "      0 ");
    EXPECT_EQ(check(4), "10000000000.01 ");
    // The check before this line is 10000000000.01 - 10000000000.00, shown as .01. Without
    // rounding, the remainder of the subtraction could show or keep a later check from reading as
    // 0.
    EXPECT_EQ(check(5), "  .01" + std::string("      .01 ")); // the credit's last characters, the check
}

// Follows one account through the period, on paper and on the display. The net of this liability
// is 500 - 200 = 300, shown as a positive amount, and the 50 dated 01-04-24 is in neither the
// lines nor the totals.
TEST_F(LedgerReports, LedgerOfALiabilityNetsCreditsLessDebits)
{
    post(220, 500, "05-03-24", "C", "I", "TICKETS", "INV1");
    post(220, 200, "20-03-24", "D", "Q", "PAYMENT", "CHK 12", 12);
    post(220, 50, "01-04-24", "C", "I", "LATER", "INV2");
    LedgerReportParams p = period("L");
    // The end account stays blank, which limits the report to this one account.
    p.startAccount = "220";

    test::RecordingSink paper(true);
    PrintGeneralLedger(a.ds, p, paper);
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "   PRINT DATE 15-03-24",
        "   ACCOUNT  220  ACCOUNTS PAYABLE USD     FROM 01-03-24 TO 31-03-24",
        "   DATE      DOC NO              DEBIT     CREDIT    DESCRIPTION  ",
        "   05-03-24  INV1          " + Blanks(11) + "     500.00" + "   " + Pad("TICKETS", 32),
        "   20-03-24  CHK 12        " + std::string("     200.00") + Blanks(11) + "   " + Pad("PAYMENT", 32),
        "",
        "   TOTAL FOR PERIOD             200.00     500.00" + Blanks(7) + "     300.00",
    };
    EXPECT_EQ(paper.lines, expected);
    EXPECT_EQ(paper.pages, 1) << "the job ends after a page break";
    EXPECT_TRUE(paper.boldLine[4]);
    EXPECT_TRUE(paper.boldLine[5]);
    EXPECT_FALSE(paper.boldLine[6]);
    EXPECT_TRUE(paper.boldLine[9]);

    test::RecordingSink screen(false);
    PrintGeneralLedger(a.ds, p, screen);
    // The rows on the display end in 40 extra blanks, and so do its headings and blank lines; the
    // paper rows do not have them.
    const std::string x = Blanks(40);
    const std::vector<std::string> shown = {
        x,
        " ACCOUNT  220 ACCOUNTS PAYABLE USD     " + x,
        " DATE      DOC NO           DEBIT     CREDIT  DESCRIPTION  " + x,
        " 05-03-24  INV1       " + Blanks(11) + "     500.00" + "  " + Pad("TICKETS", 32) + x,
        " 20-03-24  CHK 12     " + std::string("     200.00") + Blanks(11) + "  " + Pad("PAYMENT", 32) + x,
        x,
        " TOTAL FOR PERIOD          200.00     500.00     300.00" + x,
    };
    EXPECT_EQ(screen.lines, shown);
    // The page break that ends the paper job is not sent to the display.
    EXPECT_EQ(screen.pages, 0);
}

TEST_F(LedgerReports, LedgerAccountRange)
{
    // Start and end as typed in the dialog, with the sections they should produce. No line is
    // posted in this test, so a listed account has an empty section.
    struct Case {
        const char* start;
        const char* end;
        std::vector<std::string> accounts; // the section headings' numbers
    } cases[] = {
        {"", "", {}},                            // a blank start lists nothing
        {"120", "", {"120"}},                    // a blank end means the start only
        {"121", "120", {"121"}},                 // so does an end below the start
        {"230", "235", {"230", "234", "235"}},   // sub-accounts 231-233 have no section
        {"990", "1200", {}},                     // up to 999 only, and none there
    };
    for (const Case& c : cases) {
        LedgerReportParams p = period("L");
        p.startAccount = c.start;
        p.endAccount = c.end;
        test::RecordingSink screen(false);
        PrintGeneralLedger(a.ds, p, screen);
        std::vector<std::string> sections;
        // The number follows the 10 characters of the heading's start and fills three columns.
        for (const std::string& l : screen.lines)
            if (l.rfind(" ACCOUNT  ", 0) == 0) sections.push_back(l.substr(10, 3));
        EXPECT_EQ(sections, c.accounts) << c.start << "-" << c.end;
        // An empty section has five lines: a blank, the account, the column headings, a blank and
        // the total. The range 230 to 235 has three sections and so 15 lines.
        EXPECT_EQ(screen.lines.size(), 5 * c.accounts.size()) << c.start << "-" << c.end;
    }
    // An account with no line in the period: its heading and a total of blanks.
    LedgerReportParams p = period("L");
    p.startAccount = "120";
    test::RecordingSink screen(false);
    PrintGeneralLedger(a.ds, p, screen);
    ASSERT_EQ(screen.lines.size(), 5u);
    // The 33 blanks are the debit, the credit and the net, 11 columns each: zero amounts print as
    // blanks, not as .00.
    EXPECT_EQ(screen.lines[4], " TOTAL FOR PERIOD     " + Blanks(33) + Blanks(40));
}

// The ledger gathers each account's lines in runs as it reads: a section
// many runs long, its lines interleaved in the file with another account's
// and with lines outside the period, keeps exactly its own lines in file
// order.
TEST_F(LedgerReports, LongSectionsKeepTheirLinesInFileOrder)
{
    // Keyed by account number as text, the form in which the section headings give it back. The
    // references are unique, so comparing the vectors checks both which lines appear and their
    // order.
    std::map<std::string, std::vector<std::string>> expected;
    for (int i = 0; i < 400; ++i) {
        const std::string ref = "R" + std::to_string(i);
        // One line in seven falls in April. As 7 and 3 share no factor, the lines left out are
        // spread over both accounts.
        const bool inPeriod = i % 7 != 3;
        const int16_t account = i % 3 == 0 ? 220 : 102;
        post(account, i + 1, inPeriod ? "10-03-24" : "10-04-24", "D", "I", "TEST", ref.c_str());
        if (inPeriod) expected[std::to_string(account)].push_back(ref);
    }
    LedgerReportParams p = period("L");
    // The range takes in many more accounts than the two posted to. Their sections have no detail
    // lines, so they add nothing to the map built below.
    p.startAccount = "100";
    p.endAccount = "300";
    test::RecordingSink screen(false);
    PrintGeneralLedger(a.ds, p, screen);
    std::map<std::string, std::vector<std::string>> shown;
    std::string section;
    for (const std::string& l : screen.lines) {
        // A detail line belongs to the last heading seen. The reference starts after the blank,
        // the date and two blanks, at column 11, and is padded to 10.
        if (l.rfind(" ACCOUNT  ", 0) == 0) section = l.substr(10, 3);
        else if (l.rfind(" 10-03-24  ", 0) == 0) shown[section].emplace_back(TrimBlanks(std::string_view(l).substr(11, 10)));
    }
    EXPECT_EQ(shown, expected);
    EXPECT_GT(expected["102"].size(), 200u);
}

// ---- statements ----

struct Statements : test::LedgerAgency {
    void SetUp() override
    {
        LedgerAgency::SetUp();
        // A rate of 2 makes converted amounts easy to tell from unconverted ones, and doubling
        // adds no rounding.
        a.ds.Defaults.FodExchangeRate = 2.0f;
    }
    void addInvoice(int32_t number, const char* depart, const char* due, bool fod, double total, double tax,
                    float commission, int16_t passengers, double balance, float cash)
    {
        InvoiceRecord inv;
        ClearInvoiceRecord(inv);
        inv.InvoiceNumber = number;
        inv.DepartDate = depart;
        inv.DueDate = due;
        inv.FodInvoice = fod ? "Y" : "N";
        inv.InvoiceTotal = total;
        inv.SalesTaxTotal = tax;
        inv.LineCommission[1] = commission;
        inv.LinePassengers[1] = passengers;
        inv.LineCommission4 = 1;
        inv.LinePassengers4 = 1;
        inv.Balance = balance;
        inv.CashPaid = cash;
        a.ds.file(InvFile).add(inv);
    }
    // Adds one open item. The status, the open balance and the departure each decide whether it
    // counts as future, and the tests vary them one at a time.
    void addPayable(const char* depart, const char* status, bool fod, double open)
    {
        PaymentRecord item;
        ClearRecord(item);
        item.Status = status;
        item.FodFlag = fod ? "Y" : "N";
        item.OpenBalance = open;
        item.DepartKey = DateKey(depart);
        a.ds.file(PydFile).add(item);
    }
    // Both statements have the same signature, so the caller passes the report itself. A fresh
    // sink for each run keeps the lines of one report out of the next.
    std::vector<std::string> run(void (*report)(DataSet&, const LedgerReportParams&, ReportSink&), const char* month,
                                 bool paper = true)
    {
        LedgerReportParams p;
        p.month = month;
        test::RecordingSink sink(paper);
        report(a.ds, p, sink);
        return sink.lines;
    }
    // The line that starts with the text (empty when there is none).
    static std::string find(const std::vector<std::string>& lines, const std::string& start)
    {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        // Returns an empty text without failing the test, because some tests expect a line to be
        // missing.
        return "";
    }
};

TEST_F(Statements, AnAccountWithOnlyAMonthAmountIsListed)
{
    // The two months cancel out: 100 credited in March and 100 debited in February leave a year to
    // date of 0 for March.
    post(440, 100, "10-03-24", "C");
    post(440, 100, "10-02-24", "D");
    const auto lines = run(PrintIncomeStatement, "MAR");
    // The first amount is the month and the third the year to date. Here the year to date is
    // blank, and the account must still be listed for its 100.00 in March.
    EXPECT_EQ(find(lines, Blanks(9) + "TOUR"), Blanks(9) + Pad("TOUR REVENUES", 25) + "  440" + "  " + "     100.00" + "  " +
                                                   Blanks(11) + "  " + Blanks(11) + "  " + Blanks(11));
    // In February it is listed with its own month.
    EXPECT_EQ(find(run(PrintIncomeStatement, "FEB"), Blanks(9) + "TOUR"),
              Blanks(9) + Pad("TOUR REVENUES", 25) + "  440" + "  " + "    -100.00" + "  " + Blanks(11) + "  " +
                  "    -100.00" + "  " + Blanks(11));
}

// Checks that such accounts are missing from the lines and that their amounts do not reach the
// totals unseen.
TEST_F(Statements, AccountsFrom900AndSubAccountsAreOnNeither)
{
    AccountRecord suspense = Account(950, "SUSPENSE EXPENSE", "E");
    // The chart was already loaded, so the new record is added to the file and then to the count
    // and the index in memory. Both take the record number that add() returns.
    const int32_t recordNo = a.ds.file(AccFile).add(suspense);
    a.ds.AccountCount = recordNo;
    a.ds.AccountIndex.push_back({recordNo, 950});
    // The new entry was put at the end of the index, which has to be in order of account number
    // again before accounts are looked up.
    SortIndexByNumber(a.ds, AccFile);
    post(950, 80, "10-03-24", "D");
    post(266, 30, "10-03-24", "C"); // a sub-account: only its totals account 265 shows
    const auto income = run(PrintIncomeStatement, "MAR");
    EXPECT_EQ(find(income, Blanks(9) + "SUSPENSE"), "");
    // Blank although 80 was posted to 950: the expense stays out of the total as well as out of
    // the list.
    EXPECT_EQ(find(income, "       Total General Expenses"),
              "       Total General Expenses            " + Blanks(11) + "  " + Blanks(11) + "  " + Blanks(11) + "  " +
                  Blanks(11));
    const auto balance = run(PrintBalanceSheet, "MAR");
    EXPECT_EQ(find(balance, Blanks(10) + "SALES TAX CREDITS"), "");
    EXPECT_EQ(find(balance, Blanks(10) + "SALES TAX PAYABLE"),
              Blanks(10) + Pad("SALES TAX PAYABLE", 25) + "  265" + "   " + "      30.00" + "   " + Blanks(11) + "  " +
                  Blanks(11));
    // The total is 30.00 and not 60.00, so the sub-account and its totals account are not both
    // counted.
    EXPECT_EQ(find(balance, "       Total Current Liabilities"),
              "       Total Current Liabilities           " + std::string("      30.00") + "   " + Blanks(11));
}

// Future travel is what departs after the report's month. Invoices feed the future column of the
// income statement, and their balances and cash that of the balance sheet, together with the open
// payables. The entries that must not count carry 999, which would stand out in any sum.
TEST_F(Statements, FutureTravelByDepartureOrDueDate)
{
    // Today is 15-03-24.
    addInvoice(1001, "", "15-04-24", false, 1100, 100, 50, 2, 600, 500);        // no departure: due in April
    // The due date has passed, so this invoice is future only by its departure: a departure date,
    // when there is one, outweighs the due date.
    addInvoice(1002, "20-12-24", "01-03-24", false, 210, 10, 20, 1, 100, 110);  // departs December
    addInvoice(1003, "05-01-25", "01-03-24", true, 310, 10, 30, 1, 200, 110);   // next year, in FOD
    addInvoice(1004, "10-03-24", "01-03-24", false, 999, 0, 99, 9, 999, 999);   // this month: not future
    addInvoice(0, "10-05-24", "01-03-24", false, 999, 0, 99, 9, 999, 999);      // no invoice number
    addInvoice(1005, "10-06-99", "01-03-24", false, 999, 0, 99, 9, 999, 999);   // 1999: long past
    addPayable("10-05-24", "Y", false, 300);
    // Status B counts as open like Y; the item with status N below does not.
    addPayable("10-05-24", "B", true, 40);
    addPayable("10-06-23", "Y", false, 999); // an earlier year: never future
    addPayable("10-05-24", "N", false, 999); // settled
    addPayable("10-05-24", "Y", false, 0);   // nothing open

    // March: 1001, 1002 and 1003 are future. Commission per invoice is the
    // line's commission times its passengers plus line 4's 1 x 1; FOD at 2.
    //   FC = (50*2 + 1) + (20 + 1) + (30 + 1) * 2 = 184
    //   FR = 1000 + 200 + 300 * 2 = 1800
    const auto march = run(PrintIncomeStatement, "MAR");
    EXPECT_EQ(find(march, "     TOTAL REVENUE"), "     TOTAL REVENUE                       " + Blanks(11) + "  " +
                                                     Blanks(11) + "  " + Blanks(11) + "  " + Blanks(11) + "  " +
                                                     "    1800.00");
    // Revenue less commission: 1800 - 184 = 1616.
    EXPECT_EQ(find(march, "     TOTAL SUPPLIER"), "     TOTAL SUPPLIER PURCHASES            " + Blanks(11) + "  " +
                                                      Blanks(11) + "  " + Blanks(11) + "  " + Blanks(11) + "  " +
                                                      "    1616.00");
    // Nothing has been posted to the ledger at this point, so the amount after BAL is the
    // commission alone with its sign turned.
    EXPECT_EQ(find(march, "     COMMISSION"), "     COMMISSION                          " + Blanks(11) + "  " +
                                                  Blanks(11) + "  " + Blanks(11) + "  " + Blanks(11) + "  " +
                                                  "     184.00" + "   BAL: " + "    -184.00");

    // December: only the invoice departing next year.
    const auto december = run(PrintIncomeStatement, "DEC");
    // For December, 1002 departs in the month itself and no longer counts. Only 1003 is left: (310
    // - 10) * 2 = 600.
    EXPECT_EQ(find(december, "     TOTAL REVENUE"), "     TOTAL REVENUE                       " + Blanks(11) + "  " +
                                                        Blanks(11) + "  " + Blanks(11) + "  " + Blanks(11) + "  " +
                                                        "     600.00");

    // The balance sheet takes balances and cash unconverted: FOD to 121 and
    // 104, the others to 120 and 100; open payables to 221 and 220. An
    // account shows its future only when it is listed at all.
    post(100, 1, "01-03-24", "D");
    post(104, 1, "01-03-24", "D");
    post(120, 1, "01-03-24", "D");
    post(121, 1, "01-03-24", "D");
    post(220, 1, "01-03-24", "C");
    post(221, 1, "01-03-24", "C");
    // The accounts were given 1.00 each on their usual side, which is enough to have them listed
    // and is easy to tell from the future amounts.
    const auto sheet = run(PrintBalanceSheet, "MAR");
    // Cash of the invoices not in FOD is 500 + 110 = 610 and their balances 600 + 100 = 700. The
    // FOD invoice shows 110 and 200 as entered, not doubled.
    struct Row {
        const char* name;
        const char* number;
        const char* future;
    } rows[] = {
        {"BANK-TRUST HOLDING", " 100", "     610.00"},       {"BANK-FOD HOLDING", " 104", "     110.00"},
        {"ACCOUNTS RECEIVABLE USD", " 120", "     700.00"}, {"ACCOUNTS RECEIVABLE FOD", " 121", "     200.00"},
        {"ACCOUNTS PAYABLE USD", " 220", "     300.00"},     {"ACCOUNTS PAYABLE FOD", " 221", "      40.00"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(find(sheet, Blanks(10) + r.name),
                  Blanks(10) + Pad(r.name, 25) + " " + r.number + "   " + "       1.00" + "   " + Blanks(11) + "  " + r.future)
            << r.name;
}

// Uses an agency of its own with the clock in 1999; the one from the fixture plays no part here.
TEST_F(Statements, YearsComparedInFourDigits)
{
    // Today 15-03-99: a departure in "00" is the year 2000, a later year.
    test::Agency old({1999, 3, 15, 9, 0, 0});
    old.load();
    InvoiceRecord inv;
    ClearInvoiceRecord(inv);
    inv.InvoiceNumber = 1001;
    inv.DepartDate = "10-01-00";
    inv.FodInvoice = "N";
    inv.InvoiceTotal = 250;
    old.ds.file(InvFile).add(inv);
    LedgerReportParams p;
    // The report is for December 1999 and the departure is in January 2000. Compared as two
    // digits, 00 would come before 99 and the 250 would be missing.
    p.month = "DEC";
    test::RecordingSink sink(true);
    PrintIncomeStatement(old.ds, p, sink);
    // No tax was set, so the whole 250 counts as revenue, and the invoice is not in FOD, so no
    // rate applies.
    EXPECT_EQ(find(sink.lines, "     TOTAL REVENUE"), "     TOTAL REVENUE                       " + Blanks(11) + "  " +
                                                         Blanks(11) + "  " + Blanks(11) + "  " + Blanks(11) + "  " +
                                                         "     250.00");
}

// The mode decides which inputs can be used: L takes dates and accounts, J takes dates only, and P
// and B take a month in place of both.
TEST(LedgerSelect, TheDialogOpensByModeCode)
{
    test::Agency a({2024, 3, 15, 9, 0, 0});
    a.load();
    const LedgerSelectLayout ledger = LoadLedgerSelect(a.ds, "L");
    EXPECT_FALSE(ledger.monthShown);
    EXPECT_TRUE(ledger.datesEnabled);
    EXPECT_TRUE(ledger.accountsEnabled);
    // The last day of the month before today, 29 February in a leap year.
    EXPECT_EQ(ledger.endDate, "29-02-24");
    const LedgerSelectLayout journal = LoadLedgerSelect(a.ds, "J");
    EXPECT_TRUE(journal.datesEnabled);
    EXPECT_FALSE(journal.accountsEnabled);
    for (const char* mode : {"P", "B"}) {
        const LedgerSelectLayout s = LoadLedgerSelect(a.ds, mode);
        EXPECT_TRUE(s.monthShown);
        EXPECT_FALSE(s.datesEnabled);
        EXPECT_FALSE(s.accountsEnabled);
        // Counted from 0, so 2 is March, the current month, unlike the ending date above, which
        // goes back a month.
        EXPECT_EQ(s.monthIndex, 2) << "MAR";
        EXPECT_EQ(s.endDate, "");
    }
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

// A payable line whose stored departure key is damaged (NaN, an infinity, far
// past a 32-bit key) is no future travel; the others still count.
TEST_F(Statements, ADamagedDepartureKeyIsNoFutureTravel)
{
    // The one sound item, there to show that the damaged ones do not stop the reading or spoil the
    // sum.
    addPayable("10-05-24", "Y", false, 300);
    // NaN fails every ordered comparison, and converting a double beyond the range of an integer
    // type is undefined in C++, so such keys have to be ruled out before any conversion to a date.
    for (double key : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
                       -1e300, 4294967296.0 * 420}) {
        // Filled in by hand because addPayable() derives the key from a date text and could not
        // store these values.
        PaymentRecord item;
        ClearRecord(item);
        item.Status = "Y";
        item.FodFlag = "N";
        // Apart from the key, the item qualifies as open. A single one let through would turn the
        // 300.00 into 1299.00.
        item.OpenBalance = 999;
        item.DepartKey = key;
        a.ds.file(PydFile).add(item);
    }
    // Gives account 220 an amount of its own, since it shows its future column only when it is
    // listed.
    post(220, 1, "01-03-24", "C");
    const auto sheet = run(PrintBalanceSheet, "MAR");
    EXPECT_EQ(find(sheet, Blanks(10) + "ACCOUNTS PAYABLE USD"),
              Blanks(10) + Pad("ACCOUNTS PAYABLE USD", 25) + "  220   " + "       1.00" + "   " + Blanks(11) + "  " +
                  "     300.00");
}

} // namespace
} // namespace vezna
