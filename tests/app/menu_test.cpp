// The menu bar: every item's name, caption, mode code, guard and target,
// every item enabled, and what choosing an item does.
#include <QMenu>
#include <QTest>
#include <optional>

#include "tests/app/screen_fixture.h"

namespace vezna {
namespace {

using test::MainWindowTest;
using test::OpenLog;

struct Expected {
    const char* parent;
    const char* name;
    const char* caption;
    std::optional<std::string> mode;  // nullopt: the mode code is left as it was
    MenuGuard guard;
    const char* target;               // "" for submenus and the bar's own items
    int opens;                        // whether the item is enabled and opens its target now
};

const auto None = MenuGuard::None;
const auto Clients = MenuGuard::Clients;
const auto Suppliers = MenuGuard::Suppliers;
const auto Employees = MenuGuard::Employees;
const std::nullopt_t Same = std::nullopt;
// An item that opens its window, and a submenu or an item of the bar's own,
// which opens no window.
constexpr int Opens = 1, Bar = -1;

// Written out from the menu table of the program's description, in order.
const std::vector<Expected>& ExpectedMenu()
{
    static const std::vector<Expected> menu = {
        {"", "newrec", "&Client ", Same, None, "", Bar},
        {"newrec", "adrec", "&Add Client", "A", None, "rec", Opens},
        {"newrec", "edrec", "&Edit Client", "E", Clients, "rec", Opens},
        {"newrec", "ednam", "Edit &Invoice (Client Name)", "NAM", None, "pas", Opens},
        {"newrec", "postrec", "&Transactions", "T", Clients, "rtr", Opens},
        {"newrec", "misincm", "&Miscellaneous Income", Same, None, "msc", Opens},
        {"newrec", "pcommis", "&Commissions", Same, None, "cms", Opens},
        {"newrec", "clearinv", "&Clear Balances", "R", None, "gst", Opens},
        {"newrec", "dprc", "&Display/Print", Same, None, "", Bar},
        {"dprc", "clrecs", "&Client Records", "CLI", None, "dat", Opens},
        {"dprc", "rcdrec", "Client &Receipts", "DET", None, "dat", Opens},
        {"dprc", "corplst", "Corporate/Group &Summary", "COR", None, "dat", Opens},
        {"dprc", "sep", "-", Same, None, "", Bar},
        {"dprc", "invlist", "&Invoice Listings", "INV1", None, "dat", Opens},
        {"dprc", "invag", "Invoice &Aging", "INV", None, "dat", Opens},
        {"", "getsup", "&Supplier", Same, None, "", Bar},
        {"getsup", "adsup", "&Add Supplier", "A", None, "sup", Opens},
        {"getsup", "edsup", "&Edit Supplier", "E", Suppliers, "sup", Opens},
        {"getsup", "postpy", "&Transactions", "T", Suppliers, "ptr", Opens},
        {"getsup", "pgstp", "&Sales Tax Payment", "G", None, "pmt", Opens},
        {"getsup", "clrbal", "&Clear Balances", "C", None, "gst", Opens},
        {"getsup", "dprnpy", "&Display/Print", Same, None, "", Bar},
        {"dprnpy", "suprec", "&Supplier Records", "SUP", None, "dat", Opens},
        {"dprnpy", "prdpay", "Supplier &Payments", "SUD", None, "dat", Opens},
        {"dprnpy", "combrk", "&Commission Breakdown", Same, None, "com", Opens},
        {"", "genjour", "&Accounting", Same, None, "", Bar},
        {"genjour", "adact", "&Add Account", "A", None, "acc", Opens},
        {"genjour", "edact", "&Edit Account", "E", None, "acc", Opens},
        {"genjour", "actrans", "&Transactions", Same, None, "acc", Opens},
        {"genjour", "bnkrec", "&Reconciliation", Same, None, "", Bar},
        {"bnkrec", "bnkrco", "&Bank Reconciliation", Same, None, "bnk", Opens},
        {"bnkrec", "acbln", "&Account Balancing", Same, None, "bln", Opens},
        {"genjour", "shwdet", "&Display/Print", Same, None, "", Bar},
        {"shwdet", "aclst", "&Account Listing", Same, None, "PrintAccountList", Opens},
        {"shwdet", "dpledger", "General &Ledger", "L", None, "apr", Opens},
        {"shwdet", "dpjourn", "General &Journal", "J", None, "apr", Opens},
        {"shwdet", "dpincom", "&Income Statement", "P", None, "apr", Opens},
        {"shwdet", "dpbal", "&Balance Sheet", "B", None, "apr", Opens},
        {"", "dfault", "Se&tup", Same, None, "", Bar},
        {"dfault", "setnum", "&Default Settings", Same, None, "stp", Opens},
        {"dfault", "prec", "Purge &Records", Same, None, "PurgeMarkedRecords", Opens},
        {"dfault", "pjour", "Purge &Detail Files", Same, None, "", Bar},
        {"pjour", "pgen", "&General Journal", "LE", None, "dat", Opens},
        {"pjour", "precs", "&Receipts - Client", "RC", None, "dat", Opens},
        {"pjour", "ppay", "&Payments - Supplier", "PY", None, "dat", Opens},
        {"pjour", "pinv", "&Invoices - Client", "IV", None, "dat", Opens},
        {"pjour", "prgpr", "Pa&yroll Detail", "PR", None, "dat", Opens},
        {"pjour", "pall", "&All Detail Files", "AL", None, "dat", Opens},
        {"dfault", "pyrnd", "&Purge Year-End", Same, None, "YearEndClose", Opens},
        {"dfault", "abt", "&About", Same, None, "idn", Opens},
        {"", "pemp", "&Payroll", Same, None, "", Bar},
        {"pemp", "ademp", "&Add Record", "APAY", None, "prl", Opens},
        {"pemp", "edemp", "&Edit Record", "EPAY", Employees, "prl", Opens},
        {"pemp", "empay", "&Transactions", Same, Employees, "prp", Opens},
        {"pemp", "rgenrl", "&Remittance", "PR", None, "pmt", Opens},
        {"pemp", "pdeflt", "&Payroll Defaults", Same, None, "spr", Opens},
        {"pemp", "dispay", "&Display/Print", Same, None, "", Bar},
        {"dispay", "lpay", "&List Pays", "LP", None, "pdt", Opens},
        {"", "sfil", "Sa&ve", Same, None, "", Bar},
        {"sfil", "savda", "&Save Data", "SAV", None, "sav", Opens},
        {"sfil", "resda", "&Restore Data", "REST", None, "sav", Opens},
        {"", "hlp", "&Help", Same, None, "", Bar},
        {"", "quit", "E&xit", Same, None, "", Bar},
        {"", "shclk", "Clock", Same, None, "", Bar},
    };
    return menu;
}

TEST(MenuTable, EveryItemAsDescribed)
{
    const auto& actual = MainMenu();
    const auto& expected = ExpectedMenu();
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const MenuEntry& a = actual[i];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(a.parent, e.parent);
        EXPECT_STREQ(a.name, e.name);
        EXPECT_STREQ(a.caption, e.caption);
        EXPECT_EQ(a.modeCode ? std::optional<std::string>(a.modeCode) : std::nullopt, e.mode);
        EXPECT_EQ(a.guard, e.guard);
        EXPECT_STREQ(a.target, e.target);
    }
}

TEST(MenuTable, TheBarsOwnItemsAct)
{
    EXPECT_EQ(FindMenuEntry("hlp")->action, MenuAction::Help);
    EXPECT_EQ(FindMenuEntry("quit")->action, MenuAction::Quit);
    EXPECT_EQ(FindMenuEntry("shclk")->action, MenuAction::Clock);
    EXPECT_EQ(FindMenuEntry("aclst")->action, MenuAction::AccountList);
    EXPECT_EQ(FindMenuEntry("pyrnd")->action, MenuAction::YearEnd);
    EXPECT_EQ(FindMenuEntry("sep"), nullptr);
    EXPECT_EQ(FindMenuEntry("nosuch"), nullptr);
}

// Every target that an item opens, to be stood in for by a recorder.
std::vector<std::string> AllTargets()
{
    std::vector<std::string> t;
    for (const Expected& e : ExpectedMenu())
        if (e.target[0]) t.push_back(e.target);
    return t;
}

class MenuBarTest : public MainWindowTest {};

TEST_F(MenuBarTest, TheWindowCarriesEveryCaptionInItsMenus)
{
    Start();
    for (const Expected& e : ExpectedMenu()) {
        if (std::string(e.name) == "sep") continue;
        QAction* a = shell->MenuItem(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text().toStdString(), e.caption) << e.name;
        if (e.parent[0]) {
            ASSERT_NE(shell->Menu(e.parent), nullptr) << e.parent;
            EXPECT_TRUE(shell->Menu(e.parent)->actions().contains(a)) << e.name << " in " << e.parent;
        }
    }
    // The bar from left to right; the clock stands apart at its right end.
    std::vector<std::string> bar;
    for (QAction* a : shell->MenuBar.actions()) bar.push_back(a->text().toStdString());
    EXPECT_EQ(bar, (std::vector<std::string>{"&Client ", "&Supplier", "&Accounting", "Se&tup", "&Payroll", "Sa&ve",
                                             "&Help", "E&xit"}));
    EXPECT_EQ(shell->MenuBar.cornerWidget(Qt::TopRightCorner)->isVisible(), true);
}

TEST_F(MenuBarTest, EveryItemAndEveryButtonThatOpensAWindowIsEnabled)
{
    ivc& w = Start();
    for (const Expected& e : ExpectedMenu()) {
        if (e.opens == Bar) continue;
        EXPECT_EQ(shell->MenuItem(e.name)->isEnabled(), e.opens == Opens) << e.name;
    }
    EXPECT_TRUE(shell->MenuItem("hlp")->isEnabled());
    EXPECT_TRUE(shell->MenuItem("quit")->isEnabled());
    // The buttons of the main window that open windows: the accessories, the
    // invoice comments, the itinerary, the payables register and the ticket
    // settlement.
    EXPECT_TRUE(w.Command4.isEnabled());
    EXPECT_TRUE(w.Command5.isEnabled());
    EXPECT_TRUE(w.Command6.isEnabled());
    EXPECT_TRUE(w.Command7.isEnabled());
    EXPECT_TRUE(w.Command8.isEnabled());
    EXPECT_TRUE(w.SSCommand1[0].isEnabled());
    EXPECT_TRUE(w.SSCommand1[1].isEnabled());
}

TEST_F(MenuBarTest, EachItemHandsItsModeCodeToItsWindow)
{
    OpenLog log;
    log.Register(openers, AllTargets());
    ivc& w = Start();
    for (const Expected& e : ExpectedMenu()) {
        if (!e.target[0] || std::string(e.name) == "aclst" || std::string(e.name) == "pyrnd") continue;
        SCOPED_TRACE(e.name);
        w.Tag = "before";
        log.calls.clear();
        shell->MenuItem(e.name)->trigger();
        ASSERT_EQ(log.calls.size(), 1u);
        EXPECT_EQ(log.calls[0].first, e.target);
        EXPECT_EQ(log.calls[0].second, e.mode ? *e.mode : "before");
    }
}

TEST_F(MenuBarTest, RecordWindowsOnEmptyFilesOpenNothing)
{
    agency.ds.file(RcvFile).truncate(0);
    agency.ds.file(PybFile).truncate(0);
    agency.ds.file(PrlFile).truncate(0);
    OpenLog log;
    log.Register(openers, AllTargets());
    ivc& w = Start();
    for (const char* item : {"edrec", "postrec", "edsup", "postpy", "edemp", "empay"}) {
        SCOPED_TRACE(item);
        agency.messages.expect("No Records on File!", Buttons::OK, Icon::Exclamation, "Vezna");
        w.Tag = "before";
        shell->MenuItem(item)->trigger();
        EXPECT_TRUE(log.calls.empty());
        EXPECT_EQ(w.Tag, "before");
    }
    // Adding a record needs none on file.
    shell->MenuItem("adrec")->trigger();
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(MenuBarTest, TheAccountListIsPrintedOnlyWhenConfirmed)
{
    OpenLog log;
    log.Register(openers, {"PrintAccountList"});
    Start();
    agency.messages.expect("Print List of Accounts?", Buttons::YesNo, Icon::Question, "", Answer::No);
    shell->MenuItem("aclst")->trigger();
    EXPECT_TRUE(log.calls.empty());
    agency.messages.expect("Print List of Accounts?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    shell->MenuItem("aclst")->trigger();
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(MenuBarTest, PurgeYearEndOnlyAfterTheYearEnd)
{
    OpenLog log;
    log.Register(openers, {"YearEndClose"});
    // Year-end 28-02-25 (first use on 15-03-24).
    Start();
    const struct {
        DateTime today;
        bool enabled;
    } days[] = {
        {{2025, 2, 27, 9, 0, 0}, false},
        {{2025, 2, 28, 9, 0, 0}, false},
        {{2025, 3, 1, 9, 0, 0}, true},
    };
    for (const auto& d : days) {
        agency.clock.set(d.today);
        shell->SetupMenuOpen();
        EXPECT_EQ(shell->MenuItem("pyrnd")->isEnabled(), d.enabled) << d.today.day << "-" << d.today.month;
    }
    shell->MenuItem("pyrnd")->trigger();
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(MenuBarTest, PurgeYearEndWithoutAYearEndWarnsFirst)
{
    Settings([](DefaultsRecord& d) { d.YearEndKey = 0; });
    OpenLog log;
    log.Register(openers, {"YearEndClose"});
    agency.messages.expect("Enter Program Defaults under Setup", Buttons::OK, Icon::Exclamation, "Vezna");
    Start();
    shell->SetupMenuOpen();
    ASSERT_TRUE(shell->MenuItem("pyrnd")->isEnabled());
    agency.messages.expect("WARNING! Purging Will Delete ALL Entries", Buttons::OKCancel, Icon::Stop, "Attention!",
                           Answer::Cancel);
    shell->MenuItem("pyrnd")->trigger();
    EXPECT_TRUE(log.calls.empty());
    agency.messages.expect("WARNING! Purging Will Delete ALL Entries", Buttons::OKCancel, Icon::Stop, "Attention!");
    shell->MenuItem("pyrnd")->trigger();
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST(MenuClock, ShowsTheTimeRightAligned)
{
    const struct {
        int hour, minute;
        const char* caption;
    } cases[] = {
        {9, 5, "\b9:05 AM"}, {0, 0, "\b12:00 AM"}, {12, 30, "\b12:30 PM"}, {13, 7, "\b1:07 PM"}, {23, 59, "\b11:59 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClockCaption({2024, 3, 15, c.hour, c.minute, 0}), c.caption);
}

TEST_F(MenuBarTest, TheClockTicksOncePerMinute)
{
    Start();
    EXPECT_EQ(shell->ClockItemCaption(), "Clock");
    agency.clock.set({2024, 3, 15, 14, 1, 0});
    shell->Timer1.Elapsed();
    EXPECT_EQ(shell->ClockItemCaption(), "\b2:01 PM");
    EXPECT_EQ(shell->MenuItem("shclk")->text().toStdString(), "2:01 PM");
}

// From 10:00 on the time has five digits: the clock's box still holds it
// whole, in the box's own font.
TEST_F(MenuBarTest, TheClockShowsEveryTimeWhole)
{
    Start();
    QWidget* clock = shell->MenuBar.cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(clock, nullptr);
    const struct {
        int hour, minute;
        const char* shown;
    } times[] = {{10, 0, "10:00 AM"}, {10, 13, "10:13 AM"}, {11, 48, "11:48 AM"}, {12, 58, "12:58 PM"},
                 {22, 8, "10:08 PM"}, {23, 59, "11:59 PM"}, {9, 5, "9:05 AM"}};
    for (const auto& t : times) {
        SCOPED_TRACE(t.shown);
        agency.clock.set({2024, 3, 15, t.hour, t.minute, 0});
        shell->Timer1.Elapsed();
        QCoreApplication::processEvents();
        ASSERT_EQ(shell->MenuItem("shclk")->text().toStdString(), t.shown);
        EXPECT_LE(clock->fontMetrics().horizontalAdvance(QString::fromLatin1(t.shown)), clock->width());
        EXPECT_LE(clock->fontMetrics().horizontalAdvance(QString::fromLatin1(t.shown)), clock->minimumWidth());
    }
}

TEST_F(MenuBarTest, ThePassengerItemOpensThePassengerWindow)
{
    ivc& w = Start();
    shell->MenuItem("ednam")->trigger();
    pas* p = ui::Forms::Find<pas>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(w.Tag, "NAM");
}

// Alt and a menu title's letter opens its menu, though buttons and labels of
// the window carry the same letters (Alt+A: Accounting, not a button).
TEST_F(MenuBarTest, AltAndATitlesLetterOpensThatMenuWhereverTheFocusIs)
{
    ivc& w = Start();
    w.Show();
    QApplication::setActiveWindow(&w);
    const std::vector<std::pair<Qt::Key, const char*>> titles = {
        {Qt::Key_C, "newrec"}, {Qt::Key_S, "getsup"}, {Qt::Key_A, "genjour"},
        {Qt::Key_T, "dfault"}, {Qt::Key_P, "pemp"},   {Qt::Key_V, "sfil"},
    };
    for (QWidget* focus : std::vector<QWidget*>{&w.Text1, &w.Text13}) {
        for (const auto& [key, menu] : titles) {
            focus->setFocus();
            QTest::keyClick(focus, key, Qt::AltModifier);
            EXPECT_EQ(shell->MenuBar.activeAction(), shell->MenuItem(menu)) << menu;
            shell->Menu(menu)->hide();
            shell->MenuBar.setActiveAction(nullptr);
        }
    }
    agency.messages.expect("Quit Program?", Buttons::YesNo, Icon::Question, "", Answer::No);
    QTest::keyClick(&w.Text1, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(ended, 0);
}

} // namespace
} // namespace vezna
