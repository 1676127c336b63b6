#pragma once
// One ledger line of a clearing or settlement entry, given as a signed
// amount: the side named is the side of a positive amount, a negative one
// posts its size on the other side, and a line of 0.003 or less is left out.
#include <cstdint>
#include <string>

namespace vezna {

class DataSet;

// Starts from a cleared ledger line dated `date` (no check number, no
// remitted mark). The journal number goes on the first line written.
void PostSignedLine(DataSet& ds, int16_t account, double amount, bool debitWhenPositive, const std::string& date,
                    const std::string& bankFlag, const std::string& description, const std::string& reference,
                    int16_t& journal);

} // namespace vezna
