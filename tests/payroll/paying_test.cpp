// A pay from the request to the bytes of every file it writes: the pay
// record, the employee's totals, the ledger entry, the payables line and the
// counters; its reversal; the pay check and stub; what refuses or gives up.
#include <string>
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "payroll/paying.h"
#include "tests/payroll/payroll_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/pagereader.h"

namespace vezna::test {
namespace {

// Pays employee 100 from a request of boxes and compares the bytes on disk field by field. pay()
// chooses the employee, prepares the pay and completes it through a scripted printer; the files
// are then read back through the fixture's offsets, so a shifted field fails as well as a wrong
// amount. Tests of refused or abandoned pays take allFiles() first and compare it afterwards. The
// journal counter starts at 40 and the check counter at 500 in each test.
std::string B(size_t n) { return std::string(n, ' '); }

struct PayingTest : PayrollAgency {
    // A request that PreparePay accepts: the employee box must hold the number of the chosen
    // employee. TotalPay already contains the commission, so gross is 600 and not 650. The typed
    // number 1234 is used when no check is printed; a printed check takes the counter's number.
    PayRequest sampleRequest(bool printCheck = false)
    {
        PayRequest r;
        r.EmployeeBox = "100";
        r.Boxes.TotalPay = 600;
        r.Boxes.Commission = 50;
        r.Boxes.Periods = 1;
        r.PrintCheck = printCheck;
        r.CheckNoBox = "1234";
        return r;
    }
    // Reads the employee from the file on each call, so a second pay in a test starts from the
    // totals the first one left.
    PayOutcome pay(PayRequest r)
    {
        ChosenEmployee chosen = employee(100);
        PreparedPay p = PreparePay(a.ds, chosen, r);
        EXPECT_EQ(p.Outcome, PayOutcome::Ready);
        return CompletePay(a.ds, printer, chosen, p, r);
    }
    // Each file stands behind its name, so one comparison covers all six. If a pay comes to write
    // another file, it has to be listed here or the comparison will miss it.
    std::string allFiles() const
    {
        std::string all;
        for (const char* f : {"prl.dta", "prd.dta", "pyd.dta", "acc.dta", "acd.dta", "dfl.dta"})
            all += std::string(f) + ":" + bytes(f) + "\n";
        return all;
    }

    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    Printer printer{&tray, &dialogs};
};

struct Line {
    int16_t account;
    double debit, credit;
    int16_t journal;
};

TEST_F(PayingTest, SamplePayWritesEveryFile)
{
    ASSERT_EQ(count("acd.dta", AcdLen), 0u);
    ASSERT_EQ(count("pyd.dta", PydLen), 0u);
    EXPECT_EQ(pay(sampleRequest()), PayOutcome::Posted);

    // The pay record, dated today since the box was empty.
    const std::string p = payRecord(1);
    ASSERT_EQ(count("prd.dta", PrdLen), 1u);
    EXPECT_EQ(TextAt(p, prd::Date, 8), "15-03-24");
    // 600 - 77.29 - 8.70 - 37.20 = 476.81. The rates are set from single precision constants, so
    // taxes are compared to within half a cent, while the figures taken from the boxes must match
    // exactly.
    EXPECT_NEAR(DoubleAt(p, prd::Net), 476.81, 0.005);
    EXPECT_EQ(DoubleAt(p, prd::Periods), 1.0);
    EXPECT_EQ(DoubleAt(p, prd::Gross), 600.0);
    EXPECT_NEAR(DoubleAt(p, prd::Withholding), 77.29, 0.005);
    EXPECT_NEAR(DoubleAt(p, prd::Medicare), 8.70, 0.005);
    EXPECT_NEAR(DoubleAt(p, prd::SocSec), 37.20, 0.005);
    EXPECT_EQ(IntegerAt(p, prd::Employee), 100);
    EXPECT_EQ(DoubleAt(p, prd::Commission), 50.0);
    EXPECT_EQ(TextAt(p, prd::Remit, 1), "Y");
    EXPECT_EQ(IntegerAt(p, prd::Check), 1234);
    // Offset 32 has no name in prd: the eight bytes between the end of Gross and Withholding at 40
    // must hold zero.
    EXPECT_EQ(DoubleAt(p, 32), 0.0);

    // The employee's totals and paid mark.
    const std::string e = employeeRecord(1);
    EXPECT_EQ(IntegerAt(e, prl::Number), 100);
    EXPECT_EQ(DoubleAt(e, prl::YtdGross), 600.0);
    EXPECT_EQ(DoubleAt(e, prl::YtdPeriods), 1.0);
    EXPECT_NEAR(DoubleAt(e, prl::YtdNet), 476.81, 0.005);
    EXPECT_NEAR(DoubleAt(e, prl::YtdSocSec), 37.20, 0.005);
    EXPECT_NEAR(DoubleAt(e, prl::YtdMedicare), 8.70, 0.005);
    EXPECT_NEAR(DoubleAt(e, prl::YtdWithholding), 77.29, 0.005);
    EXPECT_EQ(DoubleAt(e, prl::YtdCommission), 50.0);
    EXPECT_EQ(TextAt(e, prl::Paid, 1), "Y");

    // One entry: the journal number on its first line only, the sub-accounts
    // repeated on 250, nothing for the deductions of 0.
    const std::vector<Line> want = {
        {102, 0, 476.81, 41}, {233, 0, 77.29, 0}, {250, 0, 77.29, 0}, {232, 0, 17.40, 0},
        {250, 0, 17.40, 0},   {231, 0, 74.40, 0}, {250, 0, 74.40, 0}, {234, 0, 4.80, 0},
        {235, 0, 36.00, 0},   {660, 600, 0, 0},   {661, 86.70, 0, 0},
    };
    // Record 1 is a placeholder with account 0, so wanted line i is record i + 2 and the count is
    // one higher.
    ASSERT_EQ(count("acd.dta", AcdLen), want.size() + 1);
    EXPECT_EQ(IntegerAt(ledgerLine(1), acd::Account), 0);
    // Accounts 232 and 231 take the employee's and the employer's share together: 2 x 8.70 = 17.40
    // and 2 x 37.20 = 74.40. State unemployment on 235 is .06 x 600 = 36.00; the federal part on
    // 234 is (.062 - .054) x 600 = 4.80, as the maximum credit comes off the rate. Account 250
    // repeats 233, 232 and 231, not 234 or 235.
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].account);
        const std::string l = ledgerLine(i + 2);
        EXPECT_EQ(IntegerAt(l, acd::Account), want[i].account);
        EXPECT_NEAR(DoubleAt(l, acd::Debit), want[i].debit, 0.005);
        EXPECT_NEAR(DoubleAt(l, acd::Credit), want[i].credit, 0.005);
        EXPECT_EQ(IntegerAt(l, acd::Journal), want[i].journal);
        EXPECT_EQ(TextAt(l, acd::Date, 8), "15-03-24");
        EXPECT_EQ(TextAt(l, acd::BankFlag, 1), "Q");
        EXPECT_EQ(TextAt(l, acd::Description, 32), "EMPLOYEE SAMPLE" + B(17));
        EXPECT_EQ(TextAt(l, acd::Reference, 10), i == 0 ? "PAY" + B(7) : B(10));
        EXPECT_EQ(LongAt(l, acd::Check), 1234);
    }
    // It balances: what the wages and the employer's share cost is what
    // the bank and the payables took.
    EXPECT_NEAR(balance(660) + balance(661), -balance(102) + balance(250) + balance(234) + balance(235), 1e-9);
    // Unemployment, 4.80 + 36.00 = 40.80, plus the employer's Social Security and Medicare. With
    // the wages that makes 686.70, equal to 476.81 + 169.09 + 4.80 + 36.00 above, where 250 stands
    // in for 231, 232 and 233.
    EXPECT_NEAR(balance(661), 40.80 + 37.20 + 8.70, 0.005);

    // The payables line behind a placeholder.
    ASSERT_EQ(count("pyd.dta", PydLen), 2u);
    EXPECT_EQ(IntegerAt(RecordAt(bytes("pyd.dta"), PydLen, 1), pyd::Supplier), 0);
    const std::string y = RecordAt(bytes("pyd.dta"), PydLen, 2);
    EXPECT_EQ(IntegerAt(y, pyd::Check), 1234);
    EXPECT_EQ(TextAt(y, pyd::Fod, 1), "N");
    EXPECT_EQ(IntegerAt(y, pyd::Mark), 100);
    EXPECT_EQ(TextAt(y, pyd::Date, 8), "15-03-24");
    EXPECT_EQ(TextAt(y, pyd::Reference, 1), " ");
    EXPECT_EQ(IntegerAt(y, pyd::Supplier), 0);
    EXPECT_EQ(TextAt(y, pyd::Status, 1), "T");
    EXPECT_NEAR(DoubleAt(y, pyd::Open), 476.81, 0.005);
    EXPECT_EQ(TextAt(y, pyd::Payee, 32), "PAYROLL - SAMPLE" + B(16));

    // The journal number taken; no check printed, so its counter stays.
    EXPECT_EQ(IntegerAt(bytes("dfl.dta"), DflJournal), 41);
    EXPECT_EQ(IntegerAt(bytes("dfl.dta"), DflCheckUsd), 500);
}

