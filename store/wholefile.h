#pragma once
// Reading a whole data file with few reads: the reports, the settlements and
// the lists walk every record of a file, and a read for each record would
// cost many times the plain read of the bytes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

} // namespace vezna
