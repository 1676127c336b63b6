// Start-up and shut-down of the program, and the access-code prompt.
#include <memory>

#include "app/shell.h"
#include "platform/help.h"
#include "store/accesscode.h"
#include "store/keyc.h"
#include "store/loading.h"
#include "store/maintenance.h"
#include "store/saverestore.h"

namespace vezna {

bool Shell::Start()
{
    InitMainScreen();
    if (refused_) return false;
    if (!waitingForCode_) main_.Show();
    return true;
}

void Shell::InitMainScreen()
{
    if (!instance_.Acquire(ds.CurrentFolder)) {
        refused_ = true;
        if (instance_.Failure().empty())
            main_.MsgBox("Program Already Activated!", Buttons::OK, Icon::Exclamation, ApplicationTitle);
        else
            main_.MsgBox("The Agency Folder Cannot Be Locked: " + instance_.Failure(), Buttons::OK, Icon::Stop,
                         ApplicationTitle);
        if (EndProgram) EndProgram();
        return;
    }
    // Each loading of the data files locks their folder first.
    auto dataFolderRefused = std::make_shared<bool>(false);
    ds.lockDataFolder = [this, dataFolderRefused](const std::string& folder) -> std::string {
        if (instance_.AcquireDataFolder(folder)) return "";
        *dataFolderRefused = true;
        if (instance_.Failure().empty()) return "Data Folder In Use! Another Copy Of The Program Has " + folder + " Open";
        return "The Data Folder Cannot Be Locked: " + instance_.Failure();
    };
    // A restore or a close that was stopped half way is finished first.
    try {
        FinishInterruptedRestore(ds);
    } catch (const RunError& e) {
        main_.MsgBox(SaveErrorText(e.number()), Buttons::OK, Icon::Exclamation, "Attention");
    }
    LoadDataFiles(ds);
    if (*dataFolderRefused) {
        // Told by the loading; a copy that cannot have its data set ends.
        refused_ = true;
        ds.closeAll();
        instance_.Release();
        if (EndProgram) EndProgram();
        return;
    }
    FinishInterruptedClose(ds);
    if (AccessCodeRequired(ds.Defaults)) ShowAccessCode();
    ds.minimiseMain = [this](bool minimise) {
        if (minimise) main_.showMinimized();
        else main_.showNormal();
    };

    // The invoice screen's first state, then the clock.
    main_.Load();
    Timer1.SetInterval(60000);
    Timer1.SetEnabled(true);
    if (ds.Defaults.YearEndKey == 0)
        main_.MsgBox("Enter Program Defaults under Setup", Buttons::OK, Icon::Exclamation, ApplicationTitle);
}

void Shell::ShowAccessCode()
{
    auto& k = ui::Forms::Load<keyc>(ds);
    k.showMainWindow = [this] {
        waitingForCode_ = false;
        main_.Show();
    };
    k.endProgram = [this] {
        ds.closeAll();
        instance_.Release();
        if (EndProgram) EndProgram();
    };
    waitingForCode_ = true;
    main_.hide();
    k.Show();
}

void Shell::QuitProgram()
{
    if (main_.MsgBox("Quit Program?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) return;
    main_.Unload();
}

void Shell::CloseMainScreen()
{
    if (shutDown_) return;
    shutDown_ = true;
    Timer1.SetEnabled(false);
    if (refused_) return;  // the files and the work file are the other copy's
    // The other windows go first: some of them save as they unload.
    for (ui::Form* f : ui::Forms::Loaded())
        if (f != &main_) f->Unload();
    main_.CloseInvoiceScreen();
    remform();
    instance_.Release();
    if (EndProgram) EndProgram();
}

void Shell::remform()
{
    ds.closeAll();
    ui::QuitHelp();
    ui::Forms::UnloadAll();
}

} // namespace vezna
