/*
 * Totals the sales tax or payroll deductions of a period and pays them to a payee picked by code
 * or name. Display keeps its result in totals_ and Post hands that same result to PostRemittance,
 * so dates changed after a Display count for nothing until it is pressed again. The mode is
 * settled once at construction, and with mode None both buttons do nothing. The payee is looked up
 * afresh at Post; the pick list only fills in the code box.
 */
#include "payables/pmt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "payables/suppliers.h"
#include "store/checks.h"
#include "store/dataset.h"
#include "store/lookup.h"
#include "store/numbers.h"

namespace vezna {

namespace {

const HintTable RemittanceHints = {
    {1, " Enter supplier code or up to 5 letters of name"},
    {2, " Click supplier name to select"},
    {3, " Transaction date"},
    {4, " Date parameters"},
    {5, " Select check printing or offline processing"},
    {6, " Check number"},
    {7, " Displays transactions for dates selected"},
    {8, " Posts transactions"},
};

} // namespace

// ModeCode() reads the base class's stored opening, which is already built when mode_ is set; the
// parameter itself has been moved from by then.
pmt::pmt(DataSet& ds, Printer& printer, PayablesOpening opening)
    : PayablesWindow(ds, "pmt", std::move(opening)), printer_(printer), mode_(RemittanceModeOf(ModeCode()))
{
    SetCaption(mode_ == RemittanceMode::Payroll ? "Payroll Remittance" : "Sales Tax Payable");
    SetHints(RemittanceHints);
    SetStatusPanel(pan1);

    SetUpBoxes({
        {Text11, 5, FilterText, 1}, {Text1, 8, FilterText, 3}, {Text2, 8, FilterText, 4}, {Text3, 8, FilterText, 4},
        {Text4, 5, FilterWhole, 6},
    });
    Hint(Combo5, 2);
    Hint(Combo1, 5);
    Hint(Command4, 7);
    Hint(Command2, 8);
    Text11.LostFocus = [this] { Text11_LostFocus(); };
    Combo5.Click = [this] { Combo5_Click(); };
    for (ui::TextBox* d : {&Text1, &Text2, &Text3}) d->LostFocus = [this, d] { ExpandDateBox(*d); };
    Text4.LostFocus = [this] { Text4.SetText(ShortenedCheckNumber(Text4.Text(), CheckNumberLimit)); };
    Command4.SetCaption("&Display");
    Command2.SetCaption("&Post");
    SSPanel3.SetCaption("E&xit");
    Command4.Click = [this] { ShowRemittanceTotals(); };
    Command2.Click = [this] { ConfirmRemittance(); };
    SSPanel3.Click = [this] { Exit(); };
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    for (ui::Panel& p : SSPanel2) {
        p.setFont(fixed);
        p.SetSunken(true);
    }

    auto* g = new QGridLayout;
    g->addWidget(&LabelFor("Payment To", Text11), 0, 0);
    g->addWidget(&Text11, 0, 1);
    g->addWidget(&Combo5, 0, 2, 1, 2);
    g->addWidget(&LabelFor("Acc't Date  ", Text1), 1, 0);
    g->addWidget(&Text1, 1, 1);
    g->addWidget(&LabelFor("&Start Date  ", Text2), 2, 0);
    g->addWidget(&Text2, 2, 1);
    g->addWidget(&LabelFor("End  Date", Text3), 3, 0);
    g->addWidget(&Text3, 3, 1);
    g->addWidget(&Combo1, 4, 0);
    g->addWidget(&Text4, 4, 1);
    for (int i = 0; i < 4; ++i) g->addWidget(&SSPanel2[static_cast<size_t>(i)], 1 + i, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&pan1, 1);
    buttons->addWidget(&Command4);
    buttons->addWidget(&Command2);
    buttons->addWidget(&SSPanel3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(buttons);
}

void pmt::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    {
        // The order of the lines matters: ConfirmRemittance prints a check when index 1 is chosen.
        QSignalBlocker quiet(Combo1);
        Combo1.AddItem("No Check");
        Combo1.AddItem("Check");
        Combo1.SetListIndex(1);
    }
    Text1.SetText(TodayDMY(*ds.clock));
    // The start date gets no preset, so Display turns back at DateGiven until one is typed.
    Text3.SetText(LastDayPrevMonth(*ds.clock));
    Text4.SetText(std::to_string(ds.Defaults.CheckNumberUSD));
    for (ui::Panel& p : SSPanel2) p.SetCaption("");
    SSPanel2[3].SetVisible(mode_ == RemittanceMode::Payroll);
}

void pmt::Form_Unload(bool& cancel)
{
    (void)cancel;
    totals_ = RemittanceTotals{};
    ClearModeCode();
}

void pmt::Exit() { Unload(); }

// The list is filled with its signals blocked, so Combo5_Click is passed along to be called
// directly when a code is found.
void pmt::Text11_LostFocus()
{
    // This box says nothing of a code that finds no supplier.
    LookUpSupplierBox(Text11, Combo5, [this] { Combo5_Click(); });
}

void pmt::Combo5_Click()
{
    if (Combo5.ListIndex() < 0) return;
    const int32_t code = LeadingNumber(Combo5.List(Combo5.ListIndex()));
    if (code > 0) Text11.SetText(std::to_string(code));
}

// Tests only that the box holds something with a numeric value other than zero, not that it is a
// real date. A refused box is emptied and gets the focus.
bool pmt::DateGiven(ui::TextBox& box)
{
    if (NumericValue(box.Text()) != 0) return true;
    Beep();
    box.SetText("");
    box.SetFocus();
    return false;
}

void pmt::ShowRemittanceTotals()
{
    if (mode_ == RemittanceMode::None) return;
    // The start date is tested first and stops the test, so two blank boxes give one beep and the
    // focus goes to the first.
    if (!DateGiven(Text2) || !DateGiven(Text3)) return;
    ui::WaitCursor wait;
    // The vezna:: is needed: inside the class the plain name means this method, not the function
    // that adds up the totals.
    totals_ = vezna::ShowRemittanceTotals(ds, mode_, Text2.Text(), Text3.Text());
    const std::vector<std::string> lines = RemittancePanelLines(mode_, totals_);
    for (size_t i = 0; i < lines.size() && i < SSPanel2.size(); ++i) SSPanel2[i].SetCaption(lines[i]);
}

void pmt::ConfirmRemittance()
{
    if (mode_ == RemittanceMode::None) return;
    if (MsgBox("Ok To Process?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) return;
    SupplierRecord payee;
    int32_t recordNo = 0;
    if (!FindTypedSupplier(ds, Text11.Text(), payee, &recordNo)) {
        Beep();
        Text11.SetText("");
        Text11.SetFocus();
        return;
    }
    // Declared outside the block so that the wait cursor is gone before the window unloads.
    RemittanceOutcome outcome;
    {
        ui::WaitCursor wait;
        RemittanceRequest r;
        r.SupplierRecordNo = recordNo;
        r.Date = Text1.Text();
        r.CheckNumber = Text4.Text();
        r.PrintCheck = Combo1.ListIndex() == 1;
        outcome = PostRemittance(ds, printer_, mode_, totals_, r);
    }
    // Any other outcome leaves the window open with its fields and totals, ready for another try.
    if (outcome == RemittanceOutcome::Posted) Unload();
}

} // namespace vezna
