// The account window: accounts added and edited, journal entries typed,
// balanced and posted, all through its controls.
#include <algorithm>

#include "ledger/acc.h"
#include "tests/ledger/window_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::DoubleAt;
using test::IntegerAt;
using test::TextAt;
namespace accf = test::acc;
namespace acd = test::acd;

// Shared helpers for the account window tests: they open acc in a given mode, enter account
// numbers and read back what was saved. Results are read from the file bytes as well as from the
// controls, so a save that only looks right on screen still fails.
struct AccountWindow : test::LedgerWindows {
    acc& openAcc(const char* mode)
    {
        acc& w = open<acc>(mode);
        // The window calls this hook when it gives up its mode; counting the calls lets the
        // closing test show that it ran once for each close.
        w.clearModeCode = [this] { ++modeCodeCleared; };
        return w;
    }
    // Types an account number and leaves the box, as Tab does.
    static void account(acc& w, const char* number, QWidget& next)
    {
        type(w.Text2, number);
        // The number is looked up as the box loses the focus, so typing alone would leave the
        // account unread and the tests would go on with an empty form.
        next.setFocus();
    }
    // Records count from 1 and the default chart fills 43 of them, so added(1) reads record 44,
    // the first account appended. A change to the default chart moves this offset and the size
    // checks below with it.
    std::string added(size_t n) { return test::RecordAt(accBytes(), test::AccLen, 43 + n); }
    std::vector<std::string> panel(const ui::PictureBox& p) { return p.Lines(); }
};

TEST_F(AccountWindow, OpensWithItsControlsAndCaptions)
{
    acc& w = openAcc("E");
    EXPECT_EQ(w.Caption(), "General Ledger");
    EXPECT_EQ(w.accountFrame.Caption(), "Account Ledger");
    EXPECT_EQ(w.journalFrame.Caption(), "Journal Transactions");
    // An ampersand stands before the access letter of a caption, so N&o. answers to Alt+O and
    // De&scr to Alt+S. Moving one changes the keyboard use of the window and fails here.
    const std::pair<QWidget*, const char*> labels[] = {
        {&w.Text2, "Acc't N&o."}, {&w.Text1, "Acc't &Name"}, {&w.Text3, "&Totals "}, {&w.Text4, "&Date"},
        {&w.Text5, "A&mount"},    {&w.text6, "&Reference"},  {&w.text7, "De&scr"},
    };
    for (const auto& [field, caption] : labels) EXPECT_EQ(w.LabelCaption(*field), caption);
    EXPECT_EQ(w.Option1.Caption(), "S&td Acc't");
    EXPECT_EQ(w.Option2.Caption(), "S&ub Acc't");
    EXPECT_EQ(w.Check1.Caption(), "P&urge");
    EXPECT_EQ(w.Check2.Caption(), "Mar&k");
    EXPECT_EQ(w.Command1.Caption(), "Sa&ve");
    EXPECT_EQ(w.Command3.Caption(), "&Enter");
    EXPECT_EQ(w.Command5.Caption(), "De&lete");
    EXPECT_EQ(w.Command4.Caption(), "&Post");
    EXPECT_EQ(w.SSCommand1_0.Caption(), "Calc");
    EXPECT_EQ(w.SSPanel3.Caption(), "E&xit");
    // A standard account with the totals box hidden; today's date.
    EXPECT_TRUE(w.Option1.Value());
    EXPECT_FALSE(w.Text3.Visible());
    EXPECT_FALSE(w.Label3.Visible());
    EXPECT_EQ(w.Text4.Text(), "15-03-24");
    EXPECT_TRUE(w.Combo1.Enabled());
    // Choosing the sub-account option brings up the totals box and going back hides it, since a
    // standard account is stored with totals 0.
    w.Option2.click();
    EXPECT_TRUE(w.Text3.Visible());
    EXPECT_TRUE(w.Label3.Visible());
    w.Option1.click();
    EXPECT_FALSE(w.Text3.Visible());
}

