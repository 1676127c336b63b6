#pragma once
// Timing for the benches: wall-clock seconds of a run, the median of several
// runs, the warm read every figure is set beside, and the figure lines
// `scripts/bench` gathers.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vezna::bench {

template <class F>
double Seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double Median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

template <class F>
double MedianSeconds(int runs, F&& f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) t.push_back(Seconds(f));
    return Median(std::move(t));
}

// Reads a whole file into one buffer kept for the life of the bench, and
// gives its bytes (valid until the next read). A buffer made afresh for each
// read pays for its page faults too, which on a large file cost several
// times the read itself and would flatter every ratio set beside it. A file
// that cannot be read gives no bytes.
inline std::string_view WarmRead(const std::string& path)
{
    static std::vector<char> kept;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    if (::fstat(fd, &st) == 0 && kept.size() < static_cast<size_t>(st.st_size) + 1)
        kept.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == kept.size()) kept.resize(2 * kept.size() + 4096);
        const ssize_t n = ::read(fd, kept.data() + got, kept.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return {kept.data(), got};
}

// Seconds to read the files whole, one after the other, into the kept
// buffer: the median of `runs`, after one untimed read that brings the files
// into the page cache and the buffer into memory. 0 when they hold nothing.
inline double WarmReadSeconds(const std::vector<std::string>& paths, int runs = 9, size_t* bytes = nullptr)
{
    size_t total = 0;
    for (const std::string& p : paths) total += WarmRead(p).size();
    if (bytes) *bytes = total;
    if (total == 0) return 0;
    return MedianSeconds(runs, [&] {
        for (const std::string& p : paths) WarmRead(p);
    });
}

inline double WarmReadSeconds(const std::string& path, int runs = 9, size_t* bytes = nullptr)
{
    return WarmReadSeconds(std::vector<std::string>{path}, runs, bytes);
}

inline void Figure(const char* name, double value, const char* unit)
{
    std::printf("figure: %s %.3f %s\n", name, value, unit);
}

} // namespace vezna::bench
