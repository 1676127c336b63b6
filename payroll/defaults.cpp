/*
 * Moves the payroll rates, wage bases and names between the settings record and the text boxes of
 * their window. Numbers are formatted to show what a single-precision field really holds, and are
 * parsed back to that precision on saving. A save lays the boxes over a fresh copy of the record,
 * so the steps read, fill, write and publish must keep their order.
 */
#include "payroll/defaults.h"

#include <algorithm>
#include <cstdio>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"

namespace vezna {

namespace {

// Rates are fractions, since the pay computation multiplies wages by them directly: 6.2 percent is
// entered as .062.
float BoxValue(const std::string& box) { return static_cast<float>(NumericValueReal(box)); }

} // namespace

std::string DefaultsBoxNumber(float value)
{
    if (value == 0) return {};
    char buf[64];
    // Seven significant digits hide the binary tail of a float, so a stored 0.062 does not show as
    // a long run of nines.
    std::snprintf(buf, sizeof buf, "%.7g", double(value));
    std::string s = buf;
    // %g changes to exponent notation below 0.0001 and from ten million up. A rate of 0.00005
    // comes out as 5e-05, is printed again as 0.0000500000 and then loses its trailing zeros.
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.10f", double(value));
        s = WithoutTrailingZeros(buf);
    }
    return WithoutZeroBeforePoint(s);
}

PayrollDefaultsForm PayrollDefaultsFormOf(const DefaultsRecord& d)
{
    PayrollDefaultsForm f;
    f.SocSecRate = DefaultsBoxNumber(d.SocSecRate);
    f.SocSecWageBase = DefaultsBoxNumber(d.SocSecWageBase);
    f.SocSecEmployerRate = DefaultsBoxNumber(d.SocSecEmployerRate);
    f.MedicareRate = DefaultsBoxNumber(d.MedicareRate);
    f.MedicareEmployerRate = DefaultsBoxNumber(d.MedicareEmployerRate);
    f.FutaRate = DefaultsBoxNumber(d.FutaRate);
    f.FutaWageBase = DefaultsBoxNumber(d.FutaWageBase);
    f.StateUnempRate = DefaultsBoxNumber(d.StateUnempRate);
    f.StateWageBase = DefaultsBoxNumber(d.StateWageBase);
    f.FutaMaxCredit = DefaultsBoxNumber(d.FutaMaxCredit);
    for (size_t i = 0; i < 4; ++i) f.DeductionName[i] = FieldText(d.DeductionName[i].view());
    for (size_t i = 0; i < 2; ++i) f.BenefitName[i] = FieldText(d.BenefitName[i].view());
    return f;
}

bool SavePayrollDefaults(DataSet& ds, const PayrollDefaultsForm& f)
{
    DefaultsRecord d{};
    RecordFile& dfl = ds.file(DflFile);
    try {
        // Without this read the write below would replace the rest of the settings with zeros, so
        // a failure here ends the save.
        dfl.get(1, d);
    } catch (const RunError& e) {
        ds.messages->show("The settings could not be read. " + ErrorNumberText(e.number()), Buttons::OK, Icon::Stop,
                          "Attention!");
        return false;
    }
    d.SocSecRate = BoxValue(f.SocSecRate);
    d.SocSecWageBase = BoxValue(f.SocSecWageBase);
    d.SocSecEmployerRate = BoxValue(f.SocSecEmployerRate);
    d.MedicareRate = BoxValue(f.MedicareRate);
    d.MedicareEmployerRate = BoxValue(f.MedicareEmployerRate);
    d.FutaRate = BoxValue(f.FutaRate);
    d.FutaWageBase = BoxValue(f.FutaWageBase);
    d.StateUnempRate = BoxValue(f.StateUnempRate);
    d.StateWageBase = BoxValue(f.StateWageBase);
    d.FutaMaxCredit = BoxValue(f.FutaMaxCredit);
    for (size_t i = 0; i < 4; ++i) d.DeductionName[i] = f.DeductionName[i];
    for (size_t i = 0; i < 2; ++i) d.BenefitName[i] = f.BenefitName[i];
    try {
        // Record 1 is about to exist even if the file counted none, hence at least 1.
        ds.DefaultsCount = std::max<int32_t>(dfl.count(), 1);
        dfl.put(1, d);
    } catch (const RunError& e) {
        ds.messages->show("The payroll defaults could not be saved. " + ErrorNumberText(e.number()), Buttons::OK,
                          Icon::Stop, "Attention!");
        return false;
    }
    ds.Defaults = d;
    return true;
}

} // namespace vezna
