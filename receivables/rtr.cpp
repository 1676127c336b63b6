/*
 * Runs the receipt entry window: it fills in what the invoice screen passed, looks up clients and
 * accounts as they are typed or picked, and hands the fields to PostReceipt. The constructor wires
 * the events and the layout, and Form_Load then fills the lists and the preset account. A client
 * look-up keeps client_ and clientRecordNo_ together, and ShowJournalNumber relies on client_.
 * PostReceiptClick instead reads the boxes afresh, so a pick from a list has to be written back to
 * its text box to count.
 */
#include "receivables/rtr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "store/Calc.h"
#include "store/Clnd.h"
#include "store/chart.h"
#include "store/checks.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"
#include "store/posting.h"
#include "store/reportframe.h"

namespace vezna {

namespace {

// The keys are the hint numbers that the constructor gives to SetUpBoxes and Hint; renumber both
// sides together.
const HintTable ReceiptHints = {
    {1, " Accounting transaction date"},
    {2, " Enter client code or up to five letters of the name"},
    {3, " Click to select client"},
    {4, " Enter account or first digit or up to 5 letters of account name"},
    {5, " Click to select account"},
    {6, " Total amount received including Tax"},
    {7, " Tax portion of amount received"},
    {8, " Invoice number to apply amount received"},
    {9, " Check number "},
    {10, " Description of transaction"},
    {11, " Currency used in transaction"},
    {12, " Select bank for deposit"},
    {13, " Select cash or check for deposit"},
};

constexpr int16_t PresetAccount = AccountsReceivableUsd;

} // namespace

rtr::rtr(DataSet& ds, std::string invoiceClient, std::string invoiceNumber)
    : ClientsWindow(ds, "rtr"), invoiceClient_(std::move(invoiceClient)), invoiceNumber_(std::move(invoiceNumber))
{
    SetCaption("Receivables Transactions - Cash Only");
    SetHints(ReceiptHints);
    SetStatusPanel(pan1);

    SetUpBoxes({
        {Text14, 8, FilterText, 1},    {Text9, 5, FilterText, 2},    {Text15, 5, FilterText, 4},
        {Text16, 12, FilterAmount, 6}, {Text17, 12, FilterAmount, 7}, {Text18, 6, FilterWhole, 8},
        {Text19, 6, FilterWhole, 9},   {Text20, 25, FilterText, 10},
    });
    // Typing an amount also checks that a client has been chosen and shows the journal number, so
    // this handler filters the key itself first.
    Text16.KeyPress = [this](int& key) {
        FilterKey(key, FilterAmount);
        ShowJournalNumber();
    };
    Text14.LostFocus = [this] { ExpandDateBox(Text14); };
    Text9.LostFocus = [this] { FindClientField(); };
    Text15.LostFocus = [this] { FindAccountField(); };
    // Only the last five characters are kept, so 123456 becomes 23456.
    Text18.LostFocus = [this] {
        const std::string t(TrimBlanks(Text18.Text()));
        if (t.size() > 5) {
            Beep();
            Text18.SetText(t.substr(t.size() - 5));
        }
    };
    Text19.LostFocus = [this] {
        if (NumericValue(Text19.Text()) > CheckNumberLimit) {
            Text19.SetText(std::to_string(CheckNumberLimit));
            Beep();
        }
    };
    // The currency moves the account only while the box holds zero or one of the two receivable
    // accounts; any other account typed by the user stays.
    Combo3.LostFocus = [this] {
        const int32_t account = NumericValue(Text15.Text());
        if (account == 0 || account == AccountsReceivableUsd || account == AccountsReceivableFod)
            PutAccount(Combo3.ListIndex() == 1 ? AccountsReceivableFod : PresetAccount);
    };
    Combo6.Click = [this] { SelectClientFromList(); };
    Combo2.Click = [this] { SelectAccountFromList(); };
    Command3.SetCaption("Pos&t");
    SSPanel3.SetCaption("E&xit");
    SSCommand1[0].SetCaption("Calc");
    SSCommand1[1].SetCaption("Cal");
    Command3.Click = [this] { PostReceiptClick(); };
    SSPanel3.Click = [this] { Exit(); };
    // In the constructor the plain name ds means the parameter, which the lambda does not capture;
    // this->ds reaches the member, which is still there when the button is clicked.
    SSCommand1[0].Click = [this] { ui::Forms::Load<Calc>(this->ds).Show(); };
    SSCommand1[1].Click = [this] { ui::Forms::Load<Clnd>(this->ds).Show(); };
    Picture2.SetTextSize(11, 1);
    const std::pair<ui::Events*, int> hinted[] = {{&Combo6, 3}, {&Combo2, 5}, {&Combo3, 11}, {&Combo4, 12},
                                                  {&Combo5, 13}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);

    auto* g = new QGridLayout;
    g->addWidget(&LabelFor("Date", Text14, 1), 0, 0);
    g->addWidget(&Text14, 0, 1);
    g->addWidget(&Picture2, 0, 2);
    g->addWidget(&LabelFor("Client /Agent", Text9, 2), 1, 0);
    g->addWidget(&Text9, 1, 1);
    g->addWidget(&Combo6, 1, 2, 1, 2);
    g->addWidget(&LabelFor("Account ", Text15, 4), 2, 0);
    g->addWidget(&Text15, 2, 1);
    g->addWidget(&Combo2, 2, 2, 1, 2);
    g->addWidget(&LabelFor("Total Am't", Text16, 6), 3, 0);
    g->addWidget(&Text16, 3, 1);
    g->addWidget(&LabelFor("Sales Tax", Text17, 7), 3, 2);
    g->addWidget(&Text17, 3, 3);
    g->addWidget(&LabelFor("Invoice #", Text18, 8), 4, 0);
    g->addWidget(&Text18, 4, 1);
    g->addWidget(&LabelFor("Check #", Text19, 9), 4, 2);
    g->addWidget(&Text19, 4, 3);
    g->addWidget(&LabelFor("Description", Text20, 10), 5, 0);
    g->addWidget(&Text20, 5, 1, 1, 3);
    g->addWidget(&Combo3, 6, 1);
    g->addWidget(&Combo4, 6, 2);
    g->addWidget(&Combo5, 6, 3);
    g->setColumnStretch(2, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(&SSCommand1[0]);
    bottom->addWidget(&SSCommand1[1]);
    bottom->addWidget(&pan1, 1);
    bottom->addWidget(&Command3);
    bottom->addWidget(&SSPanel3);
    // Building the layout on this installs it in the window, and addLayout passes it the ownership
    // of g and bottom, so nothing is deleted here.
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(bottom);
}

void rtr::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    // The order of the items matters: index 0 is the default, and PostReceiptClick reads index 1
    // as FOD, TRUST and CASH.
    for (auto& [list, items] : {std::pair<ui::ComboBox*, std::vector<std::string>>{&Combo3, {" USD", " FOD"}},
                                {&Combo4, {"GENERAL", "TRUST"}},
                                {&Combo5, {"CHECK", "CASH"}}}) {
        list->Clear();
        for (const std::string& s : items) list->AddItem(s);
        list->SetListIndex(0);
    }
    try {
        const std::string typed(TrimBlanks(invoiceClient_));
        ClientRecord c{};
        int32_t recordNo = 0;
        // The size is tested before the cast to int16_t, so an overlong code is skipped and cannot
        // match some other client.
        if (AllDigits(typed) && FitsInteger(typed) &&
            FindClient(ds, static_cast<int16_t>(NumericValue(typed)), c, &recordNo))
            ChooseOnly(Combo6, FormatInteger(c.ClientNumber, 4) + " " + c.ClientName.str());
        const std::string invoice(TrimBlanks(invoiceNumber_));
        InvoiceRecord inv{};
        // A number below LowestInvoiceReceipt, or one not on file, leaves the invoice box empty.
        if (FitsLong(invoice) && NumericValue(invoice) >= LowestInvoiceReceipt &&
            FindInvoice(ds, NumericValue(invoice), inv))
            Text18.SetText(std::to_string(inv.InvoiceNumber));
    } catch (const RunError&) {
        // The window opens with what it could fill in.
    }
    Text14.SetText(TodayDMY(*ds.clock));
    // Comes after the currency list is set to USD, so the preset receivable account agrees with
    // it.
    PutAccount(PresetAccount);
}

void rtr::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
}

