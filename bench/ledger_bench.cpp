#include "bench/ledger_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/timing.h"
#include "ledger/reports.h"

namespace vezna::bench {

namespace {

// Every account of the chart over every generated date: the fiscal year and
// the weeks after it.
double ReportSeconds(DataSet& ds, const char* mode, const std::function<ReportSink&()>& fresh, int runs)
{
    LedgerReportParams p;
    p.mode = mode;
    p.startDate = "01-01-24";
    p.endDate = "31-12-25";
    p.startAccount = "100";
    p.endAccount = "999";
    p.display = true;
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        ReportSink& sink = fresh();
        t.push_back(Seconds([&] { RunLedgerReport(ds, p, sink); }));
    }
    return Median(t);
}

// Where the blanks that end a line begin (0 for a blank line): eight bytes
// at a time from the end, as most lines end in a run of padding.
size_t EndWithoutBlanks(std::string_view line)
{
    constexpr uint64_t Blanks = 0x2020202020202020ull;
    size_t end = line.size();
    while (end >= 8) {
        uint64_t word;
        std::memcpy(&word, line.data() + end - 8, 8);
        if (word != Blanks) break;
        end -= 8;
    }
    while (end > 0 && line[end - 1] == ' ') --end;
    return end;
}

} // namespace

void KeptLines::addLine(std::string_view line)
{
    const size_t end = EndWithoutBlanks(line);
    text_.insert(text_.end(), line.begin(), line.begin() + static_cast<std::ptrdiff_t>(end));
    lines_.push_back({text_.size() - end, static_cast<uint32_t>(end), static_cast<uint32_t>(line.size() - end)});
}

void KeptLines::clear()
{
    text_.clear();
    lines_.clear();
}

double GeneralLedgerSeconds(DataSet& ds, const std::function<ReportSink&()>& fresh, int runs)
{
    return ReportSeconds(ds, "L", fresh, runs);
}

double GeneralJournalSeconds(DataSet& ds, const std::function<ReportSink&()>& fresh, int runs)
{
    return ReportSeconds(ds, "J", fresh, runs);
}

} // namespace vezna::bench
