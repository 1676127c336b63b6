/*
 * Lets the user name an account by number or by the first letters of its name, then hands the
 * typed date, amount and reason to the adjustment save. Leaving Text2 either looks up a number or
 * fills Combo1 with matches, and a pick there writes its number back to Text2. The save reads
 * Text2, so what Combo1 shows has no effect by itself.
 */
#include "ledger/bln.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "ledger/accounts.h"
#include "ledger/adjustment.h"
#include "store/chart.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/posting.h"

namespace vezna {

namespace {

const HintTable AdjustmentHints = {
    {1, " Enter first number, account number or up to 5 letters of name"},
    {2, " Enter date of ajustment. Recommend last day of the error month"},
    {3, " Click on account to select"},
    {4, " Enter reason for adjustment"},
    {5, " Enter a negative amt. if debiting a credit or crediting a debit account"},
};

} // namespace

bln::bln(DataSet& ds) : Window(ds, "bln")
{
    SetCaption("Account Balance Adjustment");
    SetHints(AdjustmentHints);
    SetStatusPanel(pan1);

    // Each row holds a box, its longest text, its key filter and its number in AdjustmentHints.
    SetUpBoxes({
        {Text1, 8, FilterText, 2}, {Text2, 25, FilterText, 1}, {Text4, 12, FilterAmount, 5}, {Text5, 32, FilterText, 4},
    });
    Hint(Combo1, 3);
    Text1.LostFocus = [this] { ExpandDateBox(Text1); };
    Text2.LostFocus = [this] { FindAdjustAccount(); };
    Combo1.Click = [this] { SelectAdjustAccount(); };
    Command1.SetCaption("Sa&ve");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { SaveBalanceAdjustment(); };
    SSPanel3.Click = [this] { Exit(); };

    auto* g = new QGridLayout;
    g->addWidget(&LabelFor("Adjustment Date", Text1, 2), 0, 0);
    g->addWidget(&Text1, 0, 1);
    g->addWidget(&LabelFor("Account ", Text2, 1), 1, 0);
    g->addWidget(&Text2, 1, 1);
    g->addWidget(&Combo1, 1, 2);
    g->addWidget(&LabelFor("Amount [+/-]", Text4, 5), 2, 0);
    g->addWidget(&Text4, 2, 1);
    g->addWidget(&LabelFor("Description", Text5, 4), 3, 0);
    g->addWidget(&Text5, 3, 1, 1, 2);
    g->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Command1);
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(buttons);
    l->addWidget(&pan1);
    Combo1.setMinimumContentsLength(30);
}

void bln::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
}

void bln::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
}

void bln::Exit() { Unload(); }

void bln::Forget()
{
    Text2.SetText("");
    // Signals are blocked so that emptying the list is not taken for a pick.
    QSignalBlocker quiet(Combo1);
    Combo1.Clear();
}

void bln::FindAdjustAccount()
{
    const std::string text = FieldText(Text2.Text());
    if (text.empty()) return;
    // Fewer than three characters, or any non-digit, makes the text a search key: "41" and "cash"
    // fill the list, while "410" is looked up directly.
    if (text.size() < 3 || !AllDigits(text)) {
        PickList list;
        ListAccountsByKey(ds, text, list);
        FillList(Combo1, list);
        Combo1.SetFocus();
        return;
    }
    const int32_t n = NumericValue(text);
    // The same account is refused on a pick from the list and again in the save.
    if (n == CurrentEarnings) {
        Beep();
        Forget();
        return;
    }
    // A number with no account stays in the box; the save reports it.
    if (n > HighestAccount || !FindAccount(ds, static_cast<int16_t>(n))) return;
    ShowOnly(Combo1, " " + std::to_string(n) + " " + ds.Account.AccountName.str());
    Text2.SetText(std::to_string(n));
}

void bln::SelectAdjustAccount()
{
    const int i = Combo1.ListIndex();
    if (i < 0) return;
    const std::string item = Combo1.List(i);
    // A row such as " 410 Cash", the form FindAdjustAccount builds for a single account, has its
    // number within the first four characters, which gives 410.
    const int32_t n = NumericValue(item.substr(0, std::min<size_t>(4, item.size())));
    if (n == CurrentEarnings) {
        Beep();
        Forget();
        return;
    }
    if (n < LowestAccount || n > HighestAccount || !FindAccount(ds, static_cast<int16_t>(n))) return;
    Text2.SetText(std::to_string(n));
}

void bln::SaveBalanceAdjustment()
{
    // The order must follow AdjustmentForm: date, account, amount, description. All four are
    // strings, so a swap would still compile.
    AdjustmentForm f{Text1.Text(), Text2.Text(), Text4.Text(), Text5.Text()};
    // On a refusal the boxes keep what was typed, since f is a copy.
    if (!vezna::SaveBalanceAdjustment(ds, f)) return;
    Text4.SetText(f.amount);
    Forget();
}

} // namespace vezna
