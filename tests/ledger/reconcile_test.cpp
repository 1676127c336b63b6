/*
 * Exercises bank reconciliation from the candidate list, through selecting lines, to accepting
 * them as a transfer between a holding and a deposit account. A shared fixture posts a small set
 * of lines and keeps one Reconciliation, which the functions under test fill and change in turn.
 * Accepting asks a question, runs the optional listing callback and then marks the selected lines
 * and posts the transfer. The tests therefore queue the answer before accepting, and read the
 * ledger files afterwards to see what was written. Where the operation is given up, the files are
 * compared byte for byte with copies taken before it.
 */
#include <gtest/gtest.h>

#include "ledger/reconcile.h"
#include "store/recordfile.h"
#include "tests/ledger/ledger_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::DoubleAt;
using test::IntegerAt;
using test::TextAt;
namespace acd = test::acd;

// A printer that fails after a number of lines, the way one that runs out of
// paper half-way through the listing does.
class FailingSink final : public ReportSink {
public:
    // The count is tested before it is lowered, so FailingSink(7) takes seven lines and throws on
    // the eighth.
    explicit FailingSink(int goodLines) : left_(goodLines) {}
    bool isPaper() const override { return true; }
    void addLine(std::string_view) override
    {
        if (left_-- <= 0) throw RunError(482, "printer error");
    }

private:
    int left_;
};

// Six posted lines, of which three are open lines of account 100 up to the ending date. The others
// each miss the list for one reason: a later date, the X mark or another account. Tests rely on
// the record numbers noted beside the posts, so a new post belongs after these.
struct Reconcile : test::LedgerAgency {
    void SetUp() override
    {
        LedgerAgency::SetUp();
        post(100, 500, "01-03-24", "D", "C", "CLIENT RECEIPT", "RCPT1001");             // record 2
        post(100, 120.50, "05-03-24", "C", "Q", "AIRLINE PAYMENT", "CHK 311", 311);     // record 3
        post(100, 80, "31-03-24", "D", "I", "JOURNAL", "JE-1");                          // record 4: on the ending date
        post(100, 40, "01-04-24", "D", "C", "LATE RECEIPT", "RCPT1002");                 // record 5: after it
        // Marked lines are not listed but still count in the balance: 500 - 120.50 + 80 + 40 + 999
        // = 1498.50.
        post(100, 999, "10-03-24", "D", "X", "KEPT OUT", "JE-2");                        // record 6: marked
        post(102, 60, "10-03-24", "D", "C", "OTHER BANK", "RCPT1003");                   // record 7
        // Bank 0 pairs holding account 100 with deposit account 101.
        r.bank = 0;
        r.endingDate = "31-03-24";
        r.depositDate = "02-04-24";
    }
    struct Files {
        // The raw bytes of the three files that accepting could change; comparing them whole also
        // catches changes in fields that no test reads.
        std::string acc, acd, dfl;
    };
    Files files() const { return {accBytes(), acdBytes(), dflBytes()}; }
    void expectUnchanged(const Files& f, const char* what)
    {
        EXPECT_EQ(accBytes(), f.acc) << what;
        EXPECT_EQ(acdBytes(), f.acd) << what;
        EXPECT_EQ(dflBytes(), f.dfl) << what;
    }
    // Queues the question with its answer, so it must be called before the AcceptReconciliation
    // that asks it, once for each.
    void confirm(Answer answer = Answer::OK)
    {
        a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!", answer);
    }
    Reconciliation r;
};

// A row holds the date, debit, credit, type, check number, the first six characters of the
// reference, the 32-character description and, at the end, the record number. RCPT1001 is
// therefore cut to RCPT10.
const std::string ReceiptRow = "01-03-24     500.00" + Blanks(10) + " CA " + Blanks(5) + " RCPT10 CLIENT RECEIPT" +
                               Blanks(18) + Blanks(11) + "    2";
