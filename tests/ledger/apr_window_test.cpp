// The ledger report dialog: its controls by mode code, and a report sent to
// the display window and to paper.
#include "ledger/apr.h"
#include "tests/ledger/window_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::Pad;

// Opens the report dialog under a one-letter mode code, fills its fields as a user would and reads
// the result from the display window's list or from the pages in the paper tray. SetUp posts one
// transaction in March and one in February, so a report for March shows whether the period is
// respected. Printer and font answers have to be queued before Continue is clicked, since the
// dialogs come up during the click. A shared counter records how often the dialog asked for the
// mode code to be cleared, which tells leaving apart from running a report.
struct ReportDialog : test::LedgerWindows {
    apr& openApr(const char* mode)
    {
        apr& w = open<apr>(mode, printer);
        // The hook counts calls for the whole test, across all dialogs opened in it, so a later
        // check sees the sum.
        w.clearModeCode = [this] { ++modeCodeCleared; };
        return w;
    }
    void SetUp() override
    {
        LedgerWindows::SetUp();
        // Each transaction is a debit to 120 and an equal credit to 440. The last argument of the
        // debit, 41, is the number the journal prints in front of the transaction.
        post(120, 250, "10-03-24", "D", "I", "INVOICE 1001", "INV 1001", 0, 41);
        post(440, 250, "10-03-24", "C", "I", "INVOICE 1001", "INV 1001");
        post(120, 75, "02-02-24", "D", "I", "INVOICE 990", "INV 990", 0, 40);
        post(440, 75, "02-02-24", "C", "I", "INVOICE 990", "INV 990");
    }
    const std::string B11 = Blanks(11);
    // The report of the mode for March, to the display or to paper.
    void runMarch(const char* mode, const char* account = "", bool paper = false)
    {
        apr& w = openApr(mode);
        type(w.Text1, "01-03-24");
        type(w.Text2, "31-03-24");
        // The ending account is never typed, which limits the ledger to the starting account. The
        // journal is run without an account, as its account fields are disabled.
        if (*account) type(w.Text3, account);
        if (paper) {
            w.Option2.click();
            dialogs.printer(true).font(FontChoice{"Courier New", 10});
        }
        click(w.Command1);
    }
    // Account 120 in March as the display shows the ledger: every line ends
    // with the display's extent.
    std::vector<std::string> ledger120InMarch() const
    {
        // Forty blanks, added to the end of each line and standing alone for an empty one.
        const std::string x = Blanks(40);
        // February's 75.00 must stay out: the period total and the figure after it are both
        // 250.00, where a report ignoring the dates would come to 325.00. B11 fills the empty
        // credit column, as wide as an amount.
        return {
            x,
            " ACCOUNT  120 ACCOUNTS RECEIVABLE USD  " + x,
            " DATE      DOC NO           DEBIT     CREDIT  DESCRIPTION  " + x,
            " 10-03-24  " + Pad("INV 1001", 10) + " " + std::string("     250.00") + B11 + "  " + Pad("INVOICE 1001", 32) + x,
            x,
            " TOTAL FOR PERIOD     " + std::string("     250.00") + B11 + "     250.00" + x,
        };
    }
};

