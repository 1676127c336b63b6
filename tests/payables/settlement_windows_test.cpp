// The small-balance, settlement and breakdown windows driven offscreen:
// what they show after typing and clicking, what they write, and that a
// give-up at the printer writes nothing.
#include "payables/com.h"
#include "payables/dbs.h"
#include "payables/gst.h"
#include "tests/ledger/window_fixture.h"
#include "tests/payables/settlement_fixture.h"

namespace vezna {
namespace {

using namespace test;

// Holds what the window tests share: adding records to a file, reading single records back, and
// comparing whole files. Records are read from the files' bytes, not through the window, so the
// tests see what was really written.
struct PayablesWindows : LedgerWindows {
    template <class R>
    int32_t add(int file, const R& r)
    {
        return a.ds.file(file).add(r);
    }
    // Closing the files before loading makes the windows start from what is on file. Defaults
    // changed by a test are therefore written with WriteDefaults before this is called.
    void reload()
    {
        a.ds.closeAll();
        a.load();
    }
    std::string item(size_t n) const { return RecordAt(a.bytes("pyd.dta"), PydLen, n); }
    std::string supplierAt(size_t n) const { return RecordAt(a.bytes("pyb.dta"), PybLen, n); }
    // The five files a settlement may touch, taken as whole byte strings. The defaulted comparison
    // goes member by member, so one differing byte in one file makes two snapshots unequal.
    struct Files {
        std::string pyd, pyb, acc, acd, dfl;
        bool operator==(const Files&) const = default;
    };
    Files files() const { return {a.bytes("pyd.dta"), a.bytes("pyb.dta"), accBytes(), acdBytes(), dflBytes()}; }
    // Counts how often a window called clearModeCode. It counts only where a test's opened() has
    // connected the callback.
    int modeCleared = 0;
};

// ---- small balances ----

struct SmallBalanceWindow : PayablesWindows {
    void SetUp() override
    {
        PayablesWindows::SetUp();
        a.ds.Defaults.FodExchangeRate = 1.5f;
        WriteDefaults(a.ds);
        // Purchases of 100 less payments of 50 leave a balance of 50, the figure from which the
        // clearing is subtracted. The three items below are numbered 1 to 3 in the order they are
        // added.
        supplier = add(PybFile, Supplier(300, "BLUE SKY AIR", "H", false, 100, 50));
        add(PydFile, OpenItem(300, 12.50));
        add(PydFile, OpenItem(300, 0.75));
        add(PydFile, OpenItem(300, 40.00));
        reload();
    }
    // The mode text selects the payables or receivables side. The callback is connected after the
    // window has opened, so modeCleared counts what happens from then on.
    gst& opened(const char* mode)
    {
        gst& w = open<gst>(std::string(mode));
        w.clearModeCode = [this] { ++modeCleared; };
        return w;
    }
    int32_t supplier = 0;
};

// A limit is corrected when the focus leaves its field, not while it is typed. Typing into the
// minimum leaves the maximum, so 75 has become 50, while the 60 just typed still stands.
TEST_F(SmallBalanceWindow, LimitsAreForcedIntoRangeOnLeavingTheirFields)
{
    gst& w = opened("C");
    EXPECT_EQ(w.Caption(), "Clear Payables Small Balances");
    EXPECT_EQ(w.Text1.Text(), "15-03-24");
    type(w.Text2, "75");
    type(w.Text3, "60"); // leaving the maximum
    EXPECT_EQ(w.Text2.Text(), "50");
    EXPECT_EQ(w.Text3.Text(), "60");
    type(w.Text2, "-60");
    // Clicking the button takes the focus away from the maximum and so forces -60 up to -50. The
    // limits run from -50 to 50.
    click(w.Command4);
    EXPECT_EQ(w.Text2.Text(), "-50");
    // This minimum is within the range, but it is above the maximum of -50 and is pulled down to
    // it. The two fields cannot be checked independently of each other.
    type(w.Text3, "-40");
    click(w.Command4);
    EXPECT_EQ(w.Text3.Text(), "-50") << "a minimum above the maximum becomes the maximum";
}

TEST_F(SmallBalanceWindow, DisplayThenClearUsesTheLimitsShownAndCloses)
{
    gst& w = opened("C");
    type(w.Text2, "15");
    type(w.Text3, "0");
    // A short date is completed when the field is left, here to 12-03-24. It differs from the
    // 15-03-24 the window opens with, so the ledger line checked later shows which of the two was
    // used.
    type(w.Text1, "12MAR");
    click(w.Command4);
    EXPECT_EQ(w.Text1.Text(), "12-03-24");
    EXPECT_EQ(w.pan2[0].Caption(), " Clear:  FOD        ");
    // With limits of 0 and 15 the items of 12.50 and 0.75 qualify and the 40.00 does not: 12.50 +
    // 0.75 = 13.25.
    EXPECT_EQ(w.pan2[1].Caption(), "         USD   13.25");

    // The fields changed after Display do not count: Clear clears what was shown.
    type(w.Text2, "50");
    const size_t lines = lineCount();
    // The answer is scripted before the click, because the question comes up while the click is
    // being handled.
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    click(w.Command2);
    EXPECT_EQ(TextAt(item(1), pyd::Status, 1), "N");
    EXPECT_EQ(TextAt(item(2), pyd::Status, 1), "N");
    EXPECT_EQ(TextAt(item(3), pyd::Status, 1), "Y");
    EXPECT_DOUBLE_EQ(DoubleAt(supplierAt(size_t(supplier)), pyb::Balance), 50 - 13.25);
    EXPECT_GT(lineCount(), lines);
    EXPECT_EQ(TextAt(line(lineCount()), acd::Date, 8), "12-03-24");
    EXPECT_EQ(modeCleared, 1);
    // The window is looked up among the open forms instead of through w, which refers to a window
    // that is gone by now.
    EXPECT_EQ(ui::Forms::Find<gst>(), nullptr) << "the window closes after a clearing";
}

// The three payables added in SetUp do not count in this mode, so the USD amount stays blank.
// Leaving by the exit panel makes the same callback as a clearing does.
TEST_F(SmallBalanceWindow, ReceivablesModeAndExit)
{
    gst& w = opened("R");
    EXPECT_EQ(w.Caption(), "Clear Receivables Small Balances");
    click(w.Command4);
    EXPECT_EQ(w.pan2[1].Caption(), "         USD         ");
    click(w.SSPanel3);
    EXPECT_EQ(modeCleared, 1);
    EXPECT_EQ(ui::Forms::Find<gst>(), nullptr);
}

// ---- the ticket settlement ----

struct SettlementWindow : PayablesWindows {
    void SetUp() override
    {
        PayablesWindows::SetUp();
        // Seven days after 26-02-24 is 04-03-24, as February 2024 has 29 days. Both tickets below
        // are dated in the week that starts there.
        a.ds.Defaults.ArcDate = NextArcDate("26-02-24"); // the week from 04-03-24
        WriteDefaults(a.ds);
        air = add(PybFile, Supplier(300, "BLUE SKY AIR", "A", false, 1500, 500));
        add(PydFile, TicketItem({"05-03-24", "0161234567", true, 300, 1001, 450, 40, 10, 40, 2.80}));
        add(PydFile, TicketItem({"06-03-24", "0161234560", false, 300, 1002, 450, 40, 10, 40, 2.80, "A", "CONJ"}));
        reload();
    }
    // The two callbacks stand in for the main window: one clears its mode, the other brings it
    // back. Each is counted, so that a test can tell which of them ran and how often.
    dbs& opened()
    {
        dbs& w = open<dbs>(printer);
        w.clearModeCode = [this] { ++modeCleared; };
        w.restoreMainWindow = [this] { ++restored; };
        return w;
    }
    dbs& listed()
    {
        dbs& w = opened();
        click(w.Command5);
        return w;
    }
    // Reads the record numbers from the window's selection and not from the text in its list, so
    // the result does not depend on the row layout.
    static std::vector<int32_t> picked(const dbs& w)
    {
        std::vector<int32_t> out;
        for (const ArcRow& r : w.Selection().picked) out.push_back(r.recordNo);
        return out;
    }
    int32_t air = 0;
    int restored = 0;
};

TEST_F(SettlementWindow, OpensOnTheWeekAfterTheLastRun)
{
    dbs& w = opened();
    EXPECT_EQ(w.Caption(), " ARC Detail");
    EXPECT_EQ(w.Text1[0].Text(), "04-03-24");
    EXPECT_EQ(w.Text1[1].Text(), "10-03-24");
    EXPECT_EQ(w.Text1[2].Text(), "15-03-24");
    EXPECT_EQ(items(w.Combo1), (std::vector<std::string>{"Display", "Print "}));
    EXPECT_EQ(items(w.Combo2), (std::vector<std::string>{"Test", "Final"}));
    click(w.SSPanel3);
    EXPECT_EQ(restored, 1);
}

TEST_F(SettlementWindow, PicksEachTicketOnceAndDeletesByItsNet)
{
    dbs& w = listed();
    // Nine rows: heading, card ticket, sum and blank line, then heading, cash ticket, its second
    // number, sum and blank line. The total is 457.20 - 42.80 = 414.40.
    ASSERT_EQ(w.List1.ListCount(), 9);
    EXPECT_EQ(w.Text1[7].Text(), "414.4");
    clickRow(w.List1, 1); // the card ticket
    EXPECT_EQ(picked(w), (std::vector<int32_t>{1}));
    EXPECT_EQ(w.List2.ListCount(), 1);

    click(w.Command5); // listed again: the card ticket is there again
    ASSERT_EQ(w.List1.ListCount(), 9);
    // The second list offers the card ticket again, but the pick is remembered across listings.
    // The click gives a beep and adds nothing.
    clickRow(w.List1, 1);
    EXPECT_EQ(a.messages.beeps, 1);
    click(w.Command4);
    EXPECT_EQ(picked(w), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(w.List1.ListCount(), 0);

    // Deleting the card ticket raises the total by its commission and tax.
    w.List2.SetListIndex(0);
    // The card ticket's net is negative, so taking it out raises the total: 414.40 - (-42.80) =
    // 457.20.
    click(w.Command2);
    EXPECT_EQ(w.Text1[7].Text(), "457.20");
    EXPECT_EQ(picked(w), (std::vector<int32_t>{2}));

    // Redo drops the picks and lists the period again, so the top list is full once more although
    // picking everything had emptied it.
    click(w.Command3); // Redo
    EXPECT_TRUE(picked(w).empty());
    EXPECT_EQ(w.List1.ListCount(), 9);
    EXPECT_EQ(w.Command1.Caption(), "&Continue");
}

TEST_F(SettlementWindow, FinishWithoutDatesIsRefused)
{
    dbs& w = listed();
    type(w.Text1[0], "");
    a.messages.expect("Enter Dates!", Buttons::OK, Icon::Exclamation, "Attention!");
    click(w.Command1);
    EXPECT_EQ(w.List1.ListCount(), 9);
}

// Three tries on one window: a failed print that is given up, a cancelled dialog, and a delivered
// page. The files may change in the third alone, so the paper has to come out before anything is
// written.
TEST_F(SettlementWindow, AFinalRunGivenUpAtThePrinterChangesNoFile)
{
    dbs& w = listed();
    click(w.Command4);
    w.Combo1.SetListIndex(1);
    w.Combo2.SetListIndex(1);
    const Files before = files();

    // One delivery is set to fail. The dialog itself is accepted, so the run gets as far as the
    // printer and then asks whether to try again; the scripted answer is Cancel.
    tray.failures = 1;
    dialogs.printer(true);
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    click(w.Command1);
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_TRUE(files() == before) << "pyd.dta, pyb.dta, acc.dta, acd.dta and dfl.dta byte for byte";
    EXPECT_EQ(picked(w), (std::vector<int32_t>{1, 2})) << "the pick is kept to try again";

    // The printer dialog cancelled: silently nothing.
    dialogs.printer(false);
    click(w.Command1);
    EXPECT_TRUE(files() == before);

    // Delivered: settled, paid, posted, and the next week set.
    dialogs.printer(true);
    click(w.Command1);
    // One job in the tray: the two tries before it left no paper behind. The journal number and
    // the next period's date move on just once as well.
    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(TextAt(item(1), pyd::Status, 1), "C");
    EXPECT_EQ(TextAt(item(2), pyd::Status, 1), "C");
    EXPECT_NEAR(DoubleAt(supplierAt(size_t(air)), pyb::Balance), 1000 - 414.40, 1e-6);
    EXPECT_EQ(journalNumberOnFile(), 41);
    EXPECT_EQ(TextAt(dflBytes(), DflArcDate, 10), " 850187   ");
    EXPECT_TRUE(picked(w).empty());
}

TEST_F(SettlementWindow, AFinalRunThatCannotWriteKeepsThePicks)
{
    dbs& w = listed();
    click(w.Command4);
    w.Combo2.SetListIndex(1); // Final, on the display
    const Files before = files();
    {
        // Every write of the settlement meets a full disk.
        struct FullDisk {
            FullDisk() { SetDiskSeam([](const std::string&, size_t) { return DiskFate{ENOSPC}; }); }
            ~FullDisk() { SetDiskSeam(nullptr); }
        } full;
        a.messages.expect("Error Number  61", Buttons::OK, Icon::Exclamation, "Attention!");
        click(w.Command1);
    }
    EXPECT_TRUE(files() == before) << "pyd.dta, pyb.dta, acc.dta, acd.dta and dfl.dta byte for byte";
    EXPECT_EQ(picked(w), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(w.List2.ListCount(), 2);

    // With room on the disk the same picks settle.
    click(w.Command1);
    EXPECT_EQ(TextAt(item(1), pyd::Status, 1), "C");
    EXPECT_EQ(TextAt(item(2), pyd::Status, 1), "C");
    EXPECT_EQ(journalNumberOnFile(), 41);
    EXPECT_TRUE(picked(w).empty());
    EXPECT_EQ(w.List2.ListCount(), 0);
}

TEST_F(SettlementWindow, ATestRunOnTheDisplayChangesNothing)
{
    dbs& w = listed();
    click(w.Command4);
    // The variance is worked out when the bank total loses the focus: 414.40 - 413.40 = 1.00. The
    // button clicked for this lists the period again but leaves the picks alone.
    type(w.Text1[8], "413.40");
    click(w.Command5); // leaving the bank total
    EXPECT_EQ(w.Text1[9].Text(), "1.00");
    const Files before = files();
    click(w.Command1);
    EXPECT_EQ(w.Caption(), " ARC SUBMISSIONS ");
    // The summary replaces the listing in the same list box, from the card heading down to the
    // variance line.
    EXPECT_EQ(w.List1.List(0), "    CREDIT CARD TRANSACTIONS");
    EXPECT_EQ(w.List1.List(w.List1.ListCount() - 1), "    CASH VARIANCE TO ARC:       1.00");
    EXPECT_EQ(w.Text1[7].Text(), "414.4");
    EXPECT_TRUE(files() == before);
    EXPECT_EQ(modeCleared, 1);
}

// ---- the commission breakdown ----

struct BreakdownWindow : PayablesWindows {
    void SetUp() override
    {
        PayablesWindows::SetUp();
        add(PybFile, Supplier(300, "BLUE SKY AIR", "A", false));
        InvoiceRecord r;
        // The record is cleared before its fields are set, so that the parts the test does not
        // fill start from known values.
        ClearInvoiceRecord(r);
        r.InvoiceNumber = 1;
        r.InvoiceDate = "05-03-24";
        r.FodInvoice = "N";
        r.LineSupplier[0] = 300;
        r.LinePassengers[0] = 1;
        r.LineBaseCost[0] = 400;
        // A commission of 36 on a cost of 400 is 9 percent, the figure expected in the airline's
        // row.
        r.LineCommission[0] = 36;
        add(InvFile, r);
        reload();
    }
};

TEST_F(BreakdownWindow, DisplaysInItsListAndPrints)
{
    com& w = open<com>(printer);
    EXPECT_EQ(w.Caption(), "Supplier Commission Breakdown By Class");
    EXPECT_EQ(w.Text2.Text(), "15-03-24");
    EXPECT_EQ(w.SSPanel1.Caption(), "  CLASS                       TOTAL COST             COMM          PERCENT");
    type(w.Text1, "1MAR");
    click(w.Command1);
    EXPECT_EQ(w.Text1.Text(), "01-03-24");
    ASSERT_EQ(w.List1.ListCount(), 10);
    EXPECT_EQ(w.List1.List(1), " AIRLINE             400.00      36.00        9.00");
    // Running again does not empty the list first, so the ten rows of the first run stay above the
    // ten new ones.
    click(w.Command1);
    EXPECT_EQ(w.List1.ListCount(), 20) << "each run adds its rows";

    w.Combo1.SetListIndex(1);
    click(w.Command1);
    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(dialogs.printerShown, 0) << "no printer dialog";
    // The printed row is the displayed one moved four columns to the right, and it stands on the
    // page's seventh line.
    EXPECT_EQ(PageLines(tray.printed[0][0]).at(6), "     AIRLINE             400.00      36.00        9.00");
    click(w.SSPanel3);
    EXPECT_EQ(ui::Forms::Find<com>(), nullptr);
}

} // namespace
} // namespace vezna
