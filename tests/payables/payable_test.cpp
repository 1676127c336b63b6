// Payables entered by hand: the item, the supplier and the ledger lines of
// each kind of payable, paid by a printed check, one written outside, or
// held; the check read back from the page; the reprint and its wrap.
#include "payables/payable.h"
#include "tests/payables/suppliers_fixture.h"
#include "tests/support/golden.h"

namespace vezna::test {
namespace {

// Posts payables through PostPayable and reads the outcome back from the files: the item, the
// supplier's totals, the ledger lines, the journal number and the check counters. entry() fills in
// what a user would type, with check number 612 unless a test sets another. Tests that print must
// queue the printer dialog and the reprint answers before posting, because PostPayable asks for
// them while it runs. Since records are appended, each test notes the line or item count first and
// reads from there.
struct Payables : PayablesAgency {
    PayableEntry entry(int16_t code, const char* amount, const char* account, CheckChoice choice,
                       const char* tax = "", const char* date = "10-03-24")
    {
        PayableEntry e;
        e.SupplierRecordNo = supplierRecordNo(code);
        e.SupplierField = std::to_string(code);
        e.Date = date;
        e.Amount = amount;
        e.Tax = tax;
        e.Reference = "INV77";
        e.Description = "ROOMS";
        e.Account = account;
        e.CheckNumber = "612";
        e.Choice = choice;
        return e;
    }
};

TEST_F(Payables, EachKindOfPayablePostsItsItemSupplierAndLines)
{
    const struct Case {
        const char* name;
        int16_t code;
        const char* amount;
        const char* tax;
        const char* account;
        CheckChoice choice;
        const char* date;
        // the item
        const char* status;
        double open;
        double fodAmount;
        // the supplier
        double purchases, payments, balance, future;
        // The expected lines in file order. A journal of 41 or 42 means the first or second number
        // after the one on file when the case starts; 0 stays 0, as on the lines that carry no
        // number.
        std::vector<Line> lines;
        int16_t journal;
    } cases[] = {
        {"USD with tax, held", 102, "110", "10", "530", CheckChoice::Hold, "10-03-24", "Y", 110, 0,
         110, 0, 110, 0,
         {{220, 0, 110, 41}, {530, 100, 0, 0}, {266, 10, 0, 0}, {265, 10, 0, 0}}, 41},
        {"FOD with tax, held", 103, "200", "20", "540", CheckChoice::Hold, "10-03-24", "Y", 200, 250,
         200, 0, 200, 0,
         {{221, 0, 200, 41}, {110, 0, 50, 0}, {540, 225, 0, 0}, {266, 25, 0, 0}, {265, 25, 0, 0}}, 41},
        {"FOD into the FOD bank", 103, "200", "20", "104", CheckChoice::Hold, "10-03-24", "Y", 200, 250,
         200, 0, 200, 0,
         {{221, 0, 200, 41}, {110, 0, 25, 0}, {104, 200, 0, 0}, {266, 25, 0, 0}, {265, 25, 0, 0}}, 41},
        {"USD paid outside", 102, "80", "", "530", CheckChoice::None, "10-03-24", "N", 80, 0,
         80, 80, 0, 0,
         {{220, 0, 80, 41}, {530, 80, 0, 0}, {100, 0, 80, 42}, {220, 80, 0, 0}}, 42},
        {"expenses paid outside from the general bank", 104, "45.50", "", "545", CheckChoice::None, "10-03-24", "N",
         45.5, 0, 45.5, 45.5, 0, 0,
         {{220, 0, 45.5, 41}, {545, 45.5, 0, 0}, {102, 0, 45.5, 42}, {220, 45.5, 0, 0}}, 42},
        {"FOD paid outside from the FOD bank", 103, "40", "", "540", CheckChoice::None, "10-03-24", "N", 40, 50,
         40, 40, 0, 0,
         {{221, 0, 40, 41}, {110, 0, 10, 0}, {540, 50, 0, 0}, {104, 0, 40, 42}, {221, 40, 0, 0}}, 42},
        {"airline held", 101, "300", "", "505", CheckChoice::Hold, "10-03-24", "B", 300, 0,
         300, 0, 300, 0,
         {{220, 0, 300, 41}, {505, 300, 0, 0}}, 41},
        {"airline paid outside", 101, "300", "", "505", CheckChoice::None, "10-03-24", "C", 300, 0,
         300, 300, 0, 0,
         {{220, 0, 300, 41}, {505, 300, 0, 0}, {100, 0, 300, 42}, {220, 300, 0, 0}}, 42},
        {"dated after the year-end", 102, "70", "", "530", CheckChoice::Hold, "05-01-25", "Y", 70, 0,
         70, 0, 70, 70,
         {{220, 0, 70, 41}, {530, 70, 0, 0}}, 41},
    };
    // The FOD cases convert at 1.25. A bill of 200 with 20 tax gives 180 x 1.25 = 225 on the
    // expense account and 25 on 266, while 221 is credited with the bare 200 and 110 with the
    // remaining 50. The line on 265 repeats the one on 266 and is no part of the balance: 200 + 50
    // = 225 + 25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases follow one another in one agency; journal numbers and
        // totals are written as they come out of the first case.
        const int16_t j0 = journalOnFile();
        const std::string s0 = supplier(c.code);
        // With 42 on file at the start of a case, the table's 41 becomes 42 + (41 - 40) = 43.
        auto journal = [&](int16_t j) { return static_cast<int16_t>(j == 0 ? 0 : j0 + (j - 40)); };
        // Records are numbered from 1, so the count plus one is the first record this case will
        // write.
        const size_t firstLine = lineCount() + 1;
        const size_t item = payments() + 1;
        PayableEntry e = entry(c.code, c.amount, c.account, c.choice, c.tax, c.date);
        if (c.code == 101) e.Reference = "12345";
        ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));

