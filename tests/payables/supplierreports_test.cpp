// The supplier reports over one small agency, paper and display, line by
// line.
#include <gtest/gtest.h>

#include "payables/supplierreports.h"
#include "store/format.h"
#include "store/reportframe.h"
#include "tests/receivables/report_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::Pad;
using test::RecordingSink;

// Strings of blanks for columns left empty, named by their width. The expected lines are built
// from them so that each column can be counted.
const std::string B5 = Blanks(5), B6 = Blanks(6), B9 = Blanks(9), B11 = Blanks(11);

// Puts the three blank lines of the top margin before the expected text. The display has no such
// margin, so screen expectations are compared without it.
std::vector<std::string> Paper(std::vector<std::string> lines)
{
    lines.insert(lines.begin(), 3, "");
    return lines;
}

struct SupplierReports : test::ReportAgency {
    SupplierReportParams march(int status)
    {
        SupplierReportParams p;
        p.startDate = "01-03-24";
        p.endDate = "31-03-24";
        p.choice = status;
        return p;
    }
    // Fills in both the supplier's number and its record number, the latter from FindSupplier. A
    // failed ASSERT leaves this helper but not the calling test, which would go on without
    // oneSupplier being set here.
    void choose(SupplierReportParams& p, int16_t number)
    {
        SupplierRecord s;
        ASSERT_TRUE(FindSupplier(a.ds, number, s, &p.supplierRecordNo));
        p.supplierNumber = number;
        p.oneSupplier = true;
    }
    // The column heading of the paper detail, kept in one place because more than one test expects
    // it. The display uses a shorter heading, and the checks report has its own.
    const std::string itemHeading =
        "    DATE      CLIENT            INV#        AMT    CR CARD    BALANCE     COMM      TAX  CHQ    SUPPLIER ";
};

// Choices 0 and 2 give the same two suppliers here, while choice 1 leaves the airline alone, so
// the balance total falls from 50 + 60 = 110 to 50. Amounts of zero print as blanks: the bus line
// has neither a total nor a commission.
TEST_F(SupplierReports, BalancesByCurrencyAndChoice)
{
    const std::string air = "     201 " + Pad("AIR CANADA", 32) + "     5000.00" + "       50.00" + "   A    " + "  .09";
    const std::string bus = "     203 " + Pad("BUS LINES", 32) + Blanks(12) + "       60.00" + "   B    " + B5;
    const struct {
        int choice;
        std::vector<std::string> rows;
    } cases[] = {
        // Supplier 0 and the one flagged neither "N" nor "Y" are never listed.
        {0, {air, bus, Blanks(41) + "     5000.00" + "      110.00"}},
        {1, {air, Blanks(41) + "     5000.00" + "       50.00"}},
        {2, {air, bus, Blanks(41) + "     5000.00" + "      110.00"}},
    };
    // Each case gets new parameters and a new sink, so that no lines carry over from one choice to
    // the next.
    for (const auto& c : cases) {
        SupplierReportParams p;
        p.choice = c.choice;
        RecordingSink paper(true);
        EXPECT_TRUE(PrintSupplierBalances(a.ds, p, paper));
        std::vector<std::string> expected = Paper({
            "    SUNNY TRAVEL TOTAL YTD USD PURCHASES     15-03-24",
            "    CODE SUPPLIER                               TOTAL     BALANCE TYPE    COMM ",
        });
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(paper.lines, expected) << c.choice;
    }

    SupplierReportParams p;
    // The currency switch selects a different set of suppliers, not a conversion: the one listed
    // now is absent from the lists above, and those are absent here.
    p.fod = true;
    RecordingSink screen(false);
    EXPECT_TRUE(PrintSupplierBalances(a.ds, p, screen));
    EXPECT_EQ(screen.title, "YTD FOD Supplier Purchases/Balances");
    const std::vector<std::string> shown = {
        " CODE SUPPLIER                       TOTAL     BALANCE  TYPE   COMM ",
        "  202 " + Pad("EURO TOURS", 24) + "      800.00" + "      100.00" + "   T   " + "  .10",
        Blanks(30) + "      800.00" + "      100.00",
    };
    EXPECT_EQ(screen.lines, shown);
}

