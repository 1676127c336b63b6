#pragma once
// The supplier check: one layout for the checks of payables, of the payables
// register and of the remittances, each with a stub of its own. The check
// goes out first; the run asks "Reprint?" after every copy and a reprint
// takes the next number.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "store/records.h"

namespace vezna {

class DataSet;

struct SupplierCheck {
    int16_t Number = 0;
    double Amount = 0;
    std::string Date;            // dd-mm-yy, as printed beside the amount
    SupplierRecord Payee{};      // name and address
    // The stub from line 19 on: the payee line first, then the lines below it.
    std::vector<std::string> Stub;
};

// The stub's first line: the payee's name in 40 and the date.
std::string StubPayeeLine(const SupplierRecord& payee, const std::string& date);

// One check on the printer (42 lines a page), ended. A stub longer than the
// page goes on at line 6 of the next one.
void LayOutSupplierCheck(Printer& prn, const SupplierCheck& check);

// How a check run asks for a reprint.
struct ReprintQuestion {
    std::string Text;
    std::string Title;
};

// Prints `check` (the printer dialog first) under the common print-error
// handling and offers "Reprint?" after every delivered copy; each reprint
// takes the next number, never wrapped (the caller moves the counter past
// the last one and wraps it). Returns the number of the last check
// delivered, or nothing when the first one was cancelled or given up. A
// reprint that fails ends the run with the copy already delivered. Writes
// nothing.
std::optional<int16_t> RunCheckPrinting(DataSet& ds, Printer& prn, SupplierCheck check,
                                        const ReprintQuestion& question);

} // namespace vezna
