// The report dialog: its controls by mode code, the job each code runs, the
// client or supplier it keeps, and a report to the display and to paper.
#include <QApplication>
#include <QTest>

#include "app/dat.h"
#include "store/dsp.h"
#include "tests/receivables/report_fixture.h"
#include "tests/support/pagereader.h"

namespace vezna {
namespace {

using test::Blanks;
using test::Pad;

// Fixture for driving the report dialog without the main window: the hooks the dialog and printer
// would call are replaced by counters and lists, and the printer writes to a tray held in memory.
// A test opens the dialog with a mode code, fills boxes through real key events, presses Continue
// and then looks for the display window or at the tray.
struct ReportDialog : test::ReportAgency {
    void SetUp() override
    {
        ReportAgency::SetUp();
        // Set after the base SetUp and before a dialog is opened, so that every minimise call of a
        // test is recorded, in order.
        a.ds.minimiseMain = [this](bool minimised) { mainMinimised.push_back(minimised); };
        printer.effects.clearModeCode = [this] { ++printerCleared; };
    }
    void TearDown() override
    {
        // Qt carries out deleteLater only when the DeferredDelete events are delivered, and no
        // event loop runs between tests. Sending them here destroys the windows while the counters
        // their hooks point to still exist.
        ui::Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Loads a dialog for one mode code and counts its requests to clear that code. The reference
    // is good only until the dialog is unloaded and the deferred deletes are delivered.
    dat& open(const std::string& mode)
    {
        dat& w = ui::Forms::Load<dat>(a.ds, mode, printer);
        w.clearModeCode = [this] { ++modeCodeCleared; };
        w.Show();
        // Qt gives keyboard focus only within the active window; without this, leaving a box would
        // raise no focus events and focusWidget() would be null.
        QApplication::setActiveWindow(&w);
        return w;
    }
    static void close(dat& w)
    {
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Replaces the text by key presses instead of SetText, so the box handles each key as it would
    // for a user. Empty keys leave the box empty, because Backspace has already removed the
    // selection.
    static void type(ui::TextBox& field, const char* keys)
    {
        field.SetFocus();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, keys);
    }
    // Typed and left, as the user tabs on.
    static void enter(dat& w, ui::TextBox& field, const char* keys)
    {
        type(field, keys);
        // Moving the focus to Continue makes the box run its leaving code, which completes a date
        // or looks up a key, without pressing the button.
        w.Command1.setFocus();
    }
    static void click(QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    static std::vector<std::string> items(const ui::ComboBox& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
        return out;
    }
    // What the display window shows, without the blank line it adds for its
    // scroll range.
    static std::vector<std::string> shown(const dsp& d)
    {
        std::vector<std::string> out;
        for (int i = 0; i < d.hlist1.ListCount(); ++i) out.push_back(d.hlist1.List(i));
        // Removes one closing line at most, and only when it is exactly 134 blanks, so blank lines
        // inside a report still count.
        if (!out.empty() && out.back() == Blanks(134)) out.pop_back();
        return out;
    }

    // The tray and the dialogs come before the printer, which keeps their addresses: members are
    // built in this order and destroyed in reverse.
    test::PaperTray tray;
    test::ScriptedPrintDialogs dialogs;
    Printer printer{&tray, &dialogs};
    std::vector<bool> mainMinimised;
    int modeCodeCleared = 0;
    // Counted apart from modeCodeCleared, because the printer has a hook of its own for clearing
    // the code.
    int printerCleared = 0;
};

using List = std::vector<std::string>;

TEST_F(ReportDialog, ControlsFollowTheModeCode)
{
    const List currency = {" USD", " FOD"}, basis = {"Inv Date", "Due Date", "Dep't Date"},
               records = {" All Records", " Active Only", " Balances"};
    // Enabled and shown are separate columns because they do differ: CLI has its first list
    // enabled but hidden, DET has it shown but disabled and empty. The fourth list has one flag
    // for both, true for SUD alone.
    const struct {
        const char* mode;
        List combo1;
        bool c1On, c1Shown;
        List combo2;
        bool c2On;
        List combo3;
        bool c3On, c3Shown, c4Shown;
        bool startOn, endOn;
        const char* end;
        bool output, key;
    } cases[] = {
        {"INV", currency, true, true, {"30 60 90 ", "20 40 60 ", "10 20 30 "}, true, {}, false, true, false, false, true,
         "29-02-24", true, false},
        {"DET", {}, false, true, {"By Date", "By Client"}, true, {}, false, true, false, true, true, "29-02-24", true,
         false},
        {"COR", currency, true, true, basis, true, {}, true, false, false, true, true, "29-02-24", true, true},
        {"CLI", {}, true, false, records, true, {}, false, true, false, false, false, "", true, false},
        {"SUP", currency, true, true, records, true, {}, false, true, false, false, false, "", true, false},
        {"INV1", currency, true, true, basis, true, {"List All", "By Client", "By Agent "}, true, true, false, true,
         true, "29-02-24", true, false},
        {"SUD", currency, true, true, {" Balances", " Paid Up", " All Checks"}, true, {" All Suppliers", " One Supplier"},
         true, true, true, true, true, "29-02-24", true, false},
        {"RC", {}, false, true, {}, false, {}, false, true, false, false, true, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        dat& w = open(c.mode);
        EXPECT_EQ(w.Caption(), "Select");
        EXPECT_EQ(items(w.Combo1), c.combo1);
        EXPECT_EQ(w.Combo1.isEnabled(), c.c1On);
        EXPECT_EQ(w.Combo1.Visible(), c.c1Shown);
        EXPECT_EQ(items(w.Combo2), c.combo2);
        EXPECT_EQ(w.Combo2.isEnabled(), c.c2On);
        EXPECT_EQ(items(w.Combo3), c.combo3);
        EXPECT_EQ(w.Combo3.isEnabled(), c.c3On);
        EXPECT_EQ(w.Combo3.Visible(), c.c3Shown);
        EXPECT_EQ(w.Combo4.Visible(), c.c4Shown);
        EXPECT_EQ(w.Combo4.isEnabled(), c.c4Shown);
        // Every list starts on its first entry.
        for (const ui::ComboBox* list : {&w.Combo1, &w.Combo2, &w.Combo3, &w.Combo4})
            EXPECT_EQ(list->ListIndex(), list->ListCount() > 0 ? 0 : -1);
        EXPECT_EQ(w.Text1.isEnabled(), c.startOn);
        EXPECT_EQ(w.Label1.isEnabled(), c.startOn);
        EXPECT_EQ(w.Text2.isEnabled(), c.endOn);
        EXPECT_EQ(w.Text2.Text(), c.end);
        EXPECT_EQ(w.Option1.Visible(), c.output);
        EXPECT_EQ(w.Option2.Visible(), c.output);
        // Display is the default in every mode, also in RC, where neither output button is
        // visible.
        EXPECT_TRUE(w.Option1.Value());
        EXPECT_EQ(w.Text11.Visible(), c.key);
        EXPECT_EQ(w.Combo5.Visible(), c.key);
        EXPECT_EQ(w.Label4.Visible(), c.key);
        // The agent box stays hidden until a client is chosen; the pick list test below makes it
        // appear.
        EXPECT_FALSE(w.Text3.Visible());
        if (c.key) {
            EXPECT_EQ(w.Label4.Caption(), "Corporate");
        }
        close(w);
    }
    dat& w = open("SUD");
    EXPECT_EQ(w.LabelCaption(w.Text1), "&Start Date");
    EXPECT_EQ(w.LabelCaption(w.Text2), "&End Date");
    EXPECT_EQ(w.Option1.Caption(), "&Display");
    EXPECT_EQ(w.Option2.Caption(), "&Print");
    EXPECT_EQ(w.Command1.Caption(), "&Continue");
    EXPECT_EQ(w.SSPanel3.Caption(), "E&xit");
    // One supplier shows the key fields, captioned for suppliers.
    w.Combo3.SetListIndex(1);
    // Choosing the list entry is enough to show or hide the key fields; no key press or Continue
    // is needed.
    EXPECT_TRUE(w.Text11.Visible());
    EXPECT_EQ(w.Label4.Caption(), "Supplier");
    w.Combo3.SetListIndex(0);
    EXPECT_FALSE(w.Text11.Visible());
    close(w);

    dat& det = open("DET");
    det.Combo2.SetListIndex(1);
    EXPECT_TRUE(det.Text11.Visible());
    EXPECT_EQ(det.Label4.Caption(), "Client/Agent");
    det.Combo2.SetListIndex(0);
    EXPECT_FALSE(det.Text11.Visible());
    // Dates are completed on leaving; a refused one leaves the box empty.
    enter(det, det.Text1, "1feb");
    // The day gets its leading zero, the month name becomes 02 and the missing year is filled in:
    // "1feb" gives 01-02-24. No month is needed to refuse "45", since no month has that day.
    EXPECT_EQ(det.Text1.Text(), "01-02-24");
    enter(det, det.Text1, "45");
    EXPECT_EQ(det.Text1.Text(), "");
}

// Each code runs its own job, or none; the caption of the display window
// tells which report ran.
TEST_F(ReportDialog, ContinueRunsTheJobOfTheDialogsOwnCode)
{
    // One entry for each call of the purge routine, made of the dialog's mode code and its end
    // date, such as "LE 31-01-24".
    std::vector<std::string> purged;
    const struct {
        const char* mode;
        bool wired;          // the purge routine given
        const char* report;  // the display's caption; nullptr when no report
        bool purge;
    } cases[] = {
        {"INV", false, "Invoice Aging", false},
        {"DET", false, "Client Receipts", false},
        {"COR", false, " USD ACME CORP    -  INVOICE DATE:", false},
        {"CLI", false, "YTD Client Purchases/Balances", false},
        {"INV1", false, " USD Invoice Listing - TOTAL -  INVOICE DATE:", false},
        {"SUP", false, "YTD USD Supplier Purchases/Balances", false},
        {"SUD", false, " USD SUPPLIER  BALANCES OWING  FROM  TO 29-02-24  ", false},
        {"LE", false, nullptr, false},
        {"LE", true, nullptr, true},
        {"RC", true, nullptr, true},
        {"IV", true, nullptr, true},
        {"PY", true, nullptr, true},
        {"PR", true, nullptr, true},
        {"AL", true, nullptr, true},
        {"XX", true, nullptr, false},
        {"", true, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        purged.clear();
        modeCodeCleared = 0;
        // Serves knows only the code, not whether a purge routine was given. The LE row without
        // one expects neither report nor purge, yet Serves("LE") is true by the next row, so that
        // row is left out of this check.
        if (c.wired || c.report) {
            EXPECT_EQ(dat::Serves(c.mode), c.report || c.purge);
        }
        dat& w = open(c.mode);
        // The routine receives the dialog itself and reads the code and date from it, so the entry
        // shows what the dialog held when Continue was pressed. It does not close the dialog,
        // which is why the dialog is still loaded afterwards.
        if (c.wired) w.purgeJournals = [&](dat& d) { purged.push_back(d.ModeCode() + " " + d.Text2.Text()); };
        // COR reports on a single client; 101 is the ACME CORP that its expected caption names.
        if (std::string(c.mode) == "COR") enter(w, w.Text11, "101");
        if (c.wired) enter(w, w.Text2, "31-01-24");
        click(w.Command1);
        dsp* d = ui::Forms::Find<dsp>();
        if (c.report) {
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Caption(), c.report);
            EXPECT_FALSE(ui::Forms::IsLoaded("dat"));
            EXPECT_EQ(modeCodeCleared, 1) << "every report clears the mode code";
            // The display must go before the next row, or the rows that expect none would find
            // this one.
            d->Unload();
        } else {
            EXPECT_EQ(d, nullptr);
            EXPECT_TRUE(ui::Forms::IsLoaded("dat")) << "left for the purge to close";
            EXPECT_EQ(modeCodeCleared, 0);
            close(w);
        }
        // Rows XX and "" have a routine too, so an empty list here shows that an unknown code does
        // not fall through to the purge.
        EXPECT_EQ(purged, c.purge ? List{std::string(c.mode) + " 31-01-24"} : List{});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReportDialog, ASecondReportHasADisplayOfItsOwn)
{
    dat& first = open("SUP");
    click(first.Command1);
    ASSERT_NE(ui::Forms::Find<dsp>(), nullptr);
    EXPECT_EQ(shown(*ui::Forms::Find<dsp>()).size(), 4u);
    // Continue has closed the first dialog, and this completes its deletion before another is
    // loaded. The first display has not been unloaded by the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dat& second = open("CLI");
    click(second.Command1);
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caption(), "YTD Client Purchases/Balances");
    const List lines = shown(*d);
    // The supplier report showed 4 lines and this one has 6; lines added to the earlier display
    // would make 10.
    ASSERT_EQ(lines.size(), 6u) << "the client lines alone";
    EXPECT_EQ(lines[0], " TOTAL SALES   15-03-24");
}

// The counter is not reset between the two ways out, so it must read 1 after Exit and 2 after Esc.
TEST_F(ReportDialog, ExitAndEscClearTheModeCode)
{
    dat& w = open("CLI");
    click(w.SSPanel3);
    EXPECT_FALSE(ui::Forms::IsLoaded("dat"));
    EXPECT_EQ(modeCodeCleared, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dat& again = open("SUP");
    // Esc is pressed in a list, not on the Exit button, so the dialog has to act on a key sent to
    // one of its controls.
    QTest::keyClick(&again.Combo2, Qt::Key_Escape);
    EXPECT_FALSE(ui::Forms::IsLoaded("dat"));
    EXPECT_EQ(modeCodeCleared, 2);
}

TEST_F(ReportDialog, HintsFollowTheModeAndTheSettings)
{
    // The setting is in place before the dialogs open, since the hint timer is expected to be
    // running as soon as open() returns.
    a.ds.Defaults.ShowHints = "Y";
    const struct {
        const char* mode;
        const char* key;     // over the client or supplier key
        const char* choice;  // over the first list
    } cases[] = {
        {"INV", " Enter client/agent code or up to 5 letters of name", " Select date spread for aging"},
        {"COR", " Enter client/agent code or up to 5 letters of name", " Select date for sorting data"},
        {"DET", " Enter client/agent code or up to 5 letters of name",
         " Select all by date or by individual client and date"},
        {"CLI", " Enter client/agent code or up to 5 letters of name", " Display total listing or only active accounts"},
        {"SUP", " Enter client/agent code or up to 5 letters of name", " Display total listing or only active accounts"},
        {"SUD", " Enter supplier code or up to 5 letters of name", " Select payables status"},
        {"INV1", " Enter client/agent code or up to 5 letters of name", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        dat& w = open(c.mode);
        EXPECT_TRUE(w.HintTimer.isActive());
        // Notes the control as the mouse would, then asks for the hint directly instead of waiting
        // for the timer. Calling MouseMove also reaches the key field in the modes that hide it.
        auto hint = [&](ui::Events& control) {
            control.MouseMove();
            w.ShowFieldHint();
            return w.pan1.Caption();
        };
        EXPECT_EQ(hint(w.Text11), c.key);
        // The key's hint is still on the panel from the check before. For INV1, which has no hint
        // for this list, the empty text therefore shows that the old hint is removed and does not
        // linger.
        EXPECT_EQ(hint(w.Combo2), c.choice);
        EXPECT_EQ(hint(w.Text1), " Enter date parameters");
        EXPECT_EQ(hint(w.Option2), " Select to display or print data");
        EXPECT_EQ(hint(w.Combo4), " Select invoice or departure date");
        close(w);
    }
    a.ds.Defaults.ShowHints = "N";
    dat& quiet = open("INV");
    EXPECT_FALSE(quiet.HintTimer.isActive());
    // The mouse resting on a field starts no hint.
    quiet.Text2.MouseMove();
    EXPECT_FALSE(quiet.HintTimer.isActive());
    EXPECT_EQ(quiet.pan1.Caption(), "");
}

TEST_F(ReportDialog, AClientIsChosenFromThePickList)
{
    // The third argument, 9, is the agent number that Text3 and the report caption show below.
    a.ds.file(RcvFile).add(test::Client(12345, "ACME WEST", 9, 0, 0));
    reload();
    dat& w = open("INV1");
    // INV1 opens with the key fields hidden, so the listing by agent is chosen before a key is
    // typed.
    w.Combo3.SetListIndex(ListByAgent);
    enter(w, w.Text11, "ACME");
    ASSERT_EQ(w.Combo5.ListCount(), 2);
    // Entries count from 0, so this is the second match. Its number and space take six characters
    // where those of 101 take four, so the number cannot be read at a fixed width.
    EXPECT_EQ(w.Combo5.List(1).substr(0, 6), "12345 ");
    // The line's number is read with all its digits.
    w.Combo5.SetListIndex(1);
    EXPECT_EQ(w.Text11.Text(), "12345");
    EXPECT_EQ(w.Chosen().number, 12345);
    EXPECT_TRUE(w.Text3.Visible());
    EXPECT_EQ(w.Text3.Text(), "9");
    click(w.Command1);
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    // The caption carries agent 9, taken from the chosen client, and not the client number 12345.
    EXPECT_EQ(d->Caption(), " USD Invoice Listing BY AGENT 9 -  INVOICE DATE:");
}

TEST_F(ReportDialog, ATypedNumberIsLookedUpAtContinue)
{
    dat& w = open("COR");
    enter(w, w.Text1, "01-03-24");
    enter(w, w.Text2, "31-03-24");
    enter(w, w.Text11, "101");
    EXPECT_EQ(items(w.Combo5), List{"101 " + Pad("ACME CORP", 32)});
    EXPECT_EQ(w.Chosen().number, 101);
    // Two digits do no look-up on leaving; Continue looks the number up and
    // does not run for the client chosen before.
    enter(w, w.Text11, "7");
    EXPECT_EQ(w.Chosen().number, 101);
    // Whatever another window left in the client buffer plays no part.
    a.ds.Client = test::Client(102, "BAKER JANE", 0, 0, 0);
    click(w.Command1);
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    // The name tells which client was used: 7 is SMITH AGENT, while the earlier choice 101 would
    // give ACME CORP and the shared buffer BAKER JANE.
    EXPECT_EQ(d->Caption(), " USD SMITH AGENT    -  INVOICE DATE:");
}

TEST_F(ReportDialog, AClientNotOnFileRunsNothing)
{
    dat& w = open("DET");
    w.Combo2.SetListIndex(ReceiptsByClient);
    enter(w, w.Text11, "101");
    // Expected messages are scripted before the key presses that raise them, because the box is
    // answered while enter() is still running.
    a.messages.expect("Client not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    enter(w, w.Text11, "555");
    EXPECT_EQ(w.Text11.Text(), "555") << "the field keeps its text";
    // Continue looks the key up again, so the same message comes a second time; client 101, found
    // earlier, is not used in place of 555.
    a.messages.expect("Client not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    click(w.Command1);
    EXPECT_TRUE(ui::Forms::IsLoaded("dat"));
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    // Too big for a client number: not found, never another client.
    a.messages.expect("Client not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    // 65637 is 65536 + 101, so cut down to 16 bits it would become 101 and the report would run
    // for ACME CORP.
    enter(w, w.Text11, "65637");
    a.messages.expect("Client not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    click(w.Command1);
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    // No number at all: beep, the field emptied and focused.
    enter(w, w.Text11, "");
    click(w.Command1);
    // The count covers the whole test: the four messages before this brought no beep, and the
    // empty key brings a beep without a message.
    EXPECT_EQ(a.messages.beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), &w.Text11);
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    // The dialog is still open and waiting for a client, so its mode code must stay.
    EXPECT_EQ(modeCodeCleared, 0);
}

TEST_F(ReportDialog, OneSupplierWithNoneChosenIsRefused)
{
    dat& w = open("SUD");
    w.Combo3.SetListIndex(1);
    click(w.Command1);
    EXPECT_EQ(a.messages.beeps, 1);
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    a.messages.expect("Supplier Not Found", Buttons::OK, Icon::Exclamation, "Attention");
    enter(w, w.Text11, "299");
    // An unknown supplier empties the field, unlike an unknown client number, which stays to be
    // corrected.
    EXPECT_EQ(w.Text11.Text(), "");
    enter(w, w.Text11, "203");
    EXPECT_EQ(items(w.Combo5), List{"203 US BUS LINES" + Blanks(16)});
    enter(w, w.Text1, "01-03-24");
    enter(w, w.Text2, "31-03-24");
    w.Combo2.SetListIndex(StatusPaidUp);
    click(w.Command1);
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caption(), " USD BUS LINES PAYMENTS FROM 01-03-24 TO 31-03-24  ");
    EXPECT_EQ(shown(*d).size(), 5u);
    // One call in the whole test: the refused Continue did not minimise the main window, and
    // nothing restored it while the display is up.
    EXPECT_EQ(mainMinimised, (std::vector<bool>{true}));
}

TEST_F(ReportDialog, AgingToPaper)
{
    // An empty display is opened first, so that there is one for the printed report to close.
    ui::Forms::Load<dsp>(a.ds, "");
    dat& w = open("INV");
    enter(w, w.Text2, "31-03-24");
    w.Option2.click();
    // Both answers are queued before Continue, which asks for the printer and the font while the
    // click is being handled.
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    click(w.Command1);
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp")) << "a display left open goes";
    EXPECT_FALSE(ui::Forms::IsLoaded("dat"));
    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(tray.printed[0][0].scaleHeight, 60);
    const auto pages = test::DocumentLines(tray.printed[0]);
    ASSERT_GE(pages[0].size(), 10u);
    // The report date is the one typed as the end date; the print date is the day the program
    // takes as today.
    EXPECT_EQ(pages[0][3], "        SUNNY TRAVEL INVOICE AGING  USD   FOR DATE 31-03-24      PRINT DATE: 15-03-24");
    EXPECT_EQ(pages[0][9].substr(0, 14), "        TOTALS");
    EXPECT_EQ(modeCodeCleared, 1);
}

TEST_F(ReportDialog, GivenUpAtThePrinterNothingIsPrinted)
{
    dat& w = open("SUP");
    w.Option2.click();
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    // The first attempt to print fails and the message is answered with Cancel, so there is no
    // second try.
    tray.failures = 1;
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    click(w.Command1);
    EXPECT_TRUE(tray.printed.empty());
    // Giving up calls the printer's own hook once and the dialog's once; the dialog closes
    // although no page came out.
    EXPECT_EQ(printerCleared, 1);
    EXPECT_EQ(modeCodeCleared, 1);
    EXPECT_FALSE(ui::Forms::IsLoaded("dat"));
}

TEST_F(ReportDialog, ACancelledPrinterDialogEndsSilently)
{
    dat& w = open("CLI");
    w.Option2.click();
    // Only the printer dialog is given an answer: refusing it ends the job before a font is
    // chosen, and the mode code is cleared all the same.
    dialogs.printer(false);
    click(w.Command1);
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_EQ(modeCodeCleared, 1);
}

} // namespace
} // namespace vezna