// Pays 600, then sends the same request with Reverse set. The year's gross stays far below the
// wage bases of 7,000, 8,000 and 72,600, so each tax is worked out on the whole amount both times
// and the two pays can cancel.
TEST_F(PayingTest, ReversalUndoesThePayAwayFromTheLimits)
{
    const double before102 = balance(102), before660 = balance(660);
    ASSERT_EQ(pay(sampleRequest()), PayOutcome::Posted);
    PayRequest back = sampleRequest();
    back.Boxes.Reverse = true;
    ASSERT_EQ(pay(back), PayOutcome::Posted);

    const std::string p1 = payRecord(1), p2 = payRecord(2);
    // The reversal stores the exact negative of each amount, so no tolerance is given here.
    // Running totals get 1e-9, since adding and subtracting may leave a rounding trace.
    for (size_t off : {prd::Net, prd::Periods, prd::Gross, prd::Withholding, prd::Medicare, prd::SocSec,
                       prd::Deduction2, prd::Commission, prd::Deduction1, prd::Deduction3, prd::Deduction4,
                       prd::Benefit1, prd::Benefit2})
        EXPECT_EQ(DoubleAt(p1, off) + DoubleAt(p2, off), 0.0) << off;
    // The request still carries 1234 in its box, but a reversal is stored with check number 0.
    EXPECT_EQ(IntegerAt(p2, prd::Check), 0);
    EXPECT_EQ(TextAt(p2, prd::Remit, 1), "Y");

    const std::string e = employeeRecord(1);
    for (size_t off : {prl::YtdGross, prl::YtdNet, prl::YtdPeriods, prl::YtdSocSec, prl::YtdMedicare,
                       prl::YtdWithholding, prl::YtdCommission})
        EXPECT_NEAR(DoubleAt(e, off), 0, 1e-9) << off;

    EXPECT_EQ(balance(102), before102);
    EXPECT_EQ(balance(660), before660);
    for (int16_t account : {230, 231, 232, 233, 234, 235, 250, 661}) EXPECT_NEAR(balance(account), 0, 1e-9) << account;
    // The reversal's first line is the bank's, now a debit, with its own number.
    const std::string first = ledgerLine(13);
    // The first pay filled records 1 to 12, a placeholder and eleven lines. No second placeholder
    // is written, so the reversal starts at 13.
    EXPECT_EQ(IntegerAt(first, acd::Account), 102);
    EXPECT_NEAR(DoubleAt(first, acd::Debit), 476.81, 0.005);
    EXPECT_EQ(IntegerAt(first, acd::Journal), 42);

    const std::string y = RecordAt(bytes("pyd.dta"), PydLen, 3);
    EXPECT_EQ(IntegerAt(y, pyd::Check), 0);
    EXPECT_NEAR(DoubleAt(y, pyd::Open), -476.81, 0.005);
    EXPECT_EQ(IntegerAt(bytes("dfl.dta"), DflCheckUsd), 500);
}

