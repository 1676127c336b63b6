#pragma once
// A payable entered by hand: the item in pyd.dta, the supplier's purchases
// and balance, the payable's ledger lines, and at once its payment by a
// printed check or one written outside, or none (held for the register).
#include <cstdint>
#include <string>

#include "platform/printer.h"
#include "store/records.h"

namespace vezna {

class DataSet;

enum class CheckChoice { Print, Hold, None };  // "Print Check", "Hold Check", "No Check"

// What the payables window holds when Post is pressed.
struct PayableEntry {
    int32_t SupplierRecordNo = 0;  // the supplier found or picked
    std::string SupplierField;     // the supplier box as typed
    std::string Date;              // blank: today
    std::string Amount;            // tax included, in the supplier's currency
    std::string Tax;
    std::string Reference;
    std::string Description;
    std::string Account;           // the expense account typed
    std::string CheckNumber;
    CheckChoice Choice = CheckChoice::Print;
};

// Printed checks of this window pass no higher than this.
constexpr int16_t PayableCheckLimit = 32000;

enum class PayableCheck {
    Ok,
    Cancelled,      // the archive question was not answered OK
    NeedsAmount,    // beeped: focus to the amount
    NeedsSupplier,  // beeped: focus to the supplier
    Refused,        // a message was shown
};

// The checks before a posting, in their order; the archive question first.
PayableCheck ValidatePayable(DataSet& ds, const PayableEntry& e);

enum class PayableOutcome {
    Refused,  // nothing written (refused, or the check was not printed)
    Posted,   // posted (and paid, if asked)
    NotWritten, // a write failed: nothing of the change is on file
};

// The status letter of an item entered under a check choice (before any
// check is printed).
std::string EnteredStatus(CheckChoice choice, char supplierClass);
// The letter of an item paid by a printed check on `date`.
std::string PrintedStatus(char supplierClass, const std::string& date, int32_t yearEndKey);

// Posts the payable and, under "Print Check" or "No Check", its payment.
// Refuses before anything is written: a check number that is empty or too
// big, a supplier no longer on file, an account not on file or 360, an FOD
// supplier with no exchange rate. Under "Print Check" the check goes out
// first; cancelled or given up, nothing is written.
PayableOutcome PostPayable(DataSet& ds, Printer& prn, const PayableEntry& e);

} // namespace vezna
