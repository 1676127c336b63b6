// Many random balanced journal entries over the default chart: the balance
// sheet balances to the cent and the income statement's income is the year
// to date of current earnings, whatever the fiscal year.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "ledger/reports.h"
#include "store/loading.h"
#include "store/periods.h"
#include "tests/ledger/ledger_fixture.h"

namespace vezna {
namespace {

// The chart's accounts that a journal entry may name (all but 360).
const int16_t Chart[] = {100, 101, 102, 103, 104, 105, 110, 120, 121, 220, 221, 230, 231, 232, 233,
                         234, 235, 240, 241, 250, 265, 266, 359, 440, 445, 470, 505, 510, 515, 520,
                         525, 530, 540, 545, 660, 661, 662, 663, 664, 665, 670, 680};

// The cents a report column shows (blanks are 0).
long long Cents(const std::string& column)
{
    // Works in whole cents so that the comparisons are exact. The product is rounded, not cut,
    // because an amount such as 1.15 times 100 can fall just below the whole number in binary.
    const std::string_view t = TrimBlanks(column);
    return t.empty() ? 0 : std::llround(std::stod(std::string(t)) * 100);
}

std::string Find(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return l;
    // Records the failure without stopping the test. The 100 blanks keep the callers' substr calls
    // in range, the furthest being 67 + 11 = 78, and Cents reads them as 0.
    ADD_FAILURE() << "no line " << start;
    return std::string(100, ' ');
}

// The test's own record of a posted line, kept apart from the ledger so that the income can be
// worked out a second way. One of the two amounts is 0, depending on the side.
struct Posted {
    int month; // 1..12
    int year;  // 2023 or 2024
    char accountClass;
    long long debitCents;
    long long creditCents;
};

// Posts 150 random entries once, then prints the statements under two year-ends from the same
// postings. Income is checked three ways: the printed column, the amount held for current
// earnings, and a sum over the entries.
TEST(LedgerProperty, RandomBalancedEntriesKeepTheStatementsConsistent)
{
    test::Agency a;
    a.load();
    a.ds.Defaults.AgencyName = "SUNNY TRAVEL";
    // The fixed seed repeats the same entries from run to run, so a failure can be reproduced.
    std::mt19937 random(20240315);
    std::vector<Posted> posted;

    for (int entry = 0; entry < 150; ++entry) {
        PendingJournal journal;
        JournalForm form;
        const int month = std::uniform_int_distribution<int>(0, 8)(random); // Jul 2023 .. Mar 2024
        // Turns 0..8 into calendar months from July: 0 gives 7, 5 gives 12, 6 wraps to 1 and 8
        // gives 3. Months from 7 up therefore belong to 2023.
        const int calendar = (month + 6) % 12 + 1;
        const int year = calendar >= 7 ? 2023 : 2024;
        // Stops at 28 so that the date exists in February too.
        const int day = std::uniform_int_distribution<int>(1, 28)(random);
        char date[24];
        std::snprintf(date, sizeof date, "%02d-%02d-%02d", day, calendar, year % 100);
        form.date = date;
        form.description = "RANDOM ENTRY";
        form.reference = std::to_string(entry);

        const int lines = std::uniform_int_distribution<int>(1, 5)(random);
        auto pick = [&] { return Chart[std::uniform_int_distribution<size_t>(0, std::size(Chart) - 1)(random)]; };
        for (int i = 0; i < lines; ++i) {
            long long cents = std::uniform_int_distribution<long long>(1, 500000)(random);
            // About one amount in three is negative, so that entries go through with either sign.
            if (random() % 3 == 0) cents = -cents;
            form.number = std::to_string(pick());
            char amount[24];
            std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(cents) / 100);
            form.amount = amount;
            ASSERT_TRUE(AddJournalEntry(a.ds, journal, form)) << form.amount;
        }
        // The last line takes the amount the window offers to balance it.
        const int16_t last = pick();
        // Brings the account into a.ds.Account, whose class the preset below needs.
        ASSERT_TRUE(FindAccount(a.ds, last));
        form.number = std::to_string(last);
        form.amount = JournalAmountPreset(journal, a.ds.Account.AccountClass.str());
        if (!form.amount.empty()) {
            ASSERT_TRUE(AddJournalEntry(a.ds, journal, form));
        }

        // Read from the slots and not from the form, since the slots hold the side each amount
        // ended up on.
        for (const JournalSlot& s : journal.slots) {
            if (!s.used()) continue;
            ASSERT_TRUE(FindAccount(a.ds, s.account));
            const long long c = std::llround(s.amount * 100);
            posted.push_back({calendar, year, a.ds.Account.AccountClass.c[0], s.side == "D" ? c : 0, s.side == "C" ? c : 0});
        }
        ASSERT_TRUE(PostJournal(a.ds, journal, form)) << entry;
    }

    // The December year starts in January 2024 and leaves out the 2023 entries; the June year
    // starts in July 2023 and takes in the whole range.
    struct YearEnd {
        const char* key;
        int firstMonth; // the fiscal months up to March, as (year, month) from here
        int firstYear;
    } yearEnds[] = {{"31-12-24", 1, 2024}, {"30-06-24", 7, 2023}};
    for (const YearEnd& ye : yearEnds) {
        // Only the year-end in memory changes. Nothing is posted again, so the reports must
        // regroup the same months.
        a.ds.Defaults.YearEndKey = DateKey(ye.key);
        LedgerReportParams p;
        p.month = "MAR";

        test::RecordingSink sheet(true);
        PrintBalanceSheet(a.ds, p, sheet);
        const long long assets = Cents(Find(sheet.lines, "     TOTAL ASSETS").substr(43, 11));
        const long long other = Cents(Find(sheet.lines, "     TOTAL LIABILITIES AND EQUITY").substr(43, 11));
        EXPECT_EQ(assets, other) << ye.key;
        EXPECT_EQ(Cents(Find(sheet.lines, "     TOTAL ASSETS").substr(57, 11)),
                  Cents(Find(sheet.lines, "     TOTAL LIABILITIES AND EQUITY").substr(57, 11)));

        test::RecordingSink income(true);
        PrintIncomeStatement(a.ds, p, income);
        const long long ytdIncome = Cents(Find(income.lines, "     INCOME      ").substr(67, 11));

        ASSERT_TRUE(FindAccount(a.ds, CurrentEarnings));
        std::string month = "MAR", label;
        double ytd = 0, monthAmount = 0;
        GetPeriodAmounts("A", month, ytd, label, monthAmount, a.ds.Account, a.ds.Defaults.YearEndKey);
        EXPECT_EQ(ytdIncome, std::llround(ytd * 100)) << ye.key;

        // And both from the entries themselves: revenue credits less debits,
        // less expense debits over credits, in the fiscal months to March.
        long long expected = 0;
        for (const Posted& l : posted) {
            // Year times 12 plus month puts the months on one scale. November 2023 is 24287:
            // before January 2024 at 24289, so outside the December year, but after July 2023 at
            // 24283, so inside the June year.
            const bool inYear = l.year * 12 + l.month >= ye.firstYear * 12 + ye.firstMonth && l.year * 12 + l.month <= 2024 * 12 + 3;
            if (!inYear) continue;
            if (l.accountClass == 'R') expected += l.creditCents - l.debitCents;
            if (l.accountClass == 'E') expected -= l.debitCents - l.creditCents;
        }
        EXPECT_EQ(ytdIncome, expected) << ye.key;
        // With an expected income of 0, blank columns would also pass the comparisons above.
        EXPECT_NE(expected, 0) << "the entries reached revenue and expense";
    }
}

} // namespace
} // namespace vezna
