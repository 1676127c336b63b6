#include "app/openers.h"

#include "app/dat.h"
#include "app/detailreport.h"
#include "invoicing/cmt.h"
#include "invoicing/itr.h"
#include "invoicing/pas.h"
#include "invoicing/rfd.h"
#include "ledger/acc.h"
#include "ledger/apr.h"
#include "ledger/bln.h"
#include "ledger/bnk.h"
#include "payables/chq.h"
#include "payables/com.h"
#include "payables/dbs.h"
#include "payables/gst.h"
#include "payables/pmt.h"
#include "payables/ptr.h"
#include "payables/sup.h"
#include "payroll/pdt.h"
#include "payroll/prl.h"
#include "payroll/prp.h"
#include "payroll/spr.h"
#include "receivables/cms.h"
#include "receivables/msc.h"
#include "receivables/rec.h"
#include "receivables/rtr.h"
#include "store/Calc.h"
#include "store/Clnd.h"
#include "store/idn.h"
#include "store/lookup.h"
#include "store/maintenance.h"
#include "store/sav.h"
#include "store/stp.h"

namespace vezna {

namespace {

// What a payables window takes from the main window when it opens.
PayablesOpening PayablesOpeningOf(Shell& s)
{
    return {s.OpeningModeCode(), s.Main().Text13.Text(), [&s] { s.Main().Tag.clear(); }};
}

} // namespace

const std::map<std::string, Shell::Opener>& BuiltInOpeners()
{
    static const std::map<std::string, Shell::Opener> openers = {
        {"pas", [](Shell& s) { s.Main().ShowPassengerWindow(); }},
        {"idn", [](Shell& s) { ui::Forms::Load<idn>(s.ds).Show(); }},
        {"Calc", [](Shell& s) { ui::Forms::Load<Calc>(s.ds).Show(); }},
        {"Clnd", [](Shell& s) { ui::Forms::Load<Clnd>(s.ds).Show(); }},
        {"stp",
         [](Shell& s) {
             auto& settings = ui::Forms::Load<stp>(s.ds);
             settings.clearInvoiceScreen = [&s] { s.Main().ClearInvoiceScreen(); };
             settings.settingsSaved = [&s] { s.Main().ShowAgencyCaption(); };
             settings.Show();
         }},
        // The invoice on the screen and its client, as Print Inv took them.
        {"cmt",
         [](Shell& s) {
             auto& c = ui::Forms::Load<cmt>(s.ds, s.Main().printer(), s.ds.Invoice, s.ds.Client);
             c.ScreenState = [&s] { return InvoiceScreenFlags{s.Main().NewMode(), s.Main().EditMode(), s.Main().Command3.Tag == "Y"}; };
             c.FocusSaveButton = [&s] { s.Main().Command3.SetFocus(); };
             c.ClearPrintTag = [&s] { s.Main().Command7.Tag.clear(); };
             c.Show();
         }},
        // The invoice and the amount owed back, as the save left them.
        {"rfd",
         [](Shell& s) { ui::Forms::Load<rfd>(s.ds, s.Main().printer(), s.ds.Invoice, s.ds.RefundAmount).Show(); }},
        // The itinerary of the invoice in the invoice box, taken when it opens.
        {"itr", [](Shell& s) { ui::Forms::Load<itr>(s.ds, s.Main().printer(), s.Main().Text27.Text()).Show(); }},
        // "A" adds accounts, "E" edits them; Transactions hands over no code
        // of its own, and whatever an earlier item left in the tag must not
        // turn the journal entry into an account edit.
        {"acc",
         [](Shell& s) {
             auto& a = ui::Forms::Load<acc>(s.ds, s.OpeningModeCode());
             a.clearModeCode = [&s] { s.Main().Tag.clear(); };
             a.Show();
         }},
        {"bnk", [](Shell& s) { ui::Forms::Load<bnk>(s.ds, s.Main().printer()).Show(); }},
        {"bln", [](Shell& s) { ui::Forms::Load<bln>(s.ds).Show(); }},
        {"apr",
         [](Shell& s) {
             auto& a = ui::Forms::Load<apr>(s.ds, s.OpeningModeCode(), s.Main().printer());
             a.clearModeCode = [&s] { s.Main().Tag.clear(); };
             a.Show();
         }},
        {"PrintAccountList", [](Shell& s) { PrintAccountListing(s.ds, s.Main().printer()); }},
        // Suppliers ("A", "E"), payables, the register and the remittances
        // ("G", "PR"): each takes the mode code and the supplier on the main
        // screen as they stand now, and empties the mode code when it closes.
        {"sup", [](Shell& s) { ui::Forms::Load<sup>(s.ds, PayablesOpeningOf(s)).Show(); }},
        {"ptr", [](Shell& s) { ui::Forms::Load<ptr>(s.ds, s.Main().printer(), PayablesOpeningOf(s)).Show(); }},
        {"chq", [](Shell& s) { ui::Forms::Load<chq>(s.ds, s.Main().printer(), PayablesOpeningOf(s)).Show(); }},
        {"pmt", [](Shell& s) { ui::Forms::Load<pmt>(s.ds, s.Main().printer(), PayablesOpeningOf(s)).Show(); }},
        // Payroll: employees ("APAY" adds, "EPAY" edits), the defaults, pays
        // and the pay list ("LP").
        {"prl",
         [](Shell& s) {
             auto& p = ui::Forms::Load<prl>(s.ds, s.OpeningModeCode());
             p.clearModeCode = [&s] { s.Main().Tag.clear(); };
             p.Show();
         }},
        {"spr", [](Shell& s) { ui::Forms::Load<spr>(s.ds).Show(); }},
        {"prp", [](Shell& s) { ui::Forms::Load<prp>(s.ds, s.Main().printer()).Show(); }},
        {"pdt",
         [](Shell& s) {
             auto& p = ui::Forms::Load<pdt>(s.ds, s.OpeningModeCode(), s.Main().printer());
             p.clearModeCode = [&s] { s.Main().Tag.clear(); };
             p.Show();
         }},
        // Small balances ("C" payables, "R" receivables), the ticket
        // settlement and the commission breakdown.
        {"gst",
         [](Shell& s) {
             auto& g = ui::Forms::Load<gst>(s.ds, s.OpeningModeCode());
             g.clearModeCode = [&s] { s.Main().Tag.clear(); };
             g.Show();
         }},
        {"dbs",
         [](Shell& s) {
             auto& d = ui::Forms::Load<dbs>(s.ds, s.Main().printer());
             d.clearModeCode = [&s] { s.Main().Tag.clear(); };
             d.restoreMainWindow = [&s] { s.Main().showNormal(); };
             d.Show();
         }},
        {"com", [](Shell& s) { ui::Forms::Load<com>(s.ds, s.Main().printer()).Show(); }},
        // Period-end maintenance: each rebuilds data files, so the invoice
        // screen must be idle and every other window closed first. A save
        // changes nothing and needs neither.
        {"sav",
         [](Shell& s) {
             const std::string mode = s.OpeningModeCode();
             if (mode == "REST" && !s.PrepareForMaintenance()) return;
             auto& saving = ui::Forms::Load<sav>(s.ds, mode);
             saving.clearModeCode = [&s] { s.Main().Tag.clear(); };
             saving.afterRestore = [&s] { s.Main().ClearInvoiceScreen(); };
             saving.Show();
         }},
        {"PurgeMarkedRecords",
         [](Shell& s) { s.RunMaintenance([&s] { PurgeMarkedRecords(s.ds, MaintenanceWaitPointer()); }); }},
        {"YearEndClose", [](Shell& s) { s.RunMaintenance([&s] { YearEndClose(s.ds, MaintenanceWaitPointer()); }); }},
        // Clients and agents, receipts, commission income and statements.
        // The record window keeps the mode it opens in and hands the
        // invoice screen its own client back at Exit; a receipt is refused
        // against the invoice this screen is editing.
        {"rec",
         [](Shell& s) {
             auto& r = ui::Forms::Load<rec>(s.ds, s.OpeningModeCode(), s.Main().Text1.Text());
             r.clearModeCode = [&s] { s.Main().Tag.clear(); };
             r.restoreInvoiceClient = [&s](int16_t code) { FindClient(s.ds, code, s.ds.Client); };
             r.Show();
         }},
        {"rtr",
         [](Shell& s) {
             auto& r = ui::Forms::Load<rtr>(s.ds, s.Main().Text1.Text(), s.Main().Text27.Text());
             r.clearModeCode = [&s] { s.Main().Tag.clear(); };
             r.invoiceOnScreen = [&s] { return s.Main().EditMode() ? NumericValue(s.Main().Text27.Text()) : 0; };
             r.Show();
         }},
        {"msc",
         [](Shell& s) {
             auto& m = ui::Forms::Load<msc>(s.ds);
             m.clearModeCode = [&s] { s.Main().Tag.clear(); };
             m.Show();
         }},
        {"cms", [](Shell& s) { ui::Forms::Load<cms>(s.ds, s.Main().printer()).Show(); }},
        // The report dialog of the client and supplier reports and the
        // purges, and the receipts and payments of the invoice on screen.
        {"dat",
         [](Shell& s) {
             auto& d = ui::Forms::Load<dat>(s.ds, s.OpeningModeCode(), s.Main().printer());
             d.clearModeCode = [&s] { s.Main().Tag.clear(); };
             // The purge modes rewrite the detail files: every other window
             // goes first, and the invoice screen is cleared after, since
             // record numbers move under them.
             d.purgeJournals = [&s](dat& dialog) {
                 if (!s.PrepareForMaintenance(&dialog)) return;
                 const PurgeEnd end =
                     PurgeJournals(s.ds, dialog.ModeCode(), dialog.Text2.Text(), MaintenanceWaitPointer());
                 s.Main().ClearInvoiceScreen();
                 // A purge cancelled at its question or stopped by a failure
                 // leaves the dialog open for another try.
                 if (end == PurgeEnd::Cancelled || end == PurgeEnd::Failed) return;
                 if (dialog.clearModeCode) dialog.clearModeCode();
                 dialog.Unload();
             };
             d.Show();
         }},
        {"PrintInvoicePayments",
         [](Shell& s) {
             ShowInvoicePaymentsReport(s.ds, NumericValue(s.Main().Text27.Text()), s.Main().printer(), [&s] { s.Main().Tag.clear(); });
         }},
    };
    return openers;
}

const std::map<std::string, std::function<bool(const std::string&)>>& BuiltInModes()
{
    static const std::map<std::string, std::function<bool(const std::string&)>> modes = {
        {"dat", dat::Serves},
    };
    return modes;
}

} // namespace vezna
