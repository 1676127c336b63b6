#include "payroll/pdt.h"

#include <QApplication>
#include <QGridLayout>
#include <QSignalBlocker>

#include "platform/printerrors.h"
#include "store/dataset.h"
#include "store/dsp.h"
#include "store/numbers.h"

namespace vezna {

namespace {

const HintTable DetailHints = {
    {1, " Enter employee number or up to 5 letters of last name"},
    {2, " Click to select from list"},
    {3, " Enter date parameters"},
    {4, " Select data display or data print"},
    {5, " Select detail for all employees or individual"},
};

} // namespace

pdt::pdt(DataSet& ds, std::string modeCode, Printer& printer)
    : Window(ds, "pdt"), mode_(std::move(modeCode)), printer_(printer)
{
    SetCaption("Payroll Detail");
    SetHints(DetailHints);
    SetStatusPanel(pan1);

    for (ui::TextBox* b : {&Text1, &Text2, &Text3}) b->KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    Text1.setMaxLength(8);
    Text2.setMaxLength(8);
    Text3.setMaxLength(15);
    Text1.LostFocus = [this] { ExpandDateBox(Text1); };
    Text2.LostFocus = [this] { ExpandDateBox(Text2); };
    Text3.LostFocus = [this] { Text3_LostFocus(); };
    Combo1.Click = [this] { Combo1_Click(); };
    Combo2.Click = [this] { Combo2_Click(); };
    Option1.SetCaption("&Display");
    Option2.SetCaption("&Print");
    Command1.SetCaption("&Continue");
    Command1.Click = [this] { PrintPayrollList(); };
    SSPanel3.SetCaption("E&xit");
    SSPanel3.Click = [this] { Exit(); };
    Hint(Text3, 1);
    Hint(Combo2, 2);
    Hint(Text1, 3);
    Hint(Text2, 3);
    Hint(Option1, 4);
    Hint(Option2, 4);
    Hint(Combo1, 5);
    Frame1.MouseMove = [this] { HoverFieldHint(0); };

    auto* g = new QGridLayout;
    g->addWidget(&LabelFor("&Start Date", Text1, 3), 0, 0);
    g->addWidget(&Text1, 0, 1);
    g->addWidget(&LabelFor("&End Date", Text2, 3), 1, 0);
    g->addWidget(&Text2, 1, 1);
    g->addWidget(&Combo1, 2, 0, 1, 2);
    g->addWidget(&NameField(Label3, "Employee", Text3, 1), 3, 0);
    g->addWidget(&Text3, 3, 1);
    g->addWidget(&Combo2, 4, 0, 1, 2);

    ui::LayOutReportDialog(*this, g, Frame1, Option1, Option2, Command1, SSPanel3, pan1);
}

void pdt::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    for (ui::TextBox* b : {&Text1, &Text2, &Text3}) b->SetText("");
    {
        // Signals are held back while the list is filled, so setting it up does not count as a
        // choice by the user; the employee boxes are hidden explicitly below.
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
        Combo1.AddItem("All ");
        Combo1.AddItem("Single ");
        Combo1.SetListIndex(0);
    }
    Option1.SetValue(true);
    showEmployeeBox(false);
}

void pdt::showEvent(QShowEvent* e)
{
    Window::showEvent(e);
    Text1.SetFocus();
}

void pdt::Form_Unload(bool& cancel)
{
    (void)cancel;
    closing_ = true;
    HintTimer.stop();
}

void pdt::Exit()
{
    // Set before Unload, because closing can take the focus from Text3 and its handler would
    // otherwise start a lookup.
    closing_ = true;
    if (clearModeCode) clearModeCode();
    Unload();
}

void pdt::showEmployeeBox(bool on)
{
    Label3.SetVisible(on);
    Text3.SetVisible(on);
    Combo2.SetVisible(on);
}

void pdt::Combo1_Click()
{
    // The trailing space is part of the item's text as added in Form_Load. Params makes the same
    // comparison, so the three places must agree.
    const bool single = Combo1.Text() == "Single ";
    showEmployeeBox(single);
    if (single) Text3.SetFocus();
}

void pdt::Text3_LostFocus()
{
    // Leaving for Exit or Esc closes the window; there is nothing to look up.
    if (closing_ || QApplication::focusWidget() == &SSPanel3) return;
    const std::string key = FieldText(Text3.Text());
    if (key.empty()) return;
    Combo2.SetFocus();
    // The matches are kept in the same order as the rows of Combo2, so that a row's index finds
    // its item in Combo2_Click.
    items_ = FindEmployees(ds, key);
    QSignalBlocker quiet(Combo2);
    Combo2.Clear();
    for (const EmployeeItem& item : items_) Combo2.AddItem(item.text);
    // A typed number with exactly one match is shown as selected. Signals are still blocked here,
    // so Combo2_Click does not run; Text3 already holds the number. Letters leave the choice to
    // the user, even with a single match.
    if (NumericValue(key) >= FirstEmployeeNumber && items_.size() == 1) Combo2.SetListIndex(0);
}

void pdt::Combo2_Click()
{
    const int i = Combo2.ListIndex();
    // The index is negative when no row is selected.
    if (i < 0 || static_cast<size_t>(i) >= items_.size()) return;
    ChosenEmployee found;
    // The number replaces whatever was typed, such as letters of a name. If the read fails, Text3
    // keeps its text.
    if (ReadEmployeeItem(ds, items_[static_cast<size_t>(i)], found))
        Text3.SetText(std::to_string(found.record.EmployeeNumber));
}

PayListParams pdt::Params() const
{
    PayListParams p;
    p.StartDate = FieldText(Text1.Text());
    p.EndDate = FieldText(Text2.Text());
    p.Single = Combo1.Text() == "Single ";
    p.EmployeeBox = FieldText(Text3.Text());
    return p;
}

void pdt::PrintPayrollList()
{
    if (mode_ != "LP") return;
    ui::WaitCursor wait;
    const PayListParams p = Params();
    const ReportOutput out{.display = Option1.Value(), .modeCode = mode_};
    DataSet& data = ds;
    Printer& prn = printer_;
    if (out.display) {
        closing_ = true;
        Unload();
    }
    ReportToDisplayOrPaper(data, prn, out, [&data, &p](ReportSink& sink) {
        vezna::PrintPayrollList(data, p, sink);
        return true;
    });
}

} // namespace vezna
