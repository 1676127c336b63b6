// Refund checks: the check's lines read back from the page model, the check
// counters of the two currencies, the reprint loop, the refund record in
// pyd.dta, and what a give-up at the printer leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "invoicing/refund.h"
#include "store/loading.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"
#include "tests/support/pagereader.h"
#include "tests/support/texts.h"

namespace vezna::test {
namespace {

// Zero-based byte offsets of the two check counters inside the settings record that settings()
// returns. They lie two bytes apart, so reading one with the other's offset yields a plausible
// number of the wrong currency.
constexpr size_t DflCheckFod = 304, DflCheckUsd = 306;

std::string Stars(size_t n) { return std::string(n, '*'); }

struct Row {
    double y;
    std::string text;
};

// A check's texts in the order of their vertical positions: the payee line
// sits between two lines of the check's grid, so rows are told apart by
// their exact position.
std::vector<Row> CheckRows(const PrintDocument& doc)
{
    // Items with exactly the same y are merged into one row, and the map hands the rows back from
    // the smallest y to the largest.
    std::map<double, std::string> rows;
    EXPECT_EQ(doc.size(), 1u);
    for (const PrintItem& it : doc.at(0).items) {
        std::string& line = rows[it.y];
        const size_t col = static_cast<size_t>(it.x);
        // The row is first widened with blanks so that replace stays within the string. Eight
        // characters at x 53 on an empty row give 53 blanks plus the text, length 61. A later item
        // overwrites an earlier one where they overlap.
        if (line.size() < col + it.text.size()) line.resize(col + it.text.size(), ' ');
        line.replace(col, it.text.size(), it.text);
    }
    std::vector<Row> out;
    for (auto& [y, text] : rows) out.push_back({y, text});
    return out;
}

// Shared setup for the refund tests; gtest builds a fresh one for each test. The counters start at
// 500 and 700, far enough apart that a mix-up of the currencies shows in the number itself.
struct Refund : ::testing::Test {
    void SetUp() override
    {
        a.load();
        a.ds.Defaults.CheckNumberUSD = 500;
        a.ds.Defaults.CheckNumberFOD = 700;
        WriteDefaults(a.ds);
        ClearInvoiceRecord(invoice);
        invoice.InvoiceNumber = 1234;
        invoice.PassengerName = "JONES MARY";
        invoice.TravelTo = "LONDON";
        invoice.FodInvoice = "N";
        // Taken last, so the snapshot already contains whatever loading and the setup wrote.
        pydBefore = a.bytes("pyd.dta");
    }

    // Mind the order: this helper takes check before fod, while RefundRequest is filled with fod
    // before check.
    RefundRequest request(int16_t number, bool check = true, bool fod = false, double amount = 1234.56)
    {
        return RefundRequest{number, "JONES MARY", amount, fod, check};
    }
    // Works on the fixture's own data, printer and invoice, so several calls in one test build on
    // each other's counters and records.
    RefundResult issue(const RefundRequest& r) { return IssueRefund(a.ds, prn, invoice, r); }
    // Reads the file anew at each call, so the assertions see what was really written and not the
    // values held in a.ds.
    std::string settings() const { return RecordAt(a.bytes("dfl.dta"), DflLen, 1); }
    std::string lastPayment() const
    {
        const std::string pyd = a.bytes("pyd.dta");
        // Record numbers start at 1, so the file size divided by the record length is the number
        // of the last record.
        return RecordAt(pyd, PydLen, pyd.size() / PydLen);
    }
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> f;
        for (const char* n : {"pyd.dta", "acd.dta", "acc.dta", "dfl.dta", "rcd.dta", "inv.dta"}) f[n] = a.bytes(n);
        return f;
    }
    // The check number is the topmost row, at y 0, and stands there alone behind 70 blanks.
    std::string checkNumberOn(const PrintDocument& doc) { return CheckRows(doc).at(0).text; }

