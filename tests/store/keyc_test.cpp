// The access-code dialog, typed into offscreen.
#include <QTest>

#include <gtest/gtest.h>

#include "store/accesscode.h"
#include "store/keyc.h"
#include "tests/support/agency.h"

namespace vezna {
namespace {

// The dialog has two ways out, showMainWindow after a right code and endProgram for the rest. Both
// are replaced with counters, so a test can see which one was taken and carry on.
class AccessCodeDialog : public ::testing::Test {
protected:
    void SetUp() override { agency.load(); }
    void TearDown() override
    {
        ui::Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Must be called before tryCode, which types into the window that k points to.
    keyc& open()
    {
        k = &ui::Forms::Load<keyc>(agency.ds);
        k->showMainWindow = [this] { ++mainShown; };
        k->endProgram = [this] { ++ended; };
        k->Show();
        QApplication::setActiveWindow(k);
        return *k;
    }
    // Types the keys and presses Continue; true when the main window came.
    bool tryCode(const char* keys)
    {
        // Compares with the count before the click, so it also works when a test tries several
        // codes.
        const int before = mainShown;
        QTest::keyClicks(&k->Text1, keys);
        k->cmd2.click();
        return mainShown > before;
    }
    bool isOpen() const { return ui::Forms::IsLoaded("keyc"); }
    // To be called before the wrong code is entered, because the message comes up during the click
    // on Continue.
    void expectWrong()
    {
        agency.messages.expect("Wrong Password. Please Try Again", Buttons::OK, Icon::Exclamation, "Attention");
    }

    test::Agency agency;
    keyc* k = nullptr;
    int mainShown = 0;
    int ended = 0;
};

TEST_F(AccessCodeDialog, OpensCentredWithAnEmptyField)
{
    agency.ds.Defaults.AccessCode = "abc";
    auto& d = open();
    EXPECT_EQ(d.Caption(), "Enter Access Code");
    EXPECT_EQ(d.cmd2.Caption(), "&Continue");
    EXPECT_EQ(d.SSPanel3.Caption(), "E&xit");
    EXPECT_EQ(d.Text1.Text(), "");
    EXPECT_EQ(d.Text1.Tag, "");
    EXPECT_EQ(QApplication::focusWidget(), &d.Text1);
    const QRect screen = d.screen()->geometry();
    EXPECT_NEAR(d.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(d.frameGeometry().center().y(), screen.center().y(), 2);
}

TEST_F(AccessCodeDialog, ALowerCaseClearCodeIsMatchedInAnyCase)
{
    agency.ds.Defaults.AccessCode = "abc";
    // A right code unloads the dialog, so each spelling needs a newly opened one.
    for (const char* typed : {"abc", "ABC", "aBc"}) {
        open();
        EXPECT_TRUE(tryCode(typed)) << typed;
        EXPECT_FALSE(isOpen()) << typed;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(ended, 0);
}

TEST_F(AccessCodeDialog, AHashedCodeUnlocksOnlyWithTheRightCode)
{
    // A code that is too short and one that is too long are both refused, though each shares its
    // beginning with the right one.
    ASSERT_TRUE(SetAccessCode(agency.ds.Defaults, "QZX7"));
    auto& d = open();
    expectWrong();
    EXPECT_FALSE(tryCode("QZX"));
    // After a wrong code everything typed is gone and the field has the focus.
    EXPECT_EQ(d.Text1.Text(), "");
    EXPECT_EQ(d.Text1.Tag, "");
    EXPECT_EQ(d.Code(), "");
    EXPECT_EQ(QApplication::focusWidget(), &d.Text1);
    expectWrong();
    EXPECT_FALSE(tryCode("QZX77"));
    EXPECT_EQ(mainShown, 0);
    // No limit on the attempts.
    EXPECT_TRUE(tryCode("qzx7"));
    EXPECT_EQ(mainShown, 1);
    EXPECT_FALSE(isOpen());
}

// Typed letters reach Code in capitals. Code keeps the trailing blank while Tag drops it, and "ABC
// " still unlocks, so the blank does not count in the comparison.
TEST_F(AccessCodeDialog, TheFieldShowsAsterisksAndBackspaceEditsTheCode)
{
    agency.ds.Defaults.AccessCode = "ABC";
    auto& d = open();
    QTest::keyClicks(&d.Text1, "abx");
    EXPECT_EQ(d.Text1.displayText().toStdString(), "***");
    EXPECT_EQ(d.Code(), "ABX");
    QTest::keyClick(&d.Text1, Qt::Key_Backspace);
    QTest::keyClicks(&d.Text1, "c ");
    EXPECT_EQ(d.Code(), "ABC ");
    EXPECT_EQ(d.Text1.Tag, "ABC");  // trimmed
    d.cmd2.click();
    EXPECT_EQ(mainShown, 1);
}

// The close box, Esc, a click on Exit and Alt+X must each call endProgram once. The dialog stays
// loaded after the close box, which is why the other ways can be tried on the same window.
TEST_F(AccessCodeDialog, EveryOtherWayOutEndsTheProgram)
{
    agency.ds.Defaults.AccessCode = "ABC";
    auto& d = open();
    d.close();  // the close box
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(isOpen());
    QTest::keyClick(&d.Text1, Qt::Key_Escape);
    EXPECT_EQ(ended, 2);
    QTest::mouseClick(&d.SSPanel3, Qt::LeftButton);
    EXPECT_EQ(ended, 3);
    QTest::keyClick(&d.Text1, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(ended, 4);
    // None of them lets the main window appear.
    EXPECT_EQ(mainShown, 0);
}

TEST_F(AccessCodeDialog, ExitClosesTheFilesByDefault)
{
    agency.ds.Defaults.AccessCode = "ABC";
    // Loaded directly and not through open(), which would replace the default endProgram that this
    // test is about.
    auto& d = ui::Forms::Load<keyc>(agency.ds);
    d.Show();
    // Confirms that the file was open beforehand; otherwise the checks after the click would prove
    // nothing.
    ASSERT_TRUE(agency.ds.file(AccFile).isOpen());
    QTest::mouseClick(&d.SSPanel3, Qt::LeftButton);
    EXPECT_FALSE(agency.ds.file(AccFile).isOpen());
    EXPECT_FALSE(agency.ds.file(DflFile).isOpen());
}

} // namespace
} // namespace vezna
