// The invoice header: client and invoice look-ups, numbering, the modes and
// the buttons that hand an invoice on to other windows.
#include "invoicing/invoicelines.h"
#include "store/format.h"
#include "tests/app/screen_fixture.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

using test::MainWindowTest;
using test::MakeClient;
using test::MakeInvoice;
using test::MakeSupplier;
using test::OpenLog;

// Copies the list entries in order, so a test can compare the whole list, with its length and
// padding, in one check. An empty list gives an empty vector.
std::vector<std::string> Items(const ui::ComboBox& c)
{
    std::vector<std::string> v;
    for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i));
    return v;
}

// Puts three clients on file whose names all begin with SM but whose name order differs from their
// number order. The types differ too (I, C and S), because the client look-up behaves differently
// for each.
class InvoiceHeader : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        AddClient(MakeClient(123, "SMITH JOHN", "I"));
        AddClient(MakeClient(124, "SMALL LTD", "C"));
        ClientRecord agent = MakeClient(125, "SMART AGENT", "S");
        // 0.125 is exact in binary, so the box can later be compared with the text ".125" without
        // rounding trouble.
        agent.RegularRate = 0.125f;
        AddClient(agent);
    }
};

TEST_F(InvoiceHeader, NumbersANewInvoiceFromTheSettingsAtLeast1000)
{
    ivc& w = Start();
    w.NewInvoice();
    EXPECT_TRUE(w.NewMode());
    EXPECT_EQ(w.PendingInvoiceNumber, 1000);
    EXPECT_EQ(w.Picture3.Lines(), (std::vector<std::string>{"Inv#  1000"}));
    EXPECT_EQ(w.Label26.Caption(), "N");
    EXPECT_FALSE(w.Text27.isEnabled());
    EXPECT_FALSE(w.Combo5.isEnabled());
    EXPECT_EQ(w.Label21.Caption(), "Detail  1");
}

TEST_F(InvoiceHeader, NumbersPastTheInvoicesOnFile)
{
    for (int32_t n : {1000, 1001, 1002}) AddInvoice(MakeInvoice(n, 123, "SMITH JOHN"));
    // The settings propose 1001, but 1001 and 1002 are already on file, so the new invoice gets
    // 1003. Using the setting unchecked would give two invoices the same number.
    Settings([](DefaultsRecord& d) { d.NextInvoiceNumber = 1001; });
    ivc& w = Start();
    w.NewInvoice();
    EXPECT_EQ(w.PendingInvoiceNumber, 1003);
    EXPECT_EQ(w.Picture3.Lines(), (std::vector<std::string>{"Inv#  1003"}));
}

TEST_F(InvoiceHeader, NoNewInvoiceWithoutAYearEnd)
{
    Settings([](DefaultsRecord& d) { d.YearEndKey = 0; });
    // Start itself shows this message, so it has to be expected before the window is made.
    // NewInvoice then gives a second one with another wording and title.
    agency.messages.expect("Enter Program Defaults under Setup", Buttons::OK, Icon::Exclamation, "Vezna");
    ivc& w = Start();
    agency.messages.expect("Enter Program Default Settings Under Setup", Buttons::OK, Icon::Exclamation,
                           "Attention!");
    w.NewInvoice();
    EXPECT_FALSE(w.NewMode());
    // The refusal comes before any work file is made: nothing is open, and a size of -1 means the
    // file does not exist.
    EXPECT_FALSE(w.work.isOpen());
    EXPECT_EQ(agency.dir.size("pyx"), -1);
}

