/*
 * Purges old journal records, removes records marked for deletion and closes the year by writing
 * fresh copies of the data files. Each operation first settles pending changes, then streams a
 * file's records through a rule that keeps, alters or drops them, and installs the result in place
 * of the live file. Dropping records renumbers those behind them, so counts and indexes are
 * renewed along with the file. The year-end close builds all its files before installing them
 * together, and keeps two keys in the settings record that tell which year-end is closed and which
 * is being closed. A close stopped midway is completed from those keys by FinishInterruptedClose.
 */
#include "store/maintenance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

#include "store/accesscode.h"
#include "store/chart.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/posting.h"
#include "store/rebuild.h"

namespace vezna {

// The closed year-end key lies straight behind the access-code hash and must fit in the settings
// record. A layout change that breaks either rule stops the build instead of misreading settings
// already on file.
static_assert(ClosedYearEndOffset == AccessCodeHashOffset + AccessCodeHashBytes);
static_assert(ClosedYearEndOffset + sizeof(int32_t) <= sizeof(DefaultsRecord));

// The key is reached by its byte offset in the record; memcpy reads it correctly whatever the
// alignment of that offset.
int32_t ClosedYearEndKey(const DefaultsRecord& d)
{
    int32_t key = 0;
    std::memcpy(&key, reinterpret_cast<const char*>(&d) + ClosedYearEndOffset, sizeof key);
    return key;
}

void SetClosedYearEndKey(DefaultsRecord& d, int32_t key)
{
    std::memcpy(reinterpret_cast<char*>(&d) + ClosedYearEndOffset, &key, sizeof key);
}

// Zero means that no close is under way; any other value is the year-end whose files are being
// renamed into place.
int32_t ClosingYearEndKey(const DefaultsRecord& d)
{
    int32_t key = 0;
    std::memcpy(&key, reinterpret_cast<const char*>(&d) + ClosingYearEndOffset, sizeof key);
    return key;
}

namespace {

// Declared ahead because FinishInterruptedClose reports through it, while its body needs
// MaintenanceErrorText from further down.
void ReportFailureText(DataSet& ds, int number);

void SetClosingYearEndKey(DefaultsRecord& d, int32_t key)
{
    std::memcpy(reinterpret_cast<char*>(&d) + ClosingYearEndOffset, &key, sizeof key);
}

// The two keys of the settings record on file and in the buffer, the record
// flushed to disk before the next step.
void RecordCloseState(DataSet& ds, int32_t closed, int32_t closing)
{
    // The record is read from the file and only its two keys are changed, so settings altered in
    // ds.Defaults but not yet saved are not written along with them.
    DefaultsRecord d{};
    ds.file(DflFile).get(1, d);
    SetClosedYearEndKey(d, closed);
    SetClosingYearEndKey(d, closing);
    DiskStep("write");
    ds.file(DflFile).put(1, d);
    SyncPath(ds.file(DflFile).path(), false);
    // The buffer follows only after the write and the flush have succeeded; a throw before this
    // point leaves the keys in memory as they were.
    SetClosedYearEndKey(ds.Defaults, closed);
    SetClosingYearEndKey(ds.Defaults, closing);
}

struct ClosedFile {
    int number;
    const char* stem;
    int length;
};
// The files that a year-end close replaces. FinishInterruptedClose renames and reopens exactly
// these, so a file added to the close has to be added here too.
constexpr ClosedFile ClosedFiles[] = {{RcvFile, "rcv", sizeof(ClientRecord)},
                                      {PybFile, "pyb", sizeof(SupplierRecord)},
                                      {AccFile, "acc", sizeof(AccountRecord)},
                                      {PrlFile, "prl", sizeof(EmployeeRecord)}};

} // namespace

// Completes the renames of a close that stopped partway and returns true only when it did so. With
// no close under way it does nothing. It can be run again after a failure, since the closing key
// is cleared last.
bool FinishInterruptedClose(DataSet& ds)
{
    const int32_t closing = ClosingYearEndKey(ds.Defaults);
    if (closing == 0) return false;
    try {
        for (const ClosedFile& f : ClosedFiles) {
            const std::string fresh = ds.dataFileName(std::string(f.stem) + ".new");
            struct stat st {};
            // A ".new" file still there has not been renamed yet; a missing one has already taken
            // its place. After a stop behind rcv and pyb, only acc and prl are renamed here.
            if (::stat(fresh.c_str(), &st) == 0) RenameOver(fresh, ds.dataFileName(std::string(f.stem) + ".dta"));
        }
        // The folder is flushed before the key is cleared. Otherwise a crash could leave the close
        // recorded as complete while a rename was lost.
        SyncPath(FolderOf(ds.dataFileName("acc.dta")), true);
        // The renamed files are different files under the same names, so they are opened again
        // before their records are counted.
        for (const ClosedFile& f : ClosedFiles) ds.file(f.number).open(ds.dataFileName(std::string(f.stem) + ".dta"), f.length);
        ds.ClientCount = ds.file(RcvFile).count();
        ds.SupplierCount = ds.file(PybFile).count();
        ds.AccountCount = ds.file(AccFile).count();
        ds.EmployeeCount = ds.file(PrlFile).count();
        // The year-end under way becomes the closed one and the closing key returns to zero, in a
        // single write of the record.
        RecordCloseState(ds, closing, 0);
    } catch (const RunError& e) {
        ReportFailureText(ds, e.number());
        // The closing key is still set when a step before its clearing fails, so the next call
        // takes the work up again.
        return false;
    }
    ds.messages->show("Year-End Complete. Change Year-End Date Before New Postings", Buttons::OK, Icon::Exclamation,
                      "Attention");
    return true;
}

bool YearEndAlreadyClosed(const DefaultsRecord& d)
{
    // Without a year-end date the answer is no, even though an unset closed key would be equal to
    // it. Once the user changes the date, the keys differ and a new close is allowed.
    const int32_t yearEnd = d.YearEndKey;
    return yearEnd > 0 && ClosedYearEndKey(d) == yearEnd;
}

std::string MaintenanceErrorText(int number) { return "Error Number " + std::to_string(number); }

namespace {

void ReportFailureText(DataSet& ds, int number)
{
    ds.messages->show(MaintenanceErrorText(number), Buttons::OK, Icon::Exclamation, "Attention!");
}

} // namespace

namespace {

// Shows the wait pointer for as long as the object lives. The destructor puts the normal pointer
// back on every way out, early returns and exceptions included. It holds the effects by reference,
// so they must outlive it.
class WaitPointer {
public:
    explicit WaitPointer(const MaintenanceEffects& e) : e_(e)
    {
        if (e_.setWaitPointer) e_.setWaitPointer(true);
    }
    ~WaitPointer()
    {
        if (e_.setWaitPointer) e_.setWaitPointer(false);
    }

private:
    const MaintenanceEffects& e_;
};

void ReportFailure(DataSet& ds, const RunError& e) { ReportFailureText(ds, e.number()); }

// Before a maintenance step writes anything, every change made so far reaches
// the data files and leaves the journal: a journal completed after a crash
// must never lay record images older than the rewritten files onto them.
void SettleChanges(DataSet& ds) { ds.changes().settle(); }

template <class R>
R RecordFrom(const char* bytes)
{
    R r;
    // The bytes are copied into a real record instead of being cast, so their alignment does not
    // matter. At least sizeof(R) bytes must be there.
    std::memcpy(&r, bytes, sizeof r);
    return r;
}

// The limits themselves are outside: a balance of exactly 0.02 is not within 0.02.
bool Within(double v, double limit) { return v > -limit && v < limit; }

// Builds the new content of a file from its records: `change` may alter a
// record and says whether it is kept; `kept` sees each kept record with its
// new record number. The result is flushed, not yet in place.
template <class R, class Change, class Kept>
FileRebuild BuildFile(DataSet& ds, int fileNumber, const std::string& stem, const char* copyExtension, Change change,
                      Kept kept)
{
    FileRebuild rebuild(ds, fileNumber, stem + ".dta", stem + copyExtension);
    ForEachRecord(ds, fileNumber, [&](int32_t, const char* bytes) {
        R r = RecordFrom<R>(bytes);
        // A record refused here is simply not added, and those behind it move up: when record 2 of
        // 3 is dropped, the old record 3 becomes record 2.
        if (!change(r)) return;
        rebuild.add(r);
        // Called after the add, so the count is already the record's new number, which the callers
        // put into their index entries.
        kept(rebuild.count(), r);
    });
    rebuild.finish();
    return rebuild;
}

template <class R, class Change>
FileRebuild BuildFile(DataSet& ds, int fileNumber, const std::string& stem, const char* copyExtension, Change change)
{
    return BuildFile<R>(ds, fileNumber, stem, copyExtension, change, [](int32_t, const R&) {});
}

// ---- Purging detail files

struct CutOff {
    // The cut-off as a date key. Records dated on that day count as old; only later ones are kept
    // for their date.
    int32_t key;
};

// In a dd-mm-yy text the year stands at position 6, so "31-12-24" gives "24". A shorter text comes
// back whole.
std::string LastTwoDigitsOfYear(const std::string& date) { return date.size() >= 8 ? date.substr(6, 2) : date; }

// A pay of the current calendar year: the last two digits of its date are
// those of today's year.
struct CurrentYearPays {
    std::string yy;
    bool operator()(const PayRecord& p) const { return LastTwoDigitsOfYear(p.PayDate.str()) == yy; }
};

CurrentYearPays PaysOfThisYear(DataSet& ds) { return {LastTwoDigitsOfYear(TodayDMY(*ds.clock))}; }

void PurgeInvoices(DataSet& ds, CutOff c)
{
    std::vector<LongIndexEntry> numbers;
    std::vector<NameIndexEntry> names;
    FileRebuild r = BuildFile<InvoiceRecord>(
        ds, InvFile, "inv", ".bak",
        [&](const InvoiceRecord& v) {
            // One reason is enough to keep an invoice. It goes only when its date and its
            // departure are both on or before the cut-off, it is marked paid with "X", and its
            // commission flag is neither "Y" nor "Z".
            return DateKey(v.InvoiceDate.view()) > c.key || !(v.PaidMark == "X") || DateKey(v.DepartDate.view()) > c.key ||
                   v.CommissionFlag == "Y" || v.CommissionFlag == "Z";
        },
        [&](int32_t n, const InvoiceRecord& v) {
            numbers.push_back({n, v.InvoiceNumber});
            NameIndexEntry e;
            e.RecordNo = n;
            e.NameKey = TrimmedNameKey(v.PassengerName.str());
            names.push_back(e);
        });
    ds.InvoiceCount = r.install();
    // The new index entries carry the new record numbers, so they replace the old ones only after
    // the new file is installed; used with the old file they would point at the wrong records.
    ds.InvoiceIndex.items() = std::move(numbers);
    ds.InvoiceNameIndex.items() = std::move(names);
    // The entries were gathered in record order. Both the number search and PurgeItineraries halve
    // over this index and need it sorted.
    SortIndexByNumber(ds, InvFile);
    SortIndexByName(ds, InvFile);
}

// An itinerary stays exactly when its invoice is still in the index, with no date test of its own.
// It therefore has to run after PurgeInvoices, whose new index and count it reads.
void PurgeItineraries(DataSet& ds)
{
    // The invoice index is sorted by number after the invoice purge.
    const auto& invoices = ds.InvoiceIndex.items();
    const auto end = invoices.begin() + std::min<int32_t>(ds.InvoiceCount, ds.InvoiceIndex.size());
    const auto invoiceKept = [&](int32_t number) {
        const auto it = std::lower_bound(invoices.begin(), end, number,
                                         [](const LongIndexEntry& e, int32_t n) { return e.Number < n; });
        // lower_bound stops at the first number not below the wanted one, which may be a higher
        // one: looking for 12 among 10 and 15 stops at 15, so equality must still be tested.
        return it != end && it->Number == number;
    };
    std::vector<LongIndexEntry> numbers;
    FileRebuild r = BuildFile<ItineraryRecord>(
        ds, ItnFile, "itn", ".bak", [&](const ItineraryRecord& v) { return invoiceKept(v.InvoiceNumber); },
        [&](int32_t n, const ItineraryRecord& v) { numbers.push_back({n, v.InvoiceNumber}); });
    ds.ItineraryCount = r.install();
    ds.ItineraryIndex.items() = std::move(numbers);
    SortIndexByNumber(ds, ItnFile);
}

void PurgePayables(DataSet& ds, CutOff c)
{
    FileRebuild r = BuildFile<PaymentRecord>(ds, PydFile, "pyd", ".bak", [&](const PaymentRecord& v) {
        if (DateKey(v.EntryDate.view()) > c.key) return true;
        const bool open = v.Status == "Y" || v.Status == "B" || v.Status == "M";
        const double balance = v.OpenBalance, commission = v.UnitCommission;
        // An old payable stays only when its status is one of the open ones and it still has a
        // balance or a commission that is not zero. Any other status lets it go, whatever its
        // amounts.
        return open && (!IsZeroAmount(balance) || !IsZeroAmount(commission));
    });
    ds.PaymentCount = r.install();
}

void PurgeReceipts(DataSet& ds, CutOff c)
{
    FileRebuild r = BuildFile<ReceiptRecord>(ds, RcdFile, "rcd", ".bak",
                                             [&](const ReceiptRecord& v) { return DateKey(v.ReceiptDate.view()) > c.key; });
    ds.ReceiptCount = r.install();
}

void PurgeLedgerLines(DataSet& ds, CutOff c)
{
    FileRebuild r = BuildFile<AccountDetailRecord>(ds, AcdFile, "acd", ".bak", [&](const AccountDetailRecord& v) {
        // Sales tax lines not yet marked as remitted stay whatever their date, so the tax still to
        // be paid keeps its detail.
        return DateKey(v.EntryDate.view()) > c.key ||
               (v.AccountNumber == SalesTaxPayable && v.RemittedMark != RemittedMarkPaid);
    });
    ds.DetailCount = r.install();
}

// The fourteen year-to-date totals of one employee, summed from pays.
struct YearToDate {
    double net = 0, periods = 0, gross = 0, other = 0, withholding = 0, medicare = 0, socSec = 0, commission = 0;
    double deduction[4] = {0, 0, 0, 0};
    double benefit[2] = {0, 0};

