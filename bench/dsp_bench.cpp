// The general ledger of every account over the generated data set, produced
// into the display window and then shown there, on the offscreen platform.
// Figures as "figure: NAME VALUE UNIT"; producing is set beside reading
// acd.dta whole, showing beside producing.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "bench/ledger_bench.h"
#include "bench/timing.h"
#include "store/dataset.h"
#include "store/dsp.h"
#include "store/loading.h"

using namespace vezna;
namespace fs = std::filesystem;

using bench::Figure;

namespace {

void Forget(dsp* d)
{
    if (d) d->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    bench::BenchRun run;
    if (!bench::ReadBenchRun(argc, argv, "vezna-dsp-bench", run)) return 2;
    const fs::path dir = run.folder;
    fs::remove_all(dir);
    fs::create_directories(dir);

    FixedClock clock({2024, 3, 15, 9, 0, 0});
    SilentMessages quiet;
    auto fresh = [&] { return bench::OpenBenchDataSet(dir.string(), clock, quiet); };
    {
        auto made = fresh();
        LoadDataFiles(*made);
        bench::Generate(*made, bench::Size{}.times(run.factor));
        made->closeAll();
    }
    auto ds = fresh();
    LoadDataFiles(*ds);

    // Producing: every line added to the display window's list, the window
    // not yet shown (the ledger shows it once complete).
    const double produce = bench::GeneralLedgerSeconds(*ds, [&]() -> ReportSink& {
        Forget(ui::Forms::Find<dsp>());
        return ui::Forms::Load<dsp>(*ds, "L");
    });
    const double readAcd = bench::WarmReadSeconds((dir / "acd.dta").string());
    // The report alone, its display lines kept in memory: what the window
    // adds to producing.
    bench::KeptLines kept;
    const double report = bench::GeneralLedgerSeconds(*ds, [&]() -> ReportSink& {
        kept.clear();
        return kept;
    });
    dsp& d = *ui::Forms::Find<dsp>();
    const int lines = d.hlist1.ListCount();

    // Showing: the window up and painted with its first page of lines.
    const auto t0 = std::chrono::steady_clock::now();
    d.ShowDisplay();
    QApplication::processEvents();
    d.repaint();
    const double show = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    Figure("display_general_ledger_lines", lines, "lines");
    Figure("display_general_ledger_produce", produce * 1e3, "ms");
    Figure("display_read_acd_whole", readAcd * 1e3, "ms");
    Figure("display_general_ledger_to_read_acd_ratio", produce / readAcd, "x");
    Figure("display_general_ledger_report_alone", report * 1e3, "ms");
    Figure("display_general_ledger_report_alone_ratio", report / readAcd, "x");
    Figure("display_show", show * 1e3, "ms");
    Figure("display_show_to_produce_ratio", show / produce, "x");

    Forget(&d);
    ds->closeAll();
    fs::remove_all(dir);
    return 0;
}