TEST_F(ReportDialog, ControlsFollowTheModeCode)
{
    // The flags say which group of controls a mode enables: the month list, the two dates or the
    // two accounts. The end date offered is the last day of the month before today, 15-03-24,
    // hence 29-02-24 in a leap year.
    const struct {
        const char* mode;
        bool month, dates, accounts;
        const char* endDate;
    } cases[] = {
        {"L", false, true, true, "29-02-24"},
        {"J", false, true, false, "29-02-24"},
        {"P", true, false, false, ""},
        {"B", true, false, false, ""},
    };
    for (const auto& c : cases) {
        apr& w = openApr(c.mode);
        EXPECT_EQ(w.Caption(), "Select");
        EXPECT_EQ(w.Combo1.Visible(), c.month) << c.mode;
        EXPECT_EQ(w.Combo1.isEnabled(), c.month) << c.mode;
        // The list mixes text fields and labels; the casts give its elements the one common type
        // that the loop needs.
        for (QWidget* x : {(QWidget*)&w.Text1, (QWidget*)&w.Text2, (QWidget*)&w.Label1, (QWidget*)&w.Label2})
            EXPECT_EQ(x->isEnabled(), c.dates) << c.mode;
        for (QWidget* x : {(QWidget*)&w.Text3, (QWidget*)&w.Text4, (QWidget*)&w.Label3, (QWidget*)&w.Label4})
            EXPECT_EQ(x->isEnabled(), c.accounts) << c.mode;
        EXPECT_EQ(w.Text2.Text(), c.endDate) << c.mode;
        EXPECT_TRUE(w.Option1.Value()) << "display chosen";
        EXPECT_EQ(QApplication::focusWidget(), c.dates ? (QWidget*)&w.Text1 : (QWidget*)&w.Combo1) << c.mode;
        if (c.month) {
            EXPECT_EQ(items(w.Combo1), (std::vector<std::string>{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                                                 "AUG", "SEP", "OCT", "NOV", "DEC"}));
            EXPECT_EQ(w.Combo1.Text(), "MAR") << "today's month";
        }
        w.Unload();
        // The old dialog is really deleted before the next mode opens, so the focus and the
        // controls checked belong to the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    apr& w = openApr("L");
    EXPECT_EQ(w.LabelCaption(w.Text1), "&Start Date");
    EXPECT_EQ(w.LabelCaption(w.Text2), "&End Date");
    EXPECT_EQ(w.LabelCaption(w.Text3), "S&tarting Acc't");
    EXPECT_EQ(w.LabelCaption(w.Text4), "E&nding Acc't");
    EXPECT_EQ(w.Option1.Caption(), "&Display");
    EXPECT_EQ(w.Option2.Caption(), "&Print");
    EXPECT_EQ(w.Command1.Caption(), "&Continue");
    EXPECT_EQ(w.SSPanel3.Caption(), "E&xit");
    // Account fields take digits only; dates are completed on leaving.
    type(w.Text3, "1a2.0");
    EXPECT_EQ(w.Text3.Text(), "120");
    type(w.Text1, "1feb");
    // Completion happens when the field is left, so the focus must move before the text is read:
    // "1feb" becomes 01-02-24, with the year filled in.
    w.Text2.setFocus();
    EXPECT_EQ(w.Text1.Text(), "01-02-24");
}

TEST_F(ReportDialog, ExitClearsTheModeCodeEscOnlyCloses)
{
    apr& w = openApr("J");
    click(w.SSPanel3);
    EXPECT_FALSE(ui::Forms::IsLoaded("apr"));
    EXPECT_EQ(modeCodeCleared, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    apr& again = openApr("J");
    QTest::keyClick(&again.Text1, Qt::Key_Escape);
    EXPECT_FALSE(ui::Forms::IsLoaded("apr"));
    // Still 1 from the Exit above; had Esc cleared the code too, the count would be 2.
    EXPECT_EQ(modeCodeCleared, 1);
}

TEST_F(ReportDialog, HintTimerRunsOnlyWithHintsOn)
{
    for (const char* hints : {"Y", "N"}) {
        // Set before the dialog opens, because the timer is checked right after opening with
        // nothing done in between.
        a.ds.Defaults.ShowHints = hints;
        apr& w = openApr("L");
        EXPECT_EQ(w.HintTimer.isActive(), std::string(hints) == "Y") << hints;
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReportDialog, LedgerToTheDisplayWindow)
{
    apr& w = openApr("L");
    type(w.Text1, "01-03-24");
    type(w.Text2, "31-03-24");
    type(w.Text3, "120");
    click(w.Command1);

    EXPECT_FALSE(ui::Forms::IsLoaded("apr")) << "the dialog goes once read";
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caption(), "Ledger Detail");
    // The main window was asked to minimise exactly once, which leaves the display in front.
    EXPECT_EQ(mainMinimised, (std::vector<bool>{true}));
    // An ending account left blank: the starting account only.
    const std::vector<std::string> expected = ledger120InMarch();
    std::vector<std::string> shown = items(d->hlist1);
    // Must come before the comparison, which takes as many lines from the front of the list as are
    // expected and would run past the end of a shorter one.
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + long(expected.size())), expected);
    EXPECT_TRUE(tray.printed.empty());
}

