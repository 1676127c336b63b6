// The income statement and the balance sheet, from the accounts' fiscal month
// buckets, with the travel departing after the chosen month beside them.
#include <array>
#include <map>
#include <vector>

#include "ledger/ledgerscan.h"
#include "store/chart.h"
#include "store/reportframe.h"
#include "ledger/reports.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/numbers.h"
#include "store/format.h"
#include "store/periods.h"

namespace vezna {

namespace {

// An amount column: blanks when the amount shows as zero to the cent.
std::string Amount11(double v)
{
    // The test is on the formatted text, not on the number, so an amount that merely rounds to
    // zero goes blank too, with either sign. Eleven blanks take its place so that the columns to
    // its right stay where they are.
    std::string s = FormatAmount(v, 11);
    const std::string_view shown = TrimBlanks(s);
    if (shown == ".00" || shown == "-.00") return std::string(11, ' ');
    return s;
}

// Travel is "future" when it departs in a later year than today's, or in
// today's year after the chosen month. Years are compared in four digits,
// through the date key's century rule, so 00-89 come after 91-99.
class FutureRule {
public:
    // The year comes from the clock but the month from the dialog. Run in June for MAR, an April
    // departure of this year therefore counts as future.
    FutureRule(const Clock& clock, int month)
        : year_(DateKey(TodayDMY(clock)) / 420), month_(month)
    {
    }
    // The key packs a date as year * 420 + month * 32 + day. December 31 adds 12 * 32 + 31 = 415,
    // still under 420, so the first division gives the year; March 15 leaves 111, and 111 / 32 =
    // 3. The day plays no part: a departure on the last day of the chosen month is not after it.
    bool departsAfter(const std::string& date) const
    {
        const int32_t key = DateKey(date);
        const int32_t year = key / 420;
        const int32_t month = (key - year * 420) / 32;
        return year > year_ || (year == year_ && month > month_);
    }

private:
    int32_t year_;
    int month_;
};

// The due date stands in when the departure date reads as zero, so an invoice without a departure
// date is still placed in a month.
std::string InvoiceDeparture(const InvoiceRecord& inv)
{
    return NumericValue(inv.DepartDate.view()) != 0 ? inv.DepartDate.str() : inv.DueDate.str();
}

// Both statements take their future invoices from here, so they agree on which ones count. Records
// whose invoice number is zero or negative are passed over.
template <class Visit>
void ForEachFutureInvoice(DataSet& ds, const FutureRule& rule, Visit&& visit)
{
    ForEachRecord<InvoiceRecord>(ds.file(InvFile), [&](int32_t, const InvoiceRecord& inv) {
        if (inv.InvoiceNumber > 0 && rule.departsAfter(InvoiceDeparture(inv))) visit(inv);
    });
}

// Both section() methods skip these accounts altogether: they get no line and add nothing to the
// totals.
bool IsSubAccount(const AccountRecord& a) { return a.AccountType == "S"; }

// The statement's month as the dialog gave it, and its calendar number.
struct StatementMonth {
    // The text goes into the headings and starts the period string; the number is what FutureRule
    // compares with departure months.
    std::string text;
    int calendar;
};
StatementMonth MonthOf(const LedgerReportParams& p)
{
    const std::string text(TrimBlanks(p.month));
    return {text, NumericValue(MonthFromAbbrev(text))};
}

using Columns = std::array<double, 4>; // MONTH, PREV YR, YTD, PREV YR

// Works column by column, so a result keeps the MONTH, PREV YR, YTD, PREV YR order that total()
// prints and index 2 stays the YTD figure.
Columns operator-(const Columns& a, const Columns& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]};
}
Columns operator+(const Columns& a, const Columns& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}

// ---- income statement ----

class IncomeStatement {
public:
    IncomeStatement(DataSet& ds, const LedgerReportParams& p, ReportSink& sink)
        : ds_(ds), page_(sink, 56, 3), paper_(page_.paper()), sep_(paper_ ? "  " : " "), month_(MonthOf(p)),
          period_(month_.text), accounts_(AccountsInOrder(ds))
    {
    }

