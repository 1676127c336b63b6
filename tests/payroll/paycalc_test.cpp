// The pay computation against figures worked by hand from the rules: the
// taxes, the withholding tables, vacation pay and the annual limits.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payroll/paycalc.h"
#include "tests/payroll/payroll_fixture.h"

namespace vezna::test {
namespace {

struct Expected {
    double gross, socSec, medicare, withholding, net;
    double unemployment, federal, employerSocSec, vacationPayAfter;
};

struct Case {
    const char* name;
    std::function<void(EmployeeRecord&)> employee;
    std::function<void(DefaultsRecord&)> defaults;
    PayBoxes boxes;
    Expected want;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The sample employee: weekly, single, one allowance, federal unemployment.
EmployeeRecord Sample()
{
    EmployeeRecord e = SampleEmployee();
    return e;
}

void None(EmployeeRecord&) {}
void Rates(DefaultsRecord&) {}

PayBoxes Pay(double total, double commission = 0)
{
    PayBoxes b;
    b.TotalPay = total;
    b.Commission = commission;
    b.Periods = 1;
    return b;
}

const Case Cases[] = {
    // 600 a week: Social Security 37.20, Medicare 8.70; taxable 600 - 2750/52
    // = 547.12 lies in the third bracket: 3697.2/52 + .28 x (547.12 - 525)
    // = 77.29. Unemployment: state 36.00, federal (.062 - .054) x 600 = 4.80.
    {"sample weekly single", None, Rates, Pay(600, 50), {600, 37.20, 8.70, 77.29, 476.81, 40.80, 4.80, 37.20, 0}},
    // Monthly, married, two allowances: taxable 5000 - 458.33 = 4541.67;
    // 6154.2/12 + .28 x (4541.67 - 47476/12) = 512.85 + 163.89.
    {"married monthly",
     [](EmployeeRecord& e) {
         e.PayPeriods = 12;
         e.Married = "Y";
         e.Allowances = 2;
         e.IncludeFuta = "N";
     },
     Rates, Pay(5000), {5000, 310.00, 72.50, 676.74, 3940.76, 0, 0, 310.00, 0}},
    // Taxable exactly 2652/52 = 51: still the first bracket, nothing withheld.
    {"first bracket bound",
     [](EmployeeRecord& e) {
         e.Allowances = 0;
         e.IncludeFuta = "N";
     },
     Rates, Pay(51), {51, 3.16, 0.74, 0, 47.10, 0, 0, 3.16, 0}},
    // Taxable exactly 58500/52 = 1125: the third bracket's top, 239.10.
    {"third bracket bound",
     [](EmployeeRecord& e) {
         e.Allowances = 0;
         e.IncludeFuta = "N";
     },
     Rates, Pay(1125), {1125, 69.75, 16.31, 239.10, 799.84, 0, 0, 69.75, 0}},
    // A taxable benefit of 100 is taxed (wage 700) but neither paid nor in
    // the gross: 43.40, 10.15, 71.1 + .28 x (647.12 - 525) = 105.29.
    {"taxable benefit", [](EmployeeRecord& e) { e.Benefit1 = 100; }, Rates, Pay(600, 50),
     {600, 43.40, 10.15, 105.29, 441.16, 47.60, 5.60, 43.40, 0}},
    // Vacation paid with the pay: 4 % of 1000 raises the gross to 1040.
    {"vacation paid",
     [](EmployeeRecord& e) {
         e.Allowances = 0;
         e.IncludeFuta = "N";
         e.VacationPayRate = 0.04;
     },
     Rates, Pay(1000), {1040, 64.48, 15.08, 215.30, 745.14, 0, 0, 64.48, 40}},
    // A flag other than "Y" pays the vacation as "N" does.
    {"blank vacation flag pays it",
     [](EmployeeRecord& e) {
         e.Allowances = 0;
         e.IncludeFuta = "N";
         e.VacationPayRate = 0.04;
         e.HoldVacationPay = " ";
     },
     Rates, Pay(1000), {1040, 64.48, 15.08, 215.30, 745.14, 0, 0, 64.48, 40}},
    // Vacation held: the gross stays 1000 and 40 more is put aside.
    {"vacation held",
     [](EmployeeRecord& e) {
         e.Allowances = 0;
         e.IncludeFuta = "N";
         e.VacationPayRate = 0.04;
         e.HoldVacationPay = "Y";
         e.VacationPay = 200;
     },
     Rates, Pay(1000), {1000, 62.00, 14.50, 204.10, 719.40, 0, 0, 62.00, 240}},
    // The held 300 paid out: it is the gross, and the held balance drops to 0.
    {"holiday paid",
     [](EmployeeRecord& e) {
         e.Allowances = 0;
         e.IncludeFuta = "N";
         e.VacationPayRate = 0.04;
         e.HoldVacationPay = "Y";
         e.VacationPay = 300;
     },
     Rates,
     [] {
         PayBoxes b = Pay(300);
         b.Holiday = true;
         return b;
     }(),
     {300, 18.60, 4.35, 37.35, 239.70, 0, 0, 18.60, 0}},
    // 4490 paid so far leaves 4501.20 - 4490 = 11.20 under the cap.
    {"social security cap inside the pay", [](EmployeeRecord& e) { e.YtdSocSec = 4490; }, Rates, Pay(600, 50),
     {600, 11.20, 8.70, 77.29, 502.81, 40.80, 4.80, 11.20, 0}},
    {"social security cap reached", [](EmployeeRecord& e) { e.YtdSocSec = 4501.2; }, Rates, Pay(600, 50),
     {600, 0, 8.70, 77.29, 514.01, 40.80, 4.80, 0, 0}},
    // Before 28 February the totals so far count as 0: the full tax again.
    {"early in the year ignores the cap", [](EmployeeRecord& e) { e.YtdSocSec = 4501.2; }, Rates,
     [] {
         PayBoxes b = Pay(600, 50);
         b.EarlyYear = true;
         return b;
     }(),
     {600, 37.20, 8.70, 77.29, 476.81, 40.80, 4.80, 37.20, 0}},
    // Wages of 7800 so far cost 7800 x .068 = 530.40 of the 480 + 56 = 536
    // limit: 5.60 is left, and the federal part is cut alike, 4.80 x 5.6/40.8.
    {"unemployment limit inside the pay", [](EmployeeRecord& e) { e.YtdGrossPay = 7800; }, Rates, Pay(600, 50),
     {600, 37.20, 8.70, 77.29, 476.81, 5.60, 0.66, 37.20, 0}},
    {"unemployment limit reached", [](EmployeeRecord& e) { e.YtdGrossPay = 8000; }, Rates, Pay(600, 50),
     {600, 37.20, 8.70, 77.29, 476.81, 0, 0, 37.20, 0}},
    // No state wage base: federal only, .062 x 600.
    {"federal only", None, [](DefaultsRecord& d) { d.StateWageBase = 0; }, Pay(600, 50),
     {600, 37.20, 8.70, 77.29, 476.81, 37.20, 0, 37.20, 0}},
    // A state rate under the credit: the federal part is .062 - .05 of the wage.
    {"state rate under the credit", None, [](DefaultsRecord& d) { d.StateUnempRate = 0.05f; }, Pay(600, 50),
     {600, 37.20, 8.70, 77.29, 476.81, 37.20, 7.20, 37.20, 0}},
    // No employee Social Security rate: no tax and no employer share.
    {"zero employee rate", None, [](DefaultsRecord& d) { d.SocSecRate = 0; }, Pay(600, 50),
     {600, 0, 8.70, 77.29, 514.01, 40.80, 4.80, 0, 0}},
    // Neither table: only the extra withholding is withheld.
    {"unknown marital status",
     [](EmployeeRecord& e) {
         e.Married = "X";
         e.ExtraWithholding = 10;
     },
     Rates, Pay(600, 50), {600, 37.20, 8.70, 10.00, 544.10, 40.80, 4.80, 37.20, 0}},
    // Nothing paid still takes the deductions: a negative net.
    {"zero pay",
     [](EmployeeRecord& e) {
         e.Deduction1 = 25;
         e.ExtraWithholding = 5;
     },
     Rates, Pay(0), {0, 0, 0, 5.00, -30.00, 0, 0, 0, 0}},
};

class PayComputation : public ::testing::TestWithParam<Case> {};

TEST_P(PayComputation, FiguresAsWorkedByHand)
{
    const Case& c = GetParam();
    EmployeeRecord e = Sample();
    c.employee(e);
    DefaultsRecord d{};
    SetSampleRates(d);
    c.defaults(d);
    const PayFigures f = ComputePay(e, d, c.boxes);
    const Expected& w = c.want;
    EXPECT_NEAR(f.Pay.GrossPay, w.gross, 0.005);
    EXPECT_NEAR(f.Pay.SocSecTax, w.socSec, 0.005);
    EXPECT_NEAR(f.Pay.MedicareTax, w.medicare, 0.005);
    EXPECT_NEAR(f.Pay.WithholdingTax, w.withholding, 0.005);
    EXPECT_NEAR(f.Pay.NetPay, w.net, 0.005);
    EXPECT_NEAR(f.Unemployment, w.unemployment, 0.005);
    EXPECT_NEAR(f.FederalUnemployment, w.federal, 0.005);
    EXPECT_NEAR(f.EmployerSocSec, w.employerSocSec, 0.005);
    EXPECT_NEAR(f.After.VacationPay, w.vacationPayAfter, 0.005);
    EXPECT_GE(f.StateUnemployment(), 0);
    for (double v : {f.EmployerSocSec, f.EmployerMedicare, f.Unemployment, f.FederalUnemployment})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(f.Pay.RemitFlag == "Y");
    EXPECT_TRUE(f.After.EmployeePaidMark == "Y");
}

INSTANTIATE_TEST_SUITE_P(Cases, PayComputation, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(PayReversal, NegatesEveryAmountAndTakesTheTotalsBack)
{
    EmployeeRecord e = Sample();
    e.Benefit1 = 20;
    e.Deduction3 = 7;
    DefaultsRecord d{};
    SetSampleRates(d);
    const PayFigures pay = ComputePay(e, d, Pay(600, 50));
    PayBoxes back = Pay(600, 50);
    back.Reverse = true;
    const PayFigures rev = ComputePay(pay.After, d, back);

    auto amounts = [](const PayRecord& r) {
        return std::vector<double>{r.NetPay,     r.Periods,    r.GrossPay,   r.WithholdingTax, r.MedicareTax,
                                   r.SocSecTax,  r.Commission, r.Deduction1, r.Deduction2,     r.Deduction3,
                                   r.Deduction4, r.Benefit1,   r.Benefit2};
    };
    const std::vector<double> forth = amounts(pay.Pay), back2 = amounts(rev.Pay);
    for (size_t i = 0; i < forth.size(); ++i) EXPECT_EQ(forth[i] + back2[i], 0.0) << i;
    EXPECT_EQ(+rev.Pay.PayCheckNumber, 0);
    EXPECT_TRUE(rev.Pay.RemitFlag == "Y");
    EXPECT_NEAR(rev.After.YtdGrossPay, 0, 1e-9);
    EXPECT_NEAR(rev.After.YtdSocSec, 0, 1e-9);
    EXPECT_NEAR(rev.After.YtdNetPay, 0, 1e-9);
    EXPECT_NEAR(rev.After.YtdPeriods, 0, 1e-9);
    EXPECT_NEAR(rev.After.YtdDeduction3, 0, 1e-9);
    EXPECT_NEAR(rev.After.YtdBenefit1, 0, 1e-9);
}

} // namespace
} // namespace vezna::test
