#pragma once
// The "Payroll Detail" window: the date range, all employees or one, and
// the pay list to the display or to paper. The main window opens it with
// the mode code "LP".
//
//   auto& w = ui::Forms::Load<pdt>(ds, "LP", printer);
//   w.clearModeCode = [&] { main.Tag.clear(); };
//   w.Show();
#include <functional>
#include <string>
#include <vector>

#include "payroll/employees.h"
#include "payroll/paylist.h"
#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

class pdt : public Window {
public:
    pdt(DataSet& ds, std::string modeCode, Printer& printer);

    ui::TextBox Text1;          // "&Start Date"
    ui::TextBox Text2;          // "&End Date"
    ui::ComboBox Combo1;        // "All ", "Single "
    ui::Label Label3;           // "Employee"
    ui::TextBox Text3;          // employee number or letters of the last name
    ui::ComboBox Combo2;        // employees found
    ui::Frame Frame1;
    ui::OptionButton Option1;   // "&Display"
    ui::OptionButton Option2;   // "&Print"
    ui::CommandButton Command1; // "&Continue"
    ui::CommandButton SSPanel3; // "E&xit"
    ui::Panel pan1;

    std::function<void()> clearModeCode;

    PayListParams Params() const;
    void Combo1_Click();
    void Text3_LostFocus();
    void Combo2_Click();
    void PrintPayrollList();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 190; }
    void showEvent(QShowEvent* e) override;

private:
    void showEmployeeBox(bool on);

    std::string mode_;
    Printer& printer_;
    std::vector<EmployeeItem> items_;
    bool closing_ = false;
};

} // namespace vezna