    // FutureAmounts() has to come first, because the revenue, purchases and commission totals
    // print its sums. Each section() call writes its account lines as it adds them up, so the
    // order of the calls is the order on the page.
    void run()
    {
        FutureAmounts();
        page_.start();
        const std::string today = TodayDMY(*ds_.clock);
        heading(paper_ ? "     INCOME STATEMENT FOR " + month_.text + "      " + ds_.Defaults.AgencyName.str() + "   " + today
                       : "INCOME STATEMENT FOR " + month_.text + "      " + std::string(13, ' ') + today);
        heading(paper_ ? "                                               MONTH      PREV YR          YTD      PREV YR       FUTURE"
                       : "                             MONTH     PREV YR         YTD     PREV YR      FUTURE");
        heading(paper_ ? "     REVENUE" : "REVENUE");

        const Columns revenue = section(400, 499);
        total(paper_ ? "     TOTAL REVENUE                       " : "TOTAL REVENUE          ", revenue,
              sep_ + Amount11(futureRevenue_));
        page_.blank();
        heading(paper_ ? "     SUPPLIER PURCHASES" : "SUPPLIER PURCHASES");
        const Columns purchases = section(500, 599);
        // Future purchases are not gathered separately: they are what remains of future revenue
        // after the commission.
        total(paper_ ? "     TOTAL SUPPLIER PURCHASES            " : "TOT SUPPLIER PURCHASES ", purchases,
              sep_ + Amount11(futureRevenue_ - futureCommission_));
        page_.blank();
        const Columns commission = revenue - purchases;
        // BAL is the year-to-date commission less the part still to depart: 5000.00 to date with
        // 1200.00 future shows 3800.00.
        total(paper_ ? "     COMMISSION                          " : "COMMISSION             ", commission,
              sep_ + Amount11(futureCommission_) + (paper_ ? "   BAL: " : "     BAL: ") +
                  Amount11(commission[2] - futureCommission_));
        page_.blank();
        heading(paper_ ? "     EXPENSE" : "EXPENSE");
        // Accounts 600-799 and 800-899 are totalled apart and then added. An account numbered
        // outside 400-899 does not appear on this statement.
        const Columns operating = section(600, 799);
        total(paper_ ? "       Total Operating Expenses          " : "    Operating Expenses ", operating, "");
        const Columns general = section(800, 899);
        total(paper_ ? "       Total General Expenses            " : "    Total Gen Expenses ", general, "");
        const Columns expenses = operating + general;
        total(paper_ ? "     TOTAL EXPENSES                      " : "TOTAL EXPENSES         ", expenses, "");
        page_.line(paper_ ? "" : "  ");
        total(paper_ ? "     INCOME                              " : "INCOME                 ", commission - expenses, "");
    }

private:
    // Adds to the two future totals without resetting them, so it must run once per object.
    void FutureAmounts()
    {
        const FutureRule rule(*ds_.clock, month_.calendar);
        const double fodRate = ds_.Defaults.FodExchangeRate;
        ForEachFutureInvoice(ds_, rule, [&](const InvoiceRecord& inv) {
            // Both statement totals are in one currency, so amounts of a flagged invoice are
            // multiplied by the rate from the defaults; the others are taken as they stand.
            const double r = inv.FodInvoice == "Y" ? fodRate : 1.0;
            double commission = 0;
            for (int i = 0; i < 3; ++i) {
                // The stored commission is per passenger: 25.50 for 4 passengers adds 102.00. The
                // product is taken in double, and the fourth line is added after the loop because
                // it has fields of its own.
                const float perPassenger = inv.LineCommission[i];
                const int16_t passengers = inv.LinePassengers[i];
                commission += double(perPassenger) * passengers;
            }
            commission += double(inv.LineCommission4) * inv.LinePassengers4;
            futureCommission_ += commission * r;
            // Sales tax is taken out, so future revenue is the invoice total net of it.
            futureRevenue_ += (inv.InvoiceTotal - inv.SalesTaxTotal) * r;
        });
    }

    void heading(const std::string& text)
    {
        page_.bold(true);
        page_.line(text);
        page_.bold(false);
    }

    void total(const std::string& label, const Columns& c, const std::string& tail)
    {
        heading(label + Amount11(c[0]) + sep_ + Amount11(c[1]) + sep_ + Amount11(c[2]) + sep_ + Amount11(c[3]) + tail);
    }