const std::string CheckRow = "05-03-24 " + Blanks(10) + "    120.50 CH   311 CHK 31 AIRLINE PAYMENT" + Blanks(17) +
                             Blanks(11) + "    3";
const std::string JournalRow = "31-03-24      80.00" + Blanks(10) + "    " + Blanks(5) + " JE-1   JOURNAL" + Blanks(25) +
                               Blanks(11) + "    4";

TEST_F(Reconcile, ListsTheHoldingAccountsOpenLinesUpToTheEndingDate)
{
    ASSERT_TRUE(ShowReconciliationList(a.ds, r));
    ASSERT_EQ(r.candidates.size(), 3u);
    EXPECT_EQ(r.candidates[0].text, ReceiptRow);
    EXPECT_EQ(r.candidates[1].text, CheckRow);
    EXPECT_EQ(r.candidates[2].text, JournalRow);
    EXPECT_EQ(r.candidates[0].recordNo, 2);
    EXPECT_EQ(r.candidates[1].recordNo, 3);
    EXPECT_EQ(r.candidates[2].recordNo, 4);
    // Amounts are signed from the holding account's side: a credit is negative, so a plain sum of
    // the selection gives the transfer.
    EXPECT_EQ(r.candidates[1].amount, -120.50);
    // The holding balance 1498.50 less the 40 after the ending date.
    EXPECT_EQ(r.holdingText(), "   1458.50");
    // A zero deposit balance is ten blanks, while the total and the count of an empty selection
    // are empty strings.
    EXPECT_EQ(r.depositText(), Blanks(10));
    EXPECT_EQ(r.selectedTotalText(), "");
    EXPECT_EQ(r.countText(), "");
}

TEST_F(Reconcile, NoEndingDateOrNoLines)
{
    r.endingDate = "  ";
    a.messages.expect("Enter Date!", Buttons::OK, Icon::Exclamation, "Attention!");
    EXPECT_FALSE(ShowReconciliationList(a.ds, r));
    EXPECT_TRUE(r.candidates.empty());

    r.endingDate = "31-03-24";
    r.bank = 2; // nothing on the FOD bank
    ASSERT_TRUE(ShowReconciliationList(a.ds, r));
    ASSERT_EQ(r.candidates.size(), 1u);
    // The notice is itself a row, so the list is not empty. Selecting it must be refused like a
    // bad index, with a beep.
    EXPECT_EQ(r.candidates[0].text, "No Records on File!");
    EXPECT_FALSE(SelectReconciliationItem(a.ds, r, 0));
    EXPECT_EQ(a.messages.beeps, 1);

    test::Agency empty;
    empty.load();
    Reconciliation e;
    e.endingDate = "31-03-24";
    FillReconciliationList(empty.ds, e);
    ASSERT_EQ(e.candidates.size(), 1u);
    // Record number 0 tells the notice row from a real line.
    EXPECT_EQ(e.candidates[0].recordNo, 0);
}

TEST_F(Reconcile, SelectingMovesTheFiguresAndTakesEachLineOnce)
{
    FillReconciliationList(a.ds, r);
    ASSERT_TRUE(SelectReconciliationItem(a.ds, r, 0));
    ASSERT_TRUE(SelectReconciliationItem(a.ds, r, 1));
    EXPECT_FALSE(SelectReconciliationItem(a.ds, r, 1)) << "a second click beeps";
    EXPECT_EQ(a.messages.beeps, 1);
    ASSERT_EQ(r.selectedCount(), 2);
    EXPECT_EQ(r.selected[1].recordNo, 3);
    EXPECT_EQ(r.selectedTotalText(), "     379.50");
    EXPECT_EQ(r.countText(), "2");
    // The total 500 - 120.50 = 379.50 leaves holding, 1458.50 - 379.50 = 1079.00, and is added to
    // a deposit balance of 0.
    EXPECT_EQ(r.holdingText(), "   1079.00");
    EXPECT_EQ(r.depositText(), "    379.50");
    EXPECT_EQ(r.candidates.size(), 3u) << "the rows stay in the candidate list";

    // The index counts in the selected list, not among the candidates. Taking out the 500 leaves
    // -120.50, so holding rises to 1458.50 + 120.50 = 1579.00.
    ASSERT_TRUE(RemoveReconciliationItem(a.ds, r, 0));
    EXPECT_EQ(r.selectedCount(), 1);
    EXPECT_EQ(r.selected[0].recordNo, 3);
    EXPECT_EQ(r.selectedTotalText(), "    -120.50");
    EXPECT_EQ(r.holdingText(), "   1579.00");
    EXPECT_EQ(r.depositText(), "   -120.50");
    // One line is left selected, so index 3 is past the end.
    EXPECT_FALSE(RemoveReconciliationItem(a.ds, r, 3));
    EXPECT_EQ(a.messages.beeps, 2);

    ResetReconciliation(a.ds, r);
    EXPECT_EQ(r.selectedCount(), 0);
    EXPECT_EQ(r.holdingText(), "   1458.50");
}

