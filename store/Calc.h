/*
 * Declares a window whose state between clicks is a running value, a pending operator and the kind
 * of the last press, with the readout's text serving as the operand being entered.
 */
#pragma once
// The four-function calculator. Its keys are typed into `pctKeyTrap`, which
// holds the focus and presses the matching buttons.
#include <array>

#include "store/window.h"

namespace vezna {

class Calc : public Window {
public:
    explicit Calc(DataSet& ds);

    std::array<ui::CommandButton, 10> cmdNumber;
    ui::CommandButton cmdDecimal, cmdCancel, cmdCancelEntry, cmdPercent;
    std::array<ui::CommandButton, 5> cmdOperator;  // + - * / =
    ui::Label lblReadout;
    ui::PictureBox pctKeyTrap;
    ui::Panel pan1;

    std::string Readout() const { return lblReadout.Caption(); }

protected:
    void Form_Load() override;

private:
    void Number_Click(int index);
    void Decimal_Click();
    void Operator_Click(int index);
    void Percent_Click();
    void Cancel_Click();
    void CancelEntry_Click();
    void pctKeyTrap_KeyPress(int& key);

    double ValueOf(std::string text) const;
    std::string TextOf(double value) const;

    // The running result, and the base of a percentage.
    double op1_ = 0;
    double op2_ = 0;
    bool decimalFlag_ = false;
    // Operands gathered: a second one triggers the calculation, which sets this back to 1.
    int numOps_ = 0;
    // NONE, NUMS, OPS or CE.
    std::string lastInput_ = "NONE";
    std::string opFlag_;
    char separator_ = '.';
};

} // namespace vezna
