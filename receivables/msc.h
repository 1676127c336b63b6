#pragma once
// The "Miscellaneous Income" window: commissions suppliers owe the agency
// outside the invoices, kept as outstanding items until posted.
#include <array>
#include <vector>

#include "receivables/miscincome.h"
#include "receivables/clientswindow.h"

namespace vezna {

class msc : public ClientsWindow {
public:
    explicit msc(DataSet& ds);

    std::array<ui::TextBox, 7> Text1;  // agent, date, passenger, supplier, check, amount, tax
    ui::ComboBox Combo1;               // agent pick list
    ui::ListBox List1;                 // outstanding items
    ui::ComboBox Combo2;               // currency
    ui::TextBox Text2;                 // invoice
    ui::CheckBox Check1;               // "No Agent Commission"
    ui::CommandButton Command1, Command5, Command3;  // Add, Delete, Post
    ui::CommandButton SSPanel3;        // "E&xit"
    ui::Panel pan1;
    ui::Label checkLabel, taxLabel;

    // The rows of List1 with their records, in the list's order.
    const std::vector<MiscIncomeRow>& Rows() const { return rows_; }
    int16_t SelectedAgent() const { return agent_; }

    void FindAgentField();
    void SelectAgentFromList();
    void ShowMiscIncome();
    void AddClick();
    void DeleteClick();
    void PostClick();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 120; }

private:
    void RefreshMiscIncomeList();
    void ClearItemFields();
    void SwitchCheckField(bool on);
    void EndPick();
    MiscIncomeForm form() const;
    void ShowError(const RunError& e);

    std::vector<MiscIncomeRow> rows_;
    int pickedRow_ = -1;
    int16_t agent_ = 0;
};

} // namespace vezna
