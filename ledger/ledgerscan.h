#pragma once
// Scans of the ledger for the reports: the ledger lines in record order, a
// block at a time (often several hundred thousand of them), and the accounts
// in account-number order.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/dataset.h"
#include "store/wholefile.h"

namespace vezna {

// The ledger lines, with DetailCount recomputed from the file's length.
template <class Visit>
void ForEachLedgerLine(DataSet& ds, Visit&& visit)
{
    ds.DetailCount = ds.file(AcdFile).count();
    ForEachRecord<AccountDetailRecord>(ds.file(AcdFile), ds.DetailCount, visit);
}

// The accounts in account-number order, as the number index gives it, over
// the records the file's length counts now.
inline std::vector<AccountRecord> AccountsInOrder(DataSet& ds)
{
    std::vector<AccountRecord> byRecord;
    ForEachRecord<AccountRecord>(ds.file(AccFile), [&](int32_t, const AccountRecord& r) { byRecord.push_back(r); });
    const int32_t count = static_cast<int32_t>(byRecord.size());
    std::vector<AccountRecord> ordered;
    ordered.reserve(byRecord.size());
    for (int32_t i = 1, n = std::min(count, ds.AccountIndex.size()); i <= n; ++i) {
        const int32_t r = ds.AccountIndex(i).RecordNo;
        if (r >= 1 && r <= count) ordered.push_back(byRecord[static_cast<size_t>(r - 1)]);
    }
    return ordered;
}

} // namespace vezna
