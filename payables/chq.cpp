/*
 * Connects the controls of the payables window to a PayablesRegister, which holds the listed and
 * the selected items. Picking a supplier fills the register, and the top list is drawn from it;
 * clicks then pass row indexes to the register, and the bottom list, count and total are redrawn
 * from its answer. The lists must therefore show the register's rows in the register's own order.
 * Accept hands over the date, check number and print choice, and the window starts afresh only
 * when the payment was posted.
 */
#include "payables/chq.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "payables/suppliers.h"
#include "store/checks.h"
#include "store/dataset.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/numbers.h"

namespace vezna {

namespace {

const HintTable RegisterHints = {
    {1, " Enter supplier number or up to 5 letters of name"},
    {2, " Click to select supplier"},
    {3, " Accounting date"},
    {4, " Click on list to select. Commissions show as negative payables"},
    {5, " Listing of selected items. Click for partial payment of item"},
    {6, " Prints check or assume offline preparation. Prints only if total greater than 0"},
    {7, " Sort by accounting date or trip departure date"},
    {8, " Enter partial amount to be paid and click item on bottom list"},
    {9, " Enter check number or accept default"},
    {10, " Amount to be paid or cleared through payables"},
    {11, " Removes selected item from bottom list"},
    {12, " Deletes all entries and re-displays"},
    {13, " Processes selected items"},
    {14, " Number of items selected. Check stub will display up to 14"},
};

} // namespace

chq::chq(DataSet& ds, Printer& printer, PayablesOpening opening)
    : PayablesWindow(ds, "chq", std::move(opening)), printer_(printer)
{
    SetCaption("Payables Register");
    SetHints(RegisterHints);
    SetStatusPanel(pan1);

    // The last number of each entry is the box's key in RegisterHints, as is the number paired
    // with each control below.
    SetUpBoxes({
        {Text4, 5, FilterText, 1}, {Text2, 8, FilterText, 3}, {Text3, 10, FilterAmount, 8}, {Text1, 5, FilterWhole, 9},
    });
    const std::pair<ui::Events*, int> hinted[] = {{&Combo2, 2},  {&List1, 4},    {&List2, 5},    {&Combo1, 6},
                                                  {&Combo3, 7},  {&Label3, 10},  {&Command1, 11}, {&Command2, 12},
                                                  {&Command3, 13}, {&Label2, 14}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);
    Text4.LostFocus = [this] { Text4_LostFocus(); };
    Text2.LostFocus = [this] { ExpandDateBox(Text2); };
    Text1.LostFocus = [this] { Text1.SetText(ShortenedCheckNumber(Text1.Text(), RegisterCheckLimit)); };
    Combo2.Click = [this] { Combo2_Click(); };
    List1.Click = [this] { List1_Click(); };
    List2.Click = [this] { List2_Click(); };
    // A part payment goes onto the line clicked, also when that line was
    // already the current one.
    QObject::connect(&List2, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { List2_Click(); });
    List1.SetFixedPitch();
    List2.SetFixedPitch();
    Label1.SetCaption("   DATE                         AMT     INV#    PASSENGER");
    // Taken after List1 has its fixed pitch, so that the header's columns can line up with the
    // rows under it.
    Label1.setFont(List1.font());
    Command1.SetCaption("&Delete");
    Command2.SetCaption("&Redo");
    Command3.SetCaption("&Accept");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { Delete(); };
    Command2.Click = [this] { Redo(); };
    Command3.Click = [this] { Accept(); };
    SSPanel3.Click = [this] { Exit(); };

    auto* top = new QGridLayout;
    top->addWidget(&LabelFor("Supplier", Text4), 0, 0);
    top->addWidget(&Text4, 0, 1);
    top->addWidget(&Combo2, 0, 2, 1, 2);
    top->addWidget(&LabelFor("Date", Text2), 0, 4);
    top->addWidget(&Text2, 0, 5);
    top->addWidget(&Label1, 1, 0, 1, 6);
    top->addWidget(&List1, 2, 0, 1, 6);
    top->addWidget(&List2, 3, 0, 1, 6);
    top->addWidget(&Combo1, 4, 0, 1, 2);
    top->addWidget(&Combo3, 4, 2);
    top->addWidget(&LabelFor("&Part Payment", Text3), 5, 0);
    top->addWidget(&Text3, 5, 1);
    top->addWidget(&LabelFor("&Check #", Text1), 5, 2);
    top->addWidget(&Text1, 5, 3);
    top->addWidget(&LabelFor("Total", Label3), 6, 0);
    top->addWidget(&Label3, 6, 1);
    top->addWidget(&Label2, 6, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&pan1, 1);
    for (QWidget* b : {static_cast<QWidget*>(&Command1), static_cast<QWidget*>(&Command2),
                       static_cast<QWidget*>(&Command3), static_cast<QWidget*>(&SSPanel3)})
        buttons->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top, 1);
    l->addLayout(buttons);
    const QFontMetrics m(List1.font());
    // Room for 72 blanks in the list's own font, so this too must follow SetFixedPitch.
    List1.setMinimumWidth(m.horizontalAdvance(QString(72, QLatin1Char(' '))));
    List1.setMinimumHeight(m.lineSpacing() * 10);
    List2.setMinimumHeight(m.lineSpacing() * 6);
}

