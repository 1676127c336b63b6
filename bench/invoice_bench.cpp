#include "bench/invoice_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/timing.h"
#include "invoicing/saving.h"
#include "invoicing/workfile.h"
#include "store/dataset.h"
#include "store/lookup.h"

namespace vezna::bench {

namespace {

// A client and a USD hotel of the generated set.
constexpr int16_t BenchClient = 1001;
// The generator gives 1004 class "H" (i = 4) and FodSupplier "N", as 4 is not a multiple of 7.
constexpr int16_t BenchSupplier = 1004;

// The invoice screen with a new invoice typed in: one hotel line, paid in
// part by check. Not timed.
InvoiceScreen EnterInvoice(DataSet& ds, InvoiceWork& work)
{
    InvoiceScreen s;
    s.NewMode = true;
    s.PendingInvoiceNumber = ProposeInvoiceNumber(ds);
    ClearInvoiceRecord(ds.Invoice);
    OpenWorkFile(ds, work);
    s.ClientText = std::to_string(BenchClient);
    // The screen holds the client number as text only; the record itself is looked up into
    // ds.Client, as the supplier's is into ds.Supplier below.
    FindClient(ds, BenchClient, ds.Client);
    s.AccountingDate = "15-03-24";
    s.InvoiceDate = "15-03-24";
    s.PaymentMethod = "CHECK";
    s.CashText = "100";
    work.CurrentDetail = 1;
    FindSupplier(ds, BenchSupplier, ds.Supplier);
    s.Detail.Passengers = "2";
    s.Detail.BaseCost = "180";
    s.Detail.BaseFare = "200";
    s.Detail.StdFare = "200";
    s.Detail.Tax = "12";
    s.Detail.Commission = ".1";
    s.Detail.SalesTax = "N";
    return s;
}

} // namespace

double SaveOneInvoice(DataSet& ds, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        InvoiceWork work;
        InvoiceScreen screen = EnterInvoice(ds, work);
        const auto t0 = std::chrono::steady_clock::now();
        const SaveResult r = SaveInvoice(ds, work, screen);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (r.Outcome != SaveOutcome::Saved) std::fprintf(stderr, "bench: invoice not saved\n");
        CloseWorkFile(ds, work);
    }
    std::sort(times.begin(), times.end());
    // The middle of the sorted times, the eleventh of 21, so a few slow saves don't shift the
    // figure. `runs` must be at least 1.
    return times[times.size() / 2];
}

void ProposalFigures(DataSet& ds, double loadSeconds)
{
    // The counter back at the first number, below every invoice on file: the
    // proposal has to pass all of them.
    const int32_t counter = ds.Defaults.NextInvoiceNumber;
    ds.Defaults.NextInvoiceNumber = 0;
    constexpr int Calls = 1000;
    int32_t proposed = 0;
    const double t = MedianSeconds(5, [&] {
                         for (int i = 0; i < Calls; ++i) proposed = ProposeInvoiceNumber(ds);
                     }) / Calls;
    ds.Defaults.NextInvoiceNumber = counter;
    Figure("propose_invoice_number_from", double(proposed), "number");
    Figure("propose_invoice_number", t * 1e6, "us");
    Figure("propose_invoice_number_to_load_ratio", t / loadSeconds, "x");
}

} // namespace vezna::bench
