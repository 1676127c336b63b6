#pragma once
// Walking a data file in record order, a block of records at a time: the
// reports read every ledger line, invoice, payable or receipt, often tens of
// thousands of them.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "store/dataset.h"

namespace vezna {

// Calls visit(recordNo, record) for records 1 .. the count the file's length
// gives now.
template <class Record, class Visit>
void ForEachRecord(DataSet& ds, int fileNumber, Visit&& visit)
{
    RecordFile& f = ds.file(fileNumber);
    const int32_t count = f.count();
    constexpr int32_t Block = 2048;
    std::vector<Record> block(static_cast<size_t>(std::min(count, Block)));
    for (int32_t first = 1; first <= count; first += Block) {
        const int32_t n = std::min(Block, count - first + 1);
        f.readRange(first, n, block.data());
        for (int32_t i = 0; i < n; ++i) visit(first + i, block[static_cast<size_t>(i)]);
    }
}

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
    std::vector<std::pair<int32_t, Kept>> taken;
    ForEachRecord<Record>(ds, fileNumber, [&](int32_t recordNo, const Record& record) {
        if (recordNo > count || place[static_cast<size_t>(recordNo)] < 0) return;
        Kept kept{};
        if (keep(record, kept)) taken.emplace_back(place[static_cast<size_t>(recordNo)], std::move(kept));
    });
    std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Kept> inOrder;
    inOrder.reserve(taken.size());
    for (auto& t : taken) inOrder.push_back(std::move(t.second));
    return inOrder;
}

} // namespace vezna
