#pragma once
// The invoice listing, the invoice aging and the supplier payables detail
// over the generated data set, each into a sink with the display window's
// layout, beside reading whole the files it reads.
#include <string>

namespace vezna {
class DataSet;
}

namespace vezna::bench {

// Prints the figures; `folder` holds the data set's files.
void ReportFigures(DataSet& ds, const std::string& folder);

} // namespace vezna::bench
