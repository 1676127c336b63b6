#pragma once
// Bank reconciliation: the holding account's unreconciled ledger lines up to
// a statement date, the user's selection of those on the statement, and the
// transfer of their net amount to the deposit account.
//
// Every row keeps the record number of its ledger line beside its text, so
// nothing is read back from what a row shows. Accepting is split in two: the
// listing only reads, and the lines are marked and the transfer posted
// together afterwards, so a listing given up at the printer changes nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/report_sink.h"
#include "store/records.h"

namespace vezna {

class DataSet;

struct BankPair {
    const char* name; // the bank list's text
    int16_t holding;
    int16_t deposit;
};
extern const std::array<BankPair, 3> BankPairs;

constexpr int ReconciliationRowLimit = 1001;

struct ReconciliationRow {
    std::string text;
    double amount = 0;    // debit positive, credit negative
    int32_t recordNo = 0; // the line in acd.dta; 0 for the "No Records on File!" row
};

// The window's state, rebuilt by every listing.
struct Reconciliation {
    int bank = 0;              // index into BankPairs (Combo1)
    std::string endingDate;    // Text3
    std::string depositDate;   // Text1

    std::vector<ReconciliationRow> candidates; // List1
    std::vector<ReconciliationRow> selected;   // List2
    double selectedTotal = 0;
    bool figuresShown = false;
    double holdingFigure = 0; // Label1
    double depositFigure = 0; // Label7

    int selectedCount() const { return static_cast<int>(selected.size()); }
    // The four figures as the window shows them (empty when not shown).
    std::string holdingText() const;
    std::string depositText() const;
    std::string selectedTotalText() const;
    std::string countText() const;
};

// The candidate row of a ledger line.
std::string ReconciliationRowText(const AccountDetailRecord& line, int32_t recordNo);

// Display: "Enter Date!" without an ending date, else the listing.
bool ShowReconciliationList(DataSet& ds, Reconciliation& r);
void FillReconciliationList(DataSet& ds, Reconciliation& r);

// A click on candidate row `row`: false (and a beep) when that line is
// already selected or the row holds no line.
bool SelectReconciliationItem(DataSet& ds, Reconciliation& r, int row);
// Takes selected row `row` back: false (and a beep) when there is none.
bool RemoveReconciliationItem(DataSet& ds, Reconciliation& r, int row);
// Redo: selections cancelled, the list made again.
void ResetReconciliation(DataSet& ds, Reconciliation& r);

// "Post Selected Items?": false when nothing is selected or Cancel chosen.
bool ConfirmReconciliation(DataSet& ds, const Reconciliation& r);
// The listing of the selected lines; reads only.
void PrintReconciliationListing(DataSet& ds, const Reconciliation& r, ReportSink& sink);
// Marks the selected lines reconciled, posts their exact sum from the holding
// to the deposit account under a journal number of its own, and lists again;
// all of it as one change. A failed write is shown (" Error Number ") and
// leaves the files and the selection as they were; false then.
bool CommitReconciliation(DataSet& ds, Reconciliation& r);

// Accept: asks, runs the listing when one is wanted, and commits only when
// the listing ran to its end. `listing` returns false when it was given up
// (the window runs the listing inside the common print-error handling); an
// empty function means "No Listing". True when committed.
bool AcceptReconciliation(DataSet& ds, Reconciliation& r, const std::function<bool()>& listing);

} // namespace vezna
