// Sales tax and payroll remittances: what Display counts over a period, the
// payment item, the postings and the marks of a Post, and the check's stub.
#include "payables/payable.h"
#include "payables/remittance.h"
#include "store/posting.h"
#include "tests/payables/suppliers_fixture.h"

namespace vezna::test {
namespace {

// Checks remittances in two steps: ShowRemittanceTotals counts the unremitted tax or payroll
// records of a period, and PostRemittance pays the totals handed to it and marks the records
// behind them, without counting again. SetUp writes the tax rates, salesTaxLines or addPay
// supplies the records, and post sends the payment to supplier 105. The order matters: records
// must be on file before the totals are taken, and the printer and reprint answers queued before a
// printing post. The marks left by a post keep the same records out of a later count.
struct Remittances : PayablesAgency {
    void SetUp() override
    {
        PayablesAgency::SetUp();
        DefaultsRecord& d = a.ds.Defaults;
        // The employer's rates equal the employee's, so the employer's share doubles Social
        // Security and Medicare in the payroll tests. Other rates would change the expected 186
        // and 43.50.
        d.SocSecRate = 0.062f;
        d.SocSecEmployerRate = 0.062f;
        d.MedicareRate = 0.0145f;
        d.MedicareEmployerRate = 0.0145f;
        WriteDefaults(a.ds);
    }

    // A line of account 265 as an invoice's sales tax posts it.
    size_t taxCollected(double amount, const char* date, int16_t remitted = 0)
    {
        // The ledger line is a buffer shared by postings. It is cleared first so that nothing of
        // an earlier line remains, and the date and mark are set after that, as clearing would
        // wipe them.
        ClearAccountDetailRecord(a.ds.Detail);
        a.ds.Detail.EntryDate = date;
        a.ds.Detail.RemittedMark = remitted;
        PostToAccount(a.ds, 265, amount, date, "C", "I", "CLIENT", "INV", 0);
        // Put back to 0, or the next posting could carry the mark and be left out of the count.
        a.ds.Detail.RemittedMark = 0;
        return lineCount();
    }
    // A bill with its sales-tax credit, through the payables.
    void taxPaid(double tax, const char* date)
    {
        PayableEntry e;
        e.SupplierRecordNo = supplierRecordNo(102);
        e.SupplierField = "102";
        e.Date = date;
        e.Amount = "112";
        // to_string turns 12 into 12.000000, which the payables read as 12; the bill's 112 plays
        // no part in the tax counts.
        e.Tax = std::to_string(tax);
        e.Reference = "R";
        e.Account = "530";
        e.CheckNumber = "1";
        e.Choice = CheckChoice::Hold;
        ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));
    }
    // For February 80 + 45.50 = 125.50 is counted as tax and 12 as credit. The March 30 lies
    // outside the period and the 10 is already marked, so both test what must be left out.
    void salesTaxLines()
    {
        feb80 = taxCollected(80, "05-02-24");
        feb45 = taxCollected(45.5, "20-02-24");
        mar30 = taxCollected(30, "05-03-24");
        taxPaid(12, "10-02-24");
        credit12 = lineCount();  // the credit's line of 265, after its 266 line
        remitted10 = taxCollected(10, "15-02-24", 100);
    }
    RemittanceOutcome post(RemittanceMode mode, const RemittanceTotals& t, const char* check, bool print)
    {
        return PostRemittance(a.ds, prn, mode, t, RemittanceRequest{supplierRecordNo(105), "", check, print});
    }
    int16_t remittedMark(size_t n) const { return IntegerAt(line(n), acd::Remitted); }
    std::string remitFlag(size_t n) const { return TextAt(RecordAt(a.bytes("prd.dta"), PrdLen, n), prd::Remit, 1); }

    size_t feb80 = 0, feb45 = 0, mar30 = 0, credit12 = 0, remitted10 = 0;
};

