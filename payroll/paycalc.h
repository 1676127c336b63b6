#pragma once
// One pay worked out from the employee, the payroll rates and what the pay
// window holds: gross and net pay, vacation pay, the employee's taxes, the
// employer's share of them and the unemployment cost. A pure function: it
// reads nothing and writes nothing, so every figure can be checked by hand.
#include <cstdint>

#include "store/records.h"

namespace vezna {

// What the pay window holds when Continue is pressed.
struct PayBoxes {
    double TotalPay = 0;   // the pay computed on (Total Pay)
    double Commission = 0; // the Commission box, stored with the pay
    double Periods = 0;    // the Period box; 0 counts as 1
    bool Holiday = false;  // Pay Holiday: pay out the held vacation pay
    bool Reverse = false;  // Reverse Pay
    // Today lies before the 59th day of the year: the totals paid so far are
    // left out of the Social Security and unemployment limits.
    bool EarlyYear = false;
};

// Which of the three unemployment rules applies.
enum class UnemploymentCase {
    StateAboveCredit = 1, // the state rate earns the whole federal credit
    StateBelowCredit = 2, // the state rate earns less than the full credit
    FederalOnly = 3,      // no state wage base
};

struct PayFigures {
    // The pay record as stored: for a reversal its amounts are negated.
    PayRecord Pay{};
    // The employee after the pay: vacation pay and year-to-date totals,
    // the paid mark set.
    EmployeeRecord After{};

    double Wage = 0;              // gross pay plus the taxable benefits
    double HeldVacation = 0;      // vacation pay put aside by this pay (V)
    double ShownGross = 0;        // the gross the summary shows
    double Unemployment = 0;      // employer unemployment cost, state and federal (U)
    double FederalUnemployment = 0;
    UnemploymentCase Case = UnemploymentCase::FederalOnly;
    double EmployerSocSec = 0;
    double EmployerMedicare = 0;
    double TableWithholding = 0;  // from the tables, before ExtraWithholding
    bool Reversal = false;
    bool Holiday = false;

    // Signed as stored: a reversal gives the negated figures.
    double StateUnemployment() const
    {
        return Case == UnemploymentCase::FederalOnly ? 0 : Unemployment - FederalUnemployment;
    }
};

// The federal income tax of one pay from the annual tables, the bounds and
// base amounts divided by the pays a year. `married` "Y" takes the married
// table, "N" the single one; anything else withholds nothing.
double TableWithholding(double taxable, int16_t payPeriods, char married);

// The employer's unemployment cost of the year so far, from the wages paid
// so far at the rate the current rules give, held at the annual limit.
double UnemploymentSoFar(const EmployeeRecord& e, const DefaultsRecord& d);

// The whole computation. The employee must have PayPeriods above 0.
PayFigures ComputePay(const EmployeeRecord& e, const DefaultsRecord& d, const PayBoxes& boxes);

// True for a vacation flag that holds the vacation pay back; any flag but
// "Y" pays it with each pay.
inline bool HoldsVacationPay(const EmployeeRecord& e) { return e.HoldVacationPay == "Y"; }

} // namespace vezna