void rtr::Exit()
{
    if (clearModeCode) clearModeCode();
    Unload();
}

// The number goes into the box even when the account is not on file or the read fails; only the
// text in Combo2 depends on the look-up. That text starts with the number, which
// SelectAccountFromList reads back.
void rtr::PutAccount(int16_t number)
{
    Text15.SetText(std::to_string(number));
    try {
        if (FindAccount(ds, number))
            ShowOnly(Combo2, " " + std::to_string(number) + " " + FirstChars(ds.Account.AccountName.str(), 25));
    } catch (const RunError&) {
    }
}

void rtr::FindClientField()
{
    const std::optional<std::string> typed = TypedCode(Text9, Combo6, ListClientsByKey);
    // With no code to look up, the client found earlier stays in client_.
    if (!typed) return;
    const std::string& text = *typed;
    ClientRecord c{};
    int32_t recordNo = 0;
    bool found = false;
    try {
        found = FitsInteger(text) && FindClient(ds, static_cast<int16_t>(NumericValue(text)), c, &recordNo);
    } catch (const RunError&) {
    }
    // A read error counts as not found. Both client fields are zeroed together, so
    // ShowJournalNumber asks for a client again.
    if (!found) {
        MsgBox("Client Not Found", Buttons::OK, Icon::Exclamation, "Attention");
        client_ = 0;
        clientRecordNo_ = 0;
        Text9.SetText("");
        Text9.SetFocus();
        return;
    }
    client_ = c.ClientNumber;
    clientRecordNo_ = recordNo;
    ShowOnly(Combo6, std::to_string(c.ClientNumber) + " " + c.ClientName.str());
}

