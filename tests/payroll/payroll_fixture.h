#pragma once
// What the payroll tests share: an agency after its first load (the default
// chart and the sample employee 100, paid weekly 550 plus 50 commission),
// with the payroll rates of a real year set, and its files read back as
// bytes.
#include <string>

#include <gtest/gtest.h>

#include "payroll/employees.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"

namespace vezna::test {

namespace prd {
constexpr size_t Date = 0, Net = 8, Periods = 16, Gross = 24, Withholding = 40, Medicare = 48, SocSec = 56,
                 Deduction2 = 64, Employee = 72, Commission = 75, Deduction1 = 83, Deduction3 = 91, Deduction4 = 99,
                 Benefit1 = 107, Benefit2 = 115, Remit = 123, Check = 124;
}
namespace prl {
constexpr size_t Last = 0, First = 15, Extra = 83, VacationPay = 166, Hold = 174, PayRate = 175, Married = 183,
                 Allowances = 184, Purge = 186, YtdNet = 187, YtdPeriods = 195, YtdGross = 203, YtdWithholding = 219,
                 Number = 228, Paid = 230, Start = 231, End = 239, Commission = 247, Deduction1 = 255,
                 YtdMedicare = 279, YtdSocSec = 287, YtdCommission = 303, Futa = 311, Benefit1 = 328,
                 PayPeriods = 360, VacationRate = 386;
}
namespace pyd {
constexpr size_t Date = 0, Reference = 8, Supplier = 58, Payee = 62, Fod = 110, Check = 119, Status = 121,
                 Mark = 122, Open = 148;
}
namespace acd {
constexpr size_t Date = 0, Account = 8, Reference = 10, Check = 20, Description = 24, Debit = 56, Credit = 64,
                 BankFlag = 74, Journal = 77;
}
namespace acc {
constexpr size_t Balance = 63;
}
constexpr size_t DflJournal = 271, DflCheckUsd = 306, DflAccessCode = 213;

// The rates of the sample figures: Social Security .062 up to 72,600,
// Medicare .0145, federal unemployment .062 up to 7,000, state .06 up to
// 8,000 with a maximum credit of .054; employers pay the same rates.
inline void SetSampleRates(DefaultsRecord& d)
{
    d.SocSecRate = 0.062f;
    d.SocSecWageBase = 72600;
    d.SocSecEmployerRate = 0.062f;
    d.MedicareRate = 0.0145f;
    d.MedicareEmployerRate = 0.0145f;
    d.FutaRate = 0.062f;
    d.FutaWageBase = 7000;
    d.StateUnempRate = 0.06f;
    d.StateWageBase = 8000;
    d.FutaMaxCredit = 0.054f;
}

struct PayrollAgency : ::testing::Test {
    void SetUp() override
    {
        a.load();
        a.ds.Defaults.AgencyName = "SUNNY TRAVEL";
        a.ds.Defaults.YearEndKey = DateKey("31-12-24");
        a.ds.Defaults.JournalNumber = 40;
        a.ds.Defaults.CheckNumberUSD = 500;
        SetSampleRates(a.ds.Defaults);
        for (int i = 0; i < 4; ++i) a.ds.Defaults.DeductionName[i] = "DEDUCTION " + std::to_string(i + 1);
        a.ds.Defaults.BenefitName[0] = "CAR";
        a.ds.Defaults.BenefitName[1] = "LUNCH";
        WriteDefaults(a.ds);
    }

    std::string bytes(const char* name) const { return a.bytes(name); }
    std::string employeeRecord(size_t n) const { return RecordAt(bytes("prl.dta"), PrlLen, n); }
    std::string payRecord(size_t n) const { return RecordAt(bytes("prd.dta"), PrdLen, n); }
    std::string ledgerLine(size_t n) const { return RecordAt(bytes("acd.dta"), AcdLen, n); }
    size_t count(const char* name, size_t length) const { return bytes(name).size() / length; }
    double balance(int16_t account)
    {
        int32_t recordNo = 0;
        EXPECT_TRUE(FindAccount(a.ds, account, &recordNo)) << account;
        return DoubleAt(RecordAt(bytes("acc.dta"), AccLen, static_cast<size_t>(recordNo)), acc::Balance);
    }
    ChosenEmployee employee(int16_t number)
    {
        ChosenEmployee e;
        FindEmployees(a.ds, std::to_string(number), &e);
        EXPECT_TRUE(e.chosen()) << number;
        return e;
    }
    // Appends an employee as a save would, from the sample's terms.
    int32_t addEmployee(int16_t number, const char* last, const char* first = "ANNA")
    {
        EmployeeRecord e = SampleEmployee();
        e.EmployeeNumber = number;
        e.LastName = last;
        e.FirstName = first;
        return a.ds.file(PrlFile).add(e);
    }

    Agency a;
};

} // namespace vezna::test