void chq::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    Text2.SetText(TodayDMY(*ds.clock));
    {
        // Keeps the filling of the two boxes from sending signals as if the user had chosen
        // something.
        QSignalBlocker quiet1(Combo1), quiet3(Combo3);
        Combo1.AddItem("No Check");
        Combo1.AddItem("Print Check");
        // The positions carry meaning: Accept prints a check when Combo1 is at 1, and the listing
        // goes by departure date when Combo3 is at 1. Changing the order of the AddItem calls
        // would swap the choices.
        Combo1.SetListIndex(1);
        Combo3.AddItem("Accounting Date");
        Combo3.AddItem("Departure Date");
        Combo3.SetListIndex(0);
    }
    // Only a supplier code above zero is carried over from the opening. The lookup itself waits
    // until the user leaves Text4, which gets the focus next.
    if (TypedSupplierCode(SupplierFieldAtOpening()) > 0) Text4.SetText(TrimBlanks(SupplierFieldAtOpening()));
    Text4.SetFocus();
}

void chq::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Abandon comes before Forget, so that it still finds the register as the user left it.
    // `cancel` stays untouched, so this window does not hold up its own closing.
    register_.Abandon(ds);
    register_.Forget();
    HintTimer.stop();
    ClearModeCode();
}

void chq::Exit() { Unload(); }

void chq::ClearDisplays()
{
    Label2.SetCaption("");
    Label3.SetCaption("");
    Text1.SetText("");
}

// Reads the counter that goes with fod_, so fod_ must already belong to the supplier on show.
void chq::ShowCounter() { Text1.SetText(std::to_string(CheckCounter(ds, fod_))); }

void chq::Text4_LostFocus()
{
    ClearDisplays();
    // Combo2_Click is handed over as the step to run for a supplier found, so typing a code and
    // picking from the list end in the same listing. On failure the box is emptied and takes the
    // focus back.
    if (LookUpSupplierBox(Text4, Combo2, [this] { Combo2_Click(); })) return;
    MsgBox("Unable to Locate!", Buttons::OK, Icon::Exclamation, "Attention");
    Text4.SetText("");
    Text4.SetFocus();
}

// The order matters: fod_ is set before ShowCounter reads it, and the register is filled before
// ListSupplierPayables draws from it. If no supplier was picked, the register and the displays
// stay as they were.
void chq::Combo2_Click()
{
    SupplierRecord r;
    int32_t recordNo = 0;
    if (!PickedSupplier(Combo2, Text4, r, recordNo)) return;
    fod_ = r.FodSupplier == "Y";
    ShowCounter();
    // The sort choice is read here and in Redo. Changing Combo3 does not reorder a listing already
    // shown; it counts from the next pick or Redo.
    register_.List(ds, recordNo, Combo3.ListIndex() == 1);
    ListSupplierPayables();
}

// Shows the register's listing: the open items, an empty selection.
void chq::ListSupplierPayables()
{
    {
        // Clearing and refilling would otherwise reach the click handlers while lists and register
        // do not yet match.
        QSignalBlocker quiet1(List1), quiet2(List2);
        List1.Clear();
        List2.Clear();
        for (const RegisterRow& row : register_.Listed()) List1.AddItem(row.Text);
        // This row has no RegisterRow behind it, yet a click on it still passes its index on to
        // Select.
        if (register_.NoRecords()) List1.AddItem("No Records on File!");
    }
    Text3.SetText("");
    // Any date typed for the payment goes back to today with each new listing, also after Redo and
    // after a posted payment.
    Text2.SetText(TodayDMY(*ds.clock));
    Label2.SetCaption("");
    Label3.SetCaption("");
}

