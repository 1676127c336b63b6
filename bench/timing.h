#pragma once
// Timing for the benches: wall-clock seconds of a run, the median of several
// runs, and the figure lines `scripts/bench` gathers.
#include <algorithm>
#include <chrono>
#include <cstdio>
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

inline void Figure(const char* name, double value, const char* unit)
{
    std::printf("figure: %s %.3f %s\n", name, value, unit);
}

} // namespace vezna::bench
