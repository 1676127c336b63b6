/*
 * Checks how a journal entry is built up in memory and then posted to the account files. Lines go
 * in one at a time through the form, which is both input and output: the journal code rewrites its
 * amount, number and focus. Accepted lines wait in a pending journal of display rows and slots,
 * and the files stay untouched until the entry is posted. Posting requires debits and credits to
 * agree, writes the lines in slot order and takes the next journal number. Refusals are checked by
 * message or beep, and several of them by comparing whole files before and after.
 */
#include <gtest/gtest.h>

#include "ledger/journal.h"
#include "ledger/reconcile.h"
#include "store/loading.h"
#include "tests/ledger/ledger_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::DoubleAt;
using test::IntegerAt;
using test::TextAt;
namespace acd = test::acd;

struct Journal : test::LedgerAgency {
    // Enter with the date, reference and description of the whole entry.
    bool enter(const char* account, const char* amount)
    {
        // Only number and amount are set here; the date, reference and description stay as the
        // test left them. A successful post empties the date, so a test that enters more lines
        // afterwards has to set it again.
        form.number = account;
        form.amount = amount;
        return AddJournalEntry(a.ds, journal, form);
    }
    void SetUp() override
    {
        LedgerAgency::SetUp();
        form.date = "12-03-24";
        form.reference = "JE-7";
        form.description = "MONTHLY ACCRUAL";
    }
    JournalForm form;
    PendingJournal journal;
};

TEST_F(Journal, SideFollowsTheSignAndTheClass)
{
    // The two lines of each case balance, so the sum must come to zero. In the row text a credit
    // stands five places further right than a debit.
    struct Case {
        const char* first;
        const char* firstAmount;
        const char* second;
        const char* secondAmount;
        const char* firstRow;
        const char* secondRow;
        const char* firstSide;
    } cases[] = {
        // +100 on an expense is a debit, +100 on a liability a credit.
        {"505", "100", "220", "100", "505     100.00", "220          100.00", "D"},
        // -100 on the expense is a credit; +100 on an asset a debit.
        {"505", "-100", "120", "100", "505          100.00", "120     100.00", "C"},
    };
    for (const Case& c : cases) {
        // The previous case was never posted, so its two lines would otherwise still be pending.
        DiscardJournal(journal);
        ASSERT_TRUE(enter(c.first, c.firstAmount));
        ASSERT_TRUE(enter(c.second, c.secondAmount));
        ASSERT_EQ(journal.rows.size(), 2u);
        EXPECT_EQ(journal.rows[0].text, std::string(c.firstRow) + Blanks(15));
        EXPECT_EQ(journal.rows[1].text, std::string(c.secondRow) + Blanks(15));
        EXPECT_EQ(journal.slots[0].side, c.firstSide);
        // The sign is used up in choosing the side: -100 on 505 becomes side C with amount 100.
        EXPECT_EQ(journal.slots[0].amount, 100) << "stored without its sign";
        EXPECT_EQ(SumJournalEntries(journal), 0);
        EXPECT_EQ(form.amount, "") << "a balanced entry leaves the amount box empty";
        EXPECT_EQ(form.number, "");
    }
}

TEST_F(Journal, AmountBoxOffersWhatBalancesTheEntry)
{
    ASSERT_TRUE(enter("505", "100"));
    EXPECT_EQ(form.amount, "100.00") << "debits minus credits";
    EXPECT_EQ(JournalAmountPreset(journal, "L"), "100.00");
    EXPECT_EQ(JournalAmountPreset(journal, "R"), "100.00");
    // The entry is 100 in debit and needs a credit. On an asset or expense a credit is a negative
    // amount, on the classes L and R a positive one, hence the opposite signs.
    EXPECT_EQ(JournalAmountPreset(journal, "A"), "-100.00");
    EXPECT_EQ(JournalAmountPreset(journal, "E"), "-100.00");
    // 100 - 99.996 leaves 0.004, under the half cent of 0.005, so nothing is offered.
    ASSERT_TRUE(enter("220", "99.996"));
    EXPECT_EQ(JournalAmountPreset(journal, "L"), "") << "within half a cent";
}

