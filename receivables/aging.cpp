/*
 * Lists the invoices of one currency that were open on a chosen date, with each balance placed in
 * one of four age columns. A first pass over the receipts totals what came in after that date by
 * invoice number. The invoice pass then adds those sums back to today's balances, drops what is
 * settled, and picks the column from the calendar days since the due date. Rows are collected
 * before printing, because they come out in invoice-number order while the file is read in record
 * order. The date arithmetic unpacks the date keys, whose plain difference is not a number of
 * days.
 */
#include "receivables/aging.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/wholefile.h"
#include "store/reportframe.h"

namespace vezna {

namespace {

constexpr int PageEnd = 54;
constexpr int TopMargin = 3;

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Days since 1-3-0000 of a day, month and year; a day past its month's end
// runs on into the next month, as the keys of such dates sort.
int64_t DayNumber(int64_t y, int64_t m, int64_t d)
{
    // January and February count as the end of the previous year, so a leap day falls last and
    // does not shift the other months.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first to land in the right
    // 400-year block.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: month 3, day 1 gives 0, and month 5, day 1 gives (153 * 2 + 2) / 5 = 61,
    // the 31 days of March plus the 30 of April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years hold 146097 days.
    return era * 146097 + doe;
}

// Undoes the packing year * 420 + month * 32 + day: key 850191 gives year 2024 and rest 111, which
// is month 3, day 15. A month or day of zero counts as 1.
int64_t DayNumberOfKey(int32_t key)
{
    const int32_t year = key / 420, rest = key % 420;
    int32_t month = rest / 32, day = rest % 32;
    if (month < 1) month = 1;
    if (day < 1) day = 1;
    return DayNumber(year, month, day);
}

} // namespace

// The limits must ascend, since the column is found by testing them in turn. Any choice but 1 and
// 2 gives 30, 60, 90.
std::array<int, 3> AgingSpread(int choice)
{
    switch (choice) {
    case 1: return {20, 40, 60};
    case 2: return {10, 20, 30};
    default: return {30, 60, 90};
    }
}

// Subtracting the keys themselves would count wrong across months: from 31 January to 1 March 2024
// they differ by 34, while this gives 30. The result is negative when toKey is the earlier date.
int32_t CalendarDaysBetween(int32_t fromKey, int32_t toKey)
{
    return static_cast<int32_t>(DayNumberOfKey(toKey) - DayNumberOfKey(fromKey));
}

bool PrintInvoiceAging(DataSet& ds, const ClientReportParams& p, ReportSink& sink)
{
    const std::array<int, 3> s = AgingSpread(p.choice);
    // A blank as-of date is today.
    const std::string asOf = p.endDate.empty() ? TodayDMY(*ds.clock) : p.endDate;
    const int32_t asOfKey = DateKey(asOf);
    const std::string_view flag = p.fod ? "Y" : "N";

    // What was received after the as-of date, by invoice, in one pass. A
    // receipt whose flag is not "Y" is a USD one, as an invoice is.
    ds.ReceiptCount = ds.file(RcdFile).count();
    std::unordered_map<int32_t, double> later;
    ForEachRecord<ReceiptRecord>(ds, RcdFile, [&](int32_t, const ReceiptRecord& r) {
        if ((r.FodFlag == "Y" ? "Y" : "N") != flag) return;
        if (DateKey(r.ReceiptDate.view()) <= asOfKey) return;
        const int32_t invoice = r.InvoiceNumber;
        // Several receipts for one invoice add up, as a new entry starts at zero.
        later[invoice] += r.Amount;
    });

    const std::string currency = p.fod ? " FOD " : " USD ";
    const std::string dateText = NumericValue(asOf) > 0 ? "FOR DATE " + asOf : "";
    ReportPage page(sink, PageEnd, TopMargin);
    if (page.paper()) {
        page.start();
        page.bold(true);
        page.line("        " + ds.Defaults.AgencyName.trimmed() + " INVOICE AGING " + currency + "  " + dateText +
                  "      PRINT DATE: " + TodayDMY(*ds.clock));
        page.line("        INV   CLIENT                                 BALANCE      CURRENT" + std::string("       OVER") +
                  NumberAsPrinted(s[0]) + "       OVER" + NumberAsPrinted(s[1]) + "       OVER" +
                  NumberAsPrinted(s[2]));
        page.bold(false);
        page.blank();
    } else {
        sink.setTitle("Invoice Aging");
        page.line(" INVOICE AGING " + currency + "  " + dateText);
        page.line("  INV   CLIENT                                 BALANCE      CURRENT" + std::string("       OVER") + " " +
                  std::to_string(s[0]) + "       OVER" + " " + std::to_string(s[1]) + "         OVER" + " " +
                  std::to_string(s[2]));
    }

    // In invoice-number order, the file read in record order.
    ds.InvoiceCount = ds.file(InvFile).count();
    struct Aged {
        int32_t number;
        Text<32> name;
        double balance;
        int column;
    };
    const std::vector<Aged> listed = KeptInIndexOrder<InvoiceRecord, Aged>(
        ds, InvFile, ds.InvoiceIndex, [&](const InvoiceRecord& inv, Aged& aged) {
            if ((inv.FodInvoice == "Y" ? "Y" : "N") != flag) return false;
            // An invoice dated after the as-of date did not exist yet on that date.
            if (DateKey(inv.InvoiceDate.view()) > asOfKey) return false;
            double balance = inv.Balance;
            // With 100 open today and 250 received after the as-of date, 350 was open then.
            if (const auto it = later.find(int32_t{inv.InvoiceNumber}); it != later.end()) balance += it->second;
            // Balances within a cent of zero count as settled. Negative ones beyond that are kept
            // and lower the totals.
            if (!(balance > 0.01 || balance < -0.01)) return false;
            // An invoice without a due date ages from its own date.
            const std::string_view due =
                NumericValue(inv.DueDate.view()) != 0 ? inv.DueDate.view() : inv.InvoiceDate.view();
            const int32_t age = CalendarDaysBetween(DateKey(due), asOfKey);
            // With 30, 60, 90, an age of 29 goes to column 0, 30 to column 1, 60 to column 2 and
            // 90 to column 3. An invoice not yet due has a negative age and is current.
            aged = {inv.InvoiceNumber, inv.PassengerName, balance, age < s[0] ? 0 : age < s[1] ? 1 : age < s[2] ? 2 : 3};
            return true;
        });

    // Slot 0 sums the balances, slots 1 to 4 the age columns, hence the k + 1 below.
    double totals[5] = {};
    const std::string lead = page.paper() ? Blanks(7) : " ";
    ReportLine line;
    for (const Aged& inv : listed) {
        double aged[4] = {};
        aged[inv.column] = inv.balance;
        totals[0] += inv.balance;
        for (int k = 0; k < 4; ++k) totals[k + 1] += aged[k];
        line.clear();
        line.put(lead);
        line.integer(inv.number, 5);
        line.put("  ");
        line.put(inv.name.view());
        line.put("     ");
        line.amount(inv.balance, 9);
        line.put("  ");
        line.amount(aged[0], 11);
        line.put("   ");
        line.amount(aged[1], 11);
        line.put("    ");
        line.amount(aged[2], 11);
        line.put("    ");
        line.amount(aged[3], 11);
        page.line(line.view());
    }

    // The totals are printed even when no invoice was listed, and then show zeros.
    page.blank();
    page.bold(true);
    page.line((page.paper() ? "        TOTALS" : "  TOTALS") + Blanks(36) + FormatAmount(totals[0], 11) + " " +
              FormatAmount(totals[1], 11) + "  " + FormatAmount(totals[2], 11) + "    " + FormatAmount(totals[3], 11) +
              "     " + FormatAmount(totals[4], 11));
    page.bold(false);
    return true;
}

} // namespace vezna
