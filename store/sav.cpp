/*
 * Runs the dialog that copies the data files out to a removable medium or folder, or back in, as
 * the mode code given at construction says. The constructor wires hints, handlers and layout;
 * Form_Load then sets the captions and starting choices. The option handlers show or hide the
 * folder field, and Command1_Click leads to Save or Restore, each of which gets a folder from
 * TargetFolder before handing the copying to the store functions. A refused copy leaves the window
 * open for another try, a run-time error closes it, and success sets copied_, after which the
 * button does nothing more.
 */
#include "store/sav.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/media.h"
#include "store/recordfile.h"
#include "store/saverestore.h"

namespace vezna {

namespace {

// SaveErrorText turns this number into its message; TargetFolder shows it without an error having
// been thrown.
constexpr int ErrDiskNotReady = 71;

HintTable SaveHints(const std::string& mode)
{
    // Hint 1 serves the drive options, hint 2 the folder field and its button. A mode other than
    // SAV gets the restore wording.
    return {
        {1, mode == "SAV" ? " Select drive for file destination" : " Select drive containing files"},
        {2, " Enter Full Path - [d:\\dir\\] or [\\dir\\dir\\]"},
    };
}

// A folder typed the old way ("\dir\dir\") is the same folder here.
std::string TypedFolder(const std::string& text)
{
    std::string f(TrimBlanks(text));
    std::replace(f.begin(), f.end(), '\\', '/');
    return f;
}

} // namespace

sav::sav(DataSet& ds, std::string modeCode) : Window(ds, "sav"), mode_(std::move(modeCode))
{
    // Reads mode_, not modeCode, which has been moved from by now.
    SetHints(SaveHints(mode_));
    SetStatusPanel(pan1);
    // Nothing else may change the files while they are copied.
    setModal(true);

    Option1.SetCaption("&Drive [A]");
    Option2.SetCaption("D&rive [B]");
    Option3.SetCaption("&Other");
    Text1.setMaxLength(255);
    // Folder names here tell upper from lower case: the field takes the keys
    // as typed, never turned to capitals.
    cmdFolder.SetCaption("&Folder...");
    Command1.SetCaption("&Continue");
    SSPanel3.SetCaption("E&xit");

    Option1.Click = [this] { ChooseDrive(); };
    Option2.Click = [this] { ChooseDrive(); };
    Option3.Click = [this] { ChooseOther(); };
    Option3.LostFocus = [this] { Option3_LostFocus(); };
    cmdFolder.Click = [this] { cmdFolder_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    SSPanel3.Click = [this] { Exit(); };

    for (ui::OptionButton* o : {&Option1, &Option2, &Option3}) Hint(*o, 1);
    Hint(Text1, 2);
    Hint(cmdFolder, 2);
    SSPanel1.MouseMove = [this] { HoverFieldHint(0); };

    // Qt parents own the layouts made here, so none is deleted by hand; the widgets placed in them
    // are members of the window.
    auto* drives = new QGridLayout(&SSPanel1);
    drives->addWidget(&Option1, 0, 0, 1, 2);
    drives->addWidget(&Option2, 1, 0, 1, 2);
    drives->addWidget(&Option3, 2, 0, 1, 2);
    drives->addWidget(&Text1, 3, 0);
    drives->addWidget(&cmdFolder, 3, 1);
    drives->addWidget(&Check1, 4, 0, 1, 2);
    drives->setColumnStretch(0, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Command1);
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(&SSPanel1);
    l->addLayout(buttons);
    l->addWidget(&pan1);
    resize(380, 220);
}

void sav::Form_Load()
{
    CenterForm();
    const bool saving = mode_ == "SAV";
    SetCaption(saving ? "Save Data Files" : "Restore Data Files");
    Check1.SetCaption(saving ? "Compress" : "Expand");
    Option1.SetValue(true);
    Check1.SetValue(1);
    Text1.SetVisible(false);
    cmdFolder.SetVisible(false);
}

void sav::ChooseDrive()
{
    // A Click that arrives with neither drive selected changes nothing, so the folder field stays
    // as Other left it.
    if (!Option1.Value() && !Option2.Value()) return;
    Text1.SetVisible(false);
    cmdFolder.SetVisible(false);
    DrawFocusBox(Text1, 0);
    Command1.SetFocus();
}

void sav::ChooseOther()
{
    if (!Option3.Value()) return;
    Text1.SetVisible(true);
    cmdFolder.SetVisible(true);
    Text1.SetFocus();
    // The earlier text is selected, so the first key typed replaces it.
    Text1.selectAll();
}

void sav::Option3_LostFocus()
{
    // Moving on to the folder field or its button leaves Other selected, and both must stay
    // visible; they are hidden only when the choice itself has changed.
    if (Option3.Value()) return;
    Text1.SetVisible(false);
    cmdFolder.SetVisible(false);
    Command1.SetFocus();
}

void sav::cmdFolder_Click()
{
    const std::string chosen =
        ui::ChooseFolder(this, mode_ == "SAV" ? "Save Data Files" : "Restore Data Files", TypedFolder(Text1.Text()));
    if (chosen.empty()) return;
    Text1.SetText(chosen);
    Text1.SetFocus();
}

bool sav::TargetFolder(std::string& folder)
{
    if (Option3.Value()) {
        folder = TypedFolder(Text1.Text());
        if (folder.empty()) {
            MsgBox("Enter Full Path of the Folder", Buttons::OK, Icon::Exclamation, "Attention");
            Text1.SetFocus();
            return false;
        }
        // Whether the typed folder exists is not checked here; a missing one shows up when the
        // copy begins.
        return true;
    }
    // Media are counted from 0: the second drive asks for medium 1, otherwise medium 0 is taken.
    const size_t medium = Option2.Value() ? 1 : 0;
    for (;;) {
        folder = ui::RemovableMedium(medium);
        if (!folder.empty()) return true;
        // A medium can be put in meanwhile; OK looks again.
        if (MsgBox(SaveErrorText(ErrDiskNotReady), Buttons::OKCancel, Icon::Exclamation, "Attention") != Answer::OK)
            return false;
    }
}

void sav::Command1_Click()
{
    if (copied_) return;
    if (mode_ == "SAV") {
        Save();
    } else if (mode_ == "REST") {
        // A restore replaces the live files, so it takes two confirmations; Cancel at either one
        // leaves before a folder is looked for.
        if (MsgBox("Replace Current Files with Backups?", Buttons::OKCancel, Icon::Stop, "Attention!") != Answer::OK)
            return;
        if (MsgBox("Are You Sure?", Buttons::OKCancel, Icon::Stop, "Attention") != Answer::OK) return;
        Restore();
    }
}

void sav::Failed(const std::string& text)
{
    MsgBox(text, Buttons::OK, Icon::Exclamation, "Attention");
    Unload();
}

void sav::Save()
{
    std::string folder;
    if (!TargetFolder(folder)) return;
    // Called only once a folder is settled, so giving up in TargetFolder leaves the mode code
    // alone.
    if (clearModeCode) clearModeCode();
    try {
        // Lives only inside the try block, so it is destroyed before a handler shows its message.
        ui::WaitCursor wait;
        SaveDataFiles(ds, folder, Check1.Value() == 1);
    } catch (const SaveRefused& e) {
        // The window stays open and copied_ stays false, so another folder can be tried at once.
        MsgBox(e.what(), Buttons::OK, Icon::Exclamation, "Attention");
        return;
    } catch (const RunError& e) {
        Failed(SaveErrorText(e.number()));
        return;
    }
    copied_ = true;
    Command1.SetCaption("Y");
}

void sav::Restore()
{
    std::string folder;
    if (!TargetFolder(folder)) return;
    if (clearModeCode) clearModeCode();
    try {
        ui::WaitCursor wait;
        RestoreDataFiles(ds, folder, Check1.Value() == 1);
    } catch (const SaveRefused& e) {
        MsgBox(e.what(), Buttons::OK, Icon::Exclamation, "Attention");
        return;
    } catch (const RunError& e) {
        // A run-time error can come after some live files were replaced and the data set was
        // loaded again, so the main window is told here too. A refusal comes before any live file
        // is replaced and skips this.
        if (afterRestore) afterRestore();
        Failed(SaveErrorText(e.number()));
        return;
    }
    copied_ = true;
    Command1.SetCaption("Y");
    if (afterRestore) afterRestore();
}

void sav::Exit()
{
    Command1.SetCaption("");
    Unload();
}

} // namespace vezna
