/*
 * Covers SaveBalanceAdjustment, which posts the amount in a form as a single journal line that
 * raises or lowers one account. The sign of the amount and the account's own side decide between
 * debit and credit. The form is checked before a journal number is taken, so a refusal leaves the
 * files alone, while an accepted form uses up a number even when its amount is too small to post.
 */
#include <gtest/gtest.h>

#include "ledger/adjustment.h"
#include "tests/ledger/ledger_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::DoubleAt;
using test::IntegerAt;
using test::TextAt;
namespace acd = test::acd;

struct Adjustment : test::LedgerAgency {
    AdjustmentForm form(const char* account, const char* amount)
    {
        AdjustmentForm f;
        f.date = "31-03-24";
        f.account = account;
        f.amount = amount;
        f.description = "  WRONG ACCOUNT  ";
        return f;
    }
};

TEST_F(Adjustment, PositiveRaisesTheBalanceOnTheAccountsOwnSide)
{
    // Amounts are stored as positive figures, with the sign turned into a side: -12.5 on asset
    // account 120 becomes a credit of 12.5 and the debit stays 0.
    struct Case {
        const char* account;
        const char* amount;
        double debit, credit, balance;
    } cases[] = {
        {"505", "50", 50, 0, 50},    // expense: a debit
        {"505", "-50", 0, 50, -50},  // expense lowered: a credit
        {"220", "50", 0, 50, 50},    // liability: a credit
        {"120", "-12.5", 0, 12.5, -12.5},
    };
    for (const Case& c : cases) {
        // A new agency for each case keeps the posted line at record 2 and starts the numbering
        // from 7 again, so 8 is the number taken every time.
        test::Agency fresh;
        fresh.load();
        fresh.ds.Defaults.JournalNumber = 7;
        AdjustmentForm f;
        f.date = "31-03-24";
        f.account = c.account;
        f.amount = c.amount;
        f.description = "  WRONG ACCOUNT  ";
        ASSERT_TRUE(SaveBalanceAdjustment(fresh.ds, f)) << c.account << " " << c.amount;
        const std::string l = test::RecordAt(fresh.bytes("acd.dta"), test::AcdLen, 2);
        EXPECT_EQ(IntegerAt(l, acd::Account), std::stoi(c.account));
        EXPECT_EQ(DoubleAt(l, acd::Debit), c.debit) << c.account << " " << c.amount;
        EXPECT_EQ(DoubleAt(l, acd::Credit), c.credit) << c.account << " " << c.amount;
        EXPECT_EQ(TextAt(l, acd::Reference, 10), "ADJUST ACC");
        EXPECT_EQ(TextAt(l, acd::Description, 32), "WRONG ACCOUNT" + Blanks(19));
        EXPECT_EQ(TextAt(l, acd::Date, 8), "31-03-24");
        EXPECT_EQ(TextAt(l, acd::BankFlag, 1), " ");
        EXPECT_EQ(IntegerAt(l, acd::Journal), 8) << "the number taken for it";
        EXPECT_EQ(IntegerAt(fresh.bytes("dfl.dta"), test::DflJournalNumber), 8);
        // With the account emptied, saving the same form a second time is refused instead of
        // posting the adjustment twice.
        EXPECT_EQ(f.amount, "");
        EXPECT_EQ(f.account, "");
        EXPECT_EQ(f.date, "31-03-24") << "kept for the next adjustment";
    }
}

TEST_F(Adjustment, ATinyAmountTakesANumberButPostsNothing)
{
    AdjustmentForm f = form("505", "0.002");
    ASSERT_TRUE(SaveBalanceAdjustment(a.ds, f));
    // The number moves on to 41 and is not given back, so the journal numbers can have gaps.
    EXPECT_EQ(journalNumberOnFile(), 41);
    EXPECT_EQ(lineCount(), 0u);
    EXPECT_EQ(balance(505), 0);
}

TEST_F(Adjustment, RefusedBeforeANumberIsTaken)
{
    struct Case {
        const char* date;
        const char* account;
        const char* message; // nullptr: a beep
    } cases[] = {
        {"", "505", nullptr},
        {"31-03-24", "", nullptr},
        {"31-03-24", "360", nullptr},
        {"31-03-24", "777", "Unable To Locate Account!"},
    };
    // One copy of each file serves all the cases, since none of them may write.
    const std::string acc = accBytes(), dfl = dflBytes();
    for (const Case& c : cases) {
        AdjustmentForm f = form(c.account, "50");
        f.date = c.date;
        if (c.message) a.messages.expect(c.message, Buttons::OK, Icon::Exclamation, "Attention!");
        const int beeps = a.messages.beeps;
        EXPECT_FALSE(SaveBalanceAdjustment(a.ds, f)) << c.account;
        // A refusal gives either a message or one beep: an unknown account is told, while a
        // missing date, a blank account or account 360 only beeps.
        EXPECT_EQ(a.messages.beeps, beeps + (c.message ? 0 : 1)) << c.account;
        EXPECT_EQ(dflBytes(), dfl) << c.account << ": the journal number did not move";
        EXPECT_EQ(accBytes(), acc);
        EXPECT_EQ(lineCount(), 0u);
        EXPECT_EQ(f.amount, "50") << "nothing emptied";
    }
}

} // namespace
} // namespace vezna