TEST_F(InvoiceHeader, ClientBoxLooksUpNumbersAndListsLetters)
{
    ivc& w = Start();
    // Letters fill the pick list in name order.
    w.Text1.SetText("SM");
    w.LookupClientField();
    // Number in four places, a blank, the whole 32-character name.
    auto line = [](const char* number, std::string name) { return std::string(number) + " " + name.append(32 - name.size(), ' '); };
    // The order is by name, not number: SMALL comes before SMART (L before R), and both before
    // SMITH (A before I), which gives 124, 125, 123.
    EXPECT_EQ(Items(w.Combo1), (std::vector<std::string>{line(" 124", "SMALL LTD"), line(" 125", "SMART AGENT"),
                                                         line(" 123", "SMITH JOHN")}));
    // Listing by letters chooses nobody; the user still has to pick a line.
    EXPECT_EQ(w.Combo1.ListIndex(), -1);

    // Two digits do nothing.
    w.Combo1.Clear();
    w.Text1.SetText("12");
    w.LookupClientField();
    EXPECT_EQ(w.Combo1.ListCount(), 0);

    // Three digits look the client up.
    w.Text1.SetText("123");
    w.LookupClientField();
    // An exact number leaves one unpadded line in the pick list, unlike the fixed columns of a
    // letter search. The client's two phones go into Combo6 with the first one selected.
    EXPECT_EQ(Items(w.Combo1), (std::vector<std::string>{"123 SMITH JOHN"}));
    EXPECT_EQ(w.Text1.Text(), "123");
    EXPECT_EQ(Items(w.Combo6), (std::vector<std::string>{" 555-0101", " 555-0202"}));
    EXPECT_EQ(w.Combo6.ListIndex(), 0);
    // EXPECT_EQ takes its arguments by reference, so it is given a plain local copy instead of the
    // record's own field.
    const int16_t number = agency.ds.Client.ClientNumber;
    EXPECT_EQ(number, 123);
    // Client 123 has type I, so the agent rate stays closed; type S opens it.
    EXPECT_FALSE(w.Text29.isEnabled());
}

TEST_F(InvoiceHeader, AClientNotOnFileIsReportedAndTheBoxEmptied)
{
    ivc& w = Start();
    agency.messages.expect("Unable To Locate!", Buttons::OK, Icon::Exclamation, "Attention!");
    w.Text1.SetText("999");
    w.LookupClientField();
    EXPECT_EQ(w.Text1.Text(), "");
}

TEST_F(InvoiceHeader, NumbersPastTheirFieldAreRefusedNotWrapped)
{
    ivc& w = Start();
    // 65659 would wrap to client 123.
    w.Text1.SetText("65659");
    w.LookupClientField();
    EXPECT_EQ(w.Text1.Text(), "");
    EXPECT_EQ(w.Combo1.ListCount(), 0);
    EXPECT_EQ(agency.messages.beeps, 1);

    // 4294968296 is 4294967296 + 1000, so cut to 32 bits it would pass for invoice 1000. As with
    // the client number, the box is emptied with a beep and no message.
    w.Text27.SetText("4294968296");
    w.LookupInvoiceField();
    EXPECT_EQ(w.Text27.Text(), "");
    EXPECT_EQ(agency.messages.beeps, 2);

    // The first flag is the signed 16-bit range and the second the signed 32-bit range: 32768
    // fails the first and passes the second, while 2147483648 fails both. Letters and empty text
    // pass both, so a name can go on to the letter search. Blanks around a number do not matter.
    const struct {
        const char* text;
        bool integer, whole;
    } cases[] = {
        {"32767", true, true}, {"32768", false, true}, {"-32768", true, true}, {"-32769", false, true},
        {"2147483647", false, true}, {"2147483648", false, false}, {"SMITH", true, true}, {"", true, true},
        {" 123 ", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitsInteger(c.text), c.integer) << c.text;
        EXPECT_EQ(FitsLong(c.text), c.whole) << c.text;
    }
}

TEST_F(InvoiceHeader, AnAgentClientOpensTheRateBox)
{
    ivc& w = Start();
    w.Text1.SetText("125");
    w.LookupClientField();
    EXPECT_TRUE(w.Text29.isEnabled());
    EXPECT_TRUE(w.Label32.isEnabled());
    // The rate is shown without a leading zero. A rate typed by hand is kept as typed, so "0.125"
    // in the box stays "0.125".
    EXPECT_EQ(w.Text29.Text(), ".125");
}

