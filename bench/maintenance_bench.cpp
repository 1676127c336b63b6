/*
 * Times a purge of the detail files against a plain flushed copy of the same files, then a
 * compressed save against gzip on the same inputs. The generated folder is only read: the work
 * happens in sibling folders named after it with a suffix, removed at the end. A purge alters its
 * input, so each purge run starts from a new copy, loaded outside the timing. The data set is
 * closed before its folder is replaced and loaded again before use.
 */
#include "bench/maintenance_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <vector>

#include "bench/timing.h"
#include "store/dataset.h"
#include "store/loading.h"
#include "store/maintenance.h"
#include "store/saverestore.h"

namespace vezna::bench {

namespace {

namespace fs = std::filesystem;

// The files a purge of every detail file rewrites.
const char* const PurgedFiles[] = {"inv.dta", "itn.dta", "pyd.dta", "rcd.dta", "acd.dta", "prd.dta", "prl.dta"};

// The median of `runs`, each after its own untimed preparation.
double Median(int runs, const std::function<void()>& prepare, const std::function<void()>& f)
{
    // The middle of the sorted times is taken: index 1 of 3 runs, index 2 of 5. An even count
    // gives the upper of the two middle times, and runs must be at least 1.
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        prepare();
        t.push_back(Seconds(f));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The target is emptied first, so nothing from an earlier run survives in it. Only regular files
// directly in the folder are copied; subfolders are left out.
void CopyFolder(const fs::path& from, const fs::path& to)
{
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from))
        if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename());
}

// A plain copy as the purge writes its new file: read whole, written whole,
// flushed.
void CopyFlushed(const fs::path& from, const fs::path& to)
{
    const std::string_view bytes = WarmRead(from.string());
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // One write may take fewer bytes than asked, so each pass goes on from where the last one
    // stopped.
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (put <= 0) break;
        at += static_cast<size_t>(put);
    }
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void MaintenanceFigures(const std::string& folder, const Clock& clock, Messages& messages)
{
    const fs::path source(folder);
    const fs::path work = source.parent_path() / (source.filename().string() + "-maintenance");
    const fs::path copies = work.string() + "-copies";

    DataSet ds(work.string());
    ds.clock = &clock;
    ds.messages = &messages;
    size_t purgedBytes = 0;
    // Measured on the untouched source, so this is the volume before purging.
    for (const char* f : PurgedFiles) purgedBytes += fs::file_size(source / f);

    // Half of the generated year lies on or before the cut-off.
    const double purge = Median(
        3,
        [&] {
            ds.closeAll();
            CopyFolder(source, work);
            LoadDataFiles(ds);
        },
        [&] { PurgeJournals(ds, "AL", "30-06-24"); });
    const int32_t keptLines = ds.DetailCount;
    ds.closeAll();
    const double copy = Median(
        3, [&] { CopyFolder(source, copies); },
        [&] {
            for (const char* f : PurgedFiles) CopyFlushed(source / f, copies / (std::string(f) + ".copy"));
        });
    Figure("purge_all_detail_files", purge * 1e3, "ms");
    Figure("purge_kept_ledger_lines", keptLines, "lines");
    Figure("copy_same_files_flushed", copy * 1e3, "ms");
    Figure("purge_bytes", double(purgedBytes) / 1e6, "MB");
    Figure("purge_to_copy_ratio", purge / copy, "x");

    // The compressed save against gzip -6 of the same eleven files.
    CopyFolder(source, work);
    LoadDataFiles(ds);
    const fs::path saved = work.string() + "-saved";
    const fs::path gzipped = work.string() + "-gzip";
    // Returns a preparation that empties folder p. The inner lambda holds its own copy of the
    // path, since it runs after this call has returned.
    auto fresh = [](const fs::path& p) {
        return [p] {
            fs::remove_all(p);
            fs::create_directories(p);
        };
    };
    size_t setBytes = 0;
    for (const char* f : SavedDataFiles) setBytes += fs::file_size(work / f);
    const double save = Median(5, fresh(saved), [&] { SaveDataFiles(ds, saved.string(), true); });
    std::string command;
    // The commands are joined with &&, so the first gzip that fails ends the chain with a non-zero
    // status. The closing sync -f makes flushing part of the gzip time.
    for (const char* f : SavedDataFiles)
        command += "gzip -6 -c '" + (work / f).string() + "' > '" + (gzipped / f).string() + ".gz' && ";
    command += "sync -f '" + gzipped.string() + "'";
    const double gzip = Median(5, fresh(gzipped), [&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "gzip failed\n");
    });
    size_t packed = 0;
    for (const char* f : SavedDataFiles) packed += fs::file_size(saved / SavedName(f, true));
    Figure("save_compressed", save * 1e3, "ms");
    Figure("gzip6_same_files", gzip * 1e3, "ms");
    Figure("save_bytes", double(setBytes) / 1e6, "MB");
    Figure("save_packed_bytes", double(packed) / 1e6, "MB");
    Figure("save_to_gzip6_ratio", save / gzip, "x");

    ds.closeAll();
    for (const fs::path& p : {work, copies, saved, gzipped}) fs::remove_all(p);
}

} // namespace vezna::bench
