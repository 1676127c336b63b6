#pragma once
// Builds a large agency data set through the program's own record types and
// posting procedure, for the benchmarks.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/messages.h"
#include "store/dataset.h"

namespace vezna::bench {

struct Size {
    int32_t clients = 1000;
    int32_t suppliers = 1000;
    int32_t invoices = 30000;
    int32_t payables = 30000;
    int32_t receipts = 30000;
    int32_t ledgerLines = 300000;
};

// A data set working in `folder` with the benchmarks' fixed clock and quiet
// message boxes; not yet loaded.
std::unique_ptr<DataSet> OpenBenchDataSet(const std::string& folder, const Clock& clock, Messages& messages);

// Fills the (loaded, empty) data set in ds.CurrentFolder.
void Generate(DataSet& ds, const Size& size);

} // namespace vezna::bench
