#pragma once
// The report dialog "Select": the parameters of the client and supplier
// reports and the invoice aging, and the cut-off date of a purge of the
// detail files. The main window opens it with the mode code of the menu
// item; the dialog keeps that code, and the client or supplier chosen in it,
// for its whole life.
//
//   auto& d = ui::Forms::Load<dat>(ds, "INV1", printer);
//   d.clearModeCode = [&] { main.Tag.clear(); };
//   d.Show();
#include <functional>
#include <string>

#include "store/window.h"
#include "payables/supplierreports.h"
#include "platform/printer.h"
#include "receivables/clientreports.h"

namespace vezna {

class dat : public Window {
public:
    dat(DataSet& ds, std::string modeCode, Printer& printer);

    ui::Label Label1, Label2, Label3, Label4;
    ui::TextBox Text1, Text2;  // start and end dates
    ui::ComboBox Combo1;       // currency
    ui::ComboBox Combo2;       // the report's first choice
    ui::ComboBox Combo3;       // which records
    ui::ComboBox Combo4;       // date basis of the supplier detail
    ui::TextBox Text11;        // client, agent or supplier key
    ui::ComboBox Combo5;       // pick list and the chosen record
    ui::TextBox Text3;         // agent number of the chosen client
    ui::Frame SSPanel1;
    ui::OptionButton Option1, Option2;  // "&Display", "&Print"
    ui::CommandButton Command1;         // "&Continue"
    ui::CommandButton SSPanel3;         // "E&xit"
    ui::Panel pan1;

    // Empties the main window's mode code (Exit, Esc and every report's end).
    std::function<void()> clearModeCode;

    // The purge of the detail files, given by the shell: it reads the mode
    // code and the cut-off date in Text2, asks, purges and closes the dialog.
    // Unset, Continue on a purge code does nothing.
    std::function<void(dat&)> purgeJournals;

    // The mode codes that run a report, and those that run the purge.
    static bool IsReportCode(const std::string& code);
    static bool IsPurgeCode(const std::string& code);
    // Whether the dialog does the job of that code.
    static bool Serves(const std::string& code);

    const std::string& ModeCode() const { return mode_; }
    const ChosenRecord& Chosen() const { return chosen_; }
    // What the reports read of the dialog.
    ClientReportParams ClientParams() const;
    SupplierReportParams SupplierParams() const;

    void FindClientOrSupplier();
    void Combo2_Click();
    void Combo3_Click();
    void Combo5_Click();
    void RunReport();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Escape() override { Exit(); }
    int HelpTopic() const override { return mode_ == "SUP" ? 140 : 80; }
    void showEvent(QShowEvent* e) override;

private:
    bool Suppliers() const { return mode_ == "SUD"; }
    void ShowKeyFields(bool on);
    // Refuses a missing key: beep, empty the field, focus it.
    void RefuseKey();
    // The record a report of one client or supplier needs, settled at
    // Continue; false when it refused.
    bool SettleChosen();
    bool Choose(int32_t number);
    void RunOutput(std::function<bool(ReportSink&)> report);

    std::string mode_;
    Printer& printer_;
    ChosenRecord chosen_;
};

} // namespace vezna
