/*
 * Shows one Reconciliation, r_, in two lists and four figures, and passes the user's clicks on to
 * the reconciliation procedures. Display and Redo first copy the bank and dates from the controls
 * into r_, then refill both lists. Picking or removing a line changes r_ and redraws the lower
 * list and the figures. Accept takes over the deposit date alone, so the bank and ending date
 * remain those of the lines on show.
 */
#include "ledger/bnk.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/printerrors.h"
#include "store/dates.h"

namespace vezna {

namespace {

// The constructor ties these numbers to controls, in its hinted table and its LabelFor calls;
// renumbering here means changing both.
const HintTable ReconciliationHints = {
    {1, " Click item to select for transfer to deposit account "},
    {2, " Listing of items to be transferred to deposit account"},
    {3, " Number of items selected"},
    {4, " Select bank for transfer"},
    {5, " Select if list of transferred items is to be printed"},
    {6, " Date of the current bank statement to be reconciled"},
    {7, " Date of bank reconciliation "},
    {8, " Displays postings up to ending date"},
    {9, " Net value of items selected"},
    {10, " Balance in holding account after transfers"},
    {11, " Balance in deposit account after transfers"},
    {12, " Removes selected item from bottom list"},
    {13, " Cancels all selections."},
    {14, " Transfers total of all items to the deposit account"},
};

// Serves both as the entry in Combo2 and as the text AcceptReconciliation compares with, so its
// trailing blank counts.
constexpr const char* PrintListOption = "Print List ";

// Adds one list row per vector entry, in the same order, so a row's index in the list is also its
// index in the vector. The select and remove handlers depend on this.
void Fill(ui::ListBox& list, const std::vector<ReconciliationRow>& rows)
{
    QSignalBlocker quiet(list);
    list.Clear();
    for (const ReconciliationRow& row : rows) list.AddItem(row.text);
}

} // namespace

// The printer is kept by reference and must outlive the window.
bnk::bnk(DataSet& ds, Printer& printer) : Window(ds, "bnk"), printer_(printer)
{
    SetCaption("Bank Reconciliation");
    SetHints(ReconciliationHints);
    SetStatusPanel(pan1);

    for (ui::TextBox* box : {&Text3, &Text1}) {
        box->setMaxLength(8);
        box->KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    }
    Text3.LostFocus = [this] { ExpandDateBox(Text3); };
    Text1.LostFocus = [this] { ExpandDateBox(Text1); };
    Command5.SetCaption("Dis&play ");
    Command1.SetCaption("&Delete");
    Command2.SetCaption("&Redo ");
    Command3.SetCaption("&Accept");
    SSPanel3.SetCaption("E&xit");
    Command5.Click = [this] { ShowReconciliationList(); };
    Command1.Click = [this] { RemoveReconciliationItem(); };
    Command2.Click = [this] { ResetReconciliation(); };
    Command3.Click = [this] { AcceptReconciliation(); };
    SSPanel3.Click = [this] { CloseReconciliation(); };
    // A click on a row picks it, even the row picked last: the second click
    // on a line must be told it is taken already.
    QObject::connect(&List1, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) {
                         ui::RunHandler(this, [&] { SelectReconciliationItem(List1.row(item)); });
                     });

    heading.SetCaption("   DATE             DEBIT       CREDIT  TY    CHK/REF    DESCR ");
    List1.SetFixedPitch();
    List2.SetFixedPitch();
    // The heading is spaced with blanks to stand over the columns, so it needs the lists'
    // fixed-pitch font and is set after SetFixedPitch.
    heading.setFont(List1.font());

    const std::pair<ui::Events*, int> hinted[] = {
        {&List1, 1},    {&List2, 2},  {&Label2, 3},   {&Combo1, 4},   {&Combo2, 5},   {&Text3, 6},    {&Text1, 7},
        {&Command5, 8}, {&Label3, 9}, {&Label1, 10}, {&Label7, 11}, {&Command1, 12}, {&Command2, 13}, {&Command3, 14}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);
    heading.MouseMove = [this] { HoverFieldHint(0); };

    auto* top = new QGridLayout;
    top->addWidget(&Combo1, 0, 0);
    top->addWidget(&Combo2, 1, 0);
    top->addWidget(&LabelFor("&Date Ending", Text3, 6), 0, 1);
    top->addWidget(&Text3, 0, 2);
    top->addWidget(&LabelFor("De&posit Date", Text1, 7), 1, 1);
    top->addWidget(&Text1, 1, 2);
    top->addWidget(&Command5, 0, 3, 2, 1);
    top->setColumnStretch(4, 1);

