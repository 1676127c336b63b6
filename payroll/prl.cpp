/*
 * Shows one employee's record as text in boxes and turns the boxes back into a form to be saved. A
 * look-up fills items_ and the drop-down list together, a chosen row becomes shown_, and
 * ShowEmployee spreads that record over the tabs. Saving runs the other way: form() gathers the
 * boxes, and the mode code decides which save function takes them. The indexes into Text1 are
 * shared by the constructor, ShowEmployee, form() and the focus cases of SaveEmployee, so a box
 * that moves has to be changed in all four.
 */
#include "payroll/prl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "store/dataset.h"
#include "store/numbers.h"

namespace vezna {

namespace {

// Keyed by the hint numbers the constructor gives to boxes, labels and check boxes. Number 18
// belongs to no single field: it goes with mouse moves over the tab control or the window itself.
const HintTable EmployeeHints = {
    {1, " Enter employee number or up to 5 letters of last name"},
    {2, " Click to select"},
    {3, " Employee number"},
    {4, " Enter employee data"},
    {5, " Include or exclude FUTA in calculations"},
    {8, " Click for subsequent purging in [Setup],[Purge Records]"},
    {9, " Click to enable deduction and accrual of vacation pay"},
    {10, " Decimal percentage of pay to withhold"},
    {11, " Employee hiring, termination date"},
    {12, " Standard rate of pay"},
    {13, " Standard commission or advance on commission"},
    {14, " Employee pay deductions. See [Setup],[Default Settings] for names"},
    {15, " Employee taxable benefits. See [Setup],[Default Settings] for names"},
    {16, " Number of pay periods within a year"},
    {17, " Tax calculation data"},
    {18, " Enter all data before saving"},
};

// The hint numbers of the Married and Include FUTA boxes: none of the
// table's, so the panel goes empty.
constexpr int NoHint = 19;

} // namespace

prl::prl(DataSet& ds, std::string modeCode) : Window(ds, "prl"), mode_(std::move(modeCode))
{
    SetCaption("Employee Record");
    SetHints(EmployeeHints);
    SetStatusPanel(pan1);

    // The last number of a row is the field's hint. Box 9 is the start date and box 7 the end
    // date, so the rows leave index order there.
    SetUpBoxes({
        {Text1[0], 15, FilterText, 1}, {Text1[1], 10, FilterText, 4}, {Text1[2], 15, FilterText, 4},
        {Text1[3], 25, FilterText, 4}, {Text1[4], 25, FilterText, 4}, {Text1[5], 11, FilterText, 4},
        {Text1[6], 12, FilterText, 4}, {Text1[8], 11, FilterText, 4}, {Text1[9], 8, FilterText, 11},
        {Text1[7], 8, FilterText, 11}, {Text1[11], 0, FilterAmount, 12}, {Text1[12], 0, FilterAmount, 13},
        {Text1[13], 0, FilterAmount, 14}, {Text1[14], 0, FilterAmount, 14}, {Text1[15], 0, FilterAmount, 14},
        {Text1[16], 0, FilterAmount, 14}, {Text1[17], 0, FilterAmount, 15}, {Text1[18], 0, FilterAmount, 15},
        {Text1[19], 0, FilterAmount, 17}, {Text1[20], 0, FilterAmount, 17}, {Text1[21], 0, FilterAmount, 16},
    });
    // Box 10 holds no field; it stays out of sight.
    Text1[10].setParent(this);
    Text1[10].setVisible(false);
    Text2.KeyPress = [this](int& key) { FilterKey(key, FilterAmount); };
    Hint(Text2, 10);
    Text1[0].LostFocus = [this] { Text1_0_LostFocus(); };
    // The index is captured by value, since the loop variable is gone by the time a date box loses
    // the focus.
    for (size_t i : {size_t(9), size_t(7)}) Text1[i].LostFocus = [this, i] { ExpandDateBox(Text1[i], false); };

    Combo1.Click = [this] { Combo1_Click(); };
    Hint(Combo1, 2);
    Hint(Label1_22, 3);
    Check4.SetCaption("Hold Vac. Pay");
    Check4.Click = [this] { Check4_Click(); };
    Hint(Check4, 9);
    Check3.SetCaption("Married");
    Hint(Check3, NoHint);
    Check2.SetCaption("Include FUTA");
    Hint(Check2, NoHint);
    Check1.SetCaption("&Purge Employee");
    Hint(Check1, 8);
    Command1.SetCaption("&Save ");
    Command1.Click = [this] { SaveEmployee(); };
    SSPanel3.SetCaption("E&xit");
    SSPanel3.Click = [this] { Exit(); };
    SSTab1.MouseMove = [this] { HoverFieldHint(18); };

    // Mouse tracking makes the page receive moves with no button held down. Columns 1 and 2 share
    // the spare width equally, while the captions in column 0 keep their own.
    auto page = [this](std::string_view caption) {
        QWidget& p = SSTab1.AddTab(caption);
        p.setMouseTracking(true);
        auto* g = new QGridLayout(&p);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(2, 1);
        return g;
    };
    // Puts a caption and one or two fields on a row. With a null b the first field spans both
    // field columns, so single boxes line up with the pairs above and below.
    auto pair = [this](QGridLayout* g, int row, std::string_view caption, QWidget& a, QWidget* b, int hint) {
        g->addWidget(&LabelFor(caption, a, hint), row, 0);
        if (b) {
            g->addWidget(&a, row, 1);
            g->addWidget(b, row, 2);
        } else {
            g->addWidget(&a, row, 1, 1, 2);
        }
    };

    QGridLayout* name = page("Name/Address");
    pair(name, 0, "Name", Text1[0], &Combo1, 1);
    name->addWidget(&Label1_22, 0, 3);
    pair(name, 1, "&First/Last Name", Text1[1], &Text1[2], 4);
    pair(name, 2, "Street", Text1[3], nullptr, 4);
    pair(name, 3, "City, State", Text1[4], nullptr, 4);
    pair(name, 4, "Zipcode/Phone", Text1[5], &Text1[6], 4);
    pair(name, 5, "Social Security No.", Text1[8], nullptr, 4);
    pair(name, 6, "&Start/End Date", Text1[9], &Text1[7], 11);
    name->addWidget(&Check1, 7, 1, 1, 2);
    name->setRowStretch(8, 1);

    QGridLayout* payroll = page("Payroll Data");
    pair(payroll, 0, "Pay Rate/Commis", Text1[11], &Text1[12], 12);
    pair(payroll, 1, "Deductions 1,2", Text1[13], &Text1[14], 14);
    pair(payroll, 2, "Deductions 3,4", Text1[15], &Text1[16], 14);
    pair(payroll, 3, "Benefits $", Text1[17], &Text1[18], 15);
    payroll->addWidget(&Check4, 4, 1);
    payroll->addWidget(&NameField(Label2, "Decimal% [ .##]", Text2, 10), 5, 0);
    payroll->addWidget(&Text2, 5, 1);
    payroll->setRowStretch(6, 1);

    QGridLayout* tax = page("Tax Data");
    pair(tax, 0, "Add to Withholding", Text1[19], nullptr, 17);
    pair(tax, 1, "Number of Withholding Allowances", Text1[20], nullptr, 17);
    pair(tax, 2, "No. Of Pay Periods", Text1[21], nullptr, 16);
    tax->addWidget(&Check3, 3, 1);
    tax->addWidget(&Check2, 4, 1);
    tax->setRowStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&pan1, 1);
    buttons->addWidget(&Command1);
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(&SSTab1);
    l->addLayout(buttons);
}

