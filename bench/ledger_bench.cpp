#include "bench/ledger_bench.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/timing.h"
#include "ledger/reports.h"
#include "store/recordfile.h"

namespace vezna::bench {

double GeneralLedgerSeconds(DataSet& ds, const std::function<ReportSink&()>& fresh, int runs)
{
    // Every account of the chart over every generated date: the fiscal
    // year and the weeks after it.
    LedgerReportParams p;
    p.mode = "L";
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

double ReadWholeSeconds(const std::string& path, int runs)
{
    std::vector<double> t;
    size_t bytes = 0;
    for (int i = 0; i < runs; ++i) t.push_back(Seconds([&] { bytes += ReadWholeFile(path).size(); }));
    return bytes > 0 ? Median(t) : 0;
}

} // namespace vezna::bench
