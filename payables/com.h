#pragma once
// The commission breakdown window ("Supplier Commission Breakdown By
// Class"): the base cost and commission of a period's invoice lines by
// supplier class, in its own list or on paper.
//
//   ui::Forms::Load<com>(ds, printer).Show();
#include <array>

#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

class com : public Window {
public:
    com(DataSet& ds, Printer& printer);

    std::array<ui::Label, 2> Label1;
    ui::TextBox Text1; // start date
    ui::TextBox Text2; // end date
    ui::ComboBox Combo1; // "Display" or "Print"
    ui::Frame SSPanel1;  // its caption is the list's column heading
    ui::ListBox List1;
    ui::CommandButton Command1;
    ui::CommandButton SSPanel3;
    ui::Panel pan1;

    void PrintCommissionByClass();
    void ExitWindow();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 140; }

private:
    Printer& printer_;
};

} // namespace vezna