    Agency a;
    // The tray and the dialogs are declared before prn, which keeps pointers to them; members are
    // destroyed in reverse order, so both outlive it.
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    Printer prn{&tray, &dialogs};
    InvoiceRecord invoice;
    std::string pydBefore;
};

TEST_F(Refund, PrintsTheCheckAndAppendsTheRefundRecord)
{
    const std::string ledger = a.bytes("acd.dta"), accounts = a.bytes("acc.dta");
    dialogs.printer(true);
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "", Answer::No);
    const RefundResult r = issue(request(500));
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(RefundOutcome::Recorded));

    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(tray.printed[0][0].scaleHeight, 42);
    const std::vector<Row> rows = CheckRows(tray.printed[0]);
    // Has to stop the test on a mismatch, because the loop below uses the row index on the eight
    // expected entries.
    ASSERT_EQ(rows.size(), 8u);
    // A y of -1 marks a row whose position is not compared exactly. The words and their stars fill
    // 63 characters: 48 of words plus 15 stars here, 19 plus 44 for one hundred dollars. The check
    // number appears twice, at 0 and again at 16.
    const std::pair<double, std::string> expected[] = {
        {0, Blanks(70) + " 500"},
        {3, "      ONE THOUSAND TWO HUNDRED AND THIRTY-FOUR DOLLARS " + Stars(15) + "  .56"},
        {5, Blanks(53) + "15-03-24" + Blanks(6) + " 1234.56"},
        {-1, "      JONES MARY"},
        {16, Blanks(70) + " 500"},
        {18, "      " + Pad("JONES MARY", 40) + "      15-03-24"},
        {20, "      REFUND ON TOUR # 1234  AMT:  1234.56"},
        {21, Blanks(24) + Pad("LONDON", 20)},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].text, expected[i].second) << "row " << i;
        if (expected[i].first >= 0) {
            EXPECT_EQ(rows[i].y, expected[i].first) << "row " << i;
        }
    }
    // The payee one printed line below the amount, above position 6.
    EXPECT_GT(rows[3].y, 5);
    EXPECT_LT(rows[3].y, 6);

    // The counter is past the number printed; the other currency's untouched.
    EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), 501);
    EXPECT_EQ(IntegerAt(settings(), DflCheckFod), 700);
    // The result reports the same next number that was stored in the settings file.
    EXPECT_EQ(r.Counter, 501);

    const std::string pyd = a.bytes("pyd.dta");
    // Exactly one record is added, and the next line proves that the earlier ones are unchanged
    // byte for byte.
    ASSERT_EQ(pyd.size(), pydBefore.size() + PydLen);
    EXPECT_EQ(pyd.substr(0, pydBefore.size()), pydBefore);
    const std::string rec = lastPayment();
    EXPECT_EQ(TextAt(rec, 0, 8), "15-03-24");
    EXPECT_EQ(TextAt(rec, 8, 10), "REFUND    ");
    // The amount is stored at 148; this number stays zero for a refund.
    EXPECT_EQ(DoubleAt(rec, 18), 0);
    EXPECT_EQ(TextAt(rec, 26, 22), Pad("JONES MARY", 22));
    EXPECT_EQ(IntegerAt(rec, 58), 0);
    EXPECT_EQ(TextAt(rec, 60, 1), " ");
    EXPECT_EQ(TextAt(rec, 62, 32), Pad("JONES MARY", 32));
    EXPECT_EQ(LongAt(rec, 102), 1234);
    EXPECT_EQ(TextAt(rec, 110, 1), "N");
    EXPECT_EQ(IntegerAt(rec, 119), 500);
    EXPECT_EQ(TextAt(rec, 121, 1), "T");
    EXPECT_EQ(IntegerAt(rec, 122), 0);
    EXPECT_EQ(DoubleAt(rec, 148), 1234.56);
    // The payment count in memory has to follow the file, otherwise it would miss the appended
    // record.
    EXPECT_EQ(a.ds.PaymentCount, static_cast<int32_t>(pyd.size() / PydLen));

    // The refund is not posted to the ledger.
    EXPECT_EQ(a.bytes("acd.dta"), ledger);
    EXPECT_EQ(a.bytes("acc.dta"), accounts);
}

