// The year-end close: clients, suppliers, the ledger's buckets and balances,
// the earnings transfer, the employees' totals, and a second close refused.
#include <filesystem>
#include <map>

#include "store/maintenance.h"
#include "store/rebuild.h"
#include "tests/store/maintenance_fixture.h"

namespace vezna {
namespace {

using test::Key;

// ScriptedMessages compares the whole text, so a change of wording in the close fails the tests
// that script these boxes.
const char* const CloseQuestion = "This Clears YTD Totals";
const char* const CloseDone = "Year-End Complete. Change Year-End Date Before New Postings";

// Every test starts with 31 December 2023 as the year-end and 15 February 2024 as today, so
// entries of January 2024 are already past the year-end but not past today.
class Close : public test::MaintenanceTest {
protected:
    void SetUp() override
    {
        test::MaintenanceTest::SetUp();
        setYearEnd(Key(2023, 12, 31));
        agency.clock.setDate(2024, 2, 15);
    }
    // Posts the same amount to both sides, so the ledger stays in balance whatever a test posts.
    // The entry date is set in Detail as well as passed, before the first side is posted.
    void post(int16_t debit, int16_t credit, double amount, const char* date)
    {
        ds().Detail.EntryDate = date;
        PostToAccount(ds(), debit, amount, date, "D", "", "TEST", "", 0);
        PostToAccount(ds(), credit, amount, date, "C", "", "TEST", "", 0);
    }
    // Returns a copy read from the file. A copy taken before a close does not follow it, so the
    // tests call this again afterwards.
    AccountRecord account(int16_t number)
    {
        int32_t n = 0;
        EXPECT_TRUE(FindAccount(ds(), number, &n)) << number;
        AccountRecord a;
        ds().file(AccFile).get(n, a);
        return a;
    }
    // For a close that should succeed: both boxes are scripted first, in the order they appear,
    // and answered OK by default. A refused or failing close must script its own boxes, because an
    // expected box that is never shown fails the test.
    bool close()
    {
        agency.messages.expect(CloseQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
        agency.messages.expect(CloseDone, Buttons::OK, Icon::Exclamation, "Attention");
        return YearEndClose(ds());
    }
};

TEST_F(Close, RollsTheLedgerIntoTheNewYearAndTransfersTheEarnings)
{
    // Revenue 10150 with 150 after the year-end; expense 1030 with 30 after.
    post(102, 440, 2400, "15-06-23");
    post(120, 440, 7600, "20-11-23");
    post(102, 440, 100, "15-01-24");
    post(120, 440, 50, "10-01-24");
    post(660, 220, 1000, "10-08-23");
    post(660, 220, 30, "12-01-24");
    EXPECT_NEAR(test::LedgerDifference(ds()), 0, 1e-9);
    // Current earnings include the entries after the year-end: 10150 - 1030 = 9120. Of this, 9000
    // belongs to the closed year and 120 to the new one.
    ASSERT_NEAR(account(360).Balance, 9120, 1e-9);
    // Taken after the postings and before the close, to compare with the acc.tot that the close
    // leaves behind.
    const std::string before = bytes("acc.dta");

    ASSERT_TRUE(close());

    const AccountRecord revenue = account(440);
    // Only what was posted after the year-end remains: 10150 - 10000 = 150.
    EXPECT_DOUBLE_EQ(revenue.Balance, 150);
    EXPECT_DOUBLE_EQ(revenue.CreditTotal, 150);
    EXPECT_DOUBLE_EQ(revenue.DebitTotal, 0);
    EXPECT_DOUBLE_EQ(revenue.FutureTotal, 0);
    // PriorMonthTotal counts months from 0 and monthTotal from 1, so June is index 5 here but
    // month 6 below.
    EXPECT_DOUBLE_EQ(revenue.PriorMonthTotal[5], 2400);   // June
    EXPECT_DOUBLE_EQ(revenue.PriorMonthTotal[10], 7600);  // November
    EXPECT_DOUBLE_EQ(revenue.monthTotal(1), 150);         // January, from the future bucket
    EXPECT_DOUBLE_EQ(revenue.monthTotal(6), 0);
    EXPECT_DOUBLE_EQ(revenue.FutureMonthTotal[0], 0);

    const AccountRecord expense = account(660);
    EXPECT_DOUBLE_EQ(expense.Balance, 30);
    EXPECT_DOUBLE_EQ(expense.DebitTotal, 30);
    EXPECT_DOUBLE_EQ(expense.CreditTotal, 0);

    // The bank keeps its balance; the year's part opens January.
    const AccountRecord bank = account(102);
    EXPECT_DOUBLE_EQ(bank.Balance, 2500);
    EXPECT_DOUBLE_EQ(bank.DebitTotal, 2500);
    EXPECT_DOUBLE_EQ(bank.CreditTotal, 0);
    // January holds its own 100 plus the 2400 carried over from June, which now counts as the
    // opening balance.
    EXPECT_DOUBLE_EQ(bank.monthTotal(1), 100 + 2400);
    const AccountRecord payable = account(220);
    EXPECT_DOUBLE_EQ(payable.CreditTotal, 1030);
    EXPECT_DOUBLE_EQ(payable.monthTotal(1), 30 + 1000);

    // Earnings of the closed year, 10000 - 1000, go to retained earnings.
    const AccountRecord current = account(360);
    // 9120 less the 9000 transferred leaves 120, which is the new year's 150 of revenue less 30 of
    // expense.
    EXPECT_DOUBLE_EQ(current.Balance, 120);
    EXPECT_DOUBLE_EQ(current.CreditTotal, 120);
    EXPECT_DOUBLE_EQ(current.DebitTotal, 0);
    EXPECT_DOUBLE_EQ(current.FutureTotal, 0);
    const AccountRecord retained = account(359);
    EXPECT_DOUBLE_EQ(retained.Balance, 9000);
    EXPECT_DOUBLE_EQ(retained.CreditTotal, 9000);
    // The transfer is dated like an opening balance, so it lands in January too.
    EXPECT_DOUBLE_EQ(retained.monthTotal(1), 9000);

    EXPECT_NEAR(test::LedgerDifference(ds()), 0, 1e-9);
    EXPECT_EQ(bytes("acc.tot"), before);
}

TEST_F(Close, OpeningBalancesGoToTheMonthAfterTheYearEnd)
{
    // The last case checks that a November year-end opens in month 12 and does not wrap to 1.
    const std::pair<int32_t, int> cases[] = {{Key(2023, 12, 31), 1}, {Key(2023, 6, 30), 7}, {Key(2023, 11, 30), 12}};
    for (const auto& [yearEnd, month] : cases) {
        // A new agency for each case, as balances and the closed mark would carry over from the
        // last one. It has its own message boxes, so the fixture's close() cannot be used.
        test::Agency fresh;
        fresh.load();
        fresh.ds.Defaults.YearEndKey = yearEnd;
        WriteDefaults(fresh.ds);
        // 1 March 2023 lies on or before each of the three year-ends, so the 500 belongs to the
        // closed year in every case.
        fresh.ds.Detail.EntryDate = "01-03-23";
        PostToAccount(fresh.ds, 102, 500, "01-03-23", "D", "", "T", "", 0);
        PostToAccount(fresh.ds, 440, 500, "01-03-23", "C", "", "T", "", 0);
        fresh.messages.expect(CloseQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
        fresh.messages.expect(CloseDone, Buttons::OK, Icon::Exclamation, "Attention");
        ASSERT_TRUE(YearEndClose(fresh.ds));
        int32_t n = 0;
        AccountRecord bank, retained;
        ASSERT_TRUE(FindAccount(fresh.ds, 102, &n));
        fresh.ds.file(AccFile).get(n, bank);
        ASSERT_TRUE(FindAccount(fresh.ds, 359, &n));
        fresh.ds.file(AccFile).get(n, retained);
        // Checking all twelve months also catches an amount that is in the right month and in
        // another one as well. Revenue of 500 with no expense makes retained earnings 500 too.
        for (int m = 1; m <= 12; ++m) {
            EXPECT_DOUBLE_EQ(bank.monthTotal(m), m == month ? 500 : 0) << yearEnd << " month " << m;
            EXPECT_DOUBLE_EQ(retained.monthTotal(m), m == month ? 500 : 0) << yearEnd << " month " << m;
        }
    }
}

TEST_F(Close, ClientsSuppliersAndEmployeesStartTheNewYear)
{
    ClientRecord c;
    ds().file(RcvFile).get(1, c);
    c.TotalPurchases = 5000;
    c.FutureAmount = 200;
    c.Balance = 500;
    c.LastYearPurchases = 4000;
    c.TotalPayments = 4500;
    ds().file(RcvFile).put(1, c);
    SupplierRecord s;
    ds().file(PybFile).get(1, s);
    s.TotalPurchases = 3000;
    s.FuturePurchases = 100;
    s.Balance = 250;
    s.LastYearPurchases = 2000;
    ds().file(PybFile).put(1, s);
    // One pay on each side of the year-end, 500 before and 400 after, so the expected 400 shows
    // which one was counted.
    append(PrdFile, Pay("10-12-23", 100, 500));
    append(PrdFile, Pay("10-01-24", 100, 400));
    // The copies are taken after the edits above, so the backups must hold these edited records.
    const std::string rcv = bytes("rcv.dta"), pyb = bytes("pyb.dta"), prl = bytes("prl.dta"), prd = bytes("prd.dta");
    LoadDataFiles(ds());

    ASSERT_TRUE(close());

    ds().file(RcvFile).get(1, c);
    EXPECT_DOUBLE_EQ(c.YearBeforePurchases, 4000);
    EXPECT_DOUBLE_EQ(c.LastYearPurchases, 5000);
    EXPECT_DOUBLE_EQ(c.TotalPurchases, 200);
    // Payments are set so that purchases less payments still give the balance: 200 - (-300) = 500.
    // The supplier follows the same rule below: 100 - (-150) = 250.
    EXPECT_DOUBLE_EQ(c.TotalPayments, -300);
    EXPECT_DOUBLE_EQ(c.Balance, 500);
    EXPECT_DOUBLE_EQ(c.FutureAmount, 0);
    ds().file(PybFile).get(1, s);
    EXPECT_DOUBLE_EQ(s.YearBeforePurchases, 2000);
    EXPECT_DOUBLE_EQ(s.LastYearPurchases, 3000);
    EXPECT_DOUBLE_EQ(s.TotalPurchases, 100);
    EXPECT_DOUBLE_EQ(s.TotalPayments, -150);
    EXPECT_DOUBLE_EQ(s.Balance, 250);
    EXPECT_DOUBLE_EQ(s.FuturePurchases, 0);
    EmployeeRecord e;
    ds().file(PrlFile).get(1, e);
    EXPECT_DOUBLE_EQ(e.YtdNetPay, 400);  // the pays of 2024 only
    EXPECT_EQ(bytes("prd.dta"), prd);   // the pays themselves stay
    EXPECT_EQ(bytes("rcv.tot"), rcv);
    EXPECT_EQ(bytes("pyb.tot"), pyb);
    EXPECT_EQ(bytes("prl.bak"), prl);
    // Every record keeps its number, so the indexes stay as they were.
    EXPECT_TRUE(FindClient(ds(), c.ClientNumber, c));
}

TEST_F(Close, WithNoYearEndEveryTotalBecomesZero)
{
    // Replaces the year-end from SetUp; a key of 0 means none is set.
    setYearEnd(0);
    post(102, 440, 700, "15-06-23");
    ClientRecord c;
    ds().file(RcvFile).get(1, c);
    c.TotalPurchases = 5000;
    c.TotalPayments = 4500;
    c.Balance = 500;
    ds().file(RcvFile).put(1, c);
    SupplierRecord s;
    ds().file(PybFile).get(1, s);
    s.TotalPurchases = 3000;
    s.TotalPayments = 2750;
    s.Balance = 250;
    ds().file(PybFile).put(1, s);
    EmployeeRecord e;
    ds().file(PrlFile).get(1, e);
    e.YtdNetPay = 900;
    ds().file(PrlFile).put(1, e);

    ASSERT_TRUE(close());

    ds().file(RcvFile).get(1, c);
    // Last year's purchases are 0, not 5000: without a year-end the totals are cleared and not
    // moved back a year.
    for (double v : {double(c.TotalPurchases), double(c.TotalPayments), double(c.Balance), double(c.LastYearPurchases)})
        EXPECT_EQ(v, 0);
    ds().file(PybFile).get(1, s);
    for (double v : {double(s.TotalPurchases), double(s.TotalPayments), double(s.Balance), double(s.LastYearPurchases)})
        EXPECT_EQ(v, 0);
    const AccountRecord bank = account(102), revenue = account(440);
    for (const AccountRecord& a : {bank, revenue}) {
        EXPECT_EQ(double(a.Balance), 0);
        EXPECT_EQ(double(a.DebitTotal), 0);
        EXPECT_EQ(double(a.CreditTotal), 0);
        EXPECT_EQ(a.monthTotal(6), 0);
        // The ledger's months do move to the prior year even here. The debited bank and the
        // credited revenue both hold a positive 700.
        EXPECT_EQ(double(a.PriorMonthTotal[5]), 700);
    }
    EXPECT_EQ(double(account(360).Balance), 0);
    ds().file(PrlFile).get(1, e);
    EXPECT_EQ(double(e.YtdNetPay), 0);
    // No year-end is no closed year: nothing is recorded.
    EXPECT_EQ(ClosedYearEndKey(ds().Defaults), 0);
}

TEST_F(Close, ASecondCloseOfTheSameYearIsRefused)
{
    post(102, 440, 700, "15-06-23");
    ASSERT_TRUE(close());
    // The closed year-end is recorded behind the access-code hash.
    EXPECT_EQ(test::LongAt(bytes("dfl.dta"), 765), Key(2023, 12, 31));
    EXPECT_TRUE(YearEndAlreadyClosed(ds().Defaults));
    // After the first close acc.tot holds the ledger from before it. A second close that got as
    // far as its backup would replace that copy with closed figures.
    const std::string acc = bytes("acc.dta"), tot = bytes("acc.tot");

    // The refusal is the only box scripted, so it must come before the question is asked.
    agency.messages.expect("This Year-End Is Already Closed. Change Year-End Date Before Closing Again", Buttons::OK,
                           Icon::Exclamation, "Attention!");
    EXPECT_FALSE(YearEndClose(ds()));
    EXPECT_EQ(bytes("acc.dta"), acc);
    EXPECT_EQ(bytes("acc.tot"), tot);

    // The next year-end may be closed in its turn, and the mark survives a
    // reload.
    setYearEnd(Key(2024, 12, 31));
    LoadDataFiles(ds());
    // The mark still names 2023 while the year-end is now 2024; a year counts as closed only when
    // the two agree.
    EXPECT_FALSE(YearEndAlreadyClosed(ds().Defaults));
    EXPECT_EQ(ClosedYearEndKey(ds().Defaults), Key(2023, 12, 31));
    agency.clock.setDate(2025, 1, 5);
    EXPECT_TRUE(close());
}

TEST_F(Close, AFailureWhileBuildingChangesNoFileAndRecordsNothing)
{
    post(102, 440, 700, "15-06-23");
    // The defaults file is included because the closed mark is written there.
    const char* files[] = {"rcv.dta", "pyb.dta", "acc.dta", "prl.dta", "dfl.dta"};
    std::map<std::string, std::string> before;
    for (const char* f : files) before[f] = bytes(f);
    // The flush of the last new file (the employees') fails.
    int syncs = 0;
    // The new files are flushed in the order clients, suppliers, ledger, employees, so the fourth
    // flush fails when three new files are already complete.
    DiskStepHook = [&](const char* step) {
        if (std::string(step) == "sync file" && ++syncs == 4) throw FileError(ErrDeviceIO, "flush failed");
    };
    agency.messages.expect(CloseQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
    // The error ends as a box with its number and a false result; it does not leave YearEndClose
    // as an exception.
    agency.messages.expect("Error Number 57", Buttons::OK, Icon::Exclamation, "Attention!");
    EXPECT_FALSE(YearEndClose(ds()));
    // The hook is global and refers to the local counter, so it must be cleared before the test
    // returns.
    DiskStepHook = nullptr;
    for (const char* f : files) EXPECT_EQ(bytes(f), before[f]) << f;
    // No backup may appear, since no file was replaced, and the new files already built must be
    // removed as well.
    for (const char* f : {"rcv.tot", "pyb.tot", "acc.tot", "prl.bak", "rcv.new", "pyb.new", "acc.new", "prl.new"})
        EXPECT_FALSE(std::filesystem::exists(agency.dir.file(f))) << f;
    EXPECT_FALSE(YearEndAlreadyClosed(ds().Defaults));
}

} // namespace
} // namespace vezna