TEST_F(InvoiceHeader, ACorporateClientInANewInvoiceOpensThePassengerWindow)
{
    ivc& w = Start();
    w.Text1.SetText("124");
    w.LookupClientField();
    EXPECT_EQ(ui::Forms::Find<pas>(), nullptr);  // browse mode: no passenger

    // The same client is looked up again, so the mode alone makes the difference between no
    // passenger window and a visible one.
    w.NewInvoice();
    w.Text1.SetText("124");
    w.LookupClientField();
    pas* p = ui::Forms::Find<pas>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
}

TEST_F(InvoiceHeader, InBrowseModeAClientListsItsInvoicesNewestFirst)
{
    // The invoices are stored in ascending order, so the descending list shows real sorting.
    // Invoice 1003 lies between them but belongs to client 124 and must stay out, which leaves
    // three lines.
    for (int32_t n : {1000, 1005, 1010}) AddInvoice(MakeInvoice(n, 123, "SMITH JOHN"));
    AddInvoice(MakeInvoice(1003, 124, "SMALL LTD"));
    ivc& w = Start();
    w.Text1.SetText("123");
    w.LookupClientField();
    ASSERT_EQ(w.Combo5.ListCount(), 3);
    EXPECT_EQ(LeadingNumber(w.Combo5.List(0)), 1010);
    EXPECT_EQ(LeadingNumber(w.Combo5.List(1)), 1005);
    EXPECT_EQ(LeadingNumber(w.Combo5.List(2)), 1000);
    EXPECT_TRUE(w.Combo5.isEnabled());
}

TEST_F(InvoiceHeader, InvoiceBoxLooksUpFourDigitsAndSelectsItsClient)
{
    InvoiceRecord r = MakeInvoice(1000, 123, "SMITH JOHN");
    r.InvoiceTotal = 840;
    r.Balance = 340;
    AddInvoice(r);
    ivc& w = Start();

    // An invoice number needs four digits where a client number needs three, so "100" starts no
    // look-up here.
    w.Text27.SetText("100");
    w.LookupInvoiceField();
    EXPECT_EQ(w.Combo5.ListCount(), 0);

    w.Text27.SetText("1000");
    w.LookupInvoiceField();
    // Number in 5, two blanks, date, name in 19, total and balance in 11, paid mark.
    const std::string item = std::string(" 1000") + "  " + "01-03-24" + " " + "SMITH JOHN" + std::string(9, ' ') +
                             " " + "     840.00" + "     340.00" + " " + " ";
    EXPECT_EQ(Items(w.Combo5), (std::vector<std::string>{item}));
    EXPECT_EQ(w.Picture3.Lines(), (std::vector<std::string>{"Inv#  1000"}));
    EXPECT_EQ(w.Text27.Text(), "1000");
    // Finding the invoice also brings up its client. In browse mode a client look-up lists that
    // client's invoices, which here would replace the chosen line in Combo5, so that step must not
    // happen on this path.
    EXPECT_EQ(Items(w.Combo1), (std::vector<std::string>{"123 SMITH JOHN"}));
    EXPECT_EQ(w.Text1.Text(), "123");
    EXPECT_EQ(w.Combo5.Tag, "Y");
    // The client's invoices were not listed over the chosen one.
    EXPECT_EQ(w.Combo5.ListCount(), 1);
}

TEST_F(InvoiceHeader, AnInvoiceNotOnFileIsReported)
{
    ivc& w = Start();
    // The text is the same as for an unknown client, but the title differs: "Vezna" here,
    // "Attention!" there.
    agency.messages.expect("Unable To Locate!", Buttons::OK, Icon::Exclamation, "Vezna");
    w.Text27.SetText("1005");
    w.LookupInvoiceField();
    EXPECT_EQ(w.Text27.Text(), "");
}

