// The passenger window: what it shows, Continue, Esc, and what the save
// makes of it.
#include "tests/app/screen_fixture.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

using test::MainWindowTest;
using test::MakeClient;
using test::MakeInvoice;
using test::MakeSupplier;

using test::InvLen;
// Positions in the saved invoice record, counted like the 1 at which the invoice number is read
// below. Street, city and zip lie end to end: 556 + 25 = 581 and 581 + 25 = 606.
constexpr size_t NameAt = 390, StreetAt = 556, CityAt = 581, ZipAt = 606, PhoneAt = 81;

// Gives the fixed-width form in which the file holds text: "PORT" at width 25 gains 21 spaces. The
// text must not be longer than width, since the subtraction is unsigned and would wrap to a huge
// count.
std::string Padded(std::string s, size_t width) { return s.append(width - s.size(), ' '); }

// Puts the clients, the supplier and one invoice on file before a test calls Start, so the main
// window opens on them.
class PassengerWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The client's address and phone differ from the passenger's on invoice 1000, so a test
        // can tell which of the two a value came from.
        ClientRecord corporate = MakeClient(124, "ACME LTD", "C");
        corporate.ClientStreet = "9 DOCK ROAD";
        corporate.ClientCity = "PORT";
        corporate.ClientZip = "99999";
        corporate.Phone1 = "555-9999";
        AddClient(corporate);
        AddClient(MakeClient(125, "SMART AGENT", "S"));
        AddSupplier(MakeSupplier(301, "GRAND HOTEL", "H", false, 0.1f));
        // The next invoice becomes record 2 and takes number 1001, which the save tests read back.
        InvoiceRecord r = MakeInvoice(1000, 124, "DOE JANE");
        r.PassengerStreet = "5 ELM STREET";
        r.PassengerStreet2 = "FLAT 2";
        r.PassengerCity = "VILLAGE";
        r.PassengerZip = "54321";
        r.ClientPhone = "555-1234";
        AddInvoice(r);
    }
    // A new invoice for a client of the agency, its passenger window open.
    pas& NewInvoiceFor(ivc& w, const std::string& client)
    {
        w.NewInvoice();
        w.Text1.SetText(client);
        // By the time this look-up returns, the passenger window is expected to be loaded.
        w.LookupClientField();
        pas* p = ui::Forms::Find<pas>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // One hotel line and a save confirmed.
    void EnterLineAndSave(ivc& w)
    {
        w.Text13.SetText("301");
        w.LookupSupplierField();
        w.Text14.SetText("1");
        w.Text15.SetText("100");
        w.Text20.SetText("100");
        // Scripted before the click, because the box is answered while the click is still being
        // handled.
        agency.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!");
        w.Command3.click();
    }
    // Reads the record from the file's bytes, not from the window, so the checks see what was
    // really written.
    std::string Invoice(int n) const { return test::RecordAt(agency.bytes("inv.dta"), InvLen, n); }
};

TEST_F(PassengerWindow, FromTheMenuItShowsTheInvoiceOnScreen)
{
    ivc& w = Start();
    w.Text27.SetText("1000");
    w.LookupInvoiceField();
    shell->MenuItem("ednam")->trigger();
    pas* p = ui::Forms::Find<pas>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Caption(), "Passenger Detail");
    // In box order; the phone is the invoice's own, not the client's 555-9999.
    const std::array<std::string, 6> shown = {"DOE JANE", "5 ELM STREET", "FLAT 2", "VILLAGE", "54321", "555-1234"};
    EXPECT_EQ(p->Boxes(), shown);
}

TEST_F(PassengerWindow, ForANewInvoiceTheBoxesAreEmpty)
{
    ivc& w = Start();
    pas& p = NewInvoiceFor(w, "124");
    EXPECT_TRUE(p.isVisible());
    for (const std::string& b : p.Boxes()) EXPECT_EQ(b, "");
    EXPECT_EQ(p.Label1[4].Caption(), "Use Lastname/Firstname Format");
    EXPECT_EQ(p.Command1.Caption(), "&Continue");
}

TEST_F(PassengerWindow, ContinueHidesItAndMarksANameEdit)
{
    ivc& w = Start();
    w.Text27.SetText("1000");
    w.LookupInvoiceField();
    shell->MenuItem("ednam")->trigger();
    pas* p = ui::Forms::Find<pas>();
    ASSERT_NE(p, nullptr);
    // On an invoice already on file, a changed name makes Continue mark the passenger window NAM;
    // a new invoice leaves that Tag empty.
    p->Text1[0].SetText("DOE JOHN");
    p->Command1.click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(ui::Forms::Find<pas>(), p);  // hidden, still loaded: the save reads it
    EXPECT_EQ(p->Tag, "NAM");
    EXPECT_EQ(w.Tag, "Y");
}

