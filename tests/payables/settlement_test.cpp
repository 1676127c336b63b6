// The ticket settlement: the period's listing, the pick, the summary lines,
// the final run's bytes in every file, and the next period's dates.
#include "payables/settlement.h"

#include "platform/printer.h"
#include "tests/payables/settlement_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/pagereader.h"

namespace vezna {
namespace {

using namespace test;
using Posted = PayablesAgency::Posted;

// A week of tickets: an airline card ticket and a cash conjunction ticket
// of the same figures, a cash rail ticket, and tickets the listing leaves
// out.
struct TicketWeek : PayablesAgency {
    // The tests address these payables by position: the first one added is item 1, the seventh is
    // item 7. A new record belongs after the last one, because putting it earlier would shift the
    // picks and the item checks of the tests below.
    void SetUp() override
    {
        PayablesAgency::SetUp();
        // The two amounts are the purchases and the payments made so far. The airline therefore
        // starts with 1500 - 500 = 1000 owing and the railway with 300 - 100 = 200, and the final
        // run's balances are checked against these.
        air = add(Supplier(300, "BLUE SKY AIR", "A", false, 1500, 500));
        rail = add(Supplier(302, "NORTH RAIL", "R", false, 300, 100));
        // The first three amounts add up to the sale, 450 + 40 + 10 = 500, the last two of them
        // being its taxes, 50. The 40 and 2.80 that follow are the commission and its tax, which
        // lower the net.
        add(TicketItem({"05-03-24", "0161234567", true, 300, 1001, 450, 40, 10, 40, 2.80}));              // 1
        add(TicketItem({"06-03-24", "0161234560", false, 300, 1002, 450, 40, 10, 40, 2.80, "A", "CONJ"})); // 2
        // Dated on the period's last day, so its row in the listing shows that the end date is
        // included. The next ticket is one day later and stays out.
        add(TicketItem({"10-03-24", "7770001111", false, 302, 1003, 80, 0, 0, 4, 0, "R"}));                // 3
        add(TicketItem({"11-03-24", "0161234599", false, 300, 1004, 100, 0, 0, 10, 0}));  // 4: after the period
        // The item gets an entry date inside the period, so that its date cannot be the reason the
        // listing leaves it out.
        PaymentRecord hotel = OpenItem(300, 50);
        hotel.EntryDate = "05-03-24";
        add(hotel);                                                                       // 5: no ticket
        add(TicketItem({"07-03-24", "0160000000", true, 300, 1005, 0, 0, 0, 0, 0}));      // 6: no figures
        PaymentRecord settled = TicketItem({"07-03-24", "0169999999", false, 300, 1006, 90, 0, 0, 9, 0});
        // The final run writes this same status to the tickets it settles, so the record stands
        // for one settled earlier.
        settled.Status = "C";
        add(settled);                                                                     // 7: settled
        reload();
    }
    // The picks are record numbers in the payables file, not ticket numbers. The posting date lies
    // outside the period, so a ledger line dated 12-03-24 cannot have taken its date from the
    // start or the end.
    ArcSummaryRequest request(bool final, bool paper, std::vector<int32_t> picked, double bank = 0) const
    {
        ArcSummaryRequest r;
        r.start = "04-03-24";
        r.end = "10-03-24";
        r.postingDate = "12-03-24";
        r.final = final;
        r.paper = paper;
        r.picked = std::move(picked);
        r.bankTotal = bank;
        return r;
    }
    // Reduces rows to their text, so that a whole listing or summary compares in one step. Record
    // numbers and nets are lost here and need a check of their own.
    static std::vector<std::string> texts(const std::vector<ArcRow>& rows)
    {
        std::vector<std::string> out;
        for (const ArcRow& r : rows) out.push_back(r.text);
        return out;
    }
    // Record numbers as returned by add, for use with supplierAt. They are not the supplier
    // numbers 300 and 302.
    int32_t air = 0, rail = 0;
};

// Who collected the fare decides the sign of the net. On a card ticket just the commission and its
// tax come back to the agency, -(40 + 2.80) = -42.80. On a cash ticket the agency owes the fare
// less these, 500 - 40 - 2.80 = 457.20.
TEST(ArcFigures, CardAndCashTicketsOfTheSameFigures)
{
    const PaymentRecord card = TicketItem({"05-03-24", "1", true, 300, 1, 450, 40, 10, 40, 2.80});
    const PaymentRecord cash = TicketItem({"05-03-24", "2", false, 300, 1, 450, 40, 10, 40, 2.80});
    const ArcFigures c = ArcFiguresOf(card), k = ArcFiguresOf(cash);
    EXPECT_DOUBLE_EQ(c.sales, 500);
    EXPECT_DOUBLE_EQ(c.taxes, 50);
    EXPECT_NEAR(c.net, -42.80, 1e-6);
    EXPECT_NEAR(k.net, 457.20, 1e-6);
    EXPECT_NEAR(c.net + k.net, 414.40, 1e-6);
}

TEST(ArcFigures, AConjunctionsNextTicketNumberNeedsSixtyFourBits)
{
    // Ten nines are already beyond 32 bits, and adding one makes the number a digit longer.
    // Arithmetic in 32 bits would garble both.
    PaymentRecord p = TicketItem({"05-03-24", "9999999999", false, 300, 1, 1, 0, 0, 0, 0, "A", "CONJ"});
    EXPECT_TRUE(IsConjunction(p));
    EXPECT_EQ(NextTicketNumber(p), "10000000000");
    // The next number is formatted from an integer, so the leading zero goes: 0161234560 gives
    // 161234561, ten characters become nine. The listing shows the second ticket in the same way.
    p.Reference = "0161234560";
    EXPECT_EQ(NextTicketNumber(p), "161234561");
    // A shortened mark is not enough; the record counts as a conjunction with "CONJ" and not with
    // "CON".
    p.ConjMark = "CON";
    EXPECT_FALSE(IsConjunction(p));
}

// The expected rows are spelled out blank by blank because column positions are part of the
// result. The conjunction ticket takes two rows, and its second number counts as a ticket, so two
// cash records give "3 TICKETS". The cash sums are 500 + 80 = 580 and 457.20 + 76.00 = 533.20.
TEST_F(TicketWeek, ListsThePeriodsCardThenCashTicketsInTicketOrder)
{
    const ArcListing l = ListArcTransactions(a.ds, "04-03-24", "10-03-24");
    const std::vector<std::string> expected = {
        "    CREDIT CARD TRANSACTIONS",
        "    0161234567" + Blanks(5) + "   500.00" + Blanks(4) + "   40.00" + " " + "    2.80" + " " + " 1001" + " " +
            " 300" + " " + "  -42.80" + Blanks(20) + " 1",
        "   " + std::string("  1") + " TICKETS     " + "   500.00" + "   " + "    40.00" + " " + "    2.80" + Blanks(12) +
            "  -42.80" + Blanks(9),
        "",
        "    CASH TRANSACTIONS",
        "    0161234560" + Blanks(4) + "   500.00" + Blanks(4) + "    40.00" + " " + "    2.80" + " " + " 1002" + " " +
            " 300" + " " + "  457.20" + Blanks(20) + " 2",
        "    161234561",
        "    7770001111" + Blanks(4) + "    80.00" + Blanks(4) + "     4.00" + " " + Blanks(8) + " " + " 1003" + " " +
            " 302" + " " + "   76.00" + Blanks(20) + " 3",
        "   " + std::string("  3") + " TICKETS    " + "   580.00" + "    " + "    44.00" + " " + "    2.80" + Blanks(12) +
            "  533.20" + Blanks(9),
        "",
    };
    EXPECT_EQ(texts(l.rows), expected);
    // The list total adds the nets of both groups: -42.80 + 533.20 = 490.40. Its text drops the
    // trailing zero.
    EXPECT_NEAR(l.listTotal, 490.40, 1e-6);
    EXPECT_EQ(ArcTotalText(l.listTotal), "490.4");

    // Only the ticket lines carry their record numbers and nets.
    std::vector<std::pair<int32_t, double>> items;
    // The nets are rounded to cents before they are compared, since the pairs are tested for exact
    // equality and sums of doubles may miss the literal by a tiny fraction.
    for (const ArcRow& r : l.rows)
        if (r.item()) items.push_back({r.recordNo, std::round(r.net * 100) / 100});
    EXPECT_EQ(items, (std::vector<std::pair<int32_t, double>>{{1, -42.80}, {2, 457.20}, {3, 76.00}}));
}

// With no ticket in the period the layout stays: each group keeps its heading, its sum line and
// the blank line after it. Count and sums print as blanks of their full width, not as zeros.
TEST_F(TicketWeek, AnEmptyPeriodGivesBothHeadingsAndEmptySums)
{
    const ArcListing l = ListArcTransactions(a.ds, "01-02-24", "07-02-24");
    EXPECT_EQ(texts(l.rows), (std::vector<std::string>{"    CREDIT CARD TRANSACTIONS",
                                                       Blanks(6) + " TICKETS     " + Blanks(9 + 3 + 9 + 1 + 8 + 12 + 8 + 9),
                                                       "", "    CASH TRANSACTIONS",
                                                       Blanks(6) + " TICKETS    " + Blanks(9 + 4 + 9 + 1 + 8 + 12 + 8 + 9),
                                                       ""}));
    EXPECT_EQ(l.listTotal, 0);
}

TEST_F(TicketWeek, ATicketIsPickedOnceHowEverItIsPicked)
{
    ArcSelection s;
    s.top = ListArcTransactions(a.ds, "04-03-24", "10-03-24").rows;
    // Row indexes start at 0 and count headings, sums and blank lines. The card group takes rows 0
    // to 3 and the cash heading row 4, so row 5 is the first cash ticket.
    ASSERT_TRUE(PickArcRow(s, 5, a.messages)); // the cash conjunction ticket
    ASSERT_EQ(s.picked.size(), 1u);
    EXPECT_EQ(s.picked[0].recordNo, 2);

    // Listed again, the ticket is in the top list once more.
    s.top = ListArcTransactions(a.ds, "04-03-24", "10-03-24").rows;
    // The pick is refused by record number, not by row: the list is new, but record 2 is already
    // among the picked.
    EXPECT_FALSE(PickArcRow(s, 5, a.messages));
    EXPECT_EQ(a.messages.beeps, 1);
    // Picking the rest appends records 1 and 3 behind record 2 and skips the one already there.
    // Headings and sums are dropped with the remaining rows, so the top list ends up empty.
    PickAllArcRows(s, a.messages);
    std::vector<int32_t> picked;
    for (const ArcRow& r : s.picked) picked.push_back(r.recordNo);
    EXPECT_EQ(picked, (std::vector<int32_t>{2, 1, 3}));
    EXPECT_TRUE(s.top.empty());
    PickAllArcRows(s, a.messages);
    EXPECT_EQ(a.messages.beeps, 2);

    // Deleting hands back the net: a cash ticket's fare, a card ticket's
    // commission and tax (a negative net).
    EXPECT_NEAR(*DeleteArcRow(s, 1, a.messages), -42.80, 1e-6);
    EXPECT_NEAR(*DeleteArcRow(s, 0, a.messages), 457.20, 1e-6);
    EXPECT_FALSE(DeleteArcRow(s, 5, a.messages).has_value());
    EXPECT_EQ(a.messages.beeps, 3);
}

// The variance is what the tickets owe less what the bank total says: 490.40 - 489.40 = 1.00. The
// layout is compared with a golden file, so a change of wording or column has to be made there
// too.
TEST_F(TicketWeek, TheDisplayedSummaryWithAVariance)
{
    ArcSummary s;
    ASSERT_TRUE(WorkOutArcSummary(a.ds, request(false, false, {1, 2, 3}, 489.40), s));
    EXPECT_EQ(texts(ArcSummaryRows(s)), test::GoldenLines("payables/golden/settlement_summary_display.txt"));
    EXPECT_NEAR(s.owing, 490.40, 1e-6);
    EXPECT_NEAR(s.variance, 1.00, 1e-6);
}

TEST_F(TicketWeek, ThePrintedSummaryOnThePage)
{
    settings([](DefaultsRecord& d) {
        d.AgencyPhone = "555-0100";
        d.AgencyStreet = "12 HARBOUR ROAD";
        d.AgencyCity = "PORT TOWN";
        d.AgencyState = "ME";
        d.AgencyZip = "04101";
        d.ArcNumber = "12345678";
    });
    ArcSummary s;
    // The request is final, yet nothing is settled here: working out and printing are steps apart
    // from CommitArcSummary, which this test does not call.
    ASSERT_TRUE(WorkOutArcSummary(a.ds, request(true, true, {1, 2, 3}, 490.40), s));
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    dialogs.printer(true);
    Printer prn(&tray, &dialogs);
    PrintArcSummary(prn, s);
    ASSERT_EQ(tray.printed.size(), 1u);
    const std::vector<std::string> page = PageLines(tray.printed[0].at(0));
    const std::vector<std::string> expected = test::GoldenLines("payables/golden/settlement_summary_page.txt");
    EXPECT_EQ(page, expected);

    // The labels of the totals are bold, their figures not.
    const long totalsLine = long(expected.size()) - 3;
    std::vector<std::pair<std::string, bool>> totals;
    for (const PrintItem& it : tray.printed[0][0].items)
        if (it.kind == PrintItem::Text && std::lround(it.y) == totalsLine) totals.push_back({it.text, it.bold});
    // Labels and figures are separate print items, since bold is set per item. The fares are 500 +
    // 500 + 80 = 1080, the taxes 50 + 50 = 100, and the last figure is their difference, 980.
    EXPECT_EQ(totals, (std::vector<std::pair<std::string, bool>>{{"    TOTAL FARES: ", true},
                                                                  {"   1080.00", false},
                                                                  {"  TOTAL TAXES: ", true},
                                                                  {"    100.00", false},
                                                                  {"  LESS TAXES:  ", true},
                                                                  {"    980.00", false}}));
}

// The run has two steps: WorkOutArcSummary fills the summary from the files, and CommitArcSummary
// writes what the summary holds. Snapshots are taken first, so that each step can be compared with
// the state before it.
TEST_F(TicketWeek, TheFinalRunSettlesPaysAndPostsWithTheVariance)
{
    const std::string pydBefore = pydBytes();
    const size_t lines = lineCount();
    ArcSummary s;
    const ArcSummaryRequest r = request(true, false, {1, 2, 3}, 489.40);
    ASSERT_TRUE(WorkOutArcSummary(a.ds, r, s));
    // Working out changes nothing.
    EXPECT_EQ(pydBytes(), pydBefore);
    ASSERT_TRUE(CommitArcSummary(a.ds, r, s));

    for (size_t n : {1u, 2u, 3u}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TextAt(item(n), pyd::Status, 1), "C");
        EXPECT_EQ(TextAt(item(n), pyd::PaidFlag, 1), "Y");
        EXPECT_EQ(TextAt(item(n), pyd::ClearedMark, 1), "X");
    }
    // Records that were not picked must stay the same byte for byte, even ticket 4, which is open
    // but outside the period.
    for (size_t n : {4u, 5u, 6u, 7u}) EXPECT_EQ(item(n), RecordAt(pydBefore, PydLen, n)) << n;

