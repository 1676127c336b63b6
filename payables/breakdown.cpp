/*
 * Adds up the invoice lines of a period by supplier class in one pass over the invoice file, then
 * prints a row for each class and a total row. A line's supplier number goes through
 * SupplierClasses to an index into Classes, and the same index picks the sum in totals, so the
 * order of the table is also the order of the rows. Row lays out one line of figures and leaves
 * the percentage to CommissionPercentText.
 */
#include "payables/breakdown.h"

#include <array>
#include <unordered_map>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/reportframe.h"
#include "store/wholefile.h"

namespace vezna {

namespace {

struct ClassRow {
    char code;
    const char* label; // 15 characters
};

constexpr std::array<ClassRow, 8> Classes = {{{'A', "AIRLINE        "},
                                             {'B', "BUS/AUTO       "},
                                             {'C', "CRUISE         "},
                                             {'H', "HOTEL          "},
                                             {'I', "INSURANCE      "},
                                             {'M', "MISCELLANEOUS  "},
                                             {'R', "RAILWAY        "},
                                             {'T', "TOUR COMPANY   "}}};

// The match is exact: a lower-case 'a' gives -1, just like a blank or an unlisted letter.
int ClassIndex(char code)
{
    for (size_t i = 0; i < Classes.size(); ++i)
        if (Classes[i].code == code) return int(i);
    return -1;
}

struct ClassTotals {
    bool counted = false;
    double cost = 0;
    double commission = 0;
};

// The class of each supplier, looked up once: a breakdown over a year of
// invoices meets the same few hundred suppliers again and again. Read into
// a record of its own. -1 for a supplier not on file or of no counted class.
class SupplierClasses {
public:
    explicit SupplierClasses(DataSet& ds) : ds_(ds) {}
    int indexOf(int16_t number)
    {
        auto it = known_.find(number);
        if (it != known_.end()) return it->second;
        SupplierRecord s{};
        const int index = FindSupplier(ds_, number, s) ? ClassIndex(s.SupplierClass.c[0]) : -1;
        // A -1 is remembered as well, so a supplier that is not on file costs one search and not
        // one per invoice line.
        return known_[number] = index;
    }
private:
    DataSet& ds_;
    std::unordered_map<int16_t, int> known_;
};

std::string Row(const char* label, const ClassTotals& t)
{
    // A class without lines still takes its place as 49 blanks, label included, so the number of
    // rows stays the same.
    if (!t.counted) return std::string(15 + 11 + 11 + 7 + 5, ' ');
    return std::string(label) + FormatAmount(t.cost, 11) + FormatAmount(t.commission, 11) + std::string(7, ' ') +
           CommissionPercentText(t.commission, t.cost);
}

} // namespace

std::string CommissionPercentText(double commission, double cost)
{
    if (cost == 0) return std::string(5, ' ');
    // A commission of 15 on a cost of 120 passes 12.5 to FormatAmount; the test above keeps a zero
    // cost out of the division.
    std::string t = FormatAmount(commission / cost * 100, 5);
    return t.size() > 5 ? std::string(5, ' ') : t;
}

void PrintCommissionByClass(DataSet& ds, const CommissionBreakdownParams& p, ReportSink& sink)
{
    const int32_t startKey = DateKey(p.start), endKey = DateKey(p.end);
    ReportPage page(sink, 54, 3);
    if (page.paper()) {
        page.start(3);
        page.line("     COMMISSIONS ON BASE COST (LESS TAX)   " + p.start + " TO " + p.end);
        page.line("     CLASS           TOTAL COST       COMM     PERCENT ");
        page.blank();
    } else {
        page.line(" ");
    }

    RecordFile& inv = ds.file(InvFile);
    ds.InvoiceCount = inv.count();
    // With an empty invoice file the report ends after its headings, without class rows or a total
    // row.
    if (ds.InvoiceCount == 0) return;

    std::array<ClassTotals, Classes.size()> totals{};
    SupplierClasses classes(ds);
    const float rate = ds.Defaults.FodExchangeRate;
    ForEachRecord<InvoiceRecord>(inv, ds.InvoiceCount, [&](int32_t, const InvoiceRecord& r) {
        const int32_t key = DateKey(r.InvoiceDate.view());
        if (key < startKey || key > endKey) return;
        const bool fod = r.FodInvoice == "Y";
        auto line = [&](int16_t supplier, int16_t passengers, float baseCost, float commission) {
            if (supplier <= 0) return;
            const int index = classes.indexOf(supplier);
            // A line left out here is missing from the total row too, since that row adds up only
            // the class sums.
            if (index < 0) return;
            // Single precision, as the invoice keeps its line amounts.
            float cost = float(passengers) * baseCost;
            float comm = float(passengers) * commission;
            // Three passengers at 200.00 with 20.00 commission make 600.00 and 60.00; at a rate of
            // 1.5 they count as 900.00 and 90.00. One rate, read before the pass, serves every
            // such invoice whatever its date.
            if (fod) {
                cost *= rate;
                comm *= rate;
            }
            ClassTotals& t = totals[size_t(index)];
            // Kept apart from the sums, so a class whose lines come to zero still prints its label
            // and amounts.
            t.counted = true;
            t.cost += cost;
            t.commission += comm;
        };
        for (int i = 0; i < 3; ++i) line(r.LineSupplier[i], r.LinePassengers[i], r.LineBaseCost[i], r.LineCommission[i]);
        // The fourth line has fields of its own outside the arrays, so the loop above does not
        // reach it.
        line(r.LineSupplier4, r.LinePassengers4, r.LineBaseCost4, r.LineCommission4);
    });

    ClassTotals all;
    // Without this the total row would be blank when no line was counted.
    all.counted = true;
    const std::string lead = page.paper() ? std::string(5, ' ') : std::string(" ");
    for (size_t i = 0; i < Classes.size(); ++i) {
        page.line(lead + Row(Classes[i].label, totals[i]));
        all.cost += totals[i].cost;
        all.commission += totals[i].commission;
    }
    page.line(lead + Row("               ", all));
}

} // namespace vezna
