#pragma once
// Commission income that suppliers owe the agency outside the invoices:
// outstanding items (Status "M") in pyd.dta, posted when the money arrives,
// with the sales agent's share moved to commission holding for the agent's
// commission statement.
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

namespace vezna {

class DataSet;

// One outstanding item as the window lists it: its record in pyd.dta and
// the line shown for it.
struct MiscIncomeRow {
    int32_t recordNo = 0;
    std::string line;
};

// The window's fields as Add and Post read them.
struct MiscIncomeForm {
    int16_t agent = 0;        // the agent selected (0 for none)
    std::string agentField;   // Text1(0): what the agent field holds now
    std::string date;         // Text1(1)
    bool fod = false;         // Combo2 shows " FOD"
    std::string passenger;    // Text1(2)
    std::string supplier;     // Text1(3)
    std::string invoice;      // Text2
    std::string check;        // Text1(4)
    std::string amount;       // Text1(5)
    bool noAgentCommission = false;  // Check1
};

// The line of List1 for an item.
std::string MiscIncomeLine(const PaymentRecord& p, int32_t recordNo);

// Every item of pyd.dta still outstanding, in the order of the first five
// characters of the supplier's name.
std::vector<MiscIncomeRow> OutstandingMiscIncome(DataSet& ds);

// The agent that Add and Post use: the one selected, when the agent field
// still names it and it is on file; 0 otherwise. `agent` gets the record.
int16_t ConfirmedAgent(DataSet& ds, const MiscIncomeForm& form, ClientRecord& agent);

// The form into an item; the tax part is the item's own.
void StoreMiscIncomeFields(PaymentRecord& p, const MiscIncomeForm& form, int16_t agent, float agentRate);

// Add: a new item at count + 1 of pyd.dta. Returns its row; recordNo 0 when
// nothing was added (amount 0, or no agent: "Select an Account!").
MiscIncomeRow AddMiscIncome(DataSet& ds, const MiscIncomeForm& form);

// Delete: the item is marked deleted and rewritten.
void DeleteMiscIncome(DataSet& ds, int32_t recordNo);

enum class PostOutcome { Posted, Refused, NotConfirmed };

// Post: after the refusals and "Ok to Continue?", in one change the form is
// stored into the item, a journal number taken, the ledger lines posted and
// the item marked posted.
PostOutcome PostMiscIncome(DataSet& ds, int32_t recordNo, const MiscIncomeForm& form);

} // namespace vezna
