// The detail lines of a new invoice: the work file "pyx" byte for byte, the
// ticket counter, the supplier look-up, moving between details and the
// running total.
#include "tests/app/screen_fixture.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

using test::MainWindowTest;
using test::MakeClient;
using test::MakeSupplier;

// Offsets in a payment record (205 bytes).
namespace pyd {
// Offsets count from zero and the fields are packed without alignment: Client is a two-byte
// integer at 184, so UnitTax2 starts at 186, and Passengers follows it at 190.
constexpr size_t EntryDate = 0, Reference = 8, Description = 26, Conj = 48, Supplier = 58, PayMethod = 61, Payee = 62,
                 Invoice = 102, FodFlag = 110, UnitTax = 124, UnitBaseCost = 132, UnitCommission = 140, UnitCard = 156,
                 SalesTax = 160, UnitBaseFare = 168, UnitStdFare = 176, Client = 184, UnitTax2 = 186,
                 Passengers = 190, Reserved192 = 192, ItemClass = 195;
}
// Where the ticket counter starts in the settings record; it is ten characters wide and padded
// with blanks.
constexpr size_t LastTicketNumberAt = 316;

// The text must not be longer than the width, because the difference is unsigned and could not go
// below zero.
std::string Padded(std::string s, size_t width) { return s.append(width - s.size(), ' '); }

// The three suppliers differ in class and commission. Tickets of the airline (A) and the railway
// (R) move the ticket counter, while a reference given for the hotel (H) does not.
class DetailLines : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        AddClient(MakeClient(123, "SMITH JOHN", "I"));
        AddSupplier(MakeSupplier(300, "BLUE SKY AIR", "A", false, 0.09f));
        AddSupplier(MakeSupplier(301, "GRAND HOTEL", "H", false, 0.1f));
        AddSupplier(MakeSupplier(302, "NORTH RAIL", "R", false, 0.05f));
    }
    // A new invoice for client 123 with the cursor on detail 1.
    ivc& NewInvoiceFor123()
    {
        ivc& w = Start();
        w.NewInvoice();
        w.Text1.SetText("123");
        w.LookupClientField();
        return w;
    }
    // Takes a number or the start of a name, and calls the look-up directly because SetText does
    // not leave the box.
    void Supplier(ivc& w, const std::string& number)
    {
        w.Text13.SetText(number);
        w.LookupSupplierField();
    }
    // Lines are counted from 1, like the details on the screen, and are read from the work file
    // and not from the boxes.
    std::string Line(int n) const { return test::RecordAt(Pyx(), test::PydLen, n); }
    std::string LastTicket() const { return test::TextAt(Settings(), LastTicketNumberAt, 10); }
};

TEST_F(DetailLines, NewInvoiceOpensAWorkFileOfFourClearedLines)
{
    ivc& w = NewInvoiceFor123();
    // The work file has its full length of 4 x 205 bytes from the start, so a line can be
    // rewritten in place whichever detail is shown. Cleared means blanks in the text fields and
    // zero in the numbers.
    ASSERT_EQ(agency.dir.size("pyx"), 4 * test::PydLen);
    EXPECT_EQ(w.work.WorkLineCount, 4);
    EXPECT_EQ(w.work.CurrentDetail, 1);
    for (int n = 1; n <= 4; ++n) {
        const std::string l = Line(n);
        EXPECT_EQ(test::TextAt(l, pyd::EntryDate, 8), std::string(8, ' ')) << n;
        EXPECT_EQ(test::TextAt(l, pyd::Payee, 32), std::string(32, ' ')) << n;
        EXPECT_EQ(test::DoubleAt(l, pyd::UnitBaseCost), 0.0) << n;
        EXPECT_EQ(test::IntegerAt(l, pyd::Supplier), 0) << n;
        EXPECT_EQ(test::IntegerAt(l, pyd::Passengers), 0) << n;
    }
}

