/*
 * Ties the record files to one change journal and works out where each file lives. Construction
 * joins the files to the journal, closeAll and the destructor try to settle it, and closeFiles
 * leaves it pending. Data file names build on the current folder unless the data path is absolute.
 */
#include "store/dataset.h"

namespace vezna {

const std::array<MonthName, 12> MonthNameTable = [] {
    const char* names[12] = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    // February is 28 here; DaysInMonth handles the leap day itself.
    const int16_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<MonthName, 12> t{};
    for (int i = 0; i < 12; ++i) {
        t[static_cast<size_t>(i)].Days = days[i];
        t[static_cast<size_t>(i)].Name = names[i];
    }
    return t;
}();

// The clock and messages members are constructed after changes_, so only their addresses may be
// used until then.
DataSet::DataSet(std::string currentFolder)
    : CurrentFolder(std::move(currentFolder)), clock(&systemClock_), messages(&silentMessages_),
      changes_(std::make_unique<ChangeJournal>(*this))
{
    for (int n = 1; n < FileSlots; ++n)
        if (n != WorkFileNumber && n != RebuildFile) file(n).joinChanges(changes_.get());
}

DataSet::~DataSet()
{
    try {
        changes_->settle();
    } catch (const RunError&) {
        // What is not on the disk stays in the journal for the next start.
    }
}

std::string DataSet::currentFileName(const std::string& name) const
{
    if (CurrentFolder.empty() || CurrentFolder == ".") return name;
    return CurrentFolder + "/" + name;
}

std::string DataFolderText(std::string_view stored)
{
    // Without the unsigned cast, a byte above 127 could compare as negative and cut the name at an
    // accented letter.
    const auto end = std::find_if(stored.begin(), stored.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; });
    return std::string(TrimBlanks(stored.substr(0, static_cast<size_t>(end - stored.begin()))));
}

std::string DataSet::dataFileName(const std::string& name) const
{
    // No separator is added, so DataPath must end in "/": "books/" and "acc.dta" under "run" give
    // "run/books/acc.dta".
    if (DataPath.empty()) return currentFileName(name);
    if (DataPath.front() == '/') return DataPath + name;
    return currentFileName(DataPath + name);
}

void DataSet::closeAll()
{
    try {
        changes_->settle();
    } catch (const RunError&) {
        // The journal stays and completes the files at the next start.
    }
    closeFiles();
}

void DataSet::closeFiles()
{
    for (auto& f : Files) f.close();
}

} // namespace vezna
