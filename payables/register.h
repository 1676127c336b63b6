#pragma once
// The payables register: a supplier's open items listed, a selection of them
// paid in full or in part by one payment, with one check whose stub lists
// the items.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "store/records.h"

namespace vezna {

class DataSet;

// Register checks pass no higher than this.
constexpr int16_t RegisterCheckLimit = 31000;
// The stub has room for this many items.
constexpr int MaximumSelected = 14;

// A row of either list, with the record it stands for and what it adds to
// the total.
struct RegisterRow {
    int32_t RecordNo = 0;
    double Amount = 0;
    std::string Text;
    bool PartPaid = false;
};

enum class SelectResult { Added, AddedAtLimit, Full, Repeated, NotAnItem };

struct RegisterAccept {
    std::string Date;         // the payment date; blank: today
    std::string CheckNumber;  // blank: the counter of the supplier's currency
    bool PrintCheck = true;
};

enum class AcceptOutcome {
    Ended,       // asked and not confirmed, or nothing to post: nothing written
    NotPrinted,  // the check was cancelled or given up: nothing written
    Posted,
    Failed,      // a write failed (reported)
};

class PayablesRegister {
public:
    // The supplier at `recordNo` becomes the chosen one and its open items
    // are listed; a pending selection is abandoned first.
    void List(DataSet& ds, int32_t supplierRecordNo, bool departureDates);
    // Returns the part payments of the selection to their items and empties it.
    void Abandon(DataSet& ds);
    void Forget();

    SelectResult Select(int listedRow);
    // Pays `part` of the selected row's item now; false (beeped by the
    // caller) when the item already has a part payment.
    bool PartPay(DataSet& ds, int selectedRow, double part);
    // Takes the row out of the selection, returning its part payment.
    bool Remove(DataSet& ds, int selectedRow);

    AcceptOutcome Accept(DataSet& ds, Printer& prn, const RegisterAccept& request);

    const std::vector<RegisterRow>& Listed() const { return listed_; }
    const std::vector<RegisterRow>& Selected() const { return selected_; }
    bool NoRecords() const { return noRecords_; }
    double Total() const { return total_; }
    int Count() const { return static_cast<int>(selected_.size()); }
    int32_t SupplierRecordNo() const { return supplierRecordNo_; }

private:
    void ReturnPartPayment(DataSet& ds, const RegisterRow& row);

    int32_t supplierRecordNo_ = 0;
    bool departureDates_ = false;
    std::vector<RegisterRow> listed_;
    std::vector<RegisterRow> selected_;
    bool noRecords_ = false;
    double total_ = 0;
};

// A top-list row of an item.
std::string RegisterLine(const PaymentRecord& p, int32_t recordNo, bool departureDate);

} // namespace vezna
