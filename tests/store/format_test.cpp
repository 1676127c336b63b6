#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "store/format.h"
#include "store/reportframe.h"

namespace vezna {
namespace {

// Only a value of exactly zero is blank; 0.001 still prints as .00. Below one dollar no 0 stands
// before the point. 1234.5 becomes the seven characters 1234.50, with four blanks to fill a width
// of 11.
TEST(FormatAmount, WritesDollarsAndCentsRightJustified)
{
    struct Case {
        double value;
        int width;
        const char* text;
    } cases[] = {
        {0, 11, "           "},      {1234.5, 11, "    1234.50"},  {-12.5, 8, "  -12.50"},
        {0.25, 5, "  .25"},          {0.5, 4, " .50"},            {-0.5, 5, " -.50"},
        {0.001, 11, "        .00"},  {1, 5, " 1.00"},             {100, 8, "  100.00"},
        {12345678.9, 11, "12345678.90"}, {0, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.value, c.width), c.text) << c.value;
}

TEST(FormatAmount, RoundsHalfCentsAwayFromZeroAsTyped)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {2.675, "2.68"},   {1.005, "1.01"},   {0.125, ".13"},    {-2.675, "-2.68"}, {-0.125, "-.13"},
        {0.995, "1.00"},   {9.995, "10.00"},  {0.015, ".02"},    {1.0049, "1.00"},  {2.665, "2.67"},
        {0.1 + 0.2, ".30"}, {1234.565, "1234.57"}, {0.004, ".00"}, {0.005, ".01"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.value, 0), c.text) << c.value;
}

// The value is not zero, so it is not blanked, but the minus goes because no cents are left.
TEST(FormatAmount, ANegativeValueRoundingToNothingCarriesNoSign)
{
    EXPECT_EQ(FormatAmount(-0.001, 5), "  .00");
}

TEST(FormatAmount, TooWideGivesTheWholeTextUnpadded)
{
    std::string out = "previous text";
    FormatAmount(123456789.5, 11, out);
    EXPECT_EQ(out, "123456789.50");
    // The rounding itself can add a digit: 99999999.995 has eight digits before the point and its
    // result nine, which makes 12 characters in a width of 11.
    FormatAmount(99999999.995, 11, out);
    EXPECT_EQ(out, "100000000.00");
    FormatAmount(-1234.5, 6, out);
    EXPECT_EQ(out, "-1234.50");
    // the integer part always shows all its digits
    EXPECT_EQ(FormatAmount(12345678901.25, 11), "12345678901.25");
}

TEST(FormatAmount, ZeroOverwritesTheCallersText)
{
    std::string out = "old";
    FormatAmount(0.0, 4, out);
    EXPECT_EQ(out, "    ");
    // Negative zero compares equal to zero and must be blank as well, without a sign.
    FormatAmount(-0.0, 2, out);
    EXPECT_EQ(out, "  ");
}

// A value that is no finite number fills the field with blanks, so the columns after it keep their
// place.
TEST(FormatAmount, ANonNumberShowsAsBlanks)
{
    EXPECT_EQ(FormatAmount(std::numeric_limits<double>::quiet_NaN(), 5), "     ");
    EXPECT_EQ(FormatAmount(std::numeric_limits<double>::infinity(), 5), "     ");
}

