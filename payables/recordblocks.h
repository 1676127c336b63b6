#pragma once
// Walking a whole data file in large blocks: the small balances, the ticket
// settlement and the commission breakdown read every payable or invoice, and
// a read for each record would cost many times the plain read of the bytes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/recordfile.h"

namespace vezna {

// Calls f(recordNo, record) for records 1 .. count, in file order.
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

} // namespace vezna
