#pragma once
// Rebuilding a data file without ever leaving a half-written one in its
// place. The kept records go into a new file beside the live one; only when
// that file is whole on disk is the copy of the old file made (a hard link,
// or a copied file renamed into place), the new file renamed over the live
// one and the folder flushed. A failure before that rename leaves the live
// file as it was and removes the new one.
//
//     FileRebuild r(ds, AcdFile, "acd.dta", "acd.bak");
//     for (...) r.add(record);
//     r.finish();    // the new file, flushed
//     r.install();   // copy kept, new file in place, file reopened
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vezna {

class DataSet;

// Every step that changes the disk (a block written, a flush, a link, a
// rename) is announced here first, by name. Tests stop a child process or
// throw a FileError at a chosen step to show what each step leaves behind.
extern std::function<void(const char* step)> DiskStepHook;
void DiskStep(const char* step);

// A FileError with the error number that errno stands for.
[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path);

// Flushes a file or a folder to disk; throws FileError when it cannot.
void SyncPath(const std::string& path, bool folder);
// Replaces `to` with `from` by rename and announces the step.
void RenameOver(const std::string& from, const std::string& to);
// Makes `copy` hold what `live` holds now: a hard link where the folder
// allows one, else a copied file flushed and renamed into place.
void KeepCopy(const std::string& live, const std::string& copy);
// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

class FileRebuild {
public:
    // `name` is the live file in the data folder ("acc.dta"), `copyName` the
    // copy of it that stays after the rebuild ("acc.bak", "acc.tot").
    FileRebuild(DataSet& ds, int fileNumber, std::string name, std::string copyName);
    FileRebuild(const FileRebuild&) = delete;
    FileRebuild& operator=(const FileRebuild&) = delete;
    FileRebuild(FileRebuild&& o) noexcept;
    // An unfinished or uninstalled rebuild removes its new file.
    ~FileRebuild();

    template <class R> void add(const R& r) { addBytes(&r, sizeof(R)); }
    void addBytes(const void* record, int length);
    int32_t count() const { return count_; }

    // Writes what is left, flushes and closes the new file.
    void finish();
    // Keeps the copy, renames the new file over the live one, flushes the
    // folder and reopens the file under its number; returns its count.
    int32_t install();

    const std::string& livePath() const { return live_; }

    // Several rebuilds that belong together go in as close to one step as
    // the disk allows: every copy first, then the renames back to back, one
    // flush of the folder, and every file reopened.
    // `beforeRenames` runs once every copy is made, just before the first
    // rename. Once it has returned, the new files are kept even when a
    // rename fails, for whoever finishes the renames later.
    static void InstallTogether(const std::vector<FileRebuild*>& rebuilds,
                                const std::function<void()>& beforeRenames = {});

private:
    void flushBuffer();
    void renameIn();
    int32_t reopen();

    DataSet* ds_;
    int fileNumber_;
    int recordLength_;
    std::string live_, copy_, fresh_;
    int fd_ = -1;
    std::vector<char> buffer_;
    int32_t count_ = 0;
    bool finished_ = false;
    bool installed_ = false;
    bool committed_ = false;
};

// Reads every record of an open data file in order, a block at a time, and
// hands each to `each` as raw bytes of the file's record length.
void ForEachRecord(DataSet& ds, int fileNumber, const std::function<void(int32_t n, const char* bytes)>& each);

} // namespace vezna
