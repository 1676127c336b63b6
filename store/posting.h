#pragma once
// The one road of every money movement into the ledger.
#include "store/chart.h"
#include <cstdint>
#include <string>

namespace vezna {

class DataSet;

// Posts one debit ("D") or credit ("C") to an account: its totals, balance
// and month bucket, its ledger line, its totals account when it is a
// sub-account, and account 360 for revenue and expense. Uses the account and
// ledger-line buffers of the data set; the caller has set EntryDate and
// CheckNumber of the line buffer. Returns true when a ledger line of the
// account itself was written. A failed write throws FileError; an amount
// that is not finite, or totals it would make so, throws RunError
// (PostingOverflow) before anything is written.
bool PostToAccount(DataSet& ds, int16_t account, double amount, std::string date, const std::string& side,
                   const std::string& bankFlag, const std::string& description, const std::string& reference,
                   int16_t journal);

void AddToMonthTotals(DataSet& ds, const std::string& date, double amount);
void SubtractFromMonthTotals(DataSet& ds, const std::string& date, double amount);

// A signed amount becomes a positive one and a pair of sides: above 0 the
// first side is "D" and the second "C", otherwise the reverse.
struct PostingSides {
    double amount;
    std::string first;
    std::string second;
};
PostingSides SetPostingSides(double amount);

// Posts a line unless it is 0.003 or less in size. The journal number goes on
// the first line actually written and is then cleared for the lines after it.
void PostLedgerLine(DataSet& ds, int16_t account, double amount, const std::string& date, const std::string& side,
                    const std::string& bankFlag, const std::string& description, const std::string& reference,
                    int16_t& journal);

constexpr double PostingThreshold = 0.003;
// The run-time error (overflow) of an amount that cannot be posted.
constexpr int PostingOverflow = 6;

} // namespace vezna
