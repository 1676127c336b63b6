// The bank reconciliation window: the listing, the selection, the accept
// with and without a printed list, and a give-up at the printer.
#include "ledger/bnk.h"
#include "tests/ledger/window_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::DoubleAt;
using test::IntegerAt;
using test::Pad;
using test::TextAt;
namespace acd = test::acd;

// Drives the bank reconciliation window over five postings to account 100. SetUp writes the lines,
// listed() opens the window and displays them up to a statement date, and the tests then click
// rows, read the labels back through figures() and compare the ledger files through files(). Only
// records 2, 3 and 4 can be listed: record 5 is dated after the statement and record 6 already
// carries the flag X that accepting sets.
struct ReconciliationWindow : test::LedgerWindows {
    void SetUp() override
    {
        // The base set-up comes first because post() writes to the agency it prepares. The tests
        // address the lines by record number, so a posting added ahead of these would shift the
        // expectations.
        LedgerWindows::SetUp();
        post(100, 500, "01-03-24", "D", "C", "CLIENT RECEIPT", "RCPT1001");          // record 2
        post(100, 120.50, "05-03-24", "C", "Q", "AIRLINE PAYMENT", "CHK 311", 311);  // record 3
        post(100, 80, "31-03-24", "D", "I", "JOURNAL", "JE-1");                       // record 4: on the ending date
        post(100, 40, "01-04-24", "D", "C", "LATE RECEIPT", "RCPT1002");              // record 5: after it
        post(100, 999, "10-03-24", "D", "X", "KEPT OUT", "JE-2");                     // record 6: kept out
    }
    bnk& listed()
    {
        bnk& w = open<bnk>(printer);
        // Replaces the preset 29-02-24, which lies before the first of the postings and would
        // leave the list empty.
        type(w.Text3, "31-03-24");
        click(w.Command5);
        return w;
    }
    // The four labels as displayed, padding included, so a changed column width fails as surely as
    // a wrong amount.
    struct Figures {
        std::string holding, deposit, selected, count;
        bool operator==(const Figures&) const = default;
    };
    static Figures figures(const bnk& w)
    {
        return {w.Label1.Caption(), w.Label7.Caption(), w.Label3.Caption(), w.Label2.Caption()};
    }
    // Queues the answer to the question that Accept asks, so it has to be called before the click
    // on Command3.
    void confirm(Answer answer = Answer::OK)
    {
        a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!", answer);
    }
    // A snapshot of the three ledger files. Equal snapshots mean that no balance, detail line or
    // journal number was written in between.
    struct Files {
        std::string acc, acd, dfl;
        bool operator==(const Files&) const = default;
    };
    Files files() const { return {accBytes(), acdBytes(), dflBytes()}; }
};

TEST_F(ReconciliationWindow, OpensWithTheBanksAndPresetDates)
{
    bnk& w = open<bnk>(printer);
    EXPECT_EQ(w.Caption(), "Bank Reconciliation");
    EXPECT_EQ(items(w.Combo1), (std::vector<std::string>{"Trust Account", "General Account", "FOD General"}));
    EXPECT_EQ(w.Combo1.Text(), "Trust Account");
    EXPECT_EQ(items(w.Combo2), (std::vector<std::string>{"No Listing", "Print List "}));
    EXPECT_EQ(w.Combo2.Text(), "No Listing");
    // With today at 15-03-24 the ending date is the last day of the month before, while the
    // deposit date is today itself.
    EXPECT_EQ(w.Text3.Text(), "29-02-24");
    EXPECT_EQ(w.Text1.Text(), "15-03-24");
    EXPECT_EQ(w.LabelCaption(w.Text3), "&Date Ending");
    EXPECT_EQ(w.LabelCaption(w.Text1), "De&posit Date");
    EXPECT_EQ(w.heading.Caption(), "   DATE             DEBIT       CREDIT  TY    CHK/REF    DESCR ");
    const std::pair<ui::CommandButton*, const char*> buttons[] = {{&w.Command5, "Dis&play "}, {&w.Command1, "&Delete"},
                                                                  {&w.Command2, "&Redo "},    {&w.Command3, "&Accept"},
                                                                  {&w.SSPanel3, "E&xit"}};
    for (const auto& [b, caption] : buttons) EXPECT_EQ(b->Caption(), caption);

    // No ending date.
    type(w.Text3, "");
    a.messages.expect("Enter Date!", Buttons::OK, Icon::Exclamation, "Attention!");
    click(w.Command5);
    EXPECT_EQ(w.List1.ListCount(), 0);
}

