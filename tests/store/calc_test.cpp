// The calculator, driven through its key trap and its buttons.
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include "store/Calc.h"
#include "tests/support/agency.h"

namespace vezna {
namespace {

class Calculator : public ::testing::Test {
protected:
    void SetUp() override
    {
        calc = &ui::Forms::Load<Calc>(agency.ds);
        calc->Show();
        // Keyboard focus belongs to the active window, and the focus test below asks the
        // application for it.
        QApplication::setActiveWindow(calc);
    }
    void TearDown() override
    {
        ui::Forms::UnloadAll();
        // Deletions queued with deleteLater wait for an event loop, and none runs between tests.
        // Sending them here carries them out while agency still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Does not clear first, so entry and pending operator carry over from one call to the next.
    std::string type(const char* keys)
    {
        QTest::keyClicks(&calc->pctKeyTrap, keys);
        return calc->Readout();
    }
    test::Agency agency;
    Calc* calc = nullptr;
};

TEST_F(Calculator, WorksThroughTheKeys)
{
    const struct {
        const char* keys;
        const char* readout;
    } cases[] = {
        {"7+8=", "15"},
        {"7+8==", "15"},    // = again repeats nothing
        {"3*4-2=", "10"},   // each operator settles the one before
        {"200+10%", "20"},  // ten percent of the first operand
        {"1/4=", "0.25"},
        {"2-5=", "-3"},
        {"9\b", "0"},       // Backspace is CE
        {"1/3=", "0.333333333333333"},
    };
    for (const auto& c : cases) {
        // One calculator serves all the cases, so each must start from a cleared state.
        calc->cmdCancel.click();
        EXPECT_EQ(type(c.keys), c.readout) << c.keys;
    }
}

TEST_F(Calculator, APointFirstShowsZeroPoint)
{
    EXPECT_EQ(type("."), "0.");
    EXPECT_EQ(type("5"), "0.5");
    EXPECT_EQ(type("."), "0.5");  // one separator only
}

TEST_F(Calculator, DivisionByZeroIsRefusedAndKeepsTheFirstOperand)
{
    // Must be set before the keys are typed, since the message comes up during the typing.
    agency.messages.expect("Can't divide by zero", Buttons::OK, Icon::None, "Calculator");
    EXPECT_EQ(type("12/0="), "12");
    // The 12 is still the first operand, so 12 + 1 gives 13.
    EXPECT_EQ(type("+1="), "13");
}

TEST_F(Calculator, CClearsEverything)
{
    type("5+3");
    calc->cmdCancel.click();
    EXPECT_EQ(calc->Readout(), "0");
    // Had the + survived, the result would be 5 + 2 = 7.
    EXPECT_EQ(type("2="), "2");  // the pending + is gone
}

TEST_F(Calculator, CEClearsOnlyTheEntry)
{
    EXPECT_EQ(type("7+9"), "9");
    calc->cmdCancelEntry.click();
    EXPECT_EQ(calc->Readout(), "0");
    // The 7 and the + outlive CE, so this is 7 + 1.
    EXPECT_EQ(type("1="), "8");
}

TEST_F(Calculator, ButtonsGiveTheFocusBackToTheKeyTrap)
{
    QTest::mouseClick(&calc->cmdNumber[4], Qt::LeftButton);
    QTest::mouseClick(&calc->cmdOperator[2], Qt::LeftButton);
    QTest::mouseClick(&calc->cmdNumber[2], Qt::LeftButton);
    QTest::mouseClick(&calc->cmdOperator[4], Qt::LeftButton);
    // From 4 and 2 only multiplication gives 8, so index 2 of the operator buttons is the multiply
    // key.
    EXPECT_EQ(calc->Readout(), "8");
    // If the focus stayed on the clicked button, keys typed next would not reach the trap.
    EXPECT_EQ(QApplication::focusWidget(), &calc->pctKeyTrap);
}

TEST_F(Calculator, OtherKeysBeepAndEscCloses)
{
    type("a ");
    // One beep for the letter and one for the blank.
    EXPECT_EQ(agency.messages.beeps, 2);
    EXPECT_EQ(calc->Readout(), "0");
    QTest::keyClick(&calc->pctKeyTrap, Qt::Key_Escape);
    EXPECT_FALSE(ui::Forms::IsLoaded("Calc"));
}

TEST_F(Calculator, OpensCentred)
{
    const QRect screen = calc->screen()->geometry();
    EXPECT_NEAR(calc->frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(calc->frameGeometry().center().y(), screen.center().y(), 2);
}

// Does not use the Calculator fixture, whose SetUp would load the form before the locale is
// changed.
TEST(CalculatorWithComma, UsesTheSystemsDecimalComma)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    test::Agency agency;
    auto& calc = ui::Forms::Load<Calc>(agency.ds);
    calc.Show();
    EXPECT_EQ(calc.cmdDecimal.Caption(), ",");
    QTest::keyClicks(&calc.pctKeyTrap, "1,5*3=");
    EXPECT_EQ(calc.Readout(), "4,5");
    calc.cmdCancel.click();
    QTest::keyClicks(&calc.pctKeyTrap, ".25+1=");  // the point key is the separator too
    EXPECT_EQ(calc.Readout(), "1,25");
    // The default locale holds for the whole process, so it is set back or later tests would get
    // the comma too.
    QLocale::setDefault(QLocale::c());
    calc.Unload();
    // The agency is local to this test, so queued deletions are carried out before it goes out of
    // scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace vezna
