/*
 * Runs pay entry from look-up to posting. Leaving the employee box fills items_ and Combo1 row for
 * row, and a chosen row is read into chosen_, which PostPay later hands on. Total Pay lives only
 * as text in Text1[5] and is rebuilt as the boxes are left, while added_ holds the part of it that
 * came from Add Amount, so code that rewrites the total must also set added_. PostPay prepares the
 * pay, shows its summary and completes it only after a Yes.
 */
#include "payroll/prp.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "store/checks.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/numbers.h"

namespace vezna {

namespace {

// The keys are the numbers given to Hint and LabelFor in the constructor, not places in Text1: the
// date box Text1[0] has hint 3.
const HintTable PayHints = {
    {1, " Enter employee number or up to 5 letters of name"},
    {2, " Click to select employee"},
    {3, " Payroll/accounting date"},
    {4, " Enter pay amount for period. Defaults to employee record pay"},
    {5, " Enter commission. Defaults to employee record commission"},
    {6, " Add extra pay for period (if any)"},
    {7, " Sum of pay elements multiplied by the period"},
    {8, " Check number. Updates counter to number entered"},
    {9, " Displays year-to-date-holiday pay accumulation"},
    {10, " Enter number of days, weeks, etc. Defaults to employee record"},
    {11, " Select to pay accumulated holiday pay"},
    {12, " Allows reversing the amounts entered or displayed"},
    {13, " Clears the display"},
    {14, " Displays the current journal number"},
    {15, " Prints check or confirms check printed off line"},
    {16, " Displays summary of pay calculations"},
};

} // namespace

prp::prp(DataSet& ds, Printer& printer) : Window(ds, "prp"), printer_(printer)
{
    SetCaption("Payroll Transactions");
    SetHints(PayHints);
    SetStatusPanel(pan1);

    // Both tables run in step with Text1, so a box added to the array needs an entry in each. The
    // employee box takes text because a name may be typed there.
    const int filters[] = {FilterText, FilterText, FilterAmount, FilterAmount, FilterAmount, FilterAmount, FilterText};
    const int hints[] = {3, 1, 4, 5, 6, 7, 8};
    for (size_t i = 0; i < Text1.size(); ++i) {
        // Copied into the handler by value, as the table is gone once the constructor returns.
        const int filter = filters[i];
        Text1[i].KeyPress = [this, filter](int& key) { FilterKey(key, filter); };
        Hint(Text1[i], hints[i]);
    }
    Text1[0].setMaxLength(8);
    Text1[1].setMaxLength(15);
    Text1[6].setMaxLength(6);
    Text2.KeyPress = [this](int& key) { FilterKey(key, FilterAmount); };
    Hint(Text2, 10);

    Text1[0].LostFocus = [this] { ExpandDateBox(Text1[0]); };
    Text1[1].LostFocus = [this] { Text1_1_LostFocus(); };
    // Leaving Amount restarts the total from the amount alone; commission, period and added pay
    // come in again as their own boxes are left.
    Text1[2].LostFocus = [this] {
        setBox(Text1[5], box(2));
        added_ = 0;
    };
    Text1[3].LostFocus = [this] {
        setBox(Text1[5], box(2) + box(3));
        added_ = 0;
    };
    Text1[4].LostFocus = [this] { Text1_4_LostFocus(); };
    // The period multiplies amount and commission but not the added pay: 500 and 50 over 2 periods
    // with 25 added give (500 + 50) * 2 + 25 = 1125.
    Text2.LostFocus = [this] {
        const double period = NumericValueReal(Text2.Text());
        setBox(Text1[5], (box(2) + box(3)) * period + box(4));
        // The total now holds the whole Add Amount, so leaving that box unchanged takes 25 out and
        // puts 25 back.
        added_ = box(4);
    };
    Text1[6].LostFocus = [this] { Text1[6].SetText(ShortenedCheckNumber(Text1[6].Text())); };

    Combo1.Click = [this] { Combo1_Click(); };
    Hint(Combo1, 2);
    Combo4.AddItem("No Check");
    Combo4.AddItem("Print Check");
    Hint(Combo4, 15);
    Check1.SetCaption("Pay Holiday");
    Check1.Click = [this] { Check1_Click(); };
    Hint(Check1, 11);
    Check2.SetCaption("Reverse Pay");
    Hint(Check2, 12);
    Hint(Label1, 9);
    List1.SetFixedPitch();
    Hint(List1, 16);
    Picture1.SetTextSize(14, 1);
    Hint(Picture1, 14);
    Command1.SetCaption("C&ontinue");
    Command1.Click = [this] { PostPay(); };
    Command3.SetCaption("&Clear");
    Command3.Click = [this] { ClearPayForm(); };
    Hint(Command3, 13);
    SSPanel3.SetCaption("E&xit");
    SSPanel3.Click = [this] { Unload(); };

    auto* g = new QGridLayout;
    g->addWidget(&LabelFor("Date", Text1[0], 3), 0, 0);
    g->addWidget(&Text1[0], 0, 1);
    g->addWidget(&LabelFor("Employee", Text1[1], 1), 1, 0);
    g->addWidget(&Text1[1], 1, 1);
    g->addWidget(&Combo1, 1, 2, 1, 2);
    g->addWidget(&LabelFor("Amount", Text1[2], 4), 2, 0);
    g->addWidget(&Text1[2], 2, 1);
    g->addWidget(&LabelFor("Commission", Text1[3], 5), 3, 0);
    g->addWidget(&Text1[3], 3, 1);
    g->addWidget(&LabelFor("Add Amount", Text1[4], 6), 4, 0);
    g->addWidget(&Text1[4], 4, 1);
    g->addWidget(&LabelFor("Period", Text2, 10), 5, 0);
    g->addWidget(&Text2, 5, 1);
    g->addWidget(&LabelFor("Total Pay", Text1[5], 7), 6, 0);
    g->addWidget(&Text1[5], 6, 1);
    g->addWidget(&LabelFor("&Check No.", Text1[6], 8), 7, 0);
    g->addWidget(&Text1[6], 7, 1);
    g->addWidget(&Combo4, 7, 2);
    g->addWidget(&Check1, 2, 2);
    g->addWidget(&LabelFor("Holid.", Label1, 9), 2, 3);
    g->addWidget(&Label1, 3, 3);
    g->addWidget(&Check2, 4, 2);
    g->addWidget(&Picture1, 0, 2, 1, 2);
    g->addWidget(&List1, 8, 0, 1, 4);
    g->setRowStretch(8, 1);
    g->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&pan1, 1);
    buttons->addWidget(&Command1);
    buttons->addWidget(&Command3);
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(buttons);
    // Room for 32 columns and 8 lines, measured after SetFixedPitch so that the widths are those
    // of the font really used.
    const QFontMetrics m(List1.font());
    List1.setMinimumWidth(m.horizontalAdvance(QString(32, QLatin1Char(' '))));
    List1.setMinimumHeight(m.lineSpacing() * 8);
}

