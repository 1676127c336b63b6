#pragma once
// Refund checks: what a client is owed back after an edited invoice's cash
// payment was lowered is paid by a printed check, or only recorded, as a
// "REFUND" payment record in the payables file. Nothing reaches the ledger.
#include <cstdint>
#include <string>

#include "platform/printer.h"
#include "store/checks.h"
#include "store/records.h"

namespace vezna {

class DataSet;

// Refund checks pass no higher than this and start again at RefundCheckRestart.
constexpr int16_t RefundCheckLimit = CheckNumberLimit;
constexpr int16_t RefundCheckRestart = CheckNumberRestart;

// What the refund window holds when Ok is pressed.
struct RefundRequest {
    int16_t CheckNumber = 0; // Text3: the typed number, or the counter's with "Check"
    std::string Payee;       // Text1, trimmed
    double Amount = 0;       // RefundAmount
    bool Fod = false;        // the invoice's currency
    bool PrintCheck = true;  // Combo1 shows "Check"
};

// The counter of the refund's currency in the settings buffer.
int16_t RefundCounter(const DataSet& ds, bool fod);

// The check of `invoice` on the printer (42 lines a page), ended. `amount`
// may be rounded up to the dollar its cents reach, as the words print it.
void LayOutRefundCheck(DataSet& ds, Printer& prn, const InvoiceRecord& invoice, int16_t checkNumber,
                       const std::string& payee, double& amount);

// The record appended to the payables file for a refund.
PaymentRecord RefundRecord(const DataSet& ds, const InvoiceRecord& invoice, const RefundRequest& r,
                           int16_t checkNumber);

enum class RefundOutcome {
    Recorded,   // the record is written; the window closes
    NotPrinted, // the check was given up or cancelled; no record, the window stays
    NotWritten, // a write failed (reported); the window stays
};

struct RefundResult {
    RefundOutcome Outcome = RefundOutcome::NotWritten;
    int16_t Counter = 0; // the counter of the currency as it now stands
};

// Ok: the counter takes the check number; with "Check" the check is printed
// (the printer dialog first) and "Reprint?" spends one more number for every
// reprint; the counter then moves past the number used and the refund record
// is appended to pyd.dta. The invoice is the one just saved (ds.Invoice).
RefundResult IssueRefund(DataSet& ds, Printer& prn, const InvoiceRecord& invoice, const RefundRequest& r);

} // namespace vezna