// The report sorts by name, not by number or position. Number 205 comes before 201, and 206, the
// last record in the file, is the last row for the same reason of name. The totals take in the new
// suppliers: 5000 + 70 + 30 = 5100 and 50 + 7 + 60 = 117.
TEST_F(SupplierReports, BalancesInNameOrderWhereverTheFileHoldsThem)
{
    // Two suppliers added at the end of the file: by name one goes first,
    // the other between.
    for (const SupplierRecord& s : {test::Supplier(205, "ACE COACHES", "B", "N", 70, 7, 0.05f),
                                    test::Supplier(206, "CITY HOTEL", "H", "N", 30, 0, 0)})
        a.ds.file(PybFile).add(s);
    reload();
    RecordingSink screen(false);
    EXPECT_TRUE(PrintSupplierBalances(a.ds, SupplierReportParams{}, screen));
    EXPECT_EQ(screen.title, "YTD USD Supplier Purchases/Balances");
    const std::vector<std::string> shown = {
        " CODE SUPPLIER                       TOTAL     BALANCE  TYPE   COMM ",
        "  205 " + Pad("ACE COACHES", 24) + "       70.00" + "        7.00" + "   B   " + "  .05",
        "  201 " + Pad("AIR CANADA", 24) + "     5000.00" + "       50.00" + "   A   " + "  .09",
        "  203 " + Pad("BUS LINES", 24) + Blanks(12) + "       60.00" + "   B   " + B5,
        "  206 " + Pad("CITY HOTEL", 24) + "       30.00" + Blanks(12) + "   H   " + B5,
        Blanks(30) + "     5100.00" + "      117.00",
    };
    EXPECT_EQ(screen.lines, shown);
}

// Items are grouped by supplier, with a subtotal and a blank line after each group and a grand
// total at the end: 200 + 60 = 260 and 50 + 60 = 110. The bus item is dated on the period's last
// day and is included.
TEST_F(SupplierReports, DetailOfBalancesOwingLeavesOutLateSettlementsBeforeTheYearEnd)
{
    RecordingSink paper(true);
    EXPECT_TRUE(PrintSupplierDetail(a.ds, march(StatusBalances), paper));
    const std::vector<std::string> expected = Paper({
        "    SUNNY TRAVEL USD  BALANCES OWING  FROM 01-03-24 TO 31-03-24    PRINT DATE 15-03-24",
        itemHeading,
        "    12-03-24  TICKET CHANGE     1001     200.00      20.00      50.00" + B9 + "     4.00" + B6 + " " + "   201 " +
            Pad("AIR CANADA", 32),
        Blanks(38) + "   200.00" + Blanks(13) + "    50.00",
        "",
        "    31-03-24  COACH             1003      60.00" + B11 + "      60.00" + B9 + B9 + B6 + " " + "   203 " +
            Pad("BUS LINES", 32),
        Blanks(38) + "    60.00" + Blanks(13) + "    60.00",
        "",
        Blanks(36) + "     260.00" + "      20.00" + "  " + "   110.00" + B9 + "     4.00",
    });
    EXPECT_EQ(paper.lines, expected);
    // The first three recorded lines are the margin, so indexes 3 and 4 are the title and the
    // column heading. Bold has to be switched off again before the first item at index 5.
    EXPECT_TRUE(paper.boldLine[3] && paper.boldLine[4]);
    EXPECT_FALSE(paper.boldLine[5]);
}

TEST_F(SupplierReports, DetailAtTheYearEndOwesTheWholeOfALateSettlement)
{
    // Settled after the year-end ("W"): listed with its whole amount as its
    // balance, after the supplier's earlier item, as the file has them.
    SupplierReportParams p = march(StatusBalances);
    // Moving the end date to the year-end is the one change from the report above. The airline's
    // second item now appears with 120 as amount and balance, so the group comes to 200 + 120 =
    // 320 and 50 + 120 = 170, and the grand totals to 380 and 230.
    p.endDate = "31-12-24";
    RecordingSink screen(false);
    EXPECT_TRUE(PrintSupplierDetail(a.ds, p, screen));
    EXPECT_EQ(screen.title, " USD SUPPLIER  BALANCES OWING  FROM 01-03-24 TO 31-12-24  ");
    const std::vector<std::string> shown = {
        " FROM 01-03-24 TO 31-12-24  ",
        " DATE      INV#        AMT    CR CARD    BALANCE     COMM   CHQ   SUPP ",
        " 12-03-24  1001     200.00      20.00      50.00" + B9 + B6 + " " + "  201 " + Pad("AIR CANADA", 32),
        " 30-03-24  1003     120.00" + B11 + "     120.00" + B9 + B6 + " " + "  201 " + Pad("AIR CANADA", 32),
        Blanks(17) + "   320.00" + Blanks(13) + "   170.00",
        "",
        " 31-03-24  1003      60.00" + B11 + "      60.00" + B9 + B6 + " " + "  203 " + Pad("BUS LINES", 32),
        Blanks(17) + "    60.00" + Blanks(13) + "    60.00",
        "",
        Blanks(15) + "     380.00" + "      20.00" + "  " + "   230.00" + B9,
    };
    EXPECT_EQ(screen.lines, shown);
}