// A second report to the display opens a window of its own under its own
// caption: the ledger after the journal shows the ledger's lines only.
TEST_F(ReportDialog, LedgerAfterTheJournalOnTheDisplayStartsAWindowOfItsOwn)
{
    runMarch("J");
    dsp* first = ui::Forms::Find<dsp>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Caption(), "General Journal");
    ASSERT_FALSE(items(first->hlist1).empty());
    EXPECT_EQ(items(first->hlist1)[0], "FOR THE PERIOD : FROM 01-03-24 TO 31-03-24");

    runMarch("L", "120");
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caption(), "Ledger Detail");
    const std::vector<std::string> expected = ledger120InMarch();
    const std::vector<std::string> shown = items(d->hlist1);
    ASSERT_GE(shown.size(), expected.size());
    // Lines left over from the journal would show here: its first is "FOR THE PERIOD", while the
    // ledger starts with a blank line.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + long(expected.size())), expected);
    // Past the ledger's lines only the display's own full-width blank line.
    for (size_t i = expected.size(); i < shown.size(); ++i) EXPECT_EQ(shown[i], Blanks(134)) << i;
    // Running a report leaves the mode code alone, unlike Exit or a cancelled printer dialog.
    EXPECT_EQ(modeCodeCleared, 0);
}

TEST_F(ReportDialog, JournalToPaper)
{
    // A display window left open goes when a report is printed.
    ui::Forms::Load<dsp>(a.ds, "J");
    apr& w = openApr("J");
    type(w.Text1, "01-03-24");
    type(w.Text2, "31-03-24");
    w.Option2.click();
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    click(w.Command1);

    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    EXPECT_FALSE(ui::Forms::IsLoaded("apr"));
    ASSERT_EQ(tray.printed.size(), 1u);
    // The page is set up as 60 text lines high, and the rows checked below are counted from its
    // top, so the heading at index 3 follows three margin lines.
    EXPECT_EQ(tray.printed[0][0].scaleHeight, 60);
    const auto pages = test::DocumentLines(tray.printed[0]);
    ASSERT_GE(pages[0].size(), 9u);
    EXPECT_EQ(pages[0][3], "GENERAL JOURNAL: FROM 01-03-24 TO 31-03-24     " + Pad("SUNNY TRAVEL", 34) +
                               "  PRINT DATE 15-03-24");
    EXPECT_EQ(pages[0][4], Blanks(99) + "  DEBIT        CREDIT");
    EXPECT_EQ(pages[0][5], "") << "a transaction starts with a blank line";
    // Only the period's transaction.
    EXPECT_EQ(pages[0][6], "   41  10-03-24  " + Pad("INVOICE 1001", 32) + " " + Pad("INV 1001", 10) + " A 120  " +
                               Pad("ACCOUNTS RECEIVABLE USD", 25) + "  " + "     250.00" + "   " + B11 + "      0");
    // The credit line of the same transaction leaves the number column blank; 41 stands on the
    // first line alone.
    EXPECT_EQ(pages[0][7].substr(0, 5), Blanks(5));
    EXPECT_EQ(modeCodeCleared, 0);
}

// A new agency whose name was never typed holds zero bytes in the settings:
// the headers print blanks in their place, and the file keeps its bytes.
TEST_F(ReportDialog, AnUntypedAgencyNamePrintsAsBlanks)
{
    a.ds.Defaults.AgencyName.zero();
    WriteDefaults(a.ds);
    const std::string settings = dflBytes();
    // Makes sure the file really holds zero bytes, as otherwise the blanks expected below could
    // come from a name stored as blanks.
    ASSERT_EQ(settings.substr(179, 34), std::string(34, '\0'));

    runMarch("J", "", true);
    // The answers queued in runMarch went to the journal; the account list asks for printer and
    // font again.
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    ASSERT_TRUE(PrintAccountListing(a.ds, printer));

    ASSERT_EQ(tray.printed.size(), 2u);
    const auto journal = test::DocumentLines(tray.printed[0]);
    ASSERT_GE(journal.at(0).size(), 4u);
    // The name keeps its width of 34 even when blank, so the print date stays in its column.
    EXPECT_EQ(journal[0][3], "GENERAL JOURNAL: FROM 01-03-24 TO 31-03-24     " + Blanks(34) + "  PRINT DATE 15-03-24");
    const auto list = test::DocumentLines(tray.printed[1]);
    ASSERT_GE(list.at(0).size(), 4u);
    EXPECT_EQ(list[0][3], "   LIST OF ACCOUNTS      " + Blanks(34));
    EXPECT_EQ(dflBytes(), settings);
}