    auto figure = [this](const char* caption, ui::Label& value) {
        auto* row = new QHBoxLayout;
        auto* name = new ui::Label(this);
        name->SetCaption(caption);
        // Copies the handler the figure has at this moment, so the caption shows the same hint.
        // The Hint loop above therefore has to run before the figures are laid out.
        name->MouseMove = value.MouseMove;
        row->addWidget(name);
        row->addWidget(&value, 1);
        value.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value.setFont(List1.font());
        value.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return row;
    };
    auto* figures = new QHBoxLayout;
    figures->addLayout(figure("Holding", Label1));
    figures->addLayout(figure("Deposit", Label7));
    figures->addLayout(figure("Selected", Label3));
    Label2.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    figures->addWidget(&Label2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&Command1);
    buttons->addWidget(&Command2);
    buttons->addWidget(&Command3);
    buttons->addStretch();
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(&heading);
    l->addWidget(&List1, 3);
    l->addWidget(&List2, 2);
    l->addLayout(figures);
    l->addLayout(buttons);
    l->addWidget(&pan1);

    // In a fixed-pitch font the width of 104 blanks is the width of any 104 characters, so the
    // sizes below are in text columns and lines and follow the font.
    const QFontMetrics m(List1.font());
    List1.setMinimumWidth(m.horizontalAdvance(QString(104, QLatin1Char(' '))));
    List1.setMinimumHeight(m.lineSpacing() * 12);
    List2.setMinimumHeight(m.lineSpacing() * 6);
    Label2.setMinimumWidth(m.horizontalAdvance(QString(6, QLatin1Char(' '))));
}

void bnk::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    {
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
        // The entries keep the order of BankPairs, because the index chosen here becomes r_.bank.
        for (const BankPair& pair : BankPairs) Combo1.AddItem(pair.name);
        Combo1.SetListIndex(0);
    }
    {
        QSignalBlocker quiet(Combo2);
        Combo2.Clear();
        Combo2.AddItem("No Listing");
        Combo2.AddItem(PrintListOption);
        Combo2.SetListIndex(0);
    }
    Text3.SetText(LastDayPrevMonth(*ds.clock));
    Text1.SetText(TodayDMY(*ds.clock));
    // The window opens with a fresh state and empty lists; ledger lines are asked for when Display
    // or Redo is clicked.
    r_ = Reconciliation{};
    showCandidates();
}

void bnk::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
    r_ = Reconciliation{};
}

void bnk::CloseReconciliation() { Unload(); }

void bnk::takeControls()
{
    // With no entry chosen ListIndex is negative, and the first bank is taken instead.
    r_.bank = std::max(0, Combo1.ListIndex());
    r_.endingDate = FieldText(Text3.Text());
    r_.depositDate = FieldText(Text1.Text());
}

void bnk::takeDepositDate()
{
    // The bank stays the one listed: the selected lines are its holding
    // account's, whatever the bank list shows now.
    r_.depositDate = FieldText(Text1.Text());
}

// Redraws what changes when a line is picked or removed. List1 is left alone, so its rows and
// scroll position stay as they were.
void bnk::showSelection()
{
    Fill(List2, r_.selected);
    Label1.SetCaption(r_.holdingText());
    Label7.SetCaption(r_.depositText());
    Label3.SetCaption(r_.selectedTotalText());
    Label2.SetCaption(r_.countText());
}

// For when the candidates themselves may have changed; it ends with the selection so that both
// lists and the figures show the same state.
void bnk::showCandidates()
{
    Fill(List1, r_.candidates);
    showSelection();
}

void bnk::ShowReconciliationList()
{
    takeControls();
    ui::WaitCursor wait;
    // The vezna:: prefix is needed here and in the handlers below: the member of the same name
    // would otherwise hide the procedure.
    vezna::ShowReconciliationList(ds, r_);
    showCandidates();
}

void bnk::SelectReconciliationItem(int row)
{
    if (vezna::SelectReconciliationItem(ds, r_, row)) showSelection();
}

void bnk::RemoveReconciliationItem()
{
    if (vezna::RemoveReconciliationItem(ds, r_, List2.ListIndex())) showSelection();
}

void bnk::ResetReconciliation()
{
    // The controls are read again, so a bank or ending date changed since the last Display takes
    // effect with Redo.
    takeControls();
    ui::WaitCursor wait;
    vezna::ResetReconciliation(ds, r_);
    showCandidates();
}

bool bnk::printListing()
{
    return RunPrintJob(printer_, *ds.messages, [this] {
        ChoosePrinterFont(printer_, 1);
        printer_.ScaleHeight = 60;
        PrintReconciliationListing(ds, r_, printer_);
        // EndDoc belongs inside the job, so that an error raised while the document is closed gets
        // the same handling as one raised while printing.
        printer_.EndDoc();
    });
}

void bnk::AcceptReconciliation()
{
    takeDepositDate();
    // Left empty when "No Listing" is chosen, which tells the procedure there is nothing to print.
    // Otherwise the procedure calls it back, and it prints r_ as it stands at that moment.
    std::function<bool()> listing;
    if (Combo2.Text() == PrintListOption) listing = [this] { return printListing(); };
    // When the procedure returns false the lists are not redrawn.
    if (vezna::AcceptReconciliation(ds, r_, listing)) showCandidates();
}

} // namespace vezna