    // The airline is paid its cash ticket and gives back the card ticket's
    // commission: 457.20 - 42.80.
    EXPECT_NEAR(DoubleAt(supplierAt(size_t(air)), pyb::TotalPayments), 500 + 414.40, 1e-6);
    EXPECT_NEAR(DoubleAt(supplierAt(size_t(air)), pyb::Balance), 1000 - 414.40, 1e-6);
    // The rail ticket's net is 80 - 4 = 76, so payments go from 100 to 176 and the balance from
    // 200 to 124.
    EXPECT_NEAR(DoubleAt(supplierAt(size_t(rail)), pyb::TotalPayments), 176, 1e-6);
    EXPECT_NEAR(DoubleAt(supplierAt(size_t(rail)), pyb::Balance), 124, 1e-6);

    const std::vector<Posted> posted = postedSince(lines);
    // The entry balances: the credits of 489.40 and 1.00 equal the debit of 490.40. The first line
    // carries the journal number, the second carries 0.
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].account, 100);
    EXPECT_NEAR(posted[0].credit, 489.40, 1e-6);
    EXPECT_EQ(posted[1].account, 220);
    EXPECT_NEAR(posted[1].debit, 490.40, 1e-6);
    EXPECT_EQ(posted[2].account, 680);
    EXPECT_NEAR(posted[2].credit, 1.00, 1e-6);
    EXPECT_EQ(posted[0].journal, 41);
    EXPECT_EQ(posted[1].journal, 0);
    const std::string first = firstPosted(lines);
    EXPECT_EQ(TextAt(first, acd::Date, 8), "12-03-24");
    EXPECT_EQ(TextAt(first, acd::Description, 10), " SUMMARY  ");
    // The last ticket read, the rail ticket paid in cash, gives the flag
    // and the reference; the check number is that of a cleared line.
    EXPECT_EQ(TextAt(first, acd::BankFlag, 1), "Q");
    EXPECT_EQ(TextAt(first, acd::Reference, 10), " 0        ");
    EXPECT_EQ(LongAt(first, acd::Check), 0);

    EXPECT_EQ(journalNumberOnFile(), 41);
    // The stored date is a key, year * 420 + month * 32 + day: 850080 + 96 + 11 = 850187. It names
    // the day after the settled period, from which the next one opens.
    EXPECT_EQ(TextAt(dflBytes(), DflArcDate, 10), " 850187   "); // 11-03-24
}

