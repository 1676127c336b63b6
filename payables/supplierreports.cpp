/*
 * Prints two supplier reports to a sink, one of year-to-date purchases and balances, the other of
 * payable items over a period. Both ask the ReportPage whether it is paper and choose between a
 * wide layout and a narrower one with a window title. Each collects compact copies of the records
 * it wants and then prints from those, adding up totals on the way. The column widths of the item
 * lines and of the total lines depend on each other and must be changed together.
 */
#include "payables/supplierreports.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/wholefile.h"
#include "store/reportframe.h"

namespace vezna {

namespace {

constexpr int TopMargin = 3;
constexpr int BalancesPageEnd = 54;
constexpr int DetailPageEnd = 60;

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Amounts from -0.01 to 0.01 count as nothing, so rounding remainders do not bring a supplier onto
// the list.
bool Significant(double amount) { return amount > 0.01 || amount < -0.01; }

// Tries the given record number first and accepts it only if the supplier number there agrees;
// otherwise it searches by number. A stale or out-of-range record number thus costs a search but
// does not give the wrong supplier.
bool ReadChosenSupplier(DataSet& ds, const SupplierReportParams& p, SupplierRecord& supplier)
{
    if (p.supplierNumber <= 0) return false;
    RecordFile& f = ds.file(PybFile);
    if (p.supplierRecordNo >= 1 && p.supplierRecordNo <= f.count()) {
        f.get(p.supplierRecordNo, supplier);
        if (supplier.SupplierNumber == p.supplierNumber) return true;
    }
    return FindSupplier(ds, p.supplierNumber, supplier);
}

} // namespace

// ---- supplier purchases and balances ----

bool PrintSupplierBalances(DataSet& ds, const SupplierReportParams& p, ReportSink& sink)
{
    const std::string currency = p.fod ? " FOD " : " USD ";
    ReportPage page(sink, BalancesPageEnd, TopMargin);
    if (page.paper()) {
        page.start();
        page.bold(true);
        page.line("    " + ds.Defaults.AgencyName.trimmed() + " TOTAL YTD" + currency + "PURCHASES " + "    " +
                  TodayDMY(*ds.clock));
        page.line("    CODE SUPPLIER                               TOTAL     BALANCE TYPE    COMM ");
        page.bold(false);
    } else {
        sink.setTitle("YTD" + currency + "Supplier Purchases/Balances");
        page.line(" CODE SUPPLIER                       TOTAL     BALANCE  TYPE   COMM ");
    }

    ds.SupplierCount = ds.file(PybFile).count();
    const std::string_view flag = p.fod ? "Y" : "N";
    // What a line shows of each supplier listed, in name order.
    struct Listed {
        int16_t number;
        Text<32> name;
        double total, balance;
        Text<1> supplierClass;
        float rate;
    };
    // The callback decides on each supplier and fills the short copy; returning false drops it.
    // The order comes from the name index, so no sorting is needed here.
    const std::vector<Listed> listed = KeptInIndexOrder<SupplierRecord, Listed>(
        ds, PybFile, ds.SupplierNameIndex, [&](const SupplierRecord& s, Listed& kept) {
            if (s.SupplierNumber <= 0 || s.FodSupplier.view() != flag) return false;
            // Choice 1 leaves out suppliers without purchases, choice 2 those without a balance;
            // with any other choice all in the currency are listed.
            if (p.choice == 1 && !Significant(s.TotalPurchases)) return false;
            if (p.choice == 2 && !Significant(s.Balance)) return false;
            kept = {s.SupplierNumber, s.SupplierName, s.TotalPurchases, s.Balance, s.SupplierClass, s.CommissionRate};
            return true;
        });
    double purchases = 0, balances = 0;
    ReportLine line;
    for (const Listed& s : listed) {
        // Summed over the suppliers printed, so the bottom line agrees with the lines above it.
        purchases += s.total;
        balances += s.balance;
        line.clear();
        line.put(page.paper() ? "    " : " ");
        line.integer(s.number, 4);
        line.put(" ");
        // The screen layout has room for 24 characters of the name; paper takes the full field of
        // 32.
        line.put(page.paper() ? s.name.view() : s.name.view().substr(0, 24));
        line.amount(s.total, 12);
        line.amount(s.balance, 12);
        line.put("   ");
        line.put(s.supplierClass.view());
        line.put(page.paper() ? "    " : "   ");
        line.single(s.rate, 5);
        page.line(line.view());
    }
    // The indent equals what stands before the first amount: 4 + 4 + 1 + 32 = 41 on paper and 1 +
    // 4 + 1 + 24 = 30 on screen. A change to the margin, the number or the name width must be
    // carried over here.
    page.line(Blanks(page.paper() ? 41 : 30) + FormatAmount(purchases, 12) + FormatAmount(balances, 12));
    return true;
}

// ---- supplier payables detail ----

bool PrintSupplierDetail(DataSet& ds, const SupplierReportParams& p, ReportSink& sink)
{
    SupplierRecord supplier;
    // Comes before any output, so a supplier that cannot be found leaves no half-started page.
    // `supplier` is filled only for a one-supplier report, and the uses below are guarded the same
    // way.
    if (p.oneSupplier && !ReadChosenSupplier(ds, p, supplier)) return false;

    const bool checks = p.choice == StatusAllChecks;
    const std::string status = p.choice == StatusPaidUp ? " PAYMENTS" : checks ? " CHECK ISSUED" : " BALANCES OWING ";
    const std::string currency = p.fod ? " FOD" : " USD";
    const std::string period = "FROM " + p.startDate + " TO " + p.endDate + "  ";
    const std::string printDate = "  PRINT DATE " + TodayDMY(*ds.clock);
    const char* itemHeading =
        "    DATE      CLIENT            INV#        AMT    CR CARD    BALANCE     COMM      TAX  CHQ    SUPPLIER ";

    ReportPage page(sink, DetailPageEnd, TopMargin);
    if (page.paper()) {
        page.start();
        page.bold(true);
        if (p.oneSupplier) {
            page.line("    " + ds.Defaults.AgencyName.trimmed() + currency + " " + supplier.SupplierName.trimmed() + " " +
                      status + " " + period + printDate);
            page.line(itemHeading);
        } else if (checks) {
            page.line("    " + currency + " " + status + " " + period + printDate);
            page.line("     DATE          AMOUNT    CHQ   SUPP                                REF");
        } else {
            page.line("    " + ds.Defaults.AgencyName.trimmed() + currency + " " + status + " " + period + printDate);
            page.line(itemHeading);
        }
        page.bold(false);
    } else if (p.oneSupplier) {
        sink.setTitle(currency + " " + supplier.SupplierName.trimmed() + status + " " + period);
        page.line(" DATE      INV#        AMT    CR CARD    BALANCE     COMM  CHQ    SUPP ");
    } else {
        sink.setTitle(currency + " SUPPLIER " + status + " " + period);
        page.line(" " + period);
        page.line(checks ? " DATE          AMOUNT    CHQ   SUPP                                REF"
                         : " DATE      INV#        AMT    CR CARD    BALANCE     COMM   CHQ   SUPP ");
    }

    ds.PaymentCount = ds.file(PydFile).count();
    // The headings are already out by now, so an empty file gives a page with headings and no
    // totals, and still counts as printed.
    if (ds.PaymentCount == 0) return true;

    const int32_t startKey = DateKey(p.startDate), endKey = DateKey(p.endDate);
    // True when the period reaches the year-end or goes past it; items with status 'W' are then
    // listed as owing.
    const bool settledLateOwing = endKey >= ds.Defaults.YearEndKey;
    // Sorts items by the first letter of their status. A 'W' item is taken as paid in the paid-up
    // report, and can also appear in the owing report under the condition above.
    auto statusTaken = [&](const PaymentRecord& item) {
        const char st = item.Status.c[0];
        switch (p.choice) {
        case StatusPaidUp: return st == 'N' || st == 'C' || st == 'W';
        case StatusAllChecks: return st == 'T';
        default: return st == 'Y' || st == 'B' || (st == 'W' && settledLateOwing);
        }
    };
    const std::string_view flag = p.fod ? "Y" : "N";
    // The file read once, a block at a time; of each item taken, what its
    // line shows is kept.
    struct Item {
        double amount, open, commission;
        float card, tax;
        int32_t invoice;
        int16_t supplier, check;
        Text<8> date;
        Text<15> description;
        Text<32> payee;
        Text<10> reference;
    };
    std::vector<Item> taken;
    // The count of the whole file is the upper bound, so the vector does not have to grow and copy
    // while the file is read.
    taken.reserve(static_cast<size_t>(ds.PaymentCount));
    ForEachRecord<PaymentRecord>(ds, PydFile, [&](int32_t, const PaymentRecord& item) {
        // The period applies either to the departure date or to the entry date; both are compared
        // as keys, and both end dates are included.
        const int32_t key = p.byDepartDate ? static_cast<int32_t>(item.DepartKey) : DateKey(item.EntryDate.view());
        if (key < startKey || key > endKey || !statusTaken(item)) return;
        if (p.oneSupplier) {
            // For one supplier the number alone decides and the currency flag is not tested. Items
            // without a supplier number are left out.
            if (item.SupplierNumber == 0 || item.SupplierNumber != supplier.SupplierNumber) return;
        } else if (item.FodFlag.view() != flag) {
            return;
        }
        Item& t = taken.emplace_back();
        t.amount = item.Amount;
        // Settled after the year-end: the whole amount was owing at it.
        t.open = item.Status == "W" && item.Amount != item.OpenBalance ? item.Amount : item.OpenBalance;
        t.commission = item.UnitCommission;
        t.card = item.UnitCardAmount;
        t.tax = item.TaxAmount;
        t.invoice = item.InvoiceNumber;
        t.supplier = item.SupplierNumber;
        t.check = item.CheckNumber;
        // Copies the raw characters, as many as the target holds, so each source field must be at
        // least as long as its counterpart in Item.
        std::memcpy(t.date.c, item.EntryDate.c, t.date.size());
        std::memcpy(t.description.c, item.Description.c, t.description.size());
        std::memcpy(t.payee.c, item.PayeeName.c, t.payee.size());
        std::memcpy(t.reference.c, item.Reference.c, t.reference.size());
    });
    // By supplier, each supplier's items in file order: counted out by
    // supplier number, which keeps the order within each.
    std::vector<uint32_t> order(taken.size());
    // One supplier's items are already in file order. An empty list must also stop here, since
    // there would be no smallest or largest element to read below.
    if (p.oneSupplier || taken.empty()) {
        for (size_t i = 0; i < taken.size(); ++i) order[i] = static_cast<uint32_t>(i);
    } else {
        const auto [low, high] = std::minmax_element(
            taken.begin(), taken.end(), [](const Item& a, const Item& b) { return a.supplier < b.supplier; });
        const int first = low->supplier;
        auto slot = [first](const Item& t) { return static_cast<size_t>(t.supplier - first); };
        // One counter for each supplier number in the range, plus one in front. For suppliers 7,
        // 5, 7 the range starts at 5 and there are 4 counters.
        std::vector<uint32_t> next(static_cast<size_t>(high->supplier - first) + 2, 0);
        // Counts are stored one place further on, so that adding them up gives starting positions.
        // The example gives 0, 1, 0, 2.
        for (const Item& t : taken) ++next[slot(t) + 1];
        // Now each counter holds where its supplier's items begin: 0, 1, 1, 3, so supplier 5
        // starts at 0 and supplier 7 at 1.
        for (size_t k = 1; k < next.size(); ++k) next[k] += next[k - 1];
        // Each item takes its supplier's next free place. The example gives the order 1, 0, 2:
        // supplier 5 first, then the two items of supplier 7 as they stood in the file.
        for (size_t i = 0; i < taken.size(); ++i) order[next[slot(taken[i])]++] = static_cast<uint32_t>(i);
    }
    // The items are read in that order, each asked for a few ahead.
    constexpr size_t Ahead = 8;
    auto itemAt = [&](size_t k) -> const Item& {
        // A hint to the processor that does not affect the result. The bound keeps the look ahead
        // inside `order` near the end of the list.
        if (k + Ahead < order.size()) __builtin_prefetch(&taken[order[k + Ahead]]);
        return taken[order[k]];
    };

    // The group sums start again after each subtotal; the others run through to the closing line.
    double groupAmount = 0, groupOpen = 0;
    double amountSum = 0, cardSum = 0, openSum = 0, commissionSum = 0, taxSum = 0;
    auto subtotal = [&] {
        // Ends in the column of the amounts above in the check list of all suppliers: on paper 5 +
        // 8 + 1 + 11 = 25, which is 16 + 9.
        if (checks) page.line(Blanks(page.paper() ? 16 : 12) + FormatAmount(groupOpen, 9));
        else page.line(Blanks(page.paper() ? 38 : 17) + FormatAmount(groupAmount, 9) + Blanks(13) + FormatAmount(groupOpen, 9));
        groupAmount = groupOpen = 0;
    };
    ReportLine line;
    for (size_t i = 0; i < taken.size(); ++i) {
        const Item& item = itemAt(i);
        // Relies on the items being grouped by supplier. The subtotal must come before the new
        // item is added, or that item would fall into the previous supplier's sum.
        if (i > 0 && item.supplier != itemAt(i - 1).supplier) {
            subtotal();
            page.blank();
        }
        groupAmount += item.amount;
        groupOpen += item.open;
        amountSum += item.amount;
        cardSum += item.card;
        openSum += item.open;
        commissionSum += item.commission;
        taxSum += item.tax;

        line.clear();
        // The short check line is for all suppliers together; checks of one supplier use the full
        // item line below.
        if (checks && !p.oneSupplier) {
            line.put(page.paper() ? "     " : " ");
            line.put(item.date.view());
            line.put(" ");
            line.amount(item.open, 11);
            line.put(" ");
            line.integer(item.check, 6);
            line.put(" ");
            line.integer(item.supplier, 5);
            line.put(" ");
            line.put(item.payee.view());
            line.put(item.reference.view());
            page.line(line.view());
            continue;
        }
        // The description, and further on the tax, appear on paper only; the screen layout has no
        // columns for them.
        if (page.paper()) {
            line.put("    ");
            line.put(item.date.view());
            line.put("  ");
            line.put(item.description.view());
            line.put("  ");
        } else {
            line.put(" ");
            line.put(item.date.view());
            line.put(" ");
        }
        line.integer(item.invoice, 5);
        line.amount(item.amount, 11);
        line.single(item.card, 11);
        line.amount(item.open, 11);
        line.amount(item.commission, 9);
        if (page.paper()) line.single(item.tax, 9);
        line.integer(item.check, 6);
        if (page.paper()) line.put(" ");
        // A printed one-supplier report names the supplier in its heading, so the number and payee
        // are left off its lines.
        if (!page.paper() || !p.oneSupplier) {
            line.put(" ");
            line.integer(item.supplier, 5);
            line.put(" ");
            line.put(item.payee.view());
        }
        page.line(line.view());
    }
    // The loop prints a subtotal only when the supplier changes, so the last group is closed here.
    // With no items taken there is no group, and the totals below come out as zero.
    if (!taken.empty()) subtotal();

    page.blank();
    if (checks)
        page.line(Blanks(page.paper() ? 16 : 12) + FormatAmount(openSum, 9) + FormatAmount(commissionSum, 9));
    else if (page.paper())
        page.line(Blanks(36) + FormatAmount(amountSum, 11) + FormatAmount(cardSum, 11) + "  " + FormatAmount(openSum, 9) +
                  FormatAmount(commissionSum, 9) + FormatAmount(taxSum, 9));
    else
        page.line(Blanks(15) + FormatAmount(amountSum, 11) + FormatAmount(cardSum, 11) + "  " + FormatAmount(openSum, 9) +
                  FormatAmount(commissionSum, 9));
    return true;
}

} // namespace vezna