TEST_F(InvoiceHeader, InvoiceLettersListByName)
{
    AddInvoice(MakeInvoice(1000, 123, "SMITH JOHN"));
    AddInvoice(MakeInvoice(1001, 124, "JONES MARY"));
    ivc& w = Start();
    // Client 124 is SMALL LTD on the client file, yet JON finds invoice 1001. The search therefore
    // goes by the name kept in the invoice, not by the client record.
    w.Text27.SetText("JON");
    w.LookupInvoiceField();
    ASSERT_EQ(w.Combo5.ListCount(), 1);
    EXPECT_EQ(LeadingNumber(w.Combo5.List(0)), 1001);
}

// Adds one stored invoice with two filled lines, in the FOD currency and with a payment, for the
// tests that open it again.
class EditInvoiceTest : public InvoiceHeader {
protected:
    void SetUp() override
    {
        InvoiceHeader::SetUp();
        InvoiceRecord r = MakeInvoice(1000, 123, "SMITH JOHN");
        r.InvoiceTotal = 840;
        r.FodInvoice = "Y";
        r.CashPaid = 500;
        r.AgentCommRate = "";
        r.ClientPhone = "555-0101";
        InvoiceLine one;
        one.Supplier = 100;
        one.Passengers = 2;
        one.BaseCost = 400;
        one.BaseFare = 400;
        one.Tax = 20;
        one.Ticket = "700";
        SetInvoiceLine(r, 1, one);
        InvoiceLine two;
        two.Supplier = 101;
        two.Passengers = 1;
        two.BaseFare = 100;
        SetInvoiceLine(r, 2, two);
        r.CardNumber[0] = "4111";
        AddInvoice(r);
    }
    // Takes the user's path: look the invoice up by number, then edit it. It does not check that
    // edit mode was reached, so a test that depends on the mode has to assert it.
    ivc& StartEditing()
    {
        ivc& w = Start();
        w.Text27.SetText("1000");
        w.LookupInvoiceField();
        w.EditInvoice();
        return w;
    }
};

TEST_F(EditInvoiceTest, EditModeShowsTheStoredInvoice)
{
    ivc& w = StartEditing();
    ASSERT_TRUE(w.EditMode());
    EXPECT_FALSE(w.NewMode());
    EXPECT_EQ(w.Label26.Caption(), "E");
    EXPECT_TRUE(w.Label33.Visible());
    EXPECT_EQ(w.Label34.Caption(), "02-03-24");
    EXPECT_EQ(w.Label28.Caption(), "");
    // The list type is spelled out because the pointers have different widget classes, and a bare
    // brace list could not settle on one type. These controls are closed so that another client or
    // invoice cannot be chosen in them during an edit.
    for (QWidget* c : std::initializer_list<QWidget*>{&w.Text1, &w.Combo1, &w.Text27, &w.Combo5, &w.Label25,
                                                      &w.Label30})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(w.Text3.Text(), "01-03-24");
    EXPECT_EQ(w.Text23.Text(), "500");
    EXPECT_TRUE(w.FodSelected());
    // The one phone stored in the invoice is shown. A client look-up would offer both of the
    // client's numbers.
    EXPECT_EQ(Items(w.Combo6), (std::vector<std::string>{" 555-0101"}));
    EXPECT_EQ(w.Label21.Caption(), "   1 Of 2");
    EXPECT_EQ(w.Text15.Text(), "400");
    EXPECT_EQ(w.Text14.Text(), "2");
    EXPECT_EQ(w.Text25.Text(), "700");
    EXPECT_EQ(w.Text24.Text(), "4111");
    EXPECT_EQ(w.Text13.Text(), "100");
}

