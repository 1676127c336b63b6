/*
 * Reads, checks and saves the accounts of the general ledger. Both save functions take the form as
 * typed, report a refusal through ds.messages, and leave in the form the focus and corrected
 * values for the window to take back. A record is built in a local copy and written only after the
 * checks that can stop the save; then ds.Account and the index are brought into line with the
 * file. Lookups go through ds.Account, so its content changes with them.
 */
#include "ledger/accounts.h"

#include <algorithm>

#include "store/chart.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/posting.h"

namespace vezna {

bool IsProgramAccount(int16_t number)
{
    const auto& chart = DefaultChart();
    return std::any_of(chart.begin(), chart.end(), [&](const DefaultAccount& a) { return a.number == number; });
}

// The tests run upwards, so each needs only its upper bound: 199 gives "A", 200 and 349 "L", 350
// "Q", 400 "R", 500 and up "E". A number outside the account range gives an empty class.
std::string AccountClassFor(int number)
{
    if (number < LowestAccount || number > HighestAccount) return "";
    if (number <= 199) return "A";
    if (number <= 349) return "L";
    if (number <= 399) return "Q";
    if (number <= 499) return "R";
    return "E";
}

bool DebitRaises(const std::string& accountClass) { return accountClass == "A" || accountClass == "E"; }

// FindAccount leaves the record in ds.Account, from where it is copied along with its record
// number. When nothing is found, shown keeps its former content.
bool ReadShownAccount(DataSet& ds, int16_t number, ShownAccount& shown)
{
    int32_t recordNo = 0;
    if (!FindAccount(ds, number, &recordNo)) return false;
    shown.record = ds.Account;
    shown.recordNo = recordNo;
    return true;
}

std::array<std::string, 3> ShowAccountTotals(const AccountRecord& account)
{
    // Each label is three characters long, "Bal" without a blank, so that the amounts line up.
    return {"Dr " + FormatAmount(account.DebitTotal, 11), "Cr " + FormatAmount(account.CreditTotal, 11),
            "Bal" + FormatAmount(account.Balance, 11)};
}

namespace {

void Refuse(DataSet& ds, const std::string& text, const std::string& title)
{
    ds.messages->show(text, Buttons::OK, Icon::Exclamation, title);
}

std::string WithoutLeadingBlanks(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

// A sub-account's postings are repeated on its totals account. One that is
// missing, itself a sub-account, current earnings, the account itself or of
// another class would let the amounts fall out of the statements (or post
// them twice), so only a standard account of the same class will do.
bool UsableTotalsAccount(DataSet& ds, int16_t totals, int16_t self, const std::string& accountClass)
{
    if (totals <= 0 || totals == self || totals == CurrentEarnings) return false;
    // The lookup overwrites the shared account buffer, so the caller's record is put back before
    // the answer is worked out.
    AccountRecord keep = ds.Account;
    const bool found = FindAccount(ds, totals);
    const AccountRecord target = ds.Account;
    ds.Account = keep;
    return found && target.AccountType == "R" && target.AccountClass == accountClass;
}

// Type and totals account from the form; false after the refusal.
bool TakeAccountType(DataSet& ds, AccountForm& form, AccountRecord& r, const std::string& text,
                     const std::string& title)
{
    if (!form.subAccount) {
        r.AccountType = "R";
        // Clears the link of a former sub-account that is being turned into a standard one.
        r.TotalsAccount = 0;
        return true;
    }
    const int32_t totals = NumericValue(form.totals);
    // Anything out of range becomes 0, which UsableTotalsAccount refuses. Cast directly, 65636
    // would turn into 100 and could pass for a real account.
    const int16_t totals16 = totals > 0 && totals <= HighestAccount ? static_cast<int16_t>(totals) : 0;
    if (!UsableTotalsAccount(ds, totals16, r.AccountNumber, r.AccountClass.str())) {
        Refuse(ds, text, title);
        form.focus = AccountForm::Focus::Totals;
        return false;
    }
    r.AccountType = "S";
    r.TotalsAccount = totals16;
    return true;
}

} // namespace

// Adds the account under a number from the allowed range that is not in use. The class follows
// from the number and is not asked for. On a refusal nothing is added to the file.
bool SaveNewAccount(DataSet& ds, AccountForm& form)
{
    ClearAccountRecord(ds.Account);
    const int32_t number = NumericValue(form.number);
    if (number < LowestAccount || number > HighestAccount) {
        Refuse(ds, "Range is 100-999", "Attention!");
        form.number.clear();
        form.focus = AccountForm::Focus::Number;
        return false;
    }
    const int16_t number16 = static_cast<int16_t>(number);
    if (FindAccount(ds, number16)) {
        Refuse(ds, "Number in Use!", "Attention!");
        form.focus = AccountForm::Focus::Number;
        return false;
    }

    AccountRecord r;
    ClearAccountRecord(r);
    r.AccountNumber = number16;
    r.AccountClass = AccountClassFor(number);
    if (!TakeAccountType(ds, form, r, "Enter A Totals Account!", "Attention!")) return false;
    // A new account never starts out marked for purging; clearing the form's value also unticks
    // the box in the window.
    form.purge = false;
    r.AccountName = WithoutLeadingBlanks(form.name);

    RecordFile& acc = ds.file(AccFile);
    const int32_t recordNo = acc.add(r);
    ds.Account = r;
    // The index entry needs the record number that add returned, so it can only be made after the
    // record is in the file.
    IndexNewRecord(ds, AccFile, recordNo, number16, AccountNameKey(r.AccountName.str()));
    form.focus = AccountForm::Focus::Name;
    return true;
}

// Changes the name, type, totals account and purge mark of the account in shown; number, class and
// amounts stay as stored.
bool SaveEditedAccount(DataSet& ds, ShownAccount& shown, AccountForm& form)
{
    if (!shown.valid()) {
        ds.messages->beep();
        form.focus = AccountForm::Focus::Number;
        return false;
    }
    RecordFile& acc = ds.file(AccFile);
    AccountRecord r;
    // Read again instead of reusing shown.record, so that amounts posted since the account was
    // displayed are not overwritten with older ones.
    acc.get(shown.recordNo, r);
    if (r.AccountNumber != shown.record.AccountNumber) {
        // The file changed under the window (rebuilt); find the account anew.
        if (!ReadShownAccount(ds, shown.record.AccountNumber, shown)) {
            Refuse(ds, "Unable To Locate Account!", "Attention!");
            return false;
        }
        r = shown.record;
    }
    const std::string oldName = r.AccountName.str();
    r.AccountName = WithoutLeadingBlanks(form.name);
    if (!TakeAccountType(ds, form, r, "Enter A Totals Account", "Attention")) return false;

    if (form.purge) {
        const double balance = r.Balance;
        // Less than a cent either way counts as zero, which allows for rounding remainders in a
        // double: 0.004 passes, 0.01 is refused.
        if (!(balance > -0.01 && balance < 0.01)) {
            form.purge = false;
            Refuse(ds, "Outstanding Balance!", "Attention");
            return false;
        }
        // This refusal does not end the save: the mark is removed, and the new name and type are
        // still written.
        if (IsProgramAccount(r.AccountNumber)) {
            form.purge = false;
            r.PurgeMark = "";
            Refuse(ds, "Protected System Account!", "Attention");
        } else {
            r.PurgeMark = "X";
        }
    } else {
        r.PurgeMark = "";
    }

    acc.put(shown.recordNo, r);
    ds.Account = r;
    shown.record = r;
    // The name index is sorted by key, so a changed name needs its entry rekeyed first and the
    // index sorted afterwards. The entry is found by record number, as the old key need not be
    // unique.
    if (r.AccountName.str() != oldName) {
        for (NameIndexEntry& e : ds.AccountNameIndex.items())
            if (e.RecordNo == shown.recordNo) e.NameKey = AccountNameKey(r.AccountName.str());
        SortIndexByName(ds, AccFile);
    }
    return true;
}

} // namespace vezna
