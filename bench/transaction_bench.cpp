#include "bench/transaction_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/invoice_bench.h"
#include "store/dataset.h"
#include "store/recordfile.h"
#include "store/transaction.h"

namespace vezna::bench {

namespace {

void Figure(const char* name, double value, const char* unit) { std::printf("figure: %s %.3f %s\n", name, value, unit); }

double Median(std::vector<double> t)
{
    if (t.empty()) return 0;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// One 4 KB block of a file rewritten and flushed to the disk.
struct FlushProbe {
    // Writes the block once before any timing, so the later writes replace an existing block and
    // do not lengthen the file. Any failure leaves fd at -1, which the other methods test.
    explicit FlushProbe(const std::string& folder) : path(folder + "/flush.tmp")
    {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0 && (::pwrite(fd, block.data(), block.size(), 0) != ssize_t(block.size()) || ::fsync(fd) != 0)) {
            ::close(fd);
            fd = -1;
        }
    }
    ~FlushProbe()
    {
        if (fd >= 0) ::close(fd);
        ::unlink(path.c_str());
    }
    double seconds()
    {
        if (fd < 0) return 0;
        // Switches the first byte between 'a' and 'b', so every write really changes the block.
        block[0] = static_cast<char>(block[0] == 'a' ? 'b' : 'a');
        const auto t0 = std::chrono::steady_clock::now();
        if (::pwrite(fd, block.data(), block.size(), 0) != ssize_t(block.size()) || ::fsync(fd) != 0) return 0;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    std::string path;
    // Set, like fd, before the constructor's body runs, which already writes from it.
    std::vector<char> block = std::vector<char>(4096, 'a');
    int fd = -1;
};

} // namespace

void TransactionFigures(DataSet& ds, const std::string& folder, double loadSeconds)
{
    // The saves and the flushes take turns, so that both meet the disk in
    // the same moods.
    FlushProbe probe(folder);
    std::vector<double> saves, flushes;
    const int commitsBefore = ds.changes().commits();
    for (int i = 0; i < 61; ++i) {
        saves.push_back(SaveOneInvoice(ds, 1));
        flushes.push_back(probe.seconds());
    }
    const double save = Median(saves), flush = Median(flushes);
    Figure("durable_save_commits", ds.changes().commits() - commitsBefore, "commits");
    Figure("durable_save_invoice", save * 1e3, "ms");
    Figure("flush_4k_file", flush * 1e3, "ms");
    Figure("durable_save_to_load_ratio", save / loadSeconds, "x");
    Figure("durable_save_to_4k_flush_ratio", flush > 0 ? save / flush : 0, "x");

    // The same save with every flush stood in for: the save's own work, whose
    // cost should not grow with the books.
    int flushesAside = 0;
    SetFlushSeam([&](const std::string&) { ++flushesAside; });
    std::vector<double> own;
    for (int i = 0; i < 61; ++i) own.push_back(SaveOneInvoice(ds, 1));
    SetFlushSeam(nullptr);
    ds.changes().settle();
    Figure("save_invoice_own_work", Median(own) * 1e3, "ms");
    Figure("save_invoice_own_work_flushes_aside", flushesAside, "flushes");
}

} // namespace vezna::bench
