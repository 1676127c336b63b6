// The main window end to end, through its own controls and menu: an invoice
// typed, saved and printed from the comments window, an edit that owes the
// client money back, and the ledger's windows and reports opened from the
// Accounting menu, with the one printer of the main window behind them all.
#include "invoicing/cmt.h"
#include "invoicing/rfd.h"
#include "store/dsp.h"
#include "ledger/acc.h"
#include "ledger/apr.h"
#include "ledger/bln.h"
#include "ledger/bnk.h"
#include "store/stp.h"
#include "tests/app/screen_fixture.h"
#include "tests/support/lengths.h"
#include "tests/support/texts.h"

namespace vezna {
namespace {

using test::MainWindowTest;
using test::MakeClient;
using test::MakeSupplier;

using test::InvLen;
// Offsets in an invoice record.
namespace inv {
// Offsets count from zero in the stored bytes: Number is a four-byte long at 1, so Client starts
// at 5. The Line names point into the first detail line inside the invoice record.
constexpr size_t Number = 1, Client = 5, From = 41, To = 61, CashPaid = 93, AmountPaid = 109, Fod = 130,
                 LineSupplier = 215, LinePassengers = 221, LineBaseCost = 227, LineTax = 275, Name = 390,
                 SaveMode = 619;
}

using test::Blanks;
using test::Pad;

// Client 123 and supplier 300 are on file but no invoice is, so the first number given in a test
// is 1000.
class Flow : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before records are added to it.
        MainWindowTest::SetUp();
        AddClient(MakeClient(123, "SMITH JOHN", "I"));
        AddSupplier(MakeSupplier(300, "BLUE SKY AIR", "H", false, 0.1f));
    }

    ivc& Open()
    {
        // The window is made active because Qt hands keyboard focus to widgets of the active
        // window, and the helpers below depend on boxes gaining and losing focus.
        ivc& w = Start();
        QApplication::setActiveWindow(&w);
        return w;
    }

