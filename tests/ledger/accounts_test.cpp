/*
 * Saves accounts without a window: a filled-in AccountForm goes to SaveNewAccount or
 * SaveEditedAccount, and the outcome is read from the account file, the form and the expected
 * messages. An edit also takes a ShownAccount, read beforehand by ReadShownAccount, as it would be
 * held between showing an account and saving it. Both saves may change the form they are given, so
 * a new form is built for each try. Refusals are checked by comparing the whole file before and
 * after. The last test covers the text panel of totals by itself.
 */
#include <gtest/gtest.h>

#include "ledger/accounts.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "tests/ledger/ledger_fixture.h"

namespace vezna {
namespace {

using test::DoubleAt;
using test::IntegerAt;
using test::TextAt;
namespace acc = test::acc;

struct Accounts : test::LedgerAgency {
    AccountForm form(const char* number, const char* name, bool sub = false, const char* totals = "")
    {
        AccountForm f;
        f.number = number;
        f.name = name;
        f.subAccount = sub;
        f.totals = totals;
        return f;
    }
    // The 44th record: the first account added after the default chart.
    std::string added() { return test::RecordAt(accBytes(), test::AccLen, 44); }
    ShownAccount shown(int16_t number)
    {
        ShownAccount s;
        // A failed read is reported with its number but does not end the test, because the ASSERT
        // macros cannot be used in a function that returns a value.
        EXPECT_TRUE(ReadShownAccount(a.ds, number, s)) << number;
        return s;
    }
};

// The table sits on the borders between classes: 349 is still L and 350 already Q, 400 begins R,
// and 500 and 999 are both E.
TEST_F(Accounts, NewAccountTakesItsClassFromTheNumber)
{
    struct Case {
        const char* number;
        const char* accountClass;
    } cases[] = {{"100", "A"}, {"150", "A"}, {"349", "L"}, {"350", "Q"}, {"400", "R"}, {"500", "E"}, {"999", "E"}};
    for (const Case& c : cases) {
        // A chart of one account, so that every number of the table is free.
        test::Agency fresh;
        AccountRecord one;
        ClearAccountRecord(one);
        one.AccountNumber = 101;
        one.AccountClass = "A";
        one.AccountType = "R";
        one.AccountName = "BANK-TRUST DEPOSIT";
        // The record is written out as it lies in memory, which relies on AccountRecord having the
        // layout and size of a record on disk. It has to be in place before load, which then
        // counts one account.
        fresh.dir.writeBytes("acc.dta", std::string(reinterpret_cast<const char*>(&one), sizeof one));
        fresh.load();
        ASSERT_EQ(fresh.ds.AccountCount, 1);
        const size_t before = fresh.bytes("acc.dta").size() / test::AccLen;
        AccountForm f;
        f.number = c.number;
        f.name = "  NEW ACCOUNT";
        ASSERT_TRUE(SaveNewAccount(fresh.ds, f)) << c.number;
        const std::string r = test::RecordAt(fresh.bytes("acc.dta"), test::AccLen, before + 1);
        ASSERT_EQ(r.size(), test::AccLen) << c.number;
        EXPECT_EQ(IntegerAt(r, acc::Number), std::stoi(c.number));
        EXPECT_EQ(TextAt(r, acc::Class, 1), c.accountClass) << c.number;
        EXPECT_EQ(TextAt(r, acc::Type, 1), "R");
        EXPECT_EQ(IntegerAt(r, acc::Totals), 0);
        EXPECT_EQ(TextAt(r, acc::Name, 25), "NEW ACCOUNT" + test::Blanks(14)) << "leading blanks dropped";
        EXPECT_EQ(TextAt(r, acc::Purge, 1), " ");
        EXPECT_EQ(DoubleAt(r, acc::Balance), 0);
        // Indexed at once: found by number and listed by name.
        EXPECT_TRUE(FindAccount(fresh.ds, static_cast<int16_t>(std::stoi(c.number))));
        PickList list;
        ListAccountsByKey(fresh.ds, "NEW A", list);
        EXPECT_EQ(list.size(), 1u) << c.number;
    }
}

TEST_F(Accounts, NumbersOutsideTheRangeOrInUseAreRefused)
{
    struct Case {
        const char* number;
        const char* message;
        bool emptied;
    } cases[] = {{"99", "Range is 100-999", true},
                 {"1000", "Range is 100-999", true},
                 {"", "Range is 100-999", true},
                 {"440", "Number in Use!", false}};
    const std::string before = accBytes();
    for (const Case& c : cases) {
        a.messages.expect(c.message, Buttons::OK, Icon::Exclamation, "Attention!");
        AccountForm f = form(c.number, "SOMETHING");
        EXPECT_FALSE(SaveNewAccount(a.ds, f)) << c.number;
        // A number out of range is emptied from the form, while one already in use stays there.
        // The blank case is empty to begin with.
        EXPECT_EQ(f.number.empty(), c.emptied) << c.number;
        EXPECT_EQ(accBytes(), before) << c.number;
    }
    // The count in memory has to agree with the unchanged file, so a refusal may not raise it
    // either.
    EXPECT_EQ(a.ds.AccountCount, 43);
}

TEST_F(Accounts, SubAccountNeedsAStandardTotalsAccountOfItsOwnClass)
{
    struct Case {
        const char* number;
        const char* totals;
    } refused[] = {
        {"150", ""},    // none
        {"150", "0"},   // none
        {"150", "199"}, // no such account
        {"150", "150"}, // itself
        {"242", "231"}, // a sub-account
        {"370", "360"}, // current earnings
        {"150", "220"}, // a liability for an asset
        {"450", "505"}, // an expense for revenue
    };
    const std::string before = accBytes();
    for (const Case& c : refused) {
        a.messages.expect("Enter A Totals Account!", Buttons::OK, Icon::Exclamation, "Attention!");
        AccountForm f = form(c.number, "SUB", true, c.totals);
        EXPECT_FALSE(SaveNewAccount(a.ds, f)) << c.number << " under " << c.totals;
        // The message is the same for all the cases, and the form names the totals box as the one
        // to go back to.
        EXPECT_EQ(f.focus, AccountForm::Focus::Totals);
        EXPECT_EQ(accBytes(), before) << c.number << " under " << c.totals;
    }

    // Accounts 150 and 120 are both assets and 120 is not itself a sub-account, so this pair meets
    // each condition that the table breaks.
    AccountForm ok = form("150", "TRUCKS", true, "120");
    ASSERT_TRUE(SaveNewAccount(a.ds, ok));
    const std::string r = added();
    EXPECT_EQ(TextAt(r, acc::Type, 1), "S");
    EXPECT_EQ(IntegerAt(r, acc::Totals), 120);
    EXPECT_EQ(TextAt(r, acc::Class, 1), "A");
}

TEST_F(Accounts, EditRefusesABadTotalsAccountWithItsOwnText)
{
    // The same ShownAccount serves four refusals and then the save that succeeds, so a refused
    // edit must not spoil it for the next try.
    ShownAccount s = shown(445);
    const std::string before = accBytes();
    // None of these can total revenue account 445: no number, current earnings, an expense account
    // and a sub-account.
    for (const char* totals : {"", "360", "505", "266"}) {
        a.messages.expect("Enter A Totals Account", Buttons::OK, Icon::Exclamation, "Attention");
        AccountForm f = form("445", "MISCELLANEOUS REVENUES", true, totals);
        EXPECT_FALSE(SaveEditedAccount(a.ds, s, f)) << totals;
        EXPECT_EQ(accBytes(), before) << totals;
    }
    AccountForm f = form("445", "MISC REVENUES", true, "440");
    ASSERT_TRUE(SaveEditedAccount(a.ds, s, f));
    const std::string r = accountRecord(445);
    EXPECT_EQ(TextAt(r, acc::Type, 1), "S");
    EXPECT_EQ(IntegerAt(r, acc::Totals), 440);
    EXPECT_EQ(TextAt(r, acc::Name, 25), "MISC REVENUES" + test::Blanks(12));
    EXPECT_EQ(TextAt(r, acc::Class, 1), "R") << "the class never changes";
}

TEST_F(Accounts, PurgeMarkFollowsTheBalanceAndProtectsProgramAccounts)
{
    // A program account with no balance: told so, and the other changes kept.
    {
        ShownAccount s = shown(101);
        a.messages.expect("Protected System Account!", Buttons::OK, Icon::Exclamation, "Attention");
        AccountForm f = form("101", "TRUST DEPOSIT");
        f.purge = true;
        // The save returns true in spite of the message, because only the mark is dropped and the
        // new name is written.
        ASSERT_TRUE(SaveEditedAccount(a.ds, s, f));
        EXPECT_FALSE(f.purge) << "the box is cleared";
        const std::string r = accountRecord(101);
        EXPECT_EQ(TextAt(r, acc::Purge, 1), " ");
        EXPECT_EQ(TextAt(r, acc::Name, 25), "TRUST DEPOSIT" + test::Blanks(12));
    }
    // A new account with balances below a cent either way can be marked; a
    // cent or more cannot.
    struct Case {
        const char* number;
        double debit;
        bool marked;
    } cases[] = {{"150", 0.009, true}, {"151", -0.009, true}, {"152", 0.01, false}, {"153", -0.01, false}};
    for (const Case& c : cases) {
        AccountForm n = form(c.number, "SPARE");
        ASSERT_TRUE(SaveNewAccount(a.ds, n));
        const int16_t number = static_cast<int16_t>(std::stoi(c.number));
        // The amount is passed as a positive figure with a side, so -0.009 becomes a credit of
        // 0.009. These new asset accounts start at zero, which makes the balance the figure in the
        // table.
        post(number, c.debit > 0 ? c.debit : -c.debit, "10-03-24", c.debit > 0 ? "D" : "C");
        // Read after the post, as is the copy of the file below, so the shown account has the new
        // balance and the comparison covers the save alone.
        ShownAccount s = shown(number);
        const std::string before = accBytes();
        if (!c.marked) a.messages.expect("Outstanding Balance!", Buttons::OK, Icon::Exclamation, "Attention");
        AccountForm f = form(c.number, "SPARE RENAMED");
        f.purge = true;
        EXPECT_EQ(SaveEditedAccount(a.ds, s, f), c.marked) << c.number;
        EXPECT_EQ(f.purge, c.marked) << c.number;
        const std::string r = accountRecord(number);
        if (c.marked) {
            EXPECT_EQ(TextAt(r, acc::Purge, 1), "X") << c.number;
        } else {
            EXPECT_EQ(accBytes(), before) << c.number << ": nothing saved";
        }
    }
    // Unchecking takes the mark off.
    ShownAccount s = shown(150);
    // The purge box is left unchecked in this form. Account 150 was marked X by the first case
    // above, so the save has to blank a mark that is really there.
    AccountForm f = form("150", "SPARE");
    ASSERT_TRUE(SaveEditedAccount(a.ds, s, f));
    EXPECT_EQ(TextAt(accountRecord(150), acc::Purge, 1), " ");
}

TEST_F(Accounts, EditKeepsWhatWasPostedWhileTheAccountWasShown)
{
    // Read before the post, so s still holds the old amounts while the file has the debit of 100.
    // The save must take the amounts from the file; writing s back whole would wipe out the
    // posting.
    ShownAccount s = shown(505);
    post(505, 100, "10-03-24", "D");
    AccountForm f = form("505", "AIR COS");
    ASSERT_TRUE(SaveEditedAccount(a.ds, s, f));
    const std::string r = accountRecord(505);
    EXPECT_EQ(DoubleAt(r, acc::Balance), 100);
    EXPECT_EQ(DoubleAt(r, acc::DebitTotal), 100);
    EXPECT_EQ(TextAt(r, acc::Name, 25), "AIR COS" + test::Blanks(18));
    // The name index follows the new name.
    PickList list;
    ListAccountsByKey(a.ds, "AIR C", list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(NumericValue(list[0]), 505);
    // Emptied so that anything found in the list afterwards comes from the search under the old
    // name.
    list.clear();
    ListAccountsByKey(a.ds, "AIRLI", list);
    EXPECT_TRUE(list.empty());
}

TEST_F(Accounts, EditWithNoAccountShownBeeps)
{
    ShownAccount none;
    const std::string before = accBytes();
    AccountForm f = form("", "X");
    EXPECT_FALSE(SaveEditedAccount(a.ds, none, f));
    EXPECT_EQ(a.messages.beeps, 1);
    EXPECT_EQ(accBytes(), before);
}

TEST(AccountPanel, ShowsTotalsAndBalanceInWidthEleven)
{
    AccountRecord r;
    ClearAccountRecord(r);
    r.DebitTotal = 1234.5;
    r.CreditTotal = 0;
    // This balance does not follow from the two totals above, so the panel has to print the stored
    // field and not a difference it works out.
    r.Balance = -12.25;
    const auto lines = ShowAccountTotals(r);
    // Each line is 14 characters long: Dr or Cr with a blank, or Bal, and then the amount
    // right-aligned in 11 places. A zero total prints as blanks.
    EXPECT_EQ(lines[0], "Dr     1234.50");
    EXPECT_EQ(lines[1], "Cr            ");
    EXPECT_EQ(lines[2], "Bal     -12.25");
}

} // namespace
} // namespace vezna
