#pragma once
// Walking a data file in record order, a block of records at a time: the
// reports read every ledger line, invoice, payable or receipt, often tens of
// thousands of them.
#include <algorithm>
#include <cstdint>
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

} // namespace vezna