// One window stays open through all the steps, so each refusal must also leave it usable for the
// next try. The file size in whole records tells whether a step wrote: 43 at the start, 44 after
// account 150, and still 44 after the refused sub-account.
TEST_F(AccountWindow, AddsAccountsIntoAccDta)
{
    acc& w = openAcc("A");
    EXPECT_FALSE(w.Combo1.Enabled()) << "no pick list while adding";

    // Out of range.
    a.messages.expect("Range is 100-999", Buttons::OK, Icon::Exclamation, "Attention!");
    account(w, "99", w.Text1);
    type(w.Text1, "office furniture");
    click(w.Command1);
    EXPECT_EQ(w.Text2.Text(), "");
    EXPECT_EQ(accBytes().size(), 43 * test::AccLen);

    // A number in use is told as the box is left.
    a.messages.expect("Account in Use", Buttons::OK, Icon::Exclamation, "Attention!");
    account(w, "100", w.Text1);
    EXPECT_EQ(w.Text2.Text(), "");

    // A standard account, then a sub-account of it.
    account(w, "150", w.Text1);
    type(w.Text1, "office furniture");
    EXPECT_EQ(w.Text1.Text(), "OFFICE FURNITURE") << "typed in upper case";
    click(w.Command1);
    EXPECT_EQ(w.Text1.Text(), "");
    EXPECT_EQ(w.Text2.Text(), "");
    std::string r = added(1);
    ASSERT_EQ(r.size(), test::AccLen);
    EXPECT_EQ(IntegerAt(r, accf::Number), 150);
    EXPECT_EQ(TextAt(r, accf::Class, 1), "A");
    EXPECT_EQ(TextAt(r, accf::Type, 1), "R");
    EXPECT_EQ(IntegerAt(r, accf::Totals), 0);
    EXPECT_EQ(TextAt(r, accf::Name, 25), "OFFICE FURNITURE" + Blanks(9));
    EXPECT_EQ(TextAt(r, accf::Purge, 1), " ");

    // A sub-account without a usable totals account is refused.
    account(w, "151", w.Text1);
    type(w.Text1, "DESKS");
    w.Option2.click();
    // Account 220 exists but is a liability, while 151 falls among the assets, so it cannot serve
    // as the totals account.
    type(w.Text3, "220");
    a.messages.expect("Enter A Totals Account!", Buttons::OK, Icon::Exclamation, "Attention!");
    click(w.Command1);
    EXPECT_EQ(accBytes().size(), 44 * test::AccLen);
    // Only the totals number is typed again. The number 151, the name and the sub-account choice
    // outlast the refusal, as the record read next confirms.
    type(w.Text3, "150");
    click(w.Command1);
    r = added(2);
    EXPECT_EQ(IntegerAt(r, accf::Number), 151);
    EXPECT_EQ(TextAt(r, accf::Type, 1), "S");
    EXPECT_EQ(IntegerAt(r, accf::Totals), 150);
    EXPECT_EQ(TextAt(r, accf::Name, 25), "DESKS" + Blanks(20));
    EXPECT_TRUE(FindAccount(a.ds, 151)) << "indexed at once";
}

TEST_F(AccountWindow, ShowsAndEditsAnAccount)
{
    post(120, 250, "10-03-24", "D");
    acc& w = openAcc("E");

    // The number box finds the account and shows it with its panel.
    account(w, "120", w.Text1);
    EXPECT_EQ(w.Text1.Text(), "ACCOUNTS RECEIVABLE USD");
    EXPECT_EQ(w.Text2.Text(), "120");
    ASSERT_EQ(w.Combo1.ListCount(), 1);
    EXPECT_EQ(w.Combo1.List(0).substr(0, 4), " 120");
    // A zero amount is shown as blanks and not as 0.00, hence the empty Cr line. One debit of 250
    // and no credit leave a balance of 250.00.
    EXPECT_EQ(panel(w.Picture2),
              (std::vector<std::string>{"Dr      250.00", "Cr " + Blanks(11), "Bal     250.00"}));

    // A balance keeps the purge mark off and stops the save.
    const std::string before = accBytes();
    type(w.Text1, "CLIENTS USD");
    w.Check1.SetValue(1);
    a.messages.expect("Outstanding Balance!", Buttons::OK, Icon::Exclamation, "Attention");
    click(w.Command1);
    EXPECT_EQ(w.Check1.Value(), 0);
    EXPECT_EQ(accBytes(), before);

    // The refused save unchecked the purge mark but kept the typed name, so a second click goes
    // through with nothing entered again.
    click(w.Command1);
    EXPECT_EQ(TextAt(accountRecord(120), accf::Name, 25), "CLIENTS USD" + Blanks(14));
    EXPECT_EQ(DoubleAt(accountRecord(120), accf::DebitTotal), 250) << "amounts kept";
    EXPECT_EQ(w.Text2.Text(), "") << "entry fields cleared";
    PickList list;
    ListAccountsByKey(a.ds, "CLIEN", list);
    // Wanting exactly one item with the number and the new name catches an index that was not
    // updated as well as one that was given the entry twice.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const std::string& item) { return item.rfind(" 120 CLIENTS USD", 0) == 0; }),
              1)
        << "the name index follows";

    // A program account is never marked; the rest of the edit is saved.
    account(w, "101", w.Text1);
    type(w.Text1, "TRUST DEPOSITS");
    w.Check1.SetValue(1);
    a.messages.expect("Protected System Account!", Buttons::OK, Icon::Exclamation, "Attention");
    // This message does not stop the save: the new name reaches the file and only the purge byte
    // stays blank. With an outstanding balance, by contrast, no byte of the file changes.
    click(w.Command1);
    EXPECT_EQ(TextAt(accountRecord(101), accf::Name, 25), "TRUST DEPOSITS" + Blanks(11));
    EXPECT_EQ(TextAt(accountRecord(101), accf::Purge, 1), " ");

    // No number: a beep, nothing saved.
    const int beeps = a.messages.beeps;
    type(w.Text2, "");
    click(w.Command1);
    EXPECT_EQ(a.messages.beeps, beeps + 1);

    // A sub-account shows its totals account.
    account(w, "266", w.Text1);
    EXPECT_TRUE(w.Option2.Value());
    EXPECT_TRUE(w.Text3.Visible());
    EXPECT_EQ(w.Text3.Text(), "265");
}

