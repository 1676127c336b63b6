#pragma once
// Opening the data files, first use, and the in-memory indexes.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/recordfile.h"

namespace vezna {

class DataSet;

// The data-folder prefix formed from the settings' DataDirectory: "" for the
// current folder, otherwise the folder with one "/" at its end ("\" typed on
// the old system is taken as "/").
std::string FormDataPath(const std::string& dataDirectory);

// A file of the data set that would not open: its full name and why not.
class OpenFailure : public FileError {
public:
    OpenFailure(int number, std::string path, std::string reason);
    std::string file;
    std::string reason;
};

// Opens every file and reads the settings record; returns true when the
// settings file was new (empty), which is what makes a first use. A file
// that does not open throws OpenFailure. A data file that ends in a torn
// record has its tail copied aside first and is cut to whole records.
bool OpenDataFiles(DataSet& ds);
// The whole loading sequence: open, first use, counts and indexes.
void LoadDataFiles(DataSet& ds);

// Reads again the count and indexes of every open file, as loading makes
// them, without first use or warnings. Throws RunError.
void ReadCountsAndIndexes(DataSet& ds);

// At the first load of a data set, the journal of changes left by the last
// run is completed (true when a change had not fully reached the files);
// later loads find it settled. Throws FileError.
bool CompleteChanges(DataSet& ds);

void SetDefaultYearEnd(DataSet& ds);
void CreateDefaultAccounts(DataSet& ds);
void AddSampleClients(DataSet& ds);
void AddSampleSuppliers(DataSet& ds);
void AddSampleEmployee(DataSet& ds);

// Sort the number / name index of a file (1, 3, 4, 6, 14 / 1, 3, 4, 6) over
// its first `count` entries; other file numbers sort nothing.
void SortIndexByNumber(DataSet& ds, int fileNumber);
void SortIndexByName(DataSet& ds, int fileNumber);

// A record just written at recordNo of inv.dta joins both invoice indexes:
// its number entry is put in its place by halving, the entries before it
// being in order already, as every load and every change leaves them. Its
// name entry waits behind the others for PlaceNewInvoiceNames, so that a
// save does not move half the name index. Equal keys keep record order.
void IndexNewInvoice(DataSet& ds, int32_t recordNo, int32_t number, std::string_view nameKey);
// Puts the name entries of invoices saved since the index was last in order
// in their places, as one entry after another by halving would. Every reader
// of InvoiceNameIndex calls it first.
void PlaceNewInvoiceNames(DataSet& ds);

// The settings buffer to and from record 1 of dfl.dta.
void WriteDefaults(DataSet& ds);
void ReadDefaults(DataSet& ds);

// The index keys as loading makes them.
std::string AccountNameKey(const std::string& storedName);
std::string TrimmedNameKey(const std::string& name);

} // namespace vezna
