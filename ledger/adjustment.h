#pragma once
// Correcting one account by one dated, one-sided amount.
#include <string>

namespace vezna {

class DataSet;

// The controls of the adjustment window as the save reads them.
struct AdjustmentForm {
    std::string date;        // Text1
    std::string account;     // Text2
    std::string amount;      // Text4, signed
    std::string description; // Text5
};

// Save: a positive amount posts on the account's normal side (debit for
// classes A and E, credit otherwise), a negative one its size on the other
// side. The account must exist before a journal number is taken. True when
// the adjustment went through (an amount of 0.003 or less posts no line);
// the amount and account boxes are then emptied. A write that fails is
// shown (" Error Number ") and changes nothing.
bool SaveBalanceAdjustment(DataSet& ds, AdjustmentForm& form);

} // namespace vezna