TEST_F(AccountWindow, PickListAndRestrictedAccount)
{
    acc& w = openAcc("");
    // Letters look the name up; choosing an item shows its account.
    account(w, "AC", w.Text1);
    std::vector<std::string> numbers;
    // An item begins with the account number right-aligned in four places, so its first four
    // characters identify it. The numbers are sorted so that the order of the list does not matter
    // to the comparison.
    for (const std::string& item : items(w.Combo1)) numbers.push_back(item.substr(0, 4));
    std::sort(numbers.begin(), numbers.end());
    ASSERT_EQ(numbers, (std::vector<std::string>{" 120", " 121", " 220", " 221"}));
    // The item is found by its number because the test does not rely on its place in the list.
    int payables = -1;
    for (int i = 0; i < w.Combo1.ListCount(); ++i)
        if (w.Combo1.List(i).substr(0, 4) == " 221") payables = i;
    w.Combo1.SetListIndex(payables);
    EXPECT_EQ(w.Text2.Text(), "221");
    EXPECT_EQ(w.Text1.Text(), "ACCOUNTS PAYABLE FOD");

    a.messages.expect("Restricted Account!", Buttons::OK, Icon::Exclamation, "Attention!");
    account(w, "360", w.Text1);
    EXPECT_EQ(w.Text2.Text(), "");
    // The list filled by the earlier name search is emptied too, so no stale choice is left beside
    // the blank number box.
    EXPECT_EQ(w.Combo1.ListCount(), 0);
}

