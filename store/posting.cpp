#include "store/posting.h"

#include <cmath>

#include "store/chart.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/lookup.h"

namespace vezna {

namespace {

// A NaN or an infinity in the ledger never goes away again: every total and
// report that adds it over becomes one too.
template <class... V>
void RefuseNotFinite(V... values)
{
    if (!(std::isfinite(double(values)) && ...))
        throw RunError(PostingOverflow, "an amount that is not a finite number cannot be posted");
}

// Classes A and E grow with a debit, every other class with a credit.
bool BalanceRisesWithDebit(const AccountRecord& a) { return a.AccountClass == "A" || a.AccountClass == "E"; }

void ChangeMonthTotals(DataSet& ds, const std::string& date, double amount)
{
    // The month stands at positions 3 and 4 of dd-mm-yy; a short date or one without digits there
    // gives 0, and no month bucket changes.
    const int month = date.size() >= 5 && date[3] >= '0' && date[3] <= '9' && date[4] >= '0' && date[4] <= '9'
                          ? (date[3] - '0') * 10 + (date[4] - '0')
                          : 0;
    AccountRecord& a = ds.Account;
    const int32_t yearEnd = ds.Defaults.YearEndKey;
    // Amounts dated after the year-end stay apart from the current year's buckets. With no
    // year-end set (0), every date counts as current.
    if (yearEnd > 0 && DateKey(date) > yearEnd) {
        a.FutureTotal = a.FutureTotal + amount;
        if (month >= 1 && month <= 12) a.FutureMonthTotal[month - 1] = a.FutureMonthTotal[month - 1] + amount;
    } else if (month >= 1 && month <= 12) {
        a.setMonthTotal(month, a.monthTotal(month) + amount);
    }
}

// Totals, balance and bucket of the account in the buffer, and its record.
void PostOneAccount(DataSet& ds, int32_t recordNo, double amount, const std::string& date, bool debit)
{
    AccountRecord& a = ds.Account;
    // Two finite numbers can still add up to infinity, so the sums are tested before the buffer
    // changes.
    RefuseNotFinite(a.DebitTotal + amount, a.CreditTotal + amount, a.Balance + amount, a.Balance - amount);
    if (debit) a.DebitTotal = a.DebitTotal + amount;
    else a.CreditTotal = a.CreditTotal + amount;
    // Crediting 50 to a class R account compares false with false, so the balance and its month
    // bucket rise by 50; the same credit on class A lowers both by 50.
    const bool rises = debit == BalanceRisesWithDebit(a);
    a.Balance = a.Balance + (rises ? amount : -amount);
    ChangeMonthTotals(ds, date, rises ? amount : -amount);
    ds.file(AccFile).put(recordNo, a);
}

// The account's ledger line. An empty ledger file first gets its placeholder
// record 1 (account 0, no amounts); the line itself always names its account.
bool WriteLedgerLine(DataSet& ds, double amount, bool debit, const std::string& bankFlag,
                     const std::string& description, const std::string& reference, int16_t journal)
{
    RecordFile& acd = ds.file(AcdFile);
    AccountDetailRecord& line = ds.Detail;
    ds.DetailCount = acd.count();
    if (ds.DetailCount == 0) {
        AccountDetailRecord placeholder = line;
        placeholder.AccountNumber = 0;
        placeholder.Debit = 0;
        placeholder.Credit = 0;
        placeholder.JournalNumber = 0;
        ds.DetailCount = 1;
        acd.put(1, placeholder);
    }
    line.Description = description;
    line.Debit = debit ? amount : 0;
    line.Credit = debit ? 0 : amount;
    const AccountRecord& a = ds.Account;
    if (a.AccountNumber == CurrentEarnings || (line.Debit == 0 && line.Credit == 0)) return false;
    line.BankFlag = bankFlag;
    line.Reference = reference;
    line.AccountNumber = a.AccountNumber;
    line.JournalNumber = journal;
    line.AccountClass = a.AccountClass.view();
    line.AccountType = a.AccountType.view();
    ds.DetailCount = acd.append(&line);
    return true;
}

} // namespace

// Changes the account buffer only; writing the record is left to the caller.
void AddToMonthTotals(DataSet& ds, const std::string& date, double amount) { ChangeMonthTotals(ds, date, amount); }

void SubtractFromMonthTotals(DataSet& ds, const std::string& date, double amount)
{
    ChangeMonthTotals(ds, date, -amount);
}

bool PostToAccount(DataSet& ds, int16_t account, double amount, std::string date, const std::string& side,
                   const std::string& bankFlag, const std::string& description, const std::string& reference,
                   int16_t journal)
{
    RefuseNotFinite(amount);
    int32_t recordNo = 0;
    if (!FindAccount(ds, account, &recordNo)) {
        ds.messages->show("Account " + std::to_string(account) + " Not Found!", Buttons::OK, Icon::Exclamation,
                          "Attention");
        return false;
    }
    // Any other side would leave the account's totals and its line apart.
    if (side != "D" && side != "C") return false;
    const bool debit = side == "D";
    if (NumericValue(date) == 0) {
        date = TodayDMY(*ds.clock);
        ds.Detail.EntryDate = date;
    }

    auto post = [&] {
        PostOneAccount(ds, recordNo, amount, date, debit);
        return WriteLedgerLine(ds, amount, debit, bankFlag, description, reference, journal);
    };
    const bool written = post();

    // A sub-account's postings repeat on its totals account; revenue and
    // expense, wherever they land, repeat on current earnings. When the
    // totals account is missing, the sub-account's own class decides, so the
    // amount still reaches current earnings.
    bool mirrors = ds.Account.AccountClass == "R" || ds.Account.AccountClass == "E";
    if (ds.Account.AccountType == "S") {
        const int16_t totals = ds.Account.TotalsAccount;
        if (totals > 0 && FindAccount(ds, totals, &recordNo)) {
            post();
            mirrors = ds.Account.AccountType != "S" && (ds.Account.AccountClass == "R" || ds.Account.AccountClass == "E");
        }
    }
    if (mirrors && FindAccount(ds, CurrentEarnings, &recordNo)) post();
    return written;
}

PostingSides SetPostingSides(double amount)
{
    // -25 becomes 25 with "C" first and "D" second; 0 takes this second form too.
    if (amount > 0) return {amount, "D", "C"};
    return {std::fabs(amount), "C", "D"};
}

void PostLedgerLine(DataSet& ds, int16_t account, double amount, const std::string& date, const std::string& side,
                    const std::string& bankFlag, const std::string& description, const std::string& reference,
                    int16_t& journal)
{
    // A NaN fails both comparisons, so it goes on to PostToAccount and is refused there. A line
    // left out here keeps the journal number for the next one.
    if (amount >= -PostingThreshold && amount <= PostingThreshold) return;
    if (PostToAccount(ds, account, amount, date, side, bankFlag, description, reference, journal)) journal = 0;
}

} // namespace vezna