    // Each amount of the pay goes to one total, and store writes the totals back in the same
    // pairing; a figure added here needs its line there as well.
    void add(const PayRecord& p)
    {
        net += p.NetPay;
        periods += p.Periods;
        gross += p.GrossPay;
        other += p.reserved32;
        withholding += p.WithholdingTax;
        medicare += p.MedicareTax;
        socSec += p.SocSecTax;
        commission += p.Commission;
        deduction[0] += p.Deduction1;
        deduction[1] += p.Deduction2;
        deduction[2] += p.Deduction3;
        deduction[3] += p.Deduction4;
        benefit[0] += p.Benefit1;
        benefit[1] += p.Benefit2;
    }
    // The employee's figures are overwritten, not added to, so rebuilding the file twice gives the
    // same totals.
    void store(EmployeeRecord& e) const
    {
        e.YtdNetPay = net;
        e.YtdPeriods = periods;
        e.YtdGrossPay = gross;
        e.reserved211 = other;
        e.YtdWithholding = withholding;
        e.YtdMedicare = medicare;
        e.YtdSocSec = socSec;
        e.YtdCommission = commission;
        e.YtdDeduction1 = deduction[0];
        e.YtdDeduction2 = deduction[1];
        e.YtdDeduction3 = deduction[2];
        e.YtdDeduction4 = deduction[3];
        e.YtdBenefit1 = benefit[0];
        e.YtdBenefit2 = benefit[1];
    }
};

// The employee file with every employee's year-to-date totals taken from the
// pay file as it stands: the pays of this calendar year, or none at all when
// no year-end is set.
FileRebuild BuildEmployeesWithPayTotals(DataSet& ds)
{
    // The pays are summed by employee number in one pass over the pay file, so the employee file
    // needs only one pass too, whatever the order of the pays.
    std::unordered_map<int16_t, YearToDate> totals;
    const bool yearEndSet = ds.Defaults.YearEndKey > 0;
    if (yearEndSet) {
        const CurrentYearPays thisYear = PaysOfThisYear(ds);
        ForEachRecord(ds, PrdFile, [&](int32_t, const char* bytes) {
            const PayRecord p = RecordFrom<PayRecord>(bytes);
            if (thisYear(p)) totals[p.EmployeeNumber].add(p);
        });
    }
    return BuildFile<EmployeeRecord>(ds, PrlFile, "prl", ".bak", [&](EmployeeRecord& e) {
        // An employee without a pay this year gets an empty YearToDate, which sets last year's
        // figures to zero instead of leaving them. With no year-end set the map is empty and this
        // happens to everyone.
        const auto it = totals.find(e.EmployeeNumber);
        (it == totals.end() ? YearToDate{} : it->second).store(e);
        return true;
    });
}

void PurgePays(DataSet& ds, CutOff c)
{
    const bool yearEndSet = ds.Defaults.YearEndKey > 0;
    const CurrentYearPays thisYear = PaysOfThisYear(ds);
    // A pay whose payroll remittance is still to be made stays, whatever its date.
    FileRebuild r = BuildFile<PayRecord>(ds, PrdFile, "prd", ".bak", [&](const PayRecord& p) {
        if (p.RemitFlag == "Y") return true;
        // With a year-end set the cut-off date plays no part: pays of today's calendar year stay
        // and others go, even those dated after the cut-off. The date decides only when no
        // year-end is set.
        return yearEndSet ? thisYear(p) : DateKey(p.PayDate.view()) > c.key;
    });
    ds.PayCount = r.install();
    // The totals are read from the pay file as it stands, so the purged file must be in place
    // first. A pay kept only for its remittance stays out of them when it belongs to another year.
    ds.EmployeeCount = BuildEmployeesWithPayTotals(ds).install();
}

bool IsPurgeCode(const std::string& code)
{
    for (const char* c : {"LE", "RC", "IV", "PY", "PR", "AL"})
        if (code == c) return true;
    return false;
}

// A date typed whole, as the dialog's date box leaves it: dd-mm-yy with a
// day that its month has.
bool IsCutOffDate(const std::string& t)
{
    if (t.size() != 8 || t[2] != '-' || t[5] != '-') return false;
    if (!AllDigits(t.substr(0, 2)) || !AllDigits(t.substr(3, 2)) || !AllDigits(t.substr(6, 2))) return false;
    const int day = NumericValue(t.substr(0, 2)), month = NumericValue(t.substr(3, 2));
    const int yy = NumericValue(t.substr(6, 2));
    // The month is checked before it is used to index the month table below.
    if (month < 1 || month > 12 || day < 1) return false;
    // Two-digit years below 90 belong to this century: 89 is taken as 2089 and 90 as 1990. The
    // century matters here only for the leap-year test, by which 29-02-24 passes.
    const int year = yy < 90 ? 2000 + yy : 1900 + yy;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = month == 2 && leap ? 29 : MonthNameTable[static_cast<size_t>(month - 1)].Days;
    return day <= days;
}

// ---- Removing marked records

bool IsProgramAccount(int16_t number)
{
    for (const DefaultAccount& a : DefaultChart())
        if (a.number == number) return true;
    return false;
}

bool Marked(const Text<1>& mark) { return mark == "X"; }

// A mark stands only while the record still meets the rule under which its
// window allowed it; otherwise the record stays and loses its mark.
bool KeepOrDrop(Text<1>& mark, bool markStillAllowed)
{
    if (!Marked(mark)) return true;
    if (markStillAllowed) return false;
    // The record is changed before BuildFile adds it, so the cleared mark goes into the new file
    // and the record is not considered again at the next run.
    mark = "";
    return true;
}

// Rewrites one file without its dropped records and renews its count and indexes. The two index
// pointers go together: both are given or both are null, since names is used whenever numbers is
// set. With null pointers, numberOf and nameOf are not called.
template <class R, class Entry, class NumberOf, class NameOf>
void RemoveMarked(DataSet& ds, int fileNumber, const std::string& stem, int32_t& count, Index1<Entry>* numbers,
                  Index1<NameIndexEntry>* names, NumberOf numberOf, NameOf nameOf,
                  const std::function<bool(R&)>& keep)
{
    std::vector<Entry> byNumber;
    std::vector<NameIndexEntry> byName;
    FileRebuild r = BuildFile<R>(ds, fileNumber, stem, ".bak", keep, [&](int32_t n, const R& v) {
        if (!numbers) return;
        byNumber.push_back({n, numberOf(v)});
        NameIndexEntry e;
        e.RecordNo = n;
        e.NameKey = nameOf(v);
        byName.push_back(e);
    });
    count = r.install();
    if (numbers) {
        numbers->items() = std::move(byNumber);
        names->items() = std::move(byName);
        SortIndexByNumber(ds, fileNumber);
        SortIndexByName(ds, fileNumber);
    }
}

// ---- The year-end close

int FirstMonthOfNewYear(int32_t yearEndKey)
{
    const std::string d = DateFromKey(yearEndKey);
    const int m = d.size() >= 5 ? NumericValue(d.substr(3, 2)) : 0;
    // The month after the year-end month: June (6) gives 7, and December gives 12 % 12 + 1 = 1. A
    // date without a valid month gives 0, which AddToBucket ignores.
    return m >= 1 && m <= 12 ? m % 12 + 1 : 0;
}

void CloseClient(ClientRecord& c, bool yearEndSet)
{
    // The years move along oldest first, since each line overwrites what the line before has just
    // copied. With 100, 200 and 300 for the year before, last year and this year, 200 and 300 move
    // back and this year starts from the future amount.
    c.YearBeforePurchases = c.LastYearPurchases;
    c.LastYearPurchases = c.TotalPurchases;
    c.TotalPurchases = c.FutureAmount;
    // The payments are set so that purchases less payments still give the unchanged balance: with
    // a future amount of 50 and a balance of 80 they become -30, and 50 - (-30) = 80.
    c.TotalPayments = c.FutureAmount - c.Balance;
    c.FutureAmount = 0;
    // Without a year-end date nothing is carried over: the balance and the history of years are
    // cleared as well.
    if (!yearEndSet) {
        c.TotalPurchases = 0;
        c.Balance = 0;
        c.YearBeforePurchases = 0;
        c.LastYearPurchases = 0;
        c.FutureAmount = 0;
        c.TotalPayments = 0;
    }
}

void CloseSupplier(SupplierRecord& s, bool yearEndSet)
{
    s.YearBeforePurchases = s.LastYearPurchases;
    s.LastYearPurchases = s.TotalPurchases;
    s.TotalPurchases = s.FuturePurchases;
    // Follows the same rule as for clients: with 40 bought ahead and a balance of 100, payments
    // become -60, so purchases less payments remain 100.
    s.TotalPayments = s.FuturePurchases - s.Balance;
    s.FuturePurchases = 0;
    if (!yearEndSet) {
        s.TotalPurchases = 0;
        s.Balance = 0;
        s.YearBeforePurchases = 0;
        s.LastYearPurchases = 0;
        s.FuturePurchases = 0;
        // With nothing carried over there is nothing paid against it either.
        s.TotalPayments = 0;
    }
}

void AddToBucket(AccountRecord& a, int month, double amount)
{
    // Month 0, which FirstMonthOfNewYear gives when there is no valid year-end, falls outside the
    // range and adds nothing.
    if (month >= 1 && month <= 12) a.setMonthTotal(month, a.monthTotal(month) + amount);
}

// Turns one account over to the new year: this year's months become last year's, and the months
// posted ahead become the current ones. What happens to the balance depends on the account class.
// The transfer of earnings between accounts is left to YearEndClose, which sees all accounts.
void CloseAccount(AccountRecord& a, bool yearEndSet, int firstMonth)
{
    // The old months must be saved before the loop further down overwrites them with the future
    // ones. Months count from 1 in monthTotal and from 0 in the arrays.
    for (int m = 1; m <= 12; ++m) a.PriorMonthTotal[m - 1] = a.monthTotal(m);
    double f = 0;
    for (int m = 0; m < 12; ++m) f += a.FutureMonthTotal[m];
    // The total is summed afresh from the twelve future months, so the balance steps below do not
    // depend on the FutureTotal stored in the record.
    a.FutureTotal = f;
    a.reserved167[2] = f;
    for (int m = 1; m <= 12; ++m) a.setMonthTotal(m, a.FutureMonthTotal[m - 1]);
    std::memcpy(a.reserved218, a.reserved602, sizeof a.reserved218);
    a.reserved167[0] = a.reserved6[0];
    a.reserved167[1] = a.reserved6[1];
    if (!yearEndSet) {
        a.DebitTotal = 0;
        a.CreditTotal = 0;
        a.Balance = 0;
        a.FutureTotal = 0;
        for (int m = 1; m <= 12; ++m) a.setMonthTotal(m, 0);
        std::memset(a.reserved218, 0, sizeof a.reserved218);
        for (int i = 0; i < 3; ++i) a.reserved167[i] = 0;
    }
    const bool earnings = a.AccountNumber == CurrentEarnings;
    if (a.AccountClass == "R" || a.AccountClass == "E") {
        // Classes "R" and "E" start the new year with only what was posted ahead: a balance of 900
        // with 120 in future months becomes 120.
        a.Balance = a.FutureTotal;
        a.DebitTotal = 0;
        a.CreditTotal = 0;
        if (a.AccountClass == "R") a.CreditTotal = a.Balance;
        else a.DebitTotal = a.Balance;
        a.FutureTotal = 0;
    } else {
        a.DebitTotal = 0;
        a.CreditTotal = 0;
        // Other accounts keep their balance, and the part not posted ahead opens the first month:
        // with a balance of 500 and 120 in future months, 380 is added there, so the twelve months
        // add up to 500 again. Current earnings are left out because YearEndClose moves that part
        // elsewhere.
        if (!earnings) AddToBucket(a, firstMonth, a.Balance - a.FutureTotal);
        if (a.AccountClass == "A") a.DebitTotal = a.Balance;
        else a.CreditTotal = a.Balance;
    }
    for (int m = 0; m < 12; ++m) a.FutureMonthTotal[m] = 0;
    std::memset(a.reserved602, 0, sizeof a.reserved602);
    a.reserved6[0] = 0;
    a.reserved6[1] = 0;
    // Current earnings keep their future total for now, because YearEndClose subtracts it to find
    // the earnings of the closed year and clears it afterwards.
    a.FutureTotal = earnings ? f : 0.0;
    if (earnings && !yearEndSet) a.FutureTotal = 0;
}

} // namespace

PurgeEnd PurgeJournals(DataSet& ds, const std::string& code, const std::string& cutOffDate,
                       const MaintenanceEffects& effects)
{
    if (!IsPurgeCode(code)) return PurgeEnd::Cancelled;
    // The "PR" purge skips this question because it asks its own, about pays, further down.
    if (code != "PR" && ds.messages->show("This Will Purge Selected Journal File(s)\nBackup Files and Print Reports "
                                          "Before Proceeding",
                                          Buttons::OKCancel, Icon::Stop, "Attention!") != Answer::OK)
        return PurgeEnd::Cancelled;
    const std::string date(TrimBlanks(cutOffDate));
    if (!IsCutOffDate(date)) {
        ds.messages->show("Enter A Valid Purge Date!", Buttons::OK, Icon::Exclamation, "Attention!");
        return PurgeEnd::Cancelled;
    }
    const CutOff c{DateKey(date)};
    const int32_t yearEnd = ds.Defaults.YearEndKey;
    // The cut-off may fall on the year-end itself but not after it. A year-end key of 1000 or less
    // sets no limit.
    if (yearEnd > 1000 && c.key > yearEnd) {
        ds.messages->show("Date Exceeds Year-End", Buttons::OK, Icon::Stop, "Attention!");
        return PurgeEnd::DateRefused;
    }

    const bool all = code == "AL";
    WaitPointer wait(effects);
    try {
        SettleChanges(ds);
        if (all || code == "IV") {
            // The invoices go first: the itineraries are kept or dropped by the invoice index that
            // this purge leaves behind.
            PurgeInvoices(ds, c);
            PurgeItineraries(ds);
        }
        if (all || code == "PY") PurgePayables(ds, c);
        if (all || code == "RC") PurgeReceipts(ds, c);
        if (all || code == "LE") PurgeLedgerLines(ds, c);
        if (all || code == "PR") {
            // The question is asked with the normal pointer.
            if (effects.setWaitPointer) effects.setWaitPointer(false);
            // In an "AL" run the other journals have already been purged when this is asked, so
            // Cancel here spares only the pays.
            const bool go = ds.messages->show("This Will Purge Previous Year's Pays!\nPrint Reports and T4's Before Proceeding",
                                              Buttons::OKCancel, Icon::Stop, "Attention!") == Answer::OK;
            if (effects.setWaitPointer) effects.setWaitPointer(true);
            if (!go) return PurgeEnd::Cancelled;
            PurgePays(ds, c);
        }
    } catch (const RunError& e) {
        // Each journal is installed on its own, so those finished before the failure stay purged.
        ReportFailure(ds, e);
        return PurgeEnd::Failed;
    }
    return PurgeEnd::Completed;
}

bool PurgeMarkedRecords(DataSet& ds, const MaintenanceEffects& effects)
{
    if (ds.messages->show("This Deletes All Marked(X) Records", Buttons::OKCancel, Icon::Stop, "Attention!") !=
        Answer::OK)
        return false;
    WaitPointer wait(effects);
    try {
        SettleChanges(ds);
        // The four files are rewritten one after another, each installed before the next begins; a
        // failure keeps the removals already made and leaves the later files alone.
        RemoveMarked<AccountRecord>(
            ds, AccFile, "acc", ds.AccountCount, &ds.AccountIndex, &ds.AccountNameIndex,
            [](const AccountRecord& a) { return a.AccountNumber; },
            [](const AccountRecord& a) { return AccountNameKey(a.AccountName.str()); },
            [](AccountRecord& a) {
                const double balance = a.Balance;
                // An account goes only when it is marked, its balance is closer to zero than 0.01
                // and it is not in the default chart. Otherwise it stays and its mark is cleared.
                return KeepOrDrop(a.PurgeMark, Within(balance, 0.01) && !IsProgramAccount(a.AccountNumber));
            });
        RemoveMarked<SupplierRecord>(
            ds, PybFile, "pyb", ds.SupplierCount, &ds.SupplierIndex, &ds.SupplierNameIndex,
            [](const SupplierRecord& s) { return s.SupplierNumber; },
            [](const SupplierRecord& s) { return TrimmedNameKey(s.SupplierName.str()); },
            [](SupplierRecord& s) {
                const double balance = s.Balance;
                return KeepOrDrop(s.PurgeMark, Within(balance, 0.02));
            });
        RemoveMarked<ClientRecord>(
            ds, RcvFile, "rcv", ds.ClientCount, &ds.ClientIndex, &ds.ClientNameIndex,
            [](const ClientRecord& c) { return c.ClientNumber; },
            [](const ClientRecord& c) { return TrimmedNameKey(c.ClientName.str()); },
            [](ClientRecord& c) {
                const double balance = c.Balance;
                return KeepOrDrop(c.PurgeMark, Within(balance, 0.02));
            });
        // Employees have no indexes here and no balance rule: the mark alone removes them. The
        // entry type is named because it cannot be deduced from a null pointer.
        RemoveMarked<EmployeeRecord, NumberIndexEntry>(
            ds, PrlFile, "prl", ds.EmployeeCount, nullptr, nullptr, [](const EmployeeRecord&) { return int16_t(0); },
            [](const EmployeeRecord&) { return std::string(); },
            [](EmployeeRecord& e) { return !Marked(e.EmployeePurgeMark); });
    } catch (const RunError& e) {
        ReportFailure(ds, e);
        return false;
    }
    return true;
}

// Closes the year in clients, suppliers, accounts and employees as one step. All new files are
// built first, then the settings record is marked, then the files are renamed, and last the close
// is recorded. With no year-end date set the keys are not touched, so such a close cannot be
// resumed and is not refused a second time.
bool YearEndClose(DataSet& ds, const MaintenanceEffects& effects)
{
    if (YearEndAlreadyClosed(ds.Defaults)) {
        ds.messages->show("This Year-End Is Already Closed. Change Year-End Date Before Closing Again",
                          Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }
    if (ds.messages->show("This Clears YTD Totals", Buttons::OKCancel, Icon::Stop, "Attention!") != Answer::OK)
        return false;
    const int32_t yearEnd = ds.Defaults.YearEndKey;
    const bool yearEndSet = yearEnd > 0;
    const int firstMonth = FirstMonthOfNewYear(yearEnd);
    // Tells the catch blocks on which side of the marking a failure fell: while it is false the
    // renames have not been marked as begun, and once true the close has to go forward.
    bool renaming = false;
    {
        WaitPointer wait(effects);
        try {
            SettleChanges(ds);
            // Every new file is built and flushed before any takes the place
            // of a live one: a failure while building changes nothing.
            FileRebuild clients = BuildFile<ClientRecord>(ds, RcvFile, "rcv", ".tot", [&](ClientRecord& c) {
                CloseClient(c, yearEndSet);
                return true;
            });
            FileRebuild suppliers = BuildFile<SupplierRecord>(ds, PybFile, "pyb", ".tot", [&](SupplierRecord& s) {
                CloseSupplier(s, yearEndSet);
                return true;
            });
            // The accounts are held in memory because the earnings move from one account to
            // another, and that can be worked out only after each has been closed by itself.
            std::vector<AccountRecord> accounts;
            ForEachRecord(ds, AccFile, [&](int32_t, const char* bytes) {
                accounts.push_back(RecordFrom<AccountRecord>(bytes));
                CloseAccount(accounts.back(), yearEndSet, firstMonth);
            });
            if (yearEndSet) {
                auto find = [&](int16_t number) -> AccountRecord* {
                    for (AccountRecord& a : accounts)
                        if (a.AccountNumber == number) return &a;
                    return nullptr;
                };
                double earnings = 0;
                if (AccountRecord* a360 = find(CurrentEarnings)) {
                    // The closed year's earnings are the balance less what was posted ahead: with
                    // a balance of 1000 and 150 posted ahead, 850 moves to retained earnings and
                    // 150 stays as the opening balance here.
                    earnings = a360->Balance - a360->FutureTotal;
                    a360->DebitTotal = 0;
                    a360->Balance = a360->FutureTotal;
                    a360->CreditTotal = a360->Balance;
                    a360->FutureTotal = 0;
                }
                if (AccountRecord* a359 = find(RetainedEarnings)) {
                    a359->CreditTotal = a359->CreditTotal + earnings;
                    a359->Balance = a359->Balance + earnings;
                    // The earnings also enter the first month, on top of the opening balance that
                    // CloseAccount put there, so the months of retained earnings still agree with
                    // its balance.
                    AddToBucket(*a359, firstMonth, earnings);
                }
            }
            FileRebuild accountFile(ds, AccFile, "acc.dta", "acc.tot");
            for (const AccountRecord& a : accounts) accountFile.add(a);
            accountFile.finish();
            FileRebuild employees = BuildEmployeesWithPayTotals(ds);

            // Once the new files are whole and the copies made, the close is
            // marked under way, so that one stopped among the renames is
            // finished at the next start (FinishInterruptedClose).
            const int32_t closedBefore = ClosedYearEndKey(ds.Defaults);
            // The year-end closed before this one stays recorded while the renames run; it is
            // replaced only when the close is complete.
            try {
                FileRebuild::InstallTogether({&clients, &suppliers, &accountFile, &employees}, [&] {
                    // Without a year-end date there is no key to mark, and renaming stays false,
                    // so a failure later is reported by the outer catch and not resumed.
                    if (!yearEndSet) return;
                    renaming = true;
                    try {
                        RecordCloseState(ds, closedBefore, yearEnd);
                    } catch (...) {
                        // Not marked under way after all: the renames do not start.
                        renaming = false;
                        try {
                            // The write may have reached the file although a later step failed, so
                            // the closing key is set back to zero. A second failure is swallowed
                            // so that the first one is the one reported.
                            RecordCloseState(ds, closedBefore, 0);
                        } catch (const RunError&) {
                        }
                        throw;
                    }
                });
            } catch (const RunError& e) {
                if (!renaming) throw;
                // Stopped among the renames: the close is finished now, or at
                // the next start when the disk still refuses.
                ReportFailure(ds, e);
                // The closing key in ds.Defaults was set by RecordCloseState, and that is what
                // lets this call find the close under way. Its answer becomes the result, and it
                // shows the completion message itself.
                return FinishInterruptedClose(ds);
            }
            ds.ClientCount = ds.file(RcvFile).count();
            ds.SupplierCount = ds.file(PybFile).count();
            ds.AccountCount = ds.file(AccFile).count();
            ds.EmployeeCount = ds.file(PrlFile).count();

            // The close is recorded only once every file is in place.
            if (yearEndSet) RecordCloseState(ds, yearEnd, 0);
        } catch (const RunError& e) {
            ReportFailure(ds, e);
            return false;
        }
    }
    // Shown after the inner block has ended, so the wait pointer is already gone when the message
    // waits for the user.
    ds.messages->show("Year-End Complete. Change Year-End Date Before New Postings", Buttons::OK, Icon::Exclamation,
                      "Attention");
    return true;
}

} // namespace vezna
