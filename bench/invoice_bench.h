#pragma once
// Saving one invoice on the generated data set: the median time of a save
// (checks, invoice record, payables, receipt, ledger, reopening the files),
// each on a new invoice entered beforehand.
namespace vezna {
class DataSet;
}

namespace vezna::bench {

// Seconds, the median of `runs` saves. The data set must be loaded.
double SaveOneInvoice(DataSet& ds, int runs = 21);

// New Inv's number with the counter below every invoice on file, beside
// loading the data set.
void ProposalFigures(DataSet& ds, double loadSeconds);

} // namespace vezna::bench
