/*
 * Takes one payable from entry to posting in a single window. The supplier comes first, because
 * Combo4_Click clears the account and sets the record number, currency and check number that the
 * rest of the entry relies on. Lookups leave their result in the shared data set, so ds.Account
 * and ds.Defaults hold whatever was read last. PostClick copies the boxes as text into one entry,
 * has it validated, and only then posts it.
 */
#include "payables/ptr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "payables/suppliers.h"
#include "store/Calc.h"
#include "store/Clnd.h"
#include "store/chart.h"
#include "store/checks.h"
#include "store/dataset.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"
#include "store/posting.h"

namespace vezna {

namespace {

// The constructor ties these keys to the boxes by number, in SetUpBoxes and the Hint calls, so
// renumbering here means renumbering there.
const HintTable PayableHints = {
    {1, " Accounting transaction date"},
    {2, " Enter supplier code or up to 5 letters of name"},
    {3, " Click to select supplier"},
    {4, " Enter account number or first digit of type"},
    {5, " Click to select account"},
    {6, " Enter amount of transaction including Tax"},
    {7, " Enter check number or accept default"},
    {8, " Enter credit against sales tax if any"},
    {9, " Enter transaction reference number"},
    {10, " Enter transaction description"},
    {11, " Select transaction currency"},
    {12, " Print check, hold for subsequent payment or print offline"},
};

} // namespace

// The window keeps a reference to the printer, so the printer must outlive it.
ptr::ptr(DataSet& ds, Printer& printer, PayablesOpening opening)
    : PayablesWindow(ds, "ptr", std::move(opening)), printer_(printer)
{
    SetCaption("Accounts Payable Transactions");
    SetHints(PayableHints);
    SetStatusPanel(pan1);

    SetUpBoxes({
        {Text10, 8, FilterText, 1}, {Text17, 5, FilterText, 2}, {Text11, 5, FilterText, 4},
        {Text12, 12, FilterAmount, 6}, {Text15, 5, FilterWhole, 7}, {Text13, 10, FilterAmount, 8},
        {Text14, 10, FilterText, 9}, {Text16, 22, FilterText, 10},
    });
    Text12.KeyPress = [this](int& key) { Text12_KeyPress(key); };
    Hint(Combo4, 3);
    Hint(Combo3, 5);
    Hint(Combo2, 11);
    Hint(Combo6, 12);
    Text10.LostFocus = [this] { ExpandDateBox(Text10); };
    Text17.LostFocus = [this] { Text17_LostFocus(); };
    Text11.LostFocus = [this] { Text11_LostFocus(); };
    Combo4.Click = [this] { Combo4_Click(); };
    Combo3.Click = [this] { Combo3_Click(); };
    Combo2.Click = [this] { Combo2_Click(); };
    Picture2.SetTextSize(11, 1);
    Command3.SetCaption("&Post");
    SSPanel3.SetCaption("E&xit");
    SSCommand1_0.SetCaption("Calc");
    SSCommand1_1.SetCaption("Cal");
    Command3.Click = [this] { PostClick(); };
    SSPanel3.Click = [this] { Exit(); };
    // Written this->ds because plain ds would name the constructor's parameter, which the lambda
    // does not capture.
    SSCommand1_0.Click = [this] { ui::Forms::Load<Calc>(this->ds).Show(); };
    SSCommand1_1.Click = [this] { ui::Forms::Load<Clnd>(this->ds).Show(); };

    auto* g = new QGridLayout;
    g->addWidget(&LabelFor("Date", Text10), 0, 0);
    g->addWidget(&Text10, 0, 1);
    g->addWidget(&Picture2, 0, 3);
    g->addWidget(&LabelFor("Supplier", Text17), 1, 0);
    g->addWidget(&Text17, 1, 1);
    g->addWidget(&Combo4, 1, 2, 1, 2);
    g->addWidget(&LabelFor("Account", Text11), 2, 0);
    g->addWidget(&Text11, 2, 1);
    g->addWidget(&Combo3, 2, 2, 1, 2);
    g->addWidget(&LabelFor("Total Am't", Text12), 3, 0);
    g->addWidget(&Text12, 3, 1);
    g->addWidget(&Combo2, 3, 2);
    g->addWidget(&Text15, 3, 3);
    g->addWidget(&LabelFor("Sales Tax  [Dr]", Text13), 4, 0);
    g->addWidget(&Text13, 4, 1);
    g->addWidget(&Combo6, 4, 2, 1, 2);
    g->addWidget(&LabelFor("Reference", Text14), 5, 0);
    g->addWidget(&Text14, 5, 1);
    g->addWidget(&LabelFor("Description", Text16), 6, 0);
    g->addWidget(&Text16, 6, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&SSCommand1_0);
    buttons->addWidget(&SSCommand1_1);
    buttons->addWidget(&pan1, 1);
    buttons->addWidget(&Command3);
    buttons->addWidget(&SSPanel3);
    // Constructed with the window as parent, this becomes its layout; addLayout makes the other
    // two its children, so Qt deletes all three.
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(buttons);
}

void ptr::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    try {
        // A supplier file that cannot be read counts as empty, so both cases end in the same
        // message and the window closes before a box is filled.
        ds.SupplierCount = ds.file(PybFile).count();
    } catch (const RunError&) {
        ds.SupplierCount = 0;
    }
    if (ds.SupplierCount == 0) {
        MsgBox("No Records on File!", Buttons::OK, Icon::Exclamation, ProgramTitle);
        ClearModeCode();
        Unload();
        return;
    }
    {
        // Silences both combos until the brace closes, while their rows are added. Row order
        // matters: Choice() reads Combo6 rows 1 and 2 as hold and none, and Combo2_Click takes row
        // 1 as FOD.
        QSignalBlocker quiet6(Combo6), quiet2(Combo2);
        for (const char* c : {"Print Check", "Hold Check", "No Check"}) Combo6.AddItem(c);
        Combo6.SetListIndex(0);
        Combo2.AddItem(" USD");
        Combo2.AddItem(" FOD");
        Combo2.SetListIndex(0);
    }
    Text15.SetText(std::to_string(ds.Defaults.CheckNumberUSD));
    SupplierRecord r;
    if (FindTypedSupplier(ds, SupplierFieldAtOpening(), r)) {
        Text17.SetText(std::to_string(r.SupplierNumber));
        ShowOnly(Combo4, SupplierPickLine(r));
        // Combo4_Click reads the supplier from the two boxes just filled, so it must come after
        // them. It also replaces the USD check number set above by the one for the supplier's
        // currency.
        Combo4_Click();
    }
    for (ui::TextBox* b : {&Text12, &Text13, &Text14, &Text16}) b->SetText("");
    Text10.SetText(TodayDMY(*ds.clock));
}

