/*
 * Finds, numbers, shows and saves employees, working straight from the file with no index of its
 * own. A list line carries both a record number and an employee number, and the pair is checked
 * against the file when the line is read back and again before an edit is written, since the
 * record may hold someone else by then. Both saves pass the same box checks, then copy the boxes
 * over a record that was cleared for a new employee or just read for an edit. A refusal comes
 * before any write and leaves the box to return to in form.focus.
 */
#include "payroll/employees.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/numbers.h"

namespace vezna {

namespace {

std::vector<EmployeeRecord> ReadEmployees(DataSet& ds)
{
    RecordFile& prl = ds.file(PrlFile);
    const int32_t n = prl.count();
    std::vector<EmployeeRecord> all(static_cast<size_t>(n));
    // Records count from 1 and the vector from 0, so element 0 is record 1. An empty file skips
    // the read, as there is no range to ask for.
    if (n > 0) prl.readRange(1, n, all.data());
    return all;
}

std::string LeadingBlanksRemoved(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

void Refuse(DataSet& ds, EmployeeForm& form, EmployeeForm::Focus focus)
{
    ds.messages->beep();
    form.focus = focus;
}

// The box checks every save makes before it writes anything.
bool Acceptable(DataSet& ds, EmployeeForm& form)
{
    // A name that sorts before "A" is empty or starts with a digit or a sign.
    if (std::string(TrimBlanks(form.LastName)) < "A") {
        Refuse(ds, form, EmployeeForm::Focus::LastName);
        return false;
    }
    // At least one period is required because the pay computation divides the yearly allowance by
    // this number. The size is checked as well, since CopyBoxes narrows the value to 16 bits.
    if (!FitsInteger(form.PayPeriods) || NumericValue(form.PayPeriods) < 1) {
        Refuse(ds, form, EmployeeForm::Focus::PayPeriods);
        return false;
    }
    if (!FitsInteger(form.Allowances)) {
        Refuse(ds, form, EmployeeForm::Focus::Allowances);
        return false;
    }
    return true;
}

// Leaves the year-to-date fields, the accrued vacation pay and the paid mark alone, so the record
// handed in must already be cleared or freshly read. Acceptable has to run first: the two
// narrowing casts rely on its checks.
void CopyBoxes(const EmployeeForm& f, EmployeeRecord& e)
{
    e.FirstName = f.FirstName;
    e.LastName = f.LastName;
    e.EmployeeStreet = f.Street;
    e.EmployeeCityState = f.CityState;
    e.EmployeeZip = f.Zip;
    e.EmployeePhone = f.Phone;
    e.SocialSecurityNo = f.SocialSecurityNo;
    e.StartDate = f.StartDate;
    e.EndDate = f.EndDate;
    e.PayRate = NumericValueReal(f.PayRate);
    e.Commission = NumericValueReal(f.Commission);
    e.Deduction1 = NumericValueReal(f.Deduction[0]);
    e.Deduction2 = NumericValueReal(f.Deduction[1]);
    e.Deduction3 = NumericValueReal(f.Deduction[2]);
    e.Deduction4 = NumericValueReal(f.Deduction[3]);
    e.Benefit1 = NumericValueReal(f.Benefit[0]);
    e.Benefit2 = NumericValueReal(f.Benefit[1]);
    e.VacationPayRate = NumericValueReal(f.VacationRate);
    e.ExtraWithholding = NumericValueReal(f.ExtraWithholding);
    e.Allowances = static_cast<int16_t>(NumericValue(f.Allowances));
    e.PayPeriods = static_cast<int16_t>(NumericValue(f.PayPeriods));
    e.HoldVacationPay = f.HoldVacationPay ? "Y" : "N";
    e.Married = f.Married ? "Y" : "N";
    e.IncludeFuta = f.IncludeFuta ? "Y" : "N";
    e.EmployeePurgeMark = f.Purge ? "X" : "";
    e.EmployeeNumber = f.Number;
}

EmployeeSaveOutcome NotWritten(DataSet& ds, const RunError& e)
{
    ds.messages->show("The employee could not be saved. " + ErrorNumberText(e.number()), Buttons::OK, Icon::Stop,
                      "Attention!");
    return EmployeeSaveOutcome::NotWritten;
}

} // namespace

std::vector<EmployeeItem> FindEmployees(DataSet& ds, const std::string& key, ChosenEmployee* exact)
{
    std::vector<EmployeeItem> items;
    if (TrimBlanks(key).empty()) return items;
    const int32_t value = NumericValue(key);
    // A key with a value above 0 is a number search; anything else falls through to the name
    // search. So "57" finds nobody, while "Sm" goes on to the names.
    if (value > 0 && (value < FirstEmployeeNumber || !FitsInteger(key))) return items;
    const std::vector<EmployeeRecord> all = ReadEmployees(ds);
    const bool everyone = key == "XX";
    for (size_t i = 0; i < all.size(); ++i) {
        const EmployeeRecord& e = all[i];
        const int32_t recordNo = static_cast<int32_t>(i + 1);
        if (value > 0) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test: "Sm" finds "Smith" and "  Smith", but not "SMITH" or "Osmond".
            if (e.EmployeeNumber != value) continue;
        } else if (!everyone && LeadingBlanksRemoved(e.LastName.view()).rfind(key, 0) != 0) {
            continue;
        }
        items.push_back({std::to_string(e.EmployeeNumber) + " " + e.LastName.str() + " " + e.FirstName.str(),
                         recordNo, e.EmployeeNumber});
        // A number search stops at the first record carrying it. When none does, exact is not
        // written, so the caller must not take its old content for a match.
        if (value > 0) {
            if (exact) *exact = ChosenEmployee{e, recordNo};
            break;
        }
    }
    return items;
}

bool ReadEmployeeItem(DataSet& ds, const EmployeeItem& item, ChosenEmployee& out)
{
    // A default item has record number 0 and is turned away before the file is touched.
    if (item.recordNo < 1 || item.number < FirstEmployeeNumber) return false;
    EmployeeRecord e{};
    // Not guarded here: a RunError from the read goes on to the caller.
    ds.file(PrlFile).get(item.recordNo, e);
    if (e.EmployeeNumber != item.number) return false;
    out = ChosenEmployee{e, item.recordNo};
    return true;
}

int16_t NextEmployeeNumber(DataSet& ds)
{
    // Gaps are filled first: with 100, 101 and 103 on file the next number is 102. A number comes
    // free once no record carries it.
    std::vector<int32_t> taken;
    for (const EmployeeRecord& e : ReadEmployees(ds)) taken.push_back(e.EmployeeNumber);
    return static_cast<int16_t>(LowestFreeNumber(std::move(taken), FirstEmployeeNumber, INT32_MAX));
}

std::string EmployeeBoxNumber(double value)
{
    if (value == 0) return {};
    char buf[64];
    // Fifteen digits keep the tail of a double out of the box: 0.1 shows as 0.1, where seventeen
    // digits would give 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    if (s.find('e') != std::string::npos) {
        // Plain notation for the very small and the very large, with the
        // same 15 significant digits.
        std::snprintf(buf, sizeof buf, "%.14e", value);
        // The exponent tells how many decimals keep 15 significant digits. For 0.0000123 it is -5,
        // giving 14 + 5 = 19 decimals before the zeros are trimmed. From an exponent of 15 up the
        // difference is negative, which printf would treat as no precision given and print six
        // decimals, so it is held at 0.
        const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 14 - exponent), value);
        s = WithoutTrailingZeros(buf);
    }
    return WithoutZeroBeforePoint(s);
}