    // Keys typed over what the box holds, through its key filter.
    static void Key(ui::TextBox& box, const char* keys)
    {
        // Selecting everything and pressing Backspace empties the box first, so an empty string
        // for keys leaves it blank instead of keeping the old text.
        box.SetFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, keys);
    }
    // Typed, then left for the next box, as Tab would.
    static void KeyAndLeave(ui::TextBox& box, const char* keys, QWidget& next)
    {
        // Moving the focus is what fires the handlers for leaving a box, such as the client and
        // supplier look-ups; next has to be a box other than the one typed into.
        Key(box, keys);
        next.setFocus();
    }

    // New Inv, client 123, two passengers at 400 plus 20 tax from supplier
    // 300, the cash typed, Save.
    void SaveNewInvoice(ivc& w, const char* cash)
    {
        // The order of the boxes matters: the supplier is looked up on leaving Text13, before
        // passengers and costs are typed. The line comes to (400 + 20) x 2 = 840, so a cash of 500
        // leaves 340 open.
        w.Command1.click();
        KeyAndLeave(w.Text1, "123", w.Text11);
        KeyAndLeave(w.Text11, "boston", w.Text12);
        KeyAndLeave(w.Text12, "london", w.Text13);
        KeyAndLeave(w.Text13, "300", w.Text14);
        KeyAndLeave(w.Text14, "2", w.Text15);
        KeyAndLeave(w.Text15, "400", w.Text16);
        KeyAndLeave(w.Text16, "20", w.Text23);
        KeyAndLeave(w.Text23, cash, w.Text24);
        // The question is raised inside the click, so its expected text is queued beforehand.
        agency.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!");
        w.Command3.click();
    }

    // The invoice looked up in the invoice box, Edit Inv, the cash typed
    // anew, Save.
    void EditCash(ivc& w, const char* number, const char* cash)
    {
        // Leaving Text27 looks the invoice up, and Command2 then brings it in for editing. A
        // failed ASSERT returns from this helper and not from the calling test, which goes on to
        // its own checks.
        w.Command9.click();
        KeyAndLeave(w.Text27, number, w.Text3);
        w.Command2.click();
        ASSERT_TRUE(w.EditMode());
        KeyAndLeave(w.Text23, cash, w.Text24);
        agency.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!");
        w.Command3.click();
    }

    // Records are counted from 1, so the file size divided by InvLen is the number of the last
    // one.
    std::string Invoice(size_t n) const { return test::RecordAt(agency.bytes("inv.dta"), InvLen, n); }
    // Closed windows are deleted through Qt's deferred deletion, which waits for an event loop. No
    // loop runs here, so the pending deletions are carried out by hand before a test asks what is
    // still open.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(Flow, ANewInvoiceTypedSavedAndPrintedFromTheCommentsWindow)
{
    // No invoice exists yet, so the file must hold exactly one record after the save. The towns
    // are typed in small letters and stored as capitals padded to 20.
    ivc& w = Open();
    SaveNewInvoice(w, "500");
    ASSERT_EQ(agency.bytes("inv.dta").size(), InvLen);
    const std::string r = Invoice(1);
    EXPECT_EQ(test::LongAt(r, inv::Number), 1000);
    EXPECT_EQ(test::IntegerAt(r, inv::Client), 123);
    EXPECT_EQ(test::TextAt(r, inv::From, 20), Pad("BOSTON", 20));
    EXPECT_EQ(test::TextAt(r, inv::To, 20), Pad("LONDON", 20));
    EXPECT_EQ(test::SingleAt(r, inv::CashPaid), 500.0f);
    // Cash is the one payment typed, so the amount paid comes to the same 500, here held as a
    // double.
    EXPECT_EQ(test::DoubleAt(r, inv::AmountPaid), 500.0);
    EXPECT_EQ(test::TextAt(r, inv::Fod, 1), "N");
    EXPECT_EQ(test::IntegerAt(r, inv::LineSupplier), 300);
    EXPECT_EQ(test::IntegerAt(r, inv::LinePassengers), 2);
    EXPECT_EQ(test::SingleAt(r, inv::LineBaseCost), 400.0f);
    EXPECT_EQ(test::SingleAt(r, inv::LineTax), 20.0f);
    EXPECT_EQ(test::TextAt(r, inv::Name, 32), Pad("SMITH JOHN", 32));
    EXPECT_EQ(test::TextAt(r, inv::SaveMode, 1), "N");
    // A "Y" in the button's Tag tells that the save went through.
    EXPECT_EQ(w.Command3.Tag, "Y");
    EXPECT_FALSE(ui::Forms::IsLoaded("rfd"));  // a new invoice owes nothing back

    // Print Inv opens the comments window over the invoice just saved.
    w.Command7.click();
    cmt* c = ui::Forms::Find<cmt>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    // The Print button's Tag stays "Y" while the comments window is open and is blank again once
    // that window has gone.
    EXPECT_EQ(w.Command7.Tag, "Y");
    Key(c->Text8, "anne");
    // The answer to the printer dialog has to be waiting before the click that opens the dialog.
    dialogs.printer(true);
    c->Command1.click();
    Settle();
    EXPECT_FALSE(ui::Forms::IsLoaded("cmt"));
    EXPECT_EQ(w.Command7.Tag, "");

    ASSERT_EQ(tray.printed.size(), 1u);
    const auto page = test::DocumentLines(tray.printed[0]).at(0);
    // Stops the test before page[14] could be read past the end of a short page.
    ASSERT_GT(page.size(), 14u);
    // Eight lines of top margin; the name and number, the client's code,
    // the consultant.
    EXPECT_EQ(page[8], "   " + Pad("SMITH JOHN", 32) + Blanks(22) + "INVOICE:  1000");
    EXPECT_EQ(page[10], "   " + Blanks(25) + Blanks(20) + "       CONS/CODE:  123");
    EXPECT_EQ(page[14], "   CONSULTANT: ANNE");
}

TEST_F(Flow, AnEditThatLowersTheCashShowsTheRefund)
{
    // Each case starts from 500 in cash. Lowering it to 300 owes back 500 - 300 = 200, shown
    // right-aligned in eight characters; raising it to 600 or leaving it at 500 opens no refund
    // window.
    const struct {
        const char* cash;
        bool refund;
        const char* amount;
    } cases[] = {
        {"300", true, "  200.00"},
        {"600", false, ""},
        {"500", false, ""},
    };
    ivc& w = Open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.cash);
        // Every pass adds an invoice of its own, so the number to edit is read from the last
        // record in the file.
        SaveNewInvoice(w, "500");
        const std::string number = std::to_string(test::LongAt(Invoice(agency.bytes("inv.dta").size() / InvLen),
                                                               inv::Number));
        EditCash(w, number.c_str(), k.cash);
        EXPECT_EQ(w.Command3.Tag, "Y");
        rfd* r = ui::Forms::Find<rfd>();
        ASSERT_EQ(r != nullptr, k.refund);
        if (!r) continue;
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(agency.ds.RefundAmount, 200.0);
        EXPECT_EQ(r->Label5.Caption(), k.amount);
        EXPECT_EQ(r->Label3.Caption(), "USD");
        EXPECT_EQ(r->Text1.Text(), "SMITH JOHN");
        // The refund window has to be gone before the next pass, or the 600 case would find the
        // one left from the 300 case.
        r->Exit();
        Settle();
    }
}