void rtr::SelectClientFromList()
{
    const int i = Combo6.ListIndex();
    if (i < 0) return;
    const int32_t code = LeadingNumber(Combo6.List(i));
    ClientRecord c{};
    int32_t recordNo = 0;
    try {
        // The bounds keep the cast within int16_t. A failed look-up returns before any field
        // changes, so the earlier client stays in force.
        if (code <= 0 || code > INT16_MAX || !FindClient(ds, static_cast<int16_t>(code), c, &recordNo)) return;
    } catch (const RunError&) {
        return;
    }
    client_ = c.ClientNumber;
    clientRecordNo_ = recordNo;
    // PostReceiptClick takes the client from this box and not from client_.
    Text9.SetText(std::to_string(c.ClientNumber));
}

// Used for CurrentEarnings, whether typed or picked, an account that PostReceipt refuses as well.
void rtr::RefuseAccount()
{
    Beep();
    Text15.SetText("");
    Combo2.Clear();
    Text15.SetFocus();
}

void rtr::FindAccountField()
{
    const std::string text(TrimBlanks(Text15.Text()));
    if (text.empty()) return;
    // One or two characters, or any text with a non-digit, is a search key: 12 fills the pick
    // list, while 120 goes on to the direct look-up.
    if (text.size() < 3 || !AllDigits(text)) {
        PickList list;
        ListAccountsByKey(ds, text, list);
        FillList(Combo2, list);
        return;
    }
    const int32_t n = NumericValue(text);
    // Four or five digits, or 000, are left in the box as typed. When the receipt names no
    // invoice, 1234 is refused by the range check in PostReceipt; 000 is stopped earlier, by
    // PostReceiptClick.
    if (text.size() != 3 || n <= 0) return;
    if (n == CurrentEarnings) {
        RefuseAccount();
        return;
    }
    try {
        // An unknown account also stays in the box, and the focus does not move on to the amount.
        if (!FindAccount(ds, static_cast<int16_t>(n))) return;
    } catch (const RunError&) {
        return;
    }
    PutAccount(static_cast<int16_t>(n));
    Text16.SetFocus();
}

