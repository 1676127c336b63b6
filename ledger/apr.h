#pragma once
// The ledger report dialog "Select": the parameters of the general ledger
// ("L"), the general journal ("J"), the income statement ("P") and the
// balance sheet ("B"), and the report started to the display window or to
// paper. The main window opens it with the mode code of the menu item.
//
//   auto& w = ui::Forms::Load<apr>(ds, "L", printer);
//   w.clearModeCode = [&] { main.Tag.clear(); };
//   w.Show();
#include <functional>
#include <string>

#include "ledger/reports.h"
#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

class apr : public Window {
public:
    apr(DataSet& ds, std::string modeCode, Printer& printer);

    ui::ComboBox Combo1;  // month
    ui::Label Label1, Label2, Label3, Label4;
    ui::TextBox Text1, Text2;  // start and end dates
    ui::TextBox Text3, Text4;  // start and end accounts
    ui::Frame SSPanel1;
    ui::OptionButton Option1, Option2;  // "&Display", "&Print"
    ui::CommandButton Command1;
    ui::CommandButton SSPanel3;
    ui::Panel pan1;

    // Empties the main window's mode code (Exit, and a report that ends
    // early).
    std::function<void()> clearModeCode;

    const std::string& ModeCode() const { return mode_; }
    // What the report reads of the dialog.
    LedgerReportParams Params() const;

    void RunLedgerReport();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 250; }
    void showEvent(QShowEvent* e) override;

private:
    std::string mode_;
    Printer& printer_;
};

// The account list on paper, inside the common print-error handling (the
// main window's "Account Listing", once "Print List of Accounts?" is
// answered Yes). True when it was printed.
bool PrintAccountListing(DataSet& ds, Printer& printer);

} // namespace vezna