// The ledger entry of pays off the plain road: vacation held, held vacation
// paid out, the unemployment limit reached. Debits less credits per account,
// without the repetitions on the totals account 250.
TEST_F(PayingTest, EntriesOfHeldVacationAndOfTheLimits)
{
    // In want a debit is positive and a credit negative, so each map sums to 0. In the first case
    // 624.00 + 86.70 - 24.00 = 686.70, which is what the other six accounts are credited.
    struct Case {
        const char* name;
        void (*employee)(EmployeeRecord&);
        double totalPay;
        bool holiday;
        std::map<int16_t, double> want;
    };
    // In the last case 8,000 already earned uses up both unemployment wage bases, and 661 keeps
    // only 37.20 + 8.70 = 45.90.
    const Case cases[] = {
        // 4 % of 600 held: wages carry it, 230 holds it.
        {"vacation held",
         [](EmployeeRecord& e) {
             // Holding leaves net and taxes as they are for a plain 600. The .04 x 600 = 24.00 is
             // an extra charge to wages with its credit on 230.
             e.HoldVacationPay = "Y";
             e.VacationPayRate = 0.04;
         },
         600, false,
         {{102, -476.81}, {233, -77.29}, {232, -17.40}, {231, -74.40}, {234, -4.80}, {235, -36.00},
          {660, 624.00}, {230, -24.00}, {661, 86.70}}},
        // 300 held paid out: charged to 230, not to the wages.
        {"held vacation paid",
         [](EmployeeRecord& e) {
             // Taxes follow the 300 paid out: 300 - 37.35 - 4.35 - 18.60 = 239.70 net, with .008 x
             // 300 = 2.40 and .06 x 300 = 18.00 for unemployment. A line on 660 would fail the
             // size check below.
             e.HoldVacationPay = "Y";
             e.VacationPayRate = 0.04;
             e.VacationPay = 300;
             e.Allowances = 0;
         },
         300, true,
         {{102, -239.70}, {233, -37.35}, {232, -8.70}, {231, -37.20}, {234, -2.40}, {235, -18.00},
          {230, 300.00}, {661, 20.40 + 18.60 + 4.35}}},
        // The year's unemployment cost is paid: no 234 or 235 line at all.
        {"unemployment limit reached", [](EmployeeRecord& e) { e.YtdGrossPay = 8000; }, 600, false,
         {{102, -476.81}, {233, -77.29}, {232, -17.40}, {231, -74.40}, {660, 600.00}, {661, 45.90}}},
    };
    // Each case starts from the same employee record and an empty ledger, so the lines found
    // belong to its own pay. Account balances do carry over between cases, which is why the lines
    // are summed and balance() is not used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeRecord e{};
        a.ds.file(PrlFile).get(1, e);
        EmployeeRecord original = e;
        c.employee(e);
        a.ds.file(PrlFile).put(1, e);
        a.ds.file(AcdFile).truncate(0);
        PayRequest r = sampleRequest();
        r.Boxes.TotalPay = c.totalPay;
        r.Boxes.Commission = c.holiday ? 0 : 50;
        r.Boxes.Holiday = c.holiday;
        ASSERT_EQ(pay(r), PayOutcome::Posted);
        std::map<int16_t, double> got;
        double debits = 0, credits = 0;
        for (size_t n = 2; n <= count("acd.dta", AcdLen); ++n) {
            const std::string l = ledgerLine(n);
            const int16_t account = IntegerAt(l, acd::Account);
            // Counted again, the repeated lines would push the credits above the debits, by 169.09
            // in the first case.
            if (account == 250) continue;
            got[account] += DoubleAt(l, acd::Debit) - DoubleAt(l, acd::Credit);
            debits += DoubleAt(l, acd::Debit);
            credits += DoubleAt(l, acd::Credit);
        }
        EXPECT_NEAR(debits, credits, 1e-9);
        // Catches an account that want does not list, which the loop below cannot see. A wanted
        // account without a line reads as 0 there and fails on its amount.
        ASSERT_EQ(got.size(), c.want.size());
        for (const auto& [account, amount] : c.want) EXPECT_NEAR(got[account], amount, 0.005) << account;
        a.ds.file(PrlFile).put(1, original);
    }
}