void chq::ShowTotal(int width) { Label3.SetCaption("  " + FormatAmount(register_.Total(), width)); }

// Rebuilds the whole bottom list, so its current line is lost and the next Delete needs a fresh
// click. A count of zero shows as blank.
void chq::ShowSelection()
{
    QSignalBlocker quiet(List2);
    List2.Clear();
    for (const RegisterRow& row : register_.Selected()) List2.AddItem(row.Text);
    Label2.SetCaption(register_.Count() ? std::to_string(register_.Count()) : "");
}

// Moves one open item into the selection. The row is read and passed on before the mark is taken
// off the list; resetting it first would leave -1 and nothing to select.
void chq::List1_Click()
{
    const int row = List1.ListIndex();
    if (row < 0) return;
    const SelectResult result = register_.Select(row);
    {
        // Without the blocker, taking off the mark could call this method again from within
        // itself.
        QSignalBlocker quiet(List1);
        List1.SetListIndex(-1);
        List1.clearSelection();
    }
    switch (result) {
    case SelectResult::NotAnItem: return;
    case SelectResult::Full:
        MsgBox("Maximum Number Reached ", Buttons::OK, Icon::Exclamation, "Attention");
        return;
    case SelectResult::Repeated: Beep(); return;
    case SelectResult::Added:
    case SelectResult::AddedAtLimit: break;
    }
    ShowSelection();
    ShowTotal(11);
    // Here the item did go in and filled the last place, so it is shown before the message. With
    // Full nothing was added, and the method has returned without redrawing.
    if (result == SelectResult::AddedAtLimit)
        MsgBox("Maximum Number Reached ", Buttons::OK, Icon::Exclamation, "Attention");
}

// Pays part of the clicked item when Text3 holds an amount. Without one, the click only makes the
// line current, which is how an item is chosen for Delete. Both Click and itemClicked lead here,
// so Text3 is emptied after a part payment to keep its amount from being applied again.
void chq::List2_Click()
{
    const int row = List2.ListIndex();
    if (row < 0) return;
    const double part = NumericValueReal(Text3.Text());
    if (part == 0) return;
    // A refused part payment leaves the amount in Text3 and the selection on screen, so the user
    // can correct it.
    if (!register_.PartPay(ds, row, part)) {
        Beep();
        return;
    }
    ShowSelection();
    ShowTotal(9);
    Text3.SetText("");
    Text3.SetFocus();
}

void chq::Delete()
{
    const int row = List2.ListIndex();
    if (register_.Count() == 0 || row < 0) {
        Beep();
        return;
    }
    // The index counts rows of the selection, not of the open items; it fits because ShowSelection
    // draws the bottom list straight from Selected().
    register_.Remove(ds, row);
    ShowSelection();
    ShowTotal(11);
}

// Gives up the selection and reads the same supplier's items again in the order now set in Combo3.
// Before a supplier has been picked the record number is not above zero, so nothing is read and
// only the displays are reset.
void chq::Redo()
{
    register_.Abandon(ds);
    ClearDisplays();
    if (register_.SupplierRecordNo() > 0) register_.List(ds, register_.SupplierRecordNo(), Combo3.ListIndex() == 1);
    ListSupplierPayables();
}

void chq::Accept()
{
    RegisterAccept request;
    request.Date = Text2.Text();
    request.CheckNumber = Text1.Text();
    request.PrintCheck = Combo1.ListIndex() == 1;
    const AcceptOutcome outcome = register_.Accept(ds, printer_, request);
    // Any other outcome leaves lists, date and check number as they are, so the user can change
    // something and accept again.
    if (outcome != AcceptOutcome::Posted) return;
    ListSupplierPayables();
    ClearDisplays();
    // Must come after ClearDisplays, which empties the check number box. The counter is read anew,
    // so a number moved on by the payment shows up here.
    ShowCounter();
}

} // namespace vezna