void prl::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    // The reset has to come before ShowNextEmployeeNumber, because it sets number_ to 0 and blanks
    // the label.
    ResetEmployeeForm();
    shown_ = ChosenEmployee{};
    Label2.SetVisible(false);
    Text2.SetVisible(false);
    if (mode_ == "APAY") ShowNextEmployeeNumber();
    SSTab1.SetTab(0);
}

void prl::showEvent(QShowEvent* e)
{
    // In "APAY" mode the look-up box has been disabled by ResetEmployeeForm and cannot take the
    // focus, so typing starts at the first name instead.
    Window::showEvent(e);
    if (mode_ == "APAY") Text1[1].SetFocus();
    else Text1[0].SetFocus();
}

void prl::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
}

void prl::Exit()
{
    // An empty std::function throws when called, so the callback is optional. It runs while the
    // window is still loaded.
    if (clearModeCode) clearModeCode();
    Unload();
}

// Leaves shown_ alone: Form_Load and the edit branch of SaveEmployee empty it themselves.
void prl::ResetEmployeeForm()
{
    for (ui::TextBox& box : Text1) box.SetText("");
    {
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
    }
    // Emptied along with the list, because Combo1_Click uses the list's row as an index into
    // items_.
    items_.clear();
    Text2.SetText("");
    Label1_22.SetCaption("");
    number_ = 0;
    for (ui::CheckBox* c : {&Check1, &Check2, &Check3, &Check4}) c->SetValue(0);
    if (mode_ == "APAY") {
        Text1[0].SetEnabled(false);
        Combo1.SetEnabled(false);
    }
}