// Page 1 holds 54 lines (the margin, the heading and 50 more), a later page
// 51 under its margin; the ledger's own break at its end adds no sheet,
// whether its last page is full or not.
TEST_F(ReportDialog, PrintedLedgerEndsOnItsLastLine)
{
    // Besides the posted lines a ledger takes 8: margin 3, heading 1, two before the lines and two
    // after. So 46 gives 54, a full first page, and 97 gives 105, which is 54 + 51; one line more
    // starts another page each time.
    const struct {
        int lines;   // ledger lines of account 220 in the period
        size_t pages;
    } cases[] = {
        {45, 1},  // 3 + 1 + 2 + 45 + 2 = 53 lines
        {46, 1},  // exactly one full page
        {47, 2},
        {97, 2},  // exactly two full pages
        {98, 3},
    };
    int posted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // Postings add up over the cases, 45 first and then 1, 1, 50 and 1 more, so the cases must
        // stay in rising order. SetUp posts nothing to account 220, which keeps the count exact.
        for (; posted < c.lines; ++posted) post(220, 1, "05-03-24", "C", "I", "TICKETS", "INV1");
        tray.printed.clear();
        runMarch("L", "220", true);
        ASSERT_EQ(tray.printed.size(), 1u);
        const auto pages = test::DocumentLines(tray.printed[0]);
        EXPECT_EQ(pages.size(), c.pages);
        ASSERT_FALSE(pages.back().empty());
        // The total has to be the last line of the last page; an extra break at the end would
        // leave a sheet after it.
        EXPECT_EQ(pages.back().back().substr(0, 19), "   TOTAL FOR PERIOD");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReportDialog, CancelledPrinterDialogEndsSilently)
{
    apr& w = openApr("B");
    w.Option2.click();
    dialogs.printer(false);
    click(w.Command1);
    EXPECT_TRUE(tray.printed.empty());
    // Without a printer there is no report, and the mode code is cleared just as by Exit.
    EXPECT_EQ(modeCodeCleared, 1) << "no mode code left behind";
}

TEST_F(ReportDialog, IncomeStatementToPaperAfterAPrinterFault)
{
    apr& w = openApr("P");
    w.Option2.click();
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    // The first attempt fails and OK on the message starts another. Printer and font are queued
    // once, since the second attempt goes ahead with the choices already made.
    tray.failures = 1;
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::OK);
    click(w.Command1);
    ASSERT_EQ(tray.printed.size(), 1u) << "OK tried again";
    const auto pages = test::DocumentLines(tray.printed[0]);
    ASSERT_GE(pages[0].size(), 5u);
    // No month was picked, so the statement is for the one the dialog offers, today's.
    EXPECT_EQ(pages[0][3], "     INCOME STATEMENT FOR MAR      " + Pad("SUNNY TRAVEL", 34) + "   15-03-24");
}

TEST_F(ReportDialog, AccountListOnPaper)
{
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    EXPECT_TRUE(PrintAccountListing(a.ds, printer));
    ASSERT_EQ(tray.printed.size(), 1u);
    const auto pages = test::DocumentLines(tray.printed[0]);
    ASSERT_GE(pages[0].size(), 6u);
    EXPECT_EQ(pages[0][3], "   LIST OF ACCOUNTS      " + Pad("SUNNY TRAVEL", 34));
    EXPECT_EQ(pages[0][5], "   CURRENT ASSETS: 100-149");

    // Given up at the printer: nothing printed, false.
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    tray.failures = 1;
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    EXPECT_FALSE(PrintAccountListing(a.ds, printer));
    // The count stays at the one document from the first listing, so the attempt given up added
    // none.
    EXPECT_EQ(tray.printed.size(), 1u);
}

} // namespace
} // namespace vezna
