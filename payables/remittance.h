#pragma once
// Remittances of what the agency collected for a government body: the sales
// tax of a period (the ledger lines of account 265 not yet remitted) and the
// payroll deductions of a period (pays not yet remitted), paid to a supplier
// that stands for the body, with a check whose stub shows the totals.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace vezna {

class DataSet;

enum class RemittanceMode { None, SalesTax, Payroll };
// "G" sales tax, "PR" payroll; any other code is no remittance.
RemittanceMode RemittanceModeOf(const std::string& code);

constexpr int16_t RemittanceCheckLimit = 32000;
constexpr int16_t PayrollCheckStart = 31000;

// What a Display found: the period, its totals, and the records it counted
// (ledger lines or pays), which are the ones a Post marks.
struct RemittanceTotals {
    int32_t StartKey = 0, EndKey = 0;
    std::string StartText, EndText;
    double TotalTax = 0, TaxCredit = 0, Balance = 0;
    double SocSec = 0, Medicare = 0, Withholding = 0, Total = 0;
    std::vector<int32_t> Records;

    double Paid(RemittanceMode mode) const { return mode == RemittanceMode::Payroll ? Total : Balance; }
};

// Totals the period from `start` to `end` (date texts; both ends included).
RemittanceTotals ShowRemittanceTotals(DataSet& ds, RemittanceMode mode, const std::string& start,
                                      const std::string& end);
// The result panels' lines (three for sales tax, four for payroll).
std::vector<std::string> RemittancePanelLines(RemittanceMode mode, const RemittanceTotals& t);

struct RemittanceRequest {
    int32_t SupplierRecordNo = 0;  // the payee
    std::string Date;              // the transaction date; blank: today
    std::string CheckNumber;       // blank: the USD counter
    bool PrintCheck = true;
};

enum class RemittanceOutcome { NotPrinted, Posted, Failed };

// Pays exactly the totals of the last Display and marks exactly its records.
// The check goes out first: cancelled or given up, nothing is written.
RemittanceOutcome PostRemittance(DataSet& ds, Printer& prn, RemittanceMode mode, const RemittanceTotals& t,
                                 const RemittanceRequest& r);

} // namespace vezna
