#pragma once
// The receipts and payments of the invoice on the main screen ("&Detail"):
// to the display window, or to paper when the report dialog is open with
// "&Print" chosen; the dialog is closed either way.
#include <cstdint>
#include <functional>

#include "platform/printer.h"

namespace vezna {

class DataSet;

void ShowInvoicePaymentsReport(DataSet& ds, int32_t invoiceNumber, Printer& printer,
                               const std::function<void()>& clearModeCode);

} // namespace vezna
