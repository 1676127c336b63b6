/*
 * Runs the ARC settlement window: it lists a period's transactions, lets the user pick some, and
 * summarizes or settles the picks. The shared state is sel_, whose top and picked rows back the
 * two lists; handlers change sel_ and then call showLists(), so the lists are not edited directly.
 * Finish() leads to ShowPickedSummary(), which works out the summary, delivers it to paper or the
 * top list, and commits it on a final run. The order matters, because a failed delivery must leave
 * the files untouched.
 */
#include "payables/dbs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "payables/settlementwindows.h"
#include "platform/printerrors.h"
#include "store/dates.h"
#include "store/loading.h"

namespace vezna {

namespace {

const HintTable SettlementHints = {
    {1, " Credit card and cash transactions for the period. Click item to select individually"},
    {2, " Date for posting"},
    {3, " Date parameters"},
    {4, " Items selected. To remove an entry, click to select then click the [Delete] button"},
    {5, " Selects and transfers all items remaining in the top list to the bottom"},
    {6, " Clears selections and re-displays all entries in top list"},
    {7, " Removes item from the bottom list. Must use [Redo] to replace in top list"},
    {8, " Displays the total cash to be processed"},
    {9, " Enter the actual ARC cash amount from the report for calculating the variance"},
    {10, " Difference between list and bank totals"},
    {11, " Display results in top list or Print"},
    {12, " Display or print a test run or final (processing) of selected items."},
    {13, " Show all transactions for the period selected"},
    {14, " Display or print the ARC summary of selected items"},
};

// The combo boxes are filled from these constants and later compared with them by exact text,
// trailing blank included, so both uses must keep the same spelling.
constexpr const char* PrintOption = "Print ";
constexpr const char* FinalOption = "Final";
// Positions in the Text1 array. They are not consecutive, so loops over the boxes name the ones
// they mean.
constexpr int StartDate = 0, EndDate = 1, AccountingDate = 2, ListTotal = 7, BankTotal = 8, Variance = 9;

// Rows go in one for one, so a list index is also the index in the vector; PickRow and
// DeletePicked rely on that. Signals are held back while the list is rebuilt.
void Fill(ui::ListBox& list, const std::vector<ArcRow>& rows)
{
    QSignalBlocker quiet(list);
    list.Clear();
    for (const ArcRow& r : rows) list.AddItem(r.text);
}

} // namespace

dbs::dbs(DataSet& ds, Printer& printer) : Window(ds, "dbs"), printer_(printer)
{
    SetCaption(" ARC Detail");
    SetHints(SettlementHints);
    SetStatusPanel(pan1);

    for (int i : {StartDate, EndDate, AccountingDate}) {
        Text1[size_t(i)].setMaxLength(8);
        Text1[size_t(i)].KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    }
    for (int i : {ListTotal, BankTotal, Variance}) {
        ui::TextBox& box = Text1[size_t(i)];
        box.setMaxLength(12);
        box.KeyPress = [this](int& key) { FilterKey(key, FilterAmount); };
        // Leaving any of the three amount boxes works the variance out again, so a change to
        // either total shows at once.
        box.LostFocus = [this] { recomputeVariance(); };
    }
    Text1[StartDate].LostFocus = [this] { ExpandDateBox(Text1[StartDate]); };
    // A new end date makes the listing and its totals stale, so they are cleared. It also
    // overwrites the accounting date, so a different posting date has to be entered after this
    // one. The picked rows stay.
    Text1[EndDate].LostFocus = [this] {
        ExpandDateBox(Text1[EndDate]);
        Text1[AccountingDate].SetText(Text1[EndDate].Text());
        sel_.top.clear();
        for (int i : {ListTotal, BankTotal, Variance}) Text1[size_t(i)].SetText("");
        showLists();
    };
    Text1[AccountingDate].LostFocus = [this] { ExpandDateBox(Text1[AccountingDate]); };

    SSPanel4.SetCaption("    TICKET             SALES        COMM      TAX   INV SUPP      NET");
    List1.SetFixedPitch();
    List2.SetFixedPitch();
    SSPanel4.setFont(List1.font());
    // A click on a row picks it, even the row clicked last: a ticket picked
    // already must be told so.
    QObject::connect(&List1, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) { PickRow(List1.row(item)); });