// A float is formatted by its short decimal form. 1234567.8f is really held as 1234567.75, so
// going through its double value would print .75 instead of .80.
TEST(FormatSingleAmount, FormatsTheValueAsTyped)
{
    struct Case {
        float value;
        int width;
        const char* text;
    } cases[] = {
        {0.1f, 6, "   .10"},  {2.675f, 5, " 2.68"},  {1.005f, 4, "1.01"},    {0.125f, 4, " .13"},
        {-12.5f, 8, "  -12.50"}, {1234.56f, 10, "   1234.56"}, {0.0f, 10, "          "},
        {19.99f, 6, " 19.99"}, {-0.5f, 4, "-.50"}, {1234567.8f, 6, "1234567.80"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSingleAmount(c.value, c.width), c.text) << c.value;

    std::string out = "old";
    FormatSingleAmount(3.5f, 7, out);
    EXPECT_EQ(out, "   3.50");
}

// The point stays even when no decimals follow, so 1 prints as "1.". The fifth decimal is rounded,
// which turns 0.12345 into .1235.
TEST(FormatRate, WritesUpToFourDecimalsWithoutTrailingZeros)
{
    struct Case {
        double value;
        int width;
        const char* text;
    } cases[] = {
        {0.0725, 6, " .0725"}, {0.07, 4, " .07"},   {1, 3, " 1."},    {0, 6, "      "},
        {0.14, 3, ".14"},      {1.5, 4, " 1.5"},    {0.12345, 5, ".1235"}, {-0.05, 4, "-.05"},
        {0.5, 2, ".5"},        {12.25, 4, "12.25"},
        // rates are held in single precision; the float's binary tail is rounded away
        {double(0.07f), 4, " .07"}, {double(0.0725f), 6, " .0725"}, {double(0.0765f), 6, " .0765"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatRate(c.value, c.width), c.text) << c.value;
}

// The lowest value, -32768, has no positive counterpart in 16 bits, so it cannot simply be negated
// before its digits are written.
TEST(FormatInteger, WritesTheDigits)
{
    struct Case {
        int16_t value;
        int width;
        const char* text;
    } cases[] = {
        {0, 5, "     "}, {42, 5, "   42"}, {-7, 5, "   -7"}, {32767, 3, "32767"}, {-32768, 5, "-32768"},
        {100, 3, "100"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatInteger(c.value, c.width), c.text) << c.value;

    std::string out = "unchanged?";
    FormatInteger(12345, 2, out);
    EXPECT_EQ(out, "12345");
}

// The same rules for 32 bits: zero is blank, and a number longer than the width is written whole.
TEST(FormatLong, WritesTheDigits)
{
    struct Case {
        int32_t value;
        int width;
        const char* text;
    } cases[] = {
        {0, 6, "      "}, {123456, 6, "123456"}, {1234567, 6, "1234567"}, {-1000, 8, "   -1000"},
        {1000, 8, "    1000"}, {2147483647, 6, "2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatLong(c.value, c.width), c.text) << c.value;

    std::string out = "x";
    FormatLong(0, 3, out);
    EXPECT_EQ(out, "   ");
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

// Amounts of three decimals, rounded half away from zero, worked out in whole
// thousandths: the formatter must agree with this on every one of them.
TEST(FormatAmountProperty, AgreesWithRoundingInWholeThousandths)
{
    // The fixed seed makes every run test the same values, so a failure can be repeated from the
    // printed k.
    std::mt19937 rng(42);
    for (int i = 0; i < 200000; ++i) {
        const int64_t k = static_cast<int64_t>(rng() % 2000000001ULL) - 1000000000LL; // -1e6 .. 1e6
        const double value = double(k) / 1000.0;
        // Adding 5 thousandths before the division rounds halves away from zero: 2675 gives 2680 /
        // 10 = 268 cents, and 4 gives 9 / 10 = 0. The sign is left out here and put back with the
        // text.
        const int64_t cents = (std::llabs(k) + 5) / 10;
        std::string expected;
        if (k != 0) {
            const int64_t dollars = cents / 100;
            char frac[4];
            std::snprintf(frac, sizeof frac, "%02d", int(cents % 100));
            // A zero dollar part is left out, and the minus only appears when some cents remain.
            expected = (k < 0 && cents != 0 ? "-" : "") + (dollars ? std::to_string(dollars) : "") + "." + frac;
            expected.insert(0, expected.size() < 11 ? 11 - expected.size() : 0, ' ');
        } else {
            expected = std::string(11, ' ');
        }
        ASSERT_EQ(FormatAmount(value, 11), expected) << k;
    }
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

// Reports write money columns in place: the field must be FormatAmount's to
// the character, for whole cents of every length up to a trillion; whole
// cents below ten million must not be left to the slow path, and any value
// left alone must be left with nothing written.
TEST(PutAmount, WritesWhatFormatAmountGives)
{
    std::mt19937_64 rng(7);
    int written = 0;
    for (int i = 0; i < 100000; ++i) {
        // Runs through 1 to 14 digits, so short and long amounts are tested equally often.
        const int digits = 1 + i % 14;
        int64_t cents = static_cast<int64_t>(rng() % static_cast<uint64_t>(std::pow(10.0, digits)));
        if (rng() % 2) cents = -cents;
        // every fifth value off the cent grid
        const double value = i % 5 == 4 ? double(cents) / 1000.0 : double(cents) / 100.0;
        for (int width : {0, 6, 11}) {
            char field[64];
            // The filler shows afterwards which characters were written.
            std::memset(field, '#', sizeof field);
            // Returns the position after the last character written, or null when the value is
            // left to the slower formatter.
            char* end = PutAmount(value, width, field);
            if (!end) {
                ASSERT_EQ(field[0], '#') << value;
                ASSERT_FALSE(i % 5 != 4 && std::fabs(value) < 1e7) << "whole cents left to the slow path: " << value;
                continue;
            }
            ++written;
            ASSERT_EQ(std::string(field, end), FormatAmount(value, width)) << value << " width " << width;
            // Nothing may be written past the returned end, not even a terminator, as the next
            // column of a line may already stand there.
            ASSERT_EQ(*end, '#');
        }
    }
    // Out of 300000 tries; it keeps the test from passing on a run where most values were
    // declined.
    EXPECT_GT(written, 200000);
}

TEST(NumberWithSign, ABlankBeforeAPositiveNumberAndNoZeroBeforeThePoint)
{
    const std::vector<std::pair<double, std::string>> reals = {
        {1.4, " 1.4"}, {0.85, " .85"}, {-0.5, "-.5"}, {0, " 0"}, {-2, "-2"},
    };
    for (const auto& [value, text] : reals) EXPECT_EQ(NumberWithSign(value), text) << value;
    // A whole number keeps all its digits: check and invoice numbers.
    const std::vector<std::pair<int32_t, std::string>> wholes = {
        {0, " 0"}, {31000, " 31000"}, {-5, "-5"}, {12345678, " 12345678"},
    };
    for (const auto& [value, text] : wholes) EXPECT_EQ(NumberWithSign(value), text) << value;
}

TEST(NumberText, ZeroBeforeThePointAndTrailingZerosDropped)
{
    const std::vector<std::pair<std::string, std::string>> point = {
        {"0.5", ".5"}, {"-0.25", "-.25"}, {"10.5", "10.5"}, {"0", "0"}, {"-0", "-0"},
    };
    for (const auto& [in, out] : point) EXPECT_EQ(WithoutZeroBeforePoint(in), out) << in;
    const std::vector<std::pair<std::string, std::string>> zeros = {
        {"2.50", "2.5"}, {"3.00", "3"}, {"100", "100"}, {"0.000", "0"}, {"-1.250", "-1.25"},
    };
    for (const auto& [in, out] : zeros) EXPECT_EQ(WithoutTrailingZeros(in), out) << in;
    // In a box a zero shows as nothing, anything else as its plain text.
    EXPECT_EQ(PlainNumberOrBlank(0), "");
    EXPECT_EQ(PlainNumberOrBlank(-0.0), "");
    EXPECT_EQ(PlainNumberOrBlank(0.25), ".25");
    EXPECT_EQ(PlainNumberOrBlank(-3), "-3");
}

TEST(IsZeroAmount, LessThanHalfACentEitherWayIsNone)
{
    const std::vector<std::pair<double, bool>> cases = {
        {0.0, true},     {-0.0, true},    {0.004, true},  {-0.004, true},  {0.0049999, true},
        {0.005, false},  {-0.005, false}, {0.006, false}, {-0.01, false},  {12.5, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& [value, none] : cases) EXPECT_EQ(IsZeroAmount(value), none) << value;
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

// A report line's money column is FormatAmount's to the character, after any
// text and before any, in every width: one that fits among the blanks of its
// field, one just at the widest column laid in a block, wider ones, and one
// the amount overflows.
TEST(ReportLineAmount, ReadsAsFormatAmountAmongOtherColumns)
{
    std::mt19937_64 rng(11);
    ReportLine line;
    for (int i = 0; i < 60000; ++i) {
        const int digits = 1 + i % 15;
        int64_t cents = static_cast<int64_t>(rng() % static_cast<uint64_t>(std::pow(10.0, digits)));
        if (rng() % 2) cents = -cents;
        if (i % 97 == 0) cents = 0;
        // every fifth value off the cent grid
        const double value = i % 5 == 4 ? double(cents) / 1000.0 : double(cents) / 100.0;
        for (int width : {0, 1, 6, 9, 11, 23, 24, 25, 40}) {
            const std::string before(static_cast<size_t>(i % 7), 'x');
            line.clear();
            line.put(before);
            line.amount(value, width);
            line.put("|");
            ASSERT_EQ(line.view(), before + FormatAmount(value, width) + "|") << value << " width " << width;
        }
    }
}

} // namespace
} // namespace vezna
