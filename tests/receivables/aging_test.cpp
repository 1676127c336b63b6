// The invoice aging: ages in calendar days around each column's edge, the
// balance on the as-of date rebuilt from later receipts, and the report's
// lines on paper and on the display.
#include <gtest/gtest.h>

#include "receivables/aging.h"
#include "tests/receivables/report_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::Pad;
using test::RecordingSink;

// An amount column with nothing in it. Amounts here are 11 characters wide, so an empty one must
// be too, or the columns after it shift.
const std::string B11 = Blanks(11);

// The display line of one aged invoice: its balance under one column.
std::string AgedLine(const char* number, const char* name, const char* balance9, int column, const char* amount11)
{
    // All four columns start blank and one is overwritten, so a comparison also proves that the
    // amount stands nowhere else. column must be 0 to 3, and the caller does the padding: balance9
    // to 9 characters, amount11 to 11. With column 1 the line ends in 11 blanks, 3 spaces, the
    // amount, and two blank columns after 4 spaces each.
    std::string cols[4] = {B11, B11, B11, B11};
    cols[column] = amount11;
    return std::string(" ") + number + "  " + Pad(name, 32) + Blanks(5) + balance9 + "  " + cols[0] + "   " + cols[1] +
           "    " + cols[2] + "    " + cols[3];
}

TEST(Aging, ColumnsCountCalendarDays)
{
    // The values index the cols array in AgedLine, so their order has to be that of the printed
    // columns.
    enum { Current, Over1, Over2, Over3 };
    const struct {
        const char* due;
        const char* asOf;
        // Selects the set of column edges. A day count on an edge belongs to the older column:
        // under spread 0, 29 days is still Current, 30 is Over1, 60 is Over2 and 90 is Over3.
        // Under spread 2, 20 days is already Over2 and 30 is Over3.
        int spread;
        int days;
        int column;
    } cases[] = {
        {"02-03-24", "31-03-24", 0, 29, Current},
        {"01-03-24", "31-03-24", 0, 30, Over1},
        {"29-02-24", "31-03-24", 0, 31, Over1},
        {"01-02-24", "31-03-24", 0, 59, Over1},
        {"31-01-24", "31-03-24", 0, 60, Over2},  // February has 29 days in 2024
        {"30-01-24", "31-03-24", 0, 61, Over2},
        {"02-01-24", "31-03-24", 0, 89, Over2},
        {"01-01-24", "31-03-24", 0, 90, Over3},
        {"31-12-23", "31-03-24", 0, 91, Over3},
        // Over the year's turn: 31 days is over 30, not over 60.
        {"15-12-23", "15-01-24", 0, 31, Over1},
        {"31-12-23", "31-01-24", 0, 31, Over1},
        {"17-12-23", "15-01-24", 0, 29, Current},
        {"16-11-23", "15-01-24", 0, 60, Over2},
        {"16-10-23", "15-01-24", 0, 91, Over3},
        {"17-10-23", "15-01-24", 0, 90, Over3},
        // The other spreads.
        {"20-02-24", "31-03-24", 1, 40, Over2},
        {"11-03-24", "31-03-24", 2, 20, Over2},
        {"01-03-24", "31-03-24", 2, 30, Over3},
        {"28-03-24", "31-03-24", 2, 3, Current},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.due) + " to " + c.asOf);
        // The day count is checked apart from the report, which shows a column but no days. This
        // tells wrong counting from a wrong edge.
        EXPECT_EQ(CalendarDaysBetween(DateKey(c.due), DateKey(c.asOf)), c.days);
        test::Agency a;
        a.load();
        InvoiceRecord inv = test::Invoice(2001, 101, 0, "SMITH JOHN", c.due, false, 100, 100);
        // Here the due date decides the age. The next test leaves it unset, to cover aging from
        // the invoice date.
        inv.DueDate = c.due;
        a.ds.file(InvFile).add(inv);
        a.ds.closeAll();
        a.load();
        ClientReportParams p;
        p.endDate = c.asOf;
        p.choice = c.spread;
        RecordingSink screen(false);
        PrintInvoiceAging(a.ds, p, screen);
        // Two headings, the invoice, a blank line and the totals. ASSERT ends the test before
        // lines[2] could be read out of range.
        ASSERT_EQ(screen.lines.size(), 5u);
        EXPECT_EQ(screen.lines[2], AgedLine(" 2001", "SMITH JOHN", "   100.00", c.column, "     100.00"));
    }
}

