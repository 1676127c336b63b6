#pragma once
// The general ledger of every account over the generated year, produced into
// a sink with the display window's layout, beside reading acd.dta whole.
#include <functional>
#include <string>

#include "platform/report_sink.h"

namespace vezna {
class DataSet;
}

namespace vezna::bench {

// Seconds, the median of `runs`; each run writes into the sink `fresh`
// returns, made before the clock starts.
double GeneralLedgerSeconds(DataSet& ds, const std::function<ReportSink&()>& fresh, int runs = 5);
// The general journal over the same dates, timed the same way.
double GeneralJournalSeconds(DataSet& ds, const std::function<ReportSink&()>& fresh, int runs = 5);

} // namespace vezna::bench
