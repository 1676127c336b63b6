/*
 * Finds records by number through the in-memory indexes and builds the text lines of the pick
 * lists. A number search halves over a sorted index, takes a record number from it and then reads
 * that record from the data file; the lists walk an index in its order and read the records they
 * show. Index entries count only up to the smaller of the file's record count and the index's
 * size. Listing reads into the shared record buffers of the data set, so what those buffers held
 * before is lost.
 */
#include "store/lookup.h"

#include <algorithm>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"

namespace vezna {

namespace {

// Halving search over the first n entries of a number index; never past the
// entries that exist. Returns the record number, 0 when absent.
template <class Entry, class Key>
int32_t SearchIndex(const Index1<Entry>& index, int32_t count, Key wanted)
{
    // Positions start at 1. An empty file or an empty index makes high 0, so the loop does not run
    // and the answer is 0, the mark for "absent".
    int32_t low = 1, high = std::min(count, index.size());
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const auto& e = index(middle);
        // Among equal numbers the halving returns the one it meets first, not the first in order:
        // with three entries all numbered 7, middle is 2 and the second is taken.
        if (e.Number == wanted) return e.RecordNo;
        if (wanted > e.Number) low = middle + 1;
        else high = middle - 1;
    }
    return 0;
}

template <class Entry, class Key, class Record>
bool FindIn(DataSet& ds, int fileNumber, const Index1<Entry>& index, int32_t count, Key wanted, Record& record,
            int32_t* recordNo)
{
    try {
        const int32_t r = SearchIndex(index, count, wanted);
        if (r < 1) return false;
        // The record is read into a local first, so a read that throws leaves the caller's buffer
        // and *recordNo as they were. The catch below turns that failure into false, which the
        // caller cannot tell from an absent number.
        Record got;
        ds.file(fileNumber).get(r, got);
        record = got;
        if (recordNo) *recordNo = r;
        return true;
    } catch (const RunError&) {
        return false;
    }
}

int32_t Bounded(int32_t count, int32_t entries) { return std::min(count, entries); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string LeadingTrimmed(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return std::string(s.substr(b));
}

std::string AmountColumn(double amount)
{
    // A figure that shows as zero shows as nothing, like the reports do.
    std::string s = FormatAmount(amount, 9);
    // The test reads the formatted text back instead of the amount, so a fraction too small to
    // print is blanked too. Nine blanks keep the columns after it in line.
    if (NumericValueReal(s) == 0) return std::string(9, ' ');
    return s;
}

// The invoice number must stay at the start of the line, because the window reads it back from
// there. The two invoice lists differ only in the blanks before the paid mark.
std::string InvoiceLine(const InvoiceRecord& r, int blanksBeforeMark)
{
    return FormatLong(r.InvoiceNumber, 5) + " " + r.InvoiceDate.str() + " " + AmountColumn(r.InvoiceTotal) + " " +
           AmountColumn(r.Balance) + " " + r.PassengerName.str().substr(0, 24) +
           std::string(static_cast<size_t>(blanksBeforeMark), ' ') + r.PaidMark.str();
}

std::string ClientLine(const ClientRecord& r) { return FormatInteger(r.ClientNumber, 4) + " " + r.ClientName.str(); }

void ReportListError(DataSet& ds, const RunError& e)
{
    ds.messages->show(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
}

// Walks a name index in name order, adding the line of every record whose
// key matches: "XX" all (with a non-zero number), letters by prefix.
template <class Record, class Number, class Accept, class Line>
void ListByName(DataSet& ds, int fileNumber, const Index1<NameIndexEntry>& index, int32_t count,
                const std::string& key, Record& buffer, Number number, Accept accept, Line line, PickList& list)
{
    const bool all = key == "XX";
    for (int32_t i = 1, n = Bounded(count, index.size()); i <= n; ++i) {
        const NameIndexEntry& e = index(i);
        if (e.RecordNo == 0) continue;
        // The key is compared with the index entry before the record is read, so a list by letters
        // reads only the records it may show.
        if (!all && !StartsWith(TrimBlanks(e.NameKey.view()), key)) continue;
        ds.file(fileNumber).get(e.RecordNo, buffer);
        // Records numbered zero are left out of the "XX" list only; a list by letters shows them
        // when their name matches.
        if (all && number(buffer) == 0) continue;
        if (accept(buffer)) list.push_back(line(buffer));
    }
}

} // namespace

void IndexNewRecord(DataSet& ds, int fileNumber, int32_t recordNo, int16_t number, const std::string& nameKey)
{
    auto add = [&](Index1<NumberIndexEntry>& byNumber, Index1<NameIndexEntry>& byName, int32_t& count) {
        // Both indexes are cut to the old count before the count changes. With 5 counted records
        // and 7 entries left in an index, entries 6 and 7 go and the new one becomes the sixth;
        // without the cut it would land eighth, beyond the new count.
        byNumber.resize(std::min(byNumber.size(), count));
        byName.resize(std::min(byName.size(), count));
        count = recordNo;
        byNumber.push_back({recordNo, number});
        NameIndexEntry name;
        name.RecordNo = recordNo;
        name.NameKey = nameKey;
        byName.push_back(name);
    };
    switch (fileNumber) {
    case AccFile: add(ds.AccountIndex, ds.AccountNameIndex, ds.AccountCount); break;
    case RcvFile: add(ds.ClientIndex, ds.ClientNameIndex, ds.ClientCount); break;
    case PybFile: add(ds.SupplierIndex, ds.SupplierNameIndex, ds.SupplierCount); break;
    default: return;
    }
    // The new entries stand at the end, whatever their number or name; until both sorts have run,
    // the halving search can miss records.
    SortIndexByNumber(ds, fileNumber);
    SortIndexByName(ds, fileNumber);
}

bool FindAccount(DataSet& ds, int16_t number, int32_t* recordNo)
{
    return FindIn(ds, AccFile, ds.AccountIndex, ds.AccountCount, number, ds.Account, recordNo);
}

bool FindClient(DataSet& ds, int16_t number, ClientRecord& record, int32_t* recordNo)
{
    return FindIn(ds, RcvFile, ds.ClientIndex, ds.ClientCount, number, record, recordNo);
}

bool FindSupplier(DataSet& ds, int16_t number, SupplierRecord& record, int32_t* recordNo)
{
    return FindIn(ds, PybFile, ds.SupplierIndex, ds.SupplierCount, number, record, recordNo);
}

bool FindInvoice(DataSet& ds, int32_t number, InvoiceRecord& record, int32_t* recordNo)
{
    try {
        // The count is taken afresh from the file, so the search limit follows its present length.
        // When the count cannot be read, the invoice is reported as not found.
        ds.InvoiceCount = ds.file(InvFile).count();
    } catch (const RunError&) {
        return false;
    }
    return FindIn(ds, InvFile, ds.InvoiceIndex, ds.InvoiceCount, number, record, recordNo);
}

int32_t FirstFreeInvoiceNumber(DataSet& ds, int32_t from)
{
    try {
        ds.InvoiceCount = ds.file(InvFile).count();
    } catch (const RunError&) {
        return from;
    }
    const int32_t searched = Bounded(ds.InvoiceCount, ds.InvoiceIndex.size());
    // The halving further down needs numbers that rise at every step. When fewer leading entries
    // than the searched ones are known to do so, each number is looked up in turn instead.
    if (searched > ds.InvoiceNumbersRising) {
        // A number held twice: taken numbers are counted one by one.
        int32_t n = from;
        while (n < INT32_MAX && SearchIndex(ds.InvoiceIndex, ds.InvoiceCount, n) >= 1) ++n;
        return n;
    }
    // No number twice: the entries from the first at or above `from` hold
    // from, from + 1, ... exactly as far as the numbers run on without a
    // gap, and how far that is is found by halving.
    const auto& v = ds.InvoiceIndex.items();
    const auto end = v.begin() + searched;
    const auto first = std::lower_bound(v.begin(), end, from,
                                        [](const LongIndexEntry& e, int32_t n) { return e.Number < n; });
    auto low = first, high = end;
    while (low < high) {
        const auto middle = low + (high - low) / 2;
        // An entry is still in the unbroken run when its number equals from plus its distance from
        // first. With from 10 and entries 10, 11, 12, 15: 12 equals 10 + 2, so low moves on; 15 is
        // not 10 + 3, so the run ends there and 13 is free. The sums are made in 64 bits so that
        // they cannot overflow.
        if (int64_t(middle->Number) == int64_t(from) + (middle - first)) low = middle + 1;
        else high = middle;
    }
    // When from itself is free, low never leaves first and from comes back unchanged. The result
    // stops at INT32_MAX.
    return static_cast<int32_t>(std::min<int64_t>(int64_t(from) + (low - first), INT32_MAX));
}

bool FindItinerary(DataSet& ds, int32_t number, ItineraryRecord& record, int32_t* recordNo)
{
    return FindIn(ds, ItnFile, ds.ItineraryIndex, ds.ItineraryCount, number, record, recordNo);
}

int32_t InvoiceRecordNo(const DataSet& ds, int32_t number) { return SearchIndex(ds.InvoiceIndex, ds.InvoiceCount, number); }

void ListAccountsByKey(DataSet& ds, const std::string& typed, PickList& list)
{
    const std::string key(TrimBlanks(typed));
    // A blank key returns before the clear, so the list on show stays as it was.
    if (key.empty()) return;
    list.clear();
    const int32_t value = NumericValue(key);
    auto add = [&](int32_t recordNo) {
        ds.file(AccFile).get(recordNo, ds.Account);
        list.push_back(" " + std::to_string(ds.Account.AccountNumber) + " " + ds.Account.AccountName.str());
    };
    try {
        if (key == "XX") {
            for (int32_t i = 1, n = Bounded(ds.AccountCount, ds.AccountNameIndex.size()); i <= n; ++i)
                add(ds.AccountNameIndex(i).RecordNo);
        } else if (value > 0) {
            for (int32_t i = 1, n = Bounded(ds.AccountCount, ds.AccountIndex.size()); i <= n; ++i) {
                const NumberIndexEntry& e = ds.AccountIndex(i);
                // One or two digits act as a prefix: "36" lists 360 but not 359. A value above 99
                // lists the whole chart in number order, not just the matching account.
                if (value > 99 || StartsWith(std::to_string(e.Number), key)) add(e.RecordNo);
            }
        } else {
            for (int32_t i = 1, n = Bounded(ds.AccountCount, ds.AccountNameIndex.size()); i <= n; ++i) {
                const NameIndexEntry& e = ds.AccountNameIndex(i);
                if (StartsWith(LeadingTrimmed(e.NameKey.view()), key)) add(e.RecordNo);
            }
        }
    } catch (const RunError&) {
        // The list ends quietly with what it holds.
    }
}

namespace {

// Client and agent lists share this walk; agents are the clients of class "S". A RunError ends the
// list with the lines gathered so far and shows no message.
void ListClients(DataSet& ds, const std::string& typed, PickList& list, bool agentsOnly)
{
    const std::string key(TrimBlanks(typed));
    if (key.empty()) return;
    list.clear();
    try {
        ds.ClientCount = ds.file(RcvFile).count();
        ListByName(
            ds, RcvFile, ds.ClientNameIndex, ds.ClientCount, key, ds.Client,
            [](const ClientRecord& r) { return r.ClientNumber; },
            [&](const ClientRecord& r) { return !agentsOnly || r.ClientClass == "S"; }, ClientLine, list);
    } catch (const RunError&) {
    }
}

} // namespace

void ListClientsByKey(DataSet& ds, const std::string& key, PickList& list) { ListClients(ds, key, list, false); }

void ListAgentsByKey(DataSet& ds, const std::string& key, PickList& list) { ListClients(ds, key, list, true); }

void ListSuppliersByKey(DataSet& ds, const std::string& typed, PickList& list)
{
    const std::string key(TrimBlanks(typed));
    if (key.empty()) return;
    list.clear();
    try {
        ds.SupplierCount = ds.file(PybFile).count();
        ListByName(
            ds, PybFile, ds.SupplierNameIndex, ds.SupplierCount, key, ds.Supplier,
            [](const SupplierRecord& r) { return r.SupplierNumber; }, [](const SupplierRecord&) { return true; },
            [](const SupplierRecord& r) {
                return FormatInteger(r.SupplierNumber, 4) + (r.FodSupplier == "Y" ? " FD " : " US ") +
                       r.SupplierName.str().substr(0, 25);
            },
            list);
    } catch (const RunError&) {
    }
}

void ListInvoicesByKey(DataSet& ds, const std::string& typed, PickList& list)
{
    const std::string key(TrimBlanks(typed));
    if (key.empty()) return;
    list.clear();
    try {
        ds.InvoiceCount = ds.file(InvFile).count();
        // Names of newly saved invoices wait unsorted at the end of the index, so they must be put
        // in place before the walk, or they would be listed out of name order.
        PlaceNewInvoiceNames(ds);
        ListByName(
            ds, InvFile, ds.InvoiceNameIndex, ds.InvoiceCount, key, ds.Invoice,
            [](const InvoiceRecord& r) { return r.InvoiceNumber; }, [](const InvoiceRecord&) { return true; },
            [](const InvoiceRecord& r) { return InvoiceLine(r, 7); }, list);
    } catch (const RunError& e) {
        ReportListError(ds, e);
    }
}

void ListClientInvoices(DataSet& ds, int16_t clientNumber, PickList& list)
{
    if (clientNumber == 0) return;
    list.clear();
    try {
        // Walking the number index from its end puts the highest invoice number first. The index
        // holds no client number, so every counted invoice is read from the file to test it.
        for (int32_t i = Bounded(ds.InvoiceCount, ds.InvoiceIndex.size()); i >= 1; --i) {
            ds.file(InvFile).get(ds.InvoiceIndex(i).RecordNo, ds.Invoice);
            if (ds.Invoice.ClientNumber == clientNumber) list.push_back(InvoiceLine(ds.Invoice, 10));
        }
    } catch (const RunError& e) {
        ReportListError(ds, e);
    }
}

} // namespace vezna