TEST(Aging, LaterReceiptsAreAddedBack)
{
    // Invoice 3001 for 100.00 dated and due 01-03-24, aged at 31-03-24.
    const struct {
        const char* what;
        // The balance as stored now. The expected figure adds back what came in after 31-03-24 in
        // the invoice's own currency: 40 today plus the 60 of 15-04-24 gives 100.00, and 0 plus 30
        // plus 20 gives 50.00. A receipt of 31-03-24 itself is already part of the as-of balance,
        // so that case has nothing left to list.
        double balanceToday;
        std::vector<ReceiptRecord> receipts;
        const char* listed;  // the as-of balance, nullptr when not listed
        const char* column;  // and under its column
    } cases[] = {
        {"no receipts", 100, {}, "   100.00", "     100.00"},
        {"paid in full after the date", 0, {test::Receipt(1, 3001, "R", 100, "01-04-24", 100, 0, "N")}, "   100.00",
         "     100.00"},
        {"paid on the date itself", 0, {test::Receipt(1, 3001, "R", 100, "31-03-24", 100, 0, "N")}, nullptr, nullptr},
        {"part paid after", 40, {test::Receipt(1, 3001, "R", 60, "15-04-24", 60, 0, "N")}, "   100.00", "     100.00"},
        {"a blank flag is USD", 0, {test::Receipt(1, 3001, "R", 70, "02-04-24", 70, 0, " ")}, "    70.00",
         "      70.00"},
        {"an FOD receipt is not", 0, {test::Receipt(1, 3001, "R", 70, "02-04-24", 70, 0, "Y")}, nullptr, nullptr},
        {"another invoice's", 0, {test::Receipt(1, 3002, "R", 70, "02-04-24", 70, 0, "N")}, nullptr, nullptr},
        {"two later ones", 0,
         {test::Receipt(1, 3001, "R", 30, "02-04-24", 30, 0, "N"),
          test::Receipt(1, 3001, "R", 20, "03-05-24", 20, 0, "N")},
         "    50.00", "      50.00"},
        {"a credit balance", -25, {}, "   -25.00", "     -25.00"},
        {"within a cent", 0.01, {}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::Agency a;
        a.load();
        a.ds.file(InvFile).add(test::Invoice(3001, 1, 0, "GREEN PAT", "01-03-24", false, 100, c.balanceToday));
        for (const ReceiptRecord& r : c.receipts) a.ds.file(RcdFile).add(r);
        a.ds.closeAll();
        a.load();
        ClientReportParams p;
        p.endDate = "31-03-24";
        RecordingSink screen(false);
        PrintInvoiceAging(a.ds, p, screen);
        // An invoice that owed nothing is left out, which leaves the two headings, the blank line
        // and the totals. The continue also keeps the null strings away from AgedLine, where
        // joining them to a std::string would be undefined.
        if (!c.listed) {
            EXPECT_EQ(screen.lines.size(), 4u);
            continue;
        }
        ASSERT_EQ(screen.lines.size(), 5u);
        // No due date: aged from its invoice date, 30 days.
        EXPECT_EQ(screen.lines[2], AgedLine(" 3001", "GREEN PAT", c.listed, 1, c.column));
    }
}

TEST(Aging, ManyLaterReceiptsAllCount)
{
    test::Agency a;
    a.load();
    a.ds.file(InvFile).add(test::Invoice(4001, 1, 0, "WHITE SAM", "01-03-24", false, 6000, 0));
    // Each receipt is 1.00 and later than the as-of date, while the stored balance is 0. The
    // listed 6000.00 is therefore a count of the receipts added back: one skipped receipt would
    // show as 5999.00.
    for (int i = 0; i < 6000; ++i) a.ds.file(RcdFile).add(test::Receipt(1, 4001, "R", 1, "01-04-24", 1, 0, "N"));
    a.ds.closeAll();
    a.load();
    ClientReportParams p;
    p.endDate = "31-03-24";
    RecordingSink screen(false);
    PrintInvoiceAging(a.ds, p, screen);
    ASSERT_EQ(screen.lines.size(), 5u);
    EXPECT_EQ(screen.lines[2], AgedLine(" 4001", "WHITE SAM", "  6000.00", 1, "    6000.00"));
}

struct AgingReport : test::ReportAgency {};

TEST_F(AgingReport, PaperAndDisplayOverTheAgency)
{
    // At 31-03-24: 1001 owes 400.00, due 15-02-24 (45 days); 1002 owes its
    // 500.00 and the 150.00 received on 01-04-24, dated 10-03-24 without a
    // due date (21 days); 1003 is paid; 1005 is dated after the date; 1004
    // is in FOD.
    ClientReportParams p;
    p.endDate = "31-03-24";
    RecordingSink paper(true);
    EXPECT_TRUE(PrintInvoiceAging(a.ds, p, paper));
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "        SUNNY TRAVEL INVOICE AGING  USD   FOR DATE 31-03-24      PRINT DATE: 15-03-24",
        "        INV   CLIENT                                 BALANCE      CURRENT       OVER 30        OVER 60        "
        "OVER 90 ",
        "",
        "        1001  " + Pad("JONES ROBERT", 32) + "        400.00  " + B11 + "   " + "     400.00" + "    " + B11 +
            "    " + B11,
        "        1002  " + Pad("JONES MARY", 32) + "        650.00  " + "     650.00" + "   " + B11 + "    " + B11 +
            "    " + B11,
        "",
        "        TOTALS" + Blanks(36) + "    1050.00" + " " + "     650.00" + "  " + "     400.00" + "    " + B11 +
            "     " + B11,
    };
    EXPECT_EQ(paper.lines, expected);
    // Title, headings and totals are bold; lines[6], the first invoice, is not. Three blank lines
    // at the top of the paper put the title at index 3.
    EXPECT_TRUE(paper.boldLine[3] && paper.boldLine[4] && paper.boldLine.back());
    EXPECT_FALSE(paper.boldLine[6]);

    // FOD, spread 10/20/30, a blank date: today, 15-03-24.
    p.fod = true;
    // 1004 is exactly 10 days old here, which is the first edge of this spread, so it counts as
    // OVER 10 and not as CURRENT.
    p.choice = 2;
    p.endDate = "";
    RecordingSink screen(false);
    EXPECT_TRUE(PrintInvoiceAging(a.ds, p, screen));
    EXPECT_EQ(screen.title, "Invoice Aging");
    // The FOD receipt of 10-03-24 is before the date: 1004 owes 300.00,
    // due 05-03-24, 10 days.
    const std::vector<std::string> shown = {
        " INVOICE AGING  FOD   FOR DATE 15-03-24",
        "  INV   CLIENT                                 BALANCE      CURRENT       OVER 10       OVER 20         OVER 30",
        AgedLine(" 1004", "BAKER JANE", "   300.00", 1, "     300.00"),
        "",
        "  TOTALS" + Blanks(36) + "     300.00" + " " + B11 + "  " + "     300.00" + "    " + B11 + "     " + B11,
    };
    EXPECT_EQ(screen.lines, shown);
}

} // namespace
} // namespace vezna