// The first check belongs to no supplier number and prints the name alone. It still forms a group
// with its own subtotal of 40.00. What must not appear is a subtotal before that group, when the
// first supplier is met and nothing has been summed yet.
TEST_F(SupplierReports, ChecksIssuedHaveNoSubtotalBeforeTheFirstSupplier)
{
    RecordingSink paper(true);
    EXPECT_TRUE(PrintSupplierDetail(a.ds, march(StatusAllChecks), paper));
    const std::vector<std::string> expected = Paper({
        "     USD  CHECK ISSUED FROM 01-03-24 TO 31-03-24    PRINT DATE 15-03-24",
        "     DATE          AMOUNT    CHQ   SUPP                                REF",
        "     25-03-24       40.00    501       " + Pad("JONES ROBERT", 32) + Pad("REFUND", 10),
        Blanks(16) + "    40.00",
        "",
        "     28-03-24      450.00    502   201 " + Pad("AIR CANADA", 32) + Pad("CHQ502", 10),
        Blanks(16) + "   450.00",
        "",
        Blanks(16) + "   490.00" + B9,
    });
    EXPECT_EQ(paper.lines, expected);
}

TEST_F(SupplierReports, OneSupplierPaidUpInEveryCurrency)
{
    // The parameters are used for two reports in turn. The second choose replaces both the number
    // and the record number, so nothing of the first supplier remains.
    SupplierReportParams p = march(StatusPaidUp);
    choose(p, 203);
    RecordingSink screen(false);
    EXPECT_TRUE(PrintSupplierDetail(a.ds, p, screen));
    EXPECT_EQ(screen.title, " USD BUS LINES PAYMENTS FROM 01-03-24 TO 31-03-24  ");
    // The settled transfer has a blank currency flag: one supplier's items
    // are not sorted out by currency.
    const std::vector<std::string> shown = {
        " DATE      INV#        AMT    CR CARD    BALANCE     COMM  CHQ    SUPP ",
        " 26-03-24  1001      10.00" + B11 + B11 + B9 + "    77" + " " + "  203 " + Pad("BUS LINES", 32),
        Blanks(17) + "    10.00" + Blanks(13) + B9,
        "",
        Blanks(15) + "      10.00" + B11 + "  " + B9 + B9,
    };
    EXPECT_EQ(screen.lines, shown);

    // The rows leave out the supplier, who is named in the title. The item settled after the
    // year-end keeps its full 120.00 as balance while the other has none, so the sums are 300 +
    // 120 = 420 for the amounts and 120 for the balance.
    choose(p, 201);
    RecordingSink paper(true);
    EXPECT_TRUE(PrintSupplierDetail(a.ds, p, paper));
    const std::vector<std::string> expected = Paper({
        "    SUNNY TRAVEL USD AIR CANADA  PAYMENTS FROM 01-03-24 TO 31-03-24    PRINT DATE 15-03-24",
        itemHeading,
        "    05-03-24  TICKET TO LONDO   1001     300.00" + B11 + B11 + "    30.00" + B9 + B6 + " ",
        "    30-03-24  TICKET            1003     120.00" + B11 + "     120.00" + B9 + B9 + B6 + " ",
        Blanks(38) + "   420.00" + Blanks(13) + "   120.00",
        "",
        Blanks(36) + "     420.00" + B11 + "  " + "   120.00" + "    30.00" + B9,
    });
    EXPECT_EQ(paper.lines, expected);
}