TEST_F(Flow, TheCaptionShowsANewAgencyNameAsSoonAsTheSettingsAreSaved)
{
    ivc& w = Open();
    EXPECT_EQ(w.Caption(), "SUNNY TRAVEL");
    // The new name must reach the open main window from the settings save alone, without starting
    // it again.
    shell->MenuItem("setnum")->trigger();
    stp* s = ui::Forms::Find<stp>();
    ASSERT_NE(s, nullptr);
    s->Text13.SetText("MOONLIGHT TOURS");
    s->Command1.click();
    EXPECT_FALSE(ui::Forms::IsLoaded("stp"));
    EXPECT_EQ(w.Caption(), "MOONLIGHT TOURS");
}

TEST_F(Flow, AccountingItemsOpenTheLedgerWindowsWithTheirModes)
{
    ivc& w = Open();
    // The main window's Tag carries the mode code to the window being opened. The actrans case
    // starts with an "E" in it and must still open with an empty mode, and each window leaves the
    // Tag blank on closing.
    const struct {
        const char* item;
        const char* tagBefore;
        const char* mode;
    } accounts[] = {
        {"adact", "", "A"},
        {"edact", "", "E"},
        // Transactions hands over no code; one left behind is not taken.
        {"actrans", "E", ""},
    };
    for (const auto& k : accounts) {
        SCOPED_TRACE(k.item);
        w.Tag = k.tagBefore;
        shell->MenuItem(k.item)->trigger();
        acc* a = ui::Forms::Find<acc>();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->ModeCode(), k.mode);
        a->Exit();
        Settle();
        EXPECT_FALSE(ui::Forms::IsLoaded("acc"));
        EXPECT_EQ(w.Tag, "");
    }

    const struct {
        const char* item;
        const char* mode;
    } reports[] = {{"dpledger", "L"}, {"dpjourn", "J"}, {"dpincom", "P"}, {"dpbal", "B"}};
    // Reports keep their code in the main window's Tag for as long as they are open, so it is
    // checked both before and after the exit.
    for (const auto& k : reports) {
        SCOPED_TRACE(k.item);
        shell->MenuItem(k.item)->trigger();
        apr* a = ui::Forms::Find<apr>();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->ModeCode(), k.mode);
        EXPECT_EQ(w.Tag, k.mode);
        a->Exit();
        Settle();
        EXPECT_FALSE(ui::Forms::IsLoaded("apr"));
        EXPECT_EQ(w.Tag, "");
    }

    // These two are left open together: the second must open while the first is still there.
    shell->MenuItem("bnkrco")->trigger();
    ASSERT_NE(ui::Forms::Find<bnk>(), nullptr);
    EXPECT_TRUE(ui::Forms::Find<bnk>()->isVisible());
    shell->MenuItem("acbln")->trigger();
    ASSERT_NE(ui::Forms::Find<bln>(), nullptr);
    EXPECT_TRUE(ui::Forms::Find<bln>()->isVisible());
}

TEST_F(Flow, TheAccountListingIsAskedForAndPrinted)
{
    ivc& w = Open();
    // Answered No, the listing stops at the question, so no printer or font dialog is prepared.
    agency.messages.expect("Print List of Accounts?", Buttons::YesNo, Icon::Question, "", Answer::No);
    shell->MenuItem("aclst")->trigger();
    EXPECT_TRUE(tray.printed.empty());

    agency.messages.expect("Print List of Accounts?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    // The listing asks for a printer and then for a font, and both answers are queued.
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    shell->MenuItem("aclst")->trigger();
    ASSERT_EQ(tray.printed.size(), 1u);
    const auto page = test::DocumentLines(tray.printed[0]).at(0);
    ASSERT_GT(page.size(), 5u);
    EXPECT_EQ(page[3], "   LIST OF ACCOUNTS      " + Pad("SUNNY TRAVEL", 34));
    EXPECT_EQ(page[5], "   CURRENT ASSETS: 100-149");

    // Given up at a printer that is off: the main window's mode code goes.
    w.Tag = "L";
    // One failure makes the next print attempt fail. The two messages are queued in the order they
    // come up, and Cancel at the second gives up, so the count stays at the one listing printed
    // above.
    tray.failures = 1;
    agency.messages.expect("Print List of Accounts?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    agency.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    shell->MenuItem("aclst")->trigger();
    EXPECT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(w.Tag, "");
}

TEST_F(Flow, AReportOnTheScreenMinimisesTheMainWindowUntilItCloses)
{
    ivc& w = Open();
    shell->MenuItem("dpjourn")->trigger();
    apr* a = ui::Forms::Find<apr>();
    ASSERT_NE(a, nullptr);
    // Display is the preset choice, so the click below sends the report to the screen and not to
    // the printer.
    ASSERT_TRUE(a->Option1.Value());  // "&Display"
    a->Command1.click();
    Settle();
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(w.isMinimized());

    // Escape goes to the list inside the report window; closing that window must also bring the
    // main one back from its minimised state.
    QApplication::setActiveWindow(d);
    QTest::keyClick(&d->hlist1, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    EXPECT_FALSE(w.isMinimized());
}

} // namespace
} // namespace vezna