TEST_F(TicketWeek, ABankTotalEqualToTheListPostsOnlyTheBankAndPayables)
{
    const size_t lines = lineCount();
    ArcSummary s;
    // One cash ticket and a bank total equal to its net leave no variance, so the third ledger
    // line is not written and the summary's last line shows no amount after its first label.
    const ArcSummaryRequest r = request(true, false, {2}, 457.20);
    ASSERT_TRUE(WorkOutArcSummary(a.ds, r, s));
    EXPECT_EQ(ArcLineText(s.lines.back()), "    CASH (+/-) :             CASH OWING:      457.20");
    ASSERT_TRUE(CommitArcSummary(a.ds, r, s));
    const std::vector<Posted> posted = postedSince(lines);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_NEAR(posted[0].credit, 457.20, 1e-6);
    EXPECT_NEAR(posted[1].debit, 457.20, 1e-6);
}

TEST_F(TicketWeek, ATicketPickedTwiceOrSettledAlreadyIsPaidOnce)
{
    ArcSummary s;
    // Record 2 is named twice and record 7 is settled already. Both are passed over while working
    // out, so the commit sees a single ticket and the payments rise once, from 500 to 957.20.
    const ArcSummaryRequest r = request(true, false, {2, 2, 7});
    ASSERT_TRUE(WorkOutArcSummary(a.ds, r, s));
    EXPECT_NEAR(s.owing, 457.20, 1e-6);
    EXPECT_EQ(s.settled.size(), 1u);
    ASSERT_TRUE(CommitArcSummary(a.ds, r, s));
    EXPECT_NEAR(DoubleAt(supplierAt(size_t(air)), pyb::TotalPayments), 500 + 457.20, 1e-6);

    // The same pick once more: nothing is open, nothing is paid.
    const std::string pyb = pybBytes();
    ArcSummary again;
    // The same request now finds record 2 settled by the first commit. An empty settlement still
    // succeeds in both steps, and the supplier file must stay the same byte for byte.
    ASSERT_TRUE(WorkOutArcSummary(a.ds, r, again));
    EXPECT_EQ(again.owing, 0);
    EXPECT_TRUE(again.settled.empty());
    ASSERT_TRUE(CommitArcSummary(a.ds, r, again));
    EXPECT_EQ(pybBytes(), pyb);
}

