#pragma once
// The "Employee Record" window: adds employees (mode "APAY") or edits the
// one looked up (mode "EPAY"), on three tabs.
//
//   auto& w = ui::Forms::Load<prl>(ds, "EPAY");
//   w.clearModeCode = [&] { main.Tag.clear(); };
//   w.Show();
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "payroll/employees.h"
#include "store/window.h"

namespace vezna {

class prl : public Window {
public:
    prl(DataSet& ds, std::string modeCode);

    ui::TabControl SSTab1;
    std::array<ui::TextBox, 22> Text1;
    ui::ComboBox Combo1;   // employees the look-up found
    ui::Label Label1_22;   // " No. " and the employee number
    ui::CheckBox Check4;   // "Hold Vac. Pay"
    ui::Label Label2;      // "Decimal% [ .##]"
    ui::TextBox Text2;     // vacation pay rate
    ui::CheckBox Check3;   // "Married"
    ui::CheckBox Check2;   // "Include FUTA"
    ui::CheckBox Check1;   // "&Purge Employee"
    ui::CommandButton Command1;  // "&Save "
    ui::CommandButton SSPanel3;  // "E&xit"
    ui::Panel pan1;

    std::function<void()> clearModeCode;

    const std::string& ModeCode() const { return mode_; }
    const ChosenEmployee& Shown() const { return shown_; }

    void Text1_0_LostFocus();
    void Combo1_Click();
    void Check4_Click();
    void SaveEmployee();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_MouseMove() override { HoverFieldHint(18); }
    int HelpTopic() const override { return 160; }
    void showEvent(QShowEvent* e) override;

private:
    void ResetEmployeeForm();
    void ShowEmployee();
    // upcode: shows the number a new employee will take.
    void ShowNextEmployeeNumber();
    void showNumber(const std::string& prefix, int16_t number);
    EmployeeForm form() const;
    void fillList(const std::vector<EmployeeItem>& items);

    std::string mode_;
    ChosenEmployee shown_;
    int16_t number_ = 0;  // the number the label shows
    std::vector<EmployeeItem> items_;
};

} // namespace vezna
