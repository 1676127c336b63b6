// Benchmarks over a generated agency data set. Every figure is printed as
// "figure: NAME VALUE UNIT", each beside the time this machine takes to read
// the same bytes, so that the ratio carries from one machine to the next.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "bench/ledger_bench.h"
#include "bench/payroll_bench.h"
#include "bench/invoice_bench.h"
#include "bench/payables_bench.h"
#include "bench/settlement_bench.h"
#include "bench/maintenance_bench.h"
#include "bench/receivables_bench.h"
#include "bench/transaction_bench.h"
#include "bench/reports_bench.h"
#include "bench/timing.h"
#include "store/dataset.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/posting.h"

using namespace vezna;
namespace fs = std::filesystem;

using bench::Figure;
using bench::MedianSeconds;
using bench::Seconds;

int main(int argc, char** argv)
{
    bench::BenchRun run;
    if (!bench::ReadBenchRun(argc, argv, "vezna-bench", run)) return 2;
    const bench::Size size = bench::Size{}.times(run.factor);
    const fs::path dir = run.folder;
    fs::remove_all(dir);
    fs::create_directories(dir);

    FixedClock clock({2024, 3, 15, 9, 0, 0});
    SilentMessages quiet;
    auto fresh = [&] { return bench::OpenBenchDataSet(dir.string(), clock, quiet); };

    auto ds = fresh();
    LoadDataFiles(*ds);
    const double generated = Seconds([&] { bench::Generate(*ds, size); });
    Figure("size_factor", run.factor, "x");
    Figure("generate_data_set", generated, "s");
    Figure("ledger_lines", ds->file(AcdFile).count(), "lines");
    Figure("invoices", ds->InvoiceCount, "records");
    bench::DataSetDateFigures(*ds);
    ds->closeAll();

    // Loading against reading whole the files that loading reads.
    const char* readByLoad[] = {"dfl.dta", "acc.dta", "inv.dta", "rcv.dta", "pyb.dta", "itn.dta"};
    std::vector<std::string> loadPaths;
    for (const char* f : readByLoad) loadPaths.push_back((dir / f).string());
    size_t bytes = 0;
    const double plain = bench::WarmReadSeconds(loadPaths, 9, &bytes);
    auto loaded = fresh();
    const double load = MedianSeconds(9, [&] { LoadDataFiles(*loaded); });
    Figure("load_data_files", load * 1e3, "ms");
    Figure("load_read_same_files", plain * 1e3, "ms");
    Figure("load_bytes", double(bytes) / 1e6, "MB");
    Figure("load_ratio", load / plain, "x");

    // Saving one invoice on the same set costs a small part of loading it:
    // the save posts and reopens the files, it does not load them again.
    const double save = bench::SaveOneInvoice(*loaded);
    Figure("save_one_invoice", save * 1e3, "ms");
    Figure("save_invoice_to_load_ratio", save / load, "x");
    bench::ProposalFigures(*loaded, load);

    // Look-ups: one search by halving and one record read each, against a
    // plain read of the same record.
    std::mt19937 rng(7);
    constexpr int Calls = 200000;
    std::vector<int32_t> picks(Calls);
    DataSet& d = *loaded;
    auto perCall = [&](const char* name, int32_t low, int32_t span, const std::function<void(int32_t)>& call) {
        for (auto& p : picks) p = low + static_cast<int32_t>(rng() % static_cast<uint32_t>(span));
        const double t = MedianSeconds(3, [&] {
            for (int32_t p : picks) call(p);
        });
        Figure(name, t / Calls * 1e6, "us");
        return t / Calls;
    };
    AccountRecord acc{};
    const double rawRead = perCall("read_one_account_record", 1, d.AccountCount,
                                   [&](int32_t n) { d.file(AccFile).get(n, acc); });
    const int16_t chart[] = {100, 120, 220, 360, 440, 505, 660, 680};
    const double findAccount = perCall("find_account", 0, 8, [&](int32_t i) { FindAccount(d, chart[i]); });
    ClientRecord c{};
    const double findClient =
        perCall("find_client", 1000, size.clients, [&](int32_t n) { FindClient(d, static_cast<int16_t>(n), c); });
    SupplierRecord s{};
    const double findSupplier =
        perCall("find_supplier", 1000, size.suppliers, [&](int32_t n) { FindSupplier(d, static_cast<int16_t>(n), s); });
    InvoiceRecord inv{};
    const double findInvoice = perCall("find_invoice", 1000, size.invoices, [&](int32_t n) { FindInvoice(d, n, inv); });
    Figure("find_account_ratio", findAccount / rawRead, "x");
    Figure("find_client_ratio", findClient / rawRead, "x");
    Figure("find_supplier_ratio", findSupplier / rawRead, "x");
    Figure("find_invoice_ratio", findInvoice / rawRead, "x");

    // One posting: an account and its ledger line (and current earnings for
    // the expense), against writing the same records plainly.
    AccountDetailRecord line{};
    constexpr int Posts = 20000;
    const double rawWrite = MedianSeconds(3, [&] {
        for (int i = 0; i < Posts; ++i) {
            d.file(AccFile).put(5, d.Account);
            d.file(AcdFile).put(d.file(AcdFile).count() + 1, line);
        }
    }) / Posts;
    d.Detail = AccountDetailRecord{};
    d.Detail.EntryDate = "10-03-24";
    const double post120 = MedianSeconds(3, [&] {
        for (int i = 0; i < Posts; ++i) PostToAccount(d, 120, 1.25, "10-03-24", "D", "", "BENCH", "", 0);
    }) / Posts;
    const double post660 = MedianSeconds(3, [&] {
        for (int i = 0; i < Posts; ++i) PostToAccount(d, 660, 1.25, "10-03-24", "D", "", "BENCH", "", 0);
    }) / Posts;
    Figure("write_account_and_line", rawWrite * 1e6, "us");
    Figure("post_to_account", post120 * 1e6, "us");
    Figure("post_to_account_with_earnings", post660 * 1e6, "us");
    Figure("post_to_account_ratio", post120 / rawWrite, "x");

    // ---- The general ledger of every account and the general journal, as
    // the display window receives them (its display layout, the lines kept
    // in memory), against reading acd.dta whole. The display window itself:
    // bench/dsp_bench.
    {
        bench::KeptLines shown;
        const double ledger = bench::GeneralLedgerSeconds(d, [&]() -> ReportSink& {
            shown.clear();
            return shown;
        });
        const double readAcd = bench::WarmReadSeconds((dir / "acd.dta").string());
        Figure("general_ledger_lines", double(shown.size()), "lines");
        Figure("general_ledger_display", ledger * 1e3, "ms");
        Figure("read_acd_whole", readAcd * 1e3, "ms");
        Figure("general_ledger_to_read_acd_ratio", ledger / readAcd, "x");
        const double journal = bench::GeneralJournalSeconds(d, [&]() -> ReportSink& {
            shown.clear();
            return shown;
        });
        Figure("general_journal_lines", double(shown.size()), "lines");
        Figure("general_journal_display", journal * 1e3, "ms");
        Figure("general_journal_to_read_acd_ratio", journal / readAcd, "x");
    }

    bench::PayablesFigures(d);
    // The ticket settlement and the commission breakdown; they rewrite the
    // payables and the invoices, so they come last.
    bench::SettlementFigures(d);
    // ---- An agent's commission statement (a tenth of the invoices) worked
    // out and laid out, against reading inv.dta whole.
    {
        const bench::CommissionStatementFigures c = bench::CommissionStatementBench(d);
        Figure("commission_statement_invoices", c.invoices, "invoices");
        Figure("commission_statement", c.statement * 1e3, "ms");
        Figure("read_inv_whole", c.readWhole * 1e3, "ms");
        Figure("commission_statement_to_read_inv_ratio", c.statement / c.readWhole, "x");
    }
    // The invoice save made durable, beside loading and beside one flush of a
    // 4 KB file in the same folder.
    bench::TransactionFigures(d, dir.string(), load);
    // ---- The client and supplier reports into the display's layout.
    bench::ReportFigures(d, dir.string());

    d.closeAll();

    // A year of weekly pays and the pay list over it: a folder of its own.
    bench::PayrollBench((dir / "payroll").string(), clock, quiet);

    // Purging and saving the whole set: bench/maintenance_bench.
    bench::MaintenanceFigures(dir.string(), clock, quiet);
    fs::remove_all(dir);
    return 0;
}
