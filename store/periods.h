#pragma once
// An account's month totals in fiscal order: the month of the fiscal year-end
// is fiscal month 12 and the month after it fiscal month 1.
#include <cstdint>
#include <string>

#include "store/records.h"

namespace vezna {

// mode "A" reads the current-year totals, "G" the prior-year totals; any other
// mode leaves ytd and monthAmount alone (a caller wanting only the label).
// month: in "JAN".."DEC" or a fiscal position "01".."12"; out the position, or
// empty when there is none (both amounts then 0). label: the name of the
// calendar month whose number equals the position.
void GetPeriodAmounts(const std::string& mode, std::string& month, double& ytd, std::string& label,
                      double& monthAmount, const AccountRecord& account, int32_t yearEndKey);

} // namespace vezna
