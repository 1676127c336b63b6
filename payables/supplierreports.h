#pragma once
// The supplier reports: year-to-date purchases and balances, and the
// payables detail of a period (balances owing, items paid up or the checks
// issued), for all suppliers grouped by supplier or for one. Written once
// into a sink from the parameters the report dialog collected; printer
// faults are the caller's, as for every report.
#include <cstdint>
#include <string>

#include "platform/report_sink.h"

namespace vezna {

class DataSet;

struct SupplierReportParams {
    std::string startDate;     // Text1, trimmed
    std::string endDate;       // Text2, trimmed
    bool fod = false;          // Combo1: " USD" (false) or " FOD"
    int choice = 0;            // Combo2: records (balances) or status (detail)
    bool oneSupplier = false;  // Combo3: " One Supplier"
    bool byDepartDate = false; // Combo4: " Depart Date"
    int16_t supplierNumber = 0;  // the supplier chosen in the dialog,
    int32_t supplierRecordNo = 0; // and where it is on file (0: none)
};

// Combo2 of the detail.
enum PayablesStatus { StatusBalances = 0, StatusPaidUp = 1, StatusAllChecks = 2 };

// Each returns false when it refused and wrote nothing.
bool PrintSupplierBalances(DataSet& ds, const SupplierReportParams& p, ReportSink& sink);
bool PrintSupplierDetail(DataSet& ds, const SupplierReportParams& p, ReportSink& sink);

} // namespace vezna