TEST_F(ReconciliationWindow, ListsSelectsAndTakesBack)
{
    bnk& w = listed();
    ASSERT_EQ(w.List1.ListCount(), 3);
    // The row is cut to fixed columns: reference CHK 311 keeps six characters and becomes CHK 31,
    // while the check number 311 stands in full before it. The 3 at the end is the number of the
    // detail record.
    EXPECT_EQ(w.List1.List(1), "05-03-24 " + Blanks(10) + "    120.50" + " CH   311 CHK 31 " +
                                   Pad("AIRLINE PAYMENT", 32) + Blanks(11) + "    3");
    // The holding balance less the line after the statement.
    EXPECT_EQ(figures(w), (Figures{"   1458.50", Blanks(10), "", ""}));

    clickRow(w.List1, 0);
    EXPECT_EQ(items(w.List2), (std::vector<std::string>{w.List1.List(0)}));
    // Selecting moves the amount between the figures: 1458.50 - 500 = 958.50 stays in holding and
    // 500 goes to the deposit.
    EXPECT_EQ(figures(w), (Figures{"    958.50", "    500.00", "     500.00", "1"}));

    // The same row again: a beep, nothing added.
    const int beeps = a.messages.beeps;
    clickRow(w.List1, 0);
    EXPECT_EQ(a.messages.beeps, beeps + 1);
    EXPECT_EQ(w.List2.ListCount(), 1);

    // A credit lowers the selected total.
    clickRow(w.List1, 1);
    EXPECT_EQ(figures(w), (Figures{"   1079.00", "    379.50", "     379.50", "2"}));

    // Delete takes the highlighted selected line back.
    w.List2.SetListIndex(0);
    click(w.Command1);
    EXPECT_EQ(items(w.List2), (std::vector<std::string>{w.List1.List(1)}));
    // Taking back the 500 leaves only the credit selected, so the deposit goes negative and
    // holding rises above its start: 1079.00 + 500 = 1579.00.
    EXPECT_EQ(figures(w), (Figures{"   1579.00", "   -120.50", "    -120.50", "1"}));
    // Nothing highlighted: a beep.
    w.List2.setCurrentRow(-1);
    click(w.Command1);
    // Counted from the same starting value as before: one beep for the repeated row and one for
    // this click.
    EXPECT_EQ(a.messages.beeps, beeps + 2);

    // Redo cancels every selection.
    click(w.Command2);
    EXPECT_EQ(w.List2.ListCount(), 0);
    EXPECT_EQ(w.List1.ListCount(), 3);
    EXPECT_EQ(figures(w), (Figures{"   1458.50", Blanks(10), "", ""}));
}

TEST_F(ReconciliationWindow, AcceptWithoutListingMarksAndTransfers)
{
    bnk& w = listed();
    clickRow(w.List1, 0);
    clickRow(w.List1, 2);
    // A deposit date after the statement's ending date shows that the transfer is dated by this
    // box and not by the listing.
    type(w.Text1, "02-04-24");
    confirm();
    click(w.Command3);

    EXPECT_EQ(TextAt(line(2), acd::BankFlag, 1), "X");
    EXPECT_EQ(TextAt(line(3), acd::BankFlag, 1), "Q") << "not selected";
    EXPECT_EQ(TextAt(line(4), acd::BankFlag, 1), "X");
    // Six records stood on file, so the transfer adds records 7 and 8.
    ASSERT_EQ(lineCount(), 8u);
    // The two debits selected, 500 + 80 = 580, move from account 100 to 101. Only the first half
    // of the pair carries the journal number; the second has 0.
    const struct {
        int16_t account;
        double debit, credit;
        int16_t journal;
    } transfer[] = {{101, 580, 0, 41}, {100, 0, 580, 0}};
    for (size_t i = 0; i < 2; ++i) {
        const std::string l = line(7 + i);
        EXPECT_EQ(IntegerAt(l, acd::Account), transfer[i].account) << i;
        EXPECT_EQ(DoubleAt(l, acd::Debit), transfer[i].debit) << i;
        EXPECT_EQ(DoubleAt(l, acd::Credit), transfer[i].credit) << i;
        EXPECT_EQ(IntegerAt(l, acd::Journal), transfer[i].journal) << i;
        EXPECT_EQ(TextAt(l, acd::Date, 8), "02-04-24");
        EXPECT_EQ(TextAt(l, acd::Description, 32), Pad("BANK DEPOSIT/WITHDRAWAL", 32));
        EXPECT_EQ(TextAt(l, acd::BankFlag, 1), "X");
    }
    EXPECT_TRUE(tray.printed.empty()) << "no listing";
    // Listed again without the accepted lines.
    ASSERT_EQ(w.List1.ListCount(), 1);
    EXPECT_EQ(w.List1.List(0).substr(0, 8), "05-03-24");
    EXPECT_EQ(w.List2.ListCount(), 0);
    // Holding is 1458.50 - 580 = 878.50. The transfer's credit to 100 is dated after the
    // statement, yet it is not taken back out as the late receipt is. The deposit figure agrees
    // with the 580 now debited to 101.
    EXPECT_EQ(figures(w), (Figures{"    878.50", "    580.00", "", ""}));
}