TEST_F(EditInvoiceTest, EditRebuildsTheWorkFileFromTheStoredInvoice)
{
    // A work file from an earlier run must not be taken for this invoice.
    agency.dir.writeBytes("pyx", std::string(4 * test::PydLen, '\x7f'));
    ivc& w = StartEditing();
    ASSERT_TRUE(w.EditMode());
    const std::string pyx = Pyx();
    // The planted file had this same size, so the size proves just the number of records. The
    // checks of the contents below are what tell a rebuilt file from the old one.
    ASSERT_EQ(pyx.size(), 4 * test::PydLen);
    const std::string l1 = test::RecordAt(pyx, test::PydLen, 1), l2 = test::RecordAt(pyx, test::PydLen, 2),
                      l3 = test::RecordAt(pyx, test::PydLen, 3);
    // The second argument is a byte offset within the record, so these checks pin the file layout.
    // Moving a field in the record breaks them even when the screen still looks right.
    EXPECT_EQ(test::IntegerAt(l1, 58), 100);       // SupplierNumber
    EXPECT_EQ(test::IntegerAt(l1, 190), 2);        // Passengers
    EXPECT_EQ(test::DoubleAt(l1, 132), 400.0);     // UnitBaseCost
    EXPECT_EQ(test::DoubleAt(l1, 168), 400.0);     // UnitBaseFare
    EXPECT_EQ(test::DoubleAt(l1, 124), 20.0);      // UnitTax
    // Texts fill their whole field: "700" is followed by seven blanks to make ten bytes.
    EXPECT_EQ(test::TextAt(l1, 8, 10), "700       ");  // Reference
    EXPECT_EQ(test::IntegerAt(l2, 58), 101);
    EXPECT_EQ(test::DoubleAt(l2, 168), 100.0);
    // An unused line is a cleared record: blanks in its texts, zeros elsewhere.
    EXPECT_EQ(test::TextAt(l3, 0, 8), std::string(8, ' '));
    EXPECT_EQ(test::DoubleAt(l3, 132), 0.0);
    EXPECT_EQ(test::IntegerAt(l3, 58), 0);
}

TEST_F(EditInvoiceTest, EditRightAfterSavingAnEditAsksForTheInvoiceAgain)
{
    ivc& w = Start();
    w.Text27.SetText("1000");
    w.LookupInvoiceField();
    w.Command3.Tag = "Y";  // the edited invoice on screen has just been saved
    agency.messages.expect("Select An Invoice!", Buttons::OK, Icon::Exclamation, "Attention!");
    // The tag makes EditInvoice ask for an invoice although one is on screen. It also empties the
    // box and clears the tag, so the refusal does not carry over to the next edit.
    w.EditInvoice();
    EXPECT_FALSE(w.EditMode());
    EXPECT_EQ(w.Text27.Text(), "");
    EXPECT_EQ(w.Command3.Tag, "");
}

TEST_F(EditInvoiceTest, EditWithAnEmptyBoxOnlyBeeps)
{
    ivc& w = Start();
    // A client number alone is not enough: the box that counts is Text27, and it is empty.
    w.Text1.SetText("123");
    w.EditInvoice();
    EXPECT_FALSE(w.EditMode());
    EXPECT_EQ(agency.messages.beeps, 1);
}

TEST_F(EditInvoiceTest, ChangingTheCurrencyOfAPostedInvoiceIsWarnedAndUndone)
{
    ivc& w = StartEditing();
    ASSERT_TRUE(w.FodSelected());
    // Choosing the other currency asks nothing by itself. CheckCurrencyChange compares the choice
    // with the stored "Y", warns and puts FOD back. The second call has no message expected, so it
    // shows that the choice was really restored.
    w.SelectCurrency(false);
    agency.messages.expect("Void Invoice Before Changing Currency\rThen Re-Enter Data ", Buttons::OK, Icon::Stop,
                           "Attention!");
    w.CheckCurrencyChange();
    EXPECT_TRUE(w.FodSelected());
    // Leaving it as stored asks nothing.
    w.CheckCurrencyChange();
}

