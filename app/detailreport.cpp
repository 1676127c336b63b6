/*
 * Reads the display or print choice from an open report dialog, closes that dialog, writes the
 * invoice's payments report and finally clears the mode code.
 */
#include "app/detailreport.h"

#include "invoicing/invoicepayments.h"
#include "platform/form.h"
#include "platform/printerrors.h"
#include "app/dat.h"
#include "store/dsp.h"

namespace vezna {

void ShowInvoicePaymentsReport(DataSet& ds, int32_t invoiceNumber, Printer& printer,
                               const std::function<void()>& clearModeCode)
{
    ui::WaitCursor wait;
    bool display = true;
    if (dat* d = ui::Forms::Find<dat>()) {
        // Read before Unload, while the dialog still holds it; without a dialog the display is
        // used.
        display = d->Option1.Value();
        d->Unload();
    }
    ReportToDisplayOrPaper(ds, printer, {.display = display, .modeCode = {}, .shownAtOnce = false},
                           [&ds, invoiceNumber](ReportSink& sink) { return PrintInvoicePayments(ds, invoiceNumber, sink); });
    if (clearModeCode) clearModeCode();
}

} // namespace vezna
