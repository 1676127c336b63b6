// The payroll windows driven offscreen: an employee added and edited, the
// defaults saved, a pay made through its boxes, the pay list displayed.
#include <QTest>
#include <string>
#include <vector>

#include "payroll/pdt.h"
#include "payroll/prl.h"
#include "payroll/prp.h"
#include "payroll/spr.h"
#include "platform/form.h"
#include "store/dsp.h"
#include "tests/payroll/payroll_fixture.h"
#include "tests/support/pagereader.h"
#include "tests/support/windowdriver.h"

namespace vezna::test {
namespace {

// Drives the payroll windows as a user would, by typing, moving the focus and clicking, then
// checks both what the boxes show and what the files hold. open() puts a window over the fixture's
// data set; enter() types and moves on, so that the handling tied to leaving a box takes place.
// Messages, print dialogs and paper are scripted or captured, so no test waits for a person.
// Several windows unload themselves, and a reference to one must not be used after that.
struct PayrollWindows : PayrollAgency, WindowDriver {
    void SetUp() override
    {
        PayrollAgency::SetUp();
        // These tests open no main window, so the request to minimise it is answered by doing
        // nothing.
        a.ds.minimiseMain = [](bool) {};
    }
    void TearDown() override
    {
        // gtest calls this before it destroys the fixture, so the windows are gone while the data
        // set they were opened over still exists.
        closeWindows();
    }
    template <class W, class... A>
    W& open(A&&... args)
    {
        return openOver<W>(a.ds, std::forward<A>(args)...);
    }
    // Types into a box and leaves it for `next`.
    static void enter(ui::TextBox& box, const char* keys, QWidget& next)
    {
        // Typing alone does not finish an entry: dates are rewritten and employees looked up once
        // the focus has gone to another box.
        type(box, keys);
        next.setFocus();
    }
    // One pay of employee 100 in March: 600 gross and net.
    void addMarchPay()
    {
        PayRecord p;
        ClearPayRecord(p);
        p.PayDate = "10-03-24";
        p.EmployeeNumber = 100;
        p.GrossPay = 600;
        p.NetPay = 600;
        a.ds.file(PrdFile).add(p);
    }
    // That pay as the display shows the pay list of employee 100 for March.
    const std::vector<std::string> MarchPayOnTheDisplay = {
        " PAY DATE       GROSS       TAX       MED      SOC      MSC        NET ",
        " ",
        "100 EMPLOYEE SAMPLE",
        " 10-03-24      600.00" + std::string(38, ' ') + "     600.00",
        std::string(10, ' ') + "     600.00" + std::string(38, ' ') + "     600.00",
        "",
    };

    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    Printer printer{&tray, &dialogs};
    int modeCleared = 0;
};

TEST_F(PayrollWindows, AddingEmployees)
{
    vezna::prl& w = open<vezna::prl>("APAY");
    // Counts the calls, to show at the end that closing the window reports back exactly once.
    w.clearModeCode = [this] { ++modeCleared; };
    EXPECT_EQ(w.Caption(), "Employee Record");
    EXPECT_EQ(w.SSTab1.count(), 3);
    EXPECT_EQ(w.SSTab1.tabText(0).toStdString(), "Name/Address");
    EXPECT_EQ(w.SSTab1.tabText(1).toStdString(), "Payroll Data");
    EXPECT_EQ(w.SSTab1.tabText(2).toStdString(), "Tax Data");
    // The number is offered by the window, one above the sample employee's 100, and the box for
    // choosing an employee is disabled in this mode.
    EXPECT_EQ(w.Label1_22.Caption(), " No. 101");
    EXPECT_FALSE(w.Text1[0].isEnabled());
    EXPECT_FALSE(w.Combo1.isEnabled());
    EXPECT_FALSE(w.Text2.Visible());
    w.SSTab1.SetTab(1);
    click(w.Check4);
    EXPECT_TRUE(w.Text2.Visible());

    // Without a last name the save only beeps.
    const std::string before = bytes("prl.dta");
    // The first name typed here stays in its box after the refused save and is stored by the later
    // one.
    type(w.Text1[1], "maria");
    click(w.Command1);
    EXPECT_EQ(a.messages.beeps, 1);
    EXPECT_EQ(bytes("prl.dta"), before);

    type(w.Text1[2], "lopez");
    // A hiring date years before the fiscal year is taken.
    w.SSTab1.SetTab(0);
    // A date may be typed as day, month letters and year; leaving the box turns 1FEB09 into
    // 01-02-09.
    enter(w.Text1[9], "1FEB09", w.Text1[7]);
    EXPECT_EQ(w.Text1[9].Text(), "01-02-09");
    // A day that no month has is refused and leaves the box empty.
    enter(w.Text1[7], "45-01-24", w.Text1[9]);
    EXPECT_EQ(w.Text1[7].Text(), "");
    w.SSTab1.SetTab(1);
    type(w.Text1[11], "612.5");
    type(w.Text2, ".04");
    w.SSTab1.SetTab(2);
    type(w.Text1[21], "26");
    click(w.Check3);
    click(w.Command1);
    ASSERT_EQ(count("prl.dta", PrlLen), 2u);
    const std::string e = employeeRecord(2);
    EXPECT_EQ(TextAt(e, prl::Last, 15), "LOPEZ" + std::string(10, ' '));
    EXPECT_EQ(TextAt(e, prl::First, 10), "MARIA" + std::string(5, ' '));
    EXPECT_EQ(TextAt(e, prl::Start, 8), "01-02-09");
    // 612.5 has an exact binary form, and .04 is read to the same double as the literal, so
    // neither needs a tolerance. Names typed in small letters are stored in capitals, padded with
    // blanks.
    EXPECT_EQ(DoubleAt(e, prl::PayRate), 612.5);
    EXPECT_EQ(DoubleAt(e, prl::VacationRate), 0.04);
    EXPECT_EQ(TextAt(e, prl::Hold, 1), "Y");
    EXPECT_EQ(TextAt(e, prl::Married, 1), "Y");
    EXPECT_EQ(IntegerAt(e, prl::PayPeriods), 26);
    EXPECT_EQ(IntegerAt(e, prl::Number), 101);
    // Ready for the next one.
    EXPECT_EQ(w.Label1_22.Caption(), " No. 102");
    EXPECT_EQ(w.Text1[2].Text(), "");
    EXPECT_EQ(w.Check4.Value(), 0);
    click(w.SSPanel3);
    EXPECT_EQ(modeCleared, 1);
    EXPECT_FALSE(ui::Forms::IsLoaded("prl"));
}

TEST_F(PayrollWindows, EditingAnEmployee)
{
    addEmployee(101, "BAKER", "ANNA");
    const std::string other = employeeRecord(2);
    vezna::prl& w = open<vezna::prl>("EPAY");
    // Nobody shown yet: nothing to rewrite.
    const std::string before = bytes("prl.dta");
    // In this mode a save rewrites the employee shown, so with none shown it may only beep.
    click(w.Command1);
    EXPECT_EQ(a.messages.beeps, 1);
    EXPECT_EQ(bytes("prl.dta"), before);

    enter(w.Text1[0], "100", w.Text1[1]);
    // A list row is the number, the last name filled to 15 places and the first name to 10.
    EXPECT_EQ(items(w.Combo1), (std::vector<std::string>{"100 SAMPLE          EMPLOYEE  "}));
    EXPECT_EQ(w.Text1[2].Text(), "SAMPLE");
    EXPECT_EQ(w.Text1[11].Text(), "550");
    EXPECT_EQ(w.Text1[12].Text(), "50");
    EXPECT_EQ(w.Text1[13].Text(), "");  // 0 shows empty
    EXPECT_EQ(w.Text1[21].Text(), "52");
    EXPECT_EQ(w.Label1_22.Caption(), "No. 100");
    EXPECT_EQ(w.Check2.Value(), 1);

    // By letters, then chosen from the list.
    enter(w.Text1[0], "XX", w.Text1[1]);
    // Neither name begins with XX, yet both employees are offered. The sample comes first and
    // BAKER second, so the order is not alphabetical.
    ASSERT_EQ(w.Combo1.ListCount(), 2);
    w.Combo1.SetListIndex(1);
    // The handler is called directly, since the test does not count on a selection made in code to
    // run it.
    w.Combo1_Click();
    EXPECT_EQ(w.Text1[0].Text(), "101");
    EXPECT_EQ(w.Text1[2].Text(), "BAKER");
    w.Combo1.SetListIndex(0);
    w.Combo1_Click();
    EXPECT_EQ(w.Text1[2].Text(), "SAMPLE");

    w.SSTab1.SetTab(1);
    type(w.Text1[11], "575.125");
    click(w.Command1);
    const std::string e = employeeRecord(1);
    // 575.125 ends in an eighth, which a double holds exactly. Number and commission show that
    // fields left alone keep their values, and the other employee's record must not change by a
    // byte.
    EXPECT_EQ(DoubleAt(e, prl::PayRate), 575.125);
    EXPECT_EQ(IntegerAt(e, prl::Number), 100);
    EXPECT_EQ(DoubleAt(e, prl::Commission), 50.0);
    EXPECT_EQ(employeeRecord(2), other);
    EXPECT_EQ(w.Text1[2].Text(), "");
    EXPECT_EQ(w.Combo1.ListCount(), 0);
    // The shown employee went with the form: saving again rewrites nothing.
    const std::string saved = bytes("prl.dta");
    click(w.Command1);
    EXPECT_EQ(bytes("prl.dta"), saved);
}

TEST_F(PayrollWindows, PayrollDefaults)
{
    spr& w = open<spr>();
    EXPECT_EQ(w.Caption(), "Payroll Defaults");
    EXPECT_EQ(w.SSTab1.tabText(2).toStdString(), "*Fed. Unemployment Tax");
    // Rates are shown without the zero before the point.
    EXPECT_EQ(w.Text1[0].Text(), ".062");
    EXPECT_EQ(w.Text1[2].Text(), "72600");
    EXPECT_EQ(w.Text1[14].Text(), "8000");
    EXPECT_EQ(w.Text1[8].Text(), "DEDUCTION 1");
    // Esc leaves everything as it was.
    type(w.Text1[0], ".07");
    const std::string before = bytes("dfl.dta");
    // Esc unloads the window, so w is no longer valid and the next part opens another, whose box
    // shows .062 again.
    QTest::keyClick(&w.Text1[0], Qt::Key_Escape);
    EXPECT_FALSE(ui::Forms::IsLoaded("spr"));
    EXPECT_EQ(bytes("dfl.dta"), before);

    spr& again = open<spr>();
    EXPECT_EQ(again.Text1[0].Text(), ".062");
    type(again.Text1[0], ".0765");
    again.SSTab1.SetTab(3);
    type(again.Text1[12], "parking");
    click(again.Command1);
    EXPECT_FALSE(ui::Forms::IsLoaded("spr"));
    // The Social Security rate is the first field of the file, a single, so it is compared with a
    // float constant; the double .0765 would not be equal.
    EXPECT_EQ(SingleAt(bytes("dfl.dta"), 0), 0.0765f);
    EXPECT_EQ(TextAt(bytes("dfl.dta"), 139, 20), "PARKING" + std::string(13, ' '));
}

TEST_F(PayrollWindows, DefaultsNotWrittenKeepTheWindowOpen)
{
    spr& w = open<spr>();
    // The file is reopened on Linux's /dev/full, where opening succeeds and writing fails, so the
    // failure comes at the save.
    a.ds.file(DflFile).open("/dev/full", DflLen);
    type(w.Text1[0], ".5");
    a.messages.expect("The payroll defaults could not be saved. Error Number  61", Buttons::OK, Icon::Stop,
                      "Attention!");
    click(w.Command1);
    EXPECT_TRUE(ui::Forms::IsLoaded("spr"));
    // The new rate must not stay in memory when it could not be stored, or later pays would use a
    // rate the file does not have. The typed .5 remains in its box for another attempt.
    EXPECT_EQ(+a.ds.Defaults.SocSecRate, 0.062f);
    EXPECT_EQ(w.Text1[0].Text(), ".5");
}

TEST_F(PayrollWindows, PayThroughTheBoxes)
{
    prp& w = open<prp>(printer);
    EXPECT_EQ(w.Caption(), "Payroll Transactions");
    EXPECT_EQ(w.Text1[0].Text(), "15-03-24");
    EXPECT_EQ(w.Combo4.Text(), "Print Check");
    EXPECT_EQ(w.Text1[6].Text(), "500");

    enter(w.Text1[1], "100", w.Text1[2]);
    // Choosing the employee fills the boxes from the record: 550 + 50 commission gives the total
    // of 600 for one period.
    EXPECT_EQ(w.Text1[2].Text(), "550");
    EXPECT_EQ(w.Text1[3].Text(), "50");
    EXPECT_EQ(w.Text2.Text(), "1");
    EXPECT_EQ(w.Text1[5].Text(), "600");
    // The extra pay goes in once, however often its box is left.
    enter(w.Text1[4], "25", w.Text1[5]);
    EXPECT_EQ(w.Text1[5].Text(), "625");
    // Leaving the box a second time must not add the 25 again. Emptying it takes the amount back
    // out, 625 - 25 = 600.
    w.Text1[4].SetFocus();
    w.Text1[5].setFocus();
    EXPECT_EQ(w.Text1[5].Text(), "625");
    enter(w.Text1[4], "", w.Text1[5]);
    EXPECT_EQ(w.Text1[5].Text(), "600");
    // A check number above the counter's top keeps its last four digits.
    enter(w.Text1[6], "31234", w.Text1[5]);
    EXPECT_EQ(w.Text1[6].Text(), "1234");

    // The box typed over after the choice: refused before anything.
    const std::string before = bytes("prd.dta") + bytes("acd.dta");
    // Set from code without leaving the box, so no new lookup takes place and employee 100 is
    // still the one chosen. The number in the box no longer agrees, and the pay must not go to
    // either.
    w.Text1[1].SetText("101");
    click(w.Command1);
    EXPECT_EQ(a.messages.beeps, 1);
    EXPECT_EQ(bytes("prd.dta") + bytes("acd.dta"), before);

    // No to the summary stores nothing.
    w.Text1[1].SetText("100");
    // Index 0 means no check is printed, so the pay below keeps the 1234 from the box.
    w.Combo4.SetListIndex(0);
    a.messages.expect("OK To Continue?", Buttons::YesNo, Icon::Question, "", Answer::No);
    click(w.Command1);
    EXPECT_EQ(w.List1.ListCount(), 0);
    EXPECT_EQ(bytes("prd.dta") + bytes("acd.dta"), before);
    // Still the old journal number: it is taken when a pay is stored, not when the summary is
    // shown. The pay confirmed next moves it to 41.
    EXPECT_EQ(w.Picture1.Lines(), (std::vector<std::string>{"Jour # 40"}));

    a.messages.expect("OK To Continue?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    click(w.Command1);
    ASSERT_EQ(count("prd.dta", PrdLen), 1u);
    EXPECT_NEAR(DoubleAt(payRecord(1), prd::Net), 476.81, 0.005);
    EXPECT_EQ(IntegerAt(payRecord(1), prd::Check), 1234);
    EXPECT_EQ(IntegerAt(bytes("dfl.dta"), DflJournal), 41);
    // Cleared for the next pay; the date and the check mode stay.
    EXPECT_EQ(w.Text1[1].Text(), "");
    EXPECT_EQ(w.Text1[5].Text(), "");
    EXPECT_EQ(w.List1.ListCount(), 0);
    EXPECT_EQ(w.Text1[0].Text(), "15-03-24");
    EXPECT_EQ(w.Combo4.Text(), "No Check");
}

TEST_F(PayrollWindows, PayListOnTheDisplay)
{
    addMarchPay();

    pdt& w = open<pdt>("LP", printer);
    EXPECT_EQ(w.Caption(), "Payroll Detail");
    EXPECT_EQ(items(w.Combo1), (std::vector<std::string>{"All ", "Single "}));
    EXPECT_FALSE(w.Text3.Visible());
    // Single has to be chosen first, because the box for the employee appears only then.
    w.Combo1.SetListIndex(1);
    w.Combo1_Click();
    EXPECT_TRUE(w.Text3.Visible());
    enter(w.Text3, "SA", w.Text1);
    EXPECT_EQ(items(w.Combo2), (std::vector<std::string>{"100 SAMPLE          EMPLOYEE  "}));
    w.Combo2.SetListIndex(0);
    w.Combo2_Click();
    EXPECT_EQ(w.Text3.Text(), "100");
    // Day and month are enough; the year is filled in, here 24, the year of the tests' current
    // date.
    enter(w.Text1, "1MAR", w.Text2);
    enter(w.Text2, "31MAR", w.Text1);
    click(w.Command1);
    EXPECT_FALSE(ui::Forms::IsLoaded("pdt"));
    // The pay list window has unloaded itself and left its lines in a display window, which is
    // looked up by type because nothing returns it.
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    // The 38 blanks in the expected row are the four columns without an amount, 10 + 10 + 9 + 9
    // places wide. For one employee the list ends with that employee's total.
    EXPECT_EQ(items(d->hlist1), MarchPayOnTheDisplay);
}

// A pay list to the display after another report, and after itself, opens a
// window of its own: its caption and exactly its lines, never added below
// the earlier report's.
TEST_F(PayrollWindows, EachPayListOnTheDisplayStartsAWindowOfItsOwn)
{
    addMarchPay();
    // Stands in for a report shown earlier, with a line of its own that must not turn up in the
    // pay list.
    auto& earlier = ui::Forms::Load<dsp>(a.ds, "J");
    earlier.AddDisplayLine("FOR THE PERIOD : FROM 01-03-24 TO 31-03-24");
    earlier.ShowDisplay();
    ASSERT_EQ(earlier.Caption(), "General Journal");

    // The first run meets the other report's window, the second the one the first run left behind.
    // Lines added to an old window would make the list longer than expected.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        pdt& w = open<pdt>("LP", printer);
        w.Combo1.SetListIndex(1);
        w.Combo1_Click();
        enter(w.Text3, "100", w.Text1);
        enter(w.Text1, "1MAR", w.Text2);
        enter(w.Text2, "31MAR", w.Text1);
        click(w.Command1);
        dsp* d = ui::Forms::Find<dsp>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Caption(), "Detail By Account");
        std::vector<std::string> shown = items(d->hlist1);
        // The display's own full-width blank line when it takes the focus.
        if (!shown.empty() && shown.back() == std::string(134, ' ')) shown.pop_back();
        EXPECT_EQ(shown, MarchPayOnTheDisplay);
    }
}

TEST_F(PayrollWindows, PayListOnPaper)
{
    PayRecord p;
    ClearPayRecord(p);
    p.PayDate = "10-03-24";
    p.EmployeeNumber = 100;
    p.GrossPay = 600;
    p.SocSecTax = 37.2;
    p.NetPay = 562.8;
    a.ds.file(PrdFile).add(p);

    pdt& w = open<pdt>("LP", printer);
    enter(w.Text1, "1MAR", w.Text2);
    enter(w.Text2, "31MAR", w.Text1);
    w.Option2.SetValue(true);
    // Printing asks for the printer and then for the font, so both answers are scripted before the
    // click.
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    click(w.Command1);
    ASSERT_EQ(tray.printed.size(), 1u);
    ASSERT_EQ(tray.printed[0].size(), 1u);
    EXPECT_EQ(tray.printed[0][0].scaleHeight, 60);
    // Amounts from gross to net: 600 - 37.20 = 562.80, with blanks for tax, Medicare and the
    // column after Social Security. With one pay in the range, the same text serves as the pay's
    // row, the employee's total and the total of the list.
    const std::string row = "     600.00" + std::string(20, ' ') + "    37.20" + std::string(9, ' ') + "     562.80";
    EXPECT_EQ(PageLines(tray.printed[0][0]),
              (std::vector<std::string>{
                  "",
                  "",
                  "",
                  "     PAYROLL: SUNNY TRAVEL  01-03-24 TO 31-03-24 15-03-24",
                  "     PAY DATE       GROSS       TAX       MED      SOC      MSC        NET ",
                  "",
                  "    100 EMPLOYEE SAMPLE",
                  "     10-03-24 " + row,
                  std::string(14, ' ') + row,
                  "",
                  std::string(14, ' ') + row,
              }));
    // The window stays for another list.
    EXPECT_TRUE(ui::Forms::IsLoaded("pdt"));
}

} // namespace
} // namespace vezna::test
