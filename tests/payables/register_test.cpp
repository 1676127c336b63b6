// The payables register: a supplier's open items listed, selected, part
// paid and paid by one payment and one check; what each step leaves in
// pyd.dta, pyb.dta, acd.dta and dfl.dta.
#include "payables/payable.h"
#include "payables/register.h"
#include "tests/payables/suppliers_fixture.h"

namespace vezna::test {
namespace {

// Runs a supplier's open items through the payables register and checks the files afterwards.
// SetUp books the items, list fills the register, Select and PartPay build the selection, and
// accept pays it as one payment; confirm must come before accept, because the posting asks a
// question. Select takes a row of the listing, while PartPay and Remove take a place in the
// selection. Ledger lines and payments are counted just before accept and compared after it.
struct Register : PayablesAgency {
    void SetUp() override
    {
        PayablesAgency::SetUp();
        // Supplier 102 ends with 100, 250 and 40 open, in this order, so the tests select them as
        // rows 0, 1 and 2.
        itemA = hold(102, "100", "10-03-24", "R1", "ROOMS");
        itemB = hold(102, "250", "11-03-24", "R2", "SUITE");
        itemC = hold(102, "40", "12-03-24", "R3", "BREAKFAST");
        hold(103, "75", "12-03-24", "R4", "OTHER SUPPLIER");
        // With Choice None the 30 is booked and settled at once: it is not listed, but it counts
        // in the supplier's totals, giving purchases of 390 + 30 = 420 and payments of 30 before a
        // test pays anything.
        PayableEntry settled = entryFor(102, "30", "13-03-24", "R5", "SETTLED");
        settled.Choice = CheckChoice::None;
        ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, settled)), static_cast<int>(PayableOutcome::Posted));
        journalBefore = journalOnFile();
    }
    PayableEntry entryFor(int16_t code, const char* amount, const char* date, const char* ref, const char* desc)
    {
        PayableEntry e;
        e.SupplierRecordNo = supplierRecordNo(code);
        e.SupplierField = std::to_string(code);
        e.Date = date;
        e.Amount = amount;
        e.Reference = ref;
        e.Description = desc;
        e.Account = code == 103 ? "540" : "530";
        e.CheckNumber = "1";
        e.Choice = CheckChoice::Hold;
        return e;
    }
    int32_t hold(int16_t code, const char* amount, const char* date, const char* ref, const char* desc)
    {
        EXPECT_EQ(static_cast<int>(PostPayable(a.ds, prn, entryFor(code, amount, date, ref, desc))),
                  static_cast<int>(PayableOutcome::Posted));
        // A new payment is appended, so the count of records right after posting is also the
        // number of the record just added.
        return static_cast<int32_t>(payments());
    }
    void list(int16_t code = 102) { reg.List(a.ds, supplierRecordNo(code), false); }
    // An empty check takes the next number of the bank's counter, and an empty date gives
    // 15-03-24, as the first payment test shows with check 500.
    AcceptOutcome accept(const char* check = "", bool print = true, const char* date = "")
    {
        return reg.Accept(a.ds, prn, RegisterAccept{date, check, print});
    }
    void confirm() { a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!"); }
    std::vector<int32_t> listedRecords() const
    {
        std::vector<int32_t> out;
        for (const RegisterRow& r : reg.Listed()) out.push_back(r.RecordNo);
        return out;
    }

    PayablesRegister reg;
    int32_t itemA = 0, itemB = 0, itemC = 0;
    int16_t journalBefore = 0;
};

TEST_F(Register, ListsTheSuppliersOpenItemsInFileOrder)
{
    list();
    EXPECT_EQ(listedRecords(), (std::vector<int32_t>{itemA, itemB, itemC}));
    ASSERT_EQ(reg.Listed().size(), 3u);
    EXPECT_EQ(reg.Listed()[0].Text, " 10-03-24      100.00     1  " + Pad("ROOMS", 22) + "    " +
                                        std::to_string(itemA) + " ");
    EXPECT_EQ(reg.Listed()[1].Amount, 250);
    EXPECT_FALSE(reg.NoRecords());

    reg.List(a.ds, supplierRecordNo(104), false);
    EXPECT_TRUE(reg.Listed().empty());
    EXPECT_TRUE(reg.NoRecords());
}