void ptr::Form_Unload(bool& cancel)
{
    (void)cancel;
    ClearModeCode();
}

void ptr::Exit() { Unload(); }

CheckChoice ptr::Choice() const
{
    // Row 0 and no selection (-1) both reach the default and mean a printed check.
    switch (Combo6.ListIndex()) {
    case 1: return CheckChoice::Hold;
    case 2: return CheckChoice::None;
    default: return CheckChoice::Print;
    }
}

void ptr::Text17_LostFocus()
{
    if (LookUpSupplierBox(Text17, Combo4, [this] { Combo4_Click(); })) return;
    // Dropping the record number keeps PostClick from handing on the supplier chosen before the
    // failed entry.
    supplierRecordNo_ = 0;
    MsgBox("Supplier Not Found", Buttons::OK, Icon::Exclamation, "Attention");
    Text17.SetText("");
    Text17.SetFocus();
}

void ptr::Combo4_Click()
{
    SupplierRecord r;
    int32_t recordNo = 0;
    if (!PickedSupplier(Combo4, Text17, r, recordNo)) return;
    supplierRecordNo_ = recordNo;
    fod_ = r.FodSupplier == "Y";
    {
        // The currency is set silently, since the check number that Combo2_Click would fetch is
        // set right below from the same flag.
        QSignalBlocker quiet(Combo2);
        Combo2.SetListIndex(fod_ ? 1 : 0);
    }
    Text15.SetText(std::to_string(CheckCounter(ds, fod_)));
    Text11.SetText("");
    {
        QSignalBlocker quiet(Combo3);
        Combo3.Clear();
    }
    // The account proposed depends on the first letter of the supplier class. With no account for
    // it, or one not on file, the box stays empty for typing. FindAccount must run before
    // ShowAccountLine, which takes the name from ds.Account.
    const int16_t account = CostOfSalesAccountOf(r.SupplierClass.c[0]);
    if (account > 0 && FindAccount(ds, account)) {
        ShowAccountLine(account);
        Text11.SetText(std::to_string(account));
        Text12.SetFocus();
    }
}

