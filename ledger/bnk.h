#pragma once
// The "Bank Reconciliation" window: the holding account's unreconciled
// ledger lines up to a statement date, the lines picked as on the statement,
// and their net amount moved to the deposit account on Accept.
//
//   ui::Forms::Load<bnk>(ds, printer).Show();
#include "ledger/reconcile.h"
#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

class bnk : public Window {
public:
    bnk(DataSet& ds, Printer& printer);

    ui::ComboBox Combo1;  // bank
    ui::ComboBox Combo2;  // "No Listing" or "Print List "
    ui::TextBox Text3;    // statement ending date
    ui::TextBox Text1;    // deposit date
    ui::CommandButton Command5;
    ui::Panel heading;    // over the lists
    ui::ListBox List1;    // candidates
    ui::ListBox List2;    // selected lines
    ui::Label Label1;     // holding balance after the transfers
    ui::Label Label7;     // deposit balance after the transfers
    ui::Label Label3;     // net value of the selected lines
    ui::Label Label2;     // count
    ui::CommandButton Command1, Command2, Command3;
    ui::CommandButton SSPanel3;
    ui::Panel pan1;

    const Reconciliation& State() const { return r_; }

    void ShowReconciliationList();
    void SelectReconciliationItem(int row);
    void RemoveReconciliationItem();
    void ResetReconciliation();
    void AcceptReconciliation();
    void CloseReconciliation();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 220; }

private:
    void takeControls();
    void takeDepositDate();
    void showCandidates();
    void showSelection();
    bool printListing();

    Printer& printer_;
    Reconciliation r_;
};

} // namespace vezna
