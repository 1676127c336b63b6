/*
 * Checks how typed dates are read, completed, turned into sortable integer keys and written back
 * as dd-mm-yy text. The tests run tables of input and expected result, with a fixed clock in place
 * of the real one and scripted messages that count beeps. The low-level readers of numbers and
 * month abbreviations come first, then ExpandDate, then the keys, and last the two procedures that
 * write a date from the clock. The year-end limit handed to ExpandDate is itself a key, so the
 * expansion tests rest on the same key layout that the DateKey tests check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "tests/support/scripted_messages.h"

namespace vezna {
namespace {

// A day is below 32 and the largest month and day give 12 * 32 + 31 = 415, below 420, so keys of
// real dates never overlap and sort by year, month, day. For 15-01-97 the key is 1997 * 420 + 32 +
// 15 = 838787.
constexpr int32_t Key(int year, int month, int day) { return year * 420 + month * 32 + day; }

// Blanks are skipped even between digits, so "1 2" reads as 12 and "- 5" as -5, and reading ends
// at the first other character after the digits. Values out of range stop at the int32_t limits
// instead of wrapping. Leading zeros do not count towards overflow, however many there are.
TEST(NumericValue, ReadsTheSignedNumberATextBeginsWith)
{
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"15", 15},       {" 7", 7},        {"-5", -5},       {"+3", 3},        {"1 2", 12},
        {"12ab", 12},     {"05-", 5},       {"- 5", -5},      {"--", 0},        {"-", 0},
        {"ab", 0},        {"", 0},          {"  ", 0},        {"0", 0},         {"-5-01-97", -5},
        {"2147483647", INT32_MAX},          {"-2147483648", INT32_MIN},
        {"99999999999", INT32_MAX},         {"-99999999999", INT32_MIN},
        {"00000000000000000000042", 42},
    };
    for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
}

// A second point ends the number and an exponent is not read, so "1e5" gives 1. The comparison is
// exact: the result must be the very double the compiler makes of the literal.
TEST(NumericValue, RealValueTakesOneDecimalPoint)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"0.14", 0.14}, {".07", 0.07}, {"-12.5", -12.5}, {"-.5", -0.5}, {"1.2.3", 1.2},
        {" 3 . 5", 3.5}, {"1e5", 1},   {"abc", 0},       {".", 0},      {"", 0},
        {"-", 0},       {"250", 250},
    };
    for (const auto& c : cases) EXPECT_EQ(NumericValueReal(c.text), c.value) << '"' << c.text << '"';
}

// The position in the text does not matter, only the calendar: "DECJAN" gives 12 although JAN
// stands later. Only capitals match, and a text with no month gives an empty string, not "00".
TEST(MonthFromAbbrev, FindsTheLastMonthInCalendarOrder)
{
    struct Case {
        const char* text;
        const char* month;
    } cases[] = {
        {"JAN", "01"}, {"5FEB", "02"}, {"15DEC98", "12"}, {"XMAYX", "05"}, {"DECJAN", "12"},
        {"JANSEP", "09"}, {"jan", ""}, {"Jan", ""}, {"", ""}, {"15-01-97", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MonthFromAbbrev(c.text), c.month) << '"' << c.text << '"';
}

// Today 20-03-97, fiscal year ending 31-12-97.
class ExpandDateTest : public ::testing::Test {
protected:
    FixedClock clock{{1997, 3, 20, 10, 0, 0}};
    test::ScriptedMessages messages;
    // Read again at each call of expand, so a test can move the limit between two calls.
    int32_t yearEnd = Key(1997, 12, 31);

    // Takes the text by value because ExpandDate rewrites it in place; the rewritten copy is the
    // result.
    std::string expand(std::string typed, bool* accepted = nullptr)
    {
        const bool ok = ExpandDate(typed, clock, yearEnd, messages);
        if (accepted) *accepted = ok;
        return typed;
    }
};

// Missing parts come from the clock: "5" takes month and year, "5JAN" only the year. The previous
// year-end itself, 31-12-96, is still accepted, and later years are not limited. 15-06-85 passes
// because DateKey puts 85 in 2085. In "01-01/97" the one hyphen in third place is enough, and the
// slash is kept.
TEST_F(ExpandDateTest, CompletesShortFormsAndKeepsValidDates)
{
    struct Case {
        const char* typed;
        const char* result;
    } cases[] = {
        {"5", "05-03-97"},        {"15", "15-03-97"},       {"5JAN", "05-01-97"},
        {"15JAN", "15-01-97"},    {"5JAN98", "05-01-98"},   {"15JAN98", "15-01-98"},
        {"D", "20-03-97"},        {"15-01-97", "15-01-97"}, {"31-12-96", "31-12-96"},
        {"01-01/97", "01-01/97"}, {"28-02-97", "28-02-97"}, {"15-06-85", "15-06-85"},
        {"29-02-00", "29-02-00"}, {"29-02-24", "29-02-24"}, {"31-01-97", "31-01-97"},
        {"30-04-97", "30-04-97"}, {"31-12-97", "31-12-97"},
        // up to three characters pass untested
        {"", ""},                 {"JAN", "JAN"},           {"   ", "   "},
        {"XYZ", "XYZ"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(expand(c.typed, &ok), c.result) << '"' << c.typed << '"';
        EXPECT_TRUE(ok) << '"' << c.typed << '"';
    }
    EXPECT_EQ(messages.beeps, 0);
}

// The lower limit is one year before the year-end: 839155 - 420 = 838735, the key of 31-12-96. The
// key of 30-12-96 is 838734, so it is refused by a single day.
TEST_F(ExpandDateTest, RefusedDatesBeepAndBecomeBlanks)
{
    const char* refused[] = {
        "30-12-96",   // the day before the previous year-end
        "32-01-97", "00-01-97", "15-13-97", "15-00-97",
        // days their months do not have: February of a common and of a leap
        // year, the thirty-day months
        "29-02-97", "30-02-24", "31-02-27", "31-04-24", "31-06-97", "31-09-97", "31-11-97",
        // letters where the digits go, though the number they begin with reads
        "2T", "1O-01-97", "15-0A-97", "15-01-9X",
        "15XYZ",      // unknown month: 15--97
        "5jan", "d",  // lower case is no abbreviation, and no "today"
        "1-1-1997",   // neither the 3rd nor the 6th character is a hyphen
        "-5-01-97",   // a signed day
        "1234", "15/01/97",
        // longer than a date: never cut or kept
        "15-01-1997", "01-01-97X", "15JAN1998", "15-01-97 ",
    };
    int beeps = 0;
    for (const char* typed : refused) {
        // Starts as the opposite of the expected answer, so a flag that was never set would show.
        bool ok = true;
        EXPECT_EQ(expand(typed, &ok), "        ") << '"' << typed << '"';
        EXPECT_FALSE(ok) << '"' << typed << '"';
        // The expected count rises with each text, so every refusal must beep exactly once.
        EXPECT_EQ(messages.beeps, ++beeps) << '"' << typed << '"';
    }
}

// With the year ending 31-12-99 nothing before 31-12-98 is accepted. "D" still gives 20-03-97,
// while the same date typed in full is refused.
TEST_F(ExpandDateTest, TodayIsNotTestedAgainstTheFiscalYear)
{
    yearEnd = Key(1999, 12, 31);
    EXPECT_EQ(expand("D"), "20-03-97");
    EXPECT_EQ(messages.beeps, 0);
    EXPECT_EQ(expand("20-03-97"), "        ");
    EXPECT_EQ(messages.beeps, 1);
}

// A year-end key of 0 means no limit. The same text is refused once a year-end is set, which shows
// that the limit alone made the difference.
TEST_F(ExpandDateTest, WithoutAYearEndAnyYearPasses)
{
    yearEnd = 0;
    EXPECT_EQ(expand("15-06-92"), "15-06-92");
    EXPECT_EQ(expand("5JAN91"), "05-01-91");
    EXPECT_EQ(messages.beeps, 0);
    yearEnd = Key(1997, 12, 31);
    EXPECT_EQ(expand("15-06-92"), "        ");
    EXPECT_EQ(messages.beeps, 1);
}

TEST(ExpandDate, DataSetSuppliesTodayYearEndAndBeep)
{
    DataSet ds;
    FixedClock clock{{1997, 3, 20, 10, 0, 0}};
    test::ScriptedMessages messages;
    ds.clock = &clock;
    ds.messages = &messages;
    ds.Defaults.YearEndKey = Key(1997, 12, 31);

    std::string text = "5";
    EXPECT_TRUE(ExpandDate(ds, text));
    EXPECT_EQ(text, "05-03-97");
    text = "30-12-96";
    EXPECT_FALSE(ExpandDate(ds, text));
    EXPECT_EQ(text, "        ");
    EXPECT_EQ(messages.beeps, 1);
}

// Years 90 to 99 belong to the 1900s and 00 to 89 to the 2000s, so 01-01-89 sorts after 31-12-99.
// A bare "15" serves as both day and year but gets no century: 15 * 420 + 15 = 6315, below the key
// of any full date.
TEST(DateKey, GivesTheCenturyByTheTwoDigitYear)
{
    struct Case {
        const char* date;
        int32_t key;
    } cases[] = {
        {"15-01-97", Key(1997, 1, 15)}, {"31-12-99", Key(1999, 12, 31)}, {"01-01-00", Key(2000, 1, 1)},
        {"01-01-89", Key(2089, 1, 1)},  {"01-01-91", Key(1991, 1, 1)},   {"01-01-90", Key(1990, 1, 1)},
        {"01-01/97", Key(1997, 1, 1)},
        // no month, no century
        {"", 0}, {"        ", 0}, {"  -  -  ", 0}, {"--------", 0}, {"15", 15 * 420 + 15},
    };
    for (const auto& c : cases) EXPECT_EQ(DateKey(c.date), c.key) << '"' << c.date << '"';
    EXPECT_LT(DateKey("31-12-99"), DateKey("01-01-00"));
    EXPECT_LT(DateKey("31-12-90"), DateKey("01-01-91"));
    EXPECT_GT(DateKey("01-01-89"), DateKey("31-12-99"));
    EXPECT_LT(DateKey("15"), DateKey("01-01-91"));
}

// Each day must give its own key, turn back into the same text and sort after the day before it.
TEST(DateKey, RoundTripsAndSortsEveryDay)
{
    // Works out month lengths by the full Gregorian rule, independently of the code under test.
    auto daysIn = [](int y, int m) {
        static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return m == 2 && leap ? 29 : days[m - 1];
    };
    // Must stay in ascending order, as the keys are compared across years too. 1990 and 2089 are
    // the two ends of the range that two digits can express.
    std::vector<int> years;
    for (int y = 1990; y <= 2005; ++y) years.push_back(y);
    years.push_back(2088);
    years.push_back(2089);

    int32_t previous = 0;
    for (int y : years) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= daysIn(y, m); ++d) {
                char text[40];
                std::snprintf(text, sizeof text, "%02d-%02d-%02d", d, m, y % 100);
                const int32_t key = DateKey(text);
                ASSERT_EQ(key, Key(y, m, d)) << text;
                ASSERT_EQ(DateFromKey(key), text);
                ASSERT_GT(key, previous) << text;
                previous = key;
            }
        }
    }
    // One year on is exactly 420.
    EXPECT_EQ(DateKey("28-02-25") - DateKey("28-02-24"), 420);
}

TEST(TodayDMY, WritesTheClockDate)
{
    FixedClock clock{{2024, 3, 5, 9, 0, 0}};
    EXPECT_EQ(TodayDMY(clock), "05-03-24");
    clock.setDate(2000, 12, 31);
    EXPECT_EQ(TodayDMY(clock), "31-12-00");
    clock.setDate(1997, 3, 20);
    EXPECT_EQ(TodayDMY(clock), "20-03-97");
}

// January steps back to December of the year before, and the day of the month has no influence: 1
// July and 31 October both give the 30th of the month before.
TEST(LastDayPrevMonth, GivesTheEndOfTheMonthBefore)
{
    struct Case {
        int year, month, day;
        const char* result;
    } cases[] = {
        {2024, 3, 15, "29-02-24"}, {2023, 3, 15, "28-02-23"}, {2000, 1, 10, "31-12-99"},
        {2024, 5, 15, "30-04-24"}, {2024, 7, 1, "30-06-24"},  {2024, 10, 31, "30-09-24"},
        {2024, 12, 31, "30-11-24"}, {2024, 8, 1, "31-07-24"}, {2024, 2, 29, "31-01-24"},
        {2024, 1, 1, "31-12-23"},
        // every fourth year has 29 February here, centuries included
        {2100, 3, 1, "29-02-00"},
    };
    FixedClock clock;
    for (const auto& c : cases) {
        clock.setDate(c.year, c.month, c.day);
        EXPECT_EQ(LastDayPrevMonth(clock), c.result) << c.year << "-" << c.month << "-" << c.day;
    }
}

} // namespace
} // namespace vezna
