// The month calendar.
#include <QTest>

#include <gtest/gtest.h>

#include "store/Clnd.h"
#include "tests/support/agency.h"

namespace vezna {
namespace {

// Each name takes five characters, the width of a day number in the lines below it.
const std::string Header = "  SUN  MON  TUE  WED  THU  FRI  SAT   ";

// Weekdays run from 0 for Sunday to 6 for Saturday. Years before 1899 are counted as 1899: its
// March began 59 days after a Sunday, and 59 mod 7 = 3, the value expected for March 1850.
TEST(Calendar, FirstWeekdayCountsFrom1899)
{
    const struct {
        int year, month, weekday;
    } cases[] = {
        {1899, 1, 0},  // a Sunday
        {1900, 2, 4},  // Thursday
        {2000, 2, 2},  // Tuesday
        {1997, 3, 6},  // Saturday
        {2024, 1, 1},  // Monday
        {2000, 3, 3},  // Wednesday: February 2000 had 29 days
        {1850, 1, 0},  // before 1899: as in 1899
        {1850, 3, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstWeekday(c.year, c.month), c.weekday) << c.year << "-" << c.month;
}

TEST(Calendar, FebruaryHas29DaysInLeapYearsOnly)
{
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    // A century year is a leap year only if 400 divides it, so 1900 is not one and 2000 is.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
}

TEST(Calendar, PrintsFebruary2000)
{
    // The first week is indented five blanks per weekday skipped: the month starts on a Tuesday, 2
    // x 5 = 10. The last week is not filled up with blanks.
    const std::vector<std::string> expected = {
        std::string(11, ' ') + "February, 2000",
        Header,
        std::string(10, ' ') + "    1    2    3    4    5",
        "    6    7    8    9   10   11   12",
        "   13   14   15   16   17   18   19",
        "   20   21   22   23   24   25   26",
        "   27   28   29",
    };
    EXPECT_EQ(CalendarLines(2000, 2), expected);
}

TEST(Calendar, PrintsFebruary1900)
{
    const std::vector<std::string> expected = {
        std::string(11, ' ') + "February, 1900",
        Header,
        std::string(20, ' ') + "    1    2    3",
        "    4    5    6    7    8    9   10",
        "   11   12   13   14   15   16   17",
        "   18   19   20   21   22   23   24",
        "   25   26   27   28",
    };
    EXPECT_EQ(CalendarLines(1900, 2), expected);
}

class CalendarWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        ui::Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The clock is fixed at 20 January 1998, so the month shown at opening does not depend on the
    // day of the run.
    test::Agency agency{DateTime{1998, 1, 20, 10, 0, 0}};
};

TEST_F(CalendarWindow, OpensAtTodaysMonthAndStepsAcrossYearEnds)
{
    auto& c = ui::Forms::Load<Clnd>(agency.ds);
    c.Show();
    EXPECT_EQ(c.Caption(), "Calendar");
    // Stops the test here if nothing was drawn, because Lines()[0] below needs at least one line.
    ASSERT_FALSE(c.pxcal.Lines().empty());
    EXPECT_EQ(c.pxcal.Lines()[0], std::string(12, ' ') + "January, 1998");
    c.cmmo2.click();
    // This title is one character longer than January's and gets one blank less.
    EXPECT_EQ(c.pxcal.Lines()[0], std::string(11, ' ') + "December, 1997");
    // Clicking a button hands the focus back to the calendar area, the widget that takes Esc in
    // the next test.
    EXPECT_EQ(c.focusWidget(), &c.pxcal);
    c.cmmo1.click();
    c.cmmo1.click();
    EXPECT_EQ(c.Year(), 1998);
    EXPECT_EQ(c.Month(), 2);
    // Year steps keep the month: February 1998 becomes February 2000 after two clicks, and the
    // leap day must then appear.
    c.Cmyr1.click();
    c.Cmyr1.click();
    EXPECT_EQ(c.pxcal.Lines(), CalendarLines(2000, 2));
    c.cmyr2.click();
    EXPECT_EQ(c.Year(), 1999);
}

TEST_F(CalendarWindow, EscCloses)
{
    auto& c = ui::Forms::Load<Clnd>(agency.ds);
    c.Show();
    QTest::keyClick(&c.pxcal, Qt::Key_Escape);
    // Asked by name and not through c, since Esc has unloaded the form.
    EXPECT_FALSE(ui::Forms::IsLoaded("Clnd"));
}

} // namespace
} // namespace vezna
