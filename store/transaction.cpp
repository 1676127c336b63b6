#include "store/transaction.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/dataset.h"
#include "store/loading.h"
#include "store/recordfile.h"

namespace vezna {

namespace {

// The journal is a file of fixed room, written with zeros once, so that a
// change written into it changes no file length and its flush is a flush of
// the written blocks alone. One change in it:
//   "VZC2", uint64 run, uint32 sequence, uint32 body length, uint64 checksum
//   of what precedes it after the mark and of the body, the body, "DONE"
// and the body: uint32 files; per file uint32 path length, the path, uint32
// record length, uint32 images; per image int32 record number and the bytes.
// Every emptying of the journal starts a new run; a change counts only when
// it follows the one before in its run, so what an earlier run left further
// on in the file is never taken for a change.
constexpr char ChangeMagic[4] = {'V', 'Z', 'C', '2'};
constexpr char ChangeEnd[4] = {'D', 'O', 'N', 'E'};
// Mark, run, sequence, body length and checksum: 28 bytes. With the closing mark, a change takes
// 32 bytes more than its body.
constexpr size_t ChangeHead = 4 + 8 + 4 + 4 + 8;
constexpr char NoChange[4] = {0, 0, 0, 0};

// The result is stored in the journal, so another start value or multiplier would make ReadChanges
// reject a journal written before the change.
uint64_t Checksum(const char* p, size_t n)
{
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (size_t i = 0; i < n; ++i) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and would
        // disturb the upper bits of the sum.
        h ^= static_cast<unsigned char>(p[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// Appends the value's bytes as they lie in memory, so a journal can be read only on a machine with
// the same byte order.
template <class T> void Put(std::string& out, T v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// Reads what Put wrote and moves at past it. On too few bytes it returns false and leaves at and v
// alone. The caller must keep at <= end, because the unsigned subtraction would wrap otherwise.
template <class T> bool Take(const std::string& in, size_t& at, size_t end, T& v)
{
    if (end - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
}

// Puts a newly created file name on the disk: flushing the file itself does not cover its entry in
// the folder. The folder of "a/b" is "a", of "/b" it is "/", and of "b" it is ".".
void FlushFolder(const std::string& file)
{
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) FailWithErrno("cannot open", folder, errno);
    const int rc = ::fsync(fd);
    // Kept before close, which may change errno.
    const int e = errno;
    ::close(fd);
    // EINVAL is let pass because some file systems cannot flush a folder.
    if (rc != 0 && e != EINVAL) FailWithErrno("cannot flush", folder, e);
}

off_t FileSize(int fd, const std::string& path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) FailWithErrno("cannot measure", path, errno);
    return st.st_size;
}

// One whole record as it is to stand in its file. Record numbers start at 1, so record 3 of
// 64-byte records lies at offset 128.
struct Image {
    int32_t recordNo;
    std::string bytes;
};
// The images of one file within one change, all recordLength bytes long.
struct FileImages {
    std::string path;
    uint32_t recordLength = 0;
    std::vector<Image> images;
};

// The whole changes at the start of a journal; reading stops at the first
// one that is torn or damaged.
std::vector<std::vector<FileImages>> ReadChanges(const std::string& journal)
{
    std::vector<std::vector<FileImages>> changes;
    size_t at = 0;
    uint64_t firstRun = 0;
    // Room for the head and closing mark is checked here, so the four Take calls for the head
    // cannot fail and their results are not tested.
    while (journal.size() - at >= ChangeHead + sizeof ChangeEnd) {
        if (std::memcmp(journal.data() + at, ChangeMagic, 4) != 0) break;
        size_t p = at + 4;
        uint64_t run = 0, sum = 0;
        uint32_t sequence = 0, length = 0;
        Take(journal, p, journal.size(), run);
        Take(journal, p, journal.size(), sequence);
        Take(journal, p, journal.size(), length);
        const size_t summed = p;
        Take(journal, p, journal.size(), sum);
        // The first change sets the run. Later ones must carry the same run and count up from 0,
        // so the third change in the journal must have sequence 2.
        if (changes.empty()) firstRun = run;
        if (run != firstRun || sequence != changes.size()) break;
        if (journal.size() - p < size_t(length) + sizeof ChangeEnd) break;
        const size_t end = p + length;
        // The sum covers run, sequence, length and body, but neither the mark nor the sum itself.
        // It must match the bytes commitChange sums.
        std::string covered = journal.substr(at + 4, summed - at - 4);
        covered.append(journal, p, length);
        if (Checksum(covered.data(), covered.size()) != sum || std::memcmp(journal.data() + end, ChangeEnd, 4) != 0)
            break;
        std::vector<FileImages> change;
        uint32_t files = 0;
        bool whole = Take(journal, p, end, files);
        for (uint32_t f = 0; whole && f < files; ++f) {
            FileImages fi;
            uint32_t pathLength = 0, count = 0;
            // The length is tested against what is left of the body before the path is copied, so
            // a wrong length ends the reading instead of running past the body.
            whole = Take(journal, p, end, pathLength) && end - p >= pathLength;
            if (!whole) break;
            fi.path.assign(journal.data() + p, pathLength);
            p += pathLength;
            whole = Take(journal, p, end, fi.recordLength) && Take(journal, p, end, count) && fi.recordLength > 0;
            for (uint32_t i = 0; whole && i < count; ++i) {
                Image im{};
                // A record number below 1 would give a negative file offset when the image is
                // written.
                whole = Take(journal, p, end, im.recordNo) && end - p >= fi.recordLength && im.recordNo >= 1;
                if (!whole) break;
                im.bytes.assign(journal.data() + p, fi.recordLength);
                p += fi.recordLength;
                fi.images.push_back(std::move(im));
            }
            change.push_back(std::move(fi));
        }
        // The body must be used up exactly; left-over bytes mean it was not understood, and then
        // neither this change nor any behind it is taken.
        if (!whole || p != end) break;
        changes.push_back(std::move(change));
        at = end + sizeof ChangeEnd;
    }
    return changes;
}

// Mixes random bits with the clock so that two runs practically never share a number; ReadChanges
// relies on this to tell old changes from new ones.
uint64_t NewRun()
{
    std::random_device rd;
    return (uint64_t(rd()) << 32) ^ rd() ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

// Counts the whole changes without applying them. A missing journal and an emptied one both give
// 0.
int ChangesInJournal(const std::string& path)
{
    if (::access(path.c_str(), F_OK) != 0) return 0;
    return static_cast<int>(ReadChanges(ReadWholeFile(path)).size());
}

// What a discarded change puts back in memory.
struct ChangeJournal::Snapshot {
    // Copies the current record of each kind, the counts, the data path and the refund amount. The
    // indexes are not copied; discard has them read again from the files.
    explicit Snapshot(const DataSet& ds)
        : Defaults(ds.Defaults), Account(ds.Account), Detail(ds.Detail), Invoice(ds.Invoice), Client(ds.Client),
          Receipt(ds.Receipt), Supplier(ds.Supplier), Payment(ds.Payment), Employee(ds.Employee), Pay(ds.Pay),
          Itinerary(ds.Itinerary),
          Counts{ds.DefaultsCount, ds.AccountCount, ds.DetailCount, ds.InvoiceCount, ds.ClientCount, ds.ReceiptCount,
                 ds.SupplierCount, ds.PaymentCount, ds.EmployeeCount, ds.PayCount, ds.ItineraryCount},
          DataPath(ds.DataPath), RefundAmount(ds.RefundAmount)
    {
    }
    void restore(DataSet& ds) const
    {
        ds.Defaults = Defaults;
        ds.Account = Account;
        ds.Detail = Detail;
        ds.Invoice = Invoice;
        ds.Client = Client;
        ds.Receipt = Receipt;
        ds.Supplier = Supplier;
        ds.Payment = Payment;
        ds.Employee = Employee;
        ds.Pay = Pay;
        ds.Itinerary = Itinerary;
        // The order must match the Counts list in the constructor, since values are paired by
        // position alone. A new count needs a place in both lists and a larger Counts array.
        int32_t* counts[] = {&ds.DefaultsCount, &ds.AccountCount, &ds.DetailCount,   &ds.InvoiceCount,
                             &ds.ClientCount,   &ds.ReceiptCount, &ds.SupplierCount, &ds.PaymentCount,
                             &ds.EmployeeCount, &ds.PayCount,     &ds.ItineraryCount};
        for (size_t i = 0; i < std::size(counts); ++i) *counts[i] = Counts[i];
        ds.DataPath = DataPath;
        ds.RefundAmount = RefundAmount;
    }

    DefaultsRecord Defaults;
    AccountRecord Account;
    AccountDetailRecord Detail;
    InvoiceRecord Invoice;
    ClientRecord Client;
    ReceiptRecord Receipt;
    SupplierRecord Supplier;
    PaymentRecord Payment;
    EmployeeRecord Employee;
    PayRecord Pay;
    ItineraryRecord Itinerary;
    int32_t Counts[11];
    std::string DataPath;
    double RefundAmount;
};

Transaction::Transaction(DataSet& ds) : ds_(ds)
{
    ChangeJournal& j = ds_.changes();
    // Asked before begin, which itself starts the collecting; afterwards every transaction would
    // look like an inner one.
    outermost_ = !j.collecting();
    j.begin();
}

// A transaction that ends without commit gives its change up, for instance when an exception
// passes through.
Transaction::~Transaction()
{
    if (done_) return;
    ChangeJournal& j = ds_.changes();
    if (outermost_) {
        j.discard();
    } else {
        // An inner transaction cannot undo its own part alone, so it only marks the whole change.
        // The outermost commit then discards everything and throws.
        j.abandoned_ = true;
        --j.depth_;
    }
}

void Transaction::commit()
{
    if (done_) return;
    ChangeJournal& j = ds_.changes();
    // Set before anything can throw, so that the destructor does not discard a second time after a
    // failed commit.
    done_ = true;
    if (!outermost_) {
        // An inner commit writes nothing; its images wait in the record files for the outermost
        // commit.
        --j.depth_;
        return;
    }
    if (j.abandoned_) {
        j.discard();
        throw FileError(ErrDeviceIO, "a part of the change was given up");
    }
    try {
        j.commitChange();
    } catch (...) {
        j.discard();
        throw;
    }
}

// Closes the files without settling. Changes still in the journal stay there, and recover finds
// them on the next start.
ChangeJournal::~ChangeJournal()
{
    delete snapshot_;
    for (auto& u : unsettled_) ::close(u.second);
    if (journalFd_ >= 0) ::close(journalFd_);
}

std::string ChangeJournal::journalPath() const { return ds_.currentFileName(ChangeJournalName); }

// Only the first level takes a snapshot. A nested begin merely raises the depth, say from 1 to 2,
// so discard goes back to the state before the outermost transaction.
void ChangeJournal::begin()
{
    if (depth_++ > 0) return;
    abandoned_ = false;
    touched_.clear();
    delete snapshot_;
    snapshot_ = new Snapshot(ds_);
}

// Each file is listed once, in the order first touched. The pointers are not owned, so a file must
// live until finish or discard has cleared the list.
void ChangeJournal::touch(RecordFile& f)
{
    if (std::find(touched_.begin(), touched_.end(), &f) == touched_.end()) touched_.push_back(&f);
}

void ChangeJournal::discard()
{
    for (RecordFile* f : touched_) f->dropPendingImages();
    // Noted before the list is cleared. When no file was touched, the indexes cannot have moved
    // away from the files and need no rebuilding.
    const bool wrote = !touched_.empty();
    touched_.clear();
    depth_ = 0;
    abandoned_ = false;
    if (snapshot_) snapshot_->restore(ds_);
    delete snapshot_;
    snapshot_ = nullptr;
    // The indexes follow the files, which are as they were.
    if (wrote) rebuildMemory();
}

void ChangeJournal::rebuildMemory()
{
    try {
        ReadCountsAndIndexes(ds_);
    } catch (const RunError&) {
        // A file that cannot be read keeps what was read of it; the error
        // that ended the change has been reported.
    }
}

// Opens the journal on the first commit that needs it; later calls return at once. Commits then
// write from offset 0, so a journal left behind must have been completed first or its changes
// would be overwritten.
void ChangeJournal::openJournal()
{
    if (journalFd_ >= 0) return;
    const std::string path = journalPath();
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    if (existed && !recovered_) {
        // A journal left behind is completed before any new change.
        recover();
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) FailWithErrno("cannot open", path, errno);
    try {
        const off_t size = FileSize(fd, path);
        // Only the missing end is filled: a journal of 100 bytes gets zeros from offset 100 on,
        // and what it holds stays.
        if (size < ChangeJournalRoom) {
            const std::string zeros(static_cast<size_t>(ChangeJournalRoom - size), '\0');
            WriteAtOffset(fd, path, zeros.data(), zeros.size(), size);
            if (::fsync(fd) != 0) FailWithErrno("cannot flush", path, errno);
        }
        // Its name must be on the disk before a change relies on it.
        if (!existed) FlushFolder(path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    journalFd_ = fd;
    journalSize_ = 0;
    run_ = NewRun();
    sequence_ = 0;
}

// Zeros over the four bytes of the mark are enough, because ReadChanges stops at the first place
// without it.
void ChangeJournal::markEmpty(off_t at)
{
    const std::string path = journalPath();
    WriteAtOffset(journalFd_, path, NoChange, sizeof NoChange, at);
    FlushToDisk(journalFd_, path);
}

void ChangeJournal::commitChange()
{
    const std::vector<RecordFile*>& files = touched_;
    if (files.empty()) {
        finish();
        return;
    }
    if (refuseChanges_)
        throw FileError(ErrDiskFull, "the journal of the last run is not yet completed: " + journalPath());
    for (RecordFile* f : files)
        if (!f->isOpen()) throw FileError(ErrBadFileNameOrNumber, "file not open: " + f->path());

    std::string body;
    Put<uint32_t>(body, static_cast<uint32_t>(files.size()));
    for (RecordFile* f : files) {
        Put<uint32_t>(body, static_cast<uint32_t>(f->path().size()));
        body += f->path();
        Put<uint32_t>(body, static_cast<uint32_t>(f->recordLength()));
        Put<uint32_t>(body, static_cast<uint32_t>(f->pendingImages().size()));
        for (const auto& [n, bytes] : f->pendingImages()) {
            Put<int32_t>(body, n);
            body += bytes;
        }
    }
    openJournal();
    // A change that does not fit behind the others goes to the front of an
    // emptied journal.
    if (journalSize_ > 0 && journalSize_ + off_t(body.size() + ChangeHead + 4) > ChangeJournalRoom) settle();
    std::string change(ChangeMagic, 4);
    Put<uint64_t>(change, run_);
    Put<uint32_t>(change, sequence_);
    Put<uint32_t>(change, static_cast<uint32_t>(body.size()));
    {
        std::string covered = change.substr(4);
        covered += body;
        Put<uint64_t>(change, Checksum(covered.data(), covered.size()));
    }
    change += body;
    change.append(ChangeEnd, 4);

    const std::string path = journalPath();
    const off_t before = journalSize_;
    // What the journal held where the change goes, put back when it fails,
    // so that a failed commit leaves every file as it was.
    std::string overwritten(change.size(), '\0');
    const ssize_t held = ::pread(journalFd_, overwritten.data(), overwritten.size(), before);
    overwritten.resize(static_cast<size_t>(std::max<ssize_t>(held, 0)));
    auto cutJournalBack = [&] {
        const bool put = overwritten.empty() ||
                         ::pwrite(journalFd_, overwritten.data(), overwritten.size(), before) == ssize_t(overwritten.size());
        if (!put) (void)!::pwrite(journalFd_, NoChange, sizeof NoChange, before);
        // A change that ran past the journal's end made it longer.
        if (overwritten.size() < change.size()) (void)!::ftruncate(journalFd_, before + off_t(overwritten.size()));
        (void)::fdatasync(journalFd_);
    };
    try {
        WriteAtOffset(journalFd_, path, change.data(), change.size(), before);
        FlushToDisk(journalFd_, path);
    } catch (...) {
        cutJournalBack();
        throw;
    }
    journalSize_ = before + static_cast<off_t>(change.size());
    ++sequence_;

    // What each file held before, so that a write refused half way (a full
    // disk) can be taken back and the change not count.
    struct Before {
        RecordFile* file;
        off_t size;
        std::vector<Image> images;
    };
    std::vector<Before> befores;
    try {
        for (RecordFile* f : files) {
            Before b{f, FileSize(f->fileDescriptor(), f->path()), {}};
            const off_t length = f->recordLength();
            for (const auto& [n, bytes] : f->pendingImages()) {
                const off_t at = off_t(n - 1) * length;
                if (at >= b.size) break;
                Image im{n, std::string(static_cast<size_t>(std::min(length, b.size - at)), '\0')};
                if (::pread(f->fileDescriptor(), im.bytes.data(), im.bytes.size(), at) != ssize_t(im.bytes.size()))
                    FailWithErrno("cannot read", f->path(), errno);
                b.images.push_back(std::move(im));
            }
            befores.push_back(std::move(b));
        }
    } catch (...) {
        cutJournalBack();
        throw;
    }
    size_t applied = 0;
    // The images reach the files past their record objects: each measures
    // its file again at its next count.
    for (RecordFile* f : files) f->forgetLength();
    try {
        for (RecordFile* f : files) {
            const off_t length = f->recordLength();
            for (const auto& [n, bytes] : f->pendingImages())
                WriteAtOffset(f->fileDescriptor(), f->path(), bytes.data(), bytes.size(), off_t(n - 1) * length);
            ++applied;
        }
    } catch (...) {
        for (size_t i = 0; i <= applied && i < befores.size(); ++i) {
            const Before& b = befores[i];
            const int fd = b.file->fileDescriptor();
            const off_t length = b.file->recordLength();
            for (const Image& im : b.images)
                (void)::pwrite(fd, im.bytes.data(), im.bytes.size(), off_t(im.recordNo - 1) * length);
            (void)::ftruncate(fd, b.size);
            (void)::fdatasync(fd);
        }
        cutJournalBack();
        journalSize_ = before;
        --sequence_;
        throw;
    }

    for (RecordFile* f : files) {
        const bool held = std::any_of(unsettled_.begin(), unsettled_.end(),
                                      [&](const auto& u) { return u.first == f->path(); });
        if (held) continue;
        const int fd = ::dup(f->fileDescriptor());
        if (fd >= 0) unsettled_.emplace_back(f->path(), fd);
    }
    finish();
    ++commits_;
    if (journalSize_ > ChangeJournalRoom / 2) {
        try {
            settle();
        } catch (const RunError&) {
            // The change holds in the journal; settling is tried again later.
        }
    }
}

// Ends a change that holds: like discard, but the snapshot is thrown away unused and memory stays
// as the change left it.
void ChangeJournal::finish()
{
    for (RecordFile* f : touched_) f->dropPendingImages();
    touched_.clear();
    depth_ = 0;
    abandoned_ = false;
    delete snapshot_;
    snapshot_ = nullptr;
}

void ChangeJournal::settle()
{
    if (collecting()) return;
    // A journal the last run left that could not be completed then holds
    // record images older than anything written from now on: it is
    // completed first, or nothing is written.
    if (refuseChanges_) recover();
    if (journalFd_ < 0 || journalSize_ == 0) return;
    for (auto& [path, fd] : unsettled_) FlushToDisk(fd, path);
    for (auto& u : unsettled_) ::close(u.second);
    unsettled_.clear();
    markEmpty(0);
    journalSize_ = 0;
    run_ = NewRun();
    sequence_ = 0;
}

bool ChangeJournal::recover()
{
    recovered_ = true;
    const std::string path = journalPath();
    if (::access(path.c_str(), F_OK) != 0) return false;
    const std::string journal = ReadWholeFile(path);
    bool completed = false;
    if (journal.compare(0, 4, ChangeMagic, 4) != 0) return false;
    std::vector<std::pair<std::string, int>> written;
    auto closeAllWritten = [&] {
        for (auto& w : written) ::close(w.second);
        written.clear();
    };
    try {
        // A record written by several changes takes its last image: writing
        // the older ones first would only make the files pass through states
        // they have left.
        std::vector<std::pair<std::string, std::pair<uint32_t, std::map<int32_t, std::string>>>> last;
        for (const auto& change : ReadChanges(journal)) {
            for (const FileImages& fi : change) {
                auto it = std::find_if(last.begin(), last.end(), [&](const auto& l) { return l.first == fi.path; });
                if (it == last.end()) it = last.insert(last.end(), {fi.path, {fi.recordLength, {}}});
                if (it->second.first != fi.recordLength) continue;
                for (const Image& im : fi.images) it->second.second[im.recordNo] = im.bytes;
            }
        }
        // The files are written under their names: any of them open here
        // measures itself again at its next count.
        for (RecordFile& f : ds_.Files) f.forgetLength();
        for (const auto& [filePath, images] : last) {
            const int fd = ::open(filePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0) FailWithErrno("cannot open", filePath, errno);
            written.emplace_back(filePath, fd);
            const uint32_t length = images.first;
            std::string now(length, '\0');
            for (const auto& [recordNo, bytes] : images.second) {
                const off_t at = off_t(recordNo - 1) * length;
                const ssize_t got = ::pread(fd, now.data(), now.size(), at);
                if (got != ssize_t(now.size()) || now != bytes) {
                    completed = true;
                    WriteAtOffset(fd, filePath, bytes.data(), bytes.size(), at);
                }
            }
        }
        for (auto& [p, fd] : written) FlushToDisk(fd, p);
        closeAllWritten();
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) FailWithErrno("cannot open", path, errno);
        try {
            WriteAtOffset(fd, path, NoChange, sizeof NoChange, 0);
            FlushToDisk(fd, path);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
    } catch (...) {
        closeAllWritten();
        refuseChanges_ = true;
        throw;
    }
    refuseChanges_ = false;
    return completed;
}

} // namespace vezna
