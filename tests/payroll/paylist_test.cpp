// The pay list, line for line, on the display and on paper.
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payroll/paylist.h"
#include "platform/report_sink.h"
#include "store/format.h"
#include "store/reportframe.h"
#include "tests/payroll/payroll_fixture.h"
#include "tests/support/golden.h"

namespace vezna::test {
namespace {

// Collects what the pay list sends to a report sink and compares it line for line, once as a
// display and once as paper. Each line is kept with the page it fell on and whether bold was on at
// that moment; newPage and setBold affect the lines added after them. The fixture's pays lie
// inside, before and after the range of 1 to 8 March, and a last test compares the money columns
// with FormatAmount.
class Lines final : public ReportSink {
public:
    explicit Lines(bool paper) : paper_(paper) {}
    bool isPaper() const override { return paper_; }
    void addLine(std::string_view text) override
    {
        lines.emplace_back(text);
        pageOf.push_back(pages);
        bold.push_back(bold_);
    }
    void newPage() override { ++pages; }
    void setBold(bool on) override { bold_ = on; }

    std::vector<std::string> lines;
    std::vector<int> pageOf;
    std::vector<bool> bold;
    int pages = 0;

private:
    bool paper_;
    bool bold_ = false;
};

std::string B(size_t n) { return std::string(n, ' '); }

struct PayList : PayrollAgency {
    void SetUp() override
    {
        PayrollAgency::SetUp();
        addEmployee(101, "BAKER", "ANNA");
        addEmployee(102, "CLARK", "TOM");
        addPay("01-03-24", 100, 600, 77.29, 8.70, 37.20, 10, 5, 461.81);
        addPay("08-03-24", 100, 600, 77.29, 8.70, 37.20, 10, 5, 461.81);
        addPay("08-03-24", 100, -600, -77.29, -8.70, -37.20, -10, -5, -461.81);  // a reversal
        addPay("29-02-24", 100, 600, 77.29, 8.70, 37.20, 10, 5, 461.81);       // before the range
        addPay("01-03-24", 101, 1000, 150, 14.50, 62, 0, 0, 773.50);
        addPay("05-03-24", 101, 0, 5, 0, 0, 0, 0, -5);                          // counted, not shown
        addPay("09-03-24", 101, 1000, 150, 14.50, 62, 0, 0, 773.50);           // after it
    }
    // The caller gives the net; nothing is computed here. For employee 100 it is 600 - 77.29 -
    // 8.70 - 37.20 - 10 - 5 = 461.81.
    void addPay(const char* date, int16_t employee, double gross, double tax, double med, double soc, double d1,
                double d3, double net)
    {
        PayRecord p;
        ClearPayRecord(p);
        p.PayDate = date;
        p.EmployeeNumber = employee;
        p.GrossPay = gross;
        p.WithholdingTax = tax;
        p.MedicareTax = med;
        p.SocSecTax = soc;
        p.Deduction1 = d1;
        p.Deduction3 = d3;
        p.NetPay = net;
        a.ds.file(PrdFile).add(p);
    }
    PayListParams range(bool single = false, const char* employee = "")
    {
        return PayListParams{"01-03-24", "08-03-24", single, employee};
    }
};

const std::string Heading = " PAY DATE       GROSS       TAX       MED      SOC      MSC        NET ";
const std::string Row101 = "    1000.00    150.00     14.50    62.00" + B(9) + "     773.50";
// Includes the pay of 5 March that has no row of its own: tax 150 + 5 = 155.00 and net 773.50 - 5
// = 768.50.
const std::string Total101 = "    1000.00    155.00     14.50    62.00" + B(9) + "     768.50";

TEST_F(PayList, DisplayOfAllEmployees)
{
    Lines d(false);
    PrintPayrollList(a.ds, range(), d);
    EXPECT_EQ(d.lines, test::GoldenLines("payroll/golden/pay_list_display.txt"));
}

TEST_F(PayList, PaperOfAllEmployees)
{
    Lines p(true);
    PrintPayrollList(a.ds, range(), p);
    EXPECT_EQ(p.lines, test::GoldenLines("payroll/golden/pay_list_paper.txt"));
    // Bold has to be switched off again after the title and column headings, the fourth and fifth
    // lines, and on once more for the last line.
    const std::vector<bool> bold = {false, false, false, true, true, false, false, false, false,
                                    false, false, false, false, false, false, false, false, true};
    EXPECT_EQ(p.bold, bold);
}

TEST_F(PayList, OneEmployeeOrNone)
{
    Lines one(false);
    PrintPayrollList(a.ds, range(true, "101"), one);
    EXPECT_EQ(one.lines, (std::vector<std::string>{Heading, " ", "101 ANNA BAKER", " 01-03-24 " + Row101,
                                                   B(10) + Total101, ""}));
    // 65637 is 65536 + 101, so a number cut to 16 bits would wrongly list employee 101. A last
    // name is not accepted either; each of these boxes gives the heading alone.
    for (const char* box : {"", "65637", "BAKER"}) {
        Lines none(false);
        PrintPayrollList(a.ds, range(true, box), none);
        EXPECT_EQ(none.lines, (std::vector<std::string>{Heading, " "})) << box;
    }
}

TEST_F(PayList, LongListsBreakAtLine54WithoutNewHeadings)
{
    for (int i = 0; i < 60; ++i) addPay("02-03-24", 102, 100, 10, 1, 6, 0, 0, 83);
    Lines p(true);
    PrintPayrollList(a.ds, range(), p);
    // Must hold before the search below, which stops only at a line on the second page.
    ASSERT_EQ(p.pages, 1);
    size_t first = 0;
    while (p.pageOf[first] == 0) ++first;
    EXPECT_EQ(first, 54u);
    EXPECT_EQ(std::vector<std::string>(p.lines.begin() + 54, p.lines.begin() + 57),
              (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(p.lines[57].substr(0, 14), "     02-03-24 ");
}

} // namespace
} // namespace vezna::test

namespace vezna::test {
namespace {

// The list's money columns take a short way for amounts away from a half
// cent; it must write what FormatAmount writes, character for character.
TEST(PayListAmounts, ShortWayWritesWhatFormatAmountWrites)
{
    // A fixed seed, so a failing value comes up again on the next run.
    std::mt19937_64 rng(16);
    std::uniform_real_distribution<double> wage(-20000, 20000);
    std::uniform_int_distribution<int> cents(-2000000, 2000000);
    const float rates[] = {0.062f, 0.0145f, 0.008f, 0.06f, 0.054f, 0.0765f};
    // Picked around the rounding edge: 0.125 is an exact half cent in binary, while 2.675 is
    // stored slightly below one. 1e12 is too wide for either column.
    std::vector<double> values = {0, 0.001, -0.001, 0.004999, 0.005, 0.015, 0.125, 2.675, -2.675, 1e12, 37.2,
                                  476.80795, 0.995, 99999999.995};
    for (int i = 0; i < 100000; ++i) {
        values.push_back(wage(rng) * double(rates[i % 6]));  // a tax: rate times wage
        values.push_back(cents(rng) / 100.0);                 // whole cents
        values.push_back(cents(rng) / 100.0 + 0.005);         // about a half cent
    }
    ReportLine line;
    for (double v : values) {
        // The widths of the tax and of the gross and net amounts. On failure, 17 digits are enough
        // to identify the double exactly.
        for (int width : {8, 11}) {
            line.clear();
            PutMoney(line, v, width);
            ASSERT_EQ(std::string(line.view()), FormatAmount(v, width)) << std::setprecision(17) << v;
        }
    }
}

} // namespace
} // namespace vezna::test
