/*
 * Fills a data set with invented but connected records, so that benchmarks have a ledger of a
 * chosen size to work on. ReadBenchRun settles the size and folder, OpenBenchDataSet makes the
 * data set, and the caller loads its files before Generate adds to them. Generate makes clients
 * and suppliers first, because later records refer to them by number, and posts ledger pairs along
 * the way until the wanted number of lines is reached. One generator with a fixed seed feeds the
 * random choices, so a new draw in one place changes the records made after it.
 */
#include "bench/generate.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/loading.h"
#include "store/posting.h"

namespace vezna::bench {

namespace {

const char* const Surnames[] = {"ADAMS",  "BAKER",  "CLARK",  "DAVIS",   "EVANS",  "FOSTER", "GARCIA", "HARRIS",
                                "IRWIN",  "JONES",  "KING",   "LEWIS",   "MILLER", "NELSON", "OWENS",  "PARKER",
                                "QUINN",  "ROBERTS", "SMITH", "TURNER",  "UNDERWOOD", "VANCE", "WALKER", "YOUNG"};

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The dates of the data set: every day of the fiscal year that ends at the
// settings' year-end, and a few weeks after it, where some postings of the
// next year fall, so that a statement's month, year-to-date and future
// columns all have lines.
class Dates {
public:
    explicit Dates(int32_t yearEndKey)
    {
        // The key packs a date as year * 420 + month * 32 + day: 850075 leaves 415, which is month
        // 12 and day 31, and divides to year 2023. It must hold a real date, since the month picks
        // from the table of days.
        const int32_t monthAndDay = yearEndKey % 420;
        int year = yearEndKey / 420, month = monthAndDay / 32, day = monthAndDay % 32;
        // The day after the year-end, one year back, is the first of the year.
        --year;
        auto next = [&] {
            if (++day > DaysInMonth(year, month)) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        };
        // For a year-end of 31 December 2023 the start is 31 December 2022, and this step moves it
        // to 1 January 2023.
        next();
        auto text = [&] {
            char t[24];
            std::snprintf(t, sizeof t, "%02d-%02d-%02d", day, month, year % 100);
            return std::string(t);
        };
        while (DateKey(text()) <= yearEndKey) {
            inYear_.push_back(text());
            next();
        }
        // The date now stands on the first day past the year-end, so these 45 days follow inYear_
        // without a gap, as later() relies on.
        for (int i = 0; i < 45; ++i) {
            afterEnd_.push_back(text());
            next();
        }
    }
    // One day in fifty lies after the year-end.
    const std::string& pick(std::mt19937& rng) const
    {
        if (rng() % 50 == 0) return afterEnd_[rng() % afterEnd_.size()];
        return inYear_[rng() % inYear_.size()];
    }
    // The date `days` on from `date` (a date of the set).
    const std::string& later(const std::string& date, size_t days) const
    {
        // A date past the year-end is not found here and gets the last date of the set, whatever
        // the number of days.
        const auto it = std::find(inYear_.begin(), inYear_.end(), date);
        if (it == inYear_.end()) return afterEnd_.back();
        const size_t i = static_cast<size_t>(it - inYear_.begin()) + days;
        // In a year of 365 days, position 360 plus 10 days is 370, the sixth date after the
        // year-end; anything past the 45th stops at the last one.
        return i < inYear_.size() ? inYear_[i] : afterEnd_[std::min(i - inYear_.size(), afterEnd_.size() - 1)];
    }

private:
    std::vector<std::string> inYear_, afterEnd_;
};

std::string Name(std::mt19937& rng, int32_t n)
{
    return std::string(Surnames[rng() % (sizeof Surnames / sizeof *Surnames)]) + " " + std::to_string(n);
}

void AddNameEntry(Index1<NameIndexEntry>& index, int32_t recordNo, const std::string& name)
{
    NameIndexEntry e;
    e.RecordNo = recordNo;
    e.NameKey = TrimmedNameKey(name);
    // Appended unsorted: the caller sorts the index once all its records are in.
    index.push_back(e);
}

} // namespace

bool ReadBenchRun(int argc, char** argv, const char* name, BenchRun& run)
{
    const char* fromEnv = std::getenv("VEZNA_BENCH_SIZE");
    const char* text = argc > 1 ? argv[1] : fromEnv && *fromEnv ? fromEnv : "1";
    char* end = nullptr;
    errno = 0;
    const long factor = std::strtol(text, &end, 10);
    // Refuses text without digits, text with anything after the number, such as "12x", and numbers
    // too large for a long; run is left untouched then.
    if (end == text || *end != '\0' || errno != 0 || factor < 1 || factor > Size::MaxFactor) {
        std::fprintf(stderr, "The size factor must be a whole number from 1 to %d, not \"%s\".\n", Size::MaxFactor,
                     text);
        return false;
    }
    run.factor = static_cast<int>(factor);
    const char* dir = std::getenv("VEZNA_BENCH_DIR");
    const std::filesystem::path under = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    // The display benchmark deletes its folder whole, so it gets one of its own under the chosen
    // directory instead of that directory itself.
    run.folder = (under / name).string();
    return true;
}

std::unique_ptr<DataSet> OpenBenchDataSet(const std::string& folder, const Clock& clock, Messages& messages)
{
    auto ds = std::make_unique<DataSet>(folder);
    // The clock and the messages are kept by address and must outlive the data set.
    ds->clock = &clock;
    ds->messages = &messages;
    return ds;
}

// The settings must be loaded, since the dates come from the year-end. The counts of clients,
// suppliers and invoices must be above zero where other records refer to them, as they serve as
// divisors.
void Generate(DataSet& ds, const Size& size)
{
    std::mt19937 rng(20240315);
    const Dates dates(ds.Defaults.YearEndKey);
    auto Date = [&](std::mt19937& r) { return dates.pick(r); };

    for (int32_t i = 0; i < size.clients; ++i) {
        ClientRecord c{};
        ClearClientRecord(c);
        c.ClientNumber = static_cast<int16_t>(1000 + i);
        c.ClientName = Name(rng, i);
        c.ClientClass = i % 50 == 0 ? "S" : "I";
        ds.Client = c;
        ds.ClientCount = ds.file(RcvFile).add(ds.Client);
        ds.ClientIndex.push_back({ds.ClientCount, c.ClientNumber});
        AddNameEntry(ds.ClientNameIndex, ds.ClientCount, c.ClientName.str());
    }
    for (int32_t i = 0; i < size.suppliers; ++i) {
        SupplierRecord s{};
        ClearSupplierRecord(s);
        s.SupplierNumber = static_cast<int16_t>(1000 + i);
        s.SupplierName = Name(rng, i) + " TRAVEL";
        s.SupplierClass = std::string(1, "ABCEHIMORT"[i % 10]);
        // Every seventh supplier is marked, starting with number 1000. As 1000 % 7 is 6, the
        // payables below find the same suppliers by a remainder of 6, for example 1007; receipts
        // find the marked invoices in the same way.
        s.FodSupplier = i % 7 == 0 ? "Y" : "N";
        ds.Supplier = s;
        ds.SupplierCount = ds.file(PybFile).add(ds.Supplier);
        ds.SupplierIndex.push_back({ds.SupplierCount, s.SupplierNumber});
        AddNameEntry(ds.SupplierNameIndex, ds.SupplierCount, s.SupplierName.str());
    }
    for (int f : {RcvFile, PybFile}) {
        SortIndexByNumber(ds, f);
        SortIndexByName(ds, f);
    }

    int32_t lines = 0;
    // Debit and credit carry the same amount, date and journal number, so each pair balances. The
    // count grows by two, so an odd ledgerLines is passed by one.
    auto postPair = [&](int16_t debit, int16_t credit, double amount, const std::string& date, const char* what) {
        int16_t journal = TakeJournalNumber(ds);
        ds.Detail = AccountDetailRecord{};
        ds.Detail.EntryDate = date;
        PostLedgerLine(ds, debit, amount, date, "D", "", what, "BENCH", journal);
        PostLedgerLine(ds, credit, amount, date, "C", "", what, "BENCH", journal);
        lines += 2;
    };

    for (int32_t i = 0; i < size.invoices; ++i) {
        InvoiceRecord inv{};
        ClearInvoiceRecord(inv);
        inv.InvoiceNumber = 1000 + i;
        inv.ClientNumber = static_cast<int16_t>(1000 + rng() % static_cast<uint32_t>(size.clients));
        inv.InvoiceDate = Date(rng);
        inv.PassengerName = Name(rng, i);
        inv.InvoiceTotal = double(rng() % 500000) / 100.0;
        // Most invoices are paid in full; some in part, some not at all.
        const uint32_t paid = rng() % 4;
        inv.Balance = paid == 0 ? inv.InvoiceTotal : paid == 1 ? double(rng() % 100000) / 100.0 : 0;
        // The mark follows the balance, so a part payment that happens to draw zero is marked too.
        inv.PaidMark = inv.Balance == 0 ? "X" : " ";
        inv.FodInvoice = i % 7 == 0 ? "Y" : "N";
        inv.DueDate = dates.later(inv.InvoiceDate.str(), rng() % 45);
        inv.DepartDate = dates.later(inv.InvoiceDate.str(), rng() % 90);
        // One invoice in five or so gets a number from 1000, 1050 and so on to 1950, which are
        // class S clients above when at least 951 clients are made.
        inv.AgentNumber = static_cast<int16_t>(rng() % 5 == 0 ? 1000 + 50 * (rng() % 20) : 0);
        inv.LinePassengers[0] = static_cast<int16_t>(1 + rng() % 3);
        inv.LineCommission[0] = float(rng() % 10000) / 100.0f;
        inv.LineCardAmount[0] = rng() % 3 == 0 ? float(rng() % 50000) / 100.0f : 0.0f;
        inv.LineTax2[0] = float(rng() % 2000) / 100.0f;
        inv.SalesTaxTotal = double(rng() % 5000) / 100.0;
        ds.Invoice = inv;
        ds.InvoiceCount = ds.file(InvFile).add(ds.Invoice);
        ds.InvoiceIndex.push_back({ds.InvoiceCount, inv.InvoiceNumber});
        AddNameEntry(ds.InvoiceNameIndex, ds.InvoiceCount, inv.PassengerName.str());
        // Invoices take their share of the ledger first, then payables, then receipts; once the
        // wanted size is reached, records are still added but no longer posted.
        if (lines < size.ledgerLines) postPair(120, 440, inv.InvoiceTotal, inv.InvoiceDate.str(), "INVOICE");
    }
    SortIndexByNumber(ds, InvFile);
    SortIndexByName(ds, InvFile);

    for (int32_t i = 0; i < size.payables; ++i) {
        PaymentRecord p{};
        ClearPaymentRecord(p);
        p.EntryDate = Date(rng);
        p.Reference = std::to_string(7000000 + i);
        p.Amount = double(rng() % 300000) / 100.0;
        p.SupplierNumber = static_cast<int16_t>(1000 + rng() % static_cast<uint32_t>(size.suppliers));
        p.InvoiceNumber = 1000 + static_cast<int32_t>(rng() % static_cast<uint32_t>(size.invoices));
        // Open items, settled ones, checks, items settled after the
        // year-end, open airline items.
        static const char* const Statuses[] = {"Y", "Y", "N", "N", "N", "T", "W", "B"};
        // Repeats in the list set the odds: Y two in eight, N three in eight, the others one in
        // eight each.
        p.Status = Statuses[rng() % 8];
        p.OpenBalance = p.Status == "Y" || p.Status == "B" ? double(rng() % 300000) / 100.0 : 0;
        // The open balance is held to the amount: a draw of 40.00 on an amount of 12.50 becomes
        // 12.50.
        if (p.OpenBalance > p.Amount) p.OpenBalance = p.Amount;
        if (p.Status == "T") p.OpenBalance = p.Amount;
        p.FodFlag = p.SupplierNumber % 7 == 6 ? "Y" : "N";
        p.DepartKey = DateKey(Date(rng));
        p.PayeeName = "SUPPLIER " + std::to_string(p.SupplierNumber);
        p.Description = "BENCH ITEM";
        p.CheckNumber = static_cast<int16_t>(p.Status == "T" ? 1 + rng() % 30000 : 0);
        p.UnitCommission = double(rng() % 5000) / 100.0;
        ds.Payment = p;
        ds.PaymentCount = ds.file(PydFile).add(ds.Payment);
        if (lines < size.ledgerLines) postPair(505, 220, p.Amount, p.EntryDate.str(), "PAYABLE");
    }
    for (int32_t i = 0; i < size.receipts; ++i) {
        ReceiptRecord r{};
        ClearReceiptRecord(r);
        r.ClientNumber = static_cast<int16_t>(1000 + rng() % static_cast<uint32_t>(size.clients));
        r.InvoiceNumber = 1000 + static_cast<int32_t>(rng() % static_cast<uint32_t>(size.invoices));
        r.Amount = double(rng() % 200000) / 100.0;
        r.ReceiptDate = Date(rng);
        r.FodFlag = r.InvoiceNumber % 7 == 6 ? "Y" : "N";
        r.CashPart = rng() % 2 == 0 ? float(r.Amount) : 0.0f;
        r.CreditPart = float(r.Amount) - r.CashPart;
        r.Description = "BENCH RECEIPT";
        ds.Receipt = r;
        ds.ReceiptCount = ds.file(RcdFile).add(ds.Receipt);
        if (lines < size.ledgerLines) postPair(102, 120, r.Amount, r.ReceiptDate.str(), "RECEIPT");
    }
    // The rest of the ledger: journal entries across the chart.
    const int16_t accounts[] = {102, 110, 220, 231, 265, 266, 445, 505, 540, 660, 670, 680};
    // Tops the ledger up when the records above posted too few lines; with enough already, it does
    // nothing.
    while (lines < size.ledgerLines) {
        const int16_t d = accounts[rng() % 12], c = accounts[rng() % 12];
        // The added cent keeps the amount above zero when the draw is 0.
        postPair(d, c, double(rng() % 100000) / 100.0 + 0.01, Date(rng), "JOURNAL");
    }
}

} // namespace vezna::bench