// The same February range is run twice. The coach item was entered on 31-03-24, so it can be found
// through its departure date alone; by entry date the range holds nothing.
TEST_F(SupplierReports, DetailByDepartureDate)
{
    SupplierReportParams p = march(StatusBalances);
    p.startDate = "01-02-24";
    p.endDate = "29-02-24";
    p.byDepartDate = true;
    RecordingSink screen(false);
    EXPECT_TRUE(PrintSupplierDetail(a.ds, p, screen));
    // The size is asserted first, because a shorter report would make the index below read past
    // the end. Six lines are two headings, one item, its subtotal, a blank line and the totals.
    ASSERT_EQ(screen.lines.size(), 6u);
    EXPECT_EQ(screen.lines[2], " 31-03-24  1003      60.00" + B11 + "      60.00" + B9 + B6 + " " + "  203 " +
                                   Pad("BUS LINES", 32));
    p.byDepartDate = false;
    RecordingSink byEntry(false);
    EXPECT_TRUE(PrintSupplierDetail(a.ds, p, byEntry));
    EXPECT_EQ(byEntry.lines.size(), 4u) << "headings, a blank line and the totals";
}

TEST_F(SupplierReports, OneSupplierNeedsOne)
{
    SupplierReportParams p = march(StatusBalances);
    // The switch is set directly and choose is not called, so no supplier is named. The report
    // returns false before writing even its headings.
    p.oneSupplier = true;
    RecordingSink screen(false);
    EXPECT_FALSE(PrintSupplierDetail(a.ds, p, screen));
    EXPECT_TRUE(screen.lines.empty());
}

// An empty file differs from a period without matches. Here the report stops after two headings,
// whereas with payables on file but none in range it goes on to a blank line and the totals, four
// lines in all.
TEST_F(SupplierReports, DetailWithoutPayablesEndsAfterItsHeadings)
{
    empty(PydFile);
    RecordingSink screen(false);
    EXPECT_TRUE(PrintSupplierDetail(a.ds, march(StatusBalances), screen));
    EXPECT_EQ(screen.lines.size(), 2u);
}

TEST_F(SupplierReports, TheDetailStartsAPageAtLine60)
{
    for (int i = 0; i < 70; ++i) a.ds.file(PydFile).add(test::Payable(201, 1001, 1, 1, "Y", "N", "10-03-24", "AIR CANADA"));
    reload();
    RecordingSink paper(true);
    PrintSupplierDetail(a.ds, march(StatusBalances), paper);
    ASSERT_EQ(paper.pages, 1);
    // The position of the first 1 in page is the index of the line on which the new page starts.
    // That line is blank, and by index 63 the items are running again.
    EXPECT_EQ(std::find(paper.page.begin(), paper.page.end(), 1) - paper.page.begin(), 60);
    EXPECT_EQ(paper.lines[60], "");
    EXPECT_EQ(paper.lines[63].substr(0, 14), "    10-03-24  ");
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

// The detail writes its numbers in place; they read as the formatters give
// them, fitting or not.
TEST(ReportLineNumbers, ReadAsTheFormattersGiveThem)
{
    // The values sit at the edges: zero, the step from five digits to six where a width of 5 no
    // longer fits, and the limits of 16 and 32 bits. The lowest 32-bit value is written as a
    // subtraction because 2147483648 does not fit an int literal.
    std::vector<long long> values = {0, 1, -1, 9, 10, 99999, 100000, -99999, 32767, -32768, 2147483647, -2147483647 - 1};
    for (long long v = -2000; v <= 2000; v += 7) values.push_back(v);
    // Tripling gives numbers of every length up to ten digits with few steps. The last one is
    // 1743392200; the next would be 5230176601, which is why v is a long long and the loop stops
    // at two thousand million.
    for (long long v = 1; v < 2000000000; v = v * 3 + 1) values.push_back(v);
    for (const long long v : values) {
        // Widths 0 and 1 are too narrow for most of the values and 11 holds the longest, sign
        // included, so both the overflowing and the padded forms are compared.
        for (int width : {0, 1, 5, 6, 11}) {
            ReportLine line;
            // Text is put in first so that the number is appended behind it, not written at the
            // start of the line. The 16-bit check below covers the empty line.
            line.put("|");
            line.integer(v, width);
            EXPECT_EQ(line.view(), "|" + FormatLong(static_cast<int32_t>(v), width)) << v << " in " << width;
            // The range is tested before the cast, since a larger value would be changed by it and
            // the two texts would differ for no fault of the writer.
            if (v >= INT16_MIN && v <= INT16_MAX) {
                ReportLine shortLine;
                shortLine.integer(v, width);
                EXPECT_EQ(shortLine.view(), FormatInteger(static_cast<int16_t>(v), width)) << v;
            }
        }
    }
}

} // namespace
} // namespace vezna
