/*
 * Keeps fixed-length records at computed byte offsets and handles writes in one of two ways. While
 * the journal collects a change, write only stores an image in pending_, which count and readRange
 * lay over the file's contents. Otherwise a joined journal is settled first and writeThrough goes
 * straight to WriteAtOffset. The cached length bytes_ follows these writes, and -1 in it makes the
 * next count measure again. Failed system calls become a FileError through Fail.
 */
#include "store/recordfile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/transaction.h"

namespace vezna {

namespace {

// A used-up quota counts as a full disk, and an errno not listed becomes a device error; the
// system's own text still reaches the message through FailWithErrno.
int ErrorFromErrno(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR: return ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ErrPathFileAccess;
    case ENOSPC:
    case EDQUOT: return ErrDiskFull;
    default: return ErrDeviceIO;
    }
}

[[noreturn]] void Fail(const std::string& what, const std::string& path) { FailWithErrno(what, path, errno); }

DiskSeam& Seam()
{
    static DiskSeam seam;
    return seam;
}

FlushSeam& FlushStandIn()
{
    static FlushSeam seam;
    return seam;
}

} // namespace

void FailWithErrno(const std::string& what, const std::string& path, int error)
{
    throw FileError(ErrorFromErrno(error), what + " " + path + ": " + std::strerror(error));
}

void SetDiskSeam(DiskSeam seam) { Seam() = std::move(seam); }
void SetFlushSeam(FlushSeam seam) { FlushStandIn() = std::move(seam); }

void WriteAtOffset(int fd, const std::string& path, const void* buf, size_t size, off_t offset)
{
    const char* p = static_cast<const char*>(buf);
    size_t left = size;
    size_t killAfter = SIZE_MAX;
    if (Seam()) {
        const DiskFate fate = Seam()(path, size);
        if (fate.error != 0) FailWithErrno("cannot write", path, fate.error);
        killAfter = fate.killAfter;
    }
    if (killAfter < left) left = killAfter;
    while (left > 0) {
        ssize_t put = ::pwrite(fd, p, left, offset);
        if (put < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path);
        }
        // pwrite may accept only part of the block, so the pointer, offset and remainder move on
        // by what it took.
        p += put;
        offset += put;
        left -= static_cast<size_t>(put);
    }
    // With size 128 and killAfter 40, 40 bytes are written and the process dies; 0 kills it before
    // the first byte, 128 after the last. SIGKILL runs no destructor or handler, much as a crash
    // would.
    if (killAfter <= size) ::raise(SIGKILL);
}

void FlushToDisk(int fd, const std::string& path)
{
    if (FlushStandIn()) return FlushStandIn()(path);
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) Fail("cannot flush", path);
    }
}

