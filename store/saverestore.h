#pragma once
// Saving the eleven data files to another folder (removable media or any
// folder) and bringing a saved set back, plain or compressed. Compressed
// copies are gzip streams, one per file, named with ".dt_" for ".dta"; any
// gunzip reads them. Everything runs in this process.
#include <array>
#include <stdexcept>
#include <string>

namespace vezna {

class DataSet;

// The files of a saved set, in the order they are copied.
extern const std::array<const char*, 11> SavedDataFiles;
// The name of a file in a saved set: "acc.dta", or "acc.dt_" compressed.
std::string SavedName(const std::string& dataFile, bool compressed);

// A saved set that is not whole, or a folder that may not be used; nothing
// was changed. The text says why.
class SaveRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program folder, where the files are saved from and restored into, is
// neither the destination of a save nor the source of a restore; nor is the
// data folder of the settings the destination of a save, since the files
// opened there would be overwritten. A saved set being viewed there may be
// restored. Throws SaveRefused for such a folder.
void RefuseOwnFolder(const DataSet& ds, const std::string& folder, bool saving);

// Copies the eleven files from the program folder into `destination`, each
// under a temporary name first; only when all are written and flushed does
// the set saved there before go and the new files take their names. Throws
// RunError (with the error number) for a failed read or write; a failure
// while writing leaves the set saved before as it was.
void SaveDataFiles(const DataSet& ds, const std::string& destination, bool compressed);

// Brings the saved set in `source` back into the program folder: checks that
// all eleven files are there, settles the change journal, writes the files
// beside the live ones under temporary names, checks that each (expanded) is
// a whole number of its records and dfl.dta at least one, and flushes them;
// only then closes the files, renames each over its live file and loads the
// data set again. Throws SaveRefused for a
// saved set that is not whole and RunError for a failed read or write;
// before the renames either leaves every live file as it was.
void RestoreDataFiles(DataSet& ds, const std::string& source, bool compressed);

// A restore stopped among its renames (a kill, a power cut) is finished
// before the data set is loaded at the next start: the restored files still
// waiting beside the live ones are renamed in. True when one was finished.
// A restore stopped before that leaves the live files as they were; the
// files it had written beside them are removed. Throws RunError when a
// rename fails.
bool FinishInterruptedRestore(const DataSet& ds);

// The message a failed save or restore shows for a run-time error.
std::string SaveErrorText(int number);

// gzip of a whole byte string at level 6, and back; for the tests and the
// benchmark, which hold the files' bytes.
std::string GzipBytes(const std::string& plain);
std::string GunzipBytes(const std::string& packed);

} // namespace vezna
