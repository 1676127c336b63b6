#pragma once
// The save and restore window: the eleven data files copied to the first or
// second removable medium or to a folder ("Save Data Files"), or a saved set
// copied back over them ("Restore Data Files"), plain or compressed. The
// main window opens it with the mode code "SAV" or "REST".
//
//   auto& w = ui::Forms::Load<sav>(ds, "REST");
//   w.clearModeCode = [&] { main.Tag.clear(); };
//   w.afterRestore = [&] { main.ClearInvoiceScreen(); };
//   w.Show();
#include <functional>
#include <string>

#include "store/window.h"

namespace vezna {

class sav : public Window {
public:
    sav(DataSet& ds, std::string modeCode);

    ui::Panel SSPanel1;
    ui::OptionButton Option1, Option2, Option3;
    ui::TextBox Text1;
    ui::CommandButton cmdFolder;  // the desktop's folder dialog for Other
    ui::CheckBox Check1;
    ui::CommandButton Command1;
    ui::CommandButton SSPanel3;
    ui::Panel pan1;

    // Empties the main window's mode code when a copy starts.
    std::function<void()> clearModeCode;
    // Run once the data set was loaded again after a restore.
    std::function<void()> afterRestore;

    const std::string& ModeCode() const { return mode_; }
    void Command1_Click();
    void Exit();

protected:
    void Form_Load() override;
    int HelpTopic() const override { return 260; }

private:
    void ChooseDrive();
    void ChooseOther();
    void Option3_LostFocus();
    void cmdFolder_Click();
    // The folder of the chosen medium, asking again while the medium is not
    // there; false when the user gave up or the folder was refused.
    bool TargetFolder(std::string& folder);
    void Save();
    void Restore();
    // After a failure: the message, then the window goes.
    void Failed(const std::string& text);

    std::string mode_;
    bool copied_ = false;
};

} // namespace vezna
