#pragma once
// The remittance window: the sales tax of a period (mode "G", "Sales Tax
// Payable") or the payroll deductions of a period (mode "PR", "Payroll
// Remittance") paid to the supplier that stands for the government body.
// The mode is the one it was opened with; Post pays exactly what the last
// Display showed.
#include <array>

#include "payables/payableswindow.h"
#include "payables/remittance.h"
#include "platform/printer.h"

namespace vezna {

class pmt : public PayablesWindow {
public:
    pmt(DataSet& ds, Printer& printer, PayablesOpening opening);

    ui::TextBox Text11;          // payee code or letters
    ui::ComboBox Combo5;         // payee pick list
    ui::TextBox Text1;           // transaction date
    ui::TextBox Text2;           // start date
    ui::TextBox Text3;           // end date
    ui::ComboBox Combo1;         // "No Check", "Check"
    ui::TextBox Text4;           // check number
    ui::CommandButton Command4;  // "&Display"
    ui::CommandButton Command2;  // "&Post"
    std::array<ui::Panel, 4> SSPanel2;  // result lines
    ui::CommandButton SSPanel3;  // "E&xit"
    ui::Panel pan1;

    void Text11_LostFocus();
    void Combo5_Click();
    void ShowRemittanceTotals();
    void ConfirmRemittance();
    void Exit();

    RemittanceMode Mode() const { return mode_; }
    const RemittanceTotals& Shown() const { return totals_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Escape() override { Exit(); }
    int HelpTopic() const override { return 130; }

private:
    bool DateGiven(ui::TextBox& box);

    Printer& printer_;
    RemittanceMode mode_;
    RemittanceTotals totals_;
};

} // namespace vezna
