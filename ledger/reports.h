#pragma once
// The ledger reports: the account list, the general journal, the general
// ledger, the income statement and the balance sheet. Each writes its lines
// once into a sink; the paper layout or the display layout follows from the
// sink. Printer faults are not handled here: the caller runs a paper report
// inside the common print-error handling and ends the document.
#include <string>

#include "platform/report_sink.h"

namespace vezna {

class DataSet;

// What the ledger report dialog collects, as its controls hold it.
struct LedgerReportParams {
    std::string mode;          // "L", "J", "P" or "B" (the main window's mode code)
    std::string startDate;     // Text1
    std::string endDate;       // Text2
    std::string startAccount;  // Text3
    std::string endAccount;    // Text4
    std::string month;         // Combo1: "JAN" ... "DEC"
    bool display = true;       // Option1 ("&Display"); false for "&Print"
};

// How the dialog opens for a mode code: which controls are enabled, the
// month preselected (0-based, today's month) and the end date preset.
struct LedgerSelectLayout {
    bool monthShown = false;
    bool datesEnabled = false;
    bool accountsEnabled = false;
    int monthIndex = -1;
    std::string endDate; // Text2 preset when the dates are enabled
};
LedgerSelectLayout LoadLedgerSelect(DataSet& ds, const std::string& mode);

void PrintAccountList(DataSet& ds, ReportSink& sink);
void PrintGeneralJournal(DataSet& ds, const LedgerReportParams& p, ReportSink& sink);
void PrintGeneralLedger(DataSet& ds, const LedgerReportParams& p, ReportSink& sink);
void PrintIncomeStatement(DataSet& ds, const LedgerReportParams& p, ReportSink& sink);
void PrintBalanceSheet(DataSet& ds, const LedgerReportParams& p, ReportSink& sink);

// Continue: the report of the mode code into the sink the output choice
// asked for (the window picks the sink). An unknown mode does nothing.
void RunLedgerReport(DataSet& ds, const LedgerReportParams& p, ReportSink& sink);

} // namespace vezna
