/*
 * Builds the general ledger window and connects its controls to the account and journal functions,
 * which do the checking and writing. A handler copies the controls into a form struct, passes it
 * on, then copies back what the function may have changed and sets the focus it asks for. The
 * account last read is kept in shown_ and the lines not yet posted in journal_; the entry list
 * only mirrors journal_.rows. The mode code decides how a number typed in Text2 is treated and
 * whether Save adds or edits an account.
 */
#include "ledger/acc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "store/Calc.h"
#include "store/chart.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/posting.h"

namespace vezna {

namespace {

// The numbers are the keys by which the constructor attaches a text to a control (SetUpBoxes,
// LabelFor, NameField, Hint), so renumbering an entry here means changing it there too.
const HintTable AccountHints = {
    {1, " Click to select account"},
    {2, " Displays account totals and balance"},
    {3, " Displays account name. Enter name for new account"},
    {4, " Displays account number. Enter number for new account"},
    {5, " Enter account for sub-account(s) accumulation."},
    {6, " Identifies account as a standard type."},
    {7, " Identifies account as a sub-account to the totals account"},
    {8, " If selected, transaction will not display in bank reconciliation list"},
    {9, " Marked for purging. Cannot purge program accounts or those with balances"},
    {10, " Displays journal number"},
    {11, " Listing of all entries. Must balance to post"},
    {12, " Date posting is made"},
    {13, " Use negative amounts for credits to debit accounts, debits to credit accounts"},
    {14, " Enter reference numbers/names. Applies to all entries in a posting"},
    {15, " Enter description. Applies to all entries in a posting"},
    {16, " Adds item to listing."},
    {17, " Posts entries to selected accounts. Must balance to post"},
    {18, " Deletes highlighted item on listing."},
    {19, " Saves edited or new account data."},
};

// The pick list's items begin with the account number in 4 characters.
int32_t ItemAccount(const std::string& item) { return NumericValue(item.substr(0, std::min<size_t>(4, item.size()))); }

} // namespace

acc::acc(DataSet& ds, std::string modeCode) : Window(ds, "acc"), mode_(std::move(modeCode))
{
    SetCaption("General Ledger");
    SetHints(AccountHints);
    SetStatusPanel(pan1);

    accountFrame.SetCaption("Account Ledger");
    journalFrame.SetCaption("Journal Transactions");
    accountFrame.MouseMove = [this] { HoverFieldHint(0); };
    journalFrame.MouseMove = [this] { HoverFieldHint(0); };

    SetUpBoxes({
        {Text2, 25, FilterText, 4}, {Text1, 25, FilterText, 3}, {Text3, 3, FilterWhole, 5}, {Text4, 8, FilterText, 12},
        {Text5, 12, FilterAmount, 13}, {text6, 10, FilterText, 14}, {text7, 32, FilterText, 15},
    });
    Text3.KeyPress = [this](int& key) {
        if (key == 13) Text5.SetFocus();
        FilterKey(key, FilterWhole);
    };
    // A key typed in the date box brings up the next journal number; loading the window does not.
    Text4.KeyPress = [this](int& key) {
        FilterKey(key, FilterText);
        ShowJournalNumber();
    };
    Text2.LostFocus = [this] { FindAccountField(); };
    Text4.LostFocus = [this] { ExpandDateBox(Text4); };
    Text5.LostFocus = [this] { Text5_LostFocus(); };
    text7.LostFocus = [this] { Command3.SetFocus(); };

    Combo1.Click = [this] { SelectAccountFromList(); };
    Option1.SetCaption("S&td Acc't");
    Option2.SetCaption("S&ub Acc't");
    Option1.Click = [this] { ShowSubAccount(false); };
    Option2.Click = [this] { ShowSubAccount(true); };
    Check1.SetCaption("P&urge");
    Check2.SetCaption("Mar&k");
    Picture2.SetTextSize(15, 3);
    picture1.SetTextSize(11, 1);
    List1.SetFixedPitch();
    Command1.SetCaption("Sa&ve");
    Command3.SetCaption("&Enter");
    Command5.SetCaption("De&lete");
    Command4.SetCaption("&Post");
    SSCommand1_0.SetCaption("Calc");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { SaveAccountClick(); };
    Command3.Click = [this] { AddJournalEntry(); };
    Command5.Click = [this] { DeleteJournalEntry(); };
    Command4.Click = [this] { PostJournal(); };
    // this->ds is the window's member. A plain ds would name the constructor's parameter, which
    // the lambda does not capture.
    SSCommand1_0.Click = [this] { ui::Forms::Load<Calc>(this->ds).Show(); };
    SSPanel3.Click = [this] { Exit(); };

    const std::pair<ui::Events*, int> hinted[] = {{&Combo1, 1},  {&Picture2, 2}, {&Option1, 6}, {&Option2, 7},
                                                  {&Check2, 8},  {&Check1, 9},   {&picture1, 10}, {&List1, 11},
                                                  {&Command3, 16}, {&Command4, 17}, {&Command5, 18}, {&Command1, 19}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);

    // The account: number and pick list, name, type and totals account,
    // purge mark; beside them the account panel and Save.
    auto* a = new QGridLayout(&accountFrame);
    a->addWidget(&LabelFor("Acc't N&o.", Text2, 4), 0, 0);
    a->addWidget(&Text2, 0, 1);
    a->addWidget(&Combo1, 0, 2, 1, 3);
    a->addWidget(&LabelFor("Acc't &Name", Text1, 3), 1, 0);
    a->addWidget(&Text1, 1, 1, 1, 4);
    a->addWidget(&Option1, 2, 1);
    a->addWidget(&Option2, 2, 2);
    a->addWidget(&NameField(Label3, "&Totals ", Text3, 5), 2, 3);
    a->addWidget(&Text3, 2, 4);
    a->addWidget(&Check1, 3, 1);
    auto* panel = new QVBoxLayout;
    panel->addWidget(&Picture2);
    panel->addWidget(&Command1);
    panel->addStretch();
    a->addLayout(panel, 0, 5, 4, 1);
    a->setColumnStretch(2, 1);

    // The entry: date, amount, reference and description over the entry
    // list; the journal number and the buttons at the side.
    auto* j = new QGridLayout(&journalFrame);
    j->addWidget(&LabelFor("&Date", Text4, 12), 0, 0);
    j->addWidget(&Text4, 0, 1);
    j->addWidget(&LabelFor("A&mount", Text5, 13), 0, 2);
    j->addWidget(&Text5, 0, 3);
    j->addWidget(&Check2, 0, 4);
    j->addWidget(&LabelFor("&Reference", text6, 14), 1, 0);
    j->addWidget(&text6, 1, 1);
    j->addWidget(&LabelFor("De&scr", text7, 15), 1, 2);
    j->addWidget(&text7, 1, 3, 1, 2);
    j->addWidget(&List1, 2, 0, 1, 5);
    auto* side = new QVBoxLayout;
    side->addWidget(&picture1);
    side->addWidget(&Command3);
    side->addWidget(&Command5);
    side->addWidget(&Command4);
    side->addStretch();
    side->addWidget(&SSCommand1_0);
    j->addLayout(side, 0, 5, 3, 1);
    j->setRowStretch(2, 1);
    j->setColumnStretch(3, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(&pan1, 1);
    bottom->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(&accountFrame);
    l->addWidget(&journalFrame, 1);
    l->addLayout(bottom);
    // Measured after SetFixedPitch above, so that 44 blanks give the width of 44 characters of any
    // kind; the height leaves room for eight rows.
    const QFontMetrics m(List1.font());
    List1.setMinimumWidth(m.horizontalAdvance(QString(44, QLatin1Char(' '))));
    List1.setMinimumHeight(m.lineSpacing() * 8);
}

void acc::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    Option1.SetValue(true);
    ShowSubAccount(false);
    // There is nothing to pick while adding: the number typed must be one that is not on file yet.
    if (mode_ == "A") Combo1.SetEnabled(false);
    Text4.SetText(TodayDMY(*ds.clock));
    ClearAccountRecord(ds.Account);
    ClearEntryFields();
}

// Closing drops the lines that were collected but not posted. cancel is left as it came, so this
// handler never holds the window open. clearModeCode is optional and is tested before the call.
void acc::Form_Unload(bool& cancel)
{
    (void)cancel;
    DiscardJournal(journal_);
    if (clearModeCode) clearModeCode();
    HintTimer.stop();
}

void acc::Exit() { Unload(); }

void acc::Refuse(const std::string& text) { MsgBox(text, Buttons::OK, Icon::Exclamation, "Attention!"); }

void acc::ShowSubAccount(bool sub)
{
    Label3.SetVisible(sub);
    Text3.SetVisible(sub);
}

// Runs when the number box loses the focus. In mode "A" the number must be free, so a hit is
// refused and the box emptied. Otherwise "12" or "ban" fills the pick list by key, while "105" is
// read as an account number and shown at once.
void acc::FindAccountField()
{
    const std::string text = FieldText(Text2.Text());
    if (mode_ == "A") {
        const int32_t n = NumericValue(text);
        // The range is tested before the cast, so a large number cannot wrap into a valid int16_t
        // account number.
        if (n >= LowestAccount && n <= HighestAccount && FindAccount(ds, static_cast<int16_t>(n))) {
            Refuse("Account in Use");
            Text2.SetText("");
        }
        return;
    }
    if (text.empty()) return;
    if (text.size() < 3 || !AllDigits(text)) {
        PickList list;
        ListAccountsByKey(ds, text, list);
        FillList(Combo1, list);
        return;
    }
    const int32_t n = NumericValue(text);
    if (n == CurrentEarnings) {
        Refuse("Restricted Account!");
        Combo1.Clear();
        Text2.SetText("");
        return;
    }
    // Read into a local first: when the account is not found, shown_ and the controls keep the
    // account they had.
    ShownAccount found;
    if (n > HighestAccount || !ReadShownAccount(ds, static_cast<int16_t>(n), found)) return;
    shown_ = found;
    // The leading blank matters: it makes " 105" the first four characters of the item, and those
    // are what ItemAccount reads back when the item is clicked.
    ShowOnly(Combo1, " " + std::to_string(n) + " " + shown_.record.AccountName.str());
    ShowAccount();
    // The proposed amount depends on the lines already collected and on the class of this account,
    // so it can only be set once shown_ is filled.
    Text5.SetText(JournalAmountPreset(journal_, shown_.record.AccountClass.str()));
    Text5.SetFocus();
}

// Shows the account clicked in the pick list. With no item selected the index is negative and
// nothing happens; a restricted or unreadable account leaves shown_ as it was. Unlike
// FindAccountField, it neither proposes an amount nor moves the focus.
void acc::SelectAccountFromList()
{
    const int i = Combo1.ListIndex();
    if (i < 0) return;
    const int32_t n = ItemAccount(Combo1.List(i));
    if (n == CurrentEarnings) {
        Refuse("Restricted Account!");
        return;
    }
    ShownAccount found;
    if (n < LowestAccount || n > HighestAccount || !ReadShownAccount(ds, static_cast<int16_t>(n), found)) return;
    shown_ = found;
    ShowAccount();
}

// Draws shown_ into the upper part of the window. Text2 is rewritten as well, so an account picked
// from the list also supplies the number that accountForm and journalForm read.
void acc::ShowAccount()
{
    const AccountRecord& r = shown_.record;
    Text1.SetText(FieldText(r.AccountName.view()));
    Text2.SetText(std::to_string(r.AccountNumber));
    Check1.SetValue(r.PurgeMark == "X" ? 1 : 0);
    const bool sub = r.AccountType == "S";
    if (sub) {
        Option2.SetValue(true);
        Text3.SetText(std::to_string(r.TotalsAccount));
    } else {
        Option1.SetValue(true);
        // Emptied so that the totals account of a sub-account shown before does not linger in the
        // hidden box and get read by accountForm.
        Text3.SetText("");
    }
    ShowSubAccount(sub);
    Picture2.Cls();
    for (const std::string& line : ShowAccountTotals(r)) Picture2.Print(line);
}

AccountForm acc::accountForm() const
{
    AccountForm f;
    f.number = Text2.Text();
    f.name = Text1.Text();
    f.subAccount = Option2.Value();
    f.totals = Text3.Text();
    f.purge = Check1.Value() == 1;
    return f;
}

// Only the number, the purge mark and the focus come back, since these are what the save functions
// change in the form. The name, type and totals account stay as typed, so a refused save can be
// corrected and repeated.
void acc::takeBack(const AccountForm& f)
{
    Text2.SetText(f.number);
    Check1.SetValue(f.purge ? 1 : 0);
    switch (f.focus) {
    case AccountForm::Focus::Number: Text2.SetFocus(); break;
    case AccountForm::Focus::Name: Text1.SetFocus(); break;
    case AccountForm::Focus::Totals: Text3.SetFocus(); break;
    case AccountForm::Focus::None: break;
    }
}

// Saves in mode "A" or "E"; in the Transactions mode the button does nothing.
void acc::SaveAccountClick()
{
    AccountForm f = accountForm();
    if (mode_ == "A") {
        const bool saved = SaveNewAccount(ds, f);
        takeBack(f);
        // Must follow takeBack, which would otherwise put the saved number back into the emptied
        // box.
        if (saved) ClearEntryFields();
    } else if (mode_ == "E") {
        if (NumericValue(Text2.Text()) == 0) {
            Beep();
            Text2.SetFocus();
            return;
        }
        const bool saved = SaveEditedAccount(ds, shown_, f);
        takeBack(f);
        if (saved) {
            // SaveEditedAccount has refreshed shown_.record from the file, so the panel is redrawn
            // with the totals as stored now.
            Picture2.Cls();
            for (const std::string& line : ShowAccountTotals(shown_.record)) Picture2.Print(line);
            ClearEntryFields();
        }
    }
}

// Clears first, because the date box calls this at each key and the lines would pile up. A
// non-empty picture1 also tells PostJournal that the number is on display.
void acc::ShowJournalNumber()
{
    // The number the next posted entry will carry: posting takes it first.
    picture1.Cls();
    picture1.Print("Jrn #" + FormatInteger(NextJournalNumber(ds), 5));
}

// Adding accounts and entering journal lines do not mix, so mode "A" sends the user back to the
// number box. In the other modes a description already filled in, as on the second line of an
// entry, lets the focus skip the reference and description and go straight to Enter.
void acc::Text5_LostFocus()
{
    if (mode_ == "A") {
        Refuse("Exit function. Select [Edit] or [Transactions]for posting to accounts");
        Text2.SetFocus();
        return;
    }
    if (!FieldText(text7.Text()).empty()) Command3.SetFocus();
}

JournalForm acc::journalForm() const
{
    JournalForm f;
    f.number = Text2.Text();
    f.date = Text4.Text();
    f.amount = Text5.Text();
    f.reference = text6.Text();
    f.description = text7.Text();
    f.mark = Check2.Value() == 1;
    return f;
}

// All five texts are written back, whatever the outcome, so the journal functions decide through
// the form what stays in the boxes for the next line. The Check2 mark is not touched.
void acc::takeBack(const JournalForm& f)
{
    Text2.SetText(f.number);
    Text4.SetText(f.date);
    Text5.SetText(f.amount);
    text6.SetText(f.reference);
    text7.SetText(f.description);
    switch (f.focus) {
    case JournalForm::Focus::Number: Text2.SetFocus(); break;
    case JournalForm::Focus::Date: Text4.SetFocus(); break;
    case JournalForm::Focus::Amount: Text5.SetFocus(); break;
    case JournalForm::Focus::Enter: Command3.SetFocus(); break;
    case JournalForm::Focus::None: break;
    }
}

// Rebuilds the list in the order of journal_.rows, one item per row. DeleteJournalEntry relies on
// this when it passes the list index on as the row number. List1's signals are blocked during the
// refill.
void acc::showEntryList()
{
    QSignalBlocker quiet(List1);
    List1.Clear();
    for (const PendingJournal::Row& row : journal_.rows) List1.AddItem(row.text);
}

void acc::AddJournalEntry()
{
    JournalForm f = journalForm();
    // The vezna:: prefix is needed: inside the class the plain name finds the member function,
    // which hides the free one. The same holds for deleting and posting below.
    vezna::AddJournalEntry(ds, journal_, f);
    showEntryList();
    takeBack(f);
}

void acc::DeleteJournalEntry()
{
    const int row = List1.ListIndex();
    if (row < 0) {
        Beep();
        return;
    }
    JournalForm f = journalForm();
    // On false, the list and the boxes are left exactly as they are.
    if (!vezna::DeleteJournalEntry(ds, journal_, row, f)) return;
    showEntryList();
    takeBack(f);
}

void acc::PostJournal()
{
    JournalForm f = journalForm();
    const bool posted = vezna::PostJournal(ds, journal_, f);
    if (posted) {
        ClearEntryFields();
        ClearJournalEntries();
        // Posting has taken the number on display, so it is replaced by the following one, but
        // only if a number was being shown.
        if (!picture1.Lines().empty()) ShowJournalNumber();
    }
    showEntryList();
    // Comes after the clearing above, so the journal boxes end up with what the posting left in
    // the form.
    takeBack(f);
}

// Empties the account controls only; shown_ still holds the last account read. Combo1's signals
// are blocked while its list is cleared.
void acc::ClearEntryFields()
{
    Text1.SetText("");
    Text2.SetText("");
    Text3.SetText("");
    QSignalBlocker quiet(Combo1);
    Combo1.Clear();
}

// Clears the controls and not journal_; pending rows would reappear with the next showEntryList.
void acc::ClearJournalEntries()
{
    Text4.SetText("");
    Text5.SetText("");
    text6.SetText("");
    text7.SetText("");
    List1.Clear();
}

} // namespace vezna
