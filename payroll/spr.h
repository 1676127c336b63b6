#pragma once
// The "Payroll Defaults" window: the payroll rates, wage bases and the
// names of the deductions and benefits, kept in the settings record.
//
//   ui::Forms::Load<spr>(ds).Show();
#include <array>

#include "payroll/defaults.h"
#include "store/window.h"

namespace vezna {

class spr : public Window {
public:
    explicit spr(DataSet& ds);

    ui::TabControl SSTab1;
    std::array<ui::TextBox, 16> Text1;
    ui::CommandButton Command1;  // "&Save"
    ui::Panel pan1;

    void ShowPayrollDefaults();
    void SavePayrollDefaults();

protected:
    void Form_Load() override { ShowPayrollDefaults(); }
    void Form_Unload(bool& cancel) override;
};

} // namespace vezna
