/*
 * Lets the user gather an agent's outstanding invoices and print a commission statement from them.
 * Choosing an agent in Combo5 stores its record number in agentRecordNo_ and fills rows1_, shown
 * in List1; clicks move rows into rows2_, shown in List2. Printing packs rows2_ and the controls'
 * text into a StatementForm for PrintCommissionStatement, whose outcome decides what is cleared
 * afterwards. The dates have to be in place before an agent is typed, because they bound the
 * listing. Both vectors are the real state and the list boxes are redrawn from them.
 */
#include "receivables/cms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/printerrors.h"
#include "store/checks.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"

namespace vezna {

namespace {

// Keyed by the numbers given to SetUpBoxes, Hint and LabelFor in the constructor, so renumbering
// an entry here means changing it there too.
const HintTable CommissionHints = {
    {1, " Date parameters. Recommend early start date to include edits"},
    {2, " Enter agent number or up to 5 letters of name"},
    {3, " Click to select agent"},
    {4, " Date of posting. Defaults to current date"},
    {5, " Listing of agent's invoices. Click to select for payment and/or printing"},
    {6, " Listing of selected invoices. Click item, then click the [Delete] button to remove from list"},
    {7, " Selects all items in top list"},
    {8, " Returns all selected items to top listing "},
    {9, " Removes selected item from the bottom list"},
    {10, " Adds comments to printed commission list"},
    {11, " Deductions from agent's commission total"},
    {12, " Allows check to be printed. Prints only on final listings"},
    {13, " Check number. Defaults to FOD or USD program check number."},
    {14, " Selects currency and currency check number. Check prints only on [Final]"},
    {15, " Allows [Test], or [Final] printout with postings"},
    {16, " Sorts by departure date rather than invoice date. Set before selecting agent"},
};

// Tests for a number of zero, not for a valid date: text that reads as some other number passes.
bool NoDate(const std::string& text) { return NumericValue(text) == 0; }

} // namespace

cms::cms(DataSet& ds, Printer& prn) : ClientsWindow(ds, "cms"), prn_(prn)
{
    SetCaption("Agent Commissions");
    SetHints(CommissionHints);
    SetStatusPanel(pan1);

    // The last value of a row is its key in CommissionHints. Text11 is set up separately below
    // because its KeyPress must check the dates before it filters the key.
    SetUpBoxes({
        {Text8, 8, FilterText, 1},    {Text9, 8, FilterText, 1},    {Text1, 8, FilterText, 4},
        {Text5, 60, FilterText, 10},  {Text6, 60, FilterText, 10},  {Text2, 10, FilterAmount, 11},
        {Text3, 10, FilterAmount, 11}, {Text4, 10, FilterAmount, 11}, {Text7, 6, FilterWhole, 13},
    });
    Text11.setMaxLength(5);
    Hint(Text11, 2);
    Text11.KeyPress = [this](int& key) { Text11_KeyPress(key); };
    Text11.LostFocus = [this] { FindAgentField(); };
    // The pointer is captured by value, so each handler keeps its own box after the loop variable
    // is gone.
    for (ui::TextBox* date : {&Text8, &Text9, &Text1}) date->LostFocus = [this, date] { ExpandDateBox(*date); };
    Text7.LostFocus = [this] { Text7.SetText(ShortenedCheckNumber(Text7.Text())); };
    Combo5.Click = [this] { Combo5_Click(); };
    List1.Click = [this] { List1_Click(); };
    Combo3.Click = [this] { ShowCounter(); };
    Combo1.Click = [this] { ConfirmFinalMode(); };
    List1.SetFixedPitch();
    List2.SetFixedPitch();
    headings.SetCaption("  INV#  DATE        AGENCY     AGENT    PASSENGER");
    Command1.SetCaption("&All");
    Command5.SetCaption("&Redo ");
    Command4.SetCaption("D&elete ");
    Command2.SetCaption("&Print");
    SSPanel3.SetCaption("E&xit");
    Check1.SetCaption("Dep. Date");
    Command1.Click = [this] { SelectAllInvoices(); };
    Command5.Click = [this] { RedoInvoiceSelection(); };
    Command4.Click = [this] { RemoveSelectedInvoice(); };
    Command2.Click = [this] { PrintCommissionsClick(); };
    SSPanel3.Click = [this] { Exit(); };
    const std::pair<ui::Events*, int> hinted[] = {{&Combo5, 3},   {&List1, 5},  {&List2, 6},  {&Command1, 7},
                                                  {&Command5, 8}, {&Command4, 9}, {&Combo2, 12}, {&Combo3, 14},
                                                  {&Combo1, 15},  {&Check1, 16}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);

    auto* top = new QGridLayout;
    top->addWidget(&LabelFor("&Start", Text8, 1), 0, 0);
    top->addWidget(&Text8, 0, 1);
    top->addWidget(&LabelFor("End", Text9, 1), 0, 2);
    top->addWidget(&Text9, 0, 3);
    top->addWidget(&Check1, 0, 4);
    top->addWidget(&LabelFor("Agent", Text11, 2), 1, 0);
    top->addWidget(&Text11, 1, 1);
    top->addWidget(&Combo5, 1, 2, 1, 3);
    top->addWidget(&LabelFor("Acc't Date", Text1, 4), 2, 0);
    top->addWidget(&Text1, 2, 1);
    top->addWidget(&Combo3, 2, 2);
    top->addWidget(&Combo1, 2, 3);
    top->addWidget(&Combo2, 2, 4);
    top->addWidget(&LabelFor("No.", Text7, 13), 2, 5);
    top->addWidget(&Text7, 2, 6);

    auto* lists = new QVBoxLayout;
    lists->addWidget(&headings);
    lists->addWidget(&List1, 1);
    lists->addWidget(&List2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(&Command1);
    buttons->addWidget(&Command5);
    buttons->addWidget(&Command4);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(lists, 1);
    middle->addLayout(buttons);

    auto* lower = new QGridLayout;
    lower->addWidget(&LabelFor("Co&mments", Text5, 10), 0, 0);
    lower->addWidget(&Text5, 0, 1, 1, 3);
    lower->addWidget(&Text6, 1, 1, 1, 3);
    lower->addWidget(&LabelFor("&Vacation Bookings", Text2, 11), 2, 0);
    lower->addWidget(&Text2, 2, 1);
    lower->addWidget(&LabelFor("Agency Deductions", Text3, 11), 3, 0);
    lower->addWidget(&Text3, 3, 1);
    lower->addWidget(&LabelFor("Miscellaneous", Text4, 11), 4, 0);
    lower->addWidget(&Text4, 4, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(&pan1, 1);
    bottom->addWidget(&Command2);
    bottom->addWidget(&SSPanel3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addLayout(middle, 1);
    l->addLayout(lower);
    l->addLayout(bottom);
    // Measured after SetFixedPitch, so that 72 spaces give the width of 72 characters of a row.
    const QFontMetrics m(List1.font());
    List1.setMinimumWidth(m.horizontalAdvance(QString(72, QLatin1Char(' '))));
    List1.setMinimumHeight(m.lineSpacing() * 6);
    List2.setMinimumHeight(m.lineSpacing() * 6);
}

void cms::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    ClearCommissionFields();
    // The order of the entries is part of the logic, since other methods test indexes: Combo1 at 1
    // is final, Combo2 at 0 prints a check, Combo3 at 1 is FOD.
    for (auto& [list, items] : {std::pair<ui::ComboBox*, std::vector<const char*>>{&Combo1, {"Test ", "Final"}},
                                {&Combo2, {"Check", "No Check"}},
                                {&Combo3, {"USD", "FOD"}}}) {
        // Keeps the filling and the preset of index 0 from running the Click handlers wired in the
        // constructor.
        QSignalBlocker quiet(*list);
        list->Clear();
        for (const char* s : items) list->AddItem(s);
        list->SetListIndex(0);
    }
    // The USD number matches the USD entry just selected in Combo3; with signals blocked,
    // ShowCounter has not run.
    Text7.SetText(std::to_string(ds.Defaults.CheckNumberUSD));
    Text1.SetText(TodayDMY(*ds.clock));
    // The end date gets a default but the start date does not, which is why the focus goes to
    // Text8 next.
    Text9.SetText(LastDayPrevMonth(*ds.clock));
    Text8.SetFocus();
}

void cms::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
}

void cms::Exit() { Unload(); }

// Overwrites whatever number was typed in Text7 with the counter of the selected currency.
void cms::ShowCounter() { Text7.SetText(std::to_string(CheckCounter(ds, Combo3.ListIndex() == 1))); }

// Row i of the list box must be element i of the vector, because the click and delete handlers use
// the list index on the vector. Call this after changing either vector. Signals are blocked so
// that a redraw cannot act as a click and move a row.
void cms::ShowRows(ui::ListBox& list, const std::vector<CommissionRow>& rows)
{
    QSignalBlocker quiet(list);
    list.Clear();
    for (const CommissionRow& r : rows) list.AddItem(r.line);
}

// The dates, the check number and the mode lists keep their values. With agentRecordNo_ at 0,
// ListAgentInvoices shows an empty list until another agent is chosen.
void cms::ClearCommissionFields()
{
    for (ui::TextBox* b : {&Text11, &Text2, &Text3, &Text4, &Text5, &Text6}) b->SetText("");
    Combo5.Clear();
    rows1_.clear();
    rows2_.clear();
    ShowRows(List1, rows1_);
    ShowRows(List2, rows2_);
    Command2.Tag.clear();
    agentRecordNo_ = 0;
}

void cms::Text11_KeyPress(int& key)
{
    if (NoDate(Text8.Text()) || NoDate(Text9.Text())) {
        // A key of 0 drops the character, so the agent box stays empty until both dates are
        // entered.
        key = 0;
        MsgBox("Enter Dates", Buttons::OK, Icon::Exclamation, "Attention!");
        Text11.SetText("");
        Text8.SetFocus();
        return;
    }
    FilterKey(key, FilterText);
}

void cms::FindAgentField()
{
    const std::optional<std::string> typed = TypedCode(Text11, Combo5, ListAgentsByKey);
    if (!typed) return;
    const std::string& text = *typed;
    ClientRecord c{};
    bool found = false;
    // FitsInteger is tested first, so the narrowing cast sees only text it accepted. A RunError
    // leaves found false and ends in the same message as an unknown agent.
    try {
        found = FitsInteger(text) && FindClient(ds, static_cast<int16_t>(NumericValue(text)), c);
    } catch (const RunError&) {
    }
    if (!found) {
        MsgBox("Agent not Found!", Buttons::OK, Icon::Exclamation, "Attention");
        return;
    }
    // The entry has to begin with the number, because Combo5_Click reads the code back from the
    // text with LeadingNumber.
    ChooseOnly(Combo5, FormatInteger(c.ClientNumber, 4) + " " + c.ClientName.str());
}

// An early return leaves agentRecordNo_ and List1 as they were.
void cms::Combo5_Click()
{
    const int i = Combo5.ListIndex();
    if (i < 0) return;
    const int32_t code = LeadingNumber(Combo5.List(i));
    ClientRecord c{};
    int32_t recordNo = 0;
    try {
        // The range test must precede the cast: 65636 narrowed to 16 bits would become 100 and
        // find a different client.
        if (code <= 0 || code > INT16_MAX || !FindClient(ds, static_cast<int16_t>(code), c, &recordNo)) return;
    } catch (const RunError&) {
        return;
    }
    Text11.SetText(std::to_string(c.ClientNumber));
    agentRecordNo_ = recordNo;
    ListAgentInvoices();
}

// Empties the list first and assigns rows1_ only on success, so a failed read leaves no rows of an
// earlier agent on show. The dates, currency and Check1 are read at this moment; rows2_ is not
// touched.
void cms::ListAgentInvoices()
{
    rows1_.clear();
    ShowRows(List1, rows1_);
    if (agentRecordNo_ <= 0) return;
    ui::WaitCursor busy;
    try {
        ClientRecord agent;
        ds.file(RcvFile).get(agentRecordNo_, agent);
        StatementPeriod p{Text8.Text(), Text9.Text(), Combo3.ListIndex() == 1, Check1.Value() == 1};
        rows1_ = OutstandingAgentInvoices(ds, agent, p);
    } catch (const RunError& e) {
        MsgBox(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
    }
    ShowRows(List1, rows1_);
}

// A relisting can bring back an invoice that was already chosen. If 101 is in rows2_ and is
// clicked again in List1, it leaves List1 and rows2_ still holds it once.
void cms::MoveToChosen(const CommissionRow& row)
{
    const bool already = std::any_of(rows2_.begin(), rows2_.end(), [&](const CommissionRow& r) {
        return r.invoiceNumber == row.invoiceNumber;
    });
    if (!already) rows2_.push_back(row);
}

void cms::List1_Click()
{
    const int i = List1.ListIndex();
    if (i < 0 || i >= static_cast<int>(rows1_.size())) return;
    // Copied, because the erase below would leave a reference pointing at another row or past the
    // end.
    const CommissionRow row = rows1_[static_cast<size_t>(i)];
    rows1_.erase(rows1_.begin() + i);
    MoveToChosen(row);
    ShowRows(List1, rows1_);
    ShowRows(List2, rows2_);
}

void cms::SelectAllInvoices()
{
    for (const CommissionRow& r : rows1_) MoveToChosen(r);
    rows1_.clear();
    ShowRows(List1, rows1_);
    ShowRows(List2, rows2_);
}

// The row does not go back to rows1_; it can reappear in List1 at the next listing.
void cms::RemoveSelectedInvoice()
{
    const int i = List2.ListIndex();
    if (rows2_.empty() || i < 0 || i >= static_cast<int>(rows2_.size())) {
        Beep();
        return;
    }
    rows2_.erase(rows2_.begin() + i);
    ShowRows(List2, rows2_);
}

// Reads the invoices again instead of moving rows back, so the listing follows the current dates
// and settings.
void cms::RedoInvoiceSelection()
{
    rows2_.clear();
    ShowRows(List2, rows2_);
    ListAgentInvoices();
}

void cms::ConfirmFinalMode()
{
    if (Combo1.ListIndex() != 1) return;
    if (MsgBox(" This Will Adjust The Accounts and Clear Records", Buttons::OKCancel, Icon::Stop, "Attention!") !=
        Answer::OK) {
        // Falls back to the test mode without raising Click again.
        QSignalBlocker quiet(Combo1);
        Combo1.SetListIndex(0);
    }
}

// Dates, amounts and the check number are passed on as typed text, unchecked here; the list
// choices become flags by index.
StatementForm cms::form() const
{
    StatementForm f;
    f.agentRecordNo = agentRecordNo_;
    f.period = StatementPeriod{Text8.Text(), Text9.Text(), Combo3.ListIndex() == 1, Check1.Value() == 1};
    f.postingDate = Text1.Text();
    for (const CommissionRow& r : rows2_) f.chosen.emplace_back(r.invoiceNumber, r.recordNo);
    f.vacation = Text2.Text();
    f.agencyDeductions = Text3.Text();
    f.miscDeductions = Text4.Text();
    f.comment1 = Text5.Text();
    f.comment2 = Text6.Text();
    f.printCheck = Combo2.ListIndex() == 0;
    f.checkNumber = Text7.Text();
    f.final = Combo1.ListIndex() == 1;
    return f;
}

void cms::PrintCommissionsClick()
{
    if (MsgBox("Ok to Print?", Buttons::YesNo, Icon::Question, "Attention") != Answer::Yes) return;
    Command2.Tag = "Y";
    // Stays NotPrinted when a RunError is caught, so the chosen invoices and the typed check
    // number remain for another try.
    StatementOutcome outcome = StatementOutcome::NotPrinted;
    try {
        outcome = PrintCommissionStatement(ds, prn_, form());
    } catch (const RunError& e) {
        MsgBox(PrintErrorTitle(e.number(), ErrorTitle::Number), Buttons::OK, Icon::Exclamation, "");
        // The callback may be unset, so it is tested before the call.
        if (prn_.effects.clearModeCode) prn_.effects.clearModeCode();
    }
    Command2.Tag.clear();
    // After Printed, the agent and the chosen invoices stay in the window; Settled empties them.
    if (outcome == StatementOutcome::Settled) ClearCommissionFields();
    // A run that wrote nothing leaves the number typed for the next try.
    if (outcome == StatementOutcome::Settled || outcome == StatementOutcome::Printed) ShowCounter();
    Text11.SetFocus();
}

} // namespace vezna