TEST_F(Register, PaysTwoItemsOneInPartWithOneCheck)
{
    list();
    ASSERT_EQ(static_cast<int>(reg.Select(0)), static_cast<int>(SelectResult::Added));
    ASSERT_EQ(static_cast<int>(reg.Select(1)), static_cast<int>(SelectResult::Added));
    EXPECT_EQ(reg.Total(), 350);
    // The 250 leaves the total and the 100 enters it: 350 - 250 + 100 = 200. On file 250 - 100 =
    // 150 stays open.
    ASSERT_TRUE(reg.PartPay(a.ds, 1, 100));
    EXPECT_EQ(reg.Total(), 200);
    // The part payment stands on the item at once.
    EXPECT_FLOAT_EQ(SingleAt(payment(itemB), pyd::Part), 100);
    EXPECT_EQ(DoubleAt(payment(itemB), pyd::Open), 150);

    const size_t firstLine = lineCount() + 1;
    const size_t payItem = payments() + 1;
    confirm();
    dialogs.printer(true);
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    ASSERT_EQ(static_cast<int>(accept()), static_cast<int>(AcceptOutcome::Posted));

    const std::vector<std::string> page = printedPage();
    ASSERT_EQ(page.size(), 23u);
    EXPECT_EQ(page[0], Blanks(70) + " 500 ");
    EXPECT_EQ(page[3], "      TWO HUNDRED DOLLARS " + std::string(44, '*') + "     ");
    EXPECT_EQ(page[5], Blanks(53) + "15-03-24" + Blanks(4) + "    200.00");
    EXPECT_EQ(page[6], "      BLUE HOTELS");
    EXPECT_EQ(page[17], Blanks(70) + " 500 ");
    EXPECT_EQ(page[19], "      " + Pad("BLUE HOTELS", 40) + "      15-03-24");
    EXPECT_EQ(page[21], "      10-03-24 RES# R1             100.00 1  " + Pad("ROOMS", 22));
    EXPECT_EQ(page[22], "      11-03-24 RES# R2             100.00 1  " + Pad("SUITE", 22));

    ASSERT_EQ(payments(), payItem);
    const std::string pay = payment(payItem);
    EXPECT_EQ(TextAt(pay, pyd::Date, 8), "15-03-24");
    EXPECT_EQ(DoubleAt(pay, pyd::Open), 200);
    EXPECT_EQ(DoubleAt(pay, pyd::Amount), 0);
    EXPECT_EQ(TextAt(pay, pyd::Reference, 10), Blanks(10));
    EXPECT_EQ(TextAt(pay, pyd::Payee, 32), Pad("BLUE HOTELS", 32));
    EXPECT_EQ(IntegerAt(pay, pyd::Supplier), 102);
    EXPECT_EQ(TextAt(pay, pyd::FodFlag, 1), "N");
    EXPECT_EQ(IntegerAt(pay, pyd::Check), 500);
    EXPECT_EQ(TextAt(pay, pyd::Status, 1), "T");
    EXPECT_EQ(IntegerAt(pay, pyd::OtherMark), 0);

    const std::string a1 = payment(itemA), b1 = payment(itemB), c1 = payment(itemC);
    // Paid in full, 100 - 100 leaves 0, so the item is cleared and marked paid. The letter N
    // depends on the payment date and the year end.
    EXPECT_EQ(TextAt(a1, pyd::Status, 1), "N");
    EXPECT_EQ(DoubleAt(a1, pyd::Open), 0);
    EXPECT_EQ(TextAt(a1, pyd::Cleared, 1), "X");
    EXPECT_EQ(TextAt(a1, pyd::Paid, 1), "Y");
    EXPECT_EQ(TextAt(b1, pyd::Status, 1), "Y");
    EXPECT_EQ(DoubleAt(b1, pyd::Open), 150);
    EXPECT_EQ(TextAt(b1, pyd::Cleared, 1), " ");
    EXPECT_EQ(TextAt(b1, pyd::Paid, 1), "N");
    // Once paid, the part payment goes back to 0 while the open balance keeps its 150. Were the
    // 100 left here, the next listing would give it back and open the item at 250 again.
    EXPECT_EQ(SingleAt(b1, pyd::Part), 0);
    EXPECT_EQ(TextAt(c1, pyd::Status, 1), "Y");
    EXPECT_EQ(DoubleAt(c1, pyd::Open), 40);

    const std::string s = supplier(102);
    // 420 is the four items booked by SetUp, 230 is the settled 30 plus this 200, and the 190 left
    // equals the open 150 and 40.
    EXPECT_EQ(DoubleAt(s, pyb::Purchases), 420);
    EXPECT_EQ(DoubleAt(s, pyb::Payments), 230);
    EXPECT_EQ(DoubleAt(s, pyb::Balance), 190);
    const int16_t j = static_cast<int16_t>(journalBefore + 1);
    // Bank account 100 is credited and payables 220 debited with the same 200; the journal number
    // stands on the first line of the pair, the second has 0.
    EXPECT_EQ(linesFrom(firstLine), (std::vector<Line>{{100, 0, 200, j}, {220, 200, 0, 0}}));
    EXPECT_EQ(TextAt(line(firstLine), acd::Reference, 10), Pad("500", 10));
    EXPECT_EQ(LongAt(line(firstLine), acd::Check), 500);
    EXPECT_EQ(journalOnFile(), j);
    EXPECT_EQ(usdCounterOnFile(), 501);
    EXPECT_EQ(fodCounterOnFile(), 700);

    // What stays open is listed again; the selection is empty.
    EXPECT_EQ(listedRecords(), (std::vector<int32_t>{itemB, itemC}));
    EXPECT_EQ(reg.Count(), 0);
    EXPECT_EQ(reg.Total(), 0);
}

