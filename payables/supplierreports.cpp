#include "payables/supplierreports.h"

#include <algorithm>
#include <vector>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/recordwalk.h"
#include "store/reportframe.h"

namespace vezna {

namespace {

constexpr int TopMargin = 3;
constexpr int BalancesPageEnd = 54;
constexpr int DetailPageEnd = 60;

std::string Blanks(size_t n) { return std::string(n, ' '); }

bool Significant(double amount) { return amount > 0.01 || amount < -0.01; }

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
    const std::vector<SupplierRecord> suppliers = ReadAllRecords<SupplierRecord>(ds, PybFile);
    const int32_t count = static_cast<int32_t>(suppliers.size());
    const std::string_view flag = p.fod ? "Y" : "N";
    double purchases = 0, balances = 0;
    for (const NameIndexEntry& e : ds.SupplierNameIndex.items()) {
        if (e.RecordNo < 1 || e.RecordNo > count) continue;
        const SupplierRecord& s = suppliers[static_cast<size_t>(e.RecordNo - 1)];
        if (s.SupplierNumber <= 0 || s.FodSupplier.view() != flag) continue;
        const double total = s.TotalPurchases, balance = s.Balance;
        if (p.choice == 1 && !Significant(total)) continue;
        if (p.choice == 2 && !Significant(balance)) continue;
        purchases += total;
        balances += balance;
        const std::string code = FormatInteger(s.SupplierNumber, 4);
        const std::string rate = FormatSingleAmount(s.CommissionRate, 5);
        if (page.paper())
            page.line(Blanks(4) + code + " " + s.SupplierName.str() + FormatAmount(total, 12) + FormatAmount(balance, 12) +
                      Blanks(3) + s.SupplierClass.str() + Blanks(4) + rate);
        else
            page.line(" " + code + " " + FirstChars(s.SupplierName.str(), 24) + FormatAmount(total, 12) +
                      FormatAmount(balance, 12) + Blanks(3) + s.SupplierClass.str() + Blanks(3) + rate);
    }
    page.line(Blanks(page.paper() ? 41 : 30) + FormatAmount(purchases, 12) + FormatAmount(balances, 12));
    return true;
}

// ---- supplier payables detail ----

bool PrintSupplierDetail(DataSet& ds, const SupplierReportParams& p, ReportSink& sink)
{
    SupplierRecord supplier;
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
    if (ds.PaymentCount == 0) return true;

    const int32_t startKey = DateKey(p.startDate), endKey = DateKey(p.endDate);
    const bool settledLateOwing = endKey >= ds.Defaults.YearEndKey;
    auto statusTaken = [&](const PaymentRecord& item) {
        const char st = item.Status.c[0];
        switch (p.choice) {
        case StatusPaidUp: return st == 'N' || st == 'C' || st == 'W';
        case StatusAllChecks: return st == 'T';
        default: return st == 'Y' || st == 'B' || (st == 'W' && settledLateOwing);
        }
    };
    const std::string_view flag = p.fod ? "Y" : "N";
    std::vector<PaymentRecord> items;
    ForEachRecord<PaymentRecord>(ds, PydFile, [&](int32_t, const PaymentRecord& item) {
        const int32_t key = p.byDepartDate ? static_cast<int32_t>(item.DepartKey) : DateKey(item.EntryDate.view());
        if (key < startKey || key > endKey || !statusTaken(item)) return;
        if (p.oneSupplier) {
            if (item.SupplierNumber == 0 || item.SupplierNumber != supplier.SupplierNumber) return;
        } else if (item.FodFlag.view() != flag) {
            return;
        }
        items.push_back(item);
    });
    // Each supplier's items stay in file order.
    if (!p.oneSupplier)
        std::stable_sort(items.begin(), items.end(), [](const PaymentRecord& a, const PaymentRecord& b) {
            return a.SupplierNumber < b.SupplierNumber;
        });

    double groupAmount = 0, groupOpen = 0;
    double amountSum = 0, cardSum = 0, openSum = 0, commissionSum = 0, taxSum = 0;
    auto subtotal = [&] {
        if (checks) page.line(Blanks(page.paper() ? 16 : 12) + FormatAmount(groupOpen, 9));
        else page.line(Blanks(page.paper() ? 38 : 17) + FormatAmount(groupAmount, 9) + Blanks(13) + FormatAmount(groupOpen, 9));
        groupAmount = groupOpen = 0;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const PaymentRecord& item = items[i];
        if (i > 0 && item.SupplierNumber != items[i - 1].SupplierNumber) {
            subtotal();
            page.blank();
        }
        const double amount = item.Amount;
        // Settled after the year-end: the whole amount was owing at it.
        double open = item.OpenBalance;
        if (item.Status == "W" && amount != open) open = amount;
        const double commission = item.UnitCommission;
        const float card = item.UnitCardAmount, tax = item.TaxAmount;
        groupAmount += amount;
        groupOpen += open;
        amountSum += amount;
        cardSum += card;
        openSum += open;
        commissionSum += commission;
        taxSum += tax;

        const std::string supplierNo = FormatInteger(item.SupplierNumber, 5);
        const std::string check = FormatInteger(item.CheckNumber, 6);
        const std::string balance = FormatAmount(open, 11);
        const std::string date = item.EntryDate.str();
        if (checks && !p.oneSupplier) {
            page.line((page.paper() ? Blanks(5) : " ") + date + " " + balance + " " + check + " " + supplierNo + " " +
                      item.PayeeName.str() + item.Reference.str());
            continue;
        }
        const std::string figures = FormatLong(item.InvoiceNumber, 5) + FormatAmount(amount, 11) +
                                    FormatSingleAmount(card, 11) + balance + FormatAmount(commission, 9);
        if (page.paper()) {
            std::string line = Blanks(4) + date + "  " + FirstChars(item.Description.str(), 15) + "  " + figures +
                               FormatSingleAmount(tax, 9) + check + " ";
            if (!p.oneSupplier) line += " " + supplierNo + " " + item.PayeeName.str();
            page.line(line);
        } else {
            page.line(" " + date + " " + figures + check + " " + supplierNo + " " + item.PayeeName.str());
        }
    }
    if (!items.empty()) subtotal();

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