    Command5.SetCaption("D&isplay");
    Command4.SetCaption("&All");
    Command3.SetCaption("&Redo");
    Command2.SetCaption("&Delete");
    Command1.SetCaption("&Finish");
    SSPanel3.SetCaption("E&xit");
    Command5.Click = [this] {
        sel_.top.clear();
        ListArcTransactions();
    };
    Command4.Click = [this] { PickAll(); };
    Command3.Click = [this] { Redo(); };
    Command2.Click = [this] { DeletePicked(); };
    Command1.Click = [this] { Finish(); };
    SSPanel3.Click = [this] { Unload(); };

    const std::pair<ui::Events*, int> hinted[] = {
        {&List1, 1},           {&Text1[AccountingDate], 2}, {&Text1[StartDate], 3}, {&Text1[EndDate], 3},
        {&List2, 4},           {&Command4, 5},              {&Command3, 6},         {&Command2, 7},
        {&Text1[ListTotal], 8}, {&Text1[BankTotal], 9},     {&Text1[Variance], 10}, {&Combo1, 11},
        {&Combo2, 12},         {&Command5, 13},             {&Command1, 14}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);
    for (ui::Events* none : std::initializer_list<ui::Events*>{&SSPanel4, &SSPanel3, &pan1})
        none->MouseMove = [this] { HoverFieldHint(0); };

    auto* top = new QGridLayout;
    top->addWidget(&LabelFor("&Start Date", Text1[StartDate], 3), 0, 0);
    top->addWidget(&Text1[StartDate], 0, 1);
    top->addWidget(&LabelFor("End Date", Text1[EndDate], 3), 1, 0);
    top->addWidget(&Text1[EndDate], 1, 1);
    top->addWidget(&LabelFor("Acc't Date", Text1[AccountingDate], 2), 2, 0);
    top->addWidget(&Text1[AccountingDate], 2, 1);
    top->addWidget(&LabelFor("List Total", Text1[ListTotal], 8), 0, 2);
    top->addWidget(&Text1[ListTotal], 0, 3);
    top->addWidget(&LabelFor("Bank Total", Text1[BankTotal], 9), 1, 2);
    top->addWidget(&Text1[BankTotal], 1, 3);
    top->addWidget(&LabelFor("Variance", Text1[Variance], 10), 2, 2);
    top->addWidget(&Text1[Variance], 2, 3);
    top->addWidget(&Combo1, 0, 4);
    top->addWidget(&Combo2, 1, 4);
    top->setColumnStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    for (ui::CommandButton* b : {&Command5, &Command4, &Command3, &Command2, &Command1}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(&SSPanel4);
    l->addWidget(&List1, 3);
    l->addWidget(&List2, 2);
    l->addLayout(buttons);
    l->addWidget(&pan1);

    // The widest line, a ticket with its record number, shows whole.
    const QFontMetrics m(List1.font());
    List1.setMinimumWidth(m.horizontalAdvance(QString(100, QLatin1Char(' '))));
    List1.setMinimumHeight(m.lineSpacing() * 14);
    List2.setMinimumHeight(m.lineSpacing() * 6);
}

void dbs::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    {
        // Blocked so that filling the box and selecting its first entry raise no change signal
        // during loading.
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
        Combo1.AddItem("Display");
        Combo1.AddItem(PrintOption);
        Combo1.SetListIndex(0);
    }
    {
        QSignalBlocker quiet(Combo2);
        Combo2.Clear();
        Combo2.AddItem("Test");
        Combo2.AddItem(FinalOption);
        Combo2.SetListIndex(0);
    }
    Text1[AccountingDate].SetText(TodayDMY(*ds.clock));
    // An empty start means there is no period to propose, and both date boxes are left as they
    // are.
    const ArcPeriod period = OpeningArcPeriod(ds);
    if (!period.start.empty()) {
        Text1[StartDate].SetText(period.start);
        Text1[EndDate].SetText(period.end);
    }
    sel_ = {};
}

void dbs::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
    sel_ = {};
    // The callback is optional, and so is the one in endMode(); calling an empty std::function
    // would throw.
    if (restoreMainWindow) restoreMainWindow();
}

void dbs::showLists()
{
    Fill(List1, sel_.top);
    Fill(List2, sel_.picked);
}

void dbs::endMode()
{
    if (clearModeCode) clearModeCode();
}

void dbs::recomputeVariance()
{
    Text1[Variance].SetText(
        ArcVarianceText(Text1[ListTotal].Text(), Text1[BankTotal].Text(), Text1[Variance].Text()));
}

