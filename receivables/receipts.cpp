/*
 * Turns the fields of a receipt form into a stored receipt, updated client and invoice records and
 * matching ledger lines. PostReceipt looks up the client, builds the record through MakeReceipt,
 * finishes its checks and only then writes, between the start and the commit of one Transaction.
 * The invoice number picks the path: from LowestInvoiceReceipt up the amount pays an invoice,
 * below it the typed account is credited. Client totals are kept in USD and an invoice in its own
 * currency, with ExchangeVariance taking up the difference in the ledger.
 */
#include "receivables/receipts.h"

#include <cmath>

#include "receivables/postingdate.h"
#include "store/chart.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/transaction.h"

namespace vezna {

namespace {

bool Refuse(DataSet& ds, const std::string& text, const std::string& title = "Attention!")
{
    ds.messages->show(text, Buttons::OK, Icon::Exclamation, title);
    return false;
}

// A value under 1 becomes 1, which lies below LowestInvoiceReceipt and so selects the typed
// account.
int32_t InvoiceNumberOf(const ReceiptForm& form)
{
    const int32_t n = NumericValue(form.invoice);
    return n < 1 ? 1 : n;
}

} // namespace

ReceiptRecord MakeReceipt(const DataSet& ds, const ReceiptForm& form, const ClientRecord& client)
{
    ReceiptRecord r;
    ClearReceiptRecord(r);
    const double amount = NumericValueReal(form.amount);
    r.ClientNumber = form.client;
    r.InvoiceNumber = InvoiceNumberOf(form);
    r.Description = std::string(TrimBlanks(form.description)).substr(0, 25);
    r.CheckNumber = NumericValue(form.check);
    r.Amount = amount;
    r.ReceiptDate = PostingDate(ds, form.date);
    r.TaxAmount = static_cast<float>(NumericValueReal(form.tax));
    r.ClientClass = client.ClientClass.str();
    r.CreditPart = 0;
    r.FodFlag = form.fod ? "Y" : "N";
    r.CashPart = static_cast<float>(amount);
    r.FodAmount = form.fod ? amount * static_cast<double>(ds.Defaults.FodExchangeRate) : 0.0;
    return r;
}

bool PostReceipt(DataSet& ds, const ReceiptForm& form)
{
    ClientRecord client;
    int32_t clientRecordNo = 0;
    if (!FindClient(ds, form.client, client, &clientRecordNo))
        return Refuse(ds, "Client Record Not Found!", "Attention");

    ReceiptRecord receipt = MakeReceipt(ds, form, client);
    const bool toInvoice = receipt.InvoiceNumber >= LowestInvoiceReceipt;
    const double A = receipt.Amount;
    const double T = receipt.TaxAmount;
    const double r = ds.Defaults.FodExchangeRate;

    InvoiceRecord invoice{};
    int32_t invoiceRecordNo = 0;
    int16_t account = 0;
    bool invoiceFod = false;
    if (toInvoice) {
        // An invoice of another client is refused with the same message as one that is not on
        // file.
        if (!FindInvoice(ds, receipt.InvoiceNumber, invoice, &invoiceRecordNo) ||
            invoice.ClientNumber != receipt.ClientNumber)
            return Refuse(ds, "Invoice Not Found!");
        if (receipt.InvoiceNumber == form.invoiceOnScreen) return Refuse(ds, "Invoice Is Being Edited!");
        // The receivable takes the whole amount: a tax portion would credit
        // more than the bank receives.
        if (T != 0) return Refuse(ds, "No Sales Tax On Invoice Receipts!");
        invoiceFod = invoice.FodInvoice == "Y";
    } else {
        const int32_t typed = NumericValue(form.account);
        if (typed == CurrentEarnings) return Refuse(ds, "Restricted Account!");
        // The range test comes before the cast, so a long typed number cannot wrap round to a
        // valid int16_t account.
        if (typed < 100 || typed > 999 || !FindAccount(ds, static_cast<int16_t>(typed)))
            return Refuse(ds, "Unable To Locate Account!");
        account = static_cast<int16_t>(typed);
    }
    // The rate is needed only when FOD is involved; the negated test also stops a NaN before the
    // division by r below.
    if ((form.fod || invoiceFod) && !(r > 0)) return Refuse(ds, "Enter Exchange Rate Under Setup");

    // Refusals belong above this line: from here on a journal number is taken and records are
    // written.
    Transaction tx(ds);
    int16_t journal = TakeJournalNumber(ds);

    RecordFile& rcd = ds.file(RcdFile);
    ds.ReceiptCount = rcd.count() + 1;
    rcd.put(ds.ReceiptCount, receipt);

    ds.file(RcvFile).get(clientRecordNo, client);
    // Client totals are in USD, so 100 FOD at a rate of 1.25 lowers the balance by 125.
    const double usd = form.fod ? A * r : A;
    client.TotalPayments += usd;
    client.Balance -= usd;
    if (IsZeroAmount(client.Balance)) client.Balance = 0;
    const int32_t yearEnd = ds.Defaults.YearEndKey;
    if (yearEnd > 10 && DateKey(receipt.ReceiptDate.view()) > yearEnd) client.FutureAmount += usd;
    ds.file(RcvFile).put(clientRecordNo, client);

    double applied = A;
    // The invoice is reduced in its own currency: at 1.25, 100 USD pays 80 on a FOD invoice and
    // 100 FOD pays 125 on a USD one.
    if (toInvoice) {
        if (invoiceFod && !form.fod) applied = A / r;
        else if (!invoiceFod && form.fod) applied = A * r;
        invoice.CashPaid = static_cast<float>(invoice.CashPaid + applied);
        invoice.AmountPaid += applied;
        invoice.Balance -= applied;
        if (IsZeroAmount(invoice.Balance)) {
            invoice.Balance = 0;
            invoice.PaidMark = "X";
        } else {
            invoice.PaidMark = "";
        }
        ds.file(InvFile).put(invoiceRecordNo, invoice);
    }

    PostingBuilder lines(ds, receipt.ReceiptDate.str(), form.cash ? "C" : "Q",
                      std::string(TrimBlanks(receipt.Description.view())),
                      std::to_string(receipt.InvoiceNumber), receipt.CheckNumber, journal);
    // Currency goes before the bank choice: a FOD receipt is debited to BankFodHolding even when
    // trust is set.
    const int16_t bank = form.fod ? BankFodHolding : form.trust ? BankTrustHolding : BankGeneralHolding;
    lines.post(bank, A, Side::Debit);
    if (toInvoice) {
        lines.post(invoiceFod ? AccountsReceivableFod : AccountsReceivableUsd, applied, Side::Credit);
    } else {
        // Ordinary accounts are credited in USD, the two FOD accounts in FOD. With A 100, T 10 and
        // r 1.5, an ordinary account gets 135 and the tax 15, matched by debits of 100 to the bank
        // and 50 to the variance.
        const bool fodSide = account == AccountsReceivableFod || account == BankFodHolding;
        lines.post(account, form.fod && !fodSide ? (A - T) * r : A - T, Side::Credit);
        if (form.fod) lines.post(ExchangeVariance, fodSide ? T * r - T : A * r - A, Side::Debit);
    }
    if (toInvoice && form.fod && !invoiceFod) lines.post(ExchangeVariance, A * r - A, Side::Debit);
    if (toInvoice && !form.fod && invoiceFod) lines.post(ExchangeVariance, A - A / r, Side::Credit);
    lines.post(SalesTaxPayable, form.fod ? T * r : T, Side::Credit);
    tx.commit();
    return true;
}

} // namespace vezna