TEST_F(Journal, PostsEveryLineUnderOneNewJournalNumber)
{
    // Asking for the number does not take it; the one on file moves from 40 to 41 only with the
    // posting.
    EXPECT_EQ(NextJournalNumber(a.ds), 41) << "the number the next entry carries";
    ASSERT_TRUE(enter("505", "250.40"));
    ASSERT_TRUE(enter("266", "-0.40")); // a sub-account: its totals account 265 gets the line too
    // Debits are 250.40 on 505 and 0.40 on 266, matching the credit of 250.80. The additional line
    // on 265 is made while posting and plays no part in this balance.
    ASSERT_TRUE(enter("102", "-250.80"));
    ASSERT_TRUE(PostJournal(a.ds, journal, form));

    EXPECT_EQ(journalNumberOnFile(), 41);
    EXPECT_EQ(NextJournalNumber(a.ds), 42);
    ASSERT_EQ(lineCount(), 5u); // the placeholder and four lines
    struct Expected {
        int16_t account;
        double debit, credit;
        const char* accountClass;
        const char* type;
        // The journal number is written on the first line of the entry only; the lines after it
        // carry 0.
        int16_t journal;
    } expected[] = {
        {505, 250.40, 0, "E", "R", 41},
        {266, 0.40, 0, "L", "S", 0},
        {265, 0.40, 0, "L", "R", 0},
        {102, 0, 250.80, "A", "R", 0},
    };
    for (size_t i = 0; i < 4; ++i) {
        // Record 1 is the placeholder, so expected line i is found in record i + 2.
        const std::string l = line(i + 2);
        const Expected& e = expected[i];
        EXPECT_EQ(IntegerAt(l, acd::Account), e.account) << i;
        EXPECT_EQ(DoubleAt(l, acd::Debit), e.debit) << i;
        EXPECT_EQ(DoubleAt(l, acd::Credit), e.credit) << i;
        EXPECT_EQ(TextAt(l, acd::Class, 1), e.accountClass) << i;
        EXPECT_EQ(TextAt(l, acd::Type, 1), e.type) << i;
        EXPECT_EQ(IntegerAt(l, acd::Journal), e.journal) << i;
        EXPECT_EQ(TextAt(l, acd::Date, 8), "12-03-24");
        EXPECT_EQ(TextAt(l, acd::Reference, 10), "JE-7      ");
        EXPECT_EQ(TextAt(l, acd::Description, 32), "MONTHLY ACCRUAL" + Blanks(17));
        EXPECT_EQ(TextAt(l, acd::BankFlag, 1), "I");
        EXPECT_EQ(IntegerAt(l, acd::Remitted), 0);
        EXPECT_EQ(test::LongAt(l, acd::Check), 0);
    }
    EXPECT_EQ(balance(505), 250.40);
    EXPECT_EQ(balance(102), -250.80);
    EXPECT_TRUE(journal.rows.empty());
    // Posting clears the form along with the pending rows, so nothing is left that could be posted
    // twice.
    EXPECT_EQ(form.date, "");
    EXPECT_EQ(form.description, "");

    // The next entry carries the next number, never one used before.
    form.date = "13-03-24";
    ASSERT_TRUE(enter("505", "5"));
    ASSERT_TRUE(enter("102", "-5"));
    ASSERT_TRUE(PostJournal(a.ds, journal, form));
    // The first entry filled records 2 to 5, so the second starts at record 6.
    EXPECT_EQ(IntegerAt(line(6), acd::Journal), 42);
}

TEST_F(Journal, JournalNumberWrapsToOneNotZero)
{
    // 30000 is the last number before the count starts over. It skips 0, the value carried by
    // lines without a journal number.
    a.ds.Defaults.JournalNumber = 30000;
    WriteDefaults(a.ds);
    EXPECT_EQ(NextJournalNumber(a.ds), 1);
    ASSERT_TRUE(enter("505", "5"));
    ASSERT_TRUE(enter("102", "-5"));
    ASSERT_TRUE(PostJournal(a.ds, journal, form));
    EXPECT_EQ(IntegerAt(line(2), acd::Journal), 1);
    EXPECT_EQ(journalNumberOnFile(), 1);
}

