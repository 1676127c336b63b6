/*
 * Checks a payable typed by hand and posts it, with its payment if one is due. ValidatePayable
 * asks and refuses without writing; PostPayable looks the supplier up again but does not test for
 * a zero amount or a missing ticket reference, so validation has to come first. Posting then runs
 * in a fixed order: refusals, check printing, and one transaction holding the item, the ledger
 * lines, the check counters and the supplier's totals.
 */
#include "payables/payable.h"

#include <cmath>
#include <optional>

#include "payables/check.h"
#include "payables/suppliers.h"
#include "store/chart.h"
#include "store/checks.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/reportframe.h"
#include "store/transaction.h"

namespace vezna {

namespace {

// The comparison is strict: 0.02 prints a check, while 0.01 or a negative amount prints none but
// is still posted as paid.
constexpr double CheckThreshold = 0.01;
constexpr int ErrTypeMismatch = 13;
constexpr int ErrOverflow = 6;

void ShowError(DataSet& ds, int number)
{
    ds.messages->show(ErrorNumberText(number), Buttons::OK, Icon::Exclamation, "Attention");
}

std::string Trimmed(const std::string& s) { return std::string(TrimBlanks(s)); }

} // namespace

PayableCheck ValidatePayable(DataSet& ds, const PayableEntry& e)
{
    if (!ds.DataPath.empty() &&
        ds.messages->show("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention") !=
            Answer::OK)
        return PayableCheck::Cancelled;
    if (NumericValueReal(e.Amount) == 0) {
        ds.messages->beep();
        return PayableCheck::NeedsAmount;
    }
    if (TypedSupplierCode(e.SupplierField) == 0) {
        ds.messages->beep();
        return PayableCheck::NeedsSupplier;
    }
    SupplierRecord s;
    int32_t recordNo = 0;
    if (!FindTypedSupplier(ds, e.SupplierField, s, &recordNo)) {
        ds.messages->show("Supplier Record Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
        return PayableCheck::Refused;
    }
    // For ticket suppliers the reference must have a numeric value other than zero; other classes
    // may leave it blank.
    if (TicketClass(s.SupplierClass.c[0]) && NumericValue(e.Reference) == 0) {
        ds.messages->show("Enter A Ticket Reference Number", Buttons::OK, Icon::Exclamation, "Attention");
        return PayableCheck::Refused;
    }
    return PayableCheck::Ok;
}

// No Check gives C for a ticket supplier and N for others; Print and Hold give B and Y. Under
// Print the letter is provisional, as PostPayable replaces it through PrintedStatus.
std::string EnteredStatus(CheckChoice choice, char supplierClass)
{
    const bool ticket = TicketClass(supplierClass);
    if (choice == CheckChoice::None) return ticket ? "C" : "N";
    return ticket ? "B" : "Y";
}

std::string PrintedStatus(char supplierClass, const std::string& date, int32_t yearEndKey)
{
    // A date after the year end takes precedence over the supplier's class, so ticket suppliers
    // get W as well.
    if (DateKey(date) > yearEndKey) return "W";
    return TicketClass(supplierClass) ? "C" : "T";
}

PayableOutcome PostPayable(DataSet& ds, Printer& prn, const PayableEntry& e)
{
    // Every refusal comes before the first write.
    const std::string typedNumber = Trimmed(e.CheckNumber);
    // This applies under every check choice, because the typed number is stored in the item and
    // passed to the ledger lines even when nothing is printed.
    if (!AllDigits(typedNumber)) {
        ShowError(ds, ErrTypeMismatch);
        return PayableOutcome::Refused;
    }
    // The narrowing to int16_t below relies on this test.
    if (!FitsInteger(typedNumber)) {
        ShowError(ds, ErrOverflow);
        return PayableOutcome::Refused;
    }
    const int16_t n = static_cast<int16_t>(NumericValue(typedNumber));

    RecordFile& pyb = ds.file(PybFile);
    RecordFile& pyd = ds.file(PydFile);
    SupplierRecord s;
    SupplierRecord listed;
    const int16_t code = TypedSupplierCode(e.SupplierField);
    int32_t foundAt = 0;
    // The code in the box must still lead to the record that was picked. If the entry holds record
    // 12 and the code now finds record 15, posting stops rather than charging the wrong supplier.
    if (e.SupplierRecordNo < 1 || !FindSupplier(ds, code, listed, &foundAt) || foundAt != e.SupplierRecordNo) {
        ds.messages->show("Supplier Record Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
        return PayableOutcome::Refused;
    }
    try {
        pyb.get(e.SupplierRecordNo, s);
    } catch (const RunError& err) {
        ShowError(ds, err.number());
        return PayableOutcome::Refused;
    }
    const bool fod = s.FodSupplier == "Y";
    const double rate = static_cast<double>(static_cast<float>(ds.Defaults.FodExchangeRate));
    // Written as a negation so that a NaN rate is refused along with zero and negative ones.
    if (fod && !(rate > 0)) {
        ds.messages->show("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
        return PayableOutcome::Refused;
    }
    // An account too large for an integer becomes 0, which then fails the range test below.
    const int32_t typedAccount = FitsInteger(e.Account) ? NumericValue(e.Account) : 0;
    if (typedAccount == CurrentEarnings) {
        ds.messages->beep();
        return PayableOutcome::Refused;
    }
    if (typedAccount < 100 || typedAccount > 999 || !FindAccount(ds, static_cast<int16_t>(typedAccount))) {
        ds.messages->show("Account " + std::to_string(typedAccount) + " Not Found!", Buttons::OK, Icon::Exclamation,
                          "Attention");
        return PayableOutcome::Refused;
    }
    const int16_t account = static_cast<int16_t>(typedAccount);

    const double A = NumericValueReal(e.Amount);
    // Tax is rounded to single precision once, and t widens that same value, so the stored item
    // and the ledger lines agree on it.
    const float T = static_cast<float>(NumericValueReal(e.Tax));
    const double t = T;
    const char cls = s.SupplierClass.c[0];
    const std::string date = NumericValue(e.Date) == 0 ? TodayDMY(*ds.clock) : Trimmed(e.Date);
    const std::string name = s.SupplierName.str();
    const bool printCheck = e.Choice == CheckChoice::Print;

    PaymentRecord item;
    ClearPaymentRecord(item);
    item.EntryDate = date;
    item.Reference = e.Reference.substr(0, std::min<size_t>(10, e.Reference.size()));
    item.Amount = A;
    item.Description = e.Description.substr(0, std::min<size_t>(22, e.Description.size()));
    item.SupplierNumber = s.SupplierNumber;
    item.PayeeName = name;
    item.FodFlag = fod ? "Y" : "N";
    item.FodAmount = fod ? A * rate : 0;
    item.InvoiceNumber = 1;
    item.TaxAmount = T;
    item.CheckNumber = n;
    item.Status = EnteredStatus(e.Choice, cls);
    item.UnitBaseCost = A;
    item.OpenBalance = A;
    item.ItemClass = s.SupplierClass.view();

    const double P = A;
    const bool checkGoesOut = printCheck && P > CheckThreshold;

    // The check goes out before anything is written: cancelled or given up,
    // the bill is not entered and the window keeps it for another try.
    int16_t printed = 0;
    if (checkGoesOut) {
        SupplierCheck check;
        check.Number = n;
        check.Amount = P;
        check.Date = date;
        check.Payee = s;
        check.Stub = {StubPayeeLine(s, date), "",
                      std::string(6, ' ') + date + item.Reference.str() + "  " + FormatAmount(P, 9) +
                          NumberAsPrinted(item.InvoiceNumber) + " " + item.Description.str()};
        const std::optional<int16_t> last =
            RunCheckPrinting(ds, prn, check, {"Reprint?", "Attention!"});
        // An empty result means no check stands; returning here leaves the files as they were.
        if (!last) return PayableOutcome::Refused;
        printed = *last;
    }
    // A printed check settles the item at once: its open balance drops to zero and the number
    // actually printed replaces the typed one.
    if (printCheck) {
        item.Status = PrintedStatus(cls, date, ds.Defaults.YearEndKey);
        item.ClearedMark = "X";
        item.PaidFlag = "X";
        item.OpenBalance = 0;
        item.CheckNumber = printed;
    }

    // The transaction covers the files, while ds.Defaults lives in memory, so the catch block
    // restores it from this copy.
    const DefaultsRecord settingsBefore = ds.Defaults;
    try {
        Transaction tx(ds);
        int16_t journal = TakeJournalNumber(ds);
        // Items are appended: with 40 on file, the new one becomes record 41.
        const int32_t itemNo = pyd.count() + 1;
        pyd.put(itemNo, item);
        ds.PaymentCount = itemNo;

        s.TotalPurchases = s.TotalPurchases + A;
        s.Balance = s.Balance + A;
        // Future purchases are a further total beside TotalPurchases, not instead of it; a
        // year-end key of 10 or less turns them off.
        if (DateKey(date) > ds.Defaults.YearEndKey && ds.Defaults.YearEndKey > 10)
            s.FuturePurchases = s.FuturePurchases + A;

        PostingBuilder lines(ds, date, "Q", name, e.Reference, n, journal);
        if (!fod) {
            // The tax is split out of the amount: 100 with tax 5 credits 100 and debits 95 and 5.
            lines.post(AccountsPayableUsd, A, Side::Credit);
            lines.post(account, A - t, Side::Debit);
            if (T != 0) lines.post(SalesTaxCredits, t, Side::Debit);
        } else if (account != BankFodHolding && account != AccountsPayableFod) {
            // The payable stays at face value and the variance carries the rest of the conversion.
            // With 100, tax 4 and rate 1.25, the credits are 100 and 25, the debits 120 and 5.
            lines.post(AccountsPayableFod, A, Side::Credit);
            lines.post(ExchangeVariance, A * rate - A, Side::Credit);
            lines.post(account, A * rate - t * rate, Side::Debit);
            if (T != 0) lines.post(SalesTaxCredits, t * rate, Side::Debit);
        } else {
            // These two accounts take the amount unconverted, so the variance only has to offset
            // the converted tax. With the same figures, 100 and 5 stand on each side.
            lines.post(AccountsPayableFod, A, Side::Credit);
            lines.post(ExchangeVariance, t * rate, Side::Credit);
            lines.post(account, A, Side::Debit);
            if (T != 0) lines.post(SalesTaxCredits, t * rate, Side::Debit);
        }

        if (printCheck) {
            // The counter moves past the last check printed; both wrap past the limit.
            if (checkGoesOut) SetCheckCounter(ds, fod, AdvanceCounter(printed, PayableCheckLimit, CheckNumberRestart));
            RestartCountersAbove(ds, PayableCheckLimit);
            WriteDefaults(ds);
        }

        // Hold leaves the bill owing; Print and No Check both pay it in full here.
        if (e.Choice != CheckChoice::Hold) {
            s.TotalPayments = s.TotalPayments + P;
            s.Balance = s.Balance - P;
            // Adding and subtracting doubles can leave a tiny remainder, which would otherwise
            // show as a balance still owed.
            if (IsZeroAmount(s.Balance)) s.Balance = 0;
            // The payment gets a journal number of its own, separate from the purchase lines
            // above.
            journal = TakeJournalNumber(ds);
            const int16_t number = item.CheckNumber;
            PostingBuilder payment(ds, date, "Q", name, std::to_string(number), number, journal);
            payment.post(PayingBank(s), P, Side::Credit);
            // This debit offsets the credit made to the same payable account above, unconverted
            // for an FOD supplier too.
            payment.post(fod ? AccountsPayableFod : AccountsPayableUsd, P, Side::Debit);
        }
        // The supplier is written once, after both the purchase and any payment have changed its
        // totals.
        pyb.put(e.SupplierRecordNo, s);
        tx.commit();
    } catch (const RunError& err) {
        ds.Defaults = settingsBefore;
        ShowError(ds, err.number());
        // The change is one transaction: a write that fails leaves nothing of
        // the bill on file, and its fields stay for another Post.
        return PayableOutcome::NotWritten;
    }
    return PayableOutcome::Posted;
}

} // namespace vezna