TEST_F(Remittances, SalesTaxOverAPeriodIsCountedPaidAndMarked)
{
    salesTaxLines();
    const RemittanceTotals t = ShowRemittanceTotals(a.ds, RemittanceMode::SalesTax, "01-02-24", "29-02-24");
    EXPECT_DOUBLE_EQ(t.TotalTax, 125.5);
    EXPECT_DOUBLE_EQ(t.TaxCredit, 12);
    EXPECT_DOUBLE_EQ(t.Balance, 113.5);
    EXPECT_EQ(RemittancePanelLines(RemittanceMode::SalesTax, t),
              (std::vector<std::string>{" TOTAL TAX:    125.50", " TAX CREDIT:    12.00", " BALANCE:      113.50"}));

    const size_t firstLine = lineCount() + 1;
    const int16_t journal = static_cast<int16_t>(journalOnFile() + 1);
    dialogs.printer(true);
    a.messages.expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::No);
    ASSERT_EQ(static_cast<int>(post(RemittanceMode::SalesTax, t, "", true)),
              static_cast<int>(RemittanceOutcome::Posted));

    const std::vector<std::string> page = printedPage();
    ASSERT_EQ(page.size(), 26u);
    EXPECT_EQ(page[0], Blanks(70) + " 500 ");
    EXPECT_EQ(page[5], Blanks(53) + "15-03-24" + Blanks(4) + "    113.50");
    EXPECT_EQ(page[6], "      STATE TAX BOARD");
    // Taking the lines from 19 to the end makes the comparison fail on an extra line as well as on
    // a wrong one.
    const std::vector<std::string> stub(page.begin() + 19, page.end());
    EXPECT_EQ(stub, (std::vector<std::string>{
                        "      " + Pad("STATE TAX BOARD", 32) + "   ACCOUNT: 12-3456789    15-03-24",
                        "",
                        "      TAX REMITTANCE FOR PERIOD: 01-02-24 to 29-02-24",
                        "",
                        "      TOTAL TAX:      125.50",
                        "      TAX CREDITS:     12.00",
                        "      BALANCE:      " + Blanks(13) + "  113.50",
                    }));

    const std::string item = payment(payments());
    EXPECT_EQ(TextAt(item, pyd::Date, 8), "15-03-24");
    EXPECT_EQ(DoubleAt(item, pyd::Open), 113.5);
    EXPECT_EQ(TextAt(item, pyd::Payee, 32), Pad("STATE TAX BOARD", 32));
    EXPECT_EQ(IntegerAt(item, pyd::Supplier), 105);
    EXPECT_EQ(IntegerAt(item, pyd::Check), 500);
    EXPECT_EQ(TextAt(item, pyd::Status, 1), "T");
    EXPECT_EQ(IntegerAt(item, pyd::OtherMark), 100);
    EXPECT_EQ(TextAt(item, pyd::Reference, 10), "TAX PAID  ");
    EXPECT_EQ(TextAt(item, pyd::FodFlag, 1), "N");
    EXPECT_EQ(usdCounterOnFile(), 501);
    EXPECT_EQ(journalOnFile(), journal);

    const std::string s = supplier(105);
    // The remittance is booked as bought and paid in one step, 113.50 on both sides, so the
    // balance stays 0.
    EXPECT_EQ(DoubleAt(s, pyb::Purchases), 113.5);
    EXPECT_EQ(DoubleAt(s, pyb::Payments), 113.5);
    EXPECT_EQ(DoubleAt(s, pyb::Balance), 0);

    EXPECT_EQ(linesFrom(firstLine), (std::vector<Line>{{100, 0, 113.5, journal}, {265, 113.5, 0, 0}}));
    EXPECT_EQ(remittedMark(firstLine), 0) << "the mark goes on the 265 debit only";
    EXPECT_EQ(remittedMark(firstLine + 1), 100);
    EXPECT_EQ(LongAt(line(firstLine), acd::Check), 500);
    EXPECT_EQ(TextAt(line(firstLine), acd::Reference, 10), Pad("500", 10));
    EXPECT_EQ(a.ds.Detail.RemittedMark, 0) << "the shared ledger line keeps no mark";

    for (size_t n : {feb80, feb45, credit12, remitted10}) EXPECT_EQ(remittedMark(n), 100) << n;
    EXPECT_EQ(remittedMark(mar30), 0);

    // Counted once: February is paid; March holds its own tax only.
    const RemittanceTotals again = ShowRemittanceTotals(a.ds, RemittanceMode::SalesTax, "01-02-24", "29-02-24");
    EXPECT_EQ(again.Balance, 0);
    EXPECT_TRUE(again.Records.empty());
    // The payment is dated 15-03-24, inside March. The credit of 0 below shows that its own 265
    // debit of 113.50, which bears the mark, is not taken for a tax credit.
    const RemittanceTotals march = ShowRemittanceTotals(a.ds, RemittanceMode::SalesTax, "01-03-24", "31-03-24");
    EXPECT_EQ(march.TotalTax, 30);
    EXPECT_EQ(march.TaxCredit, 0);
}

