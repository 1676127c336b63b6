// The balance adjustment window: one account corrected by one dated amount.
#include "ledger/bln.h"
#include "tests/ledger/window_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::DoubleAt;
using test::IntegerAt;
using test::TextAt;
namespace acd = test::acd;

struct AdjustmentWindow : test::LedgerWindows {
    bln& openBln() { return open<bln>(); }
    // Leaves Text2 after typing, as a user would, so the window has dealt with the number before a
    // test looks at Combo1 or types an amount.
    static void account(bln& w, const char* number)
    {
        type(w.Text2, number);
        w.Text4.setFocus();
    }
};

TEST_F(AdjustmentWindow, OpensWithItsCaptions)
{
    bln& w = openBln();
    EXPECT_EQ(w.Caption(), "Account Balance Adjustment");
    EXPECT_EQ(w.LabelCaption(w.Text1), "Adjustment Date");
    EXPECT_EQ(w.LabelCaption(w.Text2), "Account ");
    EXPECT_EQ(w.LabelCaption(w.Text4), "Amount [+/-]");
    EXPECT_EQ(w.LabelCaption(w.Text5), "Description");
    EXPECT_EQ(w.Command1.Caption(), "Sa&ve");
    EXPECT_EQ(w.SSPanel3.Caption(), "E&xit");
}

TEST_F(AdjustmentWindow, PostsOneLineOnTheAccountsSide)
{
    bln& w = openBln();
    type(w.Text1, "31");
    w.Text2.setFocus();
    // The fixture's today is 15-03-24, so the bare day 31 is given month 03 and year 24.
    EXPECT_EQ(w.Text1.Text(), "31-03-24") << "shorthand completed on leaving";
    account(w, "660");
    ASSERT_EQ(w.Combo1.ListCount(), 1);
    EXPECT_EQ(w.Combo1.List(0).substr(0, 4), " 660");
    type(w.Text4, "50");
    type(w.Text5, "misposted wages");
    click(w.Command1);

    // One adjustment makes two records: the file's first record is a placeholder, so the posted
    // line is record 2.
    ASSERT_EQ(lineCount(), 2u);
    const std::string l = line(2);
    EXPECT_EQ(IntegerAt(l, acd::Account), 660);
    EXPECT_EQ(DoubleAt(l, acd::Debit), 50);
    EXPECT_EQ(DoubleAt(l, acd::Credit), 0);
    EXPECT_EQ(TextAt(l, acd::Date, 8), "31-03-24");
    EXPECT_EQ(TextAt(l, acd::Reference, 10), "ADJUST ACC");
    EXPECT_EQ(TextAt(l, acd::Description, 32), "MISPOSTED WAGES" + Blanks(17));
    // The fixture leaves 40 on file; the adjustment takes 41 and writes it both on its line and
    // back to dfl.dta.
    EXPECT_EQ(IntegerAt(l, acd::Journal), 41);
    EXPECT_EQ(journalNumberOnFile(), 41);
    // Ready for the next adjustment of the same date and reason.
    EXPECT_EQ(w.Text4.Text(), "");
    EXPECT_EQ(w.Text2.Text(), "");
    EXPECT_EQ(w.Combo1.ListCount(), 0);
    EXPECT_EQ(w.Text1.Text(), "31-03-24");
    EXPECT_EQ(w.Text5.Text(), "MISPOSTED WAGES");

    // Negative on the expense credits it; positive on a liability credits it.
    account(w, "660");
    // Date and description are still in their boxes from the first save, so only account and
    // amount are typed again.
    type(w.Text4, "-50");
    click(w.Command1);
    account(w, "220");
    type(w.Text4, "50");
    click(w.Command1);
    ASSERT_EQ(lineCount(), 4u);
    EXPECT_EQ(DoubleAt(line(3), acd::Credit), 50);
    EXPECT_EQ(IntegerAt(line(4), acd::Account), 220);
    EXPECT_EQ(DoubleAt(line(4), acd::Credit), 50);
    // Each save takes a number of its own: 41, 42 and now 43.
    EXPECT_EQ(IntegerAt(line(4), acd::Journal), 43);
    // The debit of 50 and the later credit of 50 cancel out on 660, while the credit on liability
    // 220 raises its balance to 50.
    EXPECT_EQ(balance(660), 0);
    EXPECT_EQ(balance(220), 50);
}

TEST_F(AdjustmentWindow, PickListRestrictedAccountAndMissingFields)
{
    bln& w = openBln();
    // Letters fill the pick list and send the focus there.
    account(w, "RAIL");
    ASSERT_EQ(w.Combo1.ListCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &w.Combo1);
    // Choosing a row puts its account number into Text2, in place of the letters typed there.
    w.Combo1.SetListIndex(0);
    EXPECT_EQ(w.Text2.Text(), "515");

    int beeps = a.messages.beeps;
    account(w, "360");
    // A restricted account is turned away with a beep, and both the number and the pick list are
    // emptied.
    EXPECT_EQ(a.messages.beeps, beeps + 1);
    EXPECT_EQ(w.Text2.Text(), "");
    EXPECT_EQ(w.Combo1.ListCount(), 0);

    // No date: a beep and nothing written, the journal number untouched.
    account(w, "660");
    type(w.Text4, "5");
    beeps = a.messages.beeps;
    click(w.Command1);
    EXPECT_EQ(a.messages.beeps, beeps + 1);
    // Zero, not one: even the placeholder record is absent until something is posted.
    EXPECT_EQ(lineCount(), 0u);
    EXPECT_EQ(journalNumberOnFile(), 40);
}

} // namespace
} // namespace vezna