void ptr::ShowAccountLine(int16_t account)
{
    ShowOnly(Combo3, " " + std::to_string(account) + " " + ds.Account.AccountName.str().substr(0, 25));
}

void ptr::RefuseAccount()
{
    Beep();
    {
        QSignalBlocker quiet(Combo3);
        Combo3.Clear();
    }
    Text11.SetText("");
    Text11.SetFocus();
}

void ptr::Text11_LostFocus()
{
    const std::string typed(TrimBlanks(Text11.Text()));
    if (typed.empty()) return;
    // Text that is no whole number becomes 0, so letters and short entries share the branch that
    // offers a pick list. For example "4" has one character and lists accounts, while "400" is
    // looked up directly.
    const int32_t value = FitsInteger(typed) ? NumericValue(typed) : 0;
    if (typed.size() < 3 || value <= 0) {
        PickList list;
        ListAccountsByKey(ds, typed, list);
        FillList(Combo3, list);
        return;
    }
    // This account is refused here when typed and in Combo3_Click when picked.
    if (value == CurrentEarnings) {
        RefuseAccount();
        return;
    }
    if (value <= 999 && FindAccount(ds, static_cast<int16_t>(value))) {
        ShowAccountLine(static_cast<int16_t>(value));
        Text12.SetFocus();
    }
}

void ptr::Combo3_Click()
{
    if (Combo3.ListIndex() < 0) return;
    const int32_t account = LeadingNumber(Combo3.List(Combo3.ListIndex()));
    if (account == CurrentEarnings) {
        RefuseAccount();
        return;
    }
    if (account > 0 && account <= 999 && FindAccount(ds, static_cast<int16_t>(account)))
        Text11.SetText(std::to_string(account));
}

void ptr::Text12_KeyPress(int& key)
{
    FilterKey(key, FilterAmount);
    SupplierRecord r;
    if (!FindTypedSupplier(ds, Text17.Text(), r)) {
        MsgBox("Enter a Supplier!", Buttons::OK, Icon::Exclamation, "Attention");
        Text17.SetFocus();
    }
    try {
        // Reads the defaults again so that the journal number shown is current. A failed read is
        // swallowed, and the number already in ds.Defaults is shown.
        ReadDefaults(ds);
    } catch (const RunError&) {
    }
    Picture2.Cls();
    Picture2.Print("Jrn #" + FormatInteger(ds.Defaults.JournalNumber, 5));
}

void ptr::Combo2_Click()
{
    Text15.SetText(std::to_string(CheckCounter(ds, Combo2.ListIndex() == 1)));
}

// Supplier, account, date and currency stay, so a further bill from the same supplier needs only
// its amounts and texts.
void ptr::ClearAfterPosting()
{
    for (ui::TextBox* b : {&Text12, &Text13, &Text14, &Text16}) b->SetText("");
    Picture2.Cls();
    // The next check takes the number after the last one used.
    Text15.SetText(std::to_string(CheckCounter(ds, Combo2.ListIndex() == 1)));
}

void ptr::PostClick()
{
    PayableEntry e;
    e.SupplierRecordNo = supplierRecordNo_;
    e.SupplierField = Text17.Text();
    e.Date = Text10.Text();
    e.Amount = Text12.Text();
    e.Tax = Text13.Text();
    e.Reference = Text14.Text();
    e.Description = Text16.Text();
    e.Account = Text11.Text();
    e.CheckNumber = Text15.Text();
    e.Choice = Choice();
    // PostPayable has not run yet: a missing amount or supplier puts the cursor in the box
    // concerned, and the last two results leave the entry as it stands.
    switch (ValidatePayable(ds, e)) {
    case PayableCheck::Ok: break;
    case PayableCheck::NeedsAmount: Text12.SetFocus(); return;
    case PayableCheck::NeedsSupplier: Text17.SetFocus(); return;
    case PayableCheck::Cancelled:
    case PayableCheck::Refused: return;
    }
    const PayableOutcome outcome = PostPayable(ds, printer_, e);
    // Once the bill is in the books the fields go, so it cannot be posted twice.
    if (outcome == PayableOutcome::Posted) ClearAfterPosting();
}

} // namespace vezna
