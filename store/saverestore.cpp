/*
 * Copies the data files out to a folder or back in, keeping a half-done copy distinguishable from
 * a finished one. Both directions write each copy under a temporary name, flush it, and start
 * renaming only when the whole set is ready. A restore also creates a marker file first, by which
 * FinishInterruptedRestore knows at a later start that renames are still due. CopyFile moves the
 * bytes, plain or through zlib, on descriptors owned by Fd. When writing the copies fails, the
 * temporary files are deleted before the error is passed on. The last two functions do the packing
 * in memory.
 */
#include "store/saverestore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "store/dataset.h"
#include "store/loading.h"
#include "store/rebuild.h"
#include "store/records.h"

namespace vezna {

// A name added here must end in .dta, because SavedName swaps its last letter and Stem cuts it at
// the dot. It also needs an entry in RecordLengthOf, or its length goes unchecked on a restore.
const std::array<const char*, 11> SavedDataFiles = {"acc.dta", "acd.dta", "rcv.dta", "rcd.dta", "pyb.dta", "pyd.dta",
                                                    "prl.dta", "prd.dta", "inv.dta", "dfl.dta", "itn.dta"};

namespace {

// One MiB, the size of each read and of the buffer zlib writes into.
constexpr size_t Block = size_t(1) << 20;
// Beside the live files while a restored set is renamed in.
constexpr const char* RestoreMarkerName = "restore.run";
// On zlib's scale of 1 to 9, the usual balance between speed and size.
constexpr int CompressionLevel = 6;

int RecordLengthOf(const std::string& name)
{
    struct Length {
        const char* name;
        int bytes;
    };
    static constexpr Length lengths[] = {
        {"acc.dta", sizeof(AccountRecord)}, {"acd.dta", sizeof(AccountDetailRecord)}, {"rcv.dta", sizeof(ClientRecord)},
        {"rcd.dta", sizeof(ReceiptRecord)}, {"pyb.dta", sizeof(SupplierRecord)},      {"pyd.dta", sizeof(PaymentRecord)},
        {"prl.dta", sizeof(EmployeeRecord)}, {"prd.dta", sizeof(PayRecord)},          {"inv.dta", sizeof(InvoiceRecord)},
        {"dfl.dta", sizeof(DefaultsRecord)}, {"itn.dta", sizeof(ItineraryRecord)},
    };
    for (const Length& l : lengths)
        if (name == l.name) return l.bytes;
    // A name not in the table counts as having one-byte records, so a file of whatever length
    // passes the whole-number check.
    return 1;
}

std::string InFolder(std::string folder, const std::string& name)
{
    // An empty folder means the current one: "" and "acc.dta" give "./acc.dta". It also keeps
    // back() from being called on an empty string.
    if (folder.empty()) folder = ".";
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

// "acc.dta" gives "acc", from which a restore makes its temporary name "acc.rst".
std::string Stem(const std::string& name) { return name.substr(0, name.find('.')); }

// Owns one open descriptor: the constructor opens it or throws, and the destructor closes it.
// Copying is ruled out because two owners would close the same descriptor. The destructor reports
// no error, so a writer calls sync first to learn of a failed flush.
class Fd {
public:
    Fd(const std::string& path, int flags) : path_(path)
    {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        if (fd_ < 0) ThrowFileError("cannot open", path);
    }
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    // Returns at most n bytes, possibly fewer, and 0 at the end of the file. A read interrupted by
    // a signal is simply tried again.
    size_t read(char* p, size_t n)
    {
        for (;;) {
            const ssize_t got = ::read(fd_, p, n);
            if (got >= 0) return static_cast<size_t>(got);
            if (errno != EINTR) ThrowFileError("cannot read", path_);
        }
    }
    // The system may take less than it is given, so the loop goes on with the rest: of 1000 bytes
    // with 600 taken, the next call offers the last 400.
    void write(const char* p, size_t n)
    {
        if (n > 0) DiskStep("write");
        while (n > 0) {
            const ssize_t put = ::write(fd_, p, n);
            if (put < 0) {
                if (errno == EINTR) continue;
                ThrowFileError("cannot write", path_);
            }
            p += put;
            n -= static_cast<size_t>(put);
        }
    }
    void sync()
    {
        DiskStep("sync file");
        if (::fsync(fd_) != 0) ThrowFileError("cannot flush", path_);
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Copies `from` into a new `to`, packing it into a gzip stream or unpacking
// one on the way; returns the bytes of the plain file. The new file is
// flushed before this returns.
enum class Packing { None, Pack, Unpack };

// Thrown by CopyFile while unpacking; RestoreDataFiles turns it into a SaveRefused that names the
// file.
class DamagedStream : public std::runtime_error {
public:
    DamagedStream() : std::runtime_error("damaged gzip stream") {}
};

uint64_t CopyFile(const std::string& from, const std::string& to, Packing packing)
{
    // Opened before the target, so a missing source throws before the target is created or
    // emptied.
    Fd in(from, O_RDONLY);
    Fd out(to, O_WRONLY | O_CREAT | O_TRUNC);
    std::vector<char> src(Block), dst(Block);
    uint64_t plain = 0;
    if (packing == Packing::None) {
        for (size_t n; (n = in.read(src.data(), src.size())) > 0;) {
            out.write(src.data(), n);
            plain += n;
        }
        out.sync();
        return plain;
    }

    z_stream z{};
    const bool pack = packing == Packing::Pack;
    // 15 + 16: a gzip header and trailer; 15 + 32: either wrapping, read back.
    const int init = pack ? deflateInit2(&z, CompressionLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY)
                          : inflateInit2(&z, 15 + 32);
    if (init != Z_OK) throw FileError(ErrDeviceIO, "cannot start zlib for " + from);
    // Frees zlib's state on every way out below, the throws included. It is declared after the
    // check on init, so it runs only for a stream that was started.
    struct End {
        z_stream& z;
        bool pack;
        ~End() { pack ? deflateEnd(&z) : inflateEnd(&z); }
    } end{z, pack};

    bool ended = false;  // an empty compressed file holds no stream at all
    for (;;) {
        const size_t n = in.read(src.data(), src.size());
        // An empty read marks the end of the input. Packing still needs this round: Z_FINISH with
        // no input pushes out what zlib holds back, and the trailer.
        const bool last = n == 0;
        z.next_in = reinterpret_cast<Bytef*>(src.data());
        z.avail_in = static_cast<uInt>(n);
        if (pack) {
            plain += n;
            // A completely filled buffer means deflate may have more to give, so it is called
            // again until it leaves room.
            do {
                z.next_out = reinterpret_cast<Bytef*>(dst.data());
                z.avail_out = static_cast<uInt>(dst.size());
                deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
                out.write(dst.data(), dst.size() - z.avail_out);
            } while (z.avail_out == 0);
        } else {
            // One block can hold the end of one gzip member and the start of the next, so it is
            // worked through until no input is left.
            while (z.avail_in > 0) {
                if (ended) {
                    // Another gzip member follows, as `cat a.gz b.gz` makes.
                    inflateReset(&z);
                    ended = false;
                }
                int r = Z_OK;
                // A block can expand to far more than the buffer holds, so inflate is called again
                // as long as it fills the buffer without reaching the stream's end.
                do {
                    z.next_out = reinterpret_cast<Bytef*>(dst.data());
                    z.avail_out = static_cast<uInt>(dst.size());
                    r = inflate(&z, Z_NO_FLUSH);
                    // Z_BUF_ERROR only says that no progress was possible, as when the round
                    // before filled the buffer exactly and nothing more was pending.
                    if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) throw DamagedStream();
                    const size_t made = dst.size() - z.avail_out;
                    out.write(dst.data(), made);
                    plain += made;
                    if (r == Z_STREAM_END) ended = true;
                } while (!ended && z.avail_out == 0);
                // The buffer still has room here, so input left over before the stream's end is
                // input inflate cannot use.
                if (!ended && z.avail_in > 0) throw DamagedStream();
            }
        }
        if (last) break;
    }
    // A stream cut short never reaches its end (and its length check).
    if (!pack && !ended) throw DamagedStream();
    out.sync();
    return plain;
}

// Device and inode together identify a folder whatever path leads to it, so a relative path or a
// symbolic link compares equal to the plain one.
struct FileId {
    dev_t dev;
    ino_t ino;
};

bool IdOf(const std::string& path, FileId& id)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

// False for a folder of that name; a symbolic link counts as what it points to.
bool IsFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Errors are ignored: this runs while another error is on its way, and a listed file may never
// have been created.
void RemoveAll(const std::vector<std::string>& paths)
{
    for (const std::string& p : paths) ::unlink(p.c_str());
}

} // namespace

std::string SavedName(const std::string& dataFile, bool compressed)
{
    if (!compressed) return dataFile;
    return dataFile.substr(0, dataFile.size() - 1) + "_";
}

std::string SaveErrorText(int number)
{
    switch (number) {
    case 68: return "Device unavailable.";
    case 71: return "The disk is not ready.";
    case 61: return "The disk is full.";
    case 64:
    case 52: return "That filename is illegal.";
    case 76: return "Path doesn't exist.";
    case 54: return "Unable to open file";
    case 55: return "File already open.";
    case 62: return "Nonstandard end-of-file marker,";
    default: return "Error No.  " + std::to_string(number);
    }
}

void RefuseOwnFolder(const DataSet& ds, const std::string& folder, bool saving)
{
    FileId target{}, own{};
    if (!IdOf(folder.empty() ? "." : folder, target)) return;  // a missing folder fails on its own
    std::vector<std::string> ownFolders = {ds.CurrentFolder.empty() ? std::string(".") : ds.CurrentFolder};
    if (saving) ownFolders.push_back(FolderOf(ds.dataFileName("acc.dta")));
    for (const std::string& f : ownFolders)
        if (IdOf(f, own) && own.dev == target.dev && own.ino == target.ino)
            throw SaveRefused("The data files cannot be saved to or restored from their own folder.");
}

void SaveDataFiles(const DataSet& ds, const std::string& destination, bool compressed)
{
    RefuseOwnFolder(ds, destination, true);
    // The temporary files to delete on failure. Each name is entered before its copy starts, so a
    // half-written file is removed too.
    std::vector<std::string> parts;
    try {
        for (const char* name : SavedDataFiles) {
            const std::string saved = InFolder(destination, SavedName(name, compressed));
            parts.push_back(saved + ".part");
            CopyFile(ds.currentFileName(name), parts.back(), compressed ? Packing::Pack : Packing::None);
        }
        // Only a set written whole takes the saved names. The set saved
        // there before goes first, so that a save stopped among its renames
        // leaves a set with files missing, which a restore refuses, never
        // old files mixed with new ones.
        for (const char* name : SavedDataFiles) {
            const std::string saved = InFolder(destination, SavedName(name, compressed));
            DiskStep("remove");
            if (::unlink(saved.c_str()) != 0 && errno != ENOENT) ThrowFileError("cannot remove", saved);
        }
        // The removals are synced before the first rename, so that a power cut cannot bring back
        // old names beside new ones.
        SyncPath(destination.empty() ? "." : destination, true);
        // parts was filled in the order of SavedDataFiles, so the same index pairs a temporary
        // file with its final name.
        for (size_t i = 0; i < parts.size(); ++i)
            RenameOver(parts[i], InFolder(destination, SavedName(SavedDataFiles[i], compressed)));
        // Every temporary name has been renamed away, so a failure in the sync below leaves the
        // handler nothing to remove.
        parts.clear();
        SyncPath(destination.empty() ? "." : destination, true);
    } catch (...) {
        RemoveAll(parts);
        throw;
    }
}

void RestoreDataFiles(DataSet& ds, const std::string& source, bool compressed)
{
    RefuseOwnFolder(ds, source, false);
    // The names looked for depend on the form asked for: a set holding only acc.dt_ and its like
    // is refused at acc.dta when compressed is false.
    for (const char* name : SavedDataFiles) {
        const std::string saved = SavedName(name, compressed);
        if (!IsFile(InFolder(source, saved)))
            throw SaveRefused("The saved set has no " + saved + ". Nothing was restored.");
    }
    // Every change made so far reaches the data files and leaves the journal
    // before the restore writes anything: a journal completed at the next
    // start would otherwise lay the old set's records onto the restored one.
    ds.changes().settle();
    std::vector<std::string> temps;
    try {
        for (const char* name : SavedDataFiles) {
            const std::string saved = SavedName(name, compressed);
            // Lying beside the live file, the copy can later take its name by a rename, without
            // moving the data again.
            temps.push_back(ds.currentFileName(Stem(name) + ".rst"));
            uint64_t bytes = 0;
            try {
                bytes = CopyFile(InFolder(source, saved), temps.back(), compressed ? Packing::Unpack : Packing::None);
            } catch (const DamagedStream&) {
                throw SaveRefused(saved + " of the saved set cannot be expanded. Nothing was restored.");
            }
            // Measured against the expanded size. With records of 100 bytes, 1000 bytes pass,
            // while 1050 leave 50 over and are refused. An empty file passes, since 0 leaves no
            // remainder; only dfl.dta must hold a record.
            const auto length = static_cast<uint64_t>(RecordLengthOf(name));
            if (bytes % length != 0)
                throw SaveRefused(saved + " of the saved set is not a whole number of records. Nothing was restored.");
            if (std::string(name) == "dfl.dta" && bytes < length)
                throw SaveRefused("dfl.dta of the saved set holds no settings. Nothing was restored.");
        }
        // The temporary files must be in place on disk before the marker is, because the marker
        // says that each waiting file is complete.
        SyncPath(ds.CurrentFolder.empty() ? "." : ds.CurrentFolder, true);
    } catch (...) {
        RemoveAll(temps);
        throw;
    }

    // From here the restored set is on its way in: a stop among the renames
    // is finished at the next start.
    const std::string marker = ds.currentFileName(RestoreMarkerName);
    // The marker is an empty file; its presence alone decides that the restore goes ahead. If it
    // cannot be created or flushed, it is removed with the temporary files, and no live file has
    // changed.
    try {
        DiskStep("create");
        const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) ThrowFileError("cannot create", marker);
        ::close(fd);
        // The marker has to reach the disk before the first rename. Otherwise a power cut could
        // leave some files replaced and no marker, and the next start would delete the ones still
        // waiting.
        SyncPath(FolderOf(marker), true);
    } catch (...) {
        ::unlink(marker.c_str());
        RemoveAll(temps);
        throw;
    }
    // Closed before the renames, since a descriptor left open would go on reading and writing the
    // replaced file instead of the restored one.
    ds.closeAll();
    try {
        // The ordinary restore takes the same path as one resumed at a start, and finds its work
        // through the marker just written.
        FinishInterruptedRestore(ds);
    } catch (...) {
        // The files already renamed are the restored ones; the others wait
        // beside them for the next start.
        LoadDataFiles(ds);
        throw;
    }
    LoadDataFiles(ds);
}

bool FinishInterruptedRestore(const DataSet& ds)
{
    const std::string marker = ds.currentFileName(RestoreMarkerName);
    if (!IsFile(marker)) {
        // A restore stopped before its marker changed no live file; what it
        // had written beside them is of no use.
        for (const char* name : SavedDataFiles) {
            const std::string waiting = ds.currentFileName(Stem(name) + ".rst");
            // A failed removal does no harm to a later restore, which opens the same name with
            // O_TRUNC.
            if (IsFile(waiting)) ::unlink(waiting.c_str());
        }
        return false;
    }
    for (const char* name : SavedDataFiles) {
        const std::string waiting = ds.currentFileName(Stem(name) + ".rst");
        // A file already renamed has no .rst left and is passed over, so the loop can be run again
        // after a stop: with four of the eleven done, the next run renames the other seven.
        if (IsFile(waiting)) RenameOver(waiting, ds.currentFileName(name));
    }
    const std::string folder = FolderOf(marker);
    // The renames are synced before the marker goes. In the other order a power cut could leave
    // files waiting without a marker, to be discarded as leftovers.
    SyncPath(folder, true);
    DiskStep("remove");
    if (::unlink(marker.c_str()) != 0 && errno != ENOENT) ThrowFileError("cannot remove", marker);
    SyncPath(folder, true);
    return true;
}

std::string GzipBytes(const std::string& plain)
{
    z_stream z{};
    // An empty string stands for failure; a packed empty input is not empty, as it still has a
    // gzip header and trailer.
    if (deflateInit2(&z, CompressionLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives the largest size the packed bytes can take, so a single Z_FINISH call
    // suffices; the string is cut to the bytes written afterwards.
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
    // zlib's field is declared without const, but the input is only read.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

std::string GunzipBytes(const std::string& packed)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return {};
    std::string out;
    std::vector<char> buf(Block);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    int r = Z_OK;
    // Goes on while inflate reports Z_OK. It stops at the end of the first gzip member, when the
    // input runs out or at an error, and the caller gets the bytes expanded up to there.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf.data());
        z.avail_out = static_cast<uInt>(buf.size());
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buf.data(), buf.size() - z.avail_out);
    }
    inflateEnd(&z);
    return out;
}

} // namespace vezna