TEST_F(PassengerWindow, ContinueForANewInvoiceIsNoNameEdit)
{
    ivc& w = Start();
    pas& p = NewInvoiceFor(w, "124");
    p.Text1[0].SetText("ROE RICHARD");
    p.Command1.click();
    EXPECT_EQ(p.Tag, "");
    EXPECT_EQ(w.Tag, "Y");
}

TEST_F(PassengerWindow, EscUnloadsItAndClearsTheModeCodeItWasOpenedWith)
{
    ivc& w = Start();
    w.Text27.SetText("1000");
    w.LookupInvoiceField();
    shell->MenuItem("ednam")->trigger();
    pas* p = ui::Forms::Find<pas>();
    ASSERT_NE(p, nullptr);
    QTest::keyClick(&p->Text1[0], Qt::Key_Escape);
    // Deletion waits for the event loop, which the test does not run, so the pending deletes are
    // delivered by hand before the window is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ui::Forms::Find<pas>(), nullptr);
    EXPECT_EQ(w.Tag, "");

    // So the next corporate invoice's passenger is no name edit.
    w.ClearInvoiceScreen();
    pas& next = NewInvoiceFor(w, "124");
    for (const std::string& b : next.Boxes()) EXPECT_EQ(b, "");
    next.Command1.click();
    EXPECT_EQ(next.Tag, "");
}

TEST_F(PassengerWindow, BoxesTakeUpperCaseAndTheInvoiceWidths)
{
    ivc& w = Start();
    pas& p = NewInvoiceFor(w, "124");
    QTest::keyClicks(&p.Text1[0], "doe");
    EXPECT_EQ(p.Text1[0].Text(), "DOE");
    // The widths match the fields the save writes: 32 for the name, 25 for street and city, 11 for
    // the zip and 12 for the phone.
    const int widths[6] = {32, 25, 25, 25, 11, 12};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(p.Text1[i].maxLength(), widths[i]) << i;
}

TEST_F(PassengerWindow, TheSaveTakesThePassengerOfACorporateInvoice)
{
    ivc& w = Start();
    pas& p = NewInvoiceFor(w, "124");
    p.Text1[0].SetText("ROE RICHARD");
    p.Text1[3].SetText("CAPITAL");
    p.Command1.click();
    EnterLineAndSave(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::string inv = Invoice(2);
    EXPECT_EQ(test::LongAt(inv, 1), 1001);
    EXPECT_EQ(test::TextAt(inv, NameAt, 32), Padded("ROE RICHARD", 32));
    EXPECT_EQ(test::TextAt(inv, CityAt, 25), Padded("CAPITAL", 25));
    // Boxes left empty take the corporate client's own.
    EXPECT_EQ(test::TextAt(inv, StreetAt, 25), Padded("9 DOCK ROAD", 25));
    EXPECT_EQ(test::TextAt(inv, ZipAt, 11), Padded("99999", 11));
    EXPECT_EQ(ui::Forms::Find<pas>(), nullptr);
    EXPECT_EQ(w.Command3.Tag, "Y");
    EXPECT_FALSE(w.NewMode());
    EXPECT_EQ(agency.dir.size("pyx"), -1);
}

TEST_F(PassengerWindow, AfterEscACorporateInvoiceIsTheClientsOwn)
{
    ivc& w = Start();
    pas& p = NewInvoiceFor(w, "124");
    // Typed and then given up with Esc, so this name must not reach the record.
    p.Text1[0].SetText("ROE RICHARD");
    QTest::keyClick(&p.Text1[0], Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EnterLineAndSave(w);
    const std::string inv = Invoice(2);
    EXPECT_EQ(test::TextAt(inv, NameAt, 32), Padded("ACME LTD", 32));
    EXPECT_EQ(test::TextAt(inv, StreetAt, 25), Padded("9 DOCK ROAD", 25));
    EXPECT_EQ(test::TextAt(inv, CityAt, 25), Padded("PORT", 25));
    EXPECT_EQ(test::TextAt(inv, PhoneAt, 12), Padded("555-9999", 12));
}

TEST_F(PassengerWindow, AfterEscAnAgentsInvoiceHasNoName)
{
    ivc& w = Start();
    pas& p = NewInvoiceFor(w, "125");
    QTest::keyClick(&p.Text1[0], Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EnterLineAndSave(w);
    // Unlike a corporate client's, the agent's own name, SMART AGENT, is not used for the
    // passenger; the save writes this set text instead.
    EXPECT_EQ(test::TextAt(Invoice(2), NameAt, 32), Padded("NO NAME ENTERED", 32));
}

} // namespace
} // namespace vezna