TEST_F(InvoiceHeader, CashDisablesTheCheckNumber)
{
    ivc& w = Start();
    // The check number has two separate states: a card hides it, while cash leaves it disabled
    // once the amount box is left. Going back to CHECK must undo both.
    w.SelectPaymentMethod("CrCARD");
    EXPECT_FALSE(w.Text28.Visible());
    EXPECT_FALSE(w.Label27.Visible());
    w.SelectPaymentMethod("CASH");
    w.Text23.SetText("100");
    w.Text23_LostFocus();
    EXPECT_FALSE(w.Text28.isEnabled());
    EXPECT_FALSE(w.Label27.isEnabled());
    w.SelectPaymentMethod("CHECK");
    EXPECT_TRUE(w.Text28.Visible());
    EXPECT_TRUE(w.Text28.isEnabled());
}

TEST_F(InvoiceHeader, TheAgentRateIsAFractionBelowOne)
{
    ivc& w = Start();
    const struct {
        const char* typed;
        const char* kept;
        bool beep;
    } cases[] = {{"1", "", true}, {"-0.1", "", true}, {"0.125", "0.125", false}, {".99", ".99", false}};
    for (const auto& c : cases) {
        // The beep counter runs on through the whole loop, so each case compares it with its value
        // just before.
        const int before = agency.messages.beeps;
        w.Text29.SetText(c.typed);
        w.Text29_LostFocus();
        EXPECT_EQ(w.Text29.Text(), c.kept) << c.typed;
        EXPECT_EQ(agency.messages.beeps - before, c.beep ? 1 : 0) << c.typed;
    }
}

TEST_F(InvoiceHeader, DatesAreCompletedOnLeaving)
{
    ivc& w = Start();
    // A day alone is completed from 15-03-24, the date the window opens with: 5 becomes 05-03-24.
    // The letter D gives that date itself.
    w.Text3.SetText("5");
    w.DateField_LostFocus(w.Text3);
    EXPECT_EQ(w.Text3.Text(), "05-03-24");
    w.Text4.SetText("D");
    w.DateField_LostFocus(w.Text4);
    EXPECT_EQ(w.Text4.Text(), "15-03-24");
}

TEST_F(InvoiceHeader, PrintInvOpensNothingWithoutAnInvoice)
{
    AddInvoice(MakeInvoice(1000, 123, "SMITH JOHN"));
    OpenLog log;
    // The log stands in for these openers, so handing an invoice on shows up as an entry in calls
    // and no window is needed.
    log.Register(openers, {"cmt", "itr"});
    ivc& w = Start();
    // Clicking a disabled button does nothing, and the empty log checked below would then prove
    // nothing.
    ASSERT_TRUE(w.Command7.isEnabled());

    agency.messages.expect("Select An Invoice!", Buttons::OK, Icon::Exclamation, "Attention");
    w.Command7.click();
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(w.Command7.Tag, "");

    // A new invoice has a pending number but is not stored yet, so the button asks for saving
    // instead of for a choice.
    w.NewInvoice();
    agency.messages.expect("Save Before Printing!", Buttons::OK, Icon::Exclamation, "Attention");
    w.Command7.click();
    EXPECT_TRUE(log.calls.empty());

    w.ClearInvoiceScreen();
    w.Text27.SetText("1000");
    w.LookupInvoiceField();
    w.Command7.click();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first, "cmt");
    EXPECT_EQ(w.Command7.Tag, "Y");

    agency.messages.expect("Select An Invoice!", Buttons::OK, Icon::Exclamation, "Attention");
    w.ClearInvoiceScreen();
    w.Command5.click();
    // The number is typed without a look-up, and Command5 still hands the invoice on. The log
    // keeps its earlier "cmt" entry, hence the check of the last call.
    w.Text27.SetText("1000");
    w.Command5.click();
    EXPECT_EQ(log.calls.back().first, "itr");
}

