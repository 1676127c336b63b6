/*
 * Rotates an account's calendar-month totals into fiscal order, then reads one month's amount and
 * the sum from fiscal month 1 through it. The month of the year-end sets the rotation, both for
 * the totals and for a month given by name.
 */
#include "store/periods.h"

#include "store/dates.h"

namespace vezna {

namespace {

const char* const MonthLabels[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// 1..12 for "01".."12" exactly, else 0.
int Position(const std::string& month)
{
    if (month.size() != 2 || month[0] < '0' || month[0] > '1' || month[1] < '0' || month[1] > '9') return 0;
    const int p = (month[0] - '0') * 10 + (month[1] - '0');
    return p >= 1 && p <= 12 ? p : 0;
}

// 1..12 for "JAN".."DEC" exactly, else 0.
int CalendarMonth(const std::string& month)
{
    for (int m = 0; m < 12; ++m)
        if (month == MonthLabels[m]) return m + 1;
    return 0;
}

// In C++ -3 % 12 is -3; adding 12 and reducing again gives 9.
int Mod12(int v) { return ((v % 12) + 12) % 12; }

} // namespace

void GetPeriodAmounts(const std::string& mode, std::string& month, double& ytd, std::string& label,
                      double& monthAmount, const AccountRecord& account, int32_t yearEndKey)
{
    double current[13] = {};
    double prior[13] = {};
    const int yearEndMonth = Position(DateFromKey(yearEndKey).substr(3, 2));
    if (yearEndMonth != 0) {
        for (int k = 1; k <= 12; ++k) {
            // With a March year-end (3), k = 1 reads April (4) and k = 12 reads March (3).
            const int calendar = Mod12(k + yearEndMonth - 1) + 1;
            current[k] = account.monthTotal(calendar);
            prior[k] = account.PriorMonthTotal[calendar - 1];
        }
        if (const int m = CalendarMonth(month); m != 0) {
            // The inverse rotation: with a March year-end, JAN gives Mod12(1 - 3 - 1) + 1 = 10.
            const int p = Mod12(m - yearEndMonth - 1) + 1;
            month = std::string(1, static_cast<char>('0' + p / 10)) + static_cast<char>('0' + p % 10);
        }
    }

    const int p = Position(month);
    // A month name also ends here when the year-end has no valid month, since it was never
    // converted. The label keeps the caller's value.
    if (p == 0) {
        month.clear();
        monthAmount = 0;
        ytd = 0;
        return;
    }
    if (mode == "A" || mode == "G") {
        const double* buckets = mode == "A" ? current : prior;
        monthAmount = buckets[p];
        double sum = 0;
        for (int k = 1; k <= p; ++k) sum += buckets[k];
        ytd = sum;
    }
    label = MonthLabels[p - 1];
}

} // namespace vezna
