/*
 * Steps the journal counter and stores it at once through the settings record, and separately
 * finds gaps in a list of numbers the caller supplies.
 */
#include "store/counters.h"

#include <algorithm>

#include "store/dataset.h"
#include "store/loading.h"

namespace vezna {

int16_t AdvanceCounter(int16_t value, int16_t wrapAbove, int16_t restartAt)
{
    const int32_t next = int32_t(value) + 1;
    // A negative stored value restarts too: -5 would step to -4, which is below 1.
    if (next > wrapAbove || next < 1) return restartAt;
    return static_cast<int16_t>(next);
}

int16_t TakeJournalNumber(DataSet& ds)
{
    const int16_t before = ds.Defaults.JournalNumber;
    const int16_t taken = AdvanceCounter(before, JournalNumberLimit, 1);
    ds.Defaults.JournalNumber = taken;
    try {
        WriteDefaults(ds);
    } catch (...) {
        ds.Defaults.JournalNumber = before;
        throw;
    }
    return taken;
}

int32_t LowestFreeNumber(std::vector<int32_t> taken, int32_t first, int32_t last)
{
    std::sort(taken.begin(), taken.end());
    int32_t n = first;
    for (const int32_t t : taken) {
        // For 4, 1, 2, 2 from 1, n reaches 3; the repeated 2 is passed over and 4 proves the gap.
        if (t > n) break;
        if (t == n) ++n;
    }
    return n <= last ? n : 0;
}

} // namespace vezna
