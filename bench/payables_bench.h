#pragma once
// The payables register's listing of one supplier's open items and a sales
// tax Display over the whole year, each beside reading whole the file it
// reads.
namespace vezna {
class DataSet;
}

namespace vezna::bench {

// Prints the figures over the generated data set.
void PayablesFigures(DataSet& ds);

} // namespace vezna::bench
