#pragma once
// Posting a saved invoice: its lines become payable lines of their suppliers,
// its totals reach the client and a receipt, and every movement is posted to
// the ledger as a balanced double entry. An edited invoice is posted by
// difference against the invoice as it was stored.
#include <cstdint>
#include <string>

#include "store/records.h"

namespace vezna {

class DataSet;

// What the posting reads from the invoice screen's payment boxes.
struct InvoicePayment {
    std::string Method;      // Combo4: "CHECK", "CASH" or "CrCARD"
    std::string CheckNumber; // Text28: the client's cheque number
};

// Posts the invoice in `invoice` (header filled by the save) from the four
// lines of the open work file, and writes it at `recordNo`. `before` is the
// invoice as stored before this edit, or null for a new invoice. The client
// is the invoice's client; the exchange rate must be above 0 when any part of
// the invoice is in FOD (the save refuses otherwise).
//
// The posting is one change: when any read or write fails, nothing of it
// is applied and the number of the first run-time error is returned (0 when
// all went well) so that the caller can report it.
int PostInvoice(DataSet& ds, InvoiceRecord& invoice, int32_t recordNo, const InvoiceRecord* before,
                const InvoicePayment& payment);

// The cost-of-sales account of a supplier class.
int16_t CostOfSalesAccount(const std::string& supplierClass);

// Invoice numbers restart at 1000 once they pass 31000.
constexpr int32_t FirstInvoiceNumber = 1000;
constexpr int32_t InvoiceNumberLimit = 31000;

} // namespace vezna