// Replaces the top rows and the list total for the dates in the boxes and leaves the picks alone.
// On an error it returns before touching sel_, so the rows held there are kept.
void dbs::ListArcTransactions()
{
    ui::WaitCursor wait;
    ArcListing listing;
    try {
        listing = vezna::ListArcTransactions(ds, BoxText(Text1[StartDate]), BoxText(Text1[EndDate]));
    } catch (const RunError& e) {
        MsgBox(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
        endMode();
        return;
    }
    // The mode ends here, but the listing is still shown, with whatever rows and total it brought.
    if (listing.noPayables) endMode();
    sel_.top = std::move(listing.rows);
    Text1[ListTotal].SetText(ArcTotalText(listing.listTotal));
    showLists();
}

void dbs::PickRow(int row)
{
    // Repaints only when the pick changed something; a refused pick leaves both lists as they are.
    if (PickArcRow(sel_, row, messages())) showLists();
}

void dbs::PickAll()
{
    PickAllArcRows(sel_, messages());
    showLists();
}

void dbs::Redo()
{
    // Both sets of rows go before the new listing, so a removed item can come back to the top
    // list.
    sel_.top.clear();
    sel_.picked.clear();
    Command1.SetCaption("&Continue");
    ListArcTransactions();
}

void dbs::DeletePicked()
{
    // With nothing picked the row is -1, whatever index the list control reports.
    const int row = sel_.picked.empty() ? -1 : List2.ListIndex();
    const std::optional<double> net = DeleteArcRow(sel_, row, messages());
    if (!net) return;
    // The total is lowered by the net of the removed row: 1500.00 less 250.00 gives 1250.00, while
    // a net of -50.00 raises it to 1550.00. No value at all means nothing was removed, and the
    // method has already returned.
    if (*net != 0) Text1[ListTotal].SetText(ArcCentsText(NumericValueReal(Text1[ListTotal].Text()) - *net));
    showLists();
}

void dbs::Finish()
{
    const std::string start = BoxText(Text1[StartDate]), end = BoxText(Text1[EndDate]);
    if (NumericValue(start) == 0 || NumericValue(end) == 0) {
        MsgBox("Enter Dates!", Buttons::OK, Icon::Exclamation, "Attention!");
        return;
    }
    // The top list is emptied to make room for the summary rows; the picks stay, since the summary
    // is built from them.
    sel_.top.clear();
    showLists();
    ShowPickedSummary();
}

void dbs::ShowPickedSummary()
{
    ArcSummaryRequest request;
    request.start = BoxText(Text1[StartDate]);
    request.end = BoxText(Text1[EndDate]);
    request.postingDate = BoxText(Text1[AccountingDate]);
    request.final = Combo2.Text() == FinalOption;
    request.paper = Combo1.Text() == PrintOption;
    // Picked rows can include some that are no items; those carry no record to settle and are left
    // out of the request.
    for (const ArcRow& r : sel_.picked)
        if (r.item()) request.picked.push_back(r.recordNo);
    request.bankTotal = NumericValueReal(Text1[BankTotal].Text());

    ArcSummary summary;
    // Stays false both when the work-out reports failure and when it throws, so one test below
    // covers the two cases.
    bool worked = false;
    try {
        ui::WaitCursor wait;
        worked = WorkOutArcSummary(ds, request, summary);
    } catch (const RunError& e) {
        MsgBox(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
    }
    if (!worked) {
        endMode();
        return;
    }
    // The worked-out figures replace what the boxes held, including a list total changed by hand.
    // The bank total was read into the request before this.
    Text1[ListTotal].SetText(ArcTotalText(summary.owing));
    Text1[Variance].SetText(ArcTotalText(summary.variance));

    // Nothing is settled until the summary has been delivered: a cancelled
    // printer dialog or a give-up at the printer leaves every file as it was.
    if (request.paper) {
        if (!RunPrintJob(printer_, messages(), [&] { PrintArcSummary(printer_, summary); })) return;
    } else {
        SetCaption(" ARC SUBMISSIONS ");
        sel_.top = ArcSummaryRows(summary);
    }
    // Starts as true so that a test run, which commits nothing, also clears the picks at the end.
    bool settled = true;
    if (request.final) {
        ui::WaitCursor wait;
        settled = CommitArcSummary(ds, request, summary);
    }
    // The mode ends even if the final run failed; a cancelled or abandoned print returned earlier
    // and leaves it on.
    endMode();
    // Nothing was written when the final run failed: the picks stay for the
    // next try.
    if (settled) sel_.picked.clear();
    showLists();
}

} // namespace vezna
