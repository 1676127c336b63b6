#pragma once
// The settings' two check counters, CheckNumberUSD and CheckNumberFOD: the
// windows that print checks preset their check-number field from the counter
// of the document's currency and store the counter back with the settings.
#include <cstdint>
#include <string>

namespace vezna {

class DataSet;

// Most check runs pass no higher than this and start again at CheckNumberRestart.
constexpr int16_t CheckNumberLimit = 31000;
constexpr int16_t CheckNumberRestart = 100;

// The check number field's rule on leaving it: a value above `limit` becomes
// the last four characters of the trimmed text ("31500" gives "1500").
std::string ShortenedCheckNumber(const std::string& text, int32_t limit = CheckNumberLimit);

// The counter of that currency in the settings buffer.
int16_t CheckCounter(const DataSet& ds, bool fod);
void SetCheckCounter(DataSet& ds, bool fod, int16_t value);

// The number a reprint takes: the one after the check just delivered. A
// reprint never wraps, so it cannot take a number an old check carries; the
// counter starts again at CheckNumberRestart only once the run is over.
int16_t ReprintNumber(int16_t printed);

// Each of the two counters that has passed `limit` starts again at
// CheckNumberRestart (in the settings buffer; the caller writes the record).
void RestartCountersAbove(DataSet& ds, int16_t limit);

// The counter takes `value` and the settings record is written; a failed
// write puts the counter back, shows the error with `notRecorded` under it
// ("Refund Not Recorded!"), and returns false.
bool StoreCheckCounter(DataSet& ds, bool fod, int16_t value, const std::string& notRecorded);

} // namespace vezna
