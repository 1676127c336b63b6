#pragma once
// The general ledger of every account over the generated year, produced into
// a sink with the display window's layout, beside reading acd.dta whole.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report_sink.h"

namespace vezna {
class DataSet;
}

namespace vezna::bench {

// A report's display lines kept in memory as the display window's list keeps
// them: their texts one after the other in one store, the blanks that end a
// line as a count. The store is kept from run to run, as the warm read's
// buffer is.
class KeptLines final : public ReportSink {
public:
    bool isPaper() const override { return false; }
    void addLine(std::string_view line) override;
    size_t size() const { return lines_.size(); }
    void clear();

private:
    struct Entry {
        size_t at;
        uint32_t length;
        uint32_t blanks;
    };
    std::vector<char> text_;
    std::vector<Entry> lines_;
};

// Seconds, the median of `runs`; each run writes into the sink `fresh`
// returns, made before the clock starts.
double GeneralLedgerSeconds(DataSet& ds, const std::function<ReportSink&()>& fresh, int runs = 5);
// The general journal over the same dates, timed the same way.
double GeneralJournalSeconds(DataSet& ds, const std::function<ReportSink&()>& fresh, int runs = 5);

} // namespace vezna::bench
