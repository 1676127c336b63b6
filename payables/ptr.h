#pragma once
// The "Accounts Payable Transactions" window: one payable entered and posted
// at once, paid by a printed check, by one written outside, or held for the
// payables register. It remembers the record number of the supplier chosen.
#include <functional>

#include "payables/payable.h"
#include "payables/payableswindow.h"
#include "platform/printer.h"

namespace vezna {

class ptr : public PayablesWindow {
public:
    ptr(DataSet& ds, Printer& printer, PayablesOpening opening);

    ui::TextBox Text10;        // date
    ui::TextBox Text17;        // supplier code or letters
    ui::ComboBox Combo4;       // supplier pick list
    ui::TextBox Text11;        // account
    ui::ComboBox Combo3;       // account pick list
    ui::TextBox Text12;        // total amount
    ui::TextBox Text15;        // check number
    ui::TextBox Text13;        // sales tax
    ui::TextBox Text14;        // reference
    ui::TextBox Text16;        // description
    ui::ComboBox Combo2;       // currency
    ui::ComboBox Combo6;       // check choice
    ui::CommandButton Command3;  // "&Post"
    ui::CommandButton SSPanel3;  // "E&xit"
    ui::CommandButton SSCommand1_0, SSCommand1_1;  // calculator, calendar
    ui::PictureBox Picture2;   // "Jrn #"
    ui::Panel pan1;

    void Text17_LostFocus();
    void Combo4_Click();
    void Text11_LostFocus();
    void Combo3_Click();
    void Text12_KeyPress(int& key);
    void Combo2_Click();
    void PostClick();
    void Exit();

    int32_t SupplierRecordNo() const { return supplierRecordNo_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 90; }

private:
    CheckChoice Choice() const;
    void ShowAccountLine(int16_t account);
    void RefuseAccount();
    void ClearAfterPosting();

    Printer& printer_;
    int32_t supplierRecordNo_ = 0;
    bool fod_ = false;
};

} // namespace vezna