TEST_F(Reconcile, AcceptWithoutListingMarksTheLinesAndPostsTheTransfer)
{
    FillReconciliationList(a.ds, r);
    SelectReconciliationItem(a.ds, r, 0);
    SelectReconciliationItem(a.ds, r, 1);
    confirm();
    // An empty callback means that no listing is wanted.
    ASSERT_TRUE(AcceptReconciliation(a.ds, r, {}));

    EXPECT_EQ(TextAt(line(2), acd::BankFlag, 1), "X");
    EXPECT_EQ(TextAt(line(3), acd::BankFlag, 1), "X");
    EXPECT_EQ(TextAt(line(4), acd::BankFlag, 1), "I") << "not selected";
    ASSERT_EQ(lineCount(), 9u);
    // Seven records were on file, so the transfer takes records 8 and 9, the deposit side first.
    const std::string deposit = line(8), holding = line(9);
    EXPECT_EQ(IntegerAt(deposit, acd::Account), 101);
    EXPECT_EQ(DoubleAt(deposit, acd::Debit), 379.50);
    EXPECT_EQ(IntegerAt(holding, acd::Account), 100);
    EXPECT_EQ(DoubleAt(holding, acd::Credit), 379.50);
    for (const std::string& l : {deposit, holding}) {
        EXPECT_EQ(TextAt(l, acd::Date, 8), "02-04-24");
        EXPECT_EQ(TextAt(l, acd::Description, 32), "BANK DEPOSIT/WITHDRAWAL" + Blanks(9));
        EXPECT_EQ(TextAt(l, acd::Reference, 10), Blanks(10));
        EXPECT_EQ(TextAt(l, acd::BankFlag, 1), "X");
        EXPECT_EQ(test::LongAt(l, acd::Check), 0);
    }
    // The first line of the entry carries the journal number; the second has 0.
    EXPECT_EQ(IntegerAt(deposit, acd::Journal), 41);
    EXPECT_EQ(IntegerAt(holding, acd::Journal), 0);
    EXPECT_EQ(journalNumberOnFile(), 41);
    // 1498.50 - 379.50 = 1119.
    EXPECT_EQ(balance(100), 1119);
    EXPECT_EQ(balance(101), 379.50);

    // Listed again without the accepted lines; the holding figure is the new
    // balance less the line after the ending date.
    ASSERT_EQ(r.candidates.size(), 1u);
    EXPECT_EQ(r.candidates[0].text, JournalRow);
    // 1119 - 40 = 1079. The transfer's own line is also dated after the ending date, but it is
    // marked X and is not taken out again.
    EXPECT_EQ(r.holdingText(), "   1079.00");
    EXPECT_EQ(r.depositText(), "    379.50");
    EXPECT_EQ(r.selectedCount(), 0);
}