TEST_F(DetailLines, ASupplierLookupPresetsANewLine)
{
    // The setting holds the next number to offer and not the last one used: 700 here is proposed
    // as 700.
    Settings([](DefaultsRecord& d) { d.LastTicketNumber = "700"; });
    ivc& w = NewInvoiceFor123();
    Supplier(w, "300");
    EXPECT_EQ(w.Combo2.List(0), "300 US " + Padded("BLUE SKY AIR", 25));
    EXPECT_EQ(w.Text13.Text(), "300");
    EXPECT_EQ(w.text22.Text(), "Y");
    EXPECT_EQ(w.Text14.Text(), "1");
    // The commission comes from the supplier's record and is shown without a zero before the
    // point.
    EXPECT_EQ(w.Text19.Text(), ".09");
    EXPECT_EQ(w.Text25.Text(), "700");

    // A hotel gets no ticket number.
    w.Text25.SetText("");
    Supplier(w, "301");
    EXPECT_EQ(w.Text25.Text(), "");
    EXPECT_EQ(w.Text19.Text(), ".09");  // a commission already typed stays
}

// The program puts "1" into Passengers and moves there: typing replaces it.
TEST_F(DetailLines, WhatIsTypedIntoThePresetPassengersReplacesIt)
{
    ivc& w = NewInvoiceFor123();
    // The window is shown and active so that the look-up can really move the focus to Text14 with
    // its preset "1" selected. Without the selection the key would be added to the "1".
    w.Show();
    QApplication::setActiveWindow(&w);
    Supplier(w, "300");
    ASSERT_EQ(w.Text14.Text(), "1");
    QTest::keyClicks(&w.Text14, "2");
    EXPECT_EQ(w.Text14.Text(), "2");
}

TEST_F(DetailLines, ASupplierNotOnFileIsReported)
{
    ivc& w = NewInvoiceFor123();
    // One message is queued for two look-ups: 399 uses it up and has its box cleared, while BLU
    // matches the start of a name and raises none.
    agency.messages.expect("Unable To Locate!", Buttons::OK, Icon::Exclamation, "Attention!");
    Supplier(w, "399");
    EXPECT_EQ(w.Text13.Text(), "");
    Supplier(w, "BLU");
    ASSERT_EQ(w.Combo2.ListCount(), 1);
    EXPECT_EQ(LeadingNumber(w.Combo2.List(0)), 300);
}

TEST_F(DetailLines, StoringALineWritesItsRecordAndMovesTheTicketCounter)
{
    ivc& w = NewInvoiceFor123();
    Supplier(w, "300");
    w.Text14.SetText("2");
    w.Text15.SetText("400");
    w.Text16.SetText("20");
    w.Text20.SetText("400");
    w.Text25.SetText("700");
    w.Text26.SetText("");
    // Moving on is what stores the line: the boxes of detail 1 go into record 1 before detail 2 is
    // shown.
    w.NextDetail();

    const std::string l = Line(1);
    EXPECT_EQ(test::TextAt(l, pyd::EntryDate, 8), "15-03-24");  // empty accounting date: today
    EXPECT_EQ(test::TextAt(l, pyd::Reference, 10), "700       ");
    // The line is described by the client's name, while the payee further down is the supplier's.
    EXPECT_EQ(test::TextAt(l, pyd::Description, 22), Padded("SMITH JOHN", 22));
    EXPECT_EQ(test::IntegerAt(l, pyd::Supplier), 300);
    EXPECT_EQ(test::TextAt(l, pyd::Payee, 32), Padded("BLUE SKY AIR", 32));
    EXPECT_EQ(test::TextAt(l, pyd::FodFlag, 1), "N");
    EXPECT_EQ(test::TextAt(l, pyd::ItemClass, 1), "A");
    EXPECT_EQ(test::IntegerAt(l, pyd::Passengers), 2);
    EXPECT_EQ(test::DoubleAt(l, pyd::UnitBaseCost), 400.0);
    EXPECT_EQ(test::DoubleAt(l, pyd::UnitTax), 20.0);
    EXPECT_EQ(test::DoubleAt(l, pyd::UnitBaseFare), 400.0);
    // The rate starts out as the single-precision 0.09f, which is not exactly 0.09 as a double, so
    // a small difference is allowed.
    EXPECT_NEAR(test::DoubleAt(l, pyd::UnitCommission), 0.09, 1e-6);
    EXPECT_EQ(test::IntegerAt(l, pyd::Client), 123);
    EXPECT_EQ(test::LongAt(l, pyd::Invoice), 0);  // the number is given at the save
    EXPECT_EQ(test::TextAt(l, pyd::SalesTax, 1), "Y");
    EXPECT_EQ(test::TextAt(l, pyd::Conj, 10), std::string(10, ' '));
    EXPECT_EQ(test::TextAt(l, pyd::Reserved192, 3), "   ");
    EXPECT_EQ(w.Text26.Text(), "15-03-24");

    // The next proposal is in the settings at once.
    EXPECT_EQ(LastTicket(), "701       ");
    EXPECT_EQ(w.work.NextTicketNumber, 701);
    EXPECT_EQ(w.Label21.Caption(), "Detail  2");
}

