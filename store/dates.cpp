#include "store/dates.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "store/dataset.h"
#include "store/text.h"

namespace vezna {

namespace {

// Characters start..start+len-1 (counted from 1) of s, or as many as exist.
std::string_view Mid(std::string_view s, size_t start, size_t len)
{
    if (start < 1 || start > s.size()) return {};
    return s.substr(start - 1, len);
}

std::string_view Right(std::string_view s, size_t len)
{
    return len >= s.size() ? s : s.substr(s.size() - len);
}

std::string TwoDigits(int v)
{
    v = std::abs(v) % 100;
    std::string r(2, '0');
    r[0] = static_cast<char>('0' + v / 10);
    r[1] = static_cast<char>('0' + v % 10);
    return r;
}

std::string Dmy(int day, int month, int year)
{
    return TwoDigits(day) + "-" + TwoDigits(month) + "-" + TwoDigits(year);
}

const char* const MonthAbbrevs[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

} // namespace

int32_t NumericValue(std::string_view text)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude past the int32 range only as far as needed to
    // know it must be clamped.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t v = 0;
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        const char c = text[i];
        if (c < '0' || c > '9') break;
        if (v < limit) v = v * 10 + (c - '0');
        ++i;
    }
    if (v > limit) v = limit;
    if (negative) return static_cast<int32_t>(-v);
    return static_cast<int32_t>(v >= limit ? limit - 1 : v);
}

double NumericValueReal(std::string_view text)
{
    // Gather sign, digits and one point without the blanks, then let strtod
    // do the correctly rounded conversion.
    std::string n;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') n += '-';
        ++i;
    }
    bool point = false, digit = false;
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            n += c;
        } else if (c == '.' && !point) {
            point = true;
            n += c;
        } else {
            break;
        }
        ++i;
    }
    if (!digit) return 0;
    double v = std::strtod(n.c_str(), nullptr);
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<double>::max(), v);
    return v;
}

std::string MonthFromAbbrev(std::string_view text)
{
    std::string result;
    for (int m = 0; m < 12; ++m)
        if (text.find(MonthAbbrevs[m]) != std::string_view::npos) result = TwoDigits(m + 1);
    return result;
}

int32_t detail::DateKeyOfLooseText(std::string_view date)
{
    const std::string_view yearDigits = Right(date, 2);
    const int32_t yy = NumericValue(yearDigits);
    const int32_t mm = NumericValue(Mid(date, 4, 2));
    const int32_t dd = NumericValue(Mid(date, 1, 2));
    int32_t year = yy;
    if (mm > 0) {
        // Years 00-89 are 2000-2089 and 91-99 are 1991-1999. 90 goes with
        // the nineties (1990): it sits with the years that were already in
        // the past when dates were first kept this way, not 90 years ahead.
        const std::string century = yy < 90 ? "20" : "19";
        year = NumericValue(century + std::string(yearDigits));
    }
    return year * 420 + mm * 32 + dd;
}

std::string DateFromKey(int32_t key)
{
    const int32_t year = key / 420;
    const int32_t rest = key - year * 420;
    const int32_t month = rest / 32;
    const int32_t day = rest - month * 32;
    return Dmy(day, month, year);
}

std::string TodayDMY(const Clock& clock)
{
    const DateTime t = clock.now();
    return Dmy(t.day, t.month, t.year);
}

std::string LastDayPrevMonth(const Clock& clock)
{
    const DateTime t = clock.now();
    int month = t.month - 1;
    int year = t.year;
    if (month == 0) {
        month = 12;
        year -= 1;
    }
    int day = 31;
    if (month == 2)
        day = t.year % 4 == 0 ? 29 : 28;
    else if (month == 4 || month == 6 || month == 9 || month == 11)
        day = 30;
    return Dmy(day, month, year);
}

namespace {
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
} // namespace

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return MonthNameTable[static_cast<size_t>(month - 1)].Days;
}

int YearOfTwoDigits(int yy) { return yy < 90 ? 2000 + yy : 1900 + yy; }

namespace {

bool DateAcceptable(std::string_view d, int32_t yearEndKey)
{
    const bool hyphen3 = Mid(d, 3, 1) == "-";
    const bool hyphen6 = Mid(d, 6, 1) == "-";
    if (!hyphen3 && !hyphen6) return false;
    // Day, month and year are two digits each: "2T" completed to "2T-03-24"
    // is no date, though its day reads as 2.
    if (d.size() != 8) return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (d[i] < '0' || d[i] > '9') return false;
    const int32_t day = NumericValue(Mid(d, 1, 2));
    if (day < 1 || day > 31) return false;
    const int32_t month = NumericValue(Mid(d, 4, 2));
    if (month < 1 || month > 12) return false;
    // A day its month does not have (31-02-24, 31-04-24) is no date at all.
    if (day > DaysInMonth(YearOfTwoDigits(NumericValue(Mid(d, 7, 2))), month)) return false;
    // The previous year-end itself still counts: entries dated on the closing
    // day of last year are allowed until the year is purged.
    if (yearEndKey > 10 && DateKey(d) < yearEndKey - 420) return false;
    return true;
}

} // namespace

bool ExpandDate(std::string& text, const Clock& clock, int32_t yearEndKey, Messages& forBeep)
{
    auto refuse = [&] {
        forBeep.beep();
        text = std::string(8, ' ');
        return false;
    };
    // Longer than a date can be: refuse it rather than keep a text that no
    // date key reads correctly.
    if (text.size() > 8) return refuse();

    const std::string t = text;
    const std::string month = MonthFromAbbrev(t);
    const std::string today = TodayDMY(clock);
    const std::string mm = today.substr(3, 2);
    const std::string yy = today.substr(6, 2);

    std::string r = t;
    switch (t.size()) {
    case 1:
        if (t == "D") {
            text = today;
            return true;
        }
        r = "0" + t + "-" + mm + "-" + yy;
        break;
    case 2:
        r = t + "-" + mm + "-" + yy;
        break;
    case 4:
        if (NumericValue(Mid(t, 2, 3)) == 0) r = "0" + t.substr(0, 1) + "-" + month + "-" + yy;
        break;
    case 5:
        r = t.substr(0, 2) + "-" + month + "-" + yy;
        break;
    case 6:
        if (NumericValue(Mid(t, 2, 3)) == 0) r = "0" + t.substr(0, 1) + "-" + month + "-" + t.substr(4, 2);
        break;
    case 7:
        r = t.substr(0, 2) + "-" + month + "-" + t.substr(5, 2);
        break;
    default: // 0, 3 and 8 characters stand as typed
        break;
    }

    // Up to three characters (a blank field, a lone abbreviation) pass untested.
    if (TrimBlanks(r).size() > 3 && !DateAcceptable(r, yearEndKey)) return refuse();
    text = r;
    return true;
}

bool ExpandDate(DataSet& ds, std::string& text)
{
    return ExpandDate(text, *ds.clock, ds.Defaults.YearEndKey, *ds.messages);
}

} // namespace vezna
