/*
 * Runs the entry window for outstanding commission items and keeps its list in step with the file.
 * Picking a row reads its record into the fields; Add, Delete and Post hand the fields or the
 * record number to the functions of miscincome.cpp and change the list after those succeed. rows_
 * and List1 share one order, so a list index is also an index into rows_. The pick is held twice,
 * in pickedRow_ and in List1.Tag, and agent_ holds the confirmed agent apart from the text in its
 * field.
 */
#include "receivables/msc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "store/checks.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"

namespace vezna {

namespace {

// The keys are the numbers given to Hint and LabelFor in the constructor, so renumbering an entry
// means changing those calls too.
const HintTable MiscHints = {
    {0, " "},
    {1, " Enter agent number or up to five letters of name"},
    {2, " Click to select agent. Clicking list also selects agent if allocated"},
    {3, " Date of entry and accounting date when posted"},
    {4, " Outstanding commissions. Click to select agent and edit when amount received"},
    {5, " Select currency"},
    {6, " Enter name of passenger"},
    {7, " Enter name of supplier owing commission."},
    {8, " Enter invoice number for reference"},
    {9, " Enter supplier check number"},
    {10, " Enter amount owed by or received from supplier"},
    {12, " Add to list of outstanding items"},
    {13, " Delete from list of outstanding items"},
    {14, " Post income and agent commissions"},
};

} // namespace

msc::msc(DataSet& ds) : ClientsWindow(ds, "msc")
{
    SetCaption("Miscellaneous Income");
    SetHints(MiscHints);
    SetStatusPanel(pan1);

    // The three tables run parallel to Text1 and need one entry for each of its boxes. A hint of 0
    // attaches none, as for the tax box.
    const int widths[7] = {5, 8, 22, 32, 6, 12, 12};
    const int modes[7] = {FilterText, FilterText, FilterText, FilterText, FilterWhole, FilterAmount, FilterAmount};
    const int hints[7] = {1, 3, 6, 7, 9, 10, 0};
    for (size_t i = 0; i < Text1.size(); ++i) {
        Text1[i].setMaxLength(widths[i]);
        const int mode = modes[i];
        // mode is captured by value because the table it comes from is gone once the constructor
        // returns.
        Text1[i].KeyPress = [this, mode](int& key) { FilterKey(key, mode); };
        if (hints[i]) Hint(Text1[i], hints[i]);
    }
    Text2.setMaxLength(6);
    Text2.KeyPress = [this](int& key) { FilterKey(key, FilterWhole); };
    Hint(Text2, 8);
    Text1[0].LostFocus = [this] { FindAgentField(); };
    Text1[1].LostFocus = [this] { ExpandDateBox(Text1[1]); };
    Text1[4].LostFocus = [this] { Text1[4].SetText(ShortenedCheckNumber(Text1[4].Text())); };
    Combo1.Click = [this] { SelectAgentFromList(); };
    List1.Click = [this] { ShowMiscIncome(); };
    List1.SetFixedPitch();
    Check1.SetCaption("No Agent Commission");
    // The handler does not look at the box's value, so ticking and unticking both drop the agent.
    // With agent_ at 0, ConfirmedAgent gives 0 until an agent is chosen again.
    Check1.Click = [this] {
        Combo1.Clear();
        Text1[0].SetText("");
        agent_ = 0;
    };
    Command1.SetCaption("&Add");
    Command5.SetCaption("&Delete");
    Command3.SetCaption("P&ost");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { AddClick(); };
    Command5.Click = [this] { DeleteClick(); };
    Command3.Click = [this] { PostClick(); };
    SSPanel3.Click = [this] { Exit(); };
    const std::pair<ui::Events*, int> hinted[] = {{&Combo1, 2}, {&List1, 4},    {&Combo2, 5},
                                                  {&Command1, 12}, {&Command5, 13}, {&Command3, 14}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);

    // These two labels are members, unlike the ones from LabelFor, because they are switched on
    // and off together with their boxes.
    checkLabel.SetCaption("Check#");
    checkLabel.setBuddy(&Text1[4]);
    taxLabel.SetCaption("Sales Tax");
    taxLabel.setBuddy(&Text1[6]);

    auto* g = new QGridLayout;
    g->addWidget(&LabelFor("Select Agent", Text1[0], 1), 0, 0);
    g->addWidget(&Text1[0], 0, 1);
    g->addWidget(&Combo1, 0, 2, 1, 2);
    g->addWidget(&LabelFor("Date", Text1[1], 3), 0, 4);
    g->addWidget(&Text1[1], 0, 5);
    g->addWidget(&List1, 1, 0, 1, 6);
    g->addWidget(&Combo2, 2, 0);
    g->addWidget(&LabelFor("&Passenger", Text1[2], 6), 2, 1);
    g->addWidget(&Text1[2], 2, 2, 1, 2);
    g->addWidget(&LabelFor("Inv. #", Text2, 8), 2, 4);
    g->addWidget(&Text2, 2, 5);
    g->addWidget(&LabelFor("Supplier", Text1[3], 7), 3, 1);
    g->addWidget(&Text1[3], 3, 2, 1, 2);
    g->addWidget(&checkLabel, 3, 4);
    g->addWidget(&Text1[4], 3, 5);
    g->addWidget(&LabelFor("Amount", Text1[5], 10), 4, 1);
    g->addWidget(&Text1[5], 4, 2);
    g->addWidget(&taxLabel, 4, 4);
    g->addWidget(&Text1[6], 4, 5);
    g->addWidget(&Check1, 5, 1, 1, 2);
    g->setRowStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(&pan1, 1);
    bottom->addWidget(&Command1);
    bottom->addWidget(&Command5);
    bottom->addWidget(&Command3);
    bottom->addWidget(&SSPanel3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g, 1);
    l->addLayout(bottom);
    // Measured after SetFixedPitch has run, so that 96 blanks are as wide as 96 characters of an
    // item's line. The height leaves room for ten lines.
    const QFontMetrics m(List1.font());
    List1.setMinimumWidth(m.horizontalAdvance(QString(96, QLatin1Char(' '))));
    List1.setMinimumHeight(m.lineSpacing() * 10);
}

void msc::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    ClearItemFields();
    // ClearItemFields passes over the date, so today's date is set here and then stays from one
    // entry to the next.
    Text1[1].SetText(TodayDMY(*ds.clock));
    // The check number opens when an item is picked. The tax box, switched off below, stays off:
    // it shows the record's tax and is not read back.
    SwitchCheckField(false);
    Text1[6].SetEnabled(false);
    taxLabel.SetEnabled(false);
    // The order matters: form() takes index 1 for FOD, and ShowMiscIncome sets the same index.
    Combo2.AddItem(" USD");
    Combo2.AddItem(" FOD");
    Combo2.SetListIndex(0);
    try {
        // If the read throws, rows_ is not assigned and the window still opens, without the items.
        rows_ = OutstandingMiscIncome(ds);
    } catch (const RunError& e) {
        ShowError(e);
    }
    RefreshMiscIncomeList();
    Text1[0].SetFocus();
}