TEST_F(DetailLines, AConjunctionTicketUsesTheNextNumberToo)
{
    ivc& w = NewInvoiceFor123();
    Supplier(w, "302");
    w.Text15.SetText("80");
    w.Text25.SetText("700");
    // A conjunction ticket takes up 700 and 701 together, so the counter moves by two to 702, and
    // the line is marked CONJ.
    w.Check1.SetValue(1);
    w.NextDetail();
    EXPECT_EQ(test::TextAt(Line(1), pyd::Conj, 10), Padded("CONJ", 10));
    EXPECT_EQ(LastTicket(), "702       ");
    // The blank second line is offered the next ticket of the same railway.
    EXPECT_EQ(w.work.NextTicketNumber, 702);
}

TEST_F(DetailLines, OnlyAnAllDigitTicketMovesTheCounter)
{
    Settings([](DefaultsRecord& d) { d.LastTicketNumber = "500"; });
    ivc& w = NewInvoiceFor123();
    // Each entry breaks the rule in its own way: a letter in front, a letter O in place of a zero,
    // a blank inside, and a minus sign. The counter must stay at 500 after each one.
    const char* tickets[] = {"A700", "70O", "7 00", "-700"};
    for (const char* t : tickets) {
        Supplier(w, "300");
        w.Text15.SetText("100");
        w.Text25.SetText(t);
        w.StoreInvoiceDetail();
        EXPECT_EQ(LastTicket(), "500       ") << t;
        EXPECT_EQ(w.work.NextTicketNumber, 500) << t;
    }
    // A hotel reference never does.
    Supplier(w, "301");
    // 900 is all digits, so it is the hotel's class alone that keeps the counter where it is.
    w.Text25.SetText("900");
    w.StoreInvoiceDetail();
    EXPECT_EQ(LastTicket(), "500       ");
}

TEST_F(DetailLines, ACardPaymentMarksTheLineAndFetchesTheClientsCard)
{
    ivc& w = NewInvoiceFor123();
    Supplier(w, "301");
    w.Text15.SetText("200");
    w.Text18.SetText("200");
    // Leaving the card amount box fetches the card number from the client's record, so it is there
    // before a payment method is chosen.
    w.Text18_LostFocus();
    EXPECT_EQ(w.Text24.Text(), "4111 2222");
    w.SelectPaymentMethod("CrCARD");
    w.NextDetail();
    EXPECT_EQ(test::TextAt(Line(1), pyd::PayMethod, 1), "C");
    EXPECT_EQ(test::SingleAt(Line(1), pyd::UnitCard), 200.0f);
    // The card number is kept with the work data, since the detail boxes are cleared for the next
    // line.
    EXPECT_EQ(w.work.PendingCard1, "4111 2222");
}