void prp::Form_Load()
{
    // Centred across, and a little above the middle.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        const QSize size = sizeHint();
        move(s.x() + (s.width() - size.width()) / 2,
             s.y() + static_cast<int>((s.height() - size.height()) / 1.5));
    }
    HintsOnAtLoad();
    for (ui::TextBox& b : Text1) b.SetText("");
    Text2.SetText("");
    Text1[0].SetText(TodayDMY(*ds.clock));
    // Item 1 is "Print Check", the index PostPay tests for.
    Combo4.SetListIndex(1);
    Text1[6].SetText(std::to_string(ds.Defaults.CheckNumberUSD));
}

void prp::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
}

double prp::box(int i) const { return NumericValueReal(Text1[static_cast<size_t>(i)].Text()); }

void prp::setBox(ui::TextBox& b, double value) { b.SetText(value == 0 ? "0" : EmployeeBoxNumber(value)); }

// The caption is also the amount Check1_Click copies into Total Pay, so it must be empty when the
// employee holds no vacation pay.
void prp::showHeldVacation(const EmployeeRecord& e)
{
    if (HoldsVacationPay(e) && e.VacationPay > 0) Label1.SetCaption(EmployeeBoxNumber(e.VacationPay));
    else Label1.SetCaption("");
}

// Replaces what was typed with the employee's number and fills Amount and Commission. Total Pay is
// not touched here; Combo1_Click sets it afterwards.
void prp::takeEmployee(const ChosenEmployee& e)
{
    chosen_ = e;
    Text1[1].SetText(std::to_string(e.record.EmployeeNumber));
    showHeldVacation(e.record);
    setBox(Text1[2], e.record.PayRate);
    setBox(Text1[3], e.record.Commission);
}

