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
        display = d->Option1.Value();
        d->Unload();
    }
    // A display still open from an earlier report goes: this one starts a
    // window of its own.
    if (dsp* earlier = ui::Forms::Find<dsp>()) earlier->Unload();
    if (display) {
        auto& d = ui::Forms::Load<dsp>(ds, std::string());
        if (PrintInvoicePayments(ds, invoiceNumber, d)) d.ShowDisplay();
        else d.Unload();
    } else {
        RunPrintJob(printer, *ds.messages, [&] {
            ChoosePrinterFont(printer, 1);
            printer.ScaleHeight = 60;
            if (!PrintInvoicePayments(ds, invoiceNumber, printer)) throw PrintError(ErrDialogCancelled);
            printer.EndDoc();
        });
    }
    if (clearModeCode) clearModeCode();
}

} // namespace vezna