TEST_F(Remittances, PostMarksWhatDisplayCountedNotWhatCameLater)
{
    salesTaxLines();
    const RemittanceTotals t = ShowRemittanceTotals(a.ds, RemittanceMode::SalesTax, "01-02-24", "29-02-24");
    // Dated inside the period but posted after the totals were taken. A post that searched the
    // period again would mark this 7 although the payment is for 113.50.
    const size_t late = taxCollected(7, "25-02-24");
    ASSERT_EQ(static_cast<int>(post(RemittanceMode::SalesTax, t, "640", false)),
              static_cast<int>(RemittanceOutcome::Posted));
    EXPECT_EQ(remittedMark(late), 0) << "not paid by this remittance";
    EXPECT_EQ(DoubleAt(payment(payments()), pyd::Open), 113.5);
    EXPECT_EQ(IntegerAt(payment(payments()), pyd::Check), 640);
    EXPECT_EQ(usdCounterOnFile(), 641);
    EXPECT_TRUE(tray.printed.empty());
}

TEST_F(Remittances, PostWithoutDisplayPaysNothingAndMarksNothing)
{
    salesTaxLines();
    const size_t lines = lineCount();
    // Comparing the whole file shows that no old line was marked either, which a count of lines
    // alone would miss. The payment record is still added, with 0 open.
    const std::string acdBefore = a.bytes("acd.dta");
    ASSERT_EQ(static_cast<int>(post(RemittanceMode::SalesTax, RemittanceTotals{}, "", true)),
              static_cast<int>(RemittanceOutcome::Posted));
    EXPECT_TRUE(tray.printed.empty()) << "no check for nothing";
    EXPECT_EQ(lineCount(), lines);
    EXPECT_EQ(a.bytes("acd.dta"), acdBefore);
    EXPECT_EQ(DoubleAt(payment(payments()), pyd::Open), 0);
}

TEST_F(Remittances, PayrollDeductionsWithTheEmployersShare)
{
    // The amounts are withholding, Medicare and Social Security: 100 + 50 = 150, (14.50 + 7.25) x
    // 2 = 43.50 and (62 + 31) x 2 = 186. Withholding has no employer's share and is not doubled.
    addPay("15-02-24", 100, 14.5, 62);
    addPay("29-02-24", 50, 7.25, 31);
    // Inside the period but flagged N, that is, already remitted; its large amounts would show at
    // once in the totals.
    addPay("10-02-24", 999, 99, 99, "N");
    addPay("05-03-24", 70, 7, 7);
    const RemittanceTotals t = ShowRemittanceTotals(a.ds, RemittanceMode::Payroll, "01-02-24", "29-02-24");
    EXPECT_DOUBLE_EQ(t.Withholding, 150);
    EXPECT_DOUBLE_EQ(t.Medicare, 43.5);
    EXPECT_DOUBLE_EQ(t.SocSec, 186);
    EXPECT_DOUBLE_EQ(t.Total, 379.5);
    EXPECT_EQ(RemittancePanelLines(RemittanceMode::Payroll, t),
              (std::vector<std::string>{"      SST :    186.00", "      MED:     43.50", "      WHT:    150.00",
                                        "      TOT:    379.50"}));

    const size_t firstLine = lineCount() + 1;
    const int16_t journal = static_cast<int16_t>(journalOnFile() + 1);
    dialogs.printer(true);
    a.messages.expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::No);
    ASSERT_EQ(static_cast<int>(post(RemittanceMode::Payroll, t, "", true)),
              static_cast<int>(RemittanceOutcome::Posted));
    const std::vector<std::string> page = printedPage();
    const std::vector<std::string> stub(page.begin() + 19, page.end());
    EXPECT_EQ(stub, (std::vector<std::string>{
                        "      " + Pad("STATE TAX BOARD", 32) + "   ACCOUNT: 12-3456789    15-03-24",
                        "",
                        "      REMITTANCE FOR PERIOD: 01-02-24 to 29-02-24",
                        "",
                        "      SOCIAL SECURITY TAX:       186.00",
                        "      MEDICARE TAX:               43.50",
                        "      WITHHOLDING TAX:           150.00",
                        "      TOTAL:                              379.50",
                    }));

    // Bank 102 is credited with 379.50. Social Security, Medicare and withholding follow in that
    // order, each debited to its own account and then to 250 with the same amount.
    EXPECT_EQ(linesFrom(firstLine), (std::vector<Line>{{102, 0, 379.5, journal},
                                                      {231, 186, 0, 0},
                                                      {250, 186, 0, 0},
                                                      {232, 43.5, 0, 0},
                                                      {250, 43.5, 0, 0},
                                                      {233, 150, 0, 0},
                                                      {250, 150, 0, 0}}));
    const std::string item = payment(payments());
    EXPECT_EQ(TextAt(item, pyd::Reference, 10), "DEDUCTIONS");
    EXPECT_EQ(DoubleAt(item, pyd::Open), 379.5);
    EXPECT_EQ(IntegerAt(item, pyd::Check), 500);
    // The first two were turned to N by the post; the third was N from the start.
    EXPECT_EQ(remitFlag(1), "N");
    EXPECT_EQ(remitFlag(2), "N");
    EXPECT_EQ(remitFlag(3), "N");
    EXPECT_EQ(remitFlag(4), "Y") << "outside the period";
    EXPECT_EQ(usdCounterOnFile(), 501);
}

