#include "store/numbers.h"

#include "store/dates.h"
#include "store/text.h"

namespace vezna {

namespace {

bool Fits(std::string_view text, long long low, long long high)
{
    long long v = 0;
    if (!LeadingValue(text, v)) return true;
    return v >= low && v <= high;
}

} // namespace

bool LeadingValue(std::string_view text, long long& value)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    long long v = 0;
    // From 100000000000 on, further digits are passed over without being added, so v cannot
    // overflow yet stays far outside the 32-bit range that FitsLong tests.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (v < 100000000000LL) v = v * 10 + (text[i] - '0');
    value = negative ? -v : v;
    return true;
}

int32_t LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Checked after each digit, so v never grows past what a long long holds.
        if (v > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(v);
}

bool FitsInteger(std::string_view text) { return Fits(text, INT16_MIN, INT16_MAX); }
bool FitsLong(std::string_view text) { return Fits(text, INT32_MIN, INT32_MAX); }

std::optional<float> OverridingAgentRate(std::string_view typed, float regularRate)
{
    const std::string shown = FieldText(typed);
    if (shown.empty()) return std::nullopt;
    const float rate = static_cast<float>(NumericValueReal(shown));
    if (rate == regularRate) return std::nullopt;
    return rate;
}

} // namespace vezna
