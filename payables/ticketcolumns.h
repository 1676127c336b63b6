#pragma once
// Money columns of the ticket lists written in place. Most figures of a
// ticket come from single-precision fields (the tax on the commission),
// which are never whole cents in binary: FormatAmount then takes its general,
// slower road. A value that lies clearly away from a half cent rounds the
// same whichever road is taken, so its cents are worked out here and written
// as whole cents; a value close to a half cent, or one that rounds to
// nothing, still goes the general road.
#include <cmath>

#include "store/reportframe.h"

namespace vezna {

inline void PutMoney(ReportLine& line, double value, int width)
{
    if (value != 0 && std::fabs(value) < 1e9) {
        const double x = value * 100;
        const double fraction = std::fabs(x - std::trunc(x));
        if (std::fabs(fraction - 0.5) > 1e-6) {
            const long long cents = std::llround(x);
            if (cents != 0) {
                line.amount(static_cast<double>(cents) / 100, width);
                return;
            }
        }
    }
    line.amount(value, width);
}

} // namespace vezna