TEST_F(Remittances, AZeroEmployeeRateLeavesThatTotalAsCounted)
{
    // With the employee's rate at 0 no employer's share is added: Medicare stays 5 while Social
    // Security still goes from 6 to 12.
    a.ds.Defaults.MedicareRate = 0;
    addPay("15-02-24", 10, 5, 6);
    const RemittanceTotals t = ShowRemittanceTotals(a.ds, RemittanceMode::Payroll, "01-02-24", "29-02-24");
    EXPECT_DOUBLE_EQ(t.Medicare, 5);
    EXPECT_DOUBLE_EQ(t.SocSec, 12);
}

// A reprint of check 32000 is 32001; the counter starts again at 100 only
// after it.
TEST_F(Remittances, TheCounterPast32000StartsAgainAt100AfterTheReprint)
{
    salesTaxLines();
    const RemittanceTotals t = ShowRemittanceTotals(a.ds, RemittanceMode::SalesTax, "01-02-24", "29-02-24");
    dialogs.printer(true);
    a.messages.expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::Yes)
        .expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::No);
    // The empty check number makes the post start from this value: the first print takes 32000,
    // the reprint 32001, and the payment keeps the later one.
    a.ds.Defaults.CheckNumberUSD = 32000;
    ASSERT_EQ(static_cast<int>(post(RemittanceMode::SalesTax, t, "", true)),
              static_cast<int>(RemittanceOutcome::Posted));
    ASSERT_EQ(tray.printed.size(), 2u);
    EXPECT_EQ(PageLines(tray.printed[0].at(0)).at(0), Blanks(70) + " 32000 ");
    EXPECT_EQ(PageLines(tray.printed[1].at(0)).at(0), Blanks(70) + " 32001 ");
    EXPECT_EQ(IntegerAt(payment(payments()), pyd::Check), 32001);
    EXPECT_EQ(usdCounterOnFile(), 100);
}

TEST_F(Remittances, TypedCheckNumbersAboveTheirLimitStartAt100)
{
    // The limit itself is allowed: 32000 for sales tax, 31000 for payroll. A number above it
    // becomes 100, so payroll with the counter at 31500 uses 100.
    const struct {
        RemittanceMode mode;
        const char* typed;
        int16_t counter;
        int16_t check;
    } cases[] = {
        {RemittanceMode::SalesTax, "32000", 500, 32000}, {RemittanceMode::SalesTax, "32001", 500, 100},
        {RemittanceMode::Payroll, "31000", 500, 31000},  {RemittanceMode::Payroll, "31001", 500, 100},
        // An empty field takes the counter, under the same rule; never 0.
        {RemittanceMode::Payroll, "", 31500, 100},        {RemittanceMode::SalesTax, "", 700, 700},
    };
    for (const auto& c : cases) {
        // Set anew in each round, because the post before has moved the counter.
        a.ds.Defaults.CheckNumberUSD = c.counter;
        // Empty totals suffice: the payment record is added and the number used up even when
        // nothing is paid.
        ASSERT_EQ(static_cast<int>(post(c.mode, RemittanceTotals{}, c.typed, false)),
                  static_cast<int>(RemittanceOutcome::Posted));
        EXPECT_EQ(IntegerAt(payment(payments()), pyd::Check), c.check) << c.typed;
        // The counter moves one past the number used, so 700 gives 701 and payroll's 31000 gives
        // 31001. After 32000 it goes back to 100 at once, without a reprint.
        EXPECT_EQ(usdCounterOnFile(), c.check == 32000 ? 100 : c.check + 1) << c.typed;
    }
}

} // namespace
} // namespace vezna::test
