#pragma once
// The "Payables Register" window: a supplier's open items in the top list,
// the items to pay in the bottom list, part payments, and Accept, which pays
// them with one payment and, if asked, one check. The rows of both lists
// carry their records' numbers and amounts in the register beside them.
#include "payables/payableswindow.h"
#include "payables/register.h"
#include "platform/printer.h"

namespace vezna {

class chq : public PayablesWindow {
public:
    chq(DataSet& ds, Printer& printer, PayablesOpening opening);

    ui::TextBox Text4;           // supplier code or letters
    ui::ComboBox Combo2;         // supplier pick list
    ui::TextBox Text2;           // payment date
    ui::Label Label1;            // the top list's header
    ui::ListBox List1;           // open items
    ui::ListBox List2;           // the selection
    ui::ComboBox Combo1;         // "No Check", "Print Check"
    ui::ComboBox Combo3;         // "Accounting Date", "Departure Date"
    ui::TextBox Text3;           // part payment
    ui::TextBox Text1;           // check number
    ui::Label Label3;            // total
    ui::Label Label2;            // count
    ui::CommandButton Command1;  // "&Delete"
    ui::CommandButton Command2;  // "&Redo"
    ui::CommandButton Command3;  // "&Accept"
    ui::CommandButton SSPanel3;  // "E&xit"
    ui::Panel pan1;

    void Text4_LostFocus();
    void Combo2_Click();
    void ListSupplierPayables();
    void List1_Click();
    void List2_Click();
    void Delete();
    void Redo();
    void Accept();
    void Exit();

    const PayablesRegister& Register() const { return register_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 100; }

private:
    void ShowTotal(int width);
    void ShowSelection();
    void ClearDisplays();
    void ShowCounter();

    Printer& printer_;
    PayablesRegister register_;
    bool fod_ = false;
};

} // namespace vezna
