#pragma once
// An agent's commission statement over the generated invoices, worked out
// and laid out on the page model, beside reading inv.dta whole.
#include <cstdint>
#include <string>

namespace vezna {
class DataSet;
}

namespace vezna::bench {

struct CommissionStatementFigures {
    int32_t invoices = 0;    // the agent's invoices on the statement
    double statement = 0;    // seconds, the median of the runs
    double readWhole = 0;    // seconds to read inv.dta whole, the median
};

// Gives every tenth invoice of the (loaded) data set to a new sales agent,
// with commission outstanding, then times the agent's list, the statement
// worked out from it and the statement laid out on the printer's page model.
CommissionStatementFigures CommissionStatementBench(DataSet& ds, int runs = 15);

} // namespace vezna::bench