EmployeeForm EmployeeFormOf(const EmployeeRecord& e)
{
    EmployeeForm f;
    f.FirstName = FieldText(e.FirstName.view());
    f.LastName = FieldText(e.LastName.view());
    f.Street = FieldText(e.EmployeeStreet.view());
    f.CityState = FieldText(e.EmployeeCityState.view());
    f.Zip = FieldText(e.EmployeeZip.view());
    f.Phone = FieldText(e.EmployeePhone.view());
    f.SocialSecurityNo = FieldText(e.SocialSecurityNo.view());
    f.StartDate = FieldText(e.StartDate.view());
    f.EndDate = FieldText(e.EndDate.view());
    f.PayRate = EmployeeBoxNumber(e.PayRate);
    f.Commission = EmployeeBoxNumber(e.Commission);
    f.Deduction[0] = EmployeeBoxNumber(e.Deduction1);
    f.Deduction[1] = EmployeeBoxNumber(e.Deduction2);
    f.Deduction[2] = EmployeeBoxNumber(e.Deduction3);
    f.Deduction[3] = EmployeeBoxNumber(e.Deduction4);
    f.Benefit[0] = EmployeeBoxNumber(e.Benefit1);
    f.Benefit[1] = EmployeeBoxNumber(e.Benefit2);
    f.VacationRate = EmployeeBoxNumber(e.VacationPayRate);
    f.ExtraWithholding = EmployeeBoxNumber(e.ExtraWithholding);
    f.Allowances = EmployeeBoxNumber(e.Allowances);
    f.PayPeriods = EmployeeBoxNumber(e.PayPeriods);
    f.HoldVacationPay = e.HoldVacationPay == "Y";
    f.Married = e.Married == "Y";
    f.IncludeFuta = e.IncludeFuta == "Y";
    f.Purge = e.EmployeePurgeMark == "X";
    f.Number = e.EmployeeNumber;
    return f;
}

