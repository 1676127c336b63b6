#pragma once
// The customer invoice on paper: the address block and heading values, the
// passengers, route and travel dates, the ticket lines, the totals and
// payments, the insurance notice, the comments and the balance's due date,
// on a grid of 60 lines a page in a fixed-pitch font.
#include <array>
#include <string>

#include "platform/printer.h"
#include "store/records.h"

namespace vezna {

class DataSet;

// What the comments window holds for this one invoice.
struct InvoiceComments {
    std::array<bool, 4> Ticked{};         // Check1..Check4: print standard comment 1..4
    std::array<std::string, 3> Added;     // Text5..Text7
    std::string Consultant;               // Text8
};

// The first line a page's text may take, and the line at which a page is
// full (46 lines of text a page).
constexpr int InvoiceTopMargin = 8;
constexpr int InvoicePageEnd = 54;

// "MAR 05/97" for 05-03-97; no month name when the month digits are no month.
std::string TravelDateText(std::string_view date);

// Lays the invoice out on the printer and ends the document. `invoice` is
// the invoice buffer: its date becomes the accounting date of its last save
// and empty address fields become blanks, as printed. The client supplies
// the client code; ticket lines read their suppliers into ds.Supplier.
// Throws PrintError (a cancelled printer dialog, a printer fault).
void LayOutInvoice(DataSet& ds, Printer& prn, InvoiceRecord& invoice, const ClientRecord& client,
                   const InvoiceComments& comments);

// LayOutInvoice under the common print-error handling: true when the invoice
// reached the printer.
bool PrintInvoice(DataSet& ds, Printer& prn, InvoiceRecord& invoice, const ClientRecord& client,
                  const InvoiceComments& comments);

} // namespace vezna