TEST_F(ReconciliationWindow, GivingUpAtThePrinterChangesNothing)
{
    bnk& w = listed();
    clickRow(w.List1, 0);
    clickRow(w.List1, 1);
    w.Combo2.SetListIndex(1);
    const Files before = files();

    // The printer is off; " Check Printer! " is answered Cancel.
    tray.failures = 1;
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    confirm();
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    click(w.Command3);
    EXPECT_TRUE(tray.printed.empty());
    // The snapshots are compared inside EXPECT_TRUE, so a failure shows the message and not the
    // raw contents.
    EXPECT_TRUE(before == files()) << "acc.dta, acd.dta and dfl.dta byte for byte";
    EXPECT_EQ(w.List2.ListCount(), 2) << "the selection is there to try again";
    EXPECT_EQ(modeCodeCleared, 1);

    // The printer dialog cancelled: silently nothing.
    dialogs.printer(false);
    confirm();
    click(w.Command3);
    EXPECT_TRUE(before == files());

    // Printed this time: listed, then marked and transferred.
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    confirm();
    click(w.Command3);
    ASSERT_EQ(tray.printed.size(), 1u);
    const auto pages = test::DocumentLines(tray.printed[0]);
    ASSERT_GE(pages[0].size(), 9u);
    // The deposit date was not typed over in this test, so the heading shows the preset one.
    EXPECT_EQ(pages[0][3], Blanks(4) + "BANK RECONCILIATION - Trust Account DEPOSIT DATE: 15-03-24 PRINT DATE15-03-24");
    // Each heading is padded up to a fixed column, whatever the length of the text before it: DATE
    // ends at 8, so 11 blanks bring DEBIT to column 19.
    std::string heads = Blanks(4) + "DATE";
    heads += Blanks(19 - heads.size()) + "DEBIT ";
    heads += Blanks(31 - heads.size()) + "CREDIT";
    heads += Blanks(41 - heads.size()) + "TYPE";
    heads += Blanks(49 - heads.size()) + "REFERENCE";
    heads += Blanks(60 - heads.size()) + "DESCRIPTION";
    heads += Blanks(92 - heads.size()) + "CHECK ";
    EXPECT_EQ(pages[0][4], heads);
    EXPECT_EQ(pages[0][6].substr(0, 24), Blanks(4) + "01-03-24" + Blanks(2) + "    500.00");
    EXPECT_EQ(TextAt(line(2), acd::BankFlag, 1), "X");
    EXPECT_EQ(TextAt(line(3), acd::BankFlag, 1), "X");
    // The net of both lines, 500 - 120.50. That it stands in record 7 also shows that the two
    // abandoned attempts added no record.
    EXPECT_EQ(DoubleAt(line(7), acd::Debit), 379.50);
}

TEST_F(ReconciliationWindow, ExitForgetsTheLists)
{
    bnk& w = listed();
    clickRow(w.List1, 0);
    // One line is still selected and not accepted, and no answer to a question is queued before
    // the click.
    click(w.SSPanel3);
    EXPECT_FALSE(ui::Forms::IsLoaded("bnk"));
}

} // namespace
} // namespace vezna