TEST_F(Register, PartPaymentsAreReturnedWhenTheSelectionIsLeft)
{
    // The whole record is kept as bytes, so the comparisons below catch a change in any field, not
    // just in the balance and the part payment.
    const std::string untouched = payment(itemB);
    list();
    reg.Select(1);
    ASSERT_TRUE(reg.PartPay(a.ds, 0, 60));
    EXPECT_FALSE(reg.PartPay(a.ds, 0, 10)) << "a second part payment on one item";
    EXPECT_EQ(reg.Total(), 60);

    // Taken out of the selection: off the total and back on the item.
    ASSERT_TRUE(reg.Remove(a.ds, 0));
    EXPECT_EQ(reg.Count(), 0);
    EXPECT_EQ(reg.Total(), 0);
    EXPECT_EQ(payment(itemB), untouched);

    // Another supplier chosen, or the window closed, gives them back too.
    list();
    reg.Select(1);
    ASSERT_TRUE(reg.PartPay(a.ds, 0, 60));
    list(103);
    EXPECT_EQ(payment(itemB), untouched);
    list();
    reg.Select(1);
    ASSERT_TRUE(reg.PartPay(a.ds, 0, 60));
    reg.Abandon(a.ds);
    EXPECT_EQ(payment(itemB), untouched);

    // A part payment left on file (the program stopped) is returned by the next listing.
    PaymentRecord p;
    // Written straight to the file while the register holds no selection after Abandon, so the
    // repair can come from the record alone: 190 open plus 60 part paid gives 250 again.
    a.ds.file(PydFile).get(itemB, p);
    p.PartPayment = 60;
    p.OpenBalance = 190;
    a.ds.file(PydFile).put(itemB, p);
    list();
    EXPECT_EQ(payment(itemB), untouched);
    EXPECT_EQ(reg.Listed()[1].Amount, 250);
}

