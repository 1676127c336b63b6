#pragma once
// The pay list: the pays of a date range for every employee or one, with a
// total per employee and a grand total, on paper or on the display.
#include <string>

#include "platform/report_sink.h"
#include "store/reportframe.h"

namespace vezna {

class DataSet;

struct PayListParams {
    std::string StartDate, EndDate; // dd-mm-yy
    bool Single = false;            // one employee: the number in EmployeeBox
    std::string EmployeeBox;
};

// Writes the report into the sink; paper gets its heading, page breaks and
// bold lines. prd.dta is read once, whole.
void PrintPayrollList(DataSet& ds, const PayListParams& params, ReportSink& sink);

} // namespace vezna