TEST_F(Refund, EveryReprintSpendsANumberAndTheRecordCarriesTheLast)
{
    struct Case {
        int16_t counter;
        std::vector<std::string> printed; // the check numbers, in order
        int16_t after;
    };
    // From 500, two reprints print 501 and 502 and leave 503. From 30999 the last check is 31001;
    // the number after it is past the limit, so 100 is stored.
    const Case cases[] = {
        {500, {" 500", " 501", " 502"}, 503},
        // A reprint never wraps; past 31000 the counter starts again at 100
        // once the last check is out.
        {30999, {" 30999", " 31000", " 31001"}, 100},
    };
    for (const Case& c : cases) {
        tray.printed.clear();
        a.ds.Defaults.CheckNumberUSD = c.counter;
        WriteDefaults(a.ds);
        dialogs.printer(true); // the printer dialog once, not for the reprints
        // Starts at 1 because the first check is not a reprint: three checks need two answers of
        // Yes and then one No.
        for (size_t i = 1; i < c.printed.size(); ++i)
            a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
        a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "", Answer::No);
        issue(request(c.counter));
        ASSERT_EQ(tray.printed.size(), c.printed.size());
        for (size_t i = 0; i < c.printed.size(); ++i)
            EXPECT_EQ(checkNumberOn(tray.printed[i]), Blanks(70) + c.printed[i]) << c.counter << " check " << i;
        EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), c.after);
        // The expected texts carry a leading blank, which stoi skips.
        EXPECT_EQ(IntegerAt(lastPayment(), 119), std::stoi(c.printed.back()));
    }
    // Once for each of the two cases, although six checks were printed.
    EXPECT_EQ(dialogs.printerShown, 2);
}

TEST_F(Refund, NoCheckRecordsCheckNumberZeroAndMovesTheCounterPastTheTypedNumber)
{
    struct Case {
        int16_t typed;
        int16_t after;
    };
    // The typed number decides, not the stored counter: 777 gives 778 although the counter stood
    // at 500. 31000 would give 31001, which is past the limit, so 100 is stored.
    for (const Case& c : {Case{777, 778}, Case{31000, 100}}) {
        const RefundResult r = issue(request(c.typed, false));
        EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(RefundOutcome::Recorded));
        EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), c.after);
        EXPECT_EQ(IntegerAt(lastPayment(), 119), 0);
    }
    EXPECT_TRUE(tray.printed.empty());
    // An empty tray could also mean a failed print; zero attempts shows that the printer was not
    // tried at all.
    EXPECT_EQ(tray.attempts, 0);
}

TEST_F(Refund, AnFodRefundUsesTheFodCounter)
{
    // The invoice and the request are both marked FOD here, so this test does not tell which of
    // them the Y in the record comes from.
    invoice.FodInvoice = "Y";
    dialogs.printer(true);
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "", Answer::No);
    issue(request(700, true, true, 80));
    EXPECT_EQ(checkNumberOn(tray.printed.at(0)), Blanks(70) + " 700");
    EXPECT_EQ(IntegerAt(settings(), DflCheckFod), 701);
    EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), 500);
    EXPECT_EQ(TextAt(lastPayment(), 110, 1), "Y");
    EXPECT_EQ(IntegerAt(lastPayment(), 119), 700);
    EXPECT_EQ(DoubleAt(lastPayment(), 148), 80);
}

TEST_F(Refund, GivingUpAtThePrinterRecordsNothing)
{
    // The counter takes the number first; then the check is given up, the
    // dialog cancelled, or a reprint given up.
    int cleared = 0;
    prn.effects.clearModeCode = [&] { ++cleared; };

    // Differs from the typed 520 on purpose, so that the move of the counter becomes visible.
    a.ds.Defaults.CheckNumberUSD = 480;
    WriteDefaults(a.ds);
    auto before = files();
    dialogs.printer(true);
    tray.failures = 1;
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    RefundResult r = issue(request(520));
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(RefundOutcome::NotPrinted));
    EXPECT_EQ(r.Counter, 520);
    // The counter stands at the typed number, not past it, since no check came out.
    EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), 520);
    // The settings file is the one permitted difference, so its new content goes into the snapshot
    // before all six files are compared.
    before["dfl.dta"] = a.bytes("dfl.dta");
    EXPECT_EQ(files(), before);

    // Now the printer dialog itself is refused. The counter is already 520, so this time even the
    // settings file must stay the same.
    dialogs.printer(false);
    r = issue(request(520));
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(RefundOutcome::NotPrinted));
    EXPECT_EQ(files(), before);

    // One call for each of the two give-ups.
    EXPECT_EQ(cleared, 2);
}

