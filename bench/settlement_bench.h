#pragma once
// The ticket settlement (its listing and its summary of every ticket) and
// the commission breakdown over the generated data set, each against
// reading the file it reads whole. Prints its figures.
namespace vezna {
class DataSet;
}

namespace vezna::bench {

// Turns the generated payables of airline and rail suppliers into open
// tickets and gives the invoices their lines, then times the three. The
// data set must be loaded; its pyd.dta and inv.dta are rewritten.
void SettlementFigures(DataSet& ds);

} // namespace vezna::bench
