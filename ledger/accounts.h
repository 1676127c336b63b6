#pragma once
// Keeping the chart of accounts: the rules that a new or edited account must
// pass before it is written to acc.dta, and the account indexes that follow.
#include <array>
#include <cstdint>
#include <string>

#include "store/records.h"

namespace vezna {

class DataSet;

constexpr int16_t LowestAccount = 100;
constexpr int16_t HighestAccount = 999;

// The accounts of the default chart: the program posts to them by number, so
// none of them may ever be marked for purging.
bool IsProgramAccount(int16_t number);

// "A", "L", "Q", "R" or "E" for a number of 100..999; "" outside.
std::string AccountClassFor(int number);

// A, E balances rise with debits; L, Q, R with credits.
bool DebitRaises(const std::string& accountClass);

// The upper part of the account window as the save procedures see it. The
// procedures may change it the way the window must: an emptied number box,
// a cleared purge box, the control to focus next.
struct AccountForm {
    enum class Focus { None, Number, Name, Totals };

    std::string number;     // Text2
    std::string name;       // Text1
    bool subAccount = false; // Option2 (Option1 otherwise)
    std::string totals;     // Text3
    bool purge = false;     // Check1
    Focus focus = Focus::None;
};

// The account the window shows: its own copy and where it lives in acc.dta.
struct ShownAccount {
    AccountRecord record{};
    int32_t recordNo = 0;
    bool valid() const { return recordNo > 0; }
};

// Reads an account for the window to show; false (and `shown` unchanged)
// when there is no such account.
bool ReadShownAccount(DataSet& ds, int16_t number, ShownAccount& shown);

// The amounts of the account panel: "Dr ", "Cr " and "Bal" lines.
std::array<std::string, 3> ShowAccountTotals(const AccountRecord& account);

// Mode "A": appends a new account and indexes it. True when written.
bool SaveNewAccount(DataSet& ds, AccountForm& form);

// Mode "E": the shown account is read again from its record, so amounts
// posted since it was shown are kept, and only its name, type, totals
// account and purge mark change. True when written; `shown` then holds the
// record as written.
bool SaveEditedAccount(DataSet& ds, ShownAccount& shown, AccountForm& form);

} // namespace vezna
