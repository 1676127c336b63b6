/*
 * Checks how GetPeriodAmounts turns a month and a year-end into a place in the fiscal year, a
 * label, the month's amount and a year-to-date sum. SetUp gives each month its own power of two,
 * get() makes one call and gathers the outputs, and the tests compare them with sums written out
 * by month. Year-ends in December, June and July are tried, then none at all, along with unusable
 * months and modes.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/periods.h"
#include "store/records.h"

namespace vezna {
namespace {

// The largest month * 32 + day is 12 * 32 + 31 = 415, under 420, so keys sort in date order.
constexpr int32_t Key(int year, int month, int day) { return year * 420 + month * 32 + day; }

// Calendar month m holds 2^(m-1) this year and 4096 times that last year, so
// every sum names the months it took.
constexpr double Jan = 1, Feb = 2, Mar = 4, Apr = 8, May = 16, Jun = 32, Jul = 64, Aug = 128, Sep = 256,
                 Oct = 512, Nov = 1024, Dec = 2048;
// One more than this year's twelve months together (4095), so no sum of one year can pass for the
// other's. The sums are exact in a double, which lets the tests use EXPECT_EQ.
constexpr double Prior = 4096;

class PeriodAmounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int m = 1; m <= 12; ++m) {
            const double v = static_cast<double>(1 << (m - 1));
            account.setMonthTotal(m, v);
            // The prior-year array counts from 0 where setMonthTotal counts from 1: March is 4
            // this year and 16384 in PriorMonthTotal[2].
            account.PriorMonthTotal[m - 1] = v * Prior;
        }
    }

    struct Result {
        std::string month, label;
        double ytd, monthAmount;
    };
    Result get(const std::string& mode, std::string month, int32_t yearEnd)
    {
        // Seeds that show when a call leaves an output untouched.
        Result r{"", "old", -1, -1};
        GetPeriodAmounts(mode, month, r.ytd, r.label, r.monthAmount, account, yearEnd);
        r.month = month;
        return r;
    }

    AccountRecord account{};
};

TEST_F(PeriodAmounts, DecemberYearEndKeepsCalendarOrder)
{
    const int32_t ye = Key(1997, 12, 31);
    for (const char* month : {"MAR", "03"}) {
        Result r = get("A", month, ye);
        EXPECT_EQ(r.month, "03") << month;
        EXPECT_EQ(r.monthAmount, Mar) << month;
        EXPECT_EQ(r.ytd, Jan + Feb + Mar) << month;
        EXPECT_EQ(r.label, "MAR") << month;
    }
    Result r = get("A", "DEC", ye);
    EXPECT_EQ(r.month, "12");
    EXPECT_EQ(r.ytd, Jan + Feb + Mar + Apr + May + Jun + Jul + Aug + Sep + Oct + Nov + Dec);
    r = get("A", "JAN", ye);
    EXPECT_EQ(r.month, "01");
    EXPECT_EQ(r.ytd, Jan);
}

TEST_F(PeriodAmounts, JuneYearEndStartsTheYearInJuly)
{
    const int32_t ye = Key(1997, 6, 30);
    // position counts from the month after the year-end, and label is the calendar name of that
    // place: March is 9th after June, hence "09" and "SEP". Digits are already a place, so "09" in
    // the last row means March, not September.
    struct Case {
        const char* month;
        const char* position;
        const char* label;
        double monthAmount, ytd;
    } cases[] = {
        {"JUL", "01", "JAN", Jul, Jul},
        {"DEC", "06", "JUN", Dec, Jul + Aug + Sep + Oct + Nov + Dec},
        {"JAN", "07", "JUL", Jan, Jul + Aug + Sep + Oct + Nov + Dec + Jan},
        {"MAR", "09", "SEP", Mar, Jul + Aug + Sep + Oct + Nov + Dec + Jan + Feb + Mar},
        {"JUN", "12", "DEC", Jun, Jul + Aug + Sep + Oct + Nov + Dec + Jan + Feb + Mar + Apr + May + Jun},
        {"09", "09", "SEP", Mar, Jul + Aug + Sep + Oct + Nov + Dec + Jan + Feb + Mar},
    };
    for (const auto& c : cases) {
        Result r = get("A", c.month, ye);
        EXPECT_EQ(r.month, c.position) << c.month;
        EXPECT_EQ(r.label, c.label) << c.month;
        EXPECT_EQ(r.monthAmount, c.monthAmount) << c.month;
        EXPECT_EQ(r.ytd, c.ytd) << c.month;
    }
}

TEST_F(PeriodAmounts, CurrentThenPriorYearThroughTheSameMonthVariable)
{
    const int32_t ye = Key(1997, 6, 30);
    std::string month = "MAR";
    std::string label;
    double ytd = 0, amount = 0;
    GetPeriodAmounts("A", month, ytd, label, amount, account, ye);
    EXPECT_EQ(month, "09");
    EXPECT_EQ(amount, Mar);
    // month now holds the "09" written by the first call. Converted again as calendar September it
    // would become "03".
    GetPeriodAmounts("G", month, ytd, label, amount, account, ye);
    EXPECT_EQ(month, "09");
    EXPECT_EQ(label, "SEP");
    EXPECT_EQ(amount, Mar * Prior);
    EXPECT_EQ(ytd, (Jul + Aug + Sep + Oct + Nov + Dec + Jan + Feb + Mar) * Prior);
}

TEST_F(PeriodAmounts, JulyYearEndPriorYearJulyClosesTheYear)
{
    // The fiscal year opens in August, so July is place 12 and its sum takes in all twelve months,
    // 4095 * 4096.
    Result r = get("G", "JUL", Key(1997, 7, 31));
    EXPECT_EQ(r.month, "12");
    EXPECT_EQ(r.label, "DEC");
    EXPECT_EQ(r.monthAmount, Jul * Prior);
    EXPECT_EQ(r.ytd, (Jan + Feb + Mar + Apr + May + Jun + Jul + Aug + Sep + Oct + Nov + Dec) * Prior);
}

TEST_F(PeriodAmounts, AMonthThatIsNoMonthComesBackEmpty)
{
    // Matching is exact: no trimming, no lower case, no single digit. The month is emptied and the
    // amounts zeroed, but the label keeps its old text.
    for (const char* month : {"XYZ", "13", "00", "3", "jan", "", " 03", "JANUARY"}) {
        Result r = get("A", month, Key(1997, 12, 31));
        EXPECT_EQ(r.month, "") << '"' << month << '"';
        EXPECT_EQ(r.monthAmount, 0) << '"' << month << '"';
        EXPECT_EQ(r.ytd, 0) << '"' << month << '"';
        EXPECT_EQ(r.label, "old") << '"' << month << '"';
    }
}

TEST_F(PeriodAmounts, OtherModesGiveOnlyTheLabel)
{
    for (const char* mode : {"", "a", "X"}) {
        Result r = get(mode, "03", Key(1997, 6, 30));
        EXPECT_EQ(r.label, "MAR") << mode;
        EXPECT_EQ(r.month, "03") << mode;
        EXPECT_EQ(r.monthAmount, -1) << mode;
        EXPECT_EQ(r.ytd, -1) << mode;
    }
}

TEST_F(PeriodAmounts, WithoutAYearEndEveryBucketIsZero)
{
    Result r = get("A", "03", 0);
    EXPECT_EQ(r.month, "03");
    EXPECT_EQ(r.label, "MAR");
    EXPECT_EQ(r.monthAmount, 0);
    EXPECT_EQ(r.ytd, 0);
    // an abbreviation cannot be placed in a fiscal year that does not exist
    r = get("A", "MAR", 0);
    EXPECT_EQ(r.month, "");
    EXPECT_EQ(r.monthAmount, 0);
    EXPECT_EQ(r.label, "old");
}

} // namespace
} // namespace vezna
