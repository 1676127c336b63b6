#pragma once
// Reading a whole data file with few reads: the reports, the settlements and
// the lists walk every record of a file, and a read for each record would
// cost many times the plain read of the bytes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "store/dataset.h"
#include "store/recordfile.h"

namespace vezna {

// Calls f(recordNo, record) for records 1 .. count, in file order, a block
// of records at a time.
template <class R, class F>
void ForEachRecord(const RecordFile& file, int32_t count, F&& f)
{
    constexpr int32_t Block = 2048;
    std::vector<R> buf(static_cast<size_t>(std::min(Block, std::max(count, 0))));
    for (int32_t first = 1; first <= count; first += Block) {
        const int32_t n = std::min(Block, count - first + 1);
        file.readRange(first, n, buf.data());
        for (int32_t i = 0; i < n; ++i) f(first + i, static_cast<const R&>(buf[static_cast<size_t>(i)]));
    }
}

// The same over the records the file's length counts now.
template <class R, class F>
void ForEachRecord(const RecordFile& file, F&& f)
{
    ForEachRecord<R>(file, file.count(), std::forward<F>(f));
}

// The same over a file of the data set, by its number.
template <class R, class F>
void ForEachRecord(DataSet& ds, int fileNumber, F&& f)
{
    ForEachRecord<R>(ds.file(fileNumber), std::forward<F>(f));
}

// Calls f(recordNo, record) for each of the given record numbers, which
// ascend, in that order: a block of records is read from each wanted record
// on, so a report that wants most of a file reads it a block at a time and
// one that wants a few reads only those. Records past the end read as zero
// bytes.
template <class R, class F>
void ForEachChosenRecord(const RecordFile& file, const std::vector<int32_t>& recordNos, F&& f)
{
    constexpr int32_t Block = 2048;
    std::vector<R> buf;
    for (size_t i = 0; i < recordNos.size();) {
        const int32_t first = recordNos[i];
        size_t j = i + 1;
        while (j < recordNos.size() && recordNos[j] - first < Block) ++j;
        const int32_t n = recordNos[j - 1] - first + 1;
        if (buf.size() < static_cast<size_t>(n)) buf.resize(static_cast<size_t>(n));
        file.readRange(first, n, buf.data());
        for (; i < j; ++i) f(recordNos[i], static_cast<const R&>(buf[static_cast<size_t>(recordNos[i] - first)]));
    }
}

// A whole file in one read, into records left uninitialised until then, for
// a pass that keeps pointers to records while it works.
template <class R>
struct WholeFile {
    explicit WholeFile(const RecordFile& file) : count(file.count()), records(new R[static_cast<size_t>(count)])
    {
        if (count > 0) file.readRange(1, count, records.get());
    }
    const R* begin() const { return records.get(); }
    const R* end() const { return records.get() + count; }
    int32_t count;
    std::unique_ptr<R[]> records;
};

// Every record of the file, in record order (record r at r - 1).
template <class Record>
std::vector<Record> ReadAllRecords(DataSet& ds, int fileNumber)
{
    RecordFile& f = ds.file(fileNumber);
    const int32_t count = f.count();
    std::vector<Record> all(static_cast<size_t>(std::max(count, 0)));
    if (count > 0) f.readRange(1, count, all.data());
    return all;
}

// What a listing takes of a file's records, in the order of one of the
// file's indexes (number or name), the file read a block at a time:
// keep(record, kept) fills in what the listing needs of a record and says
// whether it is taken. Index entries past the file's end are passed over.
template <class Record, class Kept, class Entry, class Keep>
std::vector<Kept> KeptInIndexOrder(DataSet& ds, int fileNumber, const Index1<Entry>& index, Keep&& keep)
{
    const int32_t count = ds.file(fileNumber).count();
    std::vector<int32_t> place(static_cast<size_t>(std::max(count, 0)) + 1, -1);
    const std::vector<Entry>& entries = index.items();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int32_t r = entries[i].RecordNo;
        if (r >= 1 && r <= count) place[static_cast<size_t>(r)] = static_cast<int32_t>(i);
    }
    // Each record has one place in the index, so what is kept is counted
    // out by place: only the places are ordered, never the kept values.
    std::vector<Kept> taken;
    std::vector<int32_t> keptAt(entries.size(), -1);
    ForEachRecord<Record>(ds, fileNumber, [&](int32_t recordNo, const Record& record) {
        if (recordNo > count || place[static_cast<size_t>(recordNo)] < 0) return;
        Kept kept{};
        if (!keep(record, kept)) return;
        keptAt[static_cast<size_t>(place[static_cast<size_t>(recordNo)])] = static_cast<int32_t>(taken.size());
        taken.push_back(std::move(kept));
    });
    std::vector<Kept> inOrder;
    inOrder.reserve(taken.size());
    for (const int32_t k : keptAt)
        if (k >= 0) inOrder.push_back(std::move(taken[static_cast<size_t>(k)]));
    return inOrder;
}

} // namespace vezna