// Keeps the label and number_ in step, so the number form() hands to a save is the one on the
// screen.
void prl::showNumber(const std::string& prefix, int16_t number)
{
    number_ = number;
    Label1_22.SetCaption(prefix + std::to_string(number));
}

void prl::ShowNextEmployeeNumber() { showNumber(" No. ", NextEmployeeNumber(ds)); }

// Row i of the list must stay items_[i]. The list ends with nothing chosen, and the blocked
// signals keep Combo1_Click from running while it is rebuilt.
void prl::fillList(const std::vector<EmployeeItem>& items)
{
    items_ = items;
    QSignalBlocker quiet(Combo1);
    Combo1.Clear();
    for (const EmployeeItem& item : items_) Combo1.AddItem(item.text);
}

// An empty key leaves the record on the screen as it is. Otherwise the list is replaced by what
// was found, even when that is nothing, and the record is shown at once only for an employee
// number with a match. Any other key leaves the choice to a click in the list.
void prl::Text1_0_LostFocus()
{
    const std::string key = FieldText(Text1[0].Text());
    if (key.empty()) return;
    Combo1.SetFocus();
    ChosenEmployee found;
    const std::vector<EmployeeItem> items = FindEmployees(ds, key, &found);
    fillList(items);
    if (NumericValue(key) >= FirstEmployeeNumber && found.chosen()) {
        shown_ = found;
        ShowEmployee();
        // Choosing row 0 with signals on would run Combo1_Click, which would read and show the
        // same employee again.
        QSignalBlocker quiet(Combo1);
        Combo1.SetListIndex(0);
    }
}

void prl::Combo1_Click()
{
    const int i = Combo1.ListIndex();
    if (i < 0 || static_cast<size_t>(i) >= items_.size()) return;
    ChosenEmployee found;
    // A failed read returns before shown_ or a box is touched, so the employee already on the
    // screen stays whole.
    if (!ReadEmployeeItem(ds, items_[static_cast<size_t>(i)], found)) return;
    shown_ = found;
    Text1[0].SetText(std::to_string(found.record.EmployeeNumber));
    ShowEmployee();
}

void prl::Check4_Click()
{
    // Changes visibility only. The rate typed in Text2 survives unticking, and form() reads it
    // either way.
    const bool on = Check4.Value() == 1;
    Label2.SetVisible(on);
    Text2.SetVisible(on);
}

