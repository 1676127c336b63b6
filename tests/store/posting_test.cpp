/*
 * Posts amounts to accounts and checks the result in the raw bytes of acc.dta, the account
 * records, and acd.dta, the ledger. Most tests run on a fixture that loads a test agency; a
 * posting goes in through PostToAccount, PostLedgerLine or a PostingBuilder, and the records are
 * then read back at fixed offsets. These calls share the data set's Detail buffer, so what it
 * holds before a posting matters. Record numbers start at 1, and ledger record 1 is a placeholder,
 * so the first real line is record 2. The last two tests need no files: they check how a sign
 * picks the sides and how counters wrap.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "store/counters.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

using test::DoubleAt;
using test::IntegerAt;

// Offsets in an account record and a ledger line, from their layouts.
using test::AccLen;
using test::AcdLen;
// The twelve month totals do not lie in one run: January to May start at 87, June stands before
// them at 79, July follows May at 127 and December is apart at 192. Adding 8 bytes a month to
// OffJanuary therefore works up to May: March is 87 + 2 * 8 = 103. The future totals do run
// unbroken from 506, so future March is 522.
constexpr size_t OffDebitTotal = 22, OffCreditTotal = 30, OffBalance = 63, OffJune = 79, OffJanuary = 87,
                 OffJuly = 127, OffDecember = 192, OffFutureTotal = 200, OffFutureJanuary = 506;

struct Posting : ::testing::Test {
    void SetUp() override
    {
        a.load(); // 15-03-24: year-end 28-02-25
        // Starts each test with a zeroed entry buffer, so a mark or check number in a ledger line
        // can come only from the test itself.
        a.ds.Detail = AccountDetailRecord{};
    }
    // The bytes of an account's record as it stands in acc.dta.
    std::string account(int16_t number)
    {
        // EXPECT reports a missing account but does not stop, since ASSERT cannot be used in a
        // function that returns a value. The record read after such a failure means nothing.
        int32_t recordNo = 0;
        EXPECT_TRUE(FindAccount(a.ds, number, &recordNo)) << number;
        return test::RecordAt(a.bytes("acc.dta"), AccLen, static_cast<size_t>(recordNo));
    }
    std::string line(size_t n) { return test::RecordAt(a.bytes("acd.dta"), AcdLen, n); }
    size_t lines() { return a.bytes("acd.dta").size() / AcdLen; }
    bool post(int16_t acct, double amount, const char* date, const char* side, int16_t journal = 7)
    {
        // The date goes in twice, through the shared buffer and as the argument, so the two agree
        // for every posting made with this helper.
        a.ds.Detail.EntryDate = date;
        return PostToAccount(a.ds, acct, amount, date, side, "Q", "TEST LINE", "REF1", journal);
    }
    test::Agency a;
};

TEST_F(Posting, DebitToAnExpenseRaisesItAndLowersCurrentEarnings)
{
    EXPECT_TRUE(post(660, 100, "10-03-24", "D"));
    const std::string wages = account(660);
    EXPECT_EQ(DoubleAt(wages, OffDebitTotal), 100);
    EXPECT_EQ(DoubleAt(wages, OffBalance), 100);
    EXPECT_EQ(DoubleAt(wages, OffJanuary + 2 * 8), 100); // March
    // The same debit is repeated on account 360. Its balance grows with credits, so 100 on the
    // debit side leaves 0 - 100 = -100, while the debit total itself stays positive.
    const std::string earnings = account(360);
    EXPECT_EQ(DoubleAt(earnings, OffDebitTotal), 100);
    EXPECT_EQ(DoubleAt(earnings, OffBalance), -100);
    EXPECT_EQ(DoubleAt(earnings, OffJanuary + 2 * 8), -100);
}

TEST_F(Posting, CreditToRevenueRaisesItAndCurrentEarnings)
{
    post(440, 100, "10-03-24", "C");
    EXPECT_EQ(DoubleAt(account(440), OffCreditTotal), 100);
    EXPECT_EQ(DoubleAt(account(440), OffBalance), 100);
    EXPECT_EQ(DoubleAt(account(360), OffBalance), 100);
    EXPECT_EQ(DoubleAt(account(360), OffCreditTotal), 100);
}

// A debit raises an asset (120) and lowers a liability (220); a credit does the opposite. Equity
// (359) behaves like a liability.
TEST_F(Posting, BalanceSenseByClass)
{
    struct Case {
        int16_t account;
        const char* side;
        double balance;
    } cases[] = {{120, "D", 50}, {120, "C", -50}, {220, "C", 50}, {220, "D", -50}, {359, "C", 50}};
    for (const auto& c : cases) {
        // A new agency for each case, because 120 and 220 come up twice: on shared files the
        // second posting would bring the balance back from 50 to 0.
        test::Agency fresh;
        fresh.load();
        fresh.ds.Detail.EntryDate = "10-03-24";
        PostToAccount(fresh.ds, c.account, 50, "10-03-24", c.side, "", "", "", 0);
        int32_t r = 0;
        ASSERT_TRUE(FindAccount(fresh.ds, c.account, &r));
        EXPECT_EQ(DoubleAt(test::RecordAt(fresh.bytes("acc.dta"), AccLen, r), OffBalance), c.balance)
            << c.account << c.side;
        EXPECT_EQ(DoubleAt(test::RecordAt(fresh.bytes("acc.dta"), AccLen, r), OffJanuary + 16), c.balance);
    }
}

TEST_F(Posting, FirstLineOfAnEmptyLedgerFollowsItsPlaceholder)
{
    post(120, 250.75, "10-03-24", "D", 12);
    // One posting into an empty ledger writes two records, the placeholder and the line itself.
    ASSERT_EQ(lines(), 2u);
    const std::string placeholder = line(1), first = line(2);
    EXPECT_EQ(IntegerAt(placeholder, 8), 0);
    EXPECT_EQ(DoubleAt(placeholder, 56), 0);
    EXPECT_EQ(DoubleAt(placeholder, 64), 0);
    EXPECT_EQ(IntegerAt(placeholder, 77), 0);

    EXPECT_EQ(first.substr(0, 8), "10-03-24");
    EXPECT_EQ(IntegerAt(first, 8), 120);
    EXPECT_EQ(first.substr(10, 10), "REF1      ");
    EXPECT_EQ(first.substr(24, 32), "TEST LINE" + std::string(23, ' '));
    EXPECT_EQ(DoubleAt(first, 56), 250.75);
    EXPECT_EQ(DoubleAt(first, 64), 0);
    // Three fields of one byte: class A and type R of account 120, then the "Q" that the helper
    // passes.
    EXPECT_EQ(first.substr(72, 3), "ARQ");
    EXPECT_EQ(IntegerAt(first, 75), 0);
    EXPECT_EQ(IntegerAt(first, 77), 12);
    // The count in memory includes the placeholder, so it matches the number of records in the
    // file.
    EXPECT_EQ(a.ds.DetailCount, 2);
}

TEST_F(Posting, SubAccountsRepeatOnTheirTotalsAccount)
{
    // Account 266 is a sub-account with 265 as its totals account, so one posting writes two
    // lines, the sub-account's first. Both are liabilities, hence -30 on each for a debit of 30.
    post(266, 30, "10-03-24", "D");
    ASSERT_EQ(lines(), 3u);
    EXPECT_EQ(IntegerAt(line(2), 8), 266);
    EXPECT_EQ(IntegerAt(line(3), 8), 265);
    EXPECT_EQ(line(2).substr(72, 2), "LS");
    EXPECT_EQ(line(3).substr(72, 2), "LR");
    EXPECT_EQ(DoubleAt(account(266), OffBalance), -30);
    EXPECT_EQ(DoubleAt(account(265), OffBalance), -30);

    post(231, 40, "10-03-24", "C");
    EXPECT_EQ(DoubleAt(account(231), OffBalance), 40);
    EXPECT_EQ(DoubleAt(account(250), OffBalance), 40);
    EXPECT_EQ(DoubleAt(account(360), OffBalance), 0); // liabilities do not reach earnings
}

TEST_F(Posting, CurrentEarningsItselfGetsNoLedgerLine)
{
    // False here means that no ledger line was written, not that nothing changed: the balance of
    // 360 still moves by 80.
    EXPECT_FALSE(post(360, 80, "10-03-24", "C"));
    EXPECT_EQ(DoubleAt(account(360), OffBalance), 80);
    EXPECT_EQ(lines(), 1u); // only the placeholder
}

TEST_F(Posting, MonthBucketsAndTheFuture)
{
    post(660, 6, "15-06-24", "D");
    post(660, 12, "15-12-24", "D");
    post(660, 7, "01-07-24", "D");
    post(660, 1, "28-02-25", "D"); // the year-end itself is still current
    // March 2025 would fall into the same bucket as March 2024, so an amount dated after the
    // year-end goes to the future totals instead.
    post(660, 5, "01-03-25", "D"); // after the year-end
    const std::string r = account(660);
    EXPECT_EQ(DoubleAt(r, OffJune), 6);
    EXPECT_EQ(DoubleAt(r, OffDecember), 12);
    EXPECT_EQ(DoubleAt(r, OffJuly), 7);
    EXPECT_EQ(DoubleAt(r, OffJanuary + 8), 1);         // February
    EXPECT_EQ(DoubleAt(r, OffJanuary + 16), 0);        // March of the current year untouched
    EXPECT_EQ(DoubleAt(r, OffFutureTotal), 5);
    EXPECT_EQ(DoubleAt(r, OffFutureJanuary + 16), 5);  // future March
    // 6 + 12 + 7 + 1 + 5 = 31.
    EXPECT_EQ(DoubleAt(r, OffBalance), 31);            // the balance includes the future
    EXPECT_EQ(DoubleAt(account(360), OffFutureTotal), -5);

    a.ds.Defaults.YearEndKey = 0; // no year-end: everything is current
    post(660, 5, "01-03-25", "D");
    EXPECT_EQ(DoubleAt(account(660), OffJanuary + 16), 5);
    // Still the 5 posted before the year-end was removed; the second posting went to the current
    // March bucket.
    EXPECT_EQ(DoubleAt(account(660), OffFutureTotal), 5);
}

TEST_F(Posting, ABlankDateIsToday)
{
    a.ds.Detail.EntryDate = "        ";
    PostToAccount(a.ds, 120, 5, "", "D", "", "X", "", 0);
    EXPECT_EQ(line(2).substr(0, 8), "15-03-24");
    // The month comes from the date filled in, not from the blank one passed: the amount lands in
    // March.
    EXPECT_EQ(DoubleAt(account(120), OffJanuary + 16), 5);
}

TEST_F(Posting, UnknownAccountOrSidePostsNothing)
{
    // Comparing the whole file also catches a stray change to account 360, which an expense
    // posting would normally reach.
    const std::string acc = a.bytes("acc.dta");
    a.messages.expect("Account 546 Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    EXPECT_FALSE(post(546, 10, "10-03-24", "D"));
    EXPECT_FALSE(post(660, 10, "10-03-24", "X"));
    EXPECT_FALSE(post(660, 10, "10-03-24", ""));
    EXPECT_EQ(a.bytes("acc.dta"), acc);
    // A refused posting does not even create the placeholder.
    EXPECT_EQ(a.dir.size("acd.dta"), 0);
}

TEST_F(Posting, SubAccountWithoutItsTotalsAccountStillReachesEarnings)
{
    // An expense sub-account whose totals account does not exist.
    a.ds.closeAll();
    AccountRecord orphan{};
    ClearAccountRecord(orphan);
    orphan.AccountNumber = 690;
    orphan.AccountName = "ORPHAN EXPENSE";
    orphan.AccountClass = "E";
    orphan.AccountType = "S";
    orphan.TotalsAccount = 695;
    std::string acc = a.bytes("acc.dta");
    acc.append(reinterpret_cast<const char*>(&orphan), sizeof orphan);
    a.dir.writeBytes("acc.dta", acc);
    a.load();
    post(690, 25, "10-03-24", "D");
    EXPECT_EQ(DoubleAt(account(690), OffBalance), 25);
    EXPECT_EQ(DoubleAt(account(360), OffBalance), -25);
    // The placeholder and the line of 690; the missing account 695 gets none.
    EXPECT_EQ(lines(), 2u);
}

TEST_F(Posting, LedgerLinesCarryTheJournalNumberOnTheFirstLineWritten)
{
    int16_t journal = TakeJournalNumber(a.ds);
    EXPECT_EQ(journal, 1);
    a.ds.Detail.EntryDate = "10-03-24";
    // An amount of 0.003 is too small to be written, while -0.0031 below is written, so the limit
    // applies to the size without the sign. The journal number is passed by reference and drops to
    // 0 once a line has used it; a skipped line leaves it alone.
    PostLedgerLine(a.ds, 120, 0.003, "10-03-24", "D", "", "SKIPPED", "", journal);
    EXPECT_EQ(journal, 1);
    a.messages.expect("Account 999 Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    PostLedgerLine(a.ds, 999, 10, "10-03-24", "D", "", "UNKNOWN", "", journal);
    EXPECT_EQ(journal, 1);
    PostLedgerLine(a.ds, 360, 10, "10-03-24", "C", "", "EARNINGS", "", journal);
    EXPECT_EQ(journal, 1); // no line was written for 360
    PostLedgerLine(a.ds, 120, -0.0031, "10-03-24", "D", "", "FIRST", "", journal);
    EXPECT_EQ(journal, 0);
    PostLedgerLine(a.ds, 440, 10, "10-03-24", "C", "", "SECOND", "", journal);
    ASSERT_EQ(lines(), 3u);
    EXPECT_EQ(IntegerAt(line(2), 77), 1);
    EXPECT_EQ(IntegerAt(line(3), 77), 0);
    // The number taken stays stored in the defaults record.
    EXPECT_EQ(test::IntegerAt(a.bytes("dfl.dta"), 271), 1);
}

// One entry's lines share the buffer cleared when the entry starts: a mark
// left in it by earlier work never reaches them, and every line keeps the
// entry's date, bank flag and check number. A negative amount goes on the
// other side, and the journal number waits for the first line written.
TEST_F(Posting, AnEntryWritesItsLinesFromOneClearedBuffer)
{
    a.ds.Detail.RemittedMark = 100;
    a.ds.Detail.CheckNumber = 77;
    int16_t journal = TakeJournalNumber(a.ds);
    ASSERT_EQ(journal, 1);
    PostingBuilder entry(a.ds, "10-03-24", "Q", "SMITH", "1234", 1234, journal);
    // Too small to write, so the journal number is still waiting for the next line.
    entry.post(120, 0.002, Side::Debit);
    entry.post(120, -40, Side::Debit);
    // A new reference or description applies to later lines; the line already written keeps "1234"
    // and SMITH.
    entry.refer("");
    entry.describe("JONES");
    entry.post(220, -40, Side::Credit);
    entry.post(220, 15.5, Side::Credit);

    struct Want {
        int16_t account;
        const char *reference, *description;
        double debit, credit;
        char cls;
        int16_t journal;
    } want[] = {
        {120, "1234      ", "SMITH", 0, 40, 'A', 1},
        {220, "          ", "JONES", 40, 0, 'L', 0},
        {220, "          ", "JONES", 0, 15.5, 'L', 0},
    };
    ASSERT_EQ(lines(), 4u); // the placeholder and three lines
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const std::string l = line(i + 2);
        const Want& w = want[i];
        EXPECT_EQ(test::TextAt(l, 0, 8), "10-03-24");
        EXPECT_EQ(IntegerAt(l, 8), w.account);
        EXPECT_EQ(test::TextAt(l, 10, 10), w.reference);
        EXPECT_EQ(test::LongAt(l, 20), 1234);
        EXPECT_EQ(test::TextAt(l, 24, 32), (w.description + std::string(32 - std::strlen(w.description), ' ')));
        EXPECT_EQ(DoubleAt(l, 56), w.debit);
        EXPECT_EQ(DoubleAt(l, 64), w.credit);
        EXPECT_EQ(l[72], w.cls);
        EXPECT_EQ(l[74], 'Q');
        // The mark is 0, not the 100 left in the buffer before the entry began.
        EXPECT_EQ(IntegerAt(l, 75), 0);
        EXPECT_EQ(IntegerAt(l, 77), w.journal);
    }
}

TEST(PostingSides, SignGivesTheSides)
{
    struct Case {
        double in, amount;
        // Zero goes with the negative amounts: credit first, debit second.
        const char *first, *second;
    } cases[] = {{12.5, 12.5, "D", "C"}, {-12.5, 12.5, "C", "D"}, {0, 0, "C", "D"}};
    for (const auto& c : cases) {
        const PostingSides s = SetPostingSides(c.in);
        EXPECT_EQ(s.amount, c.amount);
        EXPECT_EQ(s.first, c.first);
        EXPECT_EQ(s.second, c.second);
    }
}

TEST(Counters, WrapWithoutOverflow)
{
    struct Case {
        int16_t value, wrapAbove, restart, next;
    } cases[] = {
        {1, 30000, 1, 2}, {29999, 30000, 1, 30000}, {30000, 30000, 1, 1}, {32767, 30000, 1, 1},
        {31000, 31000, 100, 100}, {32767, 32767, 1, 1}, {0, 30000, 1, 1},
    };
    // A value at or above wrapAbove gives the restart value, others go up by one: 29999 becomes
    // 30000, and 30000 becomes 1. Comparing before adding matters at 32767, where one more would
    // not fit in 16 bits.
    for (const auto& c : cases) EXPECT_EQ(AdvanceCounter(c.value, c.wrapAbove, c.restart), c.next) << c.value;
}

} // namespace
} // namespace vezna