// The test walks 1, 2, 3, 4 and back again, because the card box has to be switched in both
// directions: off on reaching detail 3 and on again on returning to 2.
TEST_F(DetailLines, TheCardNumberBelongsToTheFirstTwoDetailsOnly)
{
    ivc& w = NewInvoiceFor123();
    Supplier(w, "301");
    w.Text15.SetText("10");
    w.NextDetail();
    EXPECT_TRUE(w.Text24.isEnabled());
    w.NextDetail();
    w.NextDetail();
    EXPECT_EQ(w.work.CurrentDetail, 4);
    EXPECT_FALSE(w.Text24.isEnabled());
    EXPECT_FALSE(w.Label24.isEnabled());
    // Forward on the last detail does nothing.
    w.NextDetail();
    EXPECT_EQ(w.work.CurrentDetail, 4);
    EXPECT_EQ(w.Label21.Caption(), "Detail  4");
    w.PreviousDetail();
    EXPECT_FALSE(w.Text24.isEnabled());
    w.PreviousDetail();
    EXPECT_EQ(w.work.CurrentDetail, 2);
    EXPECT_TRUE(w.Text24.isEnabled());
    w.PreviousDetail();
    EXPECT_EQ(w.work.CurrentDetail, 1);
    // Back on the first detail does nothing.
    w.PreviousDetail();
    EXPECT_EQ(w.work.CurrentDetail, 1);
    EXPECT_EQ(w.Label21.Caption(), "Detail  1");
    // The amount typed at the start is still there after all the moves, so storing and reloading
    // each line on the way lost nothing.
    EXPECT_EQ(w.Text15.Text(), "10");
}

TEST_F(DetailLines, MovingBackShowsTheStoredLine)
{
    ivc& w = NewInvoiceFor123();
    // The figures differ from the supplier's presets, the commission above all, so reading them
    // back proves they came from the stored line and not from a new look-up.
    Supplier(w, "301");
    w.Text15.SetText("123.5");
    w.Text16.SetText("7.25");
    w.Text19.SetText("45");
    w.NextDetail();
    EXPECT_EQ(w.Text15.Text(), "");
    // The blank line shows no supplier but takes the one still in the buffer.
    EXPECT_EQ(w.Text13.Text(), "");
    EXPECT_EQ(test::IntegerAt(Line(2), pyd::Supplier), 301);
    w.PreviousDetail();
    EXPECT_EQ(w.Text15.Text(), "123.5");
    EXPECT_EQ(w.Text16.Text(), "7.25");
    EXPECT_EQ(w.Text19.Text(), "45");
    EXPECT_EQ(w.Text13.Text(), "301");
    // The supplier's entry in the list is rebuilt from the stored number, name included.
    EXPECT_EQ(w.Combo2.List(0), "301 US " + Padded("GRAND HOTEL", 25));
}

TEST_F(DetailLines, TheRunningTotalCountsEveryLineAndTheCashOnce)
{
    ivc& w = NewInvoiceFor123();
    Supplier(w, "300");
    w.Text14.SetText("2");
    w.Text15.SetText("400");
    w.Text16.SetText("20");
    w.Text23.SetText("500");
    w.NextDetail();
    Supplier(w, "301");
    w.Text14.SetText("1");
    w.Text15.SetText("100");
    w.Text18.SetText("30");
    // (400 + 20) x 2 + (100 - 30) x 1 - 500 cash
    const std::vector<std::string> total = {"     410.00"};
    w.NextDetail();
    EXPECT_EQ(w.RunningTotal, 410.0);
    // Going back and forth stores the same lines again. A total that added each line as it was
    // stored would grow here, so this holds it to being worked out afresh from the lines.
    w.PreviousDetail();
    w.PreviousDetail();
    w.NextDetail();
    w.NextDetail();
    EXPECT_EQ(w.RunningTotal, 410.0);
    EXPECT_EQ(w.Picture2.Lines(), total);
    // Typing the cash again does not take it off twice.
    w.Text23.SetText("50");
    w.Text23.SetText("500");
    EXPECT_EQ(w.RunningTotal, 410.0);
}