EmployeeSaveOutcome SaveNewEmployee(DataSet& ds, EmployeeForm& form)
{
    // Cleared first, so that the focus of an earlier refusal does not outlive a save that
    // succeeds.
    form.focus = EmployeeForm::Focus::None;
    if (!Acceptable(ds, form)) return EmployeeSaveOutcome::Refused;
    EmployeeRecord e{};
    ClearEmployeeRecord(e);
    // The employee number comes from form.Number too, which is expected to hold a free one by now,
    // such as NextEmployeeNumber gives.
    CopyBoxes(form, e);
    try {
        RecordFile& prl = ds.file(PrlFile);
        ds.EmployeeCount = prl.count() + 1;
        prl.put(ds.EmployeeCount, e);
    } catch (const RunError& err) {
        return NotWritten(ds, err);
    }
    return EmployeeSaveOutcome::Saved;
}

EmployeeSaveOutcome SaveEditedEmployee(DataSet& ds, const ChosenEmployee& shown, EmployeeForm& form)
{
    form.focus = EmployeeForm::Focus::None;
    // Tested before the boxes, so that with nobody shown the focus goes to the lookup and not to
    // an empty name box.
    if (!shown.chosen()) {
        Refuse(ds, form, EmployeeForm::Focus::Lookup);
        return EmployeeSaveOutcome::Refused;
    }
    if (!Acceptable(ds, form)) return EmployeeSaveOutcome::Refused;
    try {
        // The year-to-date totals are the pays' own: take them as the file
        // has them now, not as they stood when the employee was shown.
        EmployeeRecord e{};
        RecordFile& prl = ds.file(PrlFile);
        prl.get(shown.recordNo, e);
        // The record number alone does not prove identity; if another employee stands there now,
        // writing would overwrite that person's record.
        if (e.EmployeeNumber != shown.record.EmployeeNumber) {
            Refuse(ds, form, EmployeeForm::Focus::Lookup);
            return EmployeeSaveOutcome::Refused;
        }
        // CopyBoxes stores form.Number, so it is set back to the shown employee's number; an edit
        // can therefore never renumber anyone.
        form.Number = shown.record.EmployeeNumber;
        CopyBoxes(form, e);
        prl.put(shown.recordNo, e);
    } catch (const RunError& err) {
        return NotWritten(ds, err);
    }
    return EmployeeSaveOutcome::Saved;
}

} // namespace vezna
