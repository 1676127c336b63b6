#pragma once
// The four detail lines of an invoice record as one shape. Lines 1 to 3 lie in
// parallel arrays and line 4 has fields of its own; nothing else needs to know.
#include <cstdint>
#include <string>

#include "store/records.h"

namespace vezna {

constexpr int InvoiceLineCount = 4;

// One line as the invoice stores it: unit values per passenger. Commission is
// the unit commission amount (never a rate).
struct InvoiceLine {
    int16_t Supplier = 0;
    int16_t Passengers = 0;
    float BaseCost = 0;
    float Commission = 0;
    float BaseFare = 0;
    float StdFare = 0;
    float Tax = 0;
    float Tax2 = 0;
    float CardAmount = 0;
    std::string Ticket;    // 10
    std::string SalesTax;  // 1, "Y" when sales tax is charged on the commission
    std::string Conj;      // 4, "CONJ"
    std::string PayMethod; // 1, "C" paid by card
};

// n from 1 to 4.
InvoiceLine GetInvoiceLine(const InvoiceRecord& r, int n);
void SetInvoiceLine(InvoiceRecord& r, int n, const InvoiceLine& line);

} // namespace vezna
