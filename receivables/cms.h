#pragma once
// The "Agent Commissions" window: one agent's invoices with commission
// outstanding, the ones chosen for the statement, deductions and comments,
// and the print of a test or final statement.
#include <vector>

#include "receivables/commissions.h"
#include "receivables/clientswindow.h"

namespace vezna {

class cms : public ClientsWindow {
public:
    cms(DataSet& ds, Printer& prn);

    ui::TextBox Text8, Text9;  // start and end of the travel period
    ui::TextBox Text11;        // agent
    ui::ComboBox Combo5;       // agent pick list
    ui::TextBox Text1;         // "Acc't Date"
    ui::Panel headings;        // over List1
    ui::ListBox List1, List2;
    ui::CommandButton Command1, Command5, Command4;  // All, Redo, Delete
    ui::TextBox Text5, Text6;        // comments
    ui::TextBox Text2, Text3, Text4; // deductions
    ui::ComboBox Combo2;       // "Check", "No Check"
    ui::TextBox Text7;         // check number
    ui::ComboBox Combo3;       // "USD", "FOD"
    ui::ComboBox Combo1;       // "Test ", "Final"
    ui::CheckBox Check1;       // "Dep. Date"
    ui::CommandButton Command2;  // "&Print"
    ui::CommandButton SSPanel3;  // "E&xit"
    ui::Panel pan1;

    const std::vector<CommissionRow>& Rows1() const { return rows1_; }
    const std::vector<CommissionRow>& Rows2() const { return rows2_; }
    int32_t AgentRecordNo() const { return agentRecordNo_; }

    void Text11_KeyPress(int& key);
    void FindAgentField();
    void Combo5_Click();
    // getivc: lists the agent's invoices with commission outstanding in the
    // period chosen on the window.
    void ListAgentInvoices();
    void List1_Click();
    void SelectAllInvoices();
    void RemoveSelectedInvoice();
    void RedoInvoiceSelection();
    void ConfirmFinalMode();
    void PrintCommissionsClick();
    void ClearCommissionFields();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 70; }

private:
    void ShowRows(ui::ListBox& list, const std::vector<CommissionRow>& rows);
    void MoveToChosen(const CommissionRow& row);
    void ShowCounter();
    StatementForm form() const;

    Printer& prn_;
    std::vector<CommissionRow> rows1_, rows2_;
    int32_t agentRecordNo_ = 0;
};

} // namespace vezna
