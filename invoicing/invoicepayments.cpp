/*
 * Writes one report on an invoice's money: a heading, the invoice row, its receipts, the payments
 * made on its payables and two total rows. The matching records are first collected into two
 * lists, then printed in that order while their amounts are added up by currency. The sink decides
 * between two layouts: paper lines are wider and carry names and descriptions that the display
 * lines shorten or leave out.
 */
#include "invoicing/invoicepayments.h"

#include <vector>

#include "store/dataset.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/wholefile.h"
#include "store/reportframe.h"

namespace vezna {

namespace {

constexpr int PageEnd = 54;
constexpr int TopMargin = 3;

std::string Blanks(size_t n) { return std::string(n, ' '); }

// A payment is in FOD only when its flag says so; its label and its sum
// follow the same test.
bool IsFod(const PaymentRecord& item) { return item.FodFlag == "Y"; }

} // namespace

bool PrintInvoicePayments(DataSet& ds, int32_t invoiceNumber, ReportSink& sink)
{
    InvoiceRecord inv;
    if (invoiceNumber <= 0 || !FindInvoice(ds, invoiceNumber, inv)) return false;

    // The invoice's own receipts and payables, each file read once.
    ds.PaymentCount = ds.file(PydFile).count();
    ds.ReceiptCount = ds.file(RcdFile).count();
    std::vector<PaymentRecord> payments;
    ForEachRecord<PaymentRecord>(ds, PydFile, [&](int32_t, const PaymentRecord& item) {
        if (item.InvoiceNumber == invoiceNumber) payments.push_back(item);
    });
    std::vector<ReceiptRecord> receipts;
    ForEachRecord<ReceiptRecord>(ds, RcdFile, [&](int32_t, const ReceiptRecord& r) {
        if (r.InvoiceNumber == invoiceNumber) receipts.push_back(r);
    });

    // The invoice's currency goes into the title and decides below which total row repeats the
    // invoice total and balance.
    const bool fodInvoice = inv.FodInvoice == "Y";
    const std::string t = fodInvoice ? " FOD" : " USD";
    ReportPage page(sink, PageEnd, TopMargin);
    const bool paper = page.paper();
    if (paper) {
        page.start();
        page.bold(true);
        page.line("    " + ds.Defaults.AgencyName.trimmed() + t + " INVOICE RECEIPTS/PAYMENTS   ");
        page.line("    " + Blanks(44) + "CASH RC'D    CR CARD    PAYMENT     INVOICE   BALANCE  CHECK#");
        page.bold(false);
    } else {
        sink.setTitle(t + " Invoice Receipts/Payments  ");
        page.line(" " + Blanks(16) + "CASH RC'D    CR CARD    PAYMENT    INVOICE     BALANCE  CHECK#");
    }

    const double invoiceTotal = inv.InvoiceTotal, balance = inv.Balance;
    const std::string number = FormatLong(inv.InvoiceNumber, 5);
    const std::string totals = FormatAmount(invoiceTotal, 11) + FormatAmount(balance, 11);
    if (paper)
        page.line("   " + number + "    " + inv.InvoiceDate.str() + " " + inv.PassengerName.str() + Blanks(27) + totals);
    else
        page.line(" " + number + " " + inv.InvoiceDate.str() + " " + inv.PassengerName.str() + totals);

    // Index 0 gathers USD and index 1 FOD; the flag of the receipt or payment serves as the index.
    double cash[2] = {}, card[2] = {}, paid[2] = {};
    for (const ReceiptRecord& r : receipts) {
        const bool fod = r.FodFlag == "Y";
        const float c = r.CashPart, k = r.CreditPart;
        const std::string label = fod ? "FOD " : "USD ";
        const std::string amounts = FormatSingleAmount(c, 11) + FormatSingleAmount(k, 11);
        if (paper) page.line(Blanks(8) + label + r.ReceiptDate.str() + " " + r.Description.str() + amounts);
        else page.line(" " + label + r.ReceiptDate.str() + "  " + amounts);
        cash[fod] += c;
        card[fod] += k;
    }

    for (const PaymentRecord& item : payments) {
        const double amount = item.Amount, open = item.OpenBalance;
        const bool isOpen = item.Status == "Y" || item.Status == "B";
        // Status Y or B marks an item still open, which is listed once part of it has been paid.
        // With any other status the item counts as paid in full, whatever its open balance. An
        // amount of 500 with 200 open shows 300 under status Y and 500 under a status that is
        // neither; with 500 still open under Y the item is left out.
        if (item.SupplierNumber <= 0 || !(open < amount || !isOpen)) continue;
        const double shown = isOpen ? amount - open : amount;
        const bool fod = IsFod(item);
        const std::string label = fod ? "FOD " : "USD ";
        // The 28 blanks pass over the invoice and balance columns, 11 wide each, before the check
        // number.
        const std::string tail = FormatAmount(shown, 11) + Blanks(28) + FormatInteger(item.CheckNumber, 6);
        if (paper)
            page.line(Blanks(8) + label + item.EntryDate.str() + " " + item.PayeeName.str() + Blanks(15) + tail);
        else
            page.line(" " + label + item.EntryDate.str() + " " + FirstChars(item.PayeeName.str(), 23) + tail);
        paid[fod] += shown;
    }
    page.line(paper ? "" : " ");

    const std::string noInvoice = Blanks(22);
    // Both currencies get a row, even at zero. The invoice's own row ends with its total and
    // balance, the other with 22 blanks, the width of those two columns.
    for (int fod = 0; fod < 2; ++fod) {
        const std::string own = fod == fodInvoice ? totals : noInvoice;
        const std::string name = fod ? "TOTAL FOD" : "TOTAL USD";
        if (paper)
            page.line("    " + name + Blanks(33) + FormatAmount(cash[fod], 11) + FormatAmount(card[fod], 11) +
                      (fod ? " " : "  ") + FormatAmount(paid[fod], 11) + own);
        else
            page.line(" " + name + Blanks(5) + FormatAmount(cash[fod], 11) + FormatAmount(card[fod], 11) +
                      FormatAmount(paid[fod], 11) + own);
    }
    // An invoice with no receipts or payments still counts as a report, with headings and zero
    // totals.
    return true;
}

} // namespace vezna
