// Employees found, numbered and saved; the payroll defaults saved into the
// settings record without touching its other bytes.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payroll/defaults.h"
#include "payroll/employees.h"
#include "payroll/paying.h"
#include "tests/payroll/payroll_fixture.h"

namespace vezna::test {
namespace {

using EmployeeFile = PayrollAgency;

// Keeps the shown text and drops the record numbers, so a whole list can be compared with plain
// strings.
std::vector<std::string> Texts(const std::vector<EmployeeItem>& items)
{
    std::vector<std::string> out;
    for (const EmployeeItem& i : items) out.push_back(i.text);
    return out;
}

TEST_F(EmployeeFile, NextNumberIsTheLowestFreeFrom100)
{
    // Emptied first, so that the sample employee does not hold 100 and the count starts from
    // nothing.
    a.ds.file(PrlFile).truncate(0);
    EXPECT_EQ(NextEmployeeNumber(a.ds), 100);
    addEmployee(100, "ADAMS");
    addEmployee(101, "BAKER");
    addEmployee(103, "CLARK");
    EXPECT_EQ(NextEmployeeNumber(a.ds), 102);
    // A record marked for removal still holds its number.
    EmployeeRecord e = SampleEmployee();
    e.EmployeeNumber = 102;
    e.EmployeePurgeMark = "X";
    a.ds.file(PrlFile).add(e);
    // With 102 filled by the marked record, 100 to 103 are all held and the next free number is
    // 104.
    EXPECT_EQ(NextEmployeeNumber(a.ds), 104);
}

TEST_F(EmployeeFile, FindEmployeesByNumberLettersOrAll)
{
    addEmployee(101, "SANDERS", "BOB");
    addEmployee(102, " SALO", "EVA");  // a name stored after a blank
    addEmployee(103, "BROWN", "TIM");
    // The number, a blank, the last name in 15 characters, a blank, and the first name in 10.
    const std::string sample = "100 SAMPLE          EMPLOYEE  ";
    struct Key {
        const char* key;
        std::vector<std::string> want;
    };
    // A key of letters is matched against the start of the last name with a leading blank passed
    // over, so SA also finds " SALO" and SAN narrows the list to one. XX lists everyone. 65636
    // would become 100 in 16 bits and bring up the sample employee.
    const Key keys[] = {
        {"100", {sample}},
        {"XX", {sample, "101 SANDERS         BOB       ", "102  SALO           EVA       ",
                "103 BROWN           TIM       "}},
        {"SA", {sample, "101 SANDERS         BOB       ", "102  SALO           EVA       "}},
        {"SAN", {"101 SANDERS         BOB       "}},
        {"sa", {}},          // exact case
        {"99", {}},          // below the first number
        {"104", {}},         // nobody
        {"65636", {}},       // too big for a number: never read as another
        {"", {}},
    };
    for (const Key& k : keys) {
        ChosenEmployee exact;
        EXPECT_EQ(Texts(FindEmployees(a.ds, k.key, &exact)), k.want) << k.key;
    }
    ChosenEmployee exact;
    const std::vector<EmployeeItem> one = FindEmployees(a.ds, "103", &exact);
    ASSERT_TRUE(exact.chosen());
    // The sample is record 1 and the three added above follow in order, so number 103 is record 4.
    EXPECT_EQ(exact.recordNo, 4);
    EXPECT_EQ(one.at(0).recordNo, 4);
    // A list line leads back to its record, and only while it holds that
    // employee.
    ChosenEmployee back;
    EXPECT_TRUE(ReadEmployeeItem(a.ds, one[0], back));
    // The unary plus hands the macro a copy of the number instead of a reference to the record's
    // field.
    EXPECT_EQ(+back.record.EmployeeNumber, 103);
    EmployeeItem moved = one[0];
    // Record 2 holds employee 101, so the line for 103 no longer fits it and is turned down.
    moved.recordNo = 2;
    EXPECT_FALSE(ReadEmployeeItem(a.ds, moved, back));
}

std::string B8() { return std::string(8, ' '); }

// A form that saves as it stands; the refusal test spoils one box at a time. The pay rate has more
// digits than single precision can keep, and the empty commission has to be stored as zero.
EmployeeForm NewForm()
{
    EmployeeForm f;
    f.FirstName = "MARIA";
    f.LastName = "LOPEZ-FERNANDEZ-OLIVEIRA";  // cut to 15
    f.Street = "12 HARBOUR ROAD";
    f.CityState = "PORTSMOUTH NH";
    f.Zip = "03801";
    f.Phone = "603-555-0101";
    f.SocialSecurityNo = "123-45-6789";
    f.StartDate = "01-02-09";
    f.PayRate = "1234.56789012345";
    f.Commission = "";
    f.Deduction[0] = "12.5";
    f.Benefit[1] = "7";
    f.VacationRate = ".04";
    f.ExtraWithholding = "10";
    f.Allowances = "2";
    f.PayPeriods = "26";
    f.HoldVacationPay = true;
    f.Married = true;
    f.Purge = false;
    f.Number = 101;
    return f;
}

TEST_F(EmployeeFile, NewEmployeeIsAppendedWithTheBoxesAndNoTotals)
{
    EmployeeForm f = NewForm();
    ASSERT_EQ(SaveNewEmployee(a.ds, f), EmployeeSaveOutcome::Saved);
    ASSERT_EQ(count("prl.dta", PrlLen), 2u);
    const std::string e = employeeRecord(2);
    EXPECT_EQ(TextAt(e, prl::Last, 15), "LOPEZ-FERNANDEZ");
    EXPECT_EQ(TextAt(e, prl::First, 10), "MARIA     ");
    EXPECT_EQ(TextAt(e, prl::Start, 8), "01-02-09");
    EXPECT_EQ(TextAt(e, prl::End, 8), B8());
    // The comparison is exact: the typed digits must give the same double as the literal.
    EXPECT_EQ(DoubleAt(e, prl::PayRate), 1234.56789012345);
    EXPECT_EQ(DoubleAt(e, prl::Commission), 0.0);
    EXPECT_EQ(DoubleAt(e, prl::Deduction1), 12.5);
    EXPECT_EQ(DoubleAt(e, prl::VacationRate), 0.04);
    EXPECT_EQ(DoubleAt(e, prl::Extra), 10.0);
    EXPECT_EQ(IntegerAt(e, prl::Allowances), 2);
    EXPECT_EQ(IntegerAt(e, prl::PayPeriods), 26);
    EXPECT_EQ(TextAt(e, prl::Hold, 1), "Y");
    EXPECT_EQ(TextAt(e, prl::Married, 1), "Y");
    // The form leaves this box unset, and it is stored as N, while an unset purge mark is stored
    // as a blank.
    EXPECT_EQ(TextAt(e, prl::Futa, 1), "N");
    EXPECT_EQ(TextAt(e, prl::Purge, 1), " ");
    EXPECT_EQ(TextAt(e, prl::Paid, 1), " ");
    EXPECT_EQ(IntegerAt(e, prl::Number), 101);
    for (size_t off : {prl::YtdNet, prl::YtdPeriods, prl::YtdGross, prl::YtdWithholding, prl::YtdSocSec,
                       prl::VacationPay})
        EXPECT_EQ(DoubleAt(e, off), 0.0) << off;
}


TEST_F(EmployeeFile, RefusedSavesBeepAndWriteNothing)
{
    const std::string before = bytes("prl.dta");
    struct Refusal {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*set)(EmployeeForm&);
        // The box the form must point to after the refusal, so the user lands on the entry to
        // correct.
        EmployeeForm::Focus focus;
    };
    const Refusal refusals[] = {
        {"no last name", [](EmployeeForm& f) { f.LastName = "  "; }, EmployeeForm::Focus::LastName},
        {"name starting with a digit", [](EmployeeForm& f) { f.LastName = "9LIVES"; }, EmployeeForm::Focus::LastName},
        {"no pay periods", [](EmployeeForm& f) { f.PayPeriods = ""; }, EmployeeForm::Focus::PayPeriods},
        {"negative pay periods", [](EmployeeForm& f) { f.PayPeriods = "-4"; }, EmployeeForm::Focus::PayPeriods},
        {"pay periods too big", [](EmployeeForm& f) { f.PayPeriods = "70000"; }, EmployeeForm::Focus::PayPeriods},
        {"allowances too big", [](EmployeeForm& f) { f.Allowances = "40000"; }, EmployeeForm::Focus::Allowances},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EmployeeForm f = NewForm();
        r.set(f);
        // The beep count runs on through the loop, so each round compares with its own starting
        // value.
        const int beeps = a.messages.beeps;
        EXPECT_EQ(SaveNewEmployee(a.ds, f), EmployeeSaveOutcome::Refused);
        EXPECT_EQ(f.focus, r.focus);
        EXPECT_EQ(a.messages.beeps, beeps + 1);
    }
    EmployeeForm f = NewForm();
    // An empty ChosenEmployee means nobody was looked up, so the focus goes to the look-up box
    // rather than to a field.
    EXPECT_EQ(SaveEditedEmployee(a.ds, ChosenEmployee{}, f), EmployeeSaveOutcome::Refused);
    EXPECT_EQ(f.focus, EmployeeForm::Focus::Lookup);
    // Checked once at the end, this covers the refused new employees and the refused edit
    // together.
    EXPECT_EQ(bytes("prl.dta"), before);
}

TEST_F(EmployeeFile, EditRewritesOnlyItsRecordAndKeepsThePaysTotals)
{
    addEmployee(101, "BAKER");
    const std::string other = employeeRecord(2);
    // This copy is taken before the pay below is posted, so its totals are out of date by the time
    // the edit is saved.
    ChosenEmployee shown = employee(100);
    // A pay posted after the employee was shown.
    {
        EmployeeRecord e{};
        a.ds.file(PrlFile).get(1, e);
        e.YtdGrossPay = 600;
        e.EmployeePaidMark = "Y";
        a.ds.file(PrlFile).put(1, e);
    }
    EmployeeForm f = EmployeeFormOf(shown.record);
    f.Street = "9 NEW STREET";
    f.PayRate = "575.25";
    f.Number = 555;  // the label's number is not what the edit writes
    ASSERT_EQ(SaveEditedEmployee(a.ds, shown, f), EmployeeSaveOutcome::Saved);
    ASSERT_EQ(count("prl.dta", PrlLen), 2u);
    const std::string e = employeeRecord(1);
    // The street starts at byte 25 and is 25 wide: 12 characters of text and 13 blanks.
    EXPECT_EQ(TextAt(e, 25, 25), "9 NEW STREET" + std::string(13, ' '));
    EXPECT_EQ(DoubleAt(e, prl::PayRate), 575.25);
    // The 600 exists on file but not in the copy the form was made from, so the save must read the
    // record again and change just the form's fields.
    EXPECT_EQ(DoubleAt(e, prl::YtdGross), 600.0);
    EXPECT_EQ(TextAt(e, prl::Paid, 1), "Y");
    EXPECT_EQ(IntegerAt(e, prl::Number), 100);
    EXPECT_EQ(employeeRecord(2), other);
}

TEST(EmployeeBoxes, NumbersShowEveryDigitTheyHold)
{
    struct Case {
        double value;
        const char* shown;
    };
    // Zero shows as an empty box, a leading zero is dropped, and small values are written out
    // without an exponent. The sum 0.1 + 0.2 is slightly more than 0.3 as a double, and the box
    // shows .3.
    const Case cases[] = {
        {0, ""}, {550, "550"}, {0.04, ".04"}, {-12.5, "-12.5"}, {1234.56789012345, "1234.56789012345"},
        {0.1 + 0.2, ".3"}, {1e-7, ".0000001"},
    };
    for (const Case& c : cases) EXPECT_EQ(EmployeeBoxNumber(c.value), c.shown) << c.value;
    // Showing a number and reading it back must return the same double, or saving an untouched
    // form would alter the record.
    for (double v : {1234.56789012345, 0.0725, 99999.99, 0.333333333333333})
        EXPECT_EQ(NumericValueReal(EmployeeBoxNumber(v)), v) << v;
}

using PayrollDefaults = PayrollAgency;

TEST_F(PayrollDefaults, SaveChangesOnlyThePayrollFields)
{
    // The access code's hash and the reserved bytes as the settings
    // window left them.
    DefaultsRecord d = a.ds.Defaults;
    // Exactly 22 characters are copied, without a closing zero, to byte 637, which lies outside
    // the payroll fields and so must come through the save unchanged.
    std::memcpy(reinterpret_cast<char*>(&d) + 637, "$argon2id$v=19$m=65536", 22);
    d.AccessCode = "********";
    // The marked record is put on file before the copy is taken, so the bytes set above are part
    // of what is compared.
    a.ds.file(DflFile).put(1, d);
    const std::string before = bytes("dfl.dta");

    PayrollDefaultsForm f = PayrollDefaultsFormOf(a.ds.Defaults);
    EXPECT_EQ(f.SocSecRate, ".062");
    EXPECT_EQ(f.SocSecWageBase, "72600");
    EXPECT_EQ(f.FutaMaxCredit, ".054");
    EXPECT_EQ(f.DeductionName[0], "DEDUCTION 1");
    f.SocSecRate = ".0765";
    f.StateWageBase = "";
    // Text that is no number is stored as 0, like the empty box above; the two zero checks below
    // look for these.
    f.MedicareEmployerRate = "abc";
    f.BenefitName[1] = "A NAME LONGER THAN TWENTY";
    ASSERT_TRUE(SavePayrollDefaults(a.ds, f));

    const std::string after = bytes("dfl.dta");
    ASSERT_EQ(after.size(), DflLen);
    EXPECT_EQ(SingleAt(after, 0), 0.0765f);
    EXPECT_EQ(SingleAt(after, 40), 0.0f);
    EXPECT_EQ(SingleAt(after, 28), 0.0f);
    // The name is cut to its 20 bytes, 159 to 178, which end just where the payroll names do.
    EXPECT_EQ(TextAt(after, 159, 20), "A NAME LONGER THAN T");
    // Every byte outside the payroll fields (0-47, 59-178) is as before.
    for (size_t i = 0; i < DflLen; ++i) {
        const bool payroll = i < 48 || (i >= 59 && i < 179);
        if (!payroll) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // The settings in memory must follow the file, or the next pay would still use the old rate.
    EXPECT_EQ(+a.ds.Defaults.SocSecRate, 0.0765f);
    EXPECT_EQ(TextAt(after, DflAccessCode, 8), "********");
}

TEST_F(PayrollDefaults, EmptyRatesStopThePays)
{
    PayrollDefaultsForm f = PayrollDefaultsFormOf(a.ds.Defaults);
    // Empty rates are accepted by the save and become zero; it is PreparePay that then stops with
    // the message.
    f.SocSecRate = "";
    f.MedicareRate = "";
    ASSERT_TRUE(SavePayrollDefaults(a.ds, f));
    ChosenEmployee e = employee(100);
    PayRequest r;
    r.EmployeeBox = "100";
    a.messages.expect("Enter Payroll Default Settings", Buttons::OK, Icon::Exclamation, "Vezna");
    EXPECT_EQ(PreparePay(a.ds, e, r).Outcome, PayOutcome::NoDefaults);
}

TEST_F(PayrollDefaults, AFailedWriteIsReportedAndChangesNothing)
{
    const DefaultsRecord before = a.ds.Defaults;
    // Writes to this Linux device fail as if the disk were full, so the save gets an error from a
    // file that opened normally.
    a.ds.file(DflFile).open("/dev/full", DflLen);
    PayrollDefaultsForm f = PayrollDefaultsFormOf(a.ds.Defaults);
    f.SocSecRate = ".5";
    a.messages.expect("The payroll defaults could not be saved. Error Number  61", Buttons::OK, Icon::Stop,
                      "Attention!");
    EXPECT_FALSE(SavePayrollDefaults(a.ds, f));
    // The new rate may reach the settings in memory only once the write has succeeded; otherwise
    // pays would be worked out with a rate that is not on file.
    EXPECT_EQ(std::memcmp(&a.ds.Defaults, &before, sizeof before), 0);
}

} // namespace
} // namespace vezna::test
