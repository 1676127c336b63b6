#pragma once
// The "Receivables Transactions - Cash Only" window: money received from a
// client or sales agent, applied to an invoice or credited to an account.
//
//   auto& w = ui::Forms::Load<rtr>(ds, main.Text1.Text(), main.Text27.Text());
//   w.invoiceOnScreen = [&] { return main.EditMode() ? <invoice edited> : 0; };
//   w.Show();
#include <functional>
#include <string>

#include "receivables/receipts.h"
#include "receivables/clientswindow.h"

namespace vezna {

class rtr : public ClientsWindow {
public:
    rtr(DataSet& ds, std::string invoiceClient = {}, std::string invoiceNumber = {});

    ui::TextBox Text14;   // date
    ui::TextBox Text9;    // client
    ui::ComboBox Combo6;  // client pick list
    ui::TextBox Text15;   // account
    ui::ComboBox Combo2;  // account pick list
    ui::TextBox Text16;   // total amount
    ui::TextBox Text17;   // sales tax
    ui::TextBox Text18;   // invoice
    ui::TextBox Text19;   // check
    ui::TextBox Text20;   // description
    ui::ComboBox Combo3;  // currency
    ui::ComboBox Combo4;  // bank
    ui::ComboBox Combo5;  // deposit kind
    ui::PictureBox Picture2;  // "Jrn #"
    ui::CommandButton Command3;  // "Pos&t"
    ui::CommandButton SSPanel3;  // "E&xit"
    std::array<ui::CommandButton, 2> SSCommand1;  // calculator, calendar
    ui::Panel pan1;

    // The invoice the invoice screen is editing, 0 when none.
    std::function<int32_t()> invoiceOnScreen;

    int32_t ClientRecordNo() const { return clientRecordNo_; }

    void FindClientField();
    void SelectClientFromList();
    void FindAccountField();
    void SelectAccountFromList();
    void ShowJournalNumber();
    void PostReceiptClick();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 20; }

private:
    void PutAccount(int16_t number);
    void RefuseAccount();
    void ClearEntryFields();

    std::string invoiceClient_, invoiceNumber_;
    int16_t client_ = 0;
    int32_t clientRecordNo_ = 0;
};

} // namespace vezna
