// The commission breakdown by supplier class: the rows on the display and
// on paper, over invoices in and out of the period, in both currencies.
#include "payables/breakdown.h"

#include "platform/printer.h"
#include "tests/payables/settlement_fixture.h"
#include "tests/support/pagereader.h"

namespace vezna {
namespace {

using namespace test;

// Puts four invoices and six suppliers on file, has PrintCommissionByClass write the period's rows
// to a recording display and to a paper tray, and compares both with the one list from
// ExpectedRows. The amounts on an invoice line are for one passenger, so they count times the
// passengers. Invoices dated on the first and last day of the period are both counted.
// CommissionPercentText, which gives the last column, is also tested alone.
struct Breakdown : PayablesAgency {
    struct Line {
        int16_t supplier, passengers;
        float baseCost, commission;
    };
    // The record keeps its first three lines in arrays and the fourth in fields of its own, so a
    // fourth entry is copied separately; a fifth would be dropped.
    static InvoiceRecord Invoice(int32_t number, const char* date, bool fod, std::vector<Line> lines)
    {
        InvoiceRecord r;
        ClearInvoiceRecord(r);
        r.InvoiceNumber = number;
        r.ClientNumber = 100;
        r.InvoiceDate = date;
        r.FodInvoice = fod ? "Y" : "N";
        for (size_t i = 0; i < lines.size() && i < 3; ++i) {
            r.LineSupplier[i] = lines[i].supplier;
            r.LinePassengers[i] = lines[i].passengers;
            r.LineBaseCost[i] = lines[i].baseCost;
            r.LineCommission[i] = lines[i].commission;
        }
        if (lines.size() > 3) {
            r.LineSupplier4 = lines[3].supplier;
            r.LinePassengers4 = lines[3].passengers;
            r.LineBaseCost4 = lines[3].baseCost;
            r.LineCommission4 = lines[3].commission;
        }
        return r;
    }
    void SetUp() override
    {
        PayablesAgency::SetUp();
        add(Supplier(300, "BLUE SKY AIR", "A", false));
        add(Supplier(301, "GRAND HOTEL", "H", false));
        add(Supplier(302, "NORTH RAIL", "R", true));
        add(Supplier(303, "SAFE INSURE", "I", false));
        add(Supplier(304, "OFFICE RENT", "E", false));
        add(Supplier(305, "CITY BUS", "B", false));
        // Airline cost is 2 x 400 here plus 200 from invoice 4, making 1000.00; commission is 2 x
        // 36 + 18 = 90.00. The OFFICE RENT line, class E, is in no expected row and not in the
        // total.
        add(Invoice(1, "01-03-24", false, {{300, 2, 400, 36}, {301, 1, 250, 25}, {304, 1, 100, 5}, {303, 1, 0, 12}}));
        // The railway row is 100 x 1.5 = 150.00 with 15.00 commission. Supplier 999 is not added
        // above, and its line counts nowhere.
        add(Invoice(2, "10-03-24", true, {{302, 1, 100, 10}, {999, 1, 50, 5}}));  // FOD at 1.5
        add(Invoice(3, "20-03-24", false, {{300, 1, 1000, 100}}));                // after the period
        // The line with supplier 0 is left out as well: its 70 is missing from the total of
        // 1401.00.
        add(Invoice(4, "15-03-24", false, {{300, 1, 200, 18}, {0, 1, 70, 7}, {305, 1, 1, 5}}));
        reload();
    }
    const CommissionBreakdownParams period{"01-03-24", "15-03-24"};
};

// The rows after their lead-in (one blank on the display, five on paper).
std::vector<std::string> ExpectedRows()
{
    // A class without figures still takes a row, blank over the full width: 15 + 11 + 11 + 7 + 5 =
    // 49.
    const std::string none = Blanks(49);
    return {
        "AIRLINE        " + std::string("    1000.00") + "      90.00" + Blanks(7) + " 9.00",
        "BUS/AUTO       " + std::string("       1.00") + "       5.00" + Blanks(7) + Blanks(5), // 500 percent
        none,
        "HOTEL          " + std::string("     250.00") + "      25.00" + Blanks(7) + "10.00",
        "INSURANCE      " + Blanks(11) + "      12.00" + Blanks(7) + Blanks(5), // commission, no cost
        none,
        "RAILWAY        " + std::string("     150.00") + "      15.00" + Blanks(7) + "10.00",
        none,
        Blanks(15) + "    1401.00" + "     147.00" + Blanks(7) + "10.49",
    };
}

TEST_F(Breakdown, OnTheDisplayEachRunAddsItsRows)
{
    RecordingSink shown(false);
    PrintCommissionByClass(a.ds, period, shown);
    std::vector<std::string> expected = {" "};
    for (const std::string& r : ExpectedRows()) expected.push_back(" " + r);
    EXPECT_EQ(shown.lines, expected);
}

TEST_F(Breakdown, OnPaperAfterItsHeadings)
{
    PaperTray tray;
    Printer prn(&tray, nullptr);
    PrintCommissionByClass(a.ds, period, prn);
    prn.EndDoc();
    ASSERT_EQ(tray.printed.size(), 1u);
    std::vector<std::string> expected = {"", "", "",
                                         "     COMMISSIONS ON BASE COST (LESS TAX)   01-03-24 TO 15-03-24",
                                         "     CLASS           TOTAL COST       COMM     PERCENT ", ""};
    for (const std::string& r : ExpectedRows()) expected.push_back(Blanks(5) + r);
    EXPECT_EQ(PageLines(tray.printed[0].at(0)), expected);
}

TEST(CommissionPercent, BlankWithoutCostOrWhenTooWide)
{
    // The text has five places. 5 on 1 is 500.00, which takes six and so comes out blank, as does
    // a zero percentage.
    EXPECT_EQ(CommissionPercentText(12, 0), Blanks(5));
    EXPECT_EQ(CommissionPercentText(5, 1), Blanks(5));
    EXPECT_EQ(CommissionPercentText(99.99, 100), "99.99");
    EXPECT_EQ(CommissionPercentText(-10, 100), Blanks(5)); // "-10.00" takes six
    EXPECT_EQ(CommissionPercentText(0, 100), Blanks(5));
}

} // namespace
} // namespace vezna
