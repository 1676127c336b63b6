/*
 * Prepares the generated payables and invoices for settlement, then times the ticket listing, the
 * summary and the commission breakdown against warm reads of pyd.dta and inv.dta. The preparation
 * rewrites both files and changes two settings in memory, so it has to come before any timing. The
 * listing's rows feed the summary request, which ties those two steps together in that order.
 * Fixed random seeds keep the figures comparable from run to run.
 */
#include "bench/settlement_bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/timing.h"
#include "payables/breakdown.h"
#include "payables/settlement.h"
#include "store/dataset.h"
#include "store/lookup.h"

namespace vezna::bench {

namespace {


// The generated payables of airline and rail suppliers become tickets as
// the invoice posting leaves them; a third are paid by card.
int32_t MakeTickets(DataSet& ds)
{
    // Classes are gathered once by supplier number, so the pass over the payables needs no
    // supplier read for each record.
    std::unordered_map<int16_t, std::string> classes;
    for (int32_t n = 1; n <= ds.SupplierCount; ++n) {
        SupplierRecord s{};
        ds.file(PybFile).get(n, s);
        classes[s.SupplierNumber] = s.SupplierClass.str();
    }
    std::mt19937 rng(11);
    RecordFile& pyd = ds.file(PydFile);
    const int32_t count = pyd.count();
    std::vector<PaymentRecord> all(static_cast<size_t>(count));
    pyd.readRange(1, count, all.data());
    int32_t tickets = 0;
    for (PaymentRecord& p : all) {
        // A supplier number not on file yields an empty class here, and its record is passed over
        // like those of other classes.
        const std::string cls = classes[p.SupplierNumber];
        if (cls != "A" && cls != "R") continue;
        // The draws below share one generator, so adding, dropping or moving one changes every
        // later ticket.
        const bool card = rng() % 3 == 0;
        p.ItemClass = cls;
        p.Status = "B";
        p.PayMethod = card ? "C" : "Q";
        p.FodFlag = "N";
        // Gives ten digits, from 1600000000 to 2499999999; the upper part exceeds a signed 32-bit
        // integer, hence the long long.
        p.Reference = std::to_string(1600000000LL + static_cast<long long>(rng() % 900000000));
        if (rng() % 5 == 0) p.ConjMark = "CONJ";
        p.UnitBaseCost = double(rng() % 150000) / 100.0;
        p.UnitTax = double(rng() % 10000) / 100.0;
        // Eight percent, rounded to the cent: a base of 123.45 gives 987.6, rounded to 988, so
        // 9.88.
        p.UnitCommission = std::round(p.UnitBaseCost * 8) / 100.0;
        p.TaxAmount = static_cast<float>(p.UnitCommission * 0.07);
        const double cost = p.UnitBaseCost + p.UnitTax;
        p.Amount = cost - p.UnitCommission - p.TaxAmount;
        p.UnitCardAmount = card ? static_cast<float>(cost) : 0.f;
        // With base 100.00 and tax 10.00 the commission is 8.00, its tax 0.56 and the amount
        // 110.00 - 8.56 = 101.44. Unpaid by card, all of that stays open; by card, the 110.00
        // already charged leaves -8.56.
        p.OpenBalance = p.Amount - p.UnitCardAmount;
        ++tickets;
    }
    // Array index n - 1 holds record n, and records that were passed over go back unchanged.
    for (int32_t n = 1; n <= count; ++n) pyd.put(n, all[static_cast<size_t>(n - 1)]);
    return tickets;
}

// Every generated invoice gets two to four lines of generated suppliers.
void GiveInvoicesLines(DataSet& ds)
{
    std::mt19937 rng(12);
    RecordFile& inv = ds.file(InvFile);
    const int32_t count = inv.count();
    std::vector<InvoiceRecord> all(static_cast<size_t>(count));
    inv.readRange(1, count, all.data());
    // Supplier numbers are taken to run on from 1000: with 40 suppliers the draw gives 1000 to
    // 1039. There must be at least one supplier, or the modulo divides by zero.
    auto supplier = [&] { return static_cast<int16_t>(1000 + rng() % static_cast<uint32_t>(ds.SupplierCount)); };
    for (InvoiceRecord& r : all) {
        const int lines = 2 + static_cast<int>(rng() % 3);
        // The record's arrays hold three lines, so the loop stops there and a fourth goes into the
        // separate fields below.
        for (int i = 0; i < std::min(lines, 3); ++i) {
            r.LineSupplier[i] = supplier();
            r.LinePassengers[i] = static_cast<int16_t>(1 + rng() % 3);
            r.LineBaseCost[i] = float(rng() % 100000) / 100.f;
            r.LineCommission[i] = float(rng() % 10000) / 100.f;
        }
        if (lines == 4) {
            r.LineSupplier4 = supplier();
            r.LinePassengers4 = 1;
            r.LineBaseCost4 = float(rng() % 100000) / 100.f;
            r.LineCommission4 = float(rng() % 10000) / 100.f;
        }
        if (rng() % 10 == 0) r.FodInvoice = "Y";
    }
    for (int32_t n = 1; n <= count; ++n) inv.put(n, all[static_cast<size_t>(n - 1)]);
}

} // namespace

void SettlementFigures(DataSet& ds)
{
    ds.Defaults.FodExchangeRate = 1.25f;
    ds.Defaults.YearEndKey = 2024 * 420 + 12 * 32 + 31;
    const int32_t tickets = MakeTickets(ds);
    GiveInvoicesLines(ds);
    const std::string pydPath = ds.dataFileName("pyd.dta"), invPath = ds.dataFileName("inv.dta");
    size_t pydBytes = 0, invBytes = 0;
    // Read only after the rewriting, so the baseline is the same file contents the timed work
    // meets.
    const double readPyd = WarmReadSeconds(pydPath, 9, &pydBytes);
    const double readInv = WarmReadSeconds(invPath, 9, &invBytes);

    ArcListing listing;
    const double list = MedianSeconds(5, [&] { listing = ListArcTransactions(ds, "01-01-24", "31-12-24"); });
    ArcSummaryRequest request;
    request.start = "01-01-24";
    request.end = "31-12-24";
    request.final = true;
    // The listing left by the last timed run is used; only rows that are items go into the
    // request.
    for (const ArcRow& r : listing.rows)
        if (r.item()) request.picked.push_back(r.recordNo);
    ArcSummary summary;
    const double sum = MedianSeconds(5, [&] { WorkOutArcSummary(ds, request, summary); });

    struct Rows final : ReportSink {
        bool isPaper() const override { return false; }
        void addLine(std::string_view text) override { lines.emplace_back(text); }
        std::vector<std::string> lines;
    } rows;
    const double breakdown = MedianSeconds(5, [&] {
        rows.lines.clear();
        PrintCommissionByClass(ds, {"01-01-24", "31-12-24"}, rows);
    });

    Figure("settlement_tickets", tickets, "records");
    Figure("settlement_listed_tickets", double(request.picked.size()), "records");
    // Megabytes here are millions of bytes: 2,500,000 bytes print as 2.500.
    Figure("pyd_bytes", double(pydBytes) / 1e6, "MB");
    Figure("read_pyd_whole", readPyd * 1e3, "ms");
    Figure("settlement_listing", list * 1e3, "ms");
    Figure("settlement_listing_to_read_pyd_ratio", list / readPyd, "x");
    Figure("settlement_summary", sum * 1e3, "ms");
    Figure("settlement_summary_to_read_pyd_ratio", sum / readPyd, "x");
    Figure("inv_bytes", double(invBytes) / 1e6, "MB");
    Figure("read_inv_whole", readInv * 1e3, "ms");
    Figure("commission_breakdown", breakdown * 1e3, "ms");
    Figure("commission_breakdown_to_read_inv_ratio", breakdown / readInv, "x");
}

} // namespace vezna::bench
