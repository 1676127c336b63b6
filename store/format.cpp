#include "store/format.h"

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace vezna {

namespace {

// A number as decimal digits: value = digits with the point after the first
// `point` of them (point may be <= 0 or past the end before normalising).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// The shortest decimal text that reads back as the same binary value: that is
// the number the user typed or the program meant, so 2.675 rounds up as money
// should, though its binary neighbour lies just below it.
template <class F>
bool ShortestDecimal(F value, Decimal& d)
{
    if (!std::isfinite(value)) return false;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (res.ec != std::errc{}) return false;
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    d = {};
    size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < s.size() && s[i] != 'e'; ++i)
        if (s[i] != '.') d.digits += s[i];
    int exp = 0;
    if (i < s.size()) exp = std::atoi(std::string(s.substr(i + 1)).c_str());
    d.point = 1 + exp;
    return true;
}

// Rounds half away from zero to `decimals` places; afterwards point lies
// within 0..digits.size() and digits holds exactly point + decimals digits.
void RoundTo(Decimal& d, int decimals)
{
    if (d.point < 0) {
        d.digits.insert(0, static_cast<size_t>(-d.point), '0');
        d.point = 0;
    }
    const size_t keep = static_cast<size_t>(d.point + decimals);
    if (d.digits.size() < keep) d.digits.append(keep - d.digits.size(), '0');
    const bool up = d.digits.size() > keep && d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up) return;
    size_t i = keep;
    while (i > 0) {
        --i;
        if (d.digits[i] == '9') {
            d.digits[i] = '0';
        } else {
            ++d.digits[i];
            return;
        }
    }
    d.digits.insert(0, 1, '1');
    ++d.point;
}

// The pattern's text: integer digits without leading zeros, the point, the
// fraction. A value that rounds to nothing carries no sign ("-.00" reads as
// a mistake in a money column).
std::string Compose(const Decimal& d, std::string fraction)
{
    std::string whole = d.digits.substr(0, static_cast<size_t>(d.point));
    const size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
    const bool allZero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    return (d.negative && !allZero ? "-" : "") + whole + "." + fraction;
}

bool WholeCentsText(double value, std::string& out)
{
    char buf[PutAmountRoom];
    char* const end = buf + sizeof buf;
    const char* p = detail::WholeCentsText(value, end);
    if (!p) return false;
    out.assign(p, static_cast<size_t>(end - p));
    return true;
}

template <class F>
bool QuickAmountText(F value, std::string& out)
{
    if constexpr (std::is_same_v<F, double>) {
        if (WholeCentsText(value, out)) return true;
    }
    if (!(std::fabs(value) < F(1e15))) return false;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc{}) return false;
    const char* p = buf;
    const char* const end = res.ptr;
    const bool negative = *p == '-';
    if (negative) ++p;
    // The integer digits and two decimals, with a spare place in front for a
    // carry out of the leading digit.
    char digits[24];
    int n = 1;
    digits[0] = '0';
    while (p < end && *p != '.') digits[n++] = *p++;
    const int whole = n;
    if (p < end) ++p;
    for (int k = 0; k < 2; ++k) digits[n++] = p < end ? *p++ : '0';
    if (p < end && *p >= '5') {
        int i = n - 1;
        while (digits[i] == '9') digits[i--] = '0';
        ++digits[i];
    }
    int first = 0;
    while (first < whole && digits[first] == '0') ++first;
    const bool zero = first == whole && digits[whole] == '0' && digits[whole + 1] == '0';
    out.clear();
    if (negative && !zero) out.push_back('-');
    out.append(digits + first, digits + whole);
    out.push_back('.');
    out.append(digits + whole, digits + whole + 2);
    return true;
}

// Values that are not numbers (infinities, NaN) cannot come from typed or
// posted amounts; they give an empty text, so the column shows blanks.
template <class F>
std::string AmountText(F value)
{
    std::string quick;
    if (QuickAmountText(value, quick)) return quick;
    Decimal d;
    if (!ShortestDecimal(value, d)) return {};
    RoundTo(d, 2);
    return Compose(d, d.digits.substr(static_cast<size_t>(d.point)));
}

std::string RateText(double value)
{
    Decimal d;
    if (!ShortestDecimal(value, d)) return {};
    RoundTo(d, 4);
    std::string fraction = d.digits.substr(static_cast<size_t>(d.point));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return Compose(d, fraction);
}

void Justify(const std::string& text, int width, std::string& out)
{
    const int pad = width - static_cast<int>(text.size());
    out = pad > 0 ? std::string(static_cast<size_t>(pad), ' ') + text : text;
}

std::string Blanks(int width) { return std::string(width > 0 ? static_cast<size_t>(width) : 0, ' '); }

} // namespace

void FormatAmount(double value, int width, std::string& out)
{
    if (value == 0) {
        out = Blanks(width);
        return;
    }
    Justify(AmountText(value), width, out);
}

void FormatSingleAmount(float value, int width, std::string& out)
{
    if (value == 0) {
        out = Blanks(width);
        return;
    }
    Justify(AmountText(value), width, out);
}

void FormatRate(double value, int width, std::string& out)
{
    if (value == 0) {
        out = Blanks(width);
        return;
    }
    Justify(RateText(value), width, out);
}

void FormatInteger(int16_t value, int width, std::string& out)
{
    if (value == 0) {
        out = Blanks(width);
        return;
    }
    Justify(std::to_string(value), width, out);
}

void FormatLong(int32_t value, int width, std::string& out)
{
    if (value == 0) {
        out = Blanks(width);
        return;
    }
    Justify(std::to_string(value), width, out);
}

std::string FormatAmount(double value, int width)
{
    std::string s;
    FormatAmount(value, width, s);
    return s;
}

std::string FormatSingleAmount(float value, int width)
{
    std::string s;
    FormatSingleAmount(value, width, s);
    return s;
}

std::string FormatRate(double value, int width)
{
    std::string s;
    FormatRate(value, width, s);
    return s;
}

std::string FormatInteger(int16_t value, int width)
{
    std::string s;
    FormatInteger(value, width, s);
    return s;
}

std::string FormatLong(int32_t value, int width)
{
    std::string s;
    FormatLong(value, width, s);
    return s;
}

std::string WithoutZeroBeforePoint(std::string s)
{
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

std::string WithoutTrailingZeros(std::string s)
{
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string PlainNumber(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return WithoutZeroBeforePoint(buf);
}

std::string PlainNumberOrBlank(double value) { return value == 0 ? std::string() : PlainNumber(value); }

std::string NumberWithSign(double value) { return value < 0 ? PlainNumber(value) : " " + PlainNumber(value); }

std::string NumberWithSign(int32_t value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

} // namespace vezna