// The first check went out and its reprint failed at the printer: the check
// in the payee's hands is the refund, recorded under its number, and the
// counter stands past it (starting again past the limit).
TEST_F(Refund, AReprintFailingRecordsTheRefundWithTheCheckDelivered)
{
    struct Case {
        int16_t counter;
        const char* printed;
        int16_t after;
    };
    for (const Case& c : {Case{520, " 520", 521}, Case{31000, " 31000", 100}}) {
        tray.printed.clear();
        a.ds.Defaults.CheckNumberUSD = c.counter;
        WriteDefaults(a.ds);
        // Counted anew in each round, because the round before has appended a record.
        const size_t paymentsBefore = a.bytes("pyd.dta").size() / PydLen;
        dialogs.printer(true);
        // The messages in the order they come: the reprint is accepted, then the printer fails and
        // the retry is declined.
        a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "", Answer::Yes)
            .expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
        FailsAfterFirst failSecond(tray);
        prn.backend = &failSecond;
        const RefundResult r = issue(request(c.counter));
        EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(RefundOutcome::Recorded)) << c.counter;
        ASSERT_EQ(tray.printed.size(), 1u);
        EXPECT_EQ(checkNumberOn(tray.printed[0]), Blanks(70) + c.printed);
        // The failed reprint uses up no number: after 520 the counter is 521, and after 31000 it
        // starts again at 100.
        EXPECT_EQ(r.Counter, c.after);
        EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), c.after);
        EXPECT_EQ(a.bytes("pyd.dta").size() / PydLen, paymentsBefore + 1);
        EXPECT_EQ(TextAt(lastPayment(), 8, 10), "REFUND    ");
        EXPECT_EQ(IntegerAt(lastPayment(), 119), std::stoi(c.printed));
        // failSecond ends with this pass of the loop, so the printer must be pointed back at the
        // tray before then.
        prn.backend = &tray;
    }
}

TEST_F(Refund, APayeeLongerThanTheStubIsPrintedWhole)
{
    const std::string payee = "THE VERY LONG NAMED TRAVELLING CLUB OF SPRINGS";  // 46 characters
    // A variable, not a literal, because the layout rounds it to whole cents in place: 99.996
    // comes back as 100, as the last line of the test checks.
    double amount = 99.996;
    LayOutRefundCheck(a.ds, prn, invoice, 612, payee, amount);
    const std::vector<Row> rows = CheckRows(tray.printed.at(0));
    ASSERT_EQ(rows.size(), 8u);
    // The stub pads the name to 40 characters but does not cut it, so with 46 characters the date
    // moves six columns to the right.
    EXPECT_EQ(rows[5].text, "      " + payee + "      15-03-24");
    EXPECT_EQ(rows[3].text, "      " + payee);
    // Cents that reach the dollar are printed as that dollar everywhere.
    EXPECT_EQ(rows[1].text, "      ONE HUNDRED DOLLARS " + Stars(44) + "     ");
    EXPECT_EQ(rows[2].text, Blanks(53) + "15-03-24" + Blanks(6) + "  100.00");
    EXPECT_EQ(rows[6].text, "      REFUND ON TOUR # 1234  AMT:   100.00");
    EXPECT_EQ(amount, 100);
}

TEST(RefundCheckNumber, AboveTheLimitTheLastFourCharactersRemain)
{
    // 31000 itself is kept and 31001 is the first to be shortened. For " 45000 " the result is
    // "5000", so the blanks around the number do not count among the last four characters. Empty
    // input stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"31500", "1500"}, {"31000", "31000"}, {" 45000 ", "5000"}, {"123", "123"}, {"", ""}, {"31001", "1001"},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(ShortenedCheckNumber(typed), kept) << typed;
}

} // namespace
} // namespace vezna::test

namespace vezna::test {
namespace {

TEST_F(Refund, ACheckTheWordsLineCannotCarryIsRefusedBeforeAnythingIsWritten)
{
    const auto before = files();
    // The values cover a finite amount that is too large and the two non-finite kinds. NaN
    // compares false with everything, so a plain upper-limit comparison would let it through.
    for (double amount : {100000000.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()}) {
        a.messages.expect("Check Amount Out Of Range!", Buttons::OK, Icon::Exclamation, "Attention!");
        const RefundResult r = issue(request(500, true, false, amount));
        // Distinct from NotPrinted, which can leave the counter moved; after NotWritten the files
        // are as they were.
        EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(RefundOutcome::NotWritten)) << amount;
    }
    // Only recorded, a NaN is refused too; a large amount needs no words.
    a.messages.expect("Check Amount Out Of Range!", Buttons::OK, Icon::Exclamation, "Attention!");
    issue(request(500, false, false, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_EQ(files(), before);
    // The refusal comes before the printer dialog, so the user is not asked for a printer in vain.
    EXPECT_EQ(dialogs.printerShown, 0);
}

} // namespace
} // namespace vezna::test