// Each date in the request falls after the year-end of 29-02-24. The refusal comes from
// WorkOutArcSummary, before a caller gets as far as committing, and leaves the summary without
// lines.
TEST_F(TicketWeek, AFinalRunPastTheYearEndIsRefusedAndChangesNothing)
{
    settings([](DefaultsRecord& d) { d.YearEndKey = DateKey("29-02-24"); });
    const std::string dfl = dflBytes(), pyd = pydBytes();
    a.messages.expect(" Purge Year-End Before Clearing", Buttons::OK, Icon::Stop, "Attention");
    ArcSummary s;
    EXPECT_FALSE(WorkOutArcSummary(a.ds, request(true, false, {1, 2, 3}), s));
    EXPECT_TRUE(s.lines.empty());
    EXPECT_EQ(dflBytes(), dfl);
    EXPECT_EQ(pydBytes(), pyd);
    // A test run is not refused.
    EXPECT_TRUE(WorkOutArcSummary(a.ds, request(false, false, {1, 2, 3}), s));
}

// NextArcDate writes the stored date and OpeningArcPeriod reads it back, so the pair is tested
// together. The start moves on by seven days and the end is six days later. Month ends matter
// because keys of neighbouring months are 32 apart whatever the month's length.
TEST(ArcPeriods, TheNextPeriodRunsOnCalendarDays)
{
    struct Case {
        const char* start;
        const char* nextStart;
        const char* nextEnd;
    };
    const Case cases[] = {
        {"04-03-24", "11-03-24", "17-03-24"},
        {"26-02-24", "04-03-24", "10-03-24"}, // a leap February
        {"29-03-24", "05-04-24", "11-04-24"},
        {"28-12-24", "04-01-25", "10-01-25"},
        {"27-12-24", "03-01-25", "09-01-25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Agency a;
        a.load();
        a.ds.Defaults.ArcDate = NextArcDate(c.start);
        const ArcPeriod p = OpeningArcPeriod(a.ds);
        EXPECT_EQ(p.start, c.nextStart);
        EXPECT_EQ(p.end, c.nextEnd);
    }
    // A date stored by date-key arithmetic that names day 00 opens on the
    // calendar day it stands for.
    Agency a;
    a.load();
    // This is day 0 of April, 850080 + 128 = 850208, one above the key of 31-03-24, 850207. No
    // calendar day has this key, so it is read as the day before the first of April.
    a.ds.Defaults.ArcDate = " " + std::to_string(2024 * 420 + 4 * 32 + 0);
    EXPECT_EQ(OpeningArcPeriod(a.ds).start, "31-03-24");
    EXPECT_EQ(OpeningArcPeriod(a.ds).end, "06-04-24");
    a.ds.Defaults.ArcDate = "";
    EXPECT_TRUE(OpeningArcPeriod(a.ds).start.empty());
}

// The boxes use two formats: the list total drops trailing zeros, 490.40 giving "490.4", while
// cents text keeps two places, 33.2 giving "33.20". The variance is the first text less the
// second, and equal amounts leave the box blank.
TEST(ArcBoxes, TotalsAndVariance)
{
    EXPECT_EQ(ArcTotalText(490.40), "490.4");
    EXPECT_EQ(ArcTotalText(-42.80), "-42.8");
    EXPECT_EQ(ArcTotalText(100), "100");
    EXPECT_EQ(ArcTotalText(0), "");
    EXPECT_EQ(ArcCentsText(33.2), "33.20");
    EXPECT_EQ(ArcVarianceText("490.4", "489.40", "x"), "1.00");
    EXPECT_EQ(ArcVarianceText("490.4", "490.40", "x"), "");
    EXPECT_EQ(ArcVarianceText("490.4", "", "x"), "x");
}

} // namespace
} // namespace vezna
