#pragma once
// The "Account Balance Adjustment" window: one account put right by one
// dated, one-sided amount.
//
//   ui::Forms::Load<bln>(ds).Show();
#include "store/window.h"

namespace vezna {

class bln : public Window {
public:
    explicit bln(DataSet& ds);

    ui::TextBox Text1;  // adjustment date
    ui::TextBox Text2;  // account number, or the first letters of a name
    ui::ComboBox Combo1;
    ui::TextBox Text4;  // signed amount
    ui::TextBox Text5;  // description
    ui::CommandButton Command1;
    ui::CommandButton SSPanel3;
    ui::Panel pan1;

    void FindAdjustAccount();
    void SelectAdjustAccount();
    void SaveBalanceAdjustment();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 230; }

private:
    void Forget();
};

} // namespace vezna
