#pragma once
// The date a receivables posting carries: the date typed, or today when the
// field does not begin with a number (left blank).
#include <string>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/text.h"

namespace vezna {

inline std::string PostingDate(const DataSet& ds, const std::string& typed)
{
    const std::string date(TrimBlanks(typed));
    if (date.empty() || date[0] < '0' || date[0] > '9') return TodayDMY(*ds.clock);
    return date;
}

} // namespace vezna