// A number from FirstEmployeeNumber up that finds someone is taken at once, while a name only
// fills the list and waits for a click. An empty box leaves everything as it was.
void prp::Text1_1_LostFocus()
{
    const std::string key = FieldText(Text1[1].Text());
    if (key.empty()) return;
    Combo1.SetFocus();
    ChosenEmployee found;
    items_ = FindEmployees(ds, key, &found);
    {
        // items_ already holds the new rows while the combo still shows the old ones, so no Click
        // may run until the two agree.
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
        for (const EmployeeItem& item : items_) Combo1.AddItem(item.text);
    }
    if (NumericValue(key) < FirstEmployeeNumber || !found.chosen()) return;
    takeEmployee(found);
    // A period of 0 would multiply the pay away, so an employee taken by number starts with 1.
    if (NumericValueReal(Text2.Text()) == 0) Text2.SetText("1");
    {
        // The row is chosen silently and the handler called directly; with signals on,
        // Combo1_Click would run twice.
        QSignalBlocker quiet(Combo1);
        Combo1.SetListIndex(0);
    }
    Combo1_Click();
}

// The row number is also the index into items_, hence the range test. A failed read keeps the
// previous employee and boxes. The total is set to amount plus commission without the period,
// which counts once its box is left.
void prp::Combo1_Click()
{
    const int i = Combo1.ListIndex();
    if (i < 0 || static_cast<size_t>(i) >= items_.size()) return;
    ChosenEmployee found;
    if (!ReadEmployeeItem(ds, items_[static_cast<size_t>(i)], found)) return;
    takeEmployee(found);
    setBox(Text1[5], box(2) + box(3));
    added_ = 0;
}

// Takes out what was added before and puts in the new figure: with 25 already in a total of 575,
// changing the box to 40 gives 575 - 25 + 40 = 590.
void prp::Text1_4_LostFocus()
{
    const double add = box(4);
    setBox(Text1[5], box(5) - added_ + add);
    added_ = add;
}

// Ticking makes the held amount the whole pay, so the other pay boxes are emptied and added_ goes
// to 0 with them. Unticking changes nothing.
void prp::Check1_Click()
{
    if (Check1.Value() != 1) return;
    Text1[5].SetText(Label1.Caption());
    for (size_t i : {size_t(2), size_t(3), size_t(4)}) Text1[i].SetText("");
    added_ = 0;
}

void prp::PostPay()
{
    PayRequest r;
    r.Date = Text1[0].Text();
    r.EmployeeBox = Text1[1].Text();
    r.Boxes.TotalPay = box(5);
    r.Boxes.Commission = box(3);
    r.Boxes.Periods = NumericValueReal(Text2.Text());
    r.Boxes.Holiday = Check1.Value() == 1;
    r.Boxes.Reverse = Check2.Value() == 1;
    r.PrintCheck = Combo4.ListIndex() == 1;
    r.CheckNoBox = Text1[6].Text();

    PreparedPay pay = PreparePay(ds, chosen_, r);
    // Only a missing employee moves the focus; any outcome but Ready ends here with the boxes as
    // typed.
    if (pay.Outcome == PayOutcome::NoEmployee) Text1[1].SetFocus();
    if (pay.Outcome != PayOutcome::Ready) return;

    Picture1.Cls();
    Picture1.Print("Jour # " + std::to_string(ds.Defaults.JournalNumber));
    List1.Clear();
    for (const std::string& row : pay.Summary) List1.AddItem(row);
    if (pay.ShowsHoliday) Label1.SetCaption(EmployeeBoxNumber(pay.HolidayTotal));

    // A No removes the summary but keeps the boxes, so they can be changed and Continue pressed
    // again.
    if (MsgBox("OK To Continue?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) {
        List1.Clear();
        return;
    }
    // The form is cleared only once the pay is posted; otherwise the entries stay.
    if (CompletePay(ds, printer_, chosen_, pay, r) == PayOutcome::Posted) ClearPayForm();
}

void prp::ClearPayForm()
{
    {
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
    }
    items_.clear();
    Text2.SetText("");
    Picture1.Cls();
    List1.Clear();
    Label1.SetCaption("");
    // Starts at 1 so that the date stays for the next employee.
    for (size_t i = 1; i < Text1.size(); ++i) Text1[i].SetText("");
    added_ = 0;
}

} // namespace vezna