TEST_F(Reconcile, ANegativeSelectionMovesMoneyBackToTheHoldingAccount)
{
    FillReconciliationList(a.ds, r);
    SelectReconciliationItem(a.ds, r, 1);
    confirm();
    ASSERT_TRUE(AcceptReconciliation(a.ds, r, {}));
    const std::string deposit = line(8), holding = line(9);
    EXPECT_EQ(IntegerAt(deposit, acd::Account), 101);
    // A negative total swaps the sides and is stored as a positive amount.
    EXPECT_EQ(DoubleAt(deposit, acd::Credit), 120.50);
    EXPECT_EQ(DoubleAt(deposit, acd::Debit), 0);
    EXPECT_EQ(IntegerAt(holding, acd::Account), 100);
    EXPECT_EQ(DoubleAt(holding, acd::Debit), 120.50);
}

TEST_F(Reconcile, TheTransferIsTheExactSumOfTheSelectedLines)
{
    post(100, 0.1, "20-03-24", "D", "C", "A", "A"); // record 8
    post(100, 0.2, "21-03-24", "D", "C", "B", "B"); // record 9
    post(100, 0.7, "22-03-24", "D", "C", "C", "C"); // record 10
    FillReconciliationList(a.ds, r);
    ASSERT_EQ(r.candidates.size(), 6u);
    // Picked, taken back and picked again: the running total has drifted
    // from the lines' own sum.
    SelectReconciliationItem(a.ds, r, 3);
    SelectReconciliationItem(a.ds, r, 4);
    // Index 0 of the selection is record 8, the 0.1, so records 9 and 10 are what is finally
    // accepted.
    RemoveReconciliationItem(a.ds, r, 0);
    SelectReconciliationItem(a.ds, r, 5);
    // Makes sure that the drift did occur. Were the running total equal to the plain sum, the
    // exact comparisons below could not tell which of the two was posted.
    ASSERT_NE(r.selectedTotal, 0.2 + 0.7);
    confirm();
    ASSERT_TRUE(AcceptReconciliation(a.ds, r, {}));
    EXPECT_EQ(DoubleAt(line(11), acd::Debit), 0.2 + 0.7);
    EXPECT_EQ(DoubleAt(line(12), acd::Credit), 0.2 + 0.7);
    EXPECT_EQ(TextAt(line(8), acd::BankFlag, 1), "C") << "taken back, so not marked";
}

TEST_F(Reconcile, TheListingShowsTheSelectedLinesAndTotals)
{
    FillReconciliationList(a.ds, r);
    SelectReconciliationItem(a.ds, r, 0);
    SelectReconciliationItem(a.ds, r, 1);
    test::RecordingSink paper(true);
    confirm();
    // The callback runs after the question and before any write, which is why the flag read inside
    // it is still C.
    ASSERT_TRUE(AcceptReconciliation(a.ds, r, [&] {
        PrintReconciliationListing(a.ds, r, paper);
        // Nothing is marked while the listing runs.
        EXPECT_EQ(TextAt(line(2), acd::BankFlag, 1), "C");
        return true;
    }));
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        Blanks(4) + "BANK RECONCILIATION - Trust Account DEPOSIT DATE: 02-04-24 PRINT DATE15-03-24",
        Blanks(4) + "DATE" + Blanks(11) + "DEBIT " + Blanks(6) + "CREDIT" + Blanks(4) + "TYPE" + Blanks(4) + "REFERENCE" +
            Blanks(2) + "DESCRIPTION" + Blanks(21) + "CHECK ",
        "",
        Blanks(4) + "01-03-24" + Blanks(2) + "    500.00" + Blanks(17) + "CASH " + Blanks(3) + "RCPT1001  " + " " +
            "CLIENT RECEIPT" + Blanks(18) + " 0 ",
        Blanks(4) + "05-03-24" + Blanks(2) + Blanks(12) + "    120.50" + Blanks(5) + "CHEQ " + Blanks(3) + "CHK 311   " +
            " " + "AIRLINE PAYMENT" + Blanks(17) + " 311 ",
        "",
        Blanks(13) + "     500.00" + " " + "     120.50" + Blanks(13) + "BANK BALANCES " + "   1079.00" + " " + "    379.50",
    };
    EXPECT_EQ(paper.lines, expected);
    // Bold are the title, the column headings and the totals line, at indexes 3, 4 and 9.
    EXPECT_EQ(paper.boldLine, (std::vector<bool>{false, false, false, true, true, false, false, false, false, true}));
    EXPECT_EQ(TextAt(line(2), acd::BankFlag, 1), "X");
    EXPECT_EQ(lineCount(), 9u);
}

