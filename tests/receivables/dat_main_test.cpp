// The report dialog as the main window opens it: the items of the jobs it
// does, the mode code it keeps, and the receipts and payments of the invoice
// on screen.
#include "receivables/dat.h"
#include "store/dsp.h"
#include "tests/invoicing/screen_fixture.h"
#include "tests/receivables/report_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::MakeClient;
using test::MakeInvoice;

// The purge hook in dat is a global that outlives a test, so the fixture resets it. The purge test
// stores a lambda there that refers to a local vector, and a later test calling it would write to
// a vector that is gone.
class ReportMenu : public test::MainWindowTest {
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        dat::PurgeJournals = nullptr;
    }
    // One invoice of 250 with 50 still owing, and the receipt of 200 that accounts for the
    // difference. The detail tests expect these figures in their lines, so change the amounts here
    // and there together.
    void AddSmallAgency()
    {
        AddClient(MakeClient(101, "ACME CORP", "C"));
        InvoiceRecord inv = MakeInvoice(1000, 101, "SMITH JOHN");
        inv.InvoiceTotal = 250;
        inv.Balance = 50;
        AddInvoice(inv);
        agency.ds.file(RcdFile).add(test::Receipt(101, 1000, "DEPOSIT", 200, "02-03-24", 200, 0, "N"));
    }
};

const char* const PurgeItems[] = {"pgen", "precs", "ppay", "pinv", "prgpr", "pall"};
const char* const ReportItems[] = {"clrecs", "rcdrec", "corplst", "invlist", "invag", "suprec", "prdpay"};

TEST_F(ReportMenu, PurgeItemsWaitForThePurge)
{
    ivc& w = Start();
    for (const char* item : ReportItems) EXPECT_TRUE(w.MenuItem(item)->isEnabled()) << item;
    for (const char* item : PurgeItems) EXPECT_FALSE(w.MenuItem(item)->isEnabled()) << item;

    std::vector<std::string> purged;
    dat::PurgeJournals = [&](dat& d) { purged.push_back(d.ModeCode()); };
    // The hook is assigned after the window has started, when the items have already been greyed,
    // so their state has to be worked out again.
    w.RefreshAvailability();
    for (const char* item : PurgeItems) EXPECT_TRUE(w.MenuItem(item)->isEnabled()) << item;
    w.MenuItem("pall")->trigger();
    dat* d = ui::Forms::Find<dat>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ModeCode(), "AL");
    EXPECT_EQ(w.Tag, "AL");
    // The purge itself runs from the dialog's button, not from the menu item. The hook receives
    // the dialog and reads its mode code, which is how "AL" reaches the list.
    d->Command1.click();
    EXPECT_EQ(purged, std::vector<std::string>{"AL"});
}

TEST_F(ReportMenu, TheDialogKeepsTheCodeItOpenedWith)
{
    ivc& w = Start();
    w.MenuItem("clrecs")->trigger();
    dat* d = ui::Forms::Find<dat>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ModeCode(), "CLI");
    // Another item changes the main window's code; the open dialog does the
    // job it was opened for.
    w.MenuItem("suprec")->trigger();
    EXPECT_EQ(w.Tag, "SUP");
    // The same pointer means the second item reused the open dialog instead of making another.
    EXPECT_EQ(ui::Forms::Find<dat>(), d);
    d->Command1.click();
    dsp* shown = ui::Forms::Find<dsp>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Caption(), "YTD Client Purchases/Balances");
    EXPECT_EQ(w.Tag, "") << "the report cleared the mode code";
}

TEST_F(ReportMenu, DetailShowsTheInvoicesReceiptsAndPayments)
{
    AddSmallAgency();
    ivc& w = Start();
    w.Text27.SetText("1000");
    // No dialog has been opened here, so the detail goes to the screen and the tray stays empty.
    w.Command8.click();
    dsp* d = ui::Forms::Find<dsp>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caption(), " USD Invoice Receipts/Payments  ");
    ASSERT_GE(d->hlist1.ListCount(), 5);
    EXPECT_EQ(d->hlist1.List(1), "  1000 01-03-24 SMITH JOHN" + Blanks(22) + "     250.00" + "      50.00");
    EXPECT_EQ(d->hlist1.List(2), " USD 02-03-24       200.00" + Blanks(11));
    EXPECT_TRUE(tray.printed.empty());
}

TEST_F(ReportMenu, DetailGoesToPaperWhenTheDialogSaysPrint)
{
    AddSmallAgency();
    ivc& w = Start();
    w.MenuItem("invag")->trigger();
    dat* d = ui::Forms::Find<dat>();
    ASSERT_NE(d, nullptr);
    // This choice in the open dialog is what turns the detail to paper, although the detail is
    // started from the main window.
    d->Option2.click();
    w.Text27.SetText("1000");
    // The answers to the printer and font dialogs are lined up before the click that asks for
    // them.
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    w.Command8.click();
    EXPECT_FALSE(ui::Forms::IsLoaded("dat"));
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    ASSERT_EQ(tray.printed.size(), 1u);
    const auto pages = test::DocumentLines(tray.printed[0]);
    // Checked as an assertion because the lines below index up to row 5.
    ASSERT_GE(pages[0].size(), 6u);
    EXPECT_EQ(pages[0][3], "    SUNNY TRAVEL USD INVOICE RECEIPTS/PAYMENTS   ");
    EXPECT_EQ(pages[0][5], "    1000    01-03-24 SMITH JOHN" + Blanks(22) + Blanks(27) + "     250.00" + "      50.00");
    EXPECT_EQ(w.Tag, "");
}

} // namespace
} // namespace vezna
