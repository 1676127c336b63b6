#pragma once
// The settings' 16-bit counters (journal and check numbers) advance only
// through here, so none of them can run past its limit.
#include <cstdint>
#include <vector>

namespace vezna {

class DataSet;

// value + 1, or restartAt when that passes wrapAbove. Worked out in 32 bits,
// so a counter already at the top of its type wraps instead of overflowing.
int16_t AdvanceCounter(int16_t value, int16_t wrapAbove, int16_t restartAt);

// Journal numbers run from 1 to 30000 and start again at 1.
constexpr int16_t JournalNumberLimit = 30000;

// Advances the settings' JournalNumber, writes the settings record and
// returns the new number: the number the transaction about to post carries.
// A failed write throws FileError and leaves the number in memory unchanged.
int16_t TakeJournalNumber(DataSet& ds);

// The lowest number from `first` to `last` that `taken` does not hold (a new
// supplier's code, a new employee's number); 0 when every one is taken.
int32_t LowestFreeNumber(std::vector<int32_t> taken, int32_t first, int32_t last);

} // namespace vezna
