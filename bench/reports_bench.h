#pragma once
// The invoice listing, the invoice aging, the client receipts, the client
// and supplier purchases and balances and the supplier payables detail over
// the generated data set, each into a sink with the display window's layout,
// beside reading whole the files it reads.
#include <string>

namespace vezna {
class DataSet;
}

namespace vezna::bench {

// Where the generated ledger's dates lie: before the fiscal year of the
// settings (none), after its end (some), and how many days of the month
// they use (all 31).
void DataSetDateFigures(DataSet& ds);

// Prints the figures; `folder` holds the data set's files.
void ReportFigures(DataSet& ds, const std::string& folder);

} // namespace vezna::bench