    // Prints the main accounts numbered first to last, both ends included, and returns their
    // column sums for the total line that run() prints next.
    Columns section(int first, int last)
    {
        Columns sums{};
        for (const AccountRecord& a : accounts_) {
            if (a.AccountNumber < first || a.AccountNumber > last || IsSubAccount(a)) continue;
            double y = 0, m = 0, py = 0, pm = 0;
            std::string label;
            // "A" fills this year's month and year-to-date amounts and "G" the previous year's.
            // The label is an output the call requires; the statement does not print it.
            GetPeriodAmounts("A", period_, y, label, m, a, ds_.Defaults.YearEndKey);
            GetPeriodAmounts("G", period_, py, label, pm, a, ds_.Defaults.YearEndKey);
            // Added before the zero test and unrounded, so an account too small to get a line
            // still counts in the total.
            sums = sums + Columns{m, pm, y, py};
            const Columns shown{ZeroIfTiny(m), ZeroIfTiny(pm), ZeroIfTiny(y), ZeroIfTiny(py)};
            if (shown[0] == 0 && shown[1] == 0 && shown[2] == 0 && shown[3] == 0) continue;
            // On the display 1 + 16 + 1 blanks and name, 4 for the number and the one-blank
            // separator make 23, the length of the display total labels, so amounts and totals
            // line up. Change one and the other must follow.
            const std::string name = paper_ ? std::string(9, ' ') + a.AccountName.str() + " "
                                            : " " + FirstChars(a.AccountName.str(), 16) + " ";
            std::string text = name + FormatInteger(a.AccountNumber, 4);
            for (double v : shown) text += sep_ + Amount11(v);
            page_.line(text);
        }
        return sums;
    }

    DataSet& ds_;
    // The order of these members matters, since they are initialized as declared: paper_ asks
    // page_, sep_ depends on paper_, and period_ copies the text of month_.
    ReportPage page_;
    bool paper_;
    std::string sep_;
    StatementMonth month_;
    std::string period_; // the month, then its fiscal position
    std::vector<AccountRecord> accounts_;
    double futureCommission_ = 0;
    double futureRevenue_ = 0;
};

// ---- balance sheet ----

class BalanceSheet {
public:
    BalanceSheet(DataSet& ds, const LedgerReportParams& p, ReportSink& sink)
        : ds_(ds), page_(sink, 55, 3), paper_(page_.paper()), month_(MonthOf(p)), period_(month_.text),
          accounts_(AccountsInOrder(ds))
    {
    }

    // FutureAmounts() must fill future_ before the first section() call, which looks up each
    // account's future amount as it prints the line.
    void run()
    {
        FutureAmounts();
        page_.start();
        const std::string today = TodayDMY(*ds_.clock);
        heading(paper_ ? "     BALANCE SHEET FOR " + month_.text + "     " + ds_.Defaults.AgencyName.str() + "   " + today
                       : "BALANCE SHEET FOR " + month_.text + "     " + std::string(16, ' ') + today);
        page_.blank();
        heading(paper_ ? "     ASSETS                                        YTD      PREV YTD       FUTURE"
                       : "ASSETS                                        YTD      PREV YTD       FUTURE ");

        // The lower bound is the smallest 16-bit number, so every main account below 150, zero and
        // negative numbers included, falls under current assets.
        const Sums current = section(-32768, 149);
        total("       Total Current Assets                ", "  Total Current Assets                ", current);
        const Sums fixed = section(150, 199);
        total("       Total Fixed Assets                  ", "  Total Fixed Assets                  ", fixed);
        total("     TOTAL ASSETS                          ", "TOTAL ASSETS                          ", current + fixed);
        page_.blank();
        heading(paper_ ? "     LIABILITIES" : "LIABILITIES");
        const Sums shortTerm = section(200, 299);
        total("       Total Current Liabilities           ", "  Total Current Liabilities           ", shortTerm);
        const Sums longTerm = section(300, 349);
        total("       Total Long Term Liabilities         ", "  Total Long Term Liabilities         ", longTerm);
        const Sums liabilities = shortTerm + longTerm;
        total("     TOTAL LIABILITIES                     ", "TOTAL LIABILITIES                     ", liabilities);
        page_.blank();
        heading(paper_ ? "     EQUITY" : "EQUITY");
        const Sums equity = section(350, 399);
        total("     TOTAL EQUITY                          ", "TOTAL EQUITY                          ", equity);
        page_.blank();
        total("     TOTAL LIABILITIES AND EQUITY          ", "TOTAL LIABILITIES AND EQUITY          ",
              liabilities + equity);
    }

private:
    // There is no future member, so future amounts show on the account lines and not on the
    // totals.
    struct Sums {
        double ytd = 0;
        double prior = 0;
        Sums operator+(const Sums& o) const { return {ytd + o.ytd, prior + o.prior}; }
    };

