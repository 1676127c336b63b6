#pragma once
// The invoice save with its durable commit (the change journal flushed to the
// disk), beside loading the same data set and beside one flush to the disk of
// a 4 KB file in the same folder, all in the same run.
#include <string>

namespace vezna {
class DataSet;
}

namespace vezna::bench {

// Prints the figures. The data set must be loaded; `loadSeconds` is the
// median time of LoadDataFiles on it in this run.
void TransactionFigures(DataSet& ds, const std::string& folder, double loadSeconds);

} // namespace vezna::bench
