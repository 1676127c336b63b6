#pragma once
// Period-end maintenance over the generated data set: purging every detail
// file beside copying the same files, and a compressed save beside gzip -6
// of the same files run here and now.
#include <string>

#include "platform/clock.h"
#include "platform/messages.h"

namespace vezna::bench {

// Prints the figures; `folder` holds the generated data set (closed), which
// is left as it was.
void MaintenanceFigures(const std::string& folder, const Clock& clock, Messages& messages);

} // namespace vezna::bench
