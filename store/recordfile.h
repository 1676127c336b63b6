#pragma once
// A random-access file of fixed-length records, numbered from 1.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/types.h>

#include "platform/errors.h"

namespace vezna {

// Run-time error numbers that callers report in " Error Number " boxes and
// that loading tells apart.
enum ErrorNumber : int {
    ErrSubscriptOutOfRange = 9,
    ErrBadFileNameOrNumber = 52,
    ErrFileNotFound = 53,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrBadRecordNumber = 63,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrDeviceIO = 57,
};

// A failed open, read or write of a data file.
class FileError : public RunError {
public:
    using RunError::RunError;
};

class ChangeJournal;

class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& o) noexcept;
    RecordFile& operator=(RecordFile&& o) noexcept;
    ~RecordFile();

    // Opens the file for reading and writing, creating it empty when missing.
    // Throws FileError (path not found, access) when it cannot.
    void open(const std::string& path, int recordLength);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    int recordLength() const { return recordLength_; }

    // Whole records in the file: its length divided by the record length.
    // A closed file throws error 52, as the first count of a file that could
    // not be opened does. The length is measured on open and kept up by this
    // file's own writes, so a count asks the system nothing.
    int32_t count() const;
    // The file was changed behind this object's back (the change journal's
    // images, a recovery): the next count measures it again.
    void forgetLength() { bytes_ = -1; }

    // Reads record n (from 1) into buf. A record at or past the end of the
    // file reads as zero bytes, the way a read past the last record does.
    void read(int32_t n, void* buf) const;
    // Reads records first .. first + n - 1 into buf in one go (loading reads
    // whole files this way); records past the end read as zero bytes.
    void readRange(int32_t first, int32_t n, void* buf) const;
    // Writes record n (from 1); the file grows as needed.
    void write(int32_t n, const void* buf);
    // Recomputes the count, adds 1 and writes there; returns the new number.
    int32_t append(const void* buf);
    // Cuts the file to n whole records. Not part of a change: it settles the
    // journal first and is refused while a change is being collected.
    void truncate(int32_t n);

    // A file of the data set takes part in its changes: while one is open,
    // writes and appends are kept here as after-images that reads and counts
    // see, until the change is made durable or given up. Other files (the
    // work file) write straight through.
    void joinChanges(ChangeJournal* journal) { journal_ = journal; }
    bool hasPendingImages() const { return !pending_.empty(); }
    const std::map<int32_t, std::string>& pendingImages() const { return pending_; }
    void dropPendingImages() { pending_.clear(); }
    int fileDescriptor() const { return fd_; }

    template <class R> void get(int32_t n, R& r) const { check<R>(); read(n, &r); }
    template <class R> void put(int32_t n, const R& r) { check<R>(); write(n, &r); }
    template <class R> int32_t add(const R& r) { check<R>(); return append(&r); }

private:
    template <class R> void check() const
    {
        if (int(sizeof(R)) != recordLength_)
            throw FileError(ErrBadRecordNumber, "record type does not match the file's record length: " + path_);
    }
    int32_t fileCount() const;
    void writeThrough(int32_t n, const void* buf);
    void measure() const;

    int fd_ = -1;
    int recordLength_ = 0;
    std::string path_;
    ChangeJournal* journal_ = nullptr;
    mutable long long bytes_ = -1; // the file's length as last known; -1 unknown
    std::map<int32_t, std::string> pending_; // record number -> after-image
};

// Every write that reaches the disk, from a record file or the change journal,
// goes through here, so that a test can stop the program at any one of them.
// The seam is told the path and the size of each write and answers what
// happens to it.
struct DiskFate {
    int error = 0;                 // an errno to fail with (ENOSPC: a full disk)
    size_t killAfter = SIZE_MAX;   // bytes written before the process is killed
};
using DiskSeam = std::function<DiskFate(const std::string& path, size_t bytes)>;
void SetDiskSeam(DiskSeam seam);
// Every flush of a written file goes through FlushToDisk; a seam set here is
// called in place of the flush, so that a bench can time the work around the
// flushes apart from the disk's own wait. Unset, every flush reaches the disk.
using FlushSeam = std::function<void(const std::string& path)>;
void SetFlushSeam(FlushSeam seam);

// All of buf at offset, or FileError with the number of the failure.
void WriteAtOffset(int fd, const std::string& path, const void* buf, size_t size, off_t offset);
// Every written byte of the file on the disk, or FileError.
void FlushToDisk(int fd, const std::string& path);
[[noreturn]] void FailWithErrno(const std::string& what, const std::string& path, int error);

// Reads a whole file into memory; used to compare the cost of loading with
// the cost of reading the bytes it reads.
std::string ReadWholeFile(const std::string& path);

} // namespace vezna
