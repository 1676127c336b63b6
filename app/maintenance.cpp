// The coordination of maintenance: a job that moves records under every
// window runs with the invoice screen idle and every other window closed.
#include <QApplication>

#include "app/openers.h"
#include "app/shell.h"

namespace vezna {

MaintenanceEffects MaintenanceWaitPointer()
{
    return {[](bool wait) {
        if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }};
}

bool Shell::PrepareForMaintenance(const ui::Form* keep)
{
    if (main_.NewMode() || main_.EditMode()) {
        main_.MsgBox("Save or Clear the Invoice Before Proceeding", Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }
    for (ui::Form* f : ui::Forms::Loaded())
        if (f != &main_ && f != keep) f->Unload();
    // A window that would not go (it asked and was kept) keeps its records.
    for (ui::Form* f : ui::Forms::Loaded())
        if (f != &main_ && f != keep) return false;
    return true;
}

void Shell::RunMaintenance(const std::function<void()>& job)
{
    if (!PrepareForMaintenance()) return;
    job();
    main_.ClearInvoiceScreen();
}

void Shell::PurgeYearEnd()
{
    if (ds.Defaults.YearEndKey == 0 &&
        main_.MsgBox("WARNING! Purging Will Delete ALL Entries", Buttons::OKCancel, Icon::Stop, "Attention!") !=
            Answer::OK)
        return;
    Open("YearEndClose");
}

} // namespace vezna