        // Asserted, not just expected, because the reads below take the record at this number.
        ASSERT_EQ(payments(), item);
        const std::string p = payment(item);
        EXPECT_EQ(TextAt(p, pyd::Date, 8), c.date);
        EXPECT_EQ(TextAt(p, pyd::Reference, 10), Pad(e.Reference, 10));
        EXPECT_EQ(DoubleAt(p, pyd::Amount), NumericValueReal(c.amount));
        EXPECT_EQ(TextAt(p, pyd::Description, 22), Pad("ROOMS", 22));
        EXPECT_EQ(IntegerAt(p, pyd::Supplier), c.code);
        // A case with an FOD amount of 0 stands for a USD bill, so the flag is derived from it.
        EXPECT_EQ(TextAt(p, pyd::FodFlag, 1), c.fodAmount != 0 ? "Y" : "N");
        EXPECT_DOUBLE_EQ(DoubleAt(p, pyd::FodAmount), c.fodAmount);
        EXPECT_EQ(LongAt(p, pyd::Invoice), 1);
        EXPECT_FLOAT_EQ(SingleAt(p, pyd::Tax), static_cast<float>(NumericValueReal(c.tax)));
        EXPECT_EQ(IntegerAt(p, pyd::Check), 612);
        EXPECT_EQ(TextAt(p, pyd::Status, 1), c.status);
        EXPECT_EQ(DoubleAt(p, pyd::BaseCost), NumericValueReal(c.amount));
        // The open amount stays at the full bill even when it was paid outside; the status letter,
        // N or C against Y or B, tells that nothing is owed.
        EXPECT_DOUBLE_EQ(DoubleAt(p, pyd::Open), c.open);
        EXPECT_EQ(TextAt(p, pyd::Cleared, 1), " ");
        EXPECT_EQ(TextAt(p, pyd::Paid, 1), " ");