// Stops after PreparePay, so the final comparison shows that preparing alone leaves the files
// untouched, also in the row that ends as Ready.
TEST_F(PayingTest, RefusalsWriteNothing)
{
    const std::string before = allFiles();
    struct Refusal {
        const char* name;
        std::function<void(PayingTest&, ChosenEmployee&, PayRequest&)> set;
        PayOutcome outcome;
        const char* message; // nullptr: a beep
    };
    const Refusal refusals[] = {
        {"nobody chosen", [](PayingTest&, ChosenEmployee& c, PayRequest&) { c = ChosenEmployee{}; },
         PayOutcome::NoPayPeriods, "Enter Employee Data/Pay Periods"},
        {"no pay periods", [](PayingTest&, ChosenEmployee& c, PayRequest&) { c.record.PayPeriods = 0; },
         PayOutcome::Ready, nullptr},
        {"no rates",
         [](PayingTest& t, ChosenEmployee&, PayRequest&) {
             // Changes the rates in memory only; they are restored from settings after the row, so
             // the later rows meet their own refusal.
             t.a.ds.Defaults.SocSecRate = 0;
             t.a.ds.Defaults.MedicareRate = 0;
         },
         PayOutcome::NoDefaults, "Enter Payroll Default Settings"},
        {"box typed over", [](PayingTest&, ChosenEmployee&, PayRequest& r) { r.EmployeeBox = "101"; },
         PayOutcome::NoEmployee, nullptr},
        {"box emptied", [](PayingTest&, ChosenEmployee&, PayRequest& r) { r.EmployeeBox = ""; },
         PayOutcome::NoEmployee, nullptr},
    };
    for (const Refusal& x : refusals) {
        SCOPED_TRACE(x.name);
        const DefaultsRecord settings = a.ds.Defaults;
        ChosenEmployee chosen = employee(100);
        PayRequest r = sampleRequest();
        x.set(*this, chosen, r);
        // A refusal either shows its message or beeps once, not both. Beeps are counted from the
        // number reached before the call, as the rows share one counter.
        if (x.message) a.messages.expect(x.message, Buttons::OK, Icon::Exclamation, "Vezna");
        const int beeps = a.messages.beeps;
        const PreparedPay p = PreparePay(a.ds, chosen, r);
        // The stored employee is read again, so a stale copy without pay
        // periods is not what is paid.
        if (x.outcome == PayOutcome::Ready) {
            EXPECT_EQ(p.Outcome, PayOutcome::Ready);
        } else {
            EXPECT_EQ(p.Outcome, x.outcome);
            EXPECT_EQ(a.messages.beeps, beeps + (x.message ? 0 : 1));
        }
        a.ds.Defaults = settings;
    }
    EXPECT_EQ(allFiles(), before);
}

