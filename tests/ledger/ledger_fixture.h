#pragma once
// What the ledger tests share: a sink that records what a report writes, and
// an agency with the default chart whose files can be read back as bytes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/report_sink.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/posting.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"
#include "tests/support/texts.h"

namespace vezna::test {

// Keeps every line with its page and emphasis, as paper or as the display.
class RecordingSink final : public ReportSink {
public:
    explicit RecordingSink(bool paper) : paper_(paper) {}
    bool isPaper() const override { return paper_; }
    void addLine(std::string_view text) override
    {
        lines.emplace_back(text);
        page.push_back(pages);
        boldLine.push_back(bold_);
    }
    void newPage() override { ++pages; }
    void setBold(bool on) override { bold_ = on; }
    void setTitle(std::string_view text) override { title = text; }

    std::vector<std::string> lines;
    std::vector<int> page;      // page index of each line
    std::vector<bool> boldLine; // emphasis of each line
    int pages = 0;              // page breaks so far
    std::string title;          // the display window's caption

private:
    bool paper_;
    bool bold_ = false;
};

// The lines without the top margin of the first page.
inline std::vector<std::string> Without(const std::vector<std::string>& lines, size_t leading)
{
    return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(leading, lines.size())), lines.end());
}

// Offsets in the layouts of acc.dta, acd.dta and dfl.dta.
namespace acc {
constexpr size_t Number = 0, Totals = 2, Class = 4, Type = 5, DebitTotal = 22, CreditTotal = 30, Name = 38,
                 Balance = 63, Purge = 191;
}
namespace acd {
constexpr size_t Date = 0, Account = 8, Reference = 10, Check = 20, Description = 24, Debit = 56, Credit = 64,
                 Class = 72, Type = 73, BankFlag = 74, Remitted = 75, Journal = 77;
}
constexpr size_t DflJournalNumber = 271;

// An agency after its first load: the default chart, a December year-end,
// today 15-03-24.
struct LedgerAgency : ::testing::Test {
    void SetUp() override
    {
        a.load();
        a.ds.Defaults.AgencyName = "SUNNY TRAVEL";
        a.ds.Defaults.YearEndKey = DateKey("31-12-24");
        a.ds.Defaults.JournalNumber = 40;
        WriteDefaults(a.ds);
    }

    std::string accBytes() const { return a.bytes("acc.dta"); }
    std::string acdBytes() const { return a.bytes("acd.dta"); }
    std::string dflBytes() const { return a.bytes("dfl.dta"); }
    std::string accountRecord(int16_t number)
    {
        int32_t recordNo = 0;
        EXPECT_TRUE(FindAccount(a.ds, number, &recordNo)) << number;
        return RecordAt(accBytes(), AccLen, static_cast<size_t>(recordNo));
    }
    double balance(int16_t number) { return DoubleAt(accountRecord(number), acc::Balance); }
    std::string line(size_t n) const { return RecordAt(acdBytes(), AcdLen, n); }
    size_t lineCount() const { return acdBytes().size() / AcdLen; }
    int16_t journalNumberOnFile() const { return IntegerAt(dflBytes(), DflJournalNumber); }

    // One posting through the ledger's only road, with a check number and a
    // bank flag where the test needs them.
    void post(int16_t account, double amount, const char* date, const char* side, const char* bankFlag = "I",
              const char* description = "TEST", const char* reference = "REF", int32_t check = 0,
              int16_t journal = 0)
    {
        ClearAccountDetailRecord(a.ds.Detail);
        a.ds.Detail.EntryDate = date;
        a.ds.Detail.CheckNumber = check;
        PostToAccount(a.ds, account, amount, date, side, bankFlag, description, reference, journal);
    }

    Agency a;
};

} // namespace vezna::test
