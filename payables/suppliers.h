#pragma once
// Supplier records: the classes and what they steer, the next free code, the
// fields of the supplier window, and its save with the index upkeep.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

namespace vezna {

class DataSet;

struct SupplierClassLine {
    const char* Line;  // as the class list shows it
    char Letter;
};
const std::array<SupplierClassLine, 10>& SupplierClasses();

// Airline and railway items wait for the ticket settlement.
bool TicketClass(char letter);
// Expenses and other firms are paid from the general bank account.
bool ExpenseClass(char letter);
// The bank a supplier is paid from: 104 for FOD, 102 for USD expenses, 100.
int16_t PayingBank(const SupplierRecord& s);

constexpr int16_t FirstSupplierCode = 100;
constexpr int16_t LastSupplierCode = 9999;
// The lowest code from 100 that no supplier has; 0 when none up to 9999 is free.
int16_t NextSupplierCode(const DataSet& ds);

// A code as typed into a supplier field: 0 when it is no number or does not
// fit an Integer (such a code is no supplier's).
int16_t TypedSupplierCode(const std::string& text);
// The supplier of a typed code, into `record`; its record number to *recordNo.
bool FindTypedSupplier(DataSet& ds, const std::string& text, SupplierRecord& record, int32_t* recordNo = nullptr);

// A supplier's pick-list line: "code US name" or "code FD name".
std::string SupplierPickLine(const SupplierRecord& r);

// What the supplier window holds.
struct SupplierFields {
    std::string Name, Street, Street2, City, Zip, Phone1, Phone2, Misc;
    std::string ClassLine;   // the chosen class line, "" for none
    bool Fod = false;        // " FOD " chosen
    bool SalesTax = true;    // " YES" chosen
    std::string Rate;        // the commission rate as typed
    bool Purge = false;
};

// A commission rate the field takes: 0 to 0.99.
bool RateInRange(double rate);
// The class letter of a class line: its first non-blank character; blank or
// below "A" gives "M".
char ClassLetterOf(const std::string& line);

// The fields into the record; the code and the totals are left as they are.
void StoreSupplierFields(const SupplierFields& f, SupplierRecord& r);
SupplierFields ShownSupplierFields(const SupplierRecord& r);
// The index of the class line the record's class shows on (the last line
// when no line has its letter).
int ClassLineOf(const SupplierRecord& r);
// "Tot ", "Pd  ", "Bal " with the amounts in 10.
std::vector<std::string> SupplierTotalsLines(const SupplierRecord& r);

// Adds a new supplier with `code`: refused ("Maximum Number Reached ") when
// the code is 0 or already taken. Appends the record and puts it into both
// indexes. Returns the record number, 0 when refused or not written.
int32_t AddSupplier(DataSet& ds, int16_t code, const SupplierFields& f);
// Saves the supplier at `recordNo` from its record as it stands in the file;
// its name key is renewed when the name changed. False when not written.
bool SaveEditedSupplier(DataSet& ds, int32_t recordNo, const SupplierFields& f);

} // namespace vezna