TEST_F(PayingTest, PrintedCheckAndStub)
{
    dialogs.printer(true);
    a.messages.expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::No);
    ASSERT_EQ(pay(sampleRequest(true)), PayOutcome::Posted);
    ASSERT_EQ(tray.printed.size(), 1u);
    const std::vector<std::string> lines = PageLines(tray.printed[0].at(0));
    EXPECT_EQ(tray.printed[0][0].scaleHeight, 42);
    EXPECT_EQ(lines, test::GoldenLines("payroll/golden/pay_check_and_stub.txt"));
    // Kept apart from the golden comparison, so a golden file renewed with a line over 80 columns
    // still fails.
    for (const std::string& l : lines) EXPECT_LE(l.size(), 80u);

    // The check's number is on the pay, its payables line and the ledger;
    // the counter moves past it.
    EXPECT_EQ(IntegerAt(payRecord(1), prd::Check), 500);
    EXPECT_EQ(IntegerAt(RecordAt(bytes("pyd.dta"), PydLen, 2), pyd::Check), 500);
    EXPECT_EQ(LongAt(ledgerLine(2), acd::Check), 500);
    EXPECT_EQ(IntegerAt(bytes("dfl.dta"), DflCheckUsd), 501);
}

TEST_F(PayingTest, VacationPaidWithThePayPrintsItsRow)
{
    EmployeeRecord e{};
    a.ds.file(PrlFile).get(1, e);
    // With a rate and no holding, vacation is paid out with the wages: .04 x 600 = 24.00, which
    // makes gross 624.00.
    e.VacationPayRate = 0.04;
    a.ds.file(PrlFile).put(1, e);
    dialogs.printer(true);
    a.messages.expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::No);
    ASSERT_EQ(pay(sampleRequest(true)), PayOutcome::Posted);
    const std::vector<std::string> lines = PageLines(tray.printed.at(0).at(0));
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[29], "");
    EXPECT_EQ(lines[30], "    VACATION..........." + std::string("   24.00"));
    EXPECT_EQ(DoubleAt(payRecord(1), prd::Gross), 624.0);
}