        const std::string s = supplier(c.code);
        // Suppliers 102, 101 and 103 come up in several cases and their totals add up, so only the
        // change since s0 can be compared with the table.
        EXPECT_NEAR(DoubleAt(s, pyb::Purchases) - DoubleAt(s0, pyb::Purchases), c.purchases, 1e-9);
        EXPECT_NEAR(DoubleAt(s, pyb::Payments) - DoubleAt(s0, pyb::Payments), c.payments, 1e-9);
        EXPECT_NEAR(DoubleAt(s, pyb::Balance) - DoubleAt(s0, pyb::Balance), c.balance, 1e-9);
        EXPECT_NEAR(DoubleAt(s, pyb::Future) - DoubleAt(s0, pyb::Future), c.future, 1e-9);

        const std::vector<Line> lines = linesFrom(firstLine);
        // The loop indexes both lists by the same i, so a difference in length has to stop the
        // test here.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].account, c.lines[i].account) << i;
            EXPECT_NEAR(lines[i].debit, c.lines[i].debit, 1e-9) << i;
            EXPECT_NEAR(lines[i].credit, c.lines[i].credit, 1e-9) << i;
            EXPECT_EQ(lines[i].journal, journal(c.lines[i].journal)) << i;
        }
        // The flag, reference and check number are checked on the payables line only, which is the
        // first one written for each bill.
        const std::string first = line(firstLine);
        EXPECT_EQ(TextAt(first, acd::BankFlag, 1), "Q");
        EXPECT_EQ(TextAt(first, acd::Reference, 10), Pad(e.Reference, 10));
        EXPECT_EQ(LongAt(first, acd::Check), 612);
        // A held bill moves the journal number by one, a bill paid outside by two: one journal for
        // the bill and one for its payment.
        EXPECT_EQ(journalOnFile(), journal(c.journal));
        // Only a printed check moves a counter.
        EXPECT_EQ(usdCounterOnFile(), 500);
        EXPECT_EQ(fodCounterOnFile(), 700);
    }
}

TEST_F(Payables, APrintedCheckPaysTheBillAndReadsBackLineForLine)
{
    const size_t firstLine = lineCount() + 1;
    dialogs.printer(true);
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    PayableEntry e = entry(102, "1234.56", "530", CheckChoice::Print, "", "");
    e.CheckNumber = "500";
    ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));

    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(tray.printed[0].at(0).scaleHeight, 42);
    EXPECT_EQ(printedPage(), test::GoldenLines("payables/golden/printed_check.txt"));
    EXPECT_EQ(printedPage()[3].size(), 75u);

    const std::string p = payment(payments());
    EXPECT_EQ(TextAt(p, pyd::Date, 8), "15-03-24") << "a blank date is today";
    EXPECT_EQ(TextAt(p, pyd::Status, 1), "T");
    EXPECT_EQ(TextAt(p, pyd::Cleared, 1), "X");
    EXPECT_EQ(TextAt(p, pyd::Paid, 1), "X");
    EXPECT_EQ(DoubleAt(p, pyd::Open), 0);
    EXPECT_EQ(IntegerAt(p, pyd::Check), 500);
    EXPECT_EQ(usdCounterOnFile(), 501);
    EXPECT_EQ(fodCounterOnFile(), 700);
    EXPECT_EQ(journalOnFile(), 42);
    const std::string s = supplier(102);
    EXPECT_DOUBLE_EQ(DoubleAt(s, pyb::Purchases), 1234.56);
    EXPECT_DOUBLE_EQ(DoubleAt(s, pyb::Payments), 1234.56);
    EXPECT_EQ(DoubleAt(s, pyb::Balance), 0);
    EXPECT_EQ(linesFrom(firstLine), (std::vector<Line>{{220, 0, 1234.56, 41}, {530, 1234.56, 0, 0},
                                                      {100, 0, 1234.56, 42}, {220, 1234.56, 0, 0}}));
    // The payment's lines name the check.
    const std::string bank = line(firstLine + 2);
    EXPECT_EQ(TextAt(bank, acd::Reference, 10), Pad("500", 10));
    EXPECT_EQ(LongAt(bank, acd::Check), 500);
}

