#pragma once
// Dates are eight-character texts dd-mm-yy. They are compared, sorted and
// tested against the fiscal year through a date key
//   key = four-digit year * 420 + month * 32 + day
// (a month step exceeds the largest day and a year step the largest
// month-and-day, so keys sort in calendar order and 420 is one year).
// A key of 0 means "no date". These procedures are the only place that reads
// meaning into a date text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/messages.h"

namespace vezna {

class DataSet;

// The signed whole number a text begins with: an optional sign, then digits;
// blanks anywhere are skipped. 0 when no digit follows. Clamped to the range
// of int32 instead of overflowing.
int32_t NumericValue(std::string_view text);

// As NumericValue, with one decimal point allowed (".07", "-12.5").
double NumericValueReal(std::string_view text);

// "01".."12" for the last of JAN..DEC (in that order) found anywhere in the
// text, compared case-sensitively; empty when none is found.
std::string MonthFromAbbrev(std::string_view text);

namespace detail {
int32_t DateKeyOfLooseText(std::string_view date);
}
// The stored form, dd-mm-yy in digits, is read in place: reports take the
// key of every ledger line.
inline int32_t DateKey(std::string_view date)
{
    auto digit = [&](size_t i) { return date[i] >= '0' && date[i] <= '9'; };
    if (date.size() == 8 && digit(0) && digit(1) && digit(3) && digit(4) && digit(6) && digit(7)) {
        auto two = [&](size_t i) { return (date[i] - '0') * 10 + (date[i + 1] - '0'); };
        const int32_t dd = two(0), mm = two(3), yy = two(6);
        const int32_t year = mm > 0 ? (yy < 90 ? 2000 : 1900) + yy : yy;
        return year * 420 + mm * 32 + dd;
    }
    return detail::DateKeyOfLooseText(date);
}
std::string DateFromKey(int32_t key);

std::string TodayDMY(const Clock& clock);
std::string LastDayPrevMonth(const Clock& clock);

// The days of a month (1 to 12) of a year; 0 for a month that is not one.
int DaysInMonth(int year, int month);
// The year of a two-digit year as date keys read it: below 90 is 20yy.
int YearOfTwoDigits(int yy);

// Completes a typed short date (d, dd, dMMM, ddMMM, dMMMyy, ddMMMyy, "D" for
// today) in place and checks it. A refused date beeps and leaves 8 blanks;
// the result is then false.
bool ExpandDate(std::string& text, const Clock& clock, int32_t yearEndKey, Messages& forBeep);
// The same with today, the fiscal year-end and the beep taken from the data set.
bool ExpandDate(DataSet& ds, std::string& text);

} // namespace vezna
