#pragma once
// Numbers as the user types them or a pick list shows them, read with all
// their digits: a code too big for its field is never wrapped into another.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace vezna {

// The number an item of a pick list begins with (blanks before it skipped);
// 0 when it begins with no digit. A name that begins with digits is not read.
int32_t LeadingNumber(std::string_view text);
// A typed number that an Integer (or Long) field can hold; letters and an
// empty text are not numbers and pass.
bool FitsInteger(std::string_view text);
bool FitsLong(std::string_view text);
// The digits a typed number begins with (sign and blanks before them
// allowed); false when it begins with no digit.
bool LeadingValue(std::string_view text, long long& value);

// The agent rate typed on an invoice when it takes the place of the agent's
// own rates: a rate that was typed (0 included) and that, taken to single
// precision, differs from the agent's regular rate. A box left blank (or a
// field never written) is no rate at all: the agent's own rates apply.
std::optional<float> OverridingAgentRate(std::string_view typed, float regularRate);

// A whole number kept in a Double or Single field (a date key, a count), cut
// to its whole part; `outside` when the stored value is a NaN, an infinity
// or beyond the type's range, as a damaged record may hold.
template <class I>
I StoredWhole(double stored, I outside = 0)
{
    if (!std::isfinite(stored)) return outside;
    const double whole = std::trunc(stored);
    if (whole < double(std::numeric_limits<I>::min()) || whole > double(std::numeric_limits<I>::max())) return outside;
    return static_cast<I>(whole);
}

} // namespace vezna
