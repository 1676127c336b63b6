#include "store/loading.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/readymemory.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/records.h"
#include "store/transaction.h"

namespace vezna {

namespace {

constexpr int32_t SizeWarningLimit = 30000;

struct DataFileSpec {
    int number;
    const char* name;
    int length;
    bool indexed;  // loading builds an index of it
};

// In the order they are opened.
constexpr DataFileSpec DataFiles[] = {
    {AccFile, "acc.dta", sizeof(AccountRecord), true},   {AcdFile, "acd.dta", sizeof(AccountDetailRecord), false},
    {InvFile, "inv.dta", sizeof(InvoiceRecord), true},   {RcvFile, "rcv.dta", sizeof(ClientRecord), true},
    {RcdFile, "rcd.dta", sizeof(ReceiptRecord), false},  {PybFile, "pyb.dta", sizeof(SupplierRecord), true},
    {PydFile, "pyd.dta", sizeof(PaymentRecord), false},  {PrlFile, "prl.dta", sizeof(EmployeeRecord), false},
    {PrdFile, "prd.dta", sizeof(PayRecord), false},      {ItnFile, "itn.dta", sizeof(ItineraryRecord), true},
};

// Past this many records a file's indexes would take more memory and time
// than a start can spend; a data set purged as the size warning asks stays
// far below it.
constexpr int32_t IndexedRecordLimit = 1 << 20;

void WarnFileSize(DataSet& ds)
{
    ds.messages->show("File Size Excessive. Purge Soon", Buttons::OK, Icon::Exclamation, "Attention");
}

void WarnWrongPath(DataSet& ds)
{
    ds.messages->show("Wrong Path! Enter New Path in Default Settings", Buttons::OKCancel, Icon::Stop, "Attention");
}

long long FileBytes(const RecordFile& f)
{
    struct stat st {};
    return ::stat(f.path().c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// The data files, not the settings, whose window must still save a new path.
void CloseDataFiles(DataSet& ds)
{
    for (const auto& spec : DataFiles) ds.file(spec.number).close();
}

// The user would not have a new data set made in an empty data folder.
class DataSetDeclined : public FileError {
public:
    DataSetDeclined() : FileError(ErrBadFileNameOrNumber, "no data set made in an empty data folder") {}
};

// Another copy of the program has the data folder open, or its lock cannot
// be taken: none of its files is opened.
class DataFolderLocked : public FileError {
public:
    explicit DataFolderLocked(std::string message)
        : FileError(ErrPathFileAccess, message), message(std::move(message))
    {
    }
    std::string message;
};

// A file too large to index is left closed, so that nothing is added to it
// at a record number the program cannot know, and the start goes on.
bool TooLargeToLoad(DataSet& ds, int fileNumber, int32_t count)
{
    if (count <= IndexedRecordLimit) return false;
    RecordFile& f = ds.file(fileNumber);
    ds.messages->show(f.path() + " Holds " + std::to_string(count) + " Records, Too Many To Load. The File Stays Closed",
                      Buttons::OK, Icon::Exclamation, "Attention");
    f.close();
    return true;
}

// A key as an unsigned number that orders as the key does, and how many of
// its low bytes can differ.
constexpr uint64_t KeyRank(int16_t k) { return static_cast<uint16_t>(k) ^ 0x8000u; }
constexpr uint64_t KeyRank(int32_t k) { return static_cast<uint32_t>(k) ^ 0x80000000u; }
constexpr uint64_t KeyRank(uint64_t k) { return k; }
template <class Key> constexpr int KeyBytes = sizeof(Key);
template <> constexpr int KeyBytes<uint64_t> = 5; // a name key: five text bytes

constexpr int PositionBits = 24;

// Sorts entries [0, n) on their keys, equal keys in the order they stand:
// each key packed with its position and sorted a byte at a time from the
// lowest, each pass keeping the order of the one before; a pass over a byte
// that all keys share is left out.
// A sort's work space. A large one is ready memory: fresh pages of that size
// would cost more in faults than the passes made over them. A small one comes
// from the heap, which a whole huge page would outweigh.
template <class T>
class SortSpace {
public:
    explicit SortSpace(size_t n)
    {
        if (n * sizeof(T) >= ReadyFrom) {
            ready_ = ReadyArray<T>(n);
            data_ = ready_.data();
        } else {
            heap_.resize(n);
            data_ = heap_.data();
        }
    }
    T* data() const { return data_; }
    T& operator[](size_t i) const { return data_[i]; }

private:
    static constexpr size_t ReadyFrom = size_t(1) << 20;
    ReadyArray<T> ready_{0};
    std::vector<T> heap_;
    T* data_ = nullptr;
};

template <class Entry, class Key>
void RadixSort(std::vector<Entry>& v, size_t n, Key key)
{
    using K = decltype(key(v.front()));
    constexpr int Bytes = KeyBytes<K>;
    SortSpace<uint64_t> packed(n), other(n);
    // Every byte's counts in one pass over the keys.
    size_t counts[Bytes][256] = {};
    for (size_t i = 0; i < n; ++i) {
        const uint64_t x = KeyRank(key(v[i])) << PositionBits | i;
        packed[i] = x;
        for (int b = 0; b < Bytes; ++b) ++counts[b][(x >> (PositionBits + 8 * b)) & 0xFF];
    }
    uint64_t* from = packed.data();
    uint64_t* to = other.data();
    for (int b = 0; b < Bytes; ++b) {
        const int shift = PositionBits + 8 * b;
        size_t* c = counts[b];
        if (std::find(c, c + 256, n) != c + 256) continue;
        size_t at = 0;
        for (int d = 0; d < 256; ++d) at += std::exchange(c[d], at);
        for (size_t i = 0; i < n; ++i) {
            const uint64_t x = from[i];
            to[c[(x >> shift) & 0xFF]++] = x;
        }
        std::swap(from, to);
    }
    SortSpace<Entry> sorted(n);
    for (size_t i = 0; i < n; ++i) sorted[i] = v[from[i] & ((uint64_t(1) << PositionBits) - 1)];
    std::copy(sorted.data(), sorted.data() + n, v.begin());
}

// The entry at end - 1 moves to its place among the entries before it, which
// are in order, after any equal keys; returns where it went. Shifting the
// entries behind its place by one is a single block move.
template <class Entry, class Less>
typename std::vector<Entry>::iterator PlaceLast(typename std::vector<Entry>::iterator begin,
                                                typename std::vector<Entry>::iterator end, Less less)
{
    const auto last = end - 1;
    const Entry added = *last;
    const auto at = std::upper_bound(begin, last, added, less);
    std::move_backward(at, last, end);
    *at = added;
    return at;
}

// How many entries from the first rise strictly: no key twice among them.
template <class Entry, class Key>
size_t RisingRun(const std::vector<Entry>& v, size_t n, Key key)
{
    for (size_t i = 1; i < n; ++i)
        if (!(key(v[i - 1]) < key(v[i]))) return i;
    return n;
}

// Stable sort keeps equal keys in record order; the exchange sort this
// replaces left that order open, so any stable order serves. Returns how many
// entries from the first rise strictly afterwards.
template <class Entry, class Key>
size_t SortFirst(Index1<Entry>& index, int32_t count, Key key)
{
    auto less = [&](const Entry& a, const Entry& b) { return key(a) < key(b); };
    auto& v = index.items();
    const auto n = static_cast<size_t>(std::clamp<int32_t>(count, 0, index.size()));
    const auto end = v.begin() + static_cast<std::ptrdiff_t>(n);
    // An index that is in order already, as after most loads, costs one pass;
    // each key is worked out once in it, not once for each neighbour.
    auto sortedTo = v.begin();
    size_t rising = n;
    if (sortedTo != end) {
        auto previous = key(*sortedTo);
        for (++sortedTo; sortedTo != end; ++sortedTo) {
            const auto k = key(*sortedTo);
            if (k < previous) break;
            if (k == previous && rising == n) rising = static_cast<size_t>(sortedTo - v.begin());
            previous = k;
        }
    }
    if (sortedTo == end) return rising;
    // One entry added behind an index in order (a record just saved) moves to
    // its place without sorting the whole index again.
    if (sortedTo + 1 == end) {
        PlaceLast<Entry>(v.begin(), end, less);
        return RisingRun(v, n, key);
    }
    if (n < (size_t(1) << PositionBits)) RadixSort(v, n, key);
    else std::stable_sort(v.begin(), end, less);
    return RisingRun(v, n, key);
}

// The five key bytes as one number, the first byte highest, so that numbers
// order as the unsigned bytes do one after another. A save checks the order
// of a whole name index, and a library call per comparison was most of it.
uint64_t NameKeyValue(const NameIndexEntry& e)
{
    static_assert(sizeof e.NameKey.c == 5);
    uint32_t head;
    std::memcpy(&head, e.NameKey.c, 4);
    if constexpr (std::endian::native == std::endian::little) head = __builtin_bswap32(head);
    return uint64_t(head) << 8 | static_cast<unsigned char>(e.NameKey.c[4]);
}



// Builds a file's indexes entry by entry and sorts them. An error part way
// leaves the entries read so far, sorted, so look-ups still work on them.
template <class Record, class Add>
void BuildIndex(DataSet& ds, int fileNumber, int32_t count, Record& buffer, Add add, bool byName = true)
{
    RecordFile& f = ds.file(fileNumber);
    auto sort = [&] {
        SortIndexByNumber(ds, fileNumber);
        if (byName) SortIndexByName(ds, fileNumber);
    };
    constexpr int32_t Chunk = 1024;
    std::vector<char> block(static_cast<size_t>(Chunk) * sizeof(Record));
    try {
        for (int32_t first = 1; first <= count; first += Chunk) {
            const int32_t n = std::min(Chunk, count - first + 1);
            f.readRange(first, n, block.data());
            // The records are read in place; only the last one read is left
            // in the file's buffer, as a record-by-record read would leave it.
            for (int32_t k = 0; k < n; ++k)
                add(first + k, *std::launder(reinterpret_cast<const Record*>(block.data() + static_cast<size_t>(k) * sizeof(Record))));
            std::memcpy(&buffer, block.data() + static_cast<size_t>(n - 1) * sizeof(Record), sizeof(Record));
        }
    } catch (...) {
        sort();
        throw;
    }
    sort();
}

} // namespace

std::string FormDataPath(const std::string& dataDirectory)
{
    std::string p = DataFolderText(dataDirectory);
    if (p.empty()) return "";
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.back() != '/') p += '/';
    return p;
}

std::string AccountNameKey(const std::string& storedName) { return storedName.substr(0, 5); }

std::string TrimmedNameKey(const std::string& name) { return std::string(TrimBlanks(name).substr(0, 5)); }


void WriteDefaults(DataSet& ds) { ds.file(DflFile).put(1, ds.Defaults); }

void ReadDefaults(DataSet& ds) { ds.file(DflFile).get(1, ds.Defaults); }

namespace {

// Why a file would not open, in words a user can act on. The open is tried
// once more to learn it: the error number alone does not tell a folder in
// the file's place from a file the user may not write.
std::string OpenFailureReason(const std::string& path, const FileError& e)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "A Folder Stands In Its Place";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return e.what();
    }
    switch (errno) {
    case EACCES:
    case EPERM: return "Permission Denied";
    case EROFS: return "The Disk Is Read-Only";
    case ENOSPC:
    case EDQUOT: return "The Disk Is Full";
    case ENOENT:
    case ENOTDIR: return "Its Folder Is Missing";
    default: return std::strerror(errno);
    }
}

void OpenOrSay(RecordFile& f, const std::string& path, int length)
{
    try {
        f.open(path, length);
    } catch (const FileError& e) {
        throw OpenFailure(e.number(), path, OpenFailureReason(path, e));
    }
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A named data folder that is there but holds none of the data files is most
// likely a share that is not mounted: a new data set is made there only when
// the user says so.
bool NewDataSetAllowed(DataSet& ds)
{
    if (ds.DataPath.empty()) return true;
    if (!Exists(ds.dataFileName(""))) return true;  // opening fails and says so
    for (const auto& spec : DataFiles)
        if (Exists(ds.dataFileName(spec.name))) return true;
    return ds.messages->show("No Data Files in " + ds.DataPath + ". Start a New Data Set There?", Buttons::YesNo,
                             Icon::Question, "Attention") == Answer::Yes;
}

// A data file that ends inside a record lost that record's tail in a torn
// write. The tail is kept beside the file before the file is cut to whole
// records, so that the next record added does not write over it unseen.
void SetTornRecordAside(DataSet& ds, const char* name, RecordFile& f)
{
    struct stat st {};
    if (::stat(f.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const long long size = static_cast<long long>(st.st_size);
    const long long tail = size % f.recordLength();
    if (tail == 0) return;
    const long long whole = size - tail;
    if (whole / f.recordLength() > INT32_MAX) return;  // too large to load: said below

    std::string aside = f.path() + ".torn";
    for (int n = 2; Exists(aside); ++n) aside = f.path() + ".torn" + std::to_string(n);
    std::string bytes(static_cast<size_t>(tail), '\0');
    const int in = ::open(f.path().c_str(), O_RDONLY | O_CLOEXEC);
    bool kept = in >= 0 && ::pread(in, bytes.data(), bytes.size(), static_cast<off_t>(whole)) == static_cast<ssize_t>(tail);
    if (in >= 0) ::close(in);
    if (kept) {
        const int out = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        kept = out >= 0 && ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(tail) && ::fsync(out) == 0;
        if (out >= 0 && ::close(out) != 0) kept = false;
        if (!kept) ::unlink(aside.c_str());
    }
    // The file is not cut while its tail is kept nowhere.
    if (!kept) throw OpenFailure(ErrPathFileAccess, f.path(), "Its Torn Last Record Could Not Be Copied Aside");
    f.truncate(static_cast<int32_t>(whole / f.recordLength()));
    ds.messages->show(std::string(name) + " Ends In A Torn Record. Its " + std::to_string(tail) + " Bytes Are Kept In " +
                          aside,
                      Buttons::OK, Icon::Exclamation, "Attention");
}

} // namespace

OpenFailure::OpenFailure(int number, std::string path, std::string reason)
    : FileError(number, "cannot open " + path + ": " + reason), file(std::move(path)), reason(std::move(reason))
{
}

bool OpenDataFiles(DataSet& ds)
{
    ds.closeFiles();
    bool created = false;
    RecordFile& dfl = ds.file(DflFile);
    OpenOrSay(dfl, ds.currentFileName("dfl.dta"), sizeof(DefaultsRecord));
    ds.DefaultsCount = dfl.count();
    if (ds.DefaultsCount != 0) {
        // Every writer writes record 1, so record 1 is the settings.
        ReadDefaults(ds);
    } else if (FileBytes(dfl) != 0) {
        // A settings file cut short still holds the agency, its access code,
        // its data folder and its counters: what is there is kept (the rest
        // reads as zero bytes), and the file is written whole at the next
        // save of the settings, never replaced by empty ones.
        ds.DefaultsCount = 1;
        ReadDefaults(ds);
        ds.messages->show("The Settings File dfl.dta Is Damaged. Check Default Settings", Buttons::OK, Icon::Exclamation,
                          "Attention");
    } else {
        // Written by the first use, in one change with its records.
        ds.DefaultsCount = 1;
        created = true;
    }
    ds.DataPath = FormDataPath(ds.Defaults.DataDirectory.str());
    if (!NewDataSetAllowed(ds)) throw DataSetDeclined();
    // A data folder that is not there is not locked: opening it says so.
    std::string folder = ds.dataFileName("");
    if (folder.empty()) folder = "./";
    if (ds.lockDataFolder && Exists(folder))
        if (std::string why = ds.lockDataFolder(folder); !why.empty()) throw DataFolderLocked(why);
    for (const auto& spec : DataFiles) {
        RecordFile& f = ds.file(spec.number);
        OpenOrSay(f, ds.dataFileName(spec.name), spec.length);
        SetTornRecordAside(ds, spec.name, f);
        if (f.isOpen() && spec.indexed) TooLargeToLoad(ds, spec.number, f.count());
    }
    return created;
}

void SetDefaultYearEnd(DataSet& ds)
{
    ReadDefaults(ds);
    const std::string today = TodayDMY(*ds.clock);
    int m = NumericValue(today.substr(3, 2)) - 1;
    int yy = NumericValue(today.substr(6, 2));
    if (m == 0) {
        m = 12;
        yy = yy == 0 ? 99 : yy - 1;
    }
    int day = 31;
    if (m == 2) {
        // The year-end lies one year on; its February may have 29 days.
        const int yyNext = (yy + 1) % 100;
        const int year = yyNext < 90 ? 2000 + yyNext : 1900 + yyNext;
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        day = leap ? 29 : 28;
    } else if (m == 4 || m == 6 || m == 9 || m == 11) {
        day = 30;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", day, m, yy % 100);
    ds.Defaults.YearEndKey = DateKey(text) + 420;
    WriteDefaults(ds);
}

void CreateDefaultAccounts(DataSet& ds)
{
    RecordFile& acc = ds.file(AccFile);
    for (const auto& a : DefaultChart()) {
        ds.Account = MakeDefaultAccount(a);
        ds.AccountCount = acc.count() + 1;
        acc.put(ds.AccountCount, ds.Account);
    }
}

namespace {

// First-use records go only into an empty file, so a data set whose settings
// file alone was lost keeps its own clients, suppliers and employees.
template <class Record, class Sample>
void AddSamples(DataSet& ds, int fileNumber, Record& buffer, int32_t& count, const Sample& samples)
{
    RecordFile& f = ds.file(fileNumber);
    if (!f.isOpen() || f.count() != 0) return;  // a file left closed takes none either
    for (const auto& s : samples) {
        buffer = s;
        count = f.count() + 1;
        f.put(count, buffer);
    }
}

} // namespace

void AddSampleClients(DataSet& ds) { AddSamples(ds, RcvFile, ds.Client, ds.ClientCount, SampleClients()); }

void AddSampleSuppliers(DataSet& ds) { AddSamples(ds, PybFile, ds.Supplier, ds.SupplierCount, SampleSuppliers()); }

void AddSampleEmployee(DataSet& ds)
{
    const std::array<EmployeeRecord, 1> one{SampleEmployee()};
    AddSamples(ds, PrlFile, ds.Employee, ds.EmployeeCount, one);
}

void SortIndexByNumber(DataSet& ds, int fileNumber)
{
    auto byNumber = [](const auto& e) { return e.Number; };
    switch (fileNumber) {
    case AccFile: SortFirst(ds.AccountIndex, ds.AccountCount, byNumber); break;
    case InvFile:
        ds.InvoiceNumbersRising = static_cast<int32_t>(SortFirst(ds.InvoiceIndex, ds.InvoiceCount, byNumber));
        break;
    case RcvFile: SortFirst(ds.ClientIndex, ds.ClientCount, byNumber); break;
    case PybFile: SortFirst(ds.SupplierIndex, ds.SupplierCount, byNumber); break;
    case ItnFile: SortFirst(ds.ItineraryIndex, ds.ItineraryCount, byNumber); break;
    default: break;
    }
}

void SortIndexByName(DataSet& ds, int fileNumber)
{
    auto byName = [](const NameIndexEntry& e) { return NameKeyValue(e); };
    switch (fileNumber) {
    case AccFile: SortFirst(ds.AccountNameIndex, ds.AccountCount, byName); break;
    case InvFile:
        SortFirst(ds.InvoiceNameIndex, ds.InvoiceCount, byName);
        ds.InvoiceNamesPlaced = std::clamp<int32_t>(ds.InvoiceCount, 0, ds.InvoiceNameIndex.size());
        break;
    case RcvFile: SortFirst(ds.ClientNameIndex, ds.ClientCount, byName); break;
    case PybFile: SortFirst(ds.SupplierNameIndex, ds.SupplierCount, byName); break;
    default: break;
    }
}

namespace {

// A name without its leading blanks: its key is the trimmed name's first five
// bytes, and blanks trailing within them are the blanks that pad a short key,
// so the trailing ones need not be looked for.
std::string_view KeyedName(std::string_view name)
{
    size_t b = 0;
    while (b < name.size() && name[b] == ' ') ++b;
    return name.substr(b);
}

NameIndexEntry NameEntry(int32_t recordNo, std::string_view key)
{
    NameIndexEntry e;
    e.RecordNo = recordNo;
    e.NameKey = key.substr(0, 5);
    return e;
}

} // namespace

constexpr int32_t NamesWaitingAtMost = 256;

void IndexNewInvoice(DataSet& ds, int32_t recordNo, int32_t number, std::string_view nameKey)
{
    const int32_t before = recordNo - 1;
    // Entries short of the new record's place, or past the count, are not
    // known to be in order: the whole index is sorted as it then stands.
    const bool known = ds.InvoiceCount >= before && ds.InvoiceIndex.size() >= before &&
                       ds.InvoiceNameIndex.size() >= before;
    ds.InvoiceCount = std::max(ds.InvoiceCount, recordNo);
    ds.InvoiceIndex.resize(before);
    ds.InvoiceIndex.push_back({recordNo, number});
    ds.InvoiceNameIndex.resize(before);
    ds.InvoiceNameIndex.push_back(NameEntry(recordNo, nameKey));
    if (!known) {
        SortIndexByNumber(ds, InvFile);
        SortIndexByName(ds, InvFile);
        return;
    }
    auto& numbers = ds.InvoiceIndex.items();
    const auto at = PlaceLast<LongIndexEntry>(numbers.begin(), numbers.end(),
                                              [](const LongIndexEntry& a, const LongIndexEntry& b) { return a.Number < b.Number; });
    // The rising run ends at the new entry when its number was there already.
    const auto place = static_cast<int32_t>(at - numbers.begin());
    const bool repeats = (at != numbers.begin() && (at - 1)->Number == number) ||
                         (at + 1 != numbers.end() && (at + 1)->Number == number);
    const bool allRose = ds.InvoiceNumbersRising >= before;
    ds.InvoiceNumbersRising = std::min(ds.InvoiceNumbersRising, before);
    if (allRose && !repeats) ds.InvoiceNumbersRising = recordNo;
    else if (place < ds.InvoiceNumbersRising) ds.InvoiceNumbersRising = place;
    // The entries waiting are bounded, so that placing them costs a reader
    // little and a save no more than a small share of one pass.
    ds.InvoiceNamesPlaced = std::min(ds.InvoiceNamesPlaced, before);
    if (recordNo - ds.InvoiceNamesPlaced > NamesWaitingAtMost) PlaceNewInvoiceNames(ds);
}

void PlaceNewInvoiceNames(DataSet& ds)
{
    auto& names = ds.InvoiceNameIndex.items();
    const auto n = static_cast<std::ptrdiff_t>(std::clamp<int32_t>(ds.InvoiceCount, 0, ds.InvoiceNameIndex.size()));
    const auto placed = std::clamp<std::ptrdiff_t>(ds.InvoiceNamesPlaced, 0, n);
    if (placed == n) return;
    auto less = [](const NameIndexEntry& a, const NameIndexEntry& b) { return NameKeyValue(a) < NameKeyValue(b); };
    // Both steps are stable: the new entries, in record order, go after the
    // equal keys before them and keep their own order among themselves.
    if (n - placed == 1) {
        PlaceLast<NameIndexEntry>(names.begin(), names.begin() + n, less);
    } else {
        std::stable_sort(names.begin() + placed, names.begin() + n, less);
        std::inplace_merge(names.begin(), names.begin() + placed, names.begin() + n, less);
    }
    ds.InvoiceNamesPlaced = static_cast<int32_t>(n);
}

namespace {

// A master or invoice file: its count and, when it holds records, its number
// and name indexes.
template <class Record, class Entry, class NumberOf, class NameOf>
void LoadIndexedFile(DataSet& ds, int fileNumber, int32_t& count, Record& buffer, Index1<Entry>& numbers,
                     Index1<NameIndexEntry>& names, NumberOf numberOf, NameOf nameOf)
{
    // Left closed as too large to index: the start goes on without it.
    if (!ds.file(fileNumber).isOpen()) {
        count = 0;
        return;
    }
    count = ds.file(fileNumber).count();
    numbers.reset(count);
    names.reset(count);
    if (count == 0) return;
    BuildIndex(ds, fileNumber, count, buffer, [&](int32_t i, const Record& r) {
        numbers.push_back({i, numberOf(r)});
        names.push_back(NameEntry(i, nameOf(r)));
    });
}

void LoadAccounts(DataSet& ds)
{
    // The account key is the name as stored; the others are trimmed first.
    LoadIndexedFile(
        ds, AccFile, ds.AccountCount, ds.Account, ds.AccountIndex, ds.AccountNameIndex,
        [](const AccountRecord& r) { return r.AccountNumber; }, [](const AccountRecord& r) { return r.AccountName.view(); });
}

void LoadInvoices(DataSet& ds, bool warn)
{
    LoadIndexedFile(
        ds, InvFile, ds.InvoiceCount, ds.Invoice, ds.InvoiceIndex, ds.InvoiceNameIndex,
        [](const InvoiceRecord& r) { return r.InvoiceNumber; },
        [](const InvoiceRecord& r) { return KeyedName(r.PassengerName.view()); });
    if (warn && ds.InvoiceCount > SizeWarningLimit) WarnFileSize(ds);
}

void LoadClients(DataSet& ds)
{
    LoadIndexedFile(
        ds, RcvFile, ds.ClientCount, ds.Client, ds.ClientIndex, ds.ClientNameIndex,
        [](const ClientRecord& r) { return r.ClientNumber; },
        [](const ClientRecord& r) { return KeyedName(r.ClientName.view()); });
}

void LoadSuppliers(DataSet& ds)
{
    LoadIndexedFile(
        ds, PybFile, ds.SupplierCount, ds.Supplier, ds.SupplierIndex, ds.SupplierNameIndex,
        [](const SupplierRecord& r) { return r.SupplierNumber; },
        [](const SupplierRecord& r) { return KeyedName(r.SupplierName.view()); });
}

void LoadPayments(DataSet& ds, bool warn)
{
    ds.PaymentCount = ds.file(PydFile).count();
    if (warn && ds.PaymentCount > SizeWarningLimit) WarnFileSize(ds);
}

void LoadItineraries(DataSet& ds)
{
    ds.ItineraryCount = ds.file(ItnFile).isOpen() ? ds.file(ItnFile).count() : 0;
    ds.ItineraryIndex.reset(ds.ItineraryCount);
    if (ds.ItineraryCount == 0) return;
    BuildIndex(ds, ItnFile, ds.ItineraryCount, ds.Itinerary,
               [&](int32_t i, const ItineraryRecord& r) { ds.ItineraryIndex.push_back({i, r.InvoiceNumber}); },
               false);
}

// The counts and indexes of every file after the settings and the chart.
std::vector<std::function<void()>> CountAndIndexSteps(DataSet& ds, bool warn)
{
    return {
        [&ds] { LoadAccounts(ds); },
        [&ds] { ds.DetailCount = ds.file(AcdFile).count(); },
        [&ds, warn] { LoadInvoices(ds, warn); },
        [&ds] { LoadClients(ds); },
        [&ds] { ds.ReceiptCount = ds.file(RcdFile).count(); },
        [&ds] { LoadSuppliers(ds); },
        [&ds, warn] { LoadPayments(ds, warn); },
        [&ds] {
            ds.EmployeeCount = ds.file(PrlFile).count();
            ds.PayCount = ds.file(PrdFile).count();
        },
        [&ds] { LoadItineraries(ds); },
    };
}

} // namespace

void ReadCountsAndIndexes(DataSet& ds)
{
    for (const auto& step : CountAndIndexSteps(ds, false)) step();
}

bool CompleteChanges(DataSet& ds)
{
    ChangeJournal& changes = ds.changes();
    if (!changes.recovered()) return changes.recover();
    changes.settle();
    return false;
}

void LoadDataFiles(DataSet& ds)
{
    try {
        if (CompleteChanges(ds))
            ds.messages->show("Interrupted Save Completed!", Buttons::OK, Icon::Information, "Attention");
    } catch (const RunError& e) {
        ds.messages->show(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
    }

    // Opening changes nothing but a torn tail set aside, which is a repair of
    // its own and no part of any change.
    bool firstUse = false;
    try {
        firstUse = OpenDataFiles(ds);
    } catch (const DataSetDeclined&) {
        CloseDataFiles(ds);
        return;
    } catch (const DataFolderLocked& e) {
        CloseDataFiles(ds);
        ds.messages->show(e.message, Buttons::OK, Icon::Stop, "Attention");
        return;
    } catch (const OpenFailure& e) {
        // Half a data set open would take changes that the other half
        // misses: none stays open. The settings stay open for their window.
        CloseDataFiles(ds);
        if (e.number() == ErrPathNotFound)
            WarnWrongPath(ds);
        else
            ds.messages->show("Cannot Open " + e.file + ": " + e.reason, Buttons::OK, Icon::Stop, "Attention");
        return;
    }

    std::vector<std::function<void()>> steps{
        // The settings record, the first-use records and the default chart
        // are one change: a first start cut short leaves a first start.
        [&] {
            RecordFile& acc = ds.file(AccFile);
            Transaction tx(ds);
            if (firstUse) {
                WriteDefaults(ds);
                SetDefaultYearEnd(ds);
                AddSampleClients(ds);
                AddSampleSuppliers(ds);
                AddSampleEmployee(ds);
            }
            // A chart lost from a data set in use is made again, whole; a
            // file left closed (too large to load) gets none.
            if (acc.isOpen() && acc.count() == 0) CreateDefaultAccounts(ds);
            tx.commit();
        },
    };
    for (auto& step : CountAndIndexSteps(ds, true)) steps.push_back(std::move(step));
    for (const auto& step : steps) {
        try {
            step();
        } catch (const RunError& e) {
            if (e.number() == ErrBadFileNameOrNumber) {
                WarnWrongPath(ds);
                return;
            }
            ds.messages->show(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
        }
    }
}

} // namespace vezna
