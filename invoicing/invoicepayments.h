#pragma once
// The receipts and payments of one invoice: the invoice itself, every client
// receipt recorded against it and every supplier payment made for its
// payable items, with USD and FOD totals. Written once into a sink; printer
// faults are the caller's, as for every report.
#include <cstdint>

#include "platform/report_sink.h"

namespace vezna {

class DataSet;

// The invoice of that number is read into a record of the report's own;
// false when it is not on file (nothing is written).
bool PrintInvoicePayments(DataSet& ds, int32_t invoiceNumber, ReportSink& sink);

} // namespace vezna
