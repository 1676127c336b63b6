#pragma once
// The access-code dialog "Enter Access Code", shown at start when the
// settings hold a code; the main window appears only once it is typed.
//
//   if (AccessCodeRequired(ds.Defaults)) {
//       auto& k = ui::Forms::Load<keyc>(ds);
//       k.showMainWindow = [this] { show(); };
//       k.Show();
//       hide();
//   }
#include <functional>
#include <string>

#include "store/window.h"

namespace vezna {

class keyc : public Window {
public:
    explicit keyc(DataSet& ds);

    ui::Frame SSPanel1;
    ui::TextBox Text1;
    ui::CommandButton cmd2;
    ui::Panel SSPanel3;

    // Run when the right code was typed.
    std::function<void()> showMainWindow;
    // Run by Exit, Esc and the close box; by default all files are closed
    // and the program ends.
    std::function<void()> endProgram;

    // The code typed so far, as the field holds it.
    const std::string& Code() const { return code_; }

protected:
    void Form_Load() override;
    void Form_Escape() override { SSPanel3_Click(); }
    void closeEvent(QCloseEvent* e) override;
    void reject() override { SSPanel3_Click(); }

private:
    void Text1_Change();
    void cmd2_Click();
    void SSPanel3_Click();
    void ClearCode();

    std::string code_;
    bool ending_ = false;
};

} // namespace vezna