TEST_F(AccountWindow, TypesBalancesAndPostsAJournalEntry)
{
    acc& w = openAcc("");
    // Taken before anything is typed, to show that the refused post leaves the line file byte for
    // byte as it was.
    const std::string lineBefore = acdBytes();

    // Typing the date shows the number the entry will carry.
    type(w.Text4, "12");
    EXPECT_EQ(panel(w.picture1), (std::vector<std::string>{"Jrn #   41"}));
    type(w.text6, "je-7");
    type(w.text7, "monthly wages");

    // An expense debited, then a payable: its amount offered to balance.
    account(w, "660", w.Text5);
    EXPECT_EQ(w.Text5.Text(), "") << "nothing to balance yet";
    type(w.Text5, "100");
    click(w.Command3);
    EXPECT_EQ(items(w.List1), (std::vector<std::string>{"660     100.00" + Blanks(15)}));
    // Once a line is taken, the amount box holds what is still missing: 100 debited and nothing
    // credited leaves 100.00.
    EXPECT_EQ(w.Text5.Text(), "100.00");
    EXPECT_EQ(w.Text2.Text(), "");

    account(w, "220", w.Text5);
    EXPECT_EQ(w.Text5.Text(), "100.00") << "a credit of 100 balances the entry";
    // A typed amount replaces the offered one. This try and the later one with 99.996 place the
    // tolerance between 0.004, which posts, and 0.006, which does not.
    type(w.Text5, "99.994");
    click(w.Command3);
    ASSERT_EQ(w.List1.ListCount(), 2);
    EXPECT_EQ(w.List1.List(1), "220" + Blanks(6) + "     99.99" + Blanks(15));

    // 0.006 apart: refused, nothing written.
    a.messages.expect("Entries Not Balanced!", Buttons::OK, Icon::Exclamation, "Attention!");
    click(w.Command4);
    EXPECT_EQ(acdBytes(), lineBefore);

    // The highlighted row goes; the amount box shows what is missing.
    w.List1.SetListIndex(1);
    a.messages.expect("Delete Selected Entry?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    click(w.Command5);
    EXPECT_EQ(items(w.List1), (std::vector<std::string>{"660     100.00" + Blanks(15)}));
    EXPECT_EQ(w.Text5.Text(), "100.00");

    // 0.004 apart posts, under the number shown.
    account(w, "220", w.Text5);
    // The amount is not rounded to cents on its way to the file: the credit read back below is
    // 99.996.
    type(w.Text5, "99.996");
    click(w.Command3);
    click(w.Command4);
    EXPECT_EQ(journalNumberOnFile(), 41);
    // Posted lines start at record 2, which is why line(i + 2) is read below. Two lines therefore
    // make a count of 3, while a file without postings counts 0.
    ASSERT_EQ(lineCount(), 3u);
    const struct {
        int16_t account;
        double debit, credit;
        int16_t journal;
    } expected[] = {{660, 100, 0, 41}, {220, 0, 99.996, 0}};
    for (size_t i = 0; i < 2; ++i) {
        const std::string l = line(i + 2);
        EXPECT_EQ(IntegerAt(l, acd::Account), expected[i].account) << i;
        EXPECT_EQ(DoubleAt(l, acd::Debit), expected[i].debit) << i;
        EXPECT_EQ(DoubleAt(l, acd::Credit), expected[i].credit) << i;
        EXPECT_EQ(IntegerAt(l, acd::Journal), expected[i].journal) << i;
        EXPECT_EQ(TextAt(l, acd::Date, 8), "12-03-24");
        EXPECT_EQ(TextAt(l, acd::Reference, 10), "JE-7      ");
        EXPECT_EQ(TextAt(l, acd::Description, 32), "MONTHLY WAGES" + Blanks(19));
        EXPECT_EQ(TextAt(l, acd::BankFlag, 1), "I");
    }
    EXPECT_EQ(w.List1.ListCount(), 0);
    EXPECT_EQ(w.Text4.Text(), "");
    EXPECT_EQ(w.text7.Text(), "");
    EXPECT_EQ(panel(w.picture1), (std::vector<std::string>{"Jrn #   42"})) << "the next entry's number";
}

TEST_F(AccountWindow, MarkedEntryStaysOutOfReconciliation)
{
    acc& w = openAcc("");
    type(w.Text4, "12-03-24");
    type(w.text7, "TRANSFER");
    // The mark is set once, before the first line, and holds for the whole entry: both lines are
    // written with X where the unmarked entry above has I.
    w.Check2.SetValue(1);
    account(w, "100", w.Text5);
    type(w.Text5, "40");
    click(w.Command3);
    account(w, "102", w.Text5);
    // A minus sign turns the amount to the account's other side. Account 102 is an asset, so -40
    // is stored as a credit of 40, which balances the 40 debited to account 100.
    type(w.Text5, "-40");
    click(w.Command3);
    click(w.Command4);
    ASSERT_EQ(lineCount(), 3u);
    EXPECT_EQ(TextAt(line(2), acd::BankFlag, 1), "X");
    EXPECT_EQ(TextAt(line(3), acd::BankFlag, 1), "X");
    EXPECT_EQ(DoubleAt(line(3), acd::Credit), 40);
}

TEST_F(AccountWindow, ClosingDiscardsTheEntryAndTheModeCode)
{
    // The window is closed with a line entered but not posted, once by the Exit panel and once by
    // Esc, and both ways must clear the mode code.
    for (const std::string how : {"exit", "esc"}) {
        acc& w = openAcc("");
        type(w.Text4, "12-03-24");
        account(w, "660", w.Text5);
        type(w.Text5, "10");
        click(w.Command3);
        ASSERT_EQ(w.Journal().rows.size(), 1u);
        const int cleared = modeCodeCleared;
        if (how == "exit") click(w.SSPanel3);
        else QTest::keyClick(&w.Text2, Qt::Key_Escape);
        EXPECT_FALSE(ui::Forms::IsLoaded("acc")) << how;
        EXPECT_EQ(modeCodeCleared, cleared + 1) << how;
        // Qt carries out a deferred delete only when its event is delivered, normally by the event
        // loop. Sending it here removes the closed window before the next pass opens acc again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(lineCount(), 0u) << "nothing posted";
}

TEST_F(AccountWindow, AmountBoxInAddModeSendsTheUserElsewhere)
{
    acc& w = openAcc("A");
    w.Text5.SetFocus();
    a.messages.expect("Exit function. Select [Edit] or [Transactions]for posting to accounts", Buttons::OK,
                      Icon::Exclamation, "Attention!");
    // The message comes as the focus leaves the amount box, and the focus then ends in the number
    // box instead of text6.
    w.text6.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), &w.Text2);
}

} // namespace
} // namespace vezna