void prl::ShowEmployee()
{
    const EmployeeForm f = EmployeeFormOf(shown_.record);
    Text1[1].SetText(f.FirstName);
    Text1[2].SetText(f.LastName);
    Text1[3].SetText(f.Street);
    Text1[4].SetText(f.CityState);
    Text1[5].SetText(f.Zip);
    Text1[6].SetText(f.Phone);
    Text1[8].SetText(f.SocialSecurityNo);
    Text1[9].SetText(f.StartDate);
    Text1[7].SetText(f.EndDate);
    Text1[11].SetText(f.PayRate);
    Text1[12].SetText(f.Commission);
    // Deductions sit in boxes 13 to 16, so Deduction[2] goes to Text1[15].
    for (size_t i = 0; i < 4; ++i) Text1[13 + i].SetText(f.Deduction[i]);
    Text1[17].SetText(f.Benefit[0]);
    Text1[18].SetText(f.Benefit[1]);
    Text2.SetText(f.VacationRate);
    Text1[19].SetText(f.ExtraWithholding);
    Text1[20].SetText(f.Allowances);
    Text1[21].SetText(f.PayPeriods);
    Check4.SetValue(f.HoldVacationPay ? 1 : 0);
    // Called directly because the check box reports a click only when its state changes. Two
    // employees in a row with the same setting would not trigger it.
    Check4_Click();
    Check3.SetValue(f.Married ? 1 : 0);
    Check2.SetValue(f.IncludeFuta ? 1 : 0);
    Check1.SetValue(f.Purge ? 1 : 0);
    showNumber("No. ", f.Number);
    // Zero amounts are shown as blanks. Only the exact text "0" is cleared, so "0.00" would stay,
    // and Text2 is outside the array and keeps its zero.
    for (ui::TextBox& box : Text1)
        if (box.Text() == "0") box.SetText("");
}

// The mirror of ShowEmployee: a field added to one needs the same box in the other. A zero that
// was blanked there comes back here as empty text.
EmployeeForm prl::form() const
{
    EmployeeForm f;
    f.FirstName = Text1[1].Text();
    f.LastName = Text1[2].Text();
    f.Street = Text1[3].Text();
    f.CityState = Text1[4].Text();
    f.Zip = Text1[5].Text();
    f.Phone = Text1[6].Text();
    f.SocialSecurityNo = Text1[8].Text();
    f.StartDate = Text1[9].Text();
    f.EndDate = Text1[7].Text();
    f.PayRate = Text1[11].Text();
    f.Commission = Text1[12].Text();
    for (size_t i = 0; i < 4; ++i) f.Deduction[i] = Text1[13 + i].Text();
    f.Benefit[0] = Text1[17].Text();
    f.Benefit[1] = Text1[18].Text();
    f.VacationRate = Text2.Text();
    f.ExtraWithholding = Text1[19].Text();
    f.Allowances = Text1[20].Text();
    f.PayPeriods = Text1[21].Text();
    f.HoldVacationPay = Check4.Value() == 1;
    f.Married = Check3.Value() == 1;
    f.IncludeFuta = Check2.Value() == 1;
    f.Purge = Check1.Value() == 1;
    f.Number = number_;
    return f;
}

// A mode code other than the two known ones saves nothing and leaves the window untouched.
void prl::SaveEmployee()
{
    EmployeeForm f = form();
    EmployeeSaveOutcome outcome;
    if (mode_ == "APAY") outcome = SaveNewEmployee(ds, f);
    else if (mode_ == "EPAY") outcome = SaveEditedEmployee(ds, shown_, f);
    else return;

    // The save function gets f itself and its focus member is read afterwards. The tab is brought
    // forward before its box takes the focus: for PayPeriods, tab 2 and then box 21.
    switch (f.focus) {
    case EmployeeForm::Focus::LastName: SSTab1.SetTab(0); Text1[2].SetFocus(); break;
    case EmployeeForm::Focus::Allowances: SSTab1.SetTab(2); Text1[20].SetFocus(); break;
    case EmployeeForm::Focus::PayPeriods: SSTab1.SetTab(2); Text1[21].SetFocus(); break;
    case EmployeeForm::Focus::Lookup: SSTab1.SetTab(0); Text1[0].SetFocus(); break;
    case EmployeeForm::Focus::None: break;
    }
    // Without a save the boxes keep what was typed, so the user can correct it and try again.
    if (outcome != EmployeeSaveOutcome::Saved) return;

    ResetEmployeeForm();
    SSTab1.SetTab(0);
    if (mode_ == "APAY") {
        ShowNextEmployeeNumber();
        Text1[1].SetFocus();
    } else {
        // Forgets the saved employee, so the next save does not start from the previous record.
        shown_ = ChosenEmployee{};
        Text1[0].SetFocus();
    }
}

} // namespace vezna