TEST_F(Journal, BalancedToHalfACent)
{
    // The tolerance works both ways around 100: a difference of 0.004 posts and one of 0.006 is
    // refused, whichever side is larger.
    struct Case {
        const char* credit;
        bool posts;
    } cases[] = {{"99.996", true}, {"99.994", false}, {"100.004", true}, {"100.006", false}};
    for (const Case& c : cases) {
        DiscardJournal(journal);
        // Set again in each round because a case that posted has emptied the date, and without one
        // the entry would be refused.
        form.date = "12-03-24";
        ASSERT_TRUE(enter("505", "100"));
        ASSERT_TRUE(enter("220", c.credit));
        // Copied after both lines are entered, so a difference could only come from the posting
        // itself.
        const std::string acc = accBytes(), lines = acdBytes(), dfl = dflBytes();
        if (!c.posts) a.messages.expect("Entries Not Balanced!", Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_EQ(PostJournal(a.ds, journal, form), c.posts) << c.credit;
        if (!c.posts) {
            EXPECT_EQ(accBytes(), acc) << c.credit;
            EXPECT_EQ(acdBytes(), lines) << c.credit;
            EXPECT_EQ(dflBytes(), dfl) << c.credit << ": no journal number taken";
            EXPECT_EQ(journal.rows.size(), 2u) << "the entry stays for mending";
        }
    }
}

TEST_F(Journal, RefusalsStopTheEntry)
{
    // A missing amount or date keeps the account number for another try, while an unknown or
    // restricted account empties it. The focus goes to the date only when the date is what is
    // missing.
    struct Case {
        const char* account;
        const char* amount;
        const char* date;
        const char* message; // nullptr: a beep
        JournalForm::Focus focus;
        bool numberEmptied;
    } cases[] = {
        {"505", "0", "12-03-24", nullptr, JournalForm::Focus::Number, false},
        {"505", "", "12-03-24", nullptr, JournalForm::Focus::Number, false},
        {"777", "10", "12-03-24", "Unable To Locate Account!", JournalForm::Focus::Number, true},
        {"ABC", "10", "12-03-24", "Unable To Locate Account!", JournalForm::Focus::Number, true},
        {"505", "10", "", "Enter A Date!", JournalForm::Focus::Date, false},
        {"360", "10", "12-03-24", "Restricted Account!", JournalForm::Focus::Number, true},
    };
    for (const Case& c : cases) {
        form.date = c.date;
        if (c.message) a.messages.expect(c.message, Buttons::OK, Icon::Exclamation, "Attention!");
        const int beeps = a.messages.beeps;
        EXPECT_FALSE(enter(c.account, c.amount)) << c.account << " " << c.amount;
        // A refusal either shows its message or beeps, not both.
        EXPECT_EQ(a.messages.beeps, beeps + (c.message ? 0 : 1));
        EXPECT_EQ(form.focus, c.focus) << c.account;
        EXPECT_EQ(form.number.empty(), c.numberEmptied) << c.account;
        EXPECT_TRUE(journal.rows.empty());
        // Rows and slots are separate lists, so both are checked: a slot left in use without a row
        // would still be there for posting.
        for (const JournalSlot& s : journal.slots) EXPECT_FALSE(s.used());
    }
}

TEST_F(Journal, AHundredAndOneSlotsThenARefusal)
{
    for (int i = 0; i < PendingJournal::Slots; ++i) ASSERT_TRUE(enter("505", "1")) << i;
    a.messages.expect("Entry List Full! Post Or Delete Entries", Buttons::OK, Icon::Exclamation, "Attention!");
    // This line would have balanced the 101 debits of 1. It is refused all the same, and the sum
    // stays at 101.
    EXPECT_FALSE(enter("220", "101"));
    EXPECT_EQ(journal.rows.size(), 101u);
    EXPECT_EQ(SumJournalEntries(journal), 101);
}

TEST_F(Journal, DeletingARowFreesExactlyItsSlot)
{
    ASSERT_TRUE(enter("505", "10"));
    // Two lines on the same account show that deletion goes by row and not by account number.
    ASSERT_TRUE(enter("505", "20"));
    ASSERT_TRUE(enter("440", "30"));

    a.messages.expect("Delete Selected Entry?", Buttons::YesNo, Icon::Question, "", Answer::No);
    EXPECT_FALSE(DeleteJournalEntry(a.ds, journal, 1, form));
    EXPECT_EQ(journal.rows.size(), 3u);

    a.messages.expect("Delete Selected Entry?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    ASSERT_TRUE(DeleteJournalEntry(a.ds, journal, 1, form));
    ASSERT_EQ(journal.rows.size(), 2u);
    EXPECT_EQ(journal.rows[0].text, "505      10.00" + Blanks(15));
    EXPECT_EQ(journal.rows[1].text, "440           30.00" + Blanks(15));
    EXPECT_FALSE(journal.slots[1].used());
    // What remains is a debit of 10 and a credit of 30, so 10 - 30 = -20.
    EXPECT_EQ(form.amount, "-20.00");

    // The freed slot is the first free one: the next line takes it and posts
    // in slot order.
    ASSERT_TRUE(enter("510", "20"));
    // The new row is shown last but sits in slot 1. The display therefore reads 505, 440, 510,
    // while the posting order is 505, 510, 440.
    EXPECT_EQ(journal.rows[2].slot, 1);
    ASSERT_TRUE(PostJournal(a.ds, journal, form));
    ASSERT_EQ(lineCount(), 4u);
    EXPECT_EQ(IntegerAt(line(2), acd::Account), 505);
    EXPECT_EQ(DoubleAt(line(2), acd::Debit), 10);
    EXPECT_EQ(IntegerAt(line(3), acd::Account), 510);
    EXPECT_EQ(DoubleAt(line(3), acd::Debit), 20);
    EXPECT_EQ(IntegerAt(line(4), acd::Account), 440);
    EXPECT_EQ(DoubleAt(line(4), acd::Credit), 30);
    EXPECT_EQ(balance(505), 10);
}

TEST_F(Journal, MarkedLinesStayOutOfBankReconciliation)
{
    form.mark = true;
    ASSERT_TRUE(enter("100", "75"));
    ASSERT_TRUE(enter("440", "75"));
    ASSERT_TRUE(PostJournal(a.ds, journal, form));
    EXPECT_EQ(TextAt(line(2), acd::BankFlag, 1), "X");
    EXPECT_EQ(TextAt(line(3), acd::BankFlag, 1), "X");

    Reconciliation r;
    r.endingDate = "31-03-24";
    FillReconciliationList(a.ds, r);
    // The one candidate is a notice, not a posted line: an empty result still has a size of 1.
    ASSERT_EQ(r.candidates.size(), 1u);
    EXPECT_EQ(r.candidates[0].text, "No Records on File!");
}

TEST_F(Journal, ArchiveFolderAsksFirst)
{
    a.ds.DataPath = "archive/";
    ASSERT_TRUE(enter("505", "5"));
    ASSERT_TRUE(enter("102", "-5"));
    const std::string dfl = dflBytes();
    a.messages.expect("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention",
                      Answer::Cancel);
    // Cancel writes no line and takes no number, and the pending lines survive, so the second call
    // can post them without entering them again.
    EXPECT_FALSE(PostJournal(a.ds, journal, form));
    EXPECT_EQ(lineCount(), 0u);
    EXPECT_EQ(dflBytes(), dfl);
    a.messages.expect("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention",
                      Answer::OK);
    EXPECT_TRUE(PostJournal(a.ds, journal, form));
    // The placeholder and the two lines of the entry.
    EXPECT_EQ(lineCount(), 3u);
}

TEST_F(Journal, AnEmptyEntryPostsNothing)
{
    const std::string dfl = dflBytes();
    // Refused with a beep instead of a message, although an entry without lines is in balance;
    // dfl.dta shows that no journal number was used up.
    EXPECT_FALSE(PostJournal(a.ds, journal, form));
    EXPECT_EQ(a.messages.beeps, 1);
    EXPECT_EQ(dflBytes(), dfl);
}

TEST_F(Journal, BlankDateOnPostMeansToday)
{
    ASSERT_TRUE(enter("505", "5"));
    ASSERT_TRUE(enter("102", "-5"));
    // Emptied only after both lines are in, because entering a line without a date is refused.
    // Posting is more lenient and falls back on today, 15-03-24.
    form.date = "";
    ASSERT_TRUE(PostJournal(a.ds, journal, form));
    EXPECT_EQ(TextAt(line(2), acd::Date, 8), "15-03-24");
    EXPECT_EQ(TextAt(line(3), acd::Date, 8), "15-03-24");
}

} // namespace
} // namespace vezna
