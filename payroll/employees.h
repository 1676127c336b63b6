#pragma once
// The agency's employees in prl.dta: finding them by number or by the first
// letters of the last name, the next free number, and saving the employee
// window's boxes.
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

namespace vezna {

class DataSet;

// Employee numbers start here; a key below it finds nobody.
constexpr int16_t FirstEmployeeNumber = 100;

// An employee read from the file, with the record number it was read from.
struct ChosenEmployee {
    EmployeeRecord record{};
    int32_t recordNo = 0; // 0: nobody chosen
    bool chosen() const { return recordNo > 0; }
};

// One line of an employee list: "number lastname firstname", the record
// behind it kept beside the text.
struct EmployeeItem {
    std::string text;
    int32_t recordNo = 0;
    int16_t number = 0;
};

// The employees a key finds, in file order: a number of 100 or more finds
// that employee (and `exact` takes it); "XX" lists everyone; letters list the
// employees whose last name, leading blanks removed, begins with them (exact
// case). An empty key, a number below 100 or one too big for an employee
// number finds nobody.
std::vector<EmployeeItem> FindEmployees(DataSet& ds, const std::string& key, ChosenEmployee* exact = nullptr);

// The employee behind a list line, read again from its record; false when
// the record no longer carries that number.
bool ReadEmployeeItem(DataSet& ds, const EmployeeItem& item, ChosenEmployee& out);

// The lowest number from 100 up that no record of the file carries, marked
// for removal or not.
int16_t NextEmployeeNumber(DataSet& ds);

// A number as an employee box shows it: plain decimal, trimmed, up to 15
// significant digits so that saving it again stores the same value; empty
// for 0.
std::string EmployeeBoxNumber(double value);

// What the employee window holds when Save is pressed.
struct EmployeeForm {
    std::string FirstName, LastName, Street, CityState, Zip, Phone, SocialSecurityNo;
    std::string StartDate, EndDate;
    std::string PayRate, Commission, Deduction[4], Benefit[2], VacationRate;
    std::string ExtraWithholding, Allowances, PayPeriods;
    bool HoldVacationPay = false, Married = false, IncludeFuta = false, Purge = false;
    int16_t Number = 0; // the number label's employee number

    // Where a refusal sends the focus.
    enum class Focus { None, LastName, Allowances, PayPeriods, Lookup };
    Focus focus = Focus::None;
};

// The boxes of a stored employee.
EmployeeForm EmployeeFormOf(const EmployeeRecord& e);

enum class EmployeeSaveOutcome { Saved, Refused, NotWritten };

// Save of a new employee ("APAY"): appended at count + 1 with every
// year-to-date field 0. Save of the employee shown ("EPAY"): the record is
// read again at its record number, the boxes copied over it and written back
// there; refused when nobody is shown. Refusals beep and set the focus; a
// failed write is reported.
EmployeeSaveOutcome SaveNewEmployee(DataSet& ds, EmployeeForm& form);
EmployeeSaveOutcome SaveEditedEmployee(DataSet& ds, const ChosenEmployee& shown, EmployeeForm& form);

} // namespace vezna
