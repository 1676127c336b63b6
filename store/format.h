#pragma once
// Column formatters for reports, checks and listings: the number is written
// with a fixed pattern and right-justified in a field of the given width, so
// columns line up in a fixed-pitch font. Exactly zero gives a field of blanks.
// A text that does not fit the width is given whole, unpadded.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace vezna {

// "########.00": integer digits without leading zeros, two decimals (.50).
void FormatAmount(double value, int width, std::string& out);
// The same field written at `out`, for reports that build their lines in
// place: `out` needs room for `width` and for PutAmountRoom characters.
// Returns the end of the field, or nullptr for a value it leaves to
// FormatAmount, having written nothing: one not in whole cents, or so large
// (tens of millions and more) that its binary value cannot tell.
inline constexpr int PutAmountRoom = 20;
inline char* PutAmount(double value, int width, char* out);
// "#######.00" for single-precision amounts, read as the value typed.
void FormatSingleAmount(float value, int width, std::string& out);
// ".####": up to four decimals, trailing zeros dropped (.07, .0725, 1.).
void FormatRate(double value, int width, std::string& out);
// "#####" and "######": the digits of the number.
void FormatInteger(int16_t value, int width, std::string& out);
void FormatLong(int32_t value, int width, std::string& out);

std::string FormatAmount(double value, int width);
std::string FormatSingleAmount(float value, int width);
std::string FormatRate(double value, int width);
std::string FormatInteger(int16_t value, int width);
std::string FormatLong(int32_t value, int width);

// Less than half a cent either way rounds to .00: such an amount counts as
// none where a balance is settled or a difference weighed.
constexpr double ZeroAmountBand = 0.005;
inline bool IsZeroAmount(double value) { return std::fabs(value) < ZeroAmountBand; }
// An amount inside the band as a true 0, so that it neither shows as "-.00"
// nor carries its dust into the totals it joins.
inline double ZeroIfTiny(double value) { return IsZeroAmount(value) ? 0 : value; }

// A number as the old Str gave it: a leading blank unless negative, seven
// significant digits, no zero before the point (" 1.4", " .85", "-2").
std::string NumberWithSign(double value);
// A whole number the same way, with all its digits (" 31000", "-5").
std::string NumberWithSign(int32_t value);
// The same without the leading blank (".14", "500").
std::string PlainNumber(double value);
// The same as a box shows it: nothing for 0.
std::string PlainNumberOrBlank(double value);
// The text of a number without the zero before its point ("0.5" gives ".5",
// "-0.5" gives "-.5").
std::string WithoutZeroBeforePoint(std::string s);
// A number's text without the zeros that end its decimals, nor a bare point
// ("2.50" gives "2.5", "3.00" gives "3"); a text without a point is kept.
std::string WithoutTrailingZeros(std::string s);

// ---- the money column written in place ----

namespace detail {

// The same rule as FormatAmount for the amounts money columns hold, without
// building the digits on the heap: reports format a few hundred thousand of
// them. Most amounts are whole cents already: their cents are the nearest
// whole number, and no decimal past the second could round them elsewhere.
// The text is written backwards ending at `end` (room for PutAmountRoom
// characters); returns where it starts, or nullptr for a value it leaves to
// the general rule.
inline char* WholeCentsText(double value, char* end)
{
    if (!(std::fabs(value) < 1e12)) return nullptr;
    const double x = value * 100.0;
    // The nearest whole number, ties to even, as the current rounding mode
    // gives it: adding and taking away 2^52 + 2^51 leaves no fraction for
    // any |x| below 2^51, and costs no call.
    constexpr double Shift = 6755399441055744.0;
    const double r = (x + Shift) - Shift;
    if (std::fabs(x - r) > 1e-6) return nullptr;
    const bool negative = r < 0;
    uint64_t cents = static_cast<uint64_t>(negative ? -r : r);
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    char* p = end;
    auto pair = [&](uint64_t two) {
        p -= 2;
        std::memcpy(p, Pairs + 2 * two, 2);
    };
    pair(cents % 100);
    *--p = '.';
    uint64_t whole = cents / 100;
    while (whole >= 100) {
        pair(whole % 100);
        whole /= 100;
    }
    if (whole >= 10) pair(whole);
    else if (whole > 0) *--p = char('0' + whole);
    if (negative && cents != 0) *--p = '-';
    return p;
}

} // namespace detail

inline char* PutAmount(double value, int width, char* out)
{
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    if (value == 0) {
        std::memset(out, ' ', w);
        return out + w;
    }
    char buf[PutAmountRoom];
    char* const end = buf + sizeof buf;
    const char* text = detail::WholeCentsText(value, end);
    if (!text) return nullptr;
    const size_t n = static_cast<size_t>(end - text);
    const size_t pad = w > n ? w - n : 0;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, text, n);
    return out + pad + n;
}

} // namespace vezna