TEST_F(InvoiceHeader, DetailBeepsForAnInvoiceNotOnFile)
{
    OpenLog log;
    log.Register(openers, {"PrintInvoicePayments"});
    AddInvoice(MakeInvoice(1000, 123, "SMITH JOHN"));
    ivc& w = Start();
    // An unknown number gives a beep and no message, and the opener is not called. The same click
    // with 1000 then goes through.
    w.Text27.SetText("1001");
    w.Command8.click();
    EXPECT_EQ(agency.messages.beeps, 1);
    EXPECT_TRUE(log.calls.empty());
    w.Text27.SetText("1000");
    w.Command8.click();
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(InvoiceHeader, ClearReturnsToBrowseMode)
{
    ivc& w = Start();
    w.NewInvoice();
    w.Text1.SetText("124");
    w.LookupClientField();
    ASSERT_NE(ui::Forms::Find<pas>(), nullptr);
    w.Text23.SetText("50");
    w.ClearInvoiceScreen();
    // Deletions put off with deleteLater wait for the event loop, which is not running here, so
    // they are carried out now, before the passenger window is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.NewMode());
    EXPECT_EQ(w.Command9.Tag, "Y");
    EXPECT_EQ(ui::Forms::Find<pas>(), nullptr);
    EXPECT_EQ(agency.dir.size("pyx"), -1);
    EXPECT_FALSE(w.work.isOpen());
    EXPECT_TRUE(w.Text27.isEnabled());
    EXPECT_EQ(w.Text1.Text(), "");
    EXPECT_EQ(w.Text23.Text(), "");
    // Not everything goes blank: the date, payment method and currency return to their starting
    // values.
    EXPECT_EQ(w.Text26.Text(), "15-03-24");
    EXPECT_EQ(w.Combo4.Text(), "CHECK");
    EXPECT_FALSE(w.FodSelected());
}

TEST_F(InvoiceHeader, ActivationReadsTheRecordsOnScreenAgain)
{
    ivc& w = Start();
    w.Text1.SetText("123");
    w.LookupClientField();
    // The windows share one client buffer, so the screen can still show 123 while the buffer holds
    // something else. Refreshing reads the record again; without it, later steps would work on the
    // other window's data.
    ClearClientRecord(agency.ds.Client);  // another window used the buffer
    w.RefreshCurrentRecords();
    const int16_t number = agency.ds.Client.ClientNumber;
    EXPECT_EQ(number, 123);
}

TEST_F(InvoiceHeader, SupplierCurrencyIsTakenByNewInvoicesOnly)
{
    AddSupplier(MakeSupplier(200, "EURO TOURS", "T", true, 0.1f));
    InvoiceRecord r = MakeInvoice(1000, 123, "SMITH JOHN");
    r.InvoiceTotal = 100;
    AddInvoice(r);
    Settings([](DefaultsRecord& d) { d.UseSupplierCurrency = 1; });
    ivc& w = Start();

    w.NewInvoice();
    w.Text13.SetText("200");
    w.LookupSupplierField();
    EXPECT_TRUE(w.FodSelected());

    // Clearing takes the currency back from FOD, so the second half starts from the same state as
    // the first.
    w.ClearInvoiceScreen();
    w.Text27.SetText("1000");
    w.LookupInvoiceField();
    w.EditInvoice();
    ASSERT_TRUE(w.EditMode());
    ASSERT_FALSE(w.FodSelected());
    w.Text13.SetText("200");
    w.LookupSupplierField();
    // A stored invoice keeps its own currency whatever the supplier uses. Taking the supplier's
    // would be the very change that CheckCurrencyChange warns about and undoes.
    EXPECT_FALSE(w.FodSelected());
}

} // namespace
} // namespace vezna