    // Collects future amounts by account number. Flagged invoices and payments go to accounts of
    // their own, so no exchange rate is applied here, unlike on the income statement. A first
    // addition to an account starts from zero, because the map creates the entry.
    void FutureAmounts()
    {
        const FutureRule rule(*ds_.clock, month_.calendar);
        ForEachFutureInvoice(ds_, rule, [&](const InvoiceRecord& inv) {
            const bool fod = inv.FodInvoice == "Y";
            future_[fod ? AccountsReceivableFod : AccountsReceivableUsd] += inv.Balance;
            // One invoice feeds two accounts: what is still owed goes to receivables and what was
            // paid to the holding bank account. With 300.00 paid and 700.00 open, the bank gets
            // 300.00 and receivables 700.00.
            future_[fod ? BankFodHolding : BankTrustHolding] += inv.CashPaid;
        });
        ForEachRecord<PaymentRecord>(ds_.file(PydFile), [&](int32_t, const PaymentRecord& item) {
            // An item counts while it has an open balance and its status is Y or B; the sign of
            // the balance does not matter.
            if (item.OpenBalance == 0 || !(item.Status == "Y" || item.Status == "B")) return;
            // A damaged key is no departure date.
            if (!rule.departsAfter(DateFromKey(StoredWhole<int32_t>(item.DepartKey)))) return;
            future_[item.FodFlag == "Y" ? AccountsPayableFod : AccountsPayableUsd] += item.OpenBalance;
        });
    }

    void heading(const std::string& text)
    {
        page_.bold(true);
        page_.line(text);
        page_.bold(false);
    }

    void total(const char* paperLabel, const char* displayLabel, const Sums& s)
    {
        heading((paper_ ? paperLabel : displayLabel) + Amount11(s.ytd) + "   " + Amount11(s.prior));
    }

    // Works like the income statement's section(), but keeps the year-to-date and prior amounts;
    // the month amounts come back from the same calls and are not used.
    Sums section(int first, int last)
    {
        Sums sums;
        for (const AccountRecord& a : accounts_) {
            if (a.AccountNumber < first || a.AccountNumber > last || IsSubAccount(a)) continue;
            double y = 0, m = 0, py = 0, pm = 0;
            std::string label;
            GetPeriodAmounts("A", period_, y, label, m, a, ds_.Defaults.YearEndKey);
            GetPeriodAmounts("G", period_, py, label, pm, a, ds_.Defaults.YearEndKey);
            sums = sums + Sums{y, py};
            // The test is for exact zeros, so a tiny remainder still gets a line, with blank
            // amounts. An account with neither amount gets no line, even if future_ holds
            // something for it.
            if (y == 0 && py == 0) continue;
            // Looked up with find so that printing adds no entries to the map; an account without
            // a future amount passes 0 and shows blanks.
            const auto f = future_.find(a.AccountNumber);
            page_.line(std::string(paper_ ? 10 : 5, ' ') + a.AccountName.str() + " " + FormatInteger(a.AccountNumber, 4) +
                       "   " + Amount11(ZeroIfTiny(y)) + "   " + Amount11(ZeroIfTiny(py)) + "  " +
                       Amount11(f == future_.end() ? 0 : f->second));
        }
        return sums;
    }

    DataSet& ds_;
    ReportPage page_;
    bool paper_;
    StatementMonth month_;
    std::string period_;
    std::vector<AccountRecord> accounts_;
    std::map<int, double> future_;
};

} // namespace

// Each report builds its own object, because the future sums start at zero in a new one and keep
// adding up.
void PrintIncomeStatement(DataSet& ds, const LedgerReportParams& p, ReportSink& sink)
{
    IncomeStatement(ds, p, sink).run();
}

void PrintBalanceSheet(DataSet& ds, const LedgerReportParams& p, ReportSink& sink) { BalanceSheet(ds, p, sink).run(); }

} // namespace vezna