TEST_F(Register, APartPaymentAboveTheBalanceLeavesTheItemOpenBelowZero)
{
    list();
    reg.Select(2);
    // 40 - 55 = -15. An item is settled when its balance is exactly 0, so a negative one keeps
    // status Y and stays in the listing.
    ASSERT_TRUE(reg.PartPay(a.ds, 0, 55));
    confirm();
    ASSERT_EQ(static_cast<int>(accept("640", false)), static_cast<int>(AcceptOutcome::Posted));
    const std::string c1 = payment(itemC);
    EXPECT_EQ(TextAt(c1, pyd::Status, 1), "Y");
    EXPECT_EQ(DoubleAt(c1, pyd::Open), -15);
    EXPECT_EQ(TextAt(c1, pyd::Paid, 1), "N");
    EXPECT_EQ(listedRecords(), (std::vector<int32_t>{itemA, itemB, itemC}));
}

TEST_F(Register, WithoutACheckTheTypedNumberIsUsedUp)
{
    list();
    reg.Select(0);
    const size_t firstLine = lineCount() + 1;
    confirm();
    // Without printing there is no page and no reprint question, yet 640 goes on the payment and
    // the ledger line.
    ASSERT_EQ(static_cast<int>(accept("640", false)), static_cast<int>(AcceptOutcome::Posted));
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_EQ(IntegerAt(payment(payments()), pyd::Check), 640);
    EXPECT_EQ(LongAt(line(firstLine), acd::Check), 640);
    EXPECT_EQ(usdCounterOnFile(), 641);
}

TEST_F(Register, SettlementLettersFollowThePaymentDate)
{
    // A date up to and including the year end gives N and a later one W. With no year end set the
    // key is 0, which lies before 15-03-24, so the letter is W.
    const struct {
        const char* date;
        int32_t yearEnd;
        const char* status;
    } cases[] = {{"31-12-24", DateKey("31-12-24"), "N"}, {"02-01-25", DateKey("31-12-24"), "W"}, {"15-03-24", 0, "W"}};
    for (const auto& c : cases) {
        a.ds.Defaults.YearEndKey = c.yearEnd;
        // Each round settles the first open item, which then drops out of the listing, so the
        // three cases use up the 100, the 250 and the 40. A fourth case would need another item.
        list();
        reg.Select(0);
        // Taken before accept, which empties the selection.
        const int32_t item = reg.Selected()[0].RecordNo;
        confirm();
        ASSERT_EQ(static_cast<int>(accept("", false, c.date)), static_cast<int>(AcceptOutcome::Posted));
        EXPECT_EQ(TextAt(payment(static_cast<size_t>(item)), pyd::Status, 1), c.status) << c.date;
        EXPECT_EQ(TextAt(payment(payments()), pyd::Date, 8), c.date);
    }
}

TEST_F(Register, ANetZeroSelectionSettlesWithoutPostingAndUsesTheNumber)
{
    // A commission owed by the supplier nets the bill to nothing.
    PaymentRecord credit;
    // Starting from a copy of itemA keeps its supplier; add then appends a new record, so itemA is
    // unchanged and the credit is listed last, as row 3.
    a.ds.file(PydFile).get(itemA, credit);
    credit.OpenBalance = -100;
    credit.Amount = -100;
    a.ds.file(PydFile).add(credit);
    const int32_t creditItem = static_cast<int32_t>(payments());
    list();
    reg.Select(0);
    reg.Select(3);
    EXPECT_EQ(reg.Total(), 0);
    const size_t lines = lineCount();
    const std::string before = supplier(102);
    confirm();
    ASSERT_EQ(static_cast<int>(accept()), static_cast<int>(AcceptOutcome::Posted));
    // The net is 100 - 100 = 0, so there is no page, no ledger line and no change to the supplier.
    // The payment record is still added, with a blank status, and the check counter and journal
    // number each move on by one.
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_EQ(lineCount(), lines);
    EXPECT_EQ(supplier(102), before);
    EXPECT_EQ(TextAt(payment(payments()), pyd::Status, 1), " ");
    EXPECT_EQ(TextAt(payment(static_cast<size_t>(itemA)), pyd::Status, 1), "N");
    EXPECT_EQ(TextAt(payment(static_cast<size_t>(creditItem)), pyd::Status, 1), "N");
    EXPECT_EQ(usdCounterOnFile(), 501);
    EXPECT_EQ(journalOnFile(), journalBefore + 1);
}

