/*
 * Posts one signed amount to one account under its own journal number and reports whether that
 * went through. The checks come first and leave the form as typed. The number is taken and the
 * line posted inside one transaction, so a RunError before the commit keeps neither.
 */
#include "ledger/adjustment.h"

#include "ledger/accounts.h"
#include "store/chart.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/loading.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/transaction.h"

namespace vezna {

bool SaveBalanceAdjustment(DataSet& ds, AdjustmentForm& form)
{
    const int32_t number = NumericValue(form.account);
    if (NumericValue(form.date) == 0 || number == 0) {
        ds.messages->beep();
        return false;
    }
    // The range is tested before narrowing: 65636 cast straight to int16_t would come out as 100
    // and could hit a real account. Anything out of range becomes 0, which is refused below.
    const int16_t account = number > 0 && number <= HighestAccount ? static_cast<int16_t>(number) : 0;
    if (account == CurrentEarnings) {
        ds.messages->beep();
        return false;
    }
    if (account == 0 || !FindAccount(ds, account)) {
        ds.messages->show("Unable To Locate Account!", Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }
    const bool debitRaises = DebitRaises(ds.Account.AccountClass.str());

    try {
        Transaction tx(ds);
        int16_t journal = TakeJournalNumber(ds);
        const double amount = NumericValueReal(form.amount);
        // A positive amount goes on the normal side of the account: the debit
        // of a debit account, the credit of a credit account.
        PostSignedLine(ds, account, amount, debitRaises ? Side::Debit : Side::Credit, form.date, "", std::string(TrimBlanks(form.description)),
                       "ADJUST ACC", journal);
        tx.commit();
    } catch (const RunError& e) {
        ds.messages->show(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }

    // Date and description stay, ready for a further adjustment.
    form.amount.clear();
    form.account.clear();
    return true;
}

} // namespace vezna
