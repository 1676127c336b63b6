#pragma once
// The small-balance window: "C" clears small payable balances, "R" small
// invoice balances. The mode code comes from the main window at loading and
// holds for the window's life.
//
//   auto& w = ui::Forms::Load<gst>(ds, modeCode);
//   w.clearModeCode = [&] { main.Tag.clear(); };
#include <array>
#include <functional>
#include <string>

#include "payables/smallbalances.h"
#include "store/window.h"

namespace vezna {

class gst : public Window {
public:
    gst(DataSet& ds, std::string modeCode);

    ui::TextBox Text1; // accounting date
    ui::TextBox Text2; // maximum balance
    ui::TextBox Text3; // minimum balance
    std::array<ui::Panel, 2> pan2; // FOD and USD totals
    ui::CommandButton Command4, Command2;
    ui::CommandButton SSPanel3;
    ui::Panel pan1;

    std::function<void()> clearModeCode;

    void ShowSmallBalances();
    void ClearSmallBalances();
    void ExitWindow();

    const SmallBalanceLimits& Limits() const { return limits_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Escape() override { ExitWindow(); }
    int HelpTopic() const override { return mode_ == SmallBalanceMode::Payables && known_ ? 100 : 50; }

private:
    void close();

    bool known_ = false;
    SmallBalanceMode mode_ = SmallBalanceMode::Payables;
    // The limits of the last Display: Clear clears what was shown.
    SmallBalanceLimits limits_;
};

} // namespace vezna
