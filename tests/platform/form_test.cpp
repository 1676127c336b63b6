// The window base: loading, Esc, the registry, hints, centring and help.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/help.h"
#include "tests/platform/test_form.h"
#include "tests/support/timers.h"

namespace vezna {
namespace {

// Deferred deletes wait for an event loop, and most tests here run none, so this delivers them at
// once; the null receiver means for every object.
void DeleteUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class FormTest : public ::testing::Test {
protected:
    // The windows work on `shared`, so they must be destroyed before the fixture is. Unloading
    // only queues their deletion, hence the delivery after each step.
    void TearDown() override
    {
        ui::Forms::UnloadAll();
        DeleteUnloaded();
        ui::QuitHelp();
        DeleteUnloaded();
    }
    test::SharedState shared;
};

TEST_F(FormTest, LoadRunsOnceAndTheRegistryKeepsOneOfAKind)
{
    auto& a = ui::Forms::Load<test::TestForm>(shared);
    auto& b = ui::Forms::Load<test::TestForm>(shared);
    EXPECT_EQ(&a, &b);
    a.Show();
    a.Show();
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(ui::Forms::Find<test::TestForm>(), &a);
    EXPECT_EQ(ui::Forms::Find("tst"), &a);
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
}

TEST_F(FormTest, EscUnloadsAndDestroysTheWindow)
{
    // The QPointer turns null when the window is destroyed. Unloading leaves the object alive
    // until the queued delete is delivered, so reading `f` in between is still valid.
    QPointer<test::TestForm> f = &ui::Forms::Load<test::TestForm>(shared);
    f->Show();
    QTest::keyClick(f.data(), Qt::Key_Escape);
    EXPECT_EQ(f->escapes, 1);
    EXPECT_FALSE(ui::Forms::IsLoaded("tst"));
    EXPECT_FALSE(f->isVisible());
    DeleteUnloaded();
    EXPECT_TRUE(f.isNull());
    // Used again, it is made and loaded afresh.
    auto& again = ui::Forms::Load<test::TestForm>(shared);
    // Nothing has called Show on this window, so the count of 1 comes from Load itself.
    EXPECT_EQ(again.loads, 1);
}

TEST_F(FormTest, ShowModalWaitsUntilTheWindowIsUnloaded)
{
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    bool shownWhileWaiting = false;
    // Queued before ShowModal blocks, this runs inside the modal wait. Without it nothing would
    // unload the window and ShowModal would not return.
    QTimer::singleShot(0, &f, [&] {
        shownWhileWaiting = f.isVisible() && f.isModal();
        QTest::keyClick(&f.Text1, Qt::Key_Escape);
    });
    f.ShowModal();
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_FALSE(ui::Forms::IsLoaded("tst"));
}

TEST_F(FormTest, AWindowThatUnloadsWhileLoadingIsNeverShown)
{
    // The flag is set in the constructor because Load already runs the loading; set on the
    // returned window it would come too late.
    struct Refusing : test::TestForm {
        explicit Refusing(test::SharedState& s) : TestForm(s) { refuseToOpen = true; }
    };
    auto& f = ui::Forms::Load<Refusing>(shared);
    f.Show();
    f.ShowModal();  // returns at once
    EXPECT_EQ(f.loads, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(ui::Forms::IsLoaded("tst"));
}

TEST_F(FormTest, CloseBoxUnloadsUnlessTheWindowRefuses)
{
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    f.Show();
    // The same window is closed twice: a refused close must leave it loaded, visible and still
    // able to close later.
    f.keepOpen = true;
    f.close();
    EXPECT_TRUE(ui::Forms::IsLoaded("tst"));
    EXPECT_TRUE(f.isVisible());
    f.keepOpen = false;
    f.close();
    EXPECT_FALSE(ui::Forms::IsLoaded("tst"));
}

TEST_F(FormTest, UnloadAllEmptiesTheRegistry)
{
    struct OtherForm : test::TestForm {
        explicit OtherForm(test::SharedState& s) : TestForm(s, "two") {}
    };
    // This window belongs to the test's scope and not to Load, yet it counts among the loaded
    // ones.
    test::TestForm onStack(shared, "one");
    onStack.Show();
    auto& owned = ui::Forms::Load<OtherForm>(shared);
    // OtherForm is also a TestForm by inheritance, but the search by type must still give the
    // window on the stack.
    EXPECT_EQ(ui::Forms::Find<test::TestForm>(), &onStack);
    owned.Show();
    EXPECT_EQ(ui::Forms::Loaded().size(), 2u);
    ui::Forms::UnloadAll();
    EXPECT_TRUE(ui::Forms::Loaded().empty());
    EXPECT_FALSE(onStack.isVisible());
}

TEST_F(FormTest, HintsAreOffUnlessTheSettingSaysY)
{
    shared.showHints = 'N';
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    f.Show();
    f.pan1.SetCaption("as it was");
    f.HoverFieldHint(1);
    EXPECT_EQ(shared.hintCode, 0);
    EXPECT_FALSE(f.HintTimer.isActive());
    QTest::mouseMove(&f.Text1);
    // With hints on, a hover of 0 empties the panel; with them off even that must leave the
    // caption alone.
    f.HoverFieldHint(0);
    EXPECT_EQ(f.pan1.Caption(), "as it was");
}

TEST_F(FormTest, AHintShowsAboutASecondAfterTheMouseRests)
{
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    f.Show();
    f.Text1.MouseMove();  // what the mouse over the field raises
    EXPECT_EQ(shared.hintCode, 1);
    EXPECT_TRUE(f.HintTimer.isActive());
    EXPECT_EQ(f.HintTimer.interval(), 1000);
    EXPECT_EQ(f.pan1.Caption(), "");
    // The timer is fired by hand, so the test needn't wait out the 1000 ms; the result 1 says that
    // one timer was running.
    ASSERT_EQ(test::FireTimers(f.HintTimer), 1);  // the second has passed
    EXPECT_EQ(f.pan1.Caption(), " Enter the amount");
    f.HoverFieldHint(0);  // the mouse on the window's background
    EXPECT_EQ(f.pan1.Caption(), "");
    EXPECT_FALSE(f.HintTimer.isActive());
}

TEST_F(FormTest, AHintNumberWithoutTextEmptiesThePanel)
{
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    f.pan1.SetCaption(" old");
    f.HoverFieldHint(7);
    // Called directly in place of the timer. The old caption is there so that an empty panel
    // proves it was cleared.
    f.ShowFieldHint();
    EXPECT_EQ(f.pan1.Caption(), "");
}

TEST_F(FormTest, CenterFormPutsTheWindowInTheMiddleOfTheScreen)
{
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    f.CenterForm();
    f.Show();
    const QRect screen = f.screen()->geometry();
    const QRect g = f.frameGeometry();
    // QRect centres are whole numbers, rounded: a screen from 0 to 799 has its centre at 399. The
    // tolerance of 2 takes up such rounding for window and screen.
    EXPECT_NEAR(g.center().x(), screen.center().x(), 2);
    EXPECT_NEAR(g.center().y(), screen.center().y(), 2);
}

TEST_F(FormTest, RightClickOnTheBackgroundOpensTheWindowsHelpTopic)
{
    ui::InitHelp(nullptr, VEZNA_HELP_SOURCE_DIR);
    // The third argument is the window's help topic, which the right click below must open; a left
    // click opens nothing.
    auto& f = ui::Forms::Load<test::TestForm>(shared, "tst", 20);
    f.Show();
    QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ui::OpenHelpViewer(), nullptr);
    QTest::mouseClick(&f, Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_NE(ui::OpenHelpViewer(), nullptr);
    EXPECT_EQ(ui::ShownHelpTopic(), 20);
    ui::ShowHelpContents();
    EXPECT_EQ(ui::ShownHelpTopic(), 0);
    ui::QuitHelp();
    EXPECT_EQ(ui::OpenHelpViewer(), nullptr);
}

TEST_F(FormTest, EscClosesTheHelpWindowWhereverItsFocusIs)
{
    ui::InitHelp(nullptr, VEZNA_HELP_SOURCE_DIR);
    // 0 stands for the contents page here, as ShownHelpTopic reports it; 20 is an ordinary topic.
    for (int topic : {0, 20}) {
        if (topic) ui::ShowHelpContext(topic);
        else ui::ShowHelpContents();
        ASSERT_NE(ui::OpenHelpViewer(), nullptr);
        QWidget* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Vezna Help")) viewer = w;
        ASSERT_NE(viewer, nullptr);
        // A real key goes to the focused child if there is one, so Esc is sent there and has to
        // reach the window from it.
        QWidget* target = viewer->focusWidget() ? viewer->focusWidget() : viewer;
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ui::OpenHelpViewer(), nullptr) << topic;
    }
}

// The viewer wraps paragraphs to its own width, so the file's line breaks
// inside a paragraph are not shown; a list keeps its lines.
TEST_F(FormTest, TheHelpViewerShowsEachParagraphAsOneLine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("mobex.HLP")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The contents use bare line feeds and the topic CR LF, so both endings are read. An empty
    // line ends a paragraph: "keeps" and "the name" join with a space, while "class." and "Agents"
    // stay apart.
    file.write("@contents Help\n"
               "Topics:\n"
               "   20  Clients\n"
               "   30  Invoices\n"
               "@topic 20 Clients\r\n"
               "The client window keeps\r\n"
               "the name and class.\r\n"
               "\r\n"
               "Agents are clients\r\n"
               "too.\r\n");
    // Closing writes out what QFile still buffers, so it must come before the help reads the file.
    file.close();
    ui::InitHelp(nullptr, folder.path().toStdString());
    ui::ShowHelpContext(20);
    EXPECT_EQ(ui::ShownHelpText(), "Clients\n\nThe client window keeps the name and class.\n\nAgents are clients too.");
    ui::ShowHelpContents();
    EXPECT_EQ(ui::ShownHelpText(), "Help\n\nTopics:\n   20  Clients\n   30  Invoices");
}

TEST_F(FormTest, AWindowWithoutATopicOpensNoHelp)
{
    // Help is set up all the same, so that no viewer opening is due to the window having no topic.
    ui::InitHelp(nullptr, VEZNA_HELP_SOURCE_DIR);
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    f.Show();
    QTest::mouseClick(&f, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(ui::OpenHelpViewer(), nullptr);
}

TEST_F(FormTest, ShowMessageAndBeepGoThroughTheProgramsMessages)
{
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    // The expected box is registered before the call that raises it. Number 7 has a message and
    // gives true; 9 gives false and shows none.
    shared.messages.expect("Unable To Locate!", Buttons::OK, Icon::Exclamation, "Attention!");
    EXPECT_TRUE(f.ShowMessage(7));
    EXPECT_FALSE(f.ShowMessage(9));
    f.Beep();
    EXPECT_EQ(shared.messages.beeps, 1);
}

TEST_F(FormTest, FocusBoxOutlinesTheControlAndIsErasedAgain)
{
    auto& f = ui::Forms::Load<test::TestForm>(shared);
    f.Show();
    const auto before = f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
    f.DrawFocusBox(f.Text1, 1);
    const auto children = f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), before + 1);
    QWidget* box = nullptr;
    // The outline is told from the other children by letting the mouse through, so it doesn't take
    // clicks meant for the control.
    for (QWidget* w : children)
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) box = w;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The outline keeps the field's size but lies two pixels right and down: a field at (10, 20)
    // has it at (12, 22).
    EXPECT_EQ(box->geometry(), f.Text1.geometry().translated(2, 2));
    f.DrawFocusBox(f.Text1, 0);
    EXPECT_FALSE(box->isVisible());
}

} // namespace
} // namespace vezna
