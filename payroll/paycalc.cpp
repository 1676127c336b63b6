#include "payroll/paycalc.h"

#include <array>

namespace vezna {

namespace {

// One bracket of an annual table: above `from` (up to the next bracket's
// `from`, that bound included here) the tax is `base` plus `rate` times the
// part above `from`.
struct Bracket {
    double from;
    double base;
    double rate;
};

constexpr std::array<Bracket, 6> SingleTable = {{
    {0, 0, 0},
    {2652, 0, 0.15},
    {27300, 3697.2, 0.28},
    {58500, 12433.2, 0.31},
    {131820, 35162.4, 0.36},
    {284700, 90199.2, 0.396},
}};

constexpr std::array<Bracket, 6> MarriedTable = {{
    {0, 0, 0},
    {6448, 0, 0.15},
    {47476, 6154.2, 0.28},
    {98488, 20437.56, 0.31},
    {163020, 40442.48, 0.36},
    {287612, 85295.6, 0.396},
}};

constexpr double AllowancePerYear = 2750;

double TableTax(const std::array<Bracket, 6>& table, double taxable, double periods)
{
    // The highest bracket whose lower bound the amount passes; a bound
    // itself belongs to the bracket below it.
    for (size_t i = table.size(); i-- > 1;) {
        const Bracket& b = table[i];
        if (taxable > b.from / periods) return b.base / periods + b.rate * (taxable - b.from / periods);
    }
    return 0;
}

// A share defined as a ratio of two rates; none when the employee's rate is 0.
double EmployerShare(double tax, float employerRate, float employeeRate)
{
    if (employeeRate == 0) return 0;
    return tax * (double(employerRate) / double(employeeRate));
}

struct UnemploymentRule {
    UnemploymentCase kind;
    double rate;  // the whole cost of one dollar of wage, state and federal
    double limit; // the annual limit of that cost
};

UnemploymentRule RuleOf(const DefaultsRecord& d)
{
    const double futa = d.FutaRate, credit = d.FutaMaxCredit, state = d.StateUnempRate;
    if (d.StateWageBase > 0) {
        const double stateMax = state * double(d.StateWageBase);
        if (state >= credit)
            return {UnemploymentCase::StateAboveCredit, state + (futa - credit),
                    stateMax + (futa - credit) * double(d.FutaWageBase)};
        // The federal part is what the state rate leaves of the federal one,
        // over the federal wage base, as the full-credit rule takes it.
        return {UnemploymentCase::StateBelowCredit, futa, stateMax + (futa - state) * double(d.FutaWageBase)};
    }
    return {UnemploymentCase::FederalOnly, futa, futa * double(d.FutaWageBase)};
}

} // namespace

double TableWithholding(double taxable, int16_t payPeriods, char married)
{
    if (payPeriods <= 0) return 0;
    if (married == 'N') return TableTax(SingleTable, taxable, payPeriods);
    if (married == 'Y') return TableTax(MarriedTable, taxable, payPeriods);
    return 0;
}

double UnemploymentSoFar(const EmployeeRecord& e, const DefaultsRecord& d)
{
    const UnemploymentRule rule = RuleOf(d);
    const double wages = e.YtdGrossPay + e.YtdBenefit1 + e.YtdBenefit2;
    const double cost = wages * rule.rate;
    return cost > rule.limit ? rule.limit : cost;
}

PayFigures ComputePay(const EmployeeRecord& e, const DefaultsRecord& d, const PayBoxes& boxes)
{
    PayFigures f;
    f.Reversal = boxes.Reverse;
    f.Holiday = boxes.Holiday;
    f.After = e;
    PayRecord& p = f.Pay;
    ClearPayRecord(p);

    p.Commission = boxes.Commission;
    p.Deduction1 = e.Deduction1;
    p.Deduction2 = e.Deduction2;
    p.Deduction3 = e.Deduction3;
    p.Deduction4 = e.Deduction4;
    p.EmployeeNumber = e.EmployeeNumber;
    p.Benefit1 = e.Benefit1;
    p.Benefit2 = e.Benefit2;
    p.reserved74 = e.reserved227.view();
    p.Periods = boxes.Periods == 0 ? 1 : boxes.Periods;

    // Gross pay, with the vacation part when it is paid out with each pay.
    double b = boxes.TotalPay;
    const bool held = HoldsVacationPay(e);
    if (!held) {
        f.After.VacationPay = b * e.VacationPayRate;
        b = b * (1 + e.VacationPayRate);
    }
    p.GrossPay = b;
    // Benefits are taxed but not paid out.
    const double w = b + e.Benefit1 + e.Benefit2;
    f.Wage = w;

    // Unemployment, the employer's cost.
    if (e.IncludeFuta == "Y" && w != 0) {
        const UnemploymentRule rule = RuleOf(d);
        f.Case = rule.kind;
        double u = 0, fed = 0;
        switch (rule.kind) {
        case UnemploymentCase::StateAboveCredit:
            fed = (double(d.FutaRate) - double(d.FutaMaxCredit)) * w;
            u = w * double(d.StateUnempRate) + fed;
            break;
        case UnemploymentCase::StateBelowCredit:
            fed = w * double(d.FutaRate) - w * double(d.StateUnempRate);
            u = w * double(d.StateUnempRate) + fed;
            break;
        case UnemploymentCase::FederalOnly:
            u = w * double(d.FutaRate);
            break;
        }
        const double soFar = boxes.EarlyYear ? 0 : UnemploymentSoFar(e, d);
        const double full = u;
        if (soFar >= rule.limit) u = 0;
        else if (soFar + u > rule.limit) u = rule.limit - soFar;
        // The limit cuts the state and federal parts alike, so neither
        // turns negative.
        if (rule.kind != UnemploymentCase::FederalOnly) fed = full == 0 ? 0 : fed * (u / full);
        f.Unemployment = u;
        f.FederalUnemployment = fed;
    }

    // Social Security, up to its annual maximum.
    const double maxSocSec = double(d.SocSecWageBase) * double(d.SocSecRate);
    const double socSecSoFar = boxes.EarlyYear ? 0 : e.YtdSocSec;
    double g = w * double(d.SocSecRate);
    if (socSecSoFar >= maxSocSec) g = 0;
    else if (socSecSoFar + g > maxSocSec) g = maxSocSec - socSecSoFar;
    f.EmployerSocSec = EmployerShare(g, d.SocSecEmployerRate, d.SocSecRate);
    p.SocSecTax = g;

    // Medicare, without limit.
    const double h = w * double(d.MedicareRate);
    f.EmployerMedicare = EmployerShare(h, d.MedicareEmployerRate, d.MedicareRate);
    p.MedicareTax = h;

    // Income tax withholding.
    const double allowances = AllowancePerYear / e.PayPeriods * e.Allowances;
    f.TableWithholding = TableWithholding(w - allowances, e.PayPeriods, e.Married.c[0]);
    p.WithholdingTax = f.TableWithholding + e.ExtraWithholding;

    p.NetPay = p.GrossPay - p.SocSecTax - p.MedicareTax - p.WithholdingTax - p.Deduction1 - p.Deduction2 -
               p.Deduction3 - p.Deduction4;
    p.RemitFlag = "Y";

    if (held && !boxes.Holiday) {
        f.HeldVacation = p.GrossPay * e.VacationPayRate;
        f.ShownGross = p.GrossPay + f.HeldVacation;
    } else {
        f.ShownGross = p.GrossPay;
    }

    if (boxes.Reverse) {
        // Field by field: the record is packed, so no pointer to its fields.
        p.NetPay = -p.NetPay;
        p.Periods = -p.Periods;
        p.GrossPay = -p.GrossPay;
        p.WithholdingTax = -p.WithholdingTax;
        p.MedicareTax = -p.MedicareTax;
        p.SocSecTax = -p.SocSecTax;
        p.Commission = -p.Commission;
        p.Deduction1 = -p.Deduction1;
        p.Deduction2 = -p.Deduction2;
        p.Deduction3 = -p.Deduction3;
        p.Deduction4 = -p.Deduction4;
        p.Benefit1 = -p.Benefit1;
        p.Benefit2 = -p.Benefit2;
        for (double* v : {&f.Wage, &f.HeldVacation, &f.ShownGross, &f.Unemployment, &f.FederalUnemployment,
                          &f.EmployerSocSec, &f.EmployerMedicare, &f.TableWithholding})
            *v = -*v;
    }

    // The employee after the pay, amounts as stored: a reversal takes back.
    EmployeeRecord& a = f.After;
    if (held && !boxes.Holiday) a.VacationPay = a.VacationPay + p.GrossPay * e.VacationPayRate;
    else if (held && boxes.Holiday) a.VacationPay = a.VacationPay - p.GrossPay;
    a.YtdPeriods = a.YtdPeriods + p.Periods;
    a.YtdGrossPay = a.YtdGrossPay + p.GrossPay;
    a.YtdWithholding = a.YtdWithholding + p.WithholdingTax;
    a.YtdMedicare = a.YtdMedicare + p.MedicareTax;
    a.YtdSocSec = a.YtdSocSec + p.SocSecTax;
    a.YtdNetPay = a.YtdNetPay + p.NetPay;
    a.YtdCommission = a.YtdCommission + p.Commission;
    a.YtdDeduction1 = a.YtdDeduction1 + p.Deduction1;
    a.YtdDeduction2 = a.YtdDeduction2 + p.Deduction2;
    a.YtdDeduction3 = a.YtdDeduction3 + p.Deduction3;
    a.YtdDeduction4 = a.YtdDeduction4 + p.Deduction4;
    a.YtdBenefit1 = a.YtdBenefit1 + p.Benefit1;
    a.YtdBenefit2 = a.YtdBenefit2 + p.Benefit2;
    a.EmployeePaidMark = "Y";
    return f;
}

} // namespace vezna
