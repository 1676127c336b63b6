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
#include "store/transaction.h"

namespace vezna::bench {

namespace {

void Figure(const char* name, double value, const char* unit) { std::printf("figure: %s %.3f %s\n", name, value, unit); }

// One 4 KB block rewritten and flushed, the median of `runs`.
double FlushOf4KFile(const std::string& folder, int runs)
{
    const std::string path = folder + "/flush.tmp";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    std::vector<char> block(4096, 'x');
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        block[0] = static_cast<char>('a' + i % 26);
        const auto t0 = std::chrono::steady_clock::now();
        if (::pwrite(fd, block.data(), block.size(), 0) != ssize_t(block.size()) || ::fsync(fd) != 0) break;
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    ::close(fd);
    ::unlink(path.c_str());
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

void TransactionFigures(DataSet& ds, const std::string& folder, double loadSeconds)
{
    const int commitsBefore = ds.changes().commits();
    const double save = SaveOneInvoice(ds, 41);
    const double flush = FlushOf4KFile(folder, 41);
    Figure("durable_save_commits", ds.changes().commits() - commitsBefore, "commits");
    Figure("durable_save_invoice", save * 1e3, "ms");
    Figure("flush_4k_file", flush * 1e3, "ms");
    Figure("durable_save_to_load_ratio", save / loadSeconds, "x");
    Figure("durable_save_to_4k_flush_ratio", flush > 0 ? save / flush : 0, "x");
}

} // namespace vezna::bench
