#pragma once
// The client reports: purchases and balances, receipts grouped by invoice,
// the corporate/group summary and the invoice listing. Each writes its lines
// once into a sink (paper or the display window) from the parameters the
// report dialog collected; the paper layout or the display layout follows
// from the sink. Printer faults are not handled here: the caller runs a
// paper report inside the common print-error handling and ends the document.
#include <cstdint>
#include <string>

#include "platform/report_sink.h"

namespace vezna {

class DataSet;

// A client or supplier chosen in the report dialog: its number and where it
// is on file. Record 0: none chosen.
struct ChosenRecord {
    int16_t number = 0;
    int32_t recordNo = 0;
};

// What the report dialog collects for the client reports and the aging, as
// its controls hold it (the lists by their index).
struct ClientReportParams {
    std::string startDate;  // Text1, trimmed
    std::string endDate;    // Text2, trimmed: also the aging's as-of date
    bool fod = false;       // Combo1: " USD" (false) or " FOD"
    int choice = 0;         // Combo2: the report's first choice
    int selection = 0;      // Combo3: which records
    ChosenRecord client;    // the client chosen in the dialog
};

// Combo2 of the purchases and balances (and of the supplier balances).
enum RecordsChoice { AllRecords = 0, ActiveOnly = 1, BalancesOnly = 2 };
// Combo2 of the receipts.
enum ReceiptsChoice { ReceiptsByDate = 0, ReceiptsByClient = 1 };
// Combo2 of the corporate summary and the listing: the date an invoice is
// selected by.
enum DateBasis { ByInvoiceDate = 0, ByDueDate = 1, ByDepartDate = 2 };
// Combo3 of the listing.
enum ListingSelection { ListAll = 0, ListByClient = 1, ListByAgent = 2 };

// Each returns false when it refused and wrote nothing.
bool PrintClientRecords(DataSet& ds, const ClientReportParams& p, ReportSink& sink);
bool PrintClientReceipts(DataSet& ds, const ClientReportParams& p, ReportSink& sink);
bool PrintCorporateSummary(DataSet& ds, const ClientReportParams& p, ReportSink& sink);
bool PrintInvoiceListing(DataSet& ds, const ClientReportParams& p, ReportSink& sink);

} // namespace vezna
