#pragma once
// Cash received from a client or sales agent: a receipt in rcd.dta, the
// client's totals, the invoice it pays (when it names one) and a balanced
// set of ledger lines, in USD or FOD.
#include <cstdint>
#include <string>

#include "store/records.h"

namespace vezna {

class DataSet;

// Invoice numbers below this mean "no invoice": the amount goes to the
// account typed.
constexpr int32_t LowestInvoiceReceipt = 1000;

// The receipt window's fields as the posting reads them.
struct ReceiptForm {
    std::string date;         // Text14
    int16_t client = 0;       // the client selected (its code)
    std::string account;      // Text15
    std::string amount;       // Text16, tax included
    std::string tax;          // Text17
    std::string invoice;      // Text18
    std::string check;        // Text19
    std::string description;  // Text20
    bool fod = false;         // Combo3 shows " FOD"
    bool trust = false;       // Combo4 shows "TRUST"
    bool cash = false;        // Combo5 shows "CASH"
    // The invoice the invoice screen is editing (0 for none): a receipt
    // against it would be overwritten by that screen's save.
    int32_t invoiceOnScreen = 0;
};

// The record written for the form (client class from `client`).
ReceiptRecord MakeReceipt(const DataSet& ds, const ReceiptForm& form, const ClientRecord& client);

// Checks every refusal (each with its message), then in one change appends
// the receipt, rewrites the client at the record number its look-up found
// and the invoice it pays, takes the next journal number and posts the
// ledger lines. True when posted; false when refused (nothing written).
// A failed write throws.
bool PostReceipt(DataSet& ds, const ReceiptForm& form);

} // namespace vezna