// A reprint takes the next number even past the limit; only the counter,
// once the last check is out, starts again at 100.
TEST_F(Payables, AReprintTakesTheNextNumberAndTheCounterWrapsPast32000)
{
    a.ds.Defaults.CheckNumberUSD = 31999;
    WriteDefaults(a.ds);
    dialogs.printer(true);
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes)
        .expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes)
        .expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    PayableEntry e = entry(102, "20", "530", CheckChoice::Print);
    e.CheckNumber = "31999";
    ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));
    ASSERT_EQ(tray.printed.size(), 3u);
    const std::string numbers[] = {" 31999 ", " 32000 ", " 32001 "};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(PageLines(tray.printed[i].at(0)).at(0), Blanks(70) + numbers[i]) << i;
    EXPECT_EQ(IntegerAt(payment(payments()), pyd::Check), 32001);
    EXPECT_EQ(usdCounterOnFile(), 100);
}

TEST_F(Payables, AFailedReprintEndsTheRunWithTheCheckAlreadyDelivered)
{
    dialogs.printer(true);
    // Yes to the reprint starts a second copy; Cancel on the printer message then gives that copy
    // up.
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes)
        .expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    PayableEntry e = entry(102, "20", "530", CheckChoice::Print);
    e.CheckNumber = "500";
    tray.failures = 0;
    // The second copy meets a printer that is off.
    FailsAfterFirst backend(tray);
    prn.backend = &backend;
    // The outcome is still Posted, because the first copy is already on paper. The item keeps
    // number 500, and the number tried for the second copy is not used up.
    ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));
    ASSERT_EQ(tray.printed.size(), 1u);
    const std::string p = payment(payments());
    EXPECT_EQ(TextAt(p, pyd::Status, 1), "T") << "a real check never leaves the bill open";
    EXPECT_EQ(IntegerAt(p, pyd::Check), 500);
    EXPECT_EQ(usdCounterOnFile(), 501);
    EXPECT_EQ(DoubleAt(supplier(102), pyb::Balance), 0);
}

// No dialog is queued here: a negative amount must not reach the printer even though Print was
// chosen. The item gets check number 0 and the counter stays where it was.
TEST_F(Payables, ASupplierCreditUnderPrintCheckSettlesWithoutACheck)
{
    const size_t firstLine = lineCount() + 1;
    PayableEntry e = entry(102, "-50", "530", CheckChoice::Print);
    ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));
    EXPECT_TRUE(tray.printed.empty());
    const std::string p = payment(payments());
    EXPECT_EQ(TextAt(p, pyd::Status, 1), "T");
    EXPECT_EQ(IntegerAt(p, pyd::Check), 0);
    // Negative amounts are not written as such. The 50 changes sides, so 220 is debited where a
    // bill would credit it, and the payment reverses that.
    EXPECT_EQ(linesFrom(firstLine),
              (std::vector<Line>{{220, 50, 0, 41}, {530, 0, 50, 0}, {100, 50, 0, 42}, {220, 0, 50, 0}}));
    EXPECT_EQ(DoubleAt(supplier(102), pyb::Balance), 0);
    EXPECT_EQ(usdCounterOnFile(), 500);
}

TEST_F(Payables, PrintedStatusLetters)
{
    // Within the year the class decides: A and R give C, H gives T. A date after the year-end
    // gives W whatever the class, and so does a year-end key of 0, which 10-03-24 lies after.
    const struct {
        char cls;
        const char* date;
        int32_t yearEnd;
        const char* status;
    } cases[] = {
        {'H', "10-03-24", DateKey("31-12-24"), "T"}, {'A', "10-03-24", DateKey("31-12-24"), "C"},
        {'R', "10-03-24", DateKey("31-12-24"), "C"}, {'H', "05-01-25", DateKey("31-12-24"), "W"},
        {'A', "05-01-25", DateKey("31-12-24"), "W"}, {'H', "10-03-24", 0, "W"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintedStatus(c.cls, c.date, c.yearEnd), c.status) << c.cls << c.date;
}

} // namespace
} // namespace vezna::test
