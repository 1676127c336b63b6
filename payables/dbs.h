#pragma once
// The ticket settlement window (" ARC Detail"): the open airline and rail
// tickets of a period, the tickets picked for the clearing-house report, and
// its summary as a test run or as the final run.
//
//   auto& w = ui::Forms::Load<dbs>(ds, printer);
//   w.clearModeCode = [&] { main.Tag.clear(); };
//   w.restoreMainWindow = [&] { main.showNormal(); };
#include <array>
#include <functional>

#include "payables/settlement.h"
#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

class dbs : public Window {
public:
    dbs(DataSet& ds, Printer& printer);

    // 0 start date, 1 end date, 2 accounting date, 7 list total, 8 bank
    // total, 9 variance; the others are not used.
    std::array<ui::TextBox, 10> Text1;
    ui::ComboBox Combo1; // "Display" or "Print "
    ui::ComboBox Combo2; // "Test" or "Final"
    ui::Panel SSPanel4;  // the lists' column heading
    ui::ListBox List1;   // the period's tickets, or the summary
    ui::ListBox List2;   // the tickets picked
    ui::CommandButton Command5, Command4, Command3, Command2, Command1;
    ui::CommandButton SSPanel3;
    ui::Panel pan1;

    std::function<void()> clearModeCode;
    std::function<void()> restoreMainWindow;

    const ArcSelection& Selection() const { return sel_; }

    void ListArcTransactions();
    void PickRow(int row);
    void PickAll();
    void Redo();
    void DeletePicked();
    void Finish();
    // dobsp: the summary of the picked tickets (public, as the main window may ask
    // for it).
    void ShowPickedSummary();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 110; }

private:
    void showLists();
    void recomputeVariance();
    void endMode();

    Printer& printer_;
    ArcSelection sel_;
};

} // namespace vezna