void rtr::SelectAccountFromList()
{
    const int i = Combo2.ListIndex();
    if (i < 0) return;
    const int32_t n = LeadingNumber(Combo2.List(i));
    if (n == CurrentEarnings) {
        RefuseAccount();
        return;
    }
    Text15.SetText(std::to_string(n));
}

void rtr::ShowJournalNumber()
{
    ClientRecord c{};
    bool found = false;
    try {
        found = client_ != 0 && FindClient(ds, client_, c);
    } catch (const RunError&) {
    }
    if (!found) {
        MsgBox("Enter a Client!", Buttons::OK, Icon::Exclamation, "Attention");
        Text9.SetFocus();
    }
    try {
        // The defaults are read again so that the number shown is current. It is only a preview:
        // PostReceipt takes the journal number itself when it posts.
        ReadDefaults(ds);
    } catch (const RunError&) {
    }
    Picture2.Cls();
    Picture2.Print("Jrn #" + FormatInteger(ds.Defaults.JournalNumber, 5));
}

void rtr::PostReceiptClick()
{
    if (!ds.DataPath.empty() &&
        MsgBox("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention") != Answer::OK)
        return;
    // An account is required even for an invoice receipt, although PostReceipt uses it only when
    // no invoice is named.
    if (NumericValue(Text15.Text()) == 0) {
        Beep();
        Text15.SetFocus();
        return;
    }
    // Any answer but Yes goes on without an invoice, and InvoiceNumberOf then stores 1. A typed
    // number from 1 to 999 raises no question but is credited to the account too.
    if (NumericValue(Text18.Text()) < 1 &&
        MsgBox("Enter Invoice Number?", Buttons::YesNo, Icon::Question, "Attention") == Answer::Yes) {
        Text18.SetFocus();
        return;
    }
    ReceiptForm f;
    // A number too large for int16_t becomes 0, which the test below treats as not on file.
    f.client = FitsInteger(Text9.Text()) ? static_cast<int16_t>(NumericValue(Text9.Text())) : 0;
    ClientRecord c{};
    bool onFile = false;
    try {
        onFile = f.client > 0 && FindClient(ds, f.client, c);
    } catch (const RunError&) {
    }
    // Returns before ClearEntryFields, so the entries stay for the user to correct the client.
    if (!onFile) {
        MsgBox("Client Record Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
        return;
    }
    f.date = Text14.Text();
    f.account = Text15.Text();
    f.amount = Text16.Text();
    f.tax = Text17.Text();
    f.invoice = Text18.Text();
    f.check = Text19.Text();
    f.description = Text20.Text();
    f.fod = Combo3.ListIndex() == 1;
    f.trust = Combo4.ListIndex() == 1;
    f.cash = Combo5.ListIndex() == 1;
    // Calling an empty std::function would throw, so it is tested first. The fallback 0 matches no
    // invoice, since PostReceipt compares it only with numbers from LowestInvoiceReceipt up.
    f.invoiceOnScreen = invoiceOnScreen ? invoiceOnScreen() : 0;
    try {
        PostReceipt(ds, f);
    } catch (const RunError& e) {
        MsgBox(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention");
    }
    ClearEntryFields();
}

// The date, client, bank and deposit kind are kept for the next receipt. The account and currency
// go back to their USD presets together, so that they agree.
void rtr::ClearEntryFields()
{
    for (ui::TextBox* b : {&Text15, &Text16, &Text17, &Text18, &Text19, &Text20}) b->SetText("");
    Combo2.Clear();
    Picture2.Cls();
    PutAccount(PresetAccount);
    Combo3.SetListIndex(0);
}

} // namespace vezna
