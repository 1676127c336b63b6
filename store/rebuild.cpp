/*
 * Replaces a data file by writing its successor beside it and renaming that into place. Added
 * records gather in a memory buffer that goes to the new file a block at a time; finishing flushes
 * and closes that file, and installing keeps a copy of the live one, renames, flushes the folders
 * and reopens the data set's file object. Flags on each rebuild record how far it got and decide
 * whether its destructor removes the new file. Records must be added before the rebuild is
 * finished. A separate reader walks an open file block by block and passes its records to a
 * callback.
 */
#include "store/rebuild.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/dataset.h"
#include "store/recordfile.h"
#include "store/transaction.h"

namespace vezna {

std::function<void(const char* step)> DiskStepHook;

void DiskStep(const char* step)
{
    // The hook runs before the step is carried out, so an exception it throws leaves that step
    // undone.
    if (DiskStepHook) DiskStepHook(step);
}

namespace {

constexpr int ErrBadFileName = 64;
constexpr int ErrDeviceUnavailable = 68;
constexpr size_t BlockBytes = size_t(1) << 20;

int ErrorFromErrno(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR: return ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrPathFileAccess;
    case ENOSPC:
    case EDQUOT: return ErrDiskFull;
    case ENAMETOOLONG:
    case EINVAL: return ErrBadFileName;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return ErrDeviceUnavailable;
    default: return ErrDeviceIO;
    }
}

void WriteAll(int fd, const char* p, size_t n, const std::string& path)
{
    while (n > 0) {
        const ssize_t put = ::write(fd, p, n);
        if (put < 0) {
            if (errno == EINTR) continue;
            ThrowFileError("cannot write", path);
        }
        // write may take fewer bytes than asked: of 1000 it may take 600, and the loop goes on
        // with the other 400.
        p += put;
        n -= static_cast<size_t>(put);
    }
}

// The new file's name: the live name with ".new" in place of its extension.
std::string BesideName(const std::string& path, const char* extension)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/data.d/acc" has no extension and becomes
    // "/data.d/acc.new". Names that differ only in their extension share one side name.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

} // namespace

void ThrowFileError(const std::string& what, const std::string& path)
{
    // Saved first, because building the message may change errno.
    const int e = errno;
    throw FileError(ErrorFromErrno(e), what + " " + path + ": " + std::strerror(e));
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/acc.dta" the general case below would give an empty string instead of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void SyncPath(const std::string& path, bool folder)
{
    DiskStep(folder ? "sync folder" : "sync file");
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) ThrowFileError("cannot open", path);
    if (::fsync(fd) != 0) {
        // close may overwrite errno, which ThrowFileError reads, so the error of fsync is put back
        // after it.
        const int e = errno;
        ::close(fd);
        errno = e;
        ThrowFileError("cannot flush", path);
    }
    ::close(fd);
}

void RenameOver(const std::string& from, const std::string& to)
{
    DiskStep("rename");
    if (std::rename(from.c_str(), to.c_str()) != 0) ThrowFileError("cannot rename to", to);
}

void KeepCopy(const std::string& live, const std::string& copy)
{
    // The copy is prepared under a side name, so an existing "acc.bak" stays intact until
    // "acc.cpy" is renamed over it. A leftover side file goes first, because link refuses a name
    // that exists.
    const std::string pending = BesideName(copy, ".cpy");
    ::unlink(pending.c_str());
    DiskStep("link copy");
    // A hard link is a second name for the same file, so it shows later writes to the live file
    // too, until another file is renamed over the live name. From then on it keeps the old
    // contents.
    if (::link(live.c_str(), pending.c_str()) != 0) {
        // A folder without hard links (some removable media) gets a copy.
        const std::string bytes = ReadWholeFile(live);
        DiskStep("write copy");
        const int fd = ::open(pending.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) ThrowFileError("cannot create", pending);
        try {
            WriteAll(fd, bytes.data(), bytes.size(), pending);
            DiskStep("sync file");
            if (::fsync(fd) != 0) ThrowFileError("cannot flush", pending);
        } catch (...) {
            ::close(fd);
            ::unlink(pending.c_str());
            throw;
        }
        ::close(fd);
    }
    try {
        RenameOver(pending, copy);
    } catch (...) {
        ::unlink(pending.c_str());
        throw;
    }
}

// live_ is declared before fresh_, so it is already set when the new name is derived from it. The
// record length comes from the data set's file and is 0 for one never opened, which is refused
// before anything is created.
FileRebuild::FileRebuild(DataSet& ds, int fileNumber, std::string name, std::string copyName)
    : ds_(&ds), fileNumber_(fileNumber), recordLength_(ds.file(fileNumber).recordLength()),
      live_(ds.dataFileName(name)), copy_(ds.dataFileName(copyName)), fresh_(BesideName(live_, ".new"))
{
    if (recordLength_ <= 0) throw FileError(ErrBadFileNameOrNumber, "file not open: " + live_);
    // Every change made so far reaches the disk and leaves the journal first:
    // a journal replayed after a crash must never lay old record images onto
    // a file that has been rebuilt since.
    ds.changes().settle();
    DiskStep("create");
    fd_ = ::open(fresh_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) ThrowFileError("cannot create", fresh_);
    buffer_.reserve(BlockBytes);
}

