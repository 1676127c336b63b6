/*
 * Prints two timings over the loaded data set: listing one supplier's open items and totalling a
 * year's sales tax. Each is the median of nine runs, divided by the time to read the underlying
 * file whole.
 */
#include "bench/payables_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/ledger_bench.h"
#include "bench/timing.h"
#include "payables/register.h"
#include "payables/remittance.h"
#include "store/dataset.h"
#include "store/lookup.h"

namespace vezna::bench {

void PayablesFigures(DataSet& ds)
{
    // The register: one supplier's open items out of every payable on file.
    SupplierRecord s;
    int32_t recordNo = 0;
    // The look-up fills recordNo, which picks the supplier for the listing. When code 1000 is not
    // found, the four register figures are left out.
    if (FindSupplier(ds, 1000, s, &recordNo)) {
        PayablesRegister reg;
        const double listing = MedianSeconds(9, [&] { reg.List(ds, recordNo, false); });
        const double readPyd = WarmReadSeconds(ds.file(PydFile).path());
        Figure("register_open_items", double(reg.Listed().size()), "items");
        Figure("register_listing", listing * 1e3, "ms");
        Figure("read_pyd_whole", readPyd * 1e3, "ms");
        Figure("register_listing_to_read_pyd_ratio", listing / readPyd, "x");
    }

    // The sales tax of the year from every ledger line.
    RemittanceTotals t;
    // Each run assigns t again, so the line count below is the last run's.
    const double display =
        MedianSeconds(9, [&] { t = ShowRemittanceTotals(ds, RemittanceMode::SalesTax, "01-01-24", "31-12-24"); });
    const double readAcd = WarmReadSeconds(ds.file(AcdFile).path());
    Figure("sales_tax_lines_counted", double(t.Records.size()), "lines");
    Figure("sales_tax_display", display * 1e3, "ms");
    Figure("read_acd_whole_for_sales_tax", readAcd * 1e3, "ms");
    Figure("sales_tax_display_to_read_acd_ratio", display / readAcd, "x");
}

} // namespace vezna::bench
