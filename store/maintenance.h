#pragma once
// Period-end maintenance of the data files: purging old detail records,
// removing the master records marked "X", and closing the fiscal year. Each
// rebuilt file goes through FileRebuild, so a file is always either wholly
// as before or wholly as after; its copy (.bak, .tot) stays in the data
// folder.
#include <cstdint>
#include <functional>
#include <string>

#include "store/records.h"

namespace vezna {

class DataSet;

// How a purge ended, for the dialog that started it: it closes after
// Completed and DateRefused, and stays open after Cancelled and Failed.
enum class PurgeEnd { Completed, DateRefused, Cancelled, Failed };

// The wait pointer while files are rewritten; procedures know no windows.
struct MaintenanceEffects {
    std::function<void(bool wait)> setWaitPointer;
};

// Purges the detail files of a purge code ("LE", "RC", "IV", "PY", "PR",
// "AL") of the records dated on or before the cut-off date (dd-mm-yy).
PurgeEnd PurgeJournals(DataSet& ds, const std::string& code, const std::string& cutOffDate,
                       const MaintenanceEffects& effects = {});

// Rewrites the account, supplier, client and employee files without their
// marked records. Returns false when it was cancelled or failed.
bool PurgeMarkedRecords(DataSet& ds, const MaintenanceEffects& effects = {});

// Closes the fiscal year of the settings' year-end. Returns false when it
// was refused, cancelled or failed.
bool YearEndClose(DataSet& ds, const MaintenanceEffects& effects = {});

// The key of the last year-end closed, kept in the settings record behind
// the access-code hash (0 when none has been).
inline constexpr size_t ClosedYearEndOffset = 637 + 128;
int32_t ClosedYearEndKey(const DefaultsRecord& d);
void SetClosedYearEndKey(DefaultsRecord& d, int32_t key);
// True when the settings' year-end is set and has been closed already.
bool YearEndAlreadyClosed(const DefaultsRecord& d);
// The key of a close whose new files were complete when they began to be
// renamed in, kept until the close is recorded (0 when none is under way).
inline constexpr size_t ClosingYearEndOffset = ClosedYearEndOffset + 4;
int32_t ClosingYearEndKey(const DefaultsRecord& d);

// A close stopped among the renames of its four files (a crash, a power
// cut) is finished at the next start: the new files still waiting beside
// the live ones are renamed in and the close is recorded. True when one was
// finished; the four files are then open again.
bool FinishInterruptedClose(DataSet& ds);

// The message a purge, removal or close shows for a failed step.
std::string MaintenanceErrorText(int number);

} // namespace vezna
