#pragma once
// Paying one employee: the checks that refuse a pay, the computation and its
// summary, then (once the user agrees) the pay check printed, and after it
// the pay record, the employee's totals, the ledger entry, the payables line
// and the counters written as one change.
#include <cstdint>
#include <string>
#include <vector>

#include "payroll/employees.h"
#include "payroll/paycalc.h"
#include "platform/printer.h"

namespace vezna {

class DataSet;

// Pay checks pass no higher than this and start again at PayCheckRestart,
// as the other checks drawn on the same counter do.
constexpr int16_t PayCheckLimit = 31000;
constexpr int16_t PayCheckRestart = 100;

// What the pay window holds when Continue is pressed.
struct PayRequest {
    std::string Date;        // the Date box; today when it holds no date
    std::string EmployeeBox; // the Employee box
    PayBoxes Boxes;
    bool PrintCheck = true;  // the check mode shows "Print Check"
    std::string CheckNoBox;  // the Check No. box, used with "No Check"
    std::string ApplicationTitle = "Vezna";
};

enum class PayOutcome {
    Ready,        // computed; the summary waits for "OK To Continue?"
    NoPayPeriods, // "Enter Employee Data/Pay Periods" shown
    NoDefaults,   // "Enter Payroll Default Settings" shown
    NoEmployee,   // the Employee box does not hold the chosen employee: beep
    Declined,     // not Yes to "OK To Continue?": nothing stored
    NotPrinted,   // the check was cancelled or given up: nothing stored
    NotWritten,   // a write failed (reported): the change is discarded
    Posted,
};

struct PreparedPay {
    PayOutcome Outcome = PayOutcome::NoPayPeriods;
    PayFigures Figures;
    std::vector<std::string> Summary; // the summary list's rows
    bool ShowsHoliday = false;        // the summary has a "Holiday   " row
    double HolidayTotal = 0;          // the held vacation pay after this pay
    std::string Date;                 // the pay's date: the box's, or today
    int16_t CheckNumber = 0;          // the number the pay and its lines carry
};

// Steps up to the summary: the refusals, the figures, the rows. The chosen
// employee is read again at its record number first, so the pay works on
// the totals as they stand. Nothing is written.
PreparedPay PreparePay(DataSet& ds, ChosenEmployee& chosen, const PayRequest& request);

// The pay check with its stub on the printer (42 lines a page), ended.
// `employee` is the employee after the pay: its totals include it.
void LayOutPayCheck(DataSet& ds, Printer& prn, const PayFigures& figures, const EmployeeRecord& employee,
                    const std::string& date, int16_t checkNumber);

// After Yes: the check printed first when asked (" Reprint? " prints it
// again with the same number), then everything written as one change; the
// chosen employee takes the record as written. A check given up writes
// nothing.
PayOutcome CompletePay(DataSet& ds, Printer& prn, ChosenEmployee& chosen, const PreparedPay& pay,
                       const PayRequest& request);

// True when today lies before the 59th day of its year.
bool EarlyInYear(DataSet& ds);

} // namespace vezna
