#pragma once
// The "Refund Check" window, shown after an edited invoice's save left money
// owed back to the client (RefundAmount above 0): the payee, the amount and
// the currency, a printed check or a refund recorded for reference only.
// Whoever opens it hands it the invoice just saved and the amount owed back;
// it keeps both for its life.
//
//   auto& w = ui::Forms::Load<rfd>(ds, printer, savedInvoice, amount);
//   w.Show();
#include "invoicing/refund.h"
#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

class rfd : public Window {
public:
    rfd(DataSet& ds, Printer& printer, const InvoiceRecord& invoice, double amount);

    ui::Frame SSFrame1;
    ui::TextBox Text1;                 // payee
    ui::Label Label2, Label5;          // "Amount", the amount
    ui::Label Label3;                  // "FOD" or "USD"
    ui::ComboBox Combo1;               // "No Check", "Check"
    ui::Label Label1;                  // "&Check #"
    ui::TextBox Text3;                 // the check number
    ui::Label Label4;
    ui::CommandButton Command1;        // "&Ok"
    ui::CommandButton SSPanel3;        // "E&xit"

    void LoadRefund();
    void Combo1_Click();
    void Text3_LostFocus();
    void IssueRefund();
    void Exit();

    bool CheckChosen() const { return Combo1.Text() == "Check"; }

protected:
    void Form_Load() override { LoadRefund(); }
    void Form_Escape() override { Exit(); }
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 50; }

private:
    void ShowCounter();

    Printer& printer_;
    const InvoiceRecord invoice_;
    const double amount_;
    bool fod_ = false;
    bool recorded_ = false;
};

} // namespace vezna
