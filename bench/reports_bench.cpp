/*
 * Runs six client and supplier reports into memory and sets each one's median time beside a warm
 * read of the files named for it. Measure does this for a report handed to it as a callback, so a
 * new report needs only its parameters, its file names and one call. A separate pass over the
 * ledger detail counts where its dates fall. Both entry points take the fiscal year from the
 * year-end key in the settings, so the data set must be loaded first.
 */
#include "bench/reports_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/ledger_bench.h"
#include "bench/timing.h"
#include "payables/supplierreports.h"
#include "receivables/aging.h"
#include "receivables/clientreports.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/wholefile.h"

namespace vezna::bench {

namespace {

// The display window's lines, kept in memory as it keeps them.
struct DisplayLines final : ReportSink {
    // Answering false asks the reports for their display layout, not the printed one.
    bool isPaper() const override { return false; }
    // The text comes as a view, so a copy of its own is kept for each line.
    void addLine(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

double MedianSeconds(int runs, const std::function<void()>& f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Takes a std::string because Measure puts its names together from the report's name and a suffix.
void Figure(const std::string& name, double value, const char* unit)
{
    std::printf("figure: %s %.3f %s\n", name.c_str(), value, unit);
}

// One report: its lines, its time, the time to read its files whole, and
// the ratio of the two.
void Measure(const char* name, const std::vector<std::string>& files, const std::string& folder,
             const std::function<void(ReportSink&)>& report)
{
    DisplayLines shown;
    const double t = MedianSeconds(5, [&] {
        // Each run starts empty, so the line count printed below is that of one run, not of five.
        shown.lines.clear();
        report(shown);
    });
    std::vector<std::string> paths;
    for (const std::string& f : files) paths.push_back(folder + "/" + f);
    const double read = WarmReadSeconds(paths);
    const std::string n = name;
    Figure(n + "_lines", double(shown.lines.size()), "lines");
    // Times are held in seconds: 0.012 for the report and 0.004 for the read print as 12.000 ms,
    // 4.000 ms and a ratio of 3.000.
    Figure(n + "_display", t * 1e3, "ms");
    Figure(n + "_read_files_whole", read * 1e3, "ms");
    Figure(n + "_to_read_ratio", t / read, "x");
}

} // namespace

void DataSetDateFigures(DataSet& ds)
{
    // Where the ledger's dates lie: none before the fiscal year, some after
    // its end, on every day of the month.
    const int32_t firstKey = ds.Defaults.YearEndKey - 420, endKey = ds.Defaults.YearEndKey;
    double before = 0, after = 0;
    uint32_t days = 0;
    ForEachRecord<AccountDetailRecord>(ds, AcdFile, [&](int32_t, const AccountDetailRecord& line) {
        const int32_t key = DateKey(line.EntryDate.view());
        if (key <= firstKey) ++before;
        if (key > endKey) ++after;
        // Modulo 420 drops the year and modulo 32 the month: 31 December leaves 12 * 32 + 31 =
        // 415, and 415 % 32 = 31, so bit 31 is set.
        days |= 1u << (key % 420 % 32);
    });
    int used = 0;
    // Bit 0 stands for no day of the month and is left out.
    for (int d = 1; d <= 31; ++d) used += (days >> d) & 1;
    Figure("ledger_lines_before_fiscal_year", before, "lines");
    Figure("ledger_lines_after_year_end", after, "lines");
    Figure("days_of_month_used", used, "days");
}

void ReportFigures(DataSet& ds, const std::string& folder)
{
    // The whole fiscal year, which ends at the settings' year-end.
    const std::string yearEnd = DateFromKey(ds.Defaults.YearEndKey);
    const std::string yearStart = DateFromKey(ds.Defaults.YearEndKey - 420);

    ClientReportParams listing;
    listing.startDate = yearStart;
    listing.endDate = yearEnd;
    // The file names serve only the read time and must match what the report reads, or the ratio
    // means little; the report itself gets its records through the data set.
    Measure("invoice_listing", {"inv.dta", "pyd.dta"}, folder,
            [&](ReportSink& sink) { PrintInvoiceListing(ds, listing, sink); });

    ClientReportParams aging;
    aging.endDate = "31-12-24";
    Measure("invoice_aging", {"inv.dta", "rcd.dta"}, folder,
            [&](ReportSink& sink) { PrintInvoiceAging(ds, aging, sink); });

    ClientReportParams receipts;
    receipts.startDate = yearStart;
    receipts.endDate = yearEnd;
    receipts.choice = ReceiptsByDate;
    Measure("client_receipts", {"rcd.dta", "inv.dta"}, folder,
            [&](ReportSink& sink) { PrintClientReceipts(ds, receipts, sink); });

    ClientReportParams clients;
    clients.choice = AllRecords;
    Measure("client_records", {"rcv.dta"}, folder,
            [&](ReportSink& sink) { PrintClientRecords(ds, clients, sink); });

    SupplierReportParams balances;
    balances.choice = AllRecords;
    Measure("supplier_balances", {"pyb.dta"}, folder,
            [&](ReportSink& sink) { PrintSupplierBalances(ds, balances, sink); });

    SupplierReportParams detail;
    detail.startDate = yearStart;
    detail.endDate = yearEnd;
    detail.choice = StatusBalances;
    Measure("supplier_detail", {"pyd.dta"}, folder,
            [&](ReportSink& sink) { PrintSupplierDetail(ds, detail, sink); });
}

} // namespace vezna::bench