TEST_F(Reconcile, AListingThatBreaksStartsNewPagesWithSixBlankLines)
{
    // With the fixture's three lines this makes 63 items. Six heading lines leave room for 48 of
    // them on a page of 54, so the listing has to break.
    for (int i = 0; i < 60; ++i) post(100, 1, "15-03-24", "D", "C", "MANY", "M");
    FillReconciliationList(a.ds, r);
    // Selecting leaves the candidates in place, so the index can run straight through them.
    for (int i = 0; i < static_cast<int>(r.candidates.size()); ++i) SelectReconciliationItem(a.ds, r, i);
    test::RecordingSink paper(true);
    PrintReconciliationListing(a.ds, r, paper);
    // Lines 1-54 on the first page, then six blank lines on the next.
    ASSERT_GT(paper.lines.size(), 61u);
    EXPECT_EQ(paper.page[53], 0);
    EXPECT_EQ(paper.page[54], 1);
    for (size_t i = 54; i < 60; ++i) EXPECT_EQ(paper.lines[i], "") << i;
    EXPECT_NE(paper.lines[60], "");
}

TEST_F(Reconcile, CancelOrAGiveUpAtThePrinterChangesNothing)
{
    FillReconciliationList(a.ds, r);
    SelectReconciliationItem(a.ds, r, 0);
    SelectReconciliationItem(a.ds, r, 2);
    const Files before = files();

    confirm(Answer::Cancel);
    EXPECT_FALSE(AcceptReconciliation(a.ds, r, {}));
    expectUnchanged(before, "cancelled at the question");

    // " Check Printer! " answered Cancel: the print routine reports the
    // listing as not done.
    confirm();
    // Shows that the refusal came from the callback's answer and not from an earlier exit.
    bool listed = false;
    EXPECT_FALSE(AcceptReconciliation(a.ds, r, [&] {
        test::RecordingSink paper(true);
        PrintReconciliationListing(a.ds, r, paper);
        listed = true;
        return false;
    }));
    EXPECT_TRUE(listed);
    expectUnchanged(before, "given up at the printer");

    // A printer that fails in the middle of the listing.
    confirm();
    // Seven lines cover the six of the heading and the first item; the second item fails. The
    // error must pass through AcceptReconciliation with nothing written.
    FailingSink failing(7);
    EXPECT_THROW(AcceptReconciliation(a.ds, r, [&] {
        PrintReconciliationListing(a.ds, r, failing);
        return true;
    }), RunError);
    expectUnchanged(before, "failed half-way");
    EXPECT_EQ(r.selectedCount(), 2) << "the selection is still there to try again";

    // Nothing selected: nothing asked, nothing done.
    Reconciliation none;
    none.endingDate = "31-03-24";
    FillReconciliationList(a.ds, none);
    // No answer is queued here, because an empty selection must return before the question.
    EXPECT_FALSE(AcceptReconciliation(a.ds, none, {}));
    expectUnchanged(before, "nothing selected");
}

TEST_F(Reconcile, BlankDepositDateMeansToday)
{
    r.depositDate = "";
    FillReconciliationList(a.ds, r);
    SelectReconciliationItem(a.ds, r, 2);
    confirm();
    ASSERT_TRUE(AcceptReconciliation(a.ds, r, {}));
    // The fixture's clock stands at 15-03-24, and record 8 is the deposit side of the transfer.
    EXPECT_EQ(TextAt(line(8), acd::Date, 8), "15-03-24");
}

} // namespace
} // namespace vezna
