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

    // The same data set `factor` times larger. Client and supplier codes are
    // Integers from 1000, so a factor above MaxFactor does not fit.
    static constexpr int MaxFactor = 31;
    Size times(int factor) const
    {
        return {clients * factor, suppliers * factor, invoices * factor,
                payables * factor, receipts * factor, ledgerLines * factor};
    }
};

// What a bench is run with: the size factor, a whole number from 1 to
// Size::MaxFactor, is its first argument or else VEZNA_BENCH_SIZE (1 when
// neither is given); the folder it works in, made afresh and removed at the
// end, is `name` under VEZNA_BENCH_DIR, or else under the temporary folder.
struct BenchRun {
    int factor = 1;
    std::string folder;
};
// False, with the message on stderr, when the factor is not such a number.
bool ReadBenchRun(int argc, char** argv, const char* name, BenchRun& run);

// A data set working in `folder` with the benchmarks' fixed clock and quiet
// message boxes; not yet loaded.
std::unique_ptr<DataSet> OpenBenchDataSet(const std::string& folder, const Clock& clock, Messages& messages);

// Fills the (loaded, empty) data set in ds.CurrentFolder.
void Generate(DataSet& ds, const Size& size);

} // namespace vezna::bench
