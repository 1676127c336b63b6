/*
 * The counters are read and changed in the settings buffer, and only StoreCheckCounter writes the
 * record, undoing its change when that fails.
 */
#include "store/checks.h"

#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"

namespace vezna {

std::string ShortenedCheckNumber(const std::string& text, int32_t limit)
{
    const std::string t(TrimBlanks(text));
    // A number within the limit goes back as typed, blanks included.
    if (NumericValue(t) <= limit) return text;
    return t.size() > 4 ? t.substr(t.size() - 4) : t;
}

int16_t CheckCounter(const DataSet& ds, bool fod)
{
    return fod ? ds.Defaults.CheckNumberFOD : ds.Defaults.CheckNumberUSD;
}

void SetCheckCounter(DataSet& ds, bool fod, int16_t value)
{
    if (fod) ds.Defaults.CheckNumberFOD = value;
    else ds.Defaults.CheckNumberUSD = value;
}

// With INT16_MAX as the limit, 31000 goes on to 31001; only 32767 gives 100.
int16_t ReprintNumber(int16_t printed) { return AdvanceCounter(printed, INT16_MAX, CheckNumberRestart); }

void RestartCountersAbove(DataSet& ds, int16_t limit)
{
    // A counter equal to `limit` stays as it is.
    for (const bool fod : {false, true})
        if (CheckCounter(ds, fod) > limit) SetCheckCounter(ds, fod, CheckNumberRestart);
}

bool StoreCheckCounter(DataSet& ds, bool fod, int16_t value, const std::string& notRecorded)
{
    const int16_t before = CheckCounter(ds, fod);
    // The buffer changes first, since WriteDefaults is given only the data set; `before` lets a
    // RunError undo it.
    SetCheckCounter(ds, fod, value);
    try {
        WriteDefaults(ds);
        return true;
    } catch (const RunError& e) {
        SetCheckCounter(ds, fod, before);
        ds.messages->show(ErrorNumberText(e.number()) + "\r" + notRecorded, Buttons::OK, Icon::Exclamation,
                          "Attention!");
        return false;
    }
}

} // namespace vezna
