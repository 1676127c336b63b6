#pragma once
// The payroll part of the settings record: rates and wage bases of Social
// Security, Medicare and unemployment tax, and the names of the deductions
// and taxable benefits the pay stub prints.
#include <array>
#include <string>

namespace vezna {

class DataSet;
struct DefaultsRecord;

// The payroll defaults window's boxes, in the order of its fields.
struct PayrollDefaultsForm {
    std::string SocSecRate, SocSecWageBase, SocSecEmployerRate;
    std::string MedicareRate, MedicareEmployerRate;
    std::string FutaRate, FutaWageBase, StateUnempRate, StateWageBase, FutaMaxCredit;
    std::array<std::string, 4> DeductionName;
    std::array<std::string, 2> BenefitName;
};

// A rate or wage base as its box shows it: plain decimal, trimmed, as the
// single-precision field holds it; empty for 0.
std::string DefaultsBoxNumber(float value);

PayrollDefaultsForm PayrollDefaultsFormOf(const DefaultsRecord& d);

// Record 1 of dfl.dta is read into a copy, the boxes go into its payroll
// fields (an empty or non-numeric box stores 0, names cut to 20 characters)
// and the copy is written back: the access code and every other byte stay
// as the file has them. The settings buffer takes the copy only once it is
// written; a failed read or write is reported and returns false.
bool SavePayrollDefaults(DataSet& ds, const PayrollDefaultsForm& form);

} // namespace vezna
