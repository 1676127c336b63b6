#pragma once
// The program's shared data: one record buffer per file, the record counts,
// the sorted indexes, the settings and the data path. One DataSet is owned by
// the running program; each test makes its own.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/messages.h"
#include "store/recordfile.h"
#include "store/records.h"
#include "store/transaction.h"

namespace vezna {

enum FileNumber : int {
    AccFile = 1,
    AcdFile = 2,
    InvFile = 3,
    RcvFile = 4,
    RcdFile = 5,
    PybFile = 6,
    PydFile = 7,
    PrlFile = 8,
    PrdFile = 9,
    DflFile = 10,
    RebuildFile = 11,
    WorkFileNumber = 12,
    ItnFile = 14,
};
constexpr int FileSlots = 15;

struct NumberIndexEntry {
    int32_t RecordNo = 0;
    int16_t Number = 0;
};
struct LongIndexEntry {
    int32_t RecordNo = 0;
    int32_t Number = 0;
};
struct NameIndexEntry {
    int32_t RecordNo = 0;
    Text<5> NameKey{};
};

// A growable array numbered from 1, as the indexes are.
template <class T>
class Index1 {
public:
    // An entry past the end is a run-time error (9), never a stray read.
    T& operator()(int32_t i) { return v_[checked(i)]; }
    const T& operator()(int32_t i) const { return v_[checked(i)]; }
    int32_t size() const { return static_cast<int32_t>(v_.size()); }
    void resize(int32_t n) { v_.resize(static_cast<size_t>(n)); }
    void push_back(const T& e) { v_.push_back(e); }
    void clear() { v_.clear(); }
    // Empty, with room for n entries.
    void reset(int32_t n)
    {
        v_.clear();
        v_.reserve(static_cast<size_t>(std::max(n, 0)));
    }
    std::vector<T>& items() { return v_; }
    const std::vector<T>& items() const { return v_; }

private:
    size_t checked(int32_t i) const
    {
        if (i < 1 || i > size()) throw RunError(ErrSubscriptOutOfRange, "index entry out of range");
        return static_cast<size_t>(i - 1);
    }
    std::vector<T> v_;
};

struct MonthName {
    int16_t Days;
    Text<9> Name;
};

class DataSet {
public:
    explicit DataSet(std::string currentFolder = ".");
    // The journal is settled: every change reaches the disk.
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Where the settings file and the work file live (the program's current
    // folder); a relative data path is taken from here too.
    std::string CurrentFolder;

    // Record buffers. pyd.dta and the work file share the payment buffer.
    DefaultsRecord Defaults{};
    AccountRecord Account{};
    AccountDetailRecord Detail{};
    InvoiceRecord Invoice{};
    ClientRecord Client{};
    ReceiptRecord Receipt{};
    SupplierRecord Supplier{};
    PaymentRecord Payment{};
    EmployeeRecord Employee{};
    PayRecord Pay{};
    ItineraryRecord Itinerary{};

    // Record counts.
    int32_t DefaultsCount = 0;
    int32_t AccountCount = 0;
    int32_t DetailCount = 0;
    int32_t InvoiceCount = 0;
    int32_t ClientCount = 0;
    int32_t ReceiptCount = 0;
    int32_t SupplierCount = 0;
    int32_t PaymentCount = 0;
    int32_t EmployeeCount = 0;
    int32_t PayCount = 0;
    int32_t ItineraryCount = 0;

    Index1<NumberIndexEntry> AccountIndex, ClientIndex, SupplierIndex;
    Index1<LongIndexEntry> InvoiceIndex, ItineraryIndex;
    Index1<NameIndexEntry> AccountNameIndex, InvoiceNameIndex, ClientNameIndex, SupplierNameIndex;
    // How many entries of InvoiceIndex from the first rise strictly, no
    // number twice: worked out where the index is sorted and kept up as
    // invoices join it, so that a free number is found by halving.
    int32_t InvoiceNumbersRising = 0;
    // How many entries of InvoiceNameIndex from the first are in name order;
    // those behind are invoices saved since, in record order, waiting to be
    // put in their places (PlaceNewInvoiceNames) before the index is read.
    int32_t InvoiceNamesPlaced = 0;

    std::string DataPath;
    int16_t HintCode = 0;
    double RefundAmount = 0;

    // The open files, by file number. All but the work file and the rebuild
    // file take part in the data set's changes (see store/transaction.h).
    std::array<RecordFile, FileSlots> Files;
    RecordFile& file(int number) { return Files[static_cast<size_t>(number)]; }

    ChangeJournal& changes() { return *changes_; }
    // Takes the lock of the data folder the data files are about to be
    // opened in (named with its "/" at the end); returns "" when it is
    // taken, or the message that says why not. Unset, nothing is locked.
    std::function<std::string(const std::string& folder)> lockDataFolder;
    // Minimises the main window while a report is on the display (true) and
    // restores it after (false). Unset, the display leaves it alone.
    std::function<void(bool minimise)> minimiseMain;

    // The seams to the outside: today's date and the user.
    const Clock* clock;
    Messages* messages;

    // Full name of a file in the data folder ("acc.dta", "acc.bak", ...).
    std::string dataFileName(const std::string& name) const;
    // Full name of a file in the current folder ("dfl.dta", "pyx").
    std::string currentFileName(const std::string& name) const;

    // Settles the journal and closes every file: what the program does at
    // its end, and what anything that copies, renames or replaces the data
    // files does first.
    void closeAll();
    // Closes every file and leaves the journal as it is (opening the files
    // afresh, as after a save).
    void closeFiles();

private:
    std::unique_ptr<ChangeJournal> changes_;
    SystemClock systemClock_;
    SilentMessages silentMessages_;
};

extern const std::array<MonthName, 12> MonthNameTable;

// The data folder's name as the settings hold it: up to its first zero or
// control byte, blanks trimmed. What follows such a byte is no part of a
// name; kept, it would end every data file's name at the same place.
std::string DataFolderText(std::string_view stored);

} // namespace vezna
