#pragma once
// The "Client Record" window: adds (mode "A") and edits (mode "E") clients
// and sales agents. The mode is the one it was opened in, for its whole life.
//
//   auto& w = ui::Forms::Load<rec>(ds, "E", main.Text1.Text());
//   w.clearModeCode = [&] { main.Tag.clear(); };
//   w.Show();
#include <string>

#include "receivables/clients.h"
#include "receivables/clientswindow.h"

namespace vezna {

class rec : public ClientsWindow {
public:
    // `invoiceClient`: what the invoice screen's client field holds.
    rec(DataSet& ds, std::string modeCode, std::string invoiceClient = {});

    ui::TextBox Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
    ui::Label Label13;       // " No.  " and the code
    ui::ComboBox Combo1;     // class
    ui::Panel SSPanel2;      // the agent panel
    ui::TextBox text12;      // "&Sales Agent #"
    ui::TextBox Text10;      // regular rate
    ui::TextBox text11;      // insurance rate
    ui::CheckBox Check1;     // "P&urge Record"
    ui::PictureBox Picture1; // totals
    ui::TextBox Text9;       // "Client /Agent"
    ui::ComboBox Combo6;     // pick list
    ui::CommandButton Command1;  // "Sa&ve"
    ui::CommandButton SSPanel3;  // "E&xit"
    ui::Panel pan1;

    // Runs on Exit when the window was opened for the invoice screen's
    // client: that client is read back for the invoice screen.
    std::function<void(int16_t code)> restoreInvoiceClient;

    const std::string& ModeCode() const { return mode_; }
    const ShownClient& Shown() const { return shown_; }

    void FindClientKey();
    void SelectClient();
    void Combo1_Click();
    void SaveClient();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Escape() override { Unload(); }
    int HelpTopic() const override { return 20; }

private:
    void RateLostFocus(ui::TextBox& box);
    void ShowClientFields();
    void ShowClientTotals();
    void ClearClientFields();
    void ShowCode(int16_t code);
    ClientForm form() const;

    std::string mode_;
    std::string invoiceClient_;
    ShownClient shown_;
    int16_t invoiceClientCode_ = 0;
    bool rateRefused_ = false;  // the last rate left was refused
};

} // namespace vezna