FileRebuild::FileRebuild(FileRebuild&& o) noexcept
    : ds_(o.ds_), fileNumber_(o.fileNumber_), recordLength_(o.recordLength_), live_(std::move(o.live_)),
      copy_(std::move(o.copy_)), fresh_(std::move(o.fresh_)), fd_(o.fd_), buffer_(std::move(o.buffer_)),
      count_(o.count_), finished_(o.finished_), installed_(o.installed_), committed_(o.committed_)
{
    o.fd_ = -1;
    o.installed_ = true;  // the moved-from one owns no new file
}

FileRebuild::~FileRebuild()
{
    if (fd_ >= 0) ::close(fd_);
    // Once renamed, the file is the live one; once committed, it is kept for finishing the renames
    // later. Neither may be removed here.
    if (!installed_ && !committed_ && !fresh_.empty()) ::unlink(fresh_.c_str());
}

void FileRebuild::addBytes(const void* record, int length)
{
    if (length != recordLength_) throw FileError(ErrBadRecordNumber, "record of the wrong length for " + live_);
    const char* p = static_cast<const char*>(record);
    buffer_.insert(buffer_.end(), p, p + length);
    ++count_;
    // The record that crosses the limit goes out with its block: 13273 records of 79 bytes make
    // 1048567 bytes, so the flush comes at record 13274 with 1048646.
    if (buffer_.size() >= BlockBytes) flushBuffer();
}

void FileRebuild::flushBuffer()
{
    if (buffer_.empty()) return;
    DiskStep("write");
    WriteAll(fd_, buffer_.data(), buffer_.size(), fresh_);
    buffer_.clear();
}

void FileRebuild::finish()
{
    // InstallTogether calls this again after a caller's own finish, so a second call does nothing.
    if (finished_) return;
    flushBuffer();
    DiskStep("sync file");
    if (::fsync(fd_) != 0) ThrowFileError("cannot flush", fresh_);
    ::close(fd_);
    fd_ = -1;
    finished_ = true;
}

void FileRebuild::renameIn()
{
    RenameOver(fresh_, live_);
    installed_ = true;
}

int32_t FileRebuild::reopen()
{
    RecordFile& f = ds_->file(fileNumber_);
    // The old descriptor still refers to the file that was replaced. Without this open, later
    // reads and writes would go there and not to the file now under the live name.
    f.open(live_, recordLength_);
    return f.count();
}

int32_t FileRebuild::install()
{
    InstallTogether({this});
    return ds_->file(fileNumber_).count();
}

void FileRebuild::InstallTogether(const std::vector<FileRebuild*>& rebuilds, const std::function<void()>& beforeRenames)
{
    // All new files are whole on disk before the first copy is touched, so a write that fails for
    // lack of space leaves the live files and their earlier copies alone.
    for (FileRebuild* r : rebuilds) r->finish();
    for (FileRebuild* r : rebuilds) KeepCopy(r->live_, r->copy_);
    if (beforeRenames) {
        beforeRenames();
        // Not reached when the callback throws; the destructors then remove the new files.
        for (FileRebuild* r : rebuilds) r->committed_ = true;
    }
    // From the first rename on, the files renamed in are the live ones: they
    // are reopened whatever happens after.
    auto reopenRenamed = [&] {
        for (FileRebuild* r : rebuilds)
            if (r->installed_) r->reopen();
    };
    try {
        for (FileRebuild* r : rebuilds) r->renameIn();
        std::vector<std::string> folders;
        for (FileRebuild* r : rebuilds)
            if (std::find(folders.begin(), folders.end(), FolderOf(r->live_)) == folders.end())
                folders.push_back(FolderOf(r->live_));
        for (const std::string& folder : folders) SyncPath(folder, true);
    } catch (...) {
        reopenRenamed();
        throw;
    }
    reopenRenamed();
}

void ForEachRecord(DataSet& ds, int fileNumber, const std::function<void(int32_t n, const char* bytes)>& each)
{
    RecordFile& f = ds.file(fileNumber);
    const int32_t count = f.count();
    const int length = f.recordLength();
    const int32_t chunk = std::max<int32_t>(1, static_cast<int32_t>(BlockBytes / static_cast<size_t>(length)));
    std::vector<char> block(static_cast<size_t>(chunk) * static_cast<size_t>(length));
    for (int32_t first = 1; first <= count; first += chunk) {
        // With 79-byte records a chunk is 13273. For 20000 records the second block starts at
        // 13274 and takes 20000 - 13274 + 1 = 6727.
        const int32_t n = std::min(chunk, count - first + 1);
        f.readRange(first, n, block.data());
        // The pointer leads into a block that the next read overwrites, so the callback must copy
        // whatever it wants to keep.
        for (int32_t k = 0; k < n; ++k) each(first + k, block.data() + static_cast<size_t>(k) * static_cast<size_t>(length));
    }
}

} // namespace vezna
