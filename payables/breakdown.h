#pragma once
// The commission breakdown by supplier class: for the invoices of a period,
// the base cost and the commission of every invoice line summed by the class
// of the line's supplier, and the commission as a percentage of the cost.
#include <string>

#include "platform/report_sink.h"

namespace vezna {

class DataSet;

struct CommissionBreakdownParams {
    std::string start, end; // invoice dates, both ends included
};

// Writes the rows to the sink: on paper after the headings, on the display
// after one blank row.
void PrintCommissionByClass(DataSet& ds, const CommissionBreakdownParams& p, ReportSink& sink);

// The percent column: blank when there is no cost, or when the percent
// would not fit its five places.
std::string CommissionPercentText(double commission, double cost);

} // namespace vezna