TEST_F(PayingTest, ReprintKeepsTheNumberAndTheCounterWrapsAtItsTop)
{
    // 31000 is the last number the counter gives: this check still gets it, and 100 comes next.
    // WriteDefaults makes the file agree with memory before the pay.
    a.ds.Defaults.CheckNumberUSD = 31000;
    WriteDefaults(a.ds);
    dialogs.printer(true);
    a.messages.expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::Yes)
        .expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::No);
    ASSERT_EQ(pay(sampleRequest(true)), PayOutcome::Posted);
    ASSERT_EQ(tray.printed.size(), 2u);
    // Both sheets show 31000, because a reprint is the same check again and must not use up
    // another number.
    for (const PrintDocument& doc : tray.printed) EXPECT_EQ(PageLines(doc.at(0)).at(0), B(70) + " 31000");
    EXPECT_EQ(IntegerAt(payRecord(1), prd::Check), 31000);
    EXPECT_EQ(IntegerAt(bytes("dfl.dta"), DflCheckUsd), 100);
}

TEST_F(PayingTest, CheckGivenUpOrCancelledWritesNothing)
{
    const std::string before = allFiles();
    const DefaultsRecord settings = a.ds.Defaults;

    tray.failures = 1;
    dialogs.printer(true);
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    EXPECT_EQ(pay(sampleRequest(true)), PayOutcome::NotPrinted);
    EXPECT_EQ(allFiles(), before);

    // Now the printer dialog itself is cancelled, which ends the pay without a question, so no
    // message is scripted.
    dialogs.printer(false);
    EXPECT_EQ(pay(sampleRequest(true)), PayOutcome::NotPrinted);
    EXPECT_EQ(allFiles(), before);
    // A number taken in memory only would not show in the files, yet the next pay would skip it.
    // The unary plus hands gtest a temporary value in place of the record's own field.
    EXPECT_EQ(+a.ds.Defaults.JournalNumber, +settings.JournalNumber);
    EXPECT_EQ(+a.ds.Defaults.CheckNumberUSD, +settings.CheckNumberUSD);
    EXPECT_TRUE(tray.printed.empty());
}

TEST_F(PayingTest, AFailedWriteIsReportedAndNotTakenForAPay)
{
    const DefaultsRecord settings = a.ds.Defaults;
    // On Linux /dev/full can be opened but refuses every write for lack of space, so only the pay
    // file fails here.
    a.ds.file(PrdFile).open("/dev/full", PrdLen);
    a.messages.expect("", Buttons::OK, Icon::Exclamation, " Error Number  61");
    EXPECT_EQ(pay(sampleRequest()), PayOutcome::NotWritten);
    // The failed pay record must stop everything after it: no journal number taken, no paid mark,
    // and not even a placeholder in the ledger.
    EXPECT_EQ(+a.ds.Defaults.JournalNumber, +settings.JournalNumber);
    EXPECT_EQ(TextAt(employeeRecord(1), prl::Paid, 1), " ");
    EXPECT_EQ(count("acd.dta", AcdLen), 0u);
}

TEST_F(PayingTest, SummaryRowsOfAPayAndOfAReversal)
{
    ChosenEmployee chosen = employee(100);
    // The first column is this pay and the second the year's total including it, 0 + 600 = 600.00
    // for gross.
    const PreparedPay p = PreparePay(a.ds, chosen, sampleRequest());
    EXPECT_EQ(p.Summary, (std::vector<std::string>{
                             "Gross Pay   600.00   600.00",
                             "Social Ins   37.20    37.20",
                             "Medicare      8.70     8.70",
                             "W'holding    77.29    77.29",
                             "Deductions                 ",
                             "Net Pay     476.81   476.81",
                         }));
    ASSERT_EQ(pay(sampleRequest()), PayOutcome::Posted);
    PayRequest back = sampleRequest();
    back.Boxes.Reverse = true;
    chosen = employee(100);
    const PreparedPay r = PreparePay(a.ds, chosen, back);
    // The year's column is now 600 - 600 = 0, and a zero is shown as blanks, as on the Deductions
    // row. Whole strings are compared, so labels and trailing blanks count too.
    EXPECT_EQ(r.Summary, (std::vector<std::string>{
                             "Gross Pay  -600.00         ",
                             "Social Ins  -37.20         ",
                             "Medicare    -8.70         ",
                             "Withhold  -77.29         ",
                             "Deductions                 ",
                             "Net Pay    -476.81         ",
                         }));
}

} // namespace
} // namespace vezna::test
