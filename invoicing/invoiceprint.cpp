/*
 * Turns an invoice record into one printed document, written line by line through a PrintedPage.
 * PrintInvoice runs LayOutInvoice under the shared print-error handling; LayOutInvoice first
 * settles the date and address fields in the caller's record, then sums the ticket lines, then
 * prints from top to bottom. Sums and printed ticket lines come from separate passes over the same
 * invoice lines, and the printing pass also tells whether the insurance notice is needed. Supplier
 * lookups overwrite ds.Supplier.
 */
#include "invoicing/invoiceprint.h"

#include <algorithm>

#include "invoicing/invoicelines.h"
#include "invoicing/printedpage.h"
#include "platform/printerrors.h"
#include "store/dataset.h"
#include "store/format.h"
#include "store/lookup.h"

namespace vezna {

namespace {

constexpr const char* MonthAbbrevs[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool IsEmptyText(std::string_view stored)
{
    // Zero bytes count as empty along with blanks; so does a text of no length, since all_of holds
    // for an empty range.
    return std::all_of(stored.begin(), stored.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// Only a field with nothing in it is blanked: a zip code or a telephone that
// begins with 0 (or with a bracket) is a value like any other.
template <std::size_t N>
void BlankWhenEmpty(Text<N>& field)
{
    if (IsEmptyText(field.view())) field.blank();
}


// The sums the totals show, over all four lines whether printed or not. Each
// unit amount times passengers is a single-precision product; the sums are
// double.
struct InvoiceSums {
    double total = 0;
    double discount = 0;
    double serviceTax = 0;
    double cards = 0;
};

InvoiceSums SumLines(const InvoiceRecord& invoice)
{
    InvoiceSums s;
    for (int k = 1; k <= InvoiceLineCount; ++k) {
        const InvoiceLine l = GetInvoiceLine(invoice, k);
        const float n = l.Passengers;
        const float lineTotal = (l.Tax + l.Tax2 + l.BaseFare) * n;
        const float lineDiscount = (l.StdFare - l.BaseFare) * n;
        // Adding the discount back gives the price at the standard fare. With a base fare of 400,
        // a standard fare of 500, taxes of 30 and 20 and 2 passengers, lineTotal is 900 and
        // lineDiscount 200, so total grows by 1100 and discount by 200; LayOutInvoice later
        // subtracts one from the other and gets 900 again.
        s.total += double(lineTotal) + double(lineDiscount);
        s.discount += lineDiscount;
        s.serviceTax += float(l.Tax2 * n);
        s.cards += float(l.CardAmount * n);
    }
    return s;
}

std::string CardNumberShown(std::string_view stored) { return IsEmptyText(stored) ? std::string() : OnPaper(stored); }

// Prints the lines that qualify; true when one of them is insurance.
bool PrintTicketLines(DataSet& ds, PrintedPage& page, const InvoiceRecord& invoice)
{
    bool insured = false;
    for (int k = 1; k <= InvoiceLineCount; ++k) {
        const InvoiceLine l = GetInvoiceLine(invoice, k);
        // The negated comparison also skips a fare that is not a number, which a plain <= test
        // would let through.
        if (l.Supplier <= 0 || !(l.StdFare > 0.01f)) continue;
        // The supplier is read into ds.Supplier, which the class test and the name below use; a
        // line whose supplier is not found does not print and cannot set insured.
        if (!FindSupplier(ds, l.Supplier, ds.Supplier)) continue;
        if (ds.Supplier.SupplierClass == "I") insured = true;
        const float n = l.Passengers;
        const float unitTax = l.Tax + l.Tax2;
        const float lineTotal = (l.StdFare + l.Tax + l.Tax2) * n;
        std::string text = "   " + OnPaper(ds.Supplier.SupplierName.view().substr(0, 28)) + " " + OnPaper(l.Ticket);
        text += FormatInteger(l.Passengers, 4) + FormatAmount(l.StdFare, 9) + FormatAmount(unitTax, 9) +
                FormatAmount(lineTotal, 9);
        page.line(text);
    }
    return insured;
}

} // namespace

std::string TravelDateText(std::string_view date)
{
    std::string d = OnPaper(date);
    // Padding or cutting to 8 characters keeps the substr calls below in range; substr throws when
    // its start lies past the end of the string.
    d.resize(8, ' ');
    std::string month;
    // Characters 3 and 4 hold the month. For 05-03-97 they are 03, which matches t at m = 3; the
    // result is then put together from MAR, the 05 at position 0 and the 97 at position 6.
    const std::string digits = d.substr(3, 2);
    for (int m = 1; m <= 12; ++m) {
        char t[3] = {char('0' + m / 10), char('0' + m % 10), 0};
        if (digits == t) month = MonthAbbrevs[m - 1];
    }
    return month + " " + d.substr(0, 2) + "/" + d.substr(6, 2);
}

void LayOutInvoice(DataSet& ds, Printer& prn, InvoiceRecord& invoice, const ClientRecord& client,
                   const InvoiceComments& comments)
{
    ChoosePrinterFont(prn, 2);
    // With a scale of 60, CurrentY counts text lines, the unit in which the margins given to
    // PrintedPage are expressed.
    prn.ScaleHeight = 60;
    prn.FontName = "Courier New";
    prn.FontSize = 12;
    prn.CurrentY = 0;

    // The printed invoice carries the accounting date of its last save.
    if (!IsEmptyText(invoice.OriginDate.view()) && invoice.OriginDate.view() != invoice.InvoiceDate.view())
        invoice.InvoiceDate = invoice.OriginDate.view();
    BlankWhenEmpty(invoice.PassengerName);
    BlankWhenEmpty(invoice.PassengerStreet);
    BlankWhenEmpty(invoice.PassengerStreet2);
    BlankWhenEmpty(invoice.PassengerCity);
    BlankWhenEmpty(invoice.PassengerZip);
    BlankWhenEmpty(invoice.ClientPhone);
    const std::string currency = invoice.FodInvoice == "Y" ? " FOD" : " USD";
    const InvoiceSums sums = SumLines(invoice);
    const double totalCost = sums.total - sums.discount;

    PrintedPage page(prn, InvoiceTopMargin, InvoiceTopMargin, InvoicePageEnd);
    const std::string in3 = "   ";
    page.put(in3 + OnPaper(invoice.PassengerName.view()) + std::string(22, ' '))
        .put("INVOICE: ", true)
        .put(NumberWithSign(invoice.InvoiceNumber));
    page.end();
    page.put(in3 + OnPaper(invoice.PassengerStreet.view()) + std::string(22, ' '))
        .put("          DATE:  ", true)
        .put(OnPaper(invoice.InvoiceDate.view()));
    page.end();
    page.put(in3 + OnPaper(invoice.PassengerStreet2.view()) + std::string(20, ' '))
        .put("       CONS/CODE: ", true)
        .put(NumberWithSign(client.ClientNumber));
    page.end();
    page.put(in3 + OnPaper(invoice.PassengerCity.view()) + std::string(19, ' '))
        .put("          SALES #: ", true)
        .put(NumberWithSign(invoice.AgentNumber));
    page.end();
    page.line(in3 + OnPaper(invoice.PassengerZip.view()) + std::string(15, ' ') + OnPaper(invoice.ClientPhone.view()));

    page.empty();
    page.put("   CONSULTANT: ", true).put(comments.Consultant);
    page.end();
    page.empty();

    // Two names to a row: the first row takes entries 0 and 2, the second 1 and 3.
    for (size_t first : {0, 1}) {
        page.put(in3)
            .put("FOR: ", true)
            .put(OnPaper(invoice.ExtraPassenger[first].view()) + OnPaper(invoice.ExtraPassenger[first + 2].view()));
        page.end();
    }

    page.empty();
    page.put("   TRAVELLING FROM: ", true)
        .put(OnPaper(invoice.TravelFrom.view()))
        .put(" TO: ", true)
        .put(OnPaper(invoice.TravelTo.view()));
    page.end();
    page.empty();
    page.put("   TRAVEL DATES:      ", true)
        .put(TravelDateText(invoice.DepartDate.view()))
        .put("  TO  ", true)
        .put(TravelDateText(invoice.ReturnDate.view()));
    page.end();
    page.empty();
    page.line(std::string(32, ' ') + "TICKET/REF  NUM    FARE      TAX    TOTAL", true);
    page.empty();

    const bool insured = PrintTicketLines(ds, page, invoice);

    page.empty();
    page.put("   TOTAL   " + std::string(53, ' ')).put(FormatAmount(sums.total, 9), false, true).put(currency);
    page.end();
    page.empty();
    // An amount of 1 or less leaves an empty line in place of the text, and the discount below
    // does the same, so the total cost keeps its place on the page.
    if (sums.serviceTax > 1) page.line("   INCLUDES GOODS & SERVICE TAX OF " + FormatAmount(sums.serviceTax, 6), true);
    else page.empty();
    if (sums.discount > 1) page.line("   DISCOUNT " + FormatAmount(sums.discount, 8), true);
    else page.empty();
    page.put("   TOTAL COST  " + std::string(49, '.'), true)
        .put(FormatAmount(totalCost, 9), false, true)
        .put(currency);
    page.end();
    page.empty();
    page.put("   LESS PAYMENTS RECEIVED " + std::string(38, '.'), true).put(FormatAmount(invoice.AmountPaid, 9));
    page.end();
    // The cash and card lines leave no gap when there is nothing to show; what follows moves up.
    const float cash = invoice.CashPaid;
    if (cash > 0) page.put("   PAID BY CASH: ", true).put(FormatAmount(cash, 9)).end();
    if (sums.cards > 0)
        page.put("   CREDIT CARD:  ", true)
            .put(FormatAmount(sums.cards, 9) + " " + CardNumberShown(invoice.CardNumber[0].view()) + " " +
                 CardNumberShown(invoice.CardNumber[1].view()))
            .end();
    page.empty();
    // Taken from the record as stored, not worked out from the total cost and the payments printed
    // above.
    const double balance = invoice.Balance;
    page.put("   BALANCE OWING " + std::string(47, '.'), true).put(FormatAmount(balance, 9), false, true).put(currency);
    page.end();
    page.empty();
    page.empty();
    if (!insured) page.line("   CANCELLATION AND HEALTH INSURANCE COVERAGE IS HIGHLY RECOMMENDED!", true);

    page.boldAll(true);
    page.empty();
    for (size_t i = 0; i < 4; ++i)
        if (comments.Ticked[i]) page.line(in3 + OnPaper(ds.Defaults.StandardComment[i].view()), true);
    auto typed = [](const std::string& s) { return !TrimBlanks(s).empty(); };
    if (typed(comments.Added[0])) {
        page.empty();
        page.line(in3 + comments.Added[0], true);
    }
    if (typed(comments.Added[1])) page.line(in3 + comments.Added[1], true);
    if (typed(comments.Added[2])) page.line(in3 + comments.Added[2], true);
    page.boldAll(false);

    // InvoiceDate may have been replaced by OriginDate at the top, so the due date is compared
    // with the date that was printed. Nothing prints when no balance is owed or the two dates are
    // the same.
    if (balance > 0 && invoice.DueDate.view() != invoice.InvoiceDate.view()) {
        page.empty();
        page.line("   BALANCE DUE ON DATE: " + TravelDateText(invoice.DueDate.view()), true);
    }
    prn.EndDoc();
}

bool PrintInvoice(DataSet& ds, Printer& prn, InvoiceRecord& invoice, const ClientRecord& client,
                  const InvoiceComments& comments)
{
    // The lambda works on the caller's invoice by reference, so the changes to its date and
    // address fields outlast the job, even when printing fails partway.
    return RunPrintJob(prn, *ds.messages, [&] { LayOutInvoice(ds, prn, invoice, client, comments); });
}

} // namespace vezna