TEST_F(Register, TheStubHoldsFourteenItems)
{
    for (int i = 0; i < 12; ++i) hold(102, "1", "14-03-24", "RX", "SMALL");
    list();
    ASSERT_EQ(reg.Listed().size(), 15u);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(static_cast<int>(reg.Select(i)), static_cast<int>(SelectResult::Added));
    // A repeat takes no place: 13 are selected before and after it. Row 13 then becomes the
    // fourteenth and brings AddedAtLimit, and row 14, the last of the 15 open items, is refused.
    EXPECT_EQ(static_cast<int>(reg.Select(0)), static_cast<int>(SelectResult::Repeated));
    EXPECT_EQ(static_cast<int>(reg.Select(13)), static_cast<int>(SelectResult::AddedAtLimit));
    EXPECT_EQ(static_cast<int>(reg.Select(14)), static_cast<int>(SelectResult::Full));
    EXPECT_EQ(reg.Count(), 14);
}

// A reprint of check 31000 is 31001; the counter starts again at 100 only
// after it.
TEST_F(Register, TheCounterPast31000StartsAgainAt100AfterTheReprint)
{
    list();
    reg.Select(0);
    confirm();
    dialogs.printer(true);
    // The answers are used in order, Yes then No, giving two prints. The payment keeps the number
    // of the last one.
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes)
        .expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    ASSERT_EQ(static_cast<int>(accept("31000")), static_cast<int>(AcceptOutcome::Posted));
    ASSERT_EQ(tray.printed.size(), 2u);
    EXPECT_EQ(PageLines(tray.printed[0].at(0)).at(0), Blanks(70) + " 31000 ");
    EXPECT_EQ(PageLines(tray.printed[1].at(0)).at(0), Blanks(70) + " 31001 ");
    EXPECT_EQ(IntegerAt(payment(payments()), pyd::Check), 31001);
    EXPECT_EQ(usdCounterOnFile(), 100);
}

TEST_F(Register, AnFodSupplierIsPaidFromTheFodBankOnItsOwnCounter)
{
    list(103);
    reg.Select(0);
    const size_t firstLine = lineCount() + 1;
    confirm();
    dialogs.printer(true);
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    ASSERT_EQ(static_cast<int>(accept()), static_cast<int>(AcceptOutcome::Posted));
    EXPECT_EQ(printedPage()[0], Blanks(70) + " 700 ");
    const int16_t j = static_cast<int16_t>(journalBefore + 1);
    // The FOD payment credits bank 104 and debits 221 with the 75, where supplier 102's payment
    // went through 100 and 220.
    EXPECT_EQ(linesFrom(firstLine), (std::vector<Line>{{104, 0, 75, j}, {221, 75, 0, 0}}));
    EXPECT_EQ(fodCounterOnFile(), 701);
    EXPECT_EQ(usdCounterOnFile(), 500);
    EXPECT_EQ(TextAt(payment(payments()), pyd::FodFlag, 1), "Y");
}

TEST_F(Register, ExpensesArePaidFromTheGeneralBankWithTheirMark)
{
    PayableEntry e = entryFor(104, "60", "10-03-24", "R9", "PAPER");
    e.Account = "545";
    ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));
    list(104);
    reg.Select(0);
    const size_t firstLine = lineCount() + 1;
    confirm();
    ASSERT_EQ(static_cast<int>(accept("", false)), static_cast<int>(AcceptOutcome::Posted));
    // Supplier 104's bill on account 545 is paid from 102 instead of 100, and its payment carries
    // the mark 100 where supplier 102's carries 0.
    EXPECT_EQ(linesFrom(firstLine).at(0).account, 102);
    EXPECT_EQ(IntegerAt(payment(payments()), pyd::OtherMark), 100);
}

} // namespace
} // namespace vezna::test