RecordFile::RecordFile(RecordFile&& o) noexcept
    : fd_(o.fd_), recordLength_(o.recordLength_), path_(std::move(o.path_)), journal_(o.journal_),
      bytes_(o.bytes_), pending_(std::move(o.pending_))
{
    // The descriptor now has one owner; left in the source, its destructor would close it under
    // this object.
    o.fd_ = -1;
    o.bytes_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept
{
    if (this != &o) {
        close();
        fd_ = o.fd_;
        recordLength_ = o.recordLength_;
        path_ = std::move(o.path_);
        journal_ = o.journal_;
        bytes_ = o.bytes_;
        pending_ = std::move(o.pending_);
        o.fd_ = -1;
        o.bytes_ = -1;
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

void RecordFile::open(const std::string& path, int recordLength)
{
    close();
    path_ = path;
    recordLength_ = recordLength;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) Fail("cannot open", path);
    struct stat st {};
    // A failed measurement does not fail the open; the length stays unknown, and the first count
    // tries again and throws if that fails too.
    bytes_ = ::fstat(fd_, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

void RecordFile::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    bytes_ = -1;
}

void RecordFile::measure() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0) Fail("cannot measure", path_);
    bytes_ = static_cast<long long>(st.st_size);
}

int32_t RecordFile::count() const
{
    const int32_t onDisk = fileCount();
    // With 10 records on file and an image of record 12 pending, the count is 12, and record 11
    // reads as zeros until written.
    return pending_.empty() ? onDisk : std::max(onDisk, pending_.rbegin()->first);
}

int32_t RecordFile::fileCount() const
{
    if (fd_ < 0) throw FileError(ErrBadFileNameOrNumber, "file not open: " + path_);
    if (bytes_ < 0) measure();
    // The division drops an incomplete record at the end: 1050 bytes at length 100 give 10.
    const long long n = bytes_ / recordLength_;
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

void RecordFile::read(int32_t n, void* buf) const { readRange(n, 1, buf); }

void RecordFile::readRange(int32_t first, int32_t n, void* buf) const
{
    if (fd_ < 0) throw FileError(ErrBadFileNameOrNumber, "file not open: " + path_);
    if (first < 1 || n < 0) throw FileError(ErrBadRecordNumber, "bad record number in " + path_);
    char* p = static_cast<char*>(buf);
    off_t at = static_cast<off_t>(first - 1) * recordLength_;
    size_t left = static_cast<size_t>(recordLength_) * static_cast<size_t>(n);
    while (left > 0) {
        ssize_t got = ::pread(fd_, p, left, at);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path_);
        }
        if (got == 0) break;
        p += got;
        at += got;
        left -= static_cast<size_t>(got);
    }
    // p has moved past the bytes read, so only the missing rest is cleared; a record cut short by
    // the end of the file keeps its first bytes.
    if (left > 0) std::memset(p, 0, left);
    // The change being collected is read as if it were on file already.
    for (auto it = pending_.lower_bound(first); it != pending_.end() && it->first < first + n; ++it)
        std::memcpy(static_cast<char*>(buf) + static_cast<size_t>(it->first - first) * static_cast<size_t>(recordLength_),
                    it->second.data(), static_cast<size_t>(recordLength_));
}

void RecordFile::write(int32_t n, const void* buf)
{
    if (fd_ < 0) throw FileError(ErrBadFileNameOrNumber, "file not open: " + path_);
    if (n < 1) throw FileError(ErrBadRecordNumber, "bad record number in " + path_);
    if (journal_ && journal_->collecting()) {
        // A second write of the same record replaces its image, so only the latest contents remain
        // for the change.
        pending_[n].assign(static_cast<const char*>(buf), static_cast<size_t>(recordLength_));
        journal_->touch(*this);
        return;
    }
    // A write outside a change must never be overwritten by an older
    // after-image replayed from the journal after a crash.
    if (journal_) journal_->settle();
    writeThrough(n, buf);
}

void RecordFile::writeThrough(int32_t n, const void* buf)
{
    const off_t at = static_cast<off_t>(n - 1) * recordLength_;
    try {
        WriteAtOffset(fd_, path_, buf, static_cast<size_t>(recordLength_), at);
    } catch (...) {
        // A write that failed part way may have made the file longer.
        bytes_ = -1;
        throw;
    }
    if (bytes_ >= 0) bytes_ = std::max<long long>(bytes_, static_cast<long long>(at) + recordLength_);
}

int32_t RecordFile::append(const void* buf)
{
    // Pending appends are counted, so two in one change to a 10-record file get numbers 11 and 12.
    const int32_t n = count() + 1;
    write(n, buf);
    return n;
}

void RecordFile::truncate(int32_t n)
{
    if (fd_ < 0) throw FileError(ErrBadFileNameOrNumber, "file not open: " + path_);
    if (journal_) {
        // Images hold record contents and cannot express a shorter file, so a cut within a change
        // is refused before anything is touched.
        if (journal_->collecting()) throw FileError(ErrDeviceIO, "cannot cut a file inside a change: " + path_);
        journal_->settle();
    }
    if (::ftruncate(fd_, static_cast<off_t>(n) * recordLength_) != 0) {
        bytes_ = -1;
        Fail("cannot truncate", path_);
    }
    bytes_ = static_cast<long long>(n) * recordLength_;
}

std::string ReadWholeFile(const std::string& path)
{
    std::string out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open", path);
    struct stat st {};
    // The size is only a hint for the reservation; the loop reads until the end, so a file that
    // has grown is still taken whole.
    if (::fstat(fd, &st) == 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            Fail("cannot read", path);
        }
        if (got == 0) break;
        out.append(buf, static_cast<size_t>(got));
    }
    ::close(fd);
    return out;
}

} // namespace vezna