TEST(RunningTotal, IsWorkedOutFromTheLines)
{
    std::array<PaymentRecord, WorkFileLines> lines;
    // Cleared first, so that the fields not set below count as zero.
    for (PaymentRecord& l : lines) ClearPaymentRecord(l);
    lines[0].Passengers = 2;
    lines[0].UnitBaseCost = 400;
    lines[0].UnitTax = 20;
    lines[0].UnitTax2 = 5;
    lines[2].Passengers = 3;
    lines[2].UnitBaseCost = 100;
    lines[2].UnitCardAmount = 100;
    EXPECT_EQ(RunningTotalOf(lines, 0), 850.0);
    EXPECT_EQ(RunningTotalOf(lines, 850), 0.0);
    lines[1].UnitBaseCost = 999;  // no passengers: nothing
    EXPECT_EQ(RunningTotalOf(lines, 100), 750.0);
}

TEST_F(DetailLines, TheUnitTotalFollowsTheCosts)
{
    ivc& w = NewInvoiceFor123();
    // 400 + 20 + 5.5 = 425.50 for one passenger. The total is redrawn as the boxes change, with no
    // supplier chosen and nothing stored.
    w.Text15.SetText("400");
    w.Text16.SetText("20");
    w.Text17.SetText("5.5");
    EXPECT_EQ(w.Picture1.Lines(), (std::vector<std::string>{"      425.50"}));
}

TEST_F(DetailLines, NegativeAmountsAreRefused)
{
    ivc& w = NewInvoiceFor123();
    for (ui::TextBox* box : {&w.Text15, &w.Text16, &w.Text17, &w.Text18, &w.Text19, &w.Text20, &w.Text21}) {
        // Beeps add up over the whole test, so each box is measured against the count just before
        // it.
        const int before = agency.messages.beeps;
        box->SetText("-5");
        // Three of the boxes do more on leaving than refuse a minus and have handlers of their
        // own; the others share one that is told which box it is checking.
        if (box == &w.Text15) w.Text15_LostFocus();
        else if (box == &w.Text18) w.Text18_LostFocus();
        else if (box == &w.Text19) w.Text19_LostFocus();
        else w.NegativeCheck_LostFocus(*box);
        EXPECT_EQ(box->Text(), "") << box->objectName().toStdString();
        EXPECT_EQ(agency.messages.beeps, before + 1) << box->objectName().toStdString();
    }
}

TEST_F(DetailLines, TheBaseCostIsTheDefaultFareOfANewLine)
{
    ivc& w = NewInvoiceFor123();
    w.Text15.SetText("250");
    w.Text15_LostFocus();
    // Both fare boxes were empty and take over the base cost when its box is left.
    EXPECT_EQ(w.Text20.Text(), "250");
    EXPECT_EQ(w.Text21.Text(), "250");
}

TEST_F(DetailLines, ACommissionOfHalfTheBaseCostOrMoreBeeps)
{
    ivc& w = NewInvoiceFor123();
    w.Text15.SetText("500");
    const struct {
        const char* typed;
        bool beep;
    } cases[] = {{"0.09", false}, {"45", false}, {"300", true}, {"0.5", true}, {"249.99", false}};
    // Half of the 500 base cost is 250. An entry below 1 is a rate, so 0.09 means 45 and 0.5 means
    // 250, which is already enough to beep; 249.99 is just under. The beep is a warning, and what
    // was typed stays in the box.
    for (const auto& c : cases) {
        const int before = agency.messages.beeps;
        w.Text19.SetText(c.typed);
        w.Text19_LostFocus();
        EXPECT_EQ(w.Text19.Text(), c.typed);
        EXPECT_EQ(agency.messages.beeps - before, c.beep ? 1 : 0) << c.typed;
    }
}

