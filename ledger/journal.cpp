/*
 * Collects the lines of a journal entry in memory and posts them together once debits equal
 * credits. AddJournalEntry turns a signed amount into a debit or credit slot plus a display row,
 * and DeleteJournalEntry undoes one such pair. Both then offer the remaining difference as the
 * next amount. PostJournal writes the used slots in one transaction and discards them after the
 * commit, so a failed write leaves the entry ready for another try.
 */
#include "ledger/journal.h"

#include <cmath>

#include "ledger/accounts.h"
#include "store/chart.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/posting.h"
#include "store/transaction.h"

namespace vezna {

namespace {

// An entry balances when debits and credits agree to within half a cent,
// half a cent itself included (a wider test than IsZeroAmount).
bool Balanced(double difference) { return difference >= -ZeroAmountBand && difference <= ZeroAmountBand; }

void Refuse(DataSet& ds, const std::string& text)
{
    ds.messages->show(text, Buttons::OK, Icon::Exclamation, "Attention!");
}

// Slot amounts carry no sign; the side alone tells debit from credit.
double SideTotal(const PendingJournal& journal, const char* side)
{
    double sum = 0;
    for (const JournalSlot& s : journal.slots)
        if (s.used() && s.side == side) sum += s.amount;
    return sum;
}

} // namespace

double PendingJournal::debits() const { return SideTotal(*this, "D"); }
double PendingJournal::credits() const { return SideTotal(*this, "C"); }

double SumJournalEntries(const PendingJournal& journal) { return journal.debits() - journal.credits(); }

void DiscardJournal(PendingJournal& journal)
{
    // Rows hold slot indexes, so both are emptied together.
    journal.slots.fill(JournalSlot{});
    journal.rows.clear();
}

std::string BalancingAmountText(double amount)
{
    // A balanced entry gives an empty box rather than a zero amount.
    if (Balanced(amount)) return "";
    return FormatAmount(amount, 0);
}

std::string JournalAmountPreset(const PendingJournal& journal, const std::string& accountClass)
{
    // With debits 100 and credits 60, d is 40. A debit account is offered -40 and a credit account
    // 40; either way AddJournalEntry makes it a credit of 40, which balances the entry.
    const double d = SumJournalEntries(journal);
    return BalancingAmountText(DebitRaises(accountClass) ? -d : d);
}

int16_t NextJournalNumber(DataSet& ds)
{
    // Read first, so that the number follows from the stored defaults and not from an older copy
    // in ds.
    ReadDefaults(ds);
    return AdvanceCounter(ds.Defaults.JournalNumber, JournalNumberLimit, 1);
}

bool AddJournalEntry(DataSet& ds, PendingJournal& journal, JournalForm& form)
{
    const double typed = NumericValueReal(form.amount);
    if (typed == 0) {
        ds.messages->beep();
        form.focus = JournalForm::Focus::Number;
        return false;
    }
    const int32_t number = NumericValue(form.number);
    // Tested before the cast, as a larger number could wrap round to an existing account.
    const int16_t account = number > 0 && number <= HighestAccount ? static_cast<int16_t>(number) : 0;
    if (account == 0 || !FindAccount(ds, account)) {
        Refuse(ds, "Unable To Locate Account!");
        form.number.clear();
        form.focus = JournalForm::Focus::Number;
        return false;
    }
    if (NumericValue(form.date) == 0) {
        Refuse(ds, "Enter A Date!");
        form.focus = JournalForm::Focus::Date;
        return false;
    }
    if (account == CurrentEarnings) {
        Refuse(ds, "Restricted Account!");
        form.number.clear();
        form.focus = JournalForm::Focus::Number;
        return false;
    }
    // The first free slot is taken, including one freed by a deletion, so slot order can differ
    // from row order.
    int free = -1;
    for (int i = 0; i < PendingJournal::Slots && free < 0; ++i)
        if (!journal.slots[static_cast<size_t>(i)].used()) free = i;
    if (free < 0) {
        Refuse(ds, "Entry List Full! Post Or Delete Entries");
        form.focus = JournalForm::Focus::Number;
        return false;
    }

    const bool positive = typed > 0;
    // The signs decide the side: -50 on a debit account gives false == true, so a credit of 50;
    // -50 on a credit account gives false == false, so a debit of 50.
    const bool debit = positive == DebitRaises(ds.Account.AccountClass.str());
    JournalSlot& slot = journal.slots[static_cast<size_t>(free)];
    slot.account = account;
    slot.amount = std::fabs(typed);
    slot.side = debit ? "D" : "C";
    // Credits are set five blanks further right than debits.
    journal.rows.push_back({free, std::to_string(account) + (debit ? " " : "      ") + FormatAmount(slot.amount, 10) +
                                      std::string(15, ' ')});

    // This is debits less credits, whatever the next account will be; JournalAmountPreset fits the
    // sign to an account's class.
    form.amount = BalancingAmountText(SumJournalEntries(journal));
    form.number.clear();
    form.focus = JournalForm::Focus::Number;
    return true;
}

bool DeleteJournalEntry(DataSet& ds, PendingJournal& journal, int row, JournalForm& form)
{
    // Also covers a list with no row chosen, where the index is negative.
    if (row < 0 || row >= static_cast<int>(journal.rows.size())) return false;
    if (ds.messages->show("Delete Selected Entry?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) return false;
    const auto at = journal.rows.begin() + row;
    // The slot comes from the row, not from the row's position, and is cleared first because erase
    // invalidates the iterator.
    journal.slots[static_cast<size_t>(at->slot)] = JournalSlot{};
    journal.rows.erase(at);
    form.amount = BalancingAmountText(SumJournalEntries(journal));
    return true;
}

bool PostJournal(DataSet& ds, PendingJournal& journal, JournalForm& form)
{
    if (!ds.DataPath.empty() && ds.messages->show("Accessing Archive Directory. Continue?", Buttons::OKCancel,
                                                  Icon::Stop, "Attention") != Answer::OK)
        return false;
    if (!Balanced(SumJournalEntries(journal))) {
        Refuse(ds, "Entries Not Balanced!");
        form.focus = JournalForm::Focus::Number;
        return false;
    }
    // An empty journal passes the balance test with a difference of 0, so it has to be caught
    // separately.
    bool any = false;
    for (const JournalSlot& s : journal.slots) any = any || s.used();
    if (!any) {
        ds.messages->beep();
        form.focus = JournalForm::Focus::Number;
        return false;
    }

    // The entry is one change: all its lines and the journal number, or
    // nothing, in which case the lines stay for another try.
    try {
        Transaction tx(ds);
        int16_t journalNumber = TakeJournalNumber(ds);
        ClearAccountDetailRecord(ds.Detail);
        // A date with no numeric value falls back to today here, although AddJournalEntry insists
        // on one: the box may have been emptied since.
        const std::string date = NumericValue(form.date) == 0 ? TodayDMY(*ds.clock) : form.date;
        ds.Detail.EntryDate = date;
        ds.Detail.RemittedMark = 0;
        const std::string bankFlag = form.mark ? "X" : "I";
        for (const JournalSlot& s : journal.slots) {
            if (!s.used()) continue;
            // Once a line reports success, the lines after it are passed 0 in place of the journal
            // number.
            if (PostToAccount(ds, s.account, s.amount, date, s.side, bankFlag, form.description, form.reference,
                              journalNumber))
                journalNumber = 0;
            // The lines share ds.Detail, so one line's amounts must not remain there for the next.
            ds.Detail.Debit = 0;
            ds.Detail.Credit = 0;
        }
        tx.commit();
    } catch (const RunError& e) {
        Refuse(ds, ErrorNumberText(e.number()));
        form.focus = JournalForm::Focus::Number;
        return false;
    }

    // Reached after the commit alone; clearing any earlier would lose the lines when a write
    // fails.
    DiscardJournal(journal);
    form.number.clear();
    form.date.clear();
    form.amount.clear();
    form.reference.clear();
    form.description.clear();
    form.focus = JournalForm::Focus::Number;
    return true;
}

} // namespace vezna
