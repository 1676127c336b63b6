#pragma once
// The "Payroll Transactions" window: one employee paid (or a pay reversed)
// at a time, with a summary to agree to, the pay check and the posting.
//
//   auto& w = ui::Forms::Load<prp>(ds, printer);
//   w.Show();
#include <array>
#include <string>
#include <vector>

#include "payroll/employees.h"
#include "payroll/paying.h"
#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

class prp : public Window {
public:
    prp(DataSet& ds, Printer& printer);

    std::array<ui::TextBox, 7> Text1;  // date, employee, amount, commission, add amount, total pay, check no.
    ui::ComboBox Combo1;               // employees found
    ui::TextBox Text2;                 // period
    ui::ComboBox Combo4;               // "No Check", "Print Check"
    ui::CheckBox Check1;               // "Pay Holiday"
    ui::CheckBox Check2;               // "Reverse Pay"
    ui::Label Label1;                  // held vacation pay
    ui::ListBox List1;                 // summary
    ui::PictureBox Picture1;           // "Jour # "
    ui::CommandButton Command1;        // "C&ontinue"
    ui::CommandButton Command3;        // "&Clear"
    ui::CommandButton SSPanel3;        // "E&xit"
    ui::Panel pan1;

    const ChosenEmployee& Chosen() const { return chosen_; }

    void Text1_1_LostFocus();
    void Combo1_Click();
    void Text1_4_LostFocus();
    void Check1_Click();
    void PostPay();
    void ClearPayForm();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 170; }

private:
    double box(int i) const;
    void setBox(ui::TextBox& b, double value);
    void takeEmployee(const ChosenEmployee& e);
    void showHeldVacation(const EmployeeRecord& e);

    Printer& printer_;
    ChosenEmployee chosen_;
    std::vector<EmployeeItem> items_;
    // The Add Amount already in Total Pay, so leaving its box again does not
    // add it twice.
    double added_ = 0;
};

} // namespace vezna
