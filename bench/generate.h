#pragma once
// Builds a large agency data set through the program's own record types and
// posting procedure, for the benchmarks.
#include <cstdint>
#include <string>

namespace vezna {
class DataSet;
}

namespace vezna::bench {

struct Size {
    int32_t clients = 1000;
    int32_t suppliers = 1000;
    int32_t invoices = 30000;
    int32_t payables = 30000;
    int32_t receipts = 30000;
    int32_t ledgerLines = 300000;
};

// Fills the (loaded, empty) data set in ds.CurrentFolder.
void Generate(DataSet& ds, const Size& size);

} // namespace vezna::bench
