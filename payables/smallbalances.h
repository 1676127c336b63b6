#pragma once
// Writing off small leftover balances: open payable items (mode "C") or
// invoice balances (mode "R") between a minimum and a maximum of at most 50
// either way. Display totals them in each currency; Clear sets them to zero,
// corrects the supplier or client and posts the write-off.
#include <string>

namespace vezna {

class DataSet;

enum class SmallBalanceMode { Payables, Receivables };

// "C" and "R"; any other code is no mode of the window.
bool SmallBalanceModeOf(const std::string& modeCode, SmallBalanceMode& mode);

constexpr double SmallBalanceLimit = 50;

// The limit fields' rules on leaving them, without a message: the maximum
// within -50..50; the minimum not above the maximum, then not below -50.
// The text to show in the field (the typed one when it stands).
std::string ClampedMaximumText(const std::string& typed);
std::string ClampedMinimumText(const std::string& typed, const std::string& maximumText);

struct SmallBalanceLimits {
    double maximum = 0;
    double minimum = 0;
};

// What Display shows and Clear clears, in the currency each balance is held
// in: F in FOD, U in USD.
struct SmallBalanceTotals {
    double fod = 0;
    double usd = 0;
};

// The limits as the two fields hold them.
SmallBalanceLimits ReadSmallBalanceLimits(const std::string& maximumText, const std::string& minimumText);

SmallBalanceTotals ShowSmallBalances(DataSet& ds, SmallBalanceMode mode, const SmallBalanceLimits& limits);

// " Clear:  FOD" and "         USD", each with its total.
std::string FodTotalText(SmallBalanceMode mode, const SmallBalanceTotals& t);
std::string UsdTotalText(SmallBalanceMode mode, const SmallBalanceTotals& t);

// Asks "Ok To Process?", clears every balance Display counted with these
// limits, rewrites its supplier or client and posts the write-off dated
// `date` (today when it holds no date). True when the clearing was made (the
// window then closes); false when it was not asked for, the file is empty,
// an FOD balance meets no exchange rate, or a write failed (shown).
bool ClearSmallBalances(DataSet& ds, SmallBalanceMode mode, const SmallBalanceLimits& limits, std::string date);

} // namespace vezna