TEST_F(DetailLines, PassengersNeedASupplier)
{
    ivc& w = NewInvoiceFor123();
    w.Text14.SetText("2");
    // The wording has to match the program's message letter for letter, spelling included.
    agency.messages.expect("No Suppier Entered!", Buttons::OK, Icon::Exclamation, "Attention!");
    w.CheckPassengers();
    EXPECT_EQ(agency.messages.beeps, 1);
    // More passengers than a line can count are refused, not wrapped.
    Supplier(w, "301");
    // The count is a 16-bit integer, in which 65537 would wrap round to 1 and pass for a single
    // passenger. It is refused with a beep and no message.
    w.Text14.SetText("65537");
    w.CheckPassengers();
    EXPECT_EQ(agency.messages.beeps, 2);
}

TEST_F(DetailLines, TheSalesTaxBoxHoldsYOrN)
{
    ivc& w = NewInvoiceFor123();
    // What a key does depends on what the box already holds: x goes into the empty box as a
    // capital, y typed after it turns the box to N, and y typed into an emptied box gives Y.
    QTest::keyClicks(&w.text22, "x");
    EXPECT_EQ(w.text22.Text(), "X");
    QTest::keyClicks(&w.text22, "y");
    EXPECT_EQ(w.text22.Text(), "N");
    w.text22.SetText("");
    QTest::keyClicks(&w.text22, "y");
    EXPECT_EQ(w.text22.Text(), "Y");
}

TEST_F(DetailLines, TheDetailBoxesShowStoredFigures)
{
    // Amounts keep two decimals and commissions four, so 0.1234 shows as .12 in one and .1234 in
    // the other. Both drop trailing zeros and the zero before the point, and a value of 0 is an
    // empty box.
    const struct {
        double value;
        const char* amount;
        const char* commission;
    } cases[] = {
        {0, "", ""}, {400, "400", "400"}, {12.5, "12.5", "12.5"}, {0.09, ".09", ".09"}, {1, "1", "1"},
        {0.1234, ".12", ".1234"}, {1234567.89, "1234567.89", "1234567.89"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetailAmountText(c.value), c.amount) << c.value;
        EXPECT_EQ(CommissionText(c.value), c.commission) << c.value;
    }
    // Agent rates keep at least three decimals, enough for .125.
    EXPECT_EQ(AgentRateText(0.125), ".125");
    EXPECT_EQ(AgentRateText(0.1), ".1");
    // A blank stands in the place of the sign for zero and above, so positive and negative numbers
    // line up.
    EXPECT_EQ(NumberWithSign(1.4f), " 1.4");
    EXPECT_EQ(NumberWithSign(0.85f), " .85");
    EXPECT_EQ(NumberWithSign(0), " 0");
    EXPECT_EQ(NumberWithSign(-2), "-2");
    // The rate is ignored for USD, where 1.4 gives 0, and is shown for FOD.
    EXPECT_EQ(CurrencyEntry(false, 1.4f), " USD  0");
    EXPECT_EQ(CurrencyEntry(true, 1.4f), " FOD  1.4");
}

TEST(PickListNumbers, AreReadFromTheStartOfTheItem)
{
    // Blanks in front are skipped and reading stops at the first character that is not a digit.
    // Text that does not start with a number gives 0, as does an empty item.
    EXPECT_EQ(LeadingNumber(" 100 SAMPLE"), 100);
    EXPECT_EQ(LeadingNumber("12345 FIVE DIGITS"), 12345);
    EXPECT_EQ(LeadingNumber("100 3M COMPANY"), 100);  // the name's digits are not the number's
    EXPECT_EQ(LeadingNumber(" 1000  01-03-24 SMITH"), 1000);
    EXPECT_EQ(LeadingNumber("SMITH"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
}

} // namespace
} // namespace vezna
