// The report dialog as the main window opens it: the items of the jobs it
// does, the mode code it keeps, and the receipts and payments of the invoice
// on screen.
#include <filesystem>

#include "app/dat.h"
#include "store/dsp.h"
#include "tests/app/screen_fixture.h"
#include "tests/receivables/report_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::MakeClient;
using test::MakeInvoice;

class ReportMenu : public test::MainWindowTest {
protected:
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

// The purge items open the dialog, whose Continue runs the purge of its code:
// a refused date rewrites nothing; a good one rewrites the file, keeps its
// copy, and the dialog goes with the mode code.
TEST_F(ReportMenu, ThePurgeItemsRunThePurgeOfTheirCode)
{
    ivc& w = Start();
    for (const char* item : ReportItems) EXPECT_TRUE(shell->MenuItem(item)->isEnabled()) << item;
    for (const char* item : PurgeItems) EXPECT_TRUE(shell->MenuItem(item)->isEnabled()) << item;
    const char* const warning = "This Will Purge Selected Journal File(s)\nBackup Files and Print Reports Before Proceeding";

    const std::string ledger = agency.bytes("acd.dta");
    shell->MenuItem("pgen")->trigger();
    dat* d = ui::Forms::Find<dat>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ModeCode(), "LE");
    d->Text2.SetText("");
    agency.messages.expect(warning, Buttons::OKCancel, Icon::Stop, "Attention!", Answer::OK);
    agency.messages.expect("Enter A Valid Purge Date!", Buttons::OK, Icon::Exclamation, "Attention!");
    d->Command1.click();
    EXPECT_EQ(agency.bytes("acd.dta"), ledger);
    EXPECT_FALSE(std::filesystem::exists(agency.dir.file("acd.bak")));

    shell->MenuItem("pgen")->trigger();
    d = ui::Forms::Find<dat>();
    ASSERT_NE(d, nullptr);
    d->Text2.SetText("01-03-24");
    agency.messages.expect(warning, Buttons::OKCancel, Icon::Stop, "Attention!", Answer::OK);
    d->Command1.click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ui::Forms::Find<dat>(), nullptr);
    EXPECT_EQ(w.Tag, "");
    EXPECT_TRUE(std::filesystem::exists(agency.dir.file("acd.bak")));
}

TEST_F(ReportMenu, TheDialogKeepsTheCodeItOpenedWith)
{
    ivc& w = Start();
    shell->MenuItem("clrecs")->trigger();
    dat* d = ui::Forms::Find<dat>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ModeCode(), "CLI");
    // Another item changes the main window's code; the open dialog does the
    // job it was opened for.
    shell->MenuItem("suprec")->trigger();
    EXPECT_EQ(w.Tag, "SUP");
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
    shell->MenuItem("invag")->trigger();
    dat* d = ui::Forms::Find<dat>();
    ASSERT_NE(d, nullptr);
    d->Option2.click();
    w.Text27.SetText("1000");
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    w.Command8.click();
    EXPECT_FALSE(ui::Forms::IsLoaded("dat"));
    EXPECT_FALSE(ui::Forms::IsLoaded("dsp"));
    ASSERT_EQ(tray.printed.size(), 1u);
    const auto pages = test::DocumentLines(tray.printed[0]);
    ASSERT_GE(pages[0].size(), 6u);
    EXPECT_EQ(pages[0][3], "    SUNNY TRAVEL USD INVOICE RECEIPTS/PAYMENTS   ");
    EXPECT_EQ(pages[0][5], "    1000    01-03-24 SMITH JOHN" + Blanks(22) + Blanks(27) + "     250.00" + "      50.00");
    EXPECT_EQ(w.Tag, "");
}

} // namespace
} // namespace vezna
