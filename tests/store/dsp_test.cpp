// The report display window.
#include <QFontInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "store/dsp.h"
#include "tests/support/agency.h"
#include "tests/support/glyphs.h"

namespace vezna {
namespace {

// Drives the report window through ui::Forms and checks what a user would see: list lines,
// caption, scroll extent and keyboard movement. Tests load a dsp on the fixture's own agency, add
// lines through AddDisplayLine or the ReportSink interface, then show the window where focus or
// scrolling matters. Requests to minimise or restore the main window land in mainStates in the
// order they come, so a whole open and close compares as one vector. Teardown unloads the windows
// while the agency they were loaded on still exists.
class DisplayWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        agency.ds.minimiseMain = [this](bool minimised) { mainStates.push_back(minimised); };
    }
    void TearDown() override
    {
        // Unloading must come before the members go: mainStates is destroyed ahead of agency, and
        // a window closing later would call back into a dead vector.
        ui::Forms::UnloadAll();
        // No event loop runs between tests, so deletions posted with deleteLater are delivered by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<std::string> lines(const dsp& d)
    {
        std::vector<std::string> out;
        for (int i = 0; i < d.hlist1.ListCount(); ++i) out.push_back(d.hlist1.List(i));
        return out;
    }
    test::Agency agency;
    std::vector<bool> mainStates;
};

TEST_F(DisplayWindow, CaptionFollowsTheModeCodeAtLoading)
{
    const struct {
        const char* code;
        const char* caption;
    } cases[] = {{"P", "Income Statement"},
                 {"B", "Balance Sheet"},
                 {"J", "General Journal"},
                 {"L", "Ledger Detail"},
                 {"INV", "Outstanding Invoice Balances"},
                 {"DET", "Detail By Account"},
                 {"", "Detail By Account"}};
    for (const auto& c : cases) {
        auto& d = ui::Forms::Load<dsp>(agency.ds, c.code);
        EXPECT_EQ(d.Caption(), c.caption) << c.code;
        // Without this the next Load would return the same window, still captioned for the first
        // code.
        d.Unload();
    }
}

TEST_F(DisplayWindow, StartsEmptyInAFixedPitchListWithItsStatusLine)
{
    auto& d = ui::Forms::Load<dsp>(agency.ds, "");
    EXPECT_EQ(d.hlist1.ListCount(), 0);
    EXPECT_EQ(d.ScrollExtent(), 0);
    EXPECT_EQ(d.pan1.Caption(), " Press {ESC} to exit display");
    EXPECT_TRUE(test::GlyphsOfOneWidth(d.hlist1.font()));
}

TEST_F(DisplayWindow, ReportLinesArriveInOrderAndASecondReportAddsBelow)
{
    auto& d = ui::Forms::Load<dsp>(agency.ds, "J");
    ReportSink& sink = d;
    EXPECT_FALSE(sink.isPaper());
    sink.addLine("GENERAL JOURNAL");
    sink.addLine("  100 Cash        125.00");
    sink.newPage();  // nothing on a screen
    // Loading with another code while the window is up does not apply that code, so the caption
    // below stays that of "J".
    EXPECT_EQ(&ui::Forms::Load<dsp>(agency.ds, "P"), &d);  // still the same window
    d.AddDisplayLine("INCOME STATEMENT");
    EXPECT_EQ(lines(d), (std::vector<std::string>{"GENERAL JOURNAL", "  100 Cash        125.00", "INCOME STATEMENT"}));
    EXPECT_EQ(d.Caption(), "General Journal");
}

TEST_F(DisplayWindow, EachFocusAddsAFullWidthBlankLineAndSetsTheExtent)
{
    auto& d = ui::Forms::Load<dsp>(agency.ds, "");
    d.AddDisplayLine("A");
    d.ShowDisplay();
    QApplication::setActiveWindow(&d);
    d.hlist1.setFocus(Qt::OtherFocusReason);
    // At least two, not exactly two: showing the window may already have focused the list once and
    // added a blank line.
    ASSERT_GE(d.hlist1.ListCount(), 2);
    EXPECT_EQ(d.hlist1.List(1), std::string(134, ' '));
    // One character wider than the blank line: 135 spaces against 134.
    const int extent = QFontMetrics(d.hlist1.font()).horizontalAdvance(QString(135, QLatin1Char(' ')));
    EXPECT_EQ(d.ScrollExtent(), extent);
    const int count = d.hlist1.ListCount();
    d.pan1.setFocusPolicy(Qt::StrongFocus);
    // Focus has to leave the list first, since setFocus on the widget that already has it sends no
    // focus event.
    d.pan1.setFocus(Qt::OtherFocusReason);
    d.hlist1.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(d.hlist1.ListCount(), count + 1);
    EXPECT_EQ(d.ScrollExtent(), extent);
}

TEST_F(DisplayWindow, ScrollsSidewaysToItsWidestLine)
{
    auto& d = ui::Forms::Load<dsp>(agency.ds, "");
    d.resize(300, 200);
    d.AddDisplayLine(std::string(150, 'X'));
    d.ShowDisplay();
    QApplication::processEvents();
    QScrollBar* bar = d.hlist1.horizontalScrollBar();
    const int wide = QFontMetrics(d.hlist1.font()).horizontalAdvance(QString(150, QLatin1Char('X')));
    // The scroll range plus the visible width is the reachable width: with a line of 1200 pixels
    // and a viewport of 280, the maximum must be at least 920.
    EXPECT_GE(bar->maximum() + d.hlist1.viewport()->width(), wide);
}

// A ledger of a year runs to hundreds of thousands of lines, more than one
// block of the list's storage holds; the view places them while it is up.
TEST_F(DisplayWindow, ALongReportKeepsEveryLineAndReachesTheLastFromTheKeyboard)
{
    auto& d = ui::Forms::Load<dsp>(agency.ds, "L");
    const int count = 300000;
    auto text = [](int i) {
        std::string t = "LINE " + std::to_string(i);
        if (i % 10 == 0) t += std::string(200, 'x');
        if (i % 3 == 0) t += std::string(45, ' ');
        return t;
    };
    for (int i = 0; i < count; ++i) d.AddDisplayLine(text(i));
    ASSERT_EQ(d.hlist1.ListCount(), count);
    for (int i : {0, 1, 3, 10, 29999, 30000, 262143, 262144, 262145, count - 1}) EXPECT_EQ(d.hlist1.List(i), text(i)) << i;

    d.resize(400, 300);
    d.ShowDisplay();
    QApplication::setActiveWindow(&d);
    d.hlist1.setFocus(Qt::OtherFocusReason);
    // at once, as a key typed ahead while the report ran would come
    QTest::keyClick(&d.hlist1, Qt::Key_End, Qt::ControlModifier);
    const QModelIndex last = d.hlist1.currentIndex();
    // The last row is not count - 1, because focusing the list added a blank line below the
    // report.
    EXPECT_EQ(last.row(), d.hlist1.ListCount() - 1);
    EXPECT_TRUE(d.hlist1.viewport()->rect().intersects(d.hlist1.visualRect(last)));
    EXPECT_EQ(d.hlist1.List(count - 1), text(count - 1));
    QTest::keyClick(&d.hlist1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(d.hlist1.currentIndex().row(), 0);
}

TEST_F(DisplayWindow, MainWindowIsMinimisedWhileItIsOpenAndEscClosesIt)
{
    struct Settlement : public Window {
        explicit Settlement(DataSet& ds) : Window(ds, "dbs") {}
    };
    auto& dbs = ui::Forms::Load<Settlement>(agency.ds);
    QPointer<dsp> d = &ui::Forms::Load<dsp>(agency.ds, "");
    d->ShowDisplay();
    EXPECT_EQ(mainStates, std::vector<bool>{true});
    QTest::keyClick(&d->hlist1, Qt::Key_Escape);
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    EXPECT_EQ(mainStates, (std::vector<bool>{true, false}));
    // Reading dbs is still valid here only because its deletion waits for the posted events sent
    // on the next line.
    EXPECT_FALSE(dbs.IsLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

TEST_F(DisplayWindow, ClosingItRestoresTheMainWindowToo)
{
    auto& d = ui::Forms::Load<dsp>(agency.ds, "");
    d.ShowDisplay();
    d.close();
    // Exactly one minimise and one restore: a second restore during closing would fail the
    // comparison.
    EXPECT_EQ(mainStates, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
}

} // namespace
} // namespace vezna