void msc::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
    // Rows and pick go together, so that no pick outlives the row it points to.
    rows_.clear();
    pickedRow_ = -1;
    List1.Tag.clear();
}

void msc::Exit() { Unload(); }

void msc::ShowError(const RunError& e)
{
    MsgBox(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention");
    if (clearModeCode) clearModeCode();
}

void msc::SwitchCheckField(bool on)
{
    Text1[4].SetEnabled(on);
    checkLabel.SetEnabled(on);
}

// Takes back what ShowMiscIncome set when the item was picked. Delete and Post test both the tag
// and the index, so the two have to change together.
void msc::EndPick()
{
    pickedRow_ = -1;
    List1.Tag.clear();
    SwitchCheckField(false);
}

void msc::RefreshMiscIncomeList()
{
    // Signals of List1 are held until the function returns, so that refilling the list does not
    // pass for a choice by the user.
    QSignalBlocker quiet(List1);
    List1.Clear();
    for (const MiscIncomeRow& r : rows_) List1.AddItem(r.line);
}

void msc::ClearItemFields()
{
    Text1[0].SetText("");
    // Starts at 2 to keep the date in Text1[1]. The currency, Check1 and the pick are also left
    // alone; callers end the pick themselves.
    for (size_t i = 2; i < Text1.size(); ++i) Text1[i].SetText("");
    Text2.SetText("");
    Combo1.Clear();
    agent_ = 0;
}

void msc::FindAgentField()
{
    const std::optional<std::string> typed = TypedCode(Text1[0], Combo1, ListAgentsByKey);
    if (!typed) return;
    const std::string& text = *typed;
    ClientRecord c{};
    bool found = false;
    try {
        // FitsInteger is asked first because the number is then narrowed to 16 bits. A failed read
        // counts as an agent not found.
        found = FitsInteger(text) && FindClient(ds, static_cast<int16_t>(NumericValue(text)), c);
    } catch (const RunError&) {
    }
    if (!found) {
        ShowMessage(7);
        Text1[0].SetText("");
        // Without this the agent found before would stay selected behind an empty field.
        agent_ = 0;
        return;
    }
    agent_ = c.ClientNumber;
    ShowOnly(Combo1, FormatInteger(c.ClientNumber, 4) + " " + c.ClientName.str());
}

void msc::SelectAgentFromList()
{
    const int i = Combo1.ListIndex();
    if (i < 0) return;
    const int32_t code = LeadingNumber(Combo1.List(i));
    ClientRecord c{};
    try {
        // The range is tested before the cast: 70000 would otherwise wrap to 4464 and could name
        // another agent. On failure the agent chosen earlier stays.
        if (code <= 0 || code > INT16_MAX || !FindClient(ds, static_cast<int16_t>(code), c)) return;
    } catch (const RunError&) {
        return;
    }
    agent_ = c.ClientNumber;
    Text1[0].SetText(std::to_string(c.ClientNumber));
}

void msc::ShowMiscIncome()
{
    const int row = List1.ListIndex();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    PaymentRecord p{};
    try {
        ds.file(PydFile).get(rows_[static_cast<size_t>(row)].recordNo, p);
    } catch (const RunError& e) {
        ShowError(e);
        return;
    }
    // Marked as picked after the read has succeeded; on an error the earlier pick and its fields
    // remain.
    List1.Tag = "Y";
    pickedRow_ = row;
    ClientRecord c{};
    bool onFile = false;
    try {
        onFile = p.ClientNumber != 0 && FindClient(ds, p.ClientNumber, c);
    } catch (const RunError&) {
    }
    if (onFile) {
        // agent_ and Text1[0] are not set in this branch; they depend on the choice in Combo1
        // reaching SelectAgentFromList.
        ChooseOnly(Combo1, FormatInteger(c.ClientNumber, 4) + " " + c.ClientName.str());
    } else {
        // No agent of the item's on file: none stays chosen from before.
        Combo1.Clear();
        Text1[0].SetText("");
        agent_ = 0;
    }
    SwitchCheckField(true);
    Text1[1].SetText(FieldText(p.EntryDate.view()));
    Text1[5].SetText(PlainNumberOrBlank(p.Amount));
    Text1[2].SetText(FieldText(p.Description.view()));
    Text1[3].SetText(FieldText(p.PayeeName.view()));
    Text2.SetText(p.InvoiceNumber == 0 ? std::string() : std::to_string(p.InvoiceNumber));
    Text1[4].SetText(p.CheckNumber == 0 ? std::string() : std::to_string(p.CheckNumber));
    Text1[6].SetText(PlainNumberOrBlank(p.UnitTax2));
    Combo2.SetListIndex(p.FodFlag == "Y" ? 1 : 0);
    FocusSelected(Text1[1]);
}

MiscIncomeForm msc::form() const
{
    MiscIncomeForm f;
    f.agent = agent_;
    f.agentField = Text1[0].Text();
    f.date = Text1[1].Text();
    f.fod = Combo2.ListIndex() == 1;
    f.passenger = Text1[2].Text();
    f.supplier = Text1[3].Text();
    f.invoice = Text2.Text();
    f.check = Text1[4].Text();
    f.amount = Text1[5].Text();
    f.noAgentCommission = Check1.Value() == 1;
    return f;
}

void msc::AddClick()
{
    MiscIncomeRow row;
    try {
        row = AddMiscIncome(ds, form());
    } catch (const RunError& e) {
        ShowError(e);
        return;
    }
    // Nothing was added, so the fields stay as typed and can be corrected.
    if (row.recordNo == 0) return;
    // The new row goes to the end; it takes its place by supplier name the next time the list is
    // loaded.
    rows_.push_back(row);
    RefreshMiscIncomeList();
    ClearItemFields();
    // The fields just stored belong to the new item: a Post after them must
    // not write them over the item picked before.
    EndPick();
}

void msc::DeleteClick()
{
    if (List1.Tag != "Y" || pickedRow_ < 0) {
        MsgBox("No Record Selected!", Buttons::OK, Icon::Exclamation, "Attention!");
        return;
    }
    try {
        DeleteMiscIncome(ds, rows_[static_cast<size_t>(pickedRow_)].recordNo);
    } catch (const RunError& e) {
        ShowError(e);
        return;
    }
    // Removed once the record has been rewritten, so an error leaves the row in the list.
    rows_.erase(rows_.begin() + pickedRow_);
    RefreshMiscIncomeList();
    ClearItemFields();
    EndPick();
}

void msc::PostClick()
{
    const bool picked = List1.Tag == "Y" && pickedRow_ >= 0;
    PostOutcome outcome = PostOutcome::Refused;
    try {
        // Without a pick, record number 0 is passed and PostMiscIncome shows the refusal itself.
        outcome = PostMiscIncome(ds, picked ? rows_[static_cast<size_t>(pickedRow_)].recordNo : 0, form());
    } catch (const RunError& e) {
        ShowError(e);
        return;
    }
    if (outcome == PostOutcome::NotConfirmed) Text1[1].SetFocus();
    if (outcome != PostOutcome::Posted) return;
    // pickedRow_ is valid here: Posted needs a record number above 0, which is passed when a row
    // is picked.
    rows_.erase(rows_.begin() + pickedRow_);
    RefreshMiscIncomeList();
    ClearItemFields();
    EndPick();
}

} // namespace vezna
