#pragma once
// A year of weekly pays for 50 employees, made through the pay posting
// itself, and the pay list over that year beside reading prd.dta whole.
#include <string>

#include "platform/clock.h"
#include "platform/messages.h"

namespace vezna::bench {

// Builds the year in `folder` (made empty first) and prints its figures.
void PayrollBench(const std::string& folder, const Clock& clock, Messages& messages);

} // namespace vezna::bench
