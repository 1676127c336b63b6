// The supplier, payables, register and remittance windows, opened from the
// main window's menu and Checks button and driven offscreen through their
// controls: what they show, and what their buttons leave in the files.
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "app/shell.h"
#include "payables/chq.h"
#include "payables/pmt.h"
#include "payables/ptr.h"
#include "payables/sup.h"
#include "store/format.h"
#include "store/posting.h"
#include "tests/payables/suppliers_fixture.h"
#include "tests/support/windowdriver.h"

namespace vezna::test {
namespace {

// Joins the payables data files to the helpers that type, click and script dialogs, and runs a
// real Shell over them.
struct PayablesWindows : PayablesAgency, WindowDriver {
    void SetUp() override
    {
        PayablesAgency::SetUp();
        a.ds.closeAll();
        main = std::make_unique<Shell>(a.ds, &tray, &dialogs);
        // An empty handler stands in for the program's end, which must not stop the test process.
        main->EndProgram = [] {};
        ASSERT_TRUE(main->Start());
    }
    void TearDown() override
    {
        // The windows go before the shell they were opened from, and the posted deletes are run
        // last so that none is left for the next test.
        ui::Forms::UnloadAll();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class W>
    W& menu(const char* item, const char* supplierField = "")
    {
        // Set before the item is triggered, because the opened window takes its supplier from this
        // field. The default empty text also clears a code left by an earlier call.
        main->Main().Text13.SetText(supplierField);
        main->MenuItem(item)->trigger();
        W* w = ui::Forms::Find<W>();
        EXPECT_NE(w, nullptr) << item;
        // Offscreen no window system activates the window, and Qt gives keyboard focus only within
        // an active one; the checks made on leaving a field depend on it.
        if (w) QApplication::setActiveWindow(w);
        return *w;
    }

    std::unique_ptr<Shell> main;
};

TEST_F(PayablesWindows, AddsSuppliersUnderTheProposedCode)
{
    sup& w = menu<sup>("adsup");
    EXPECT_EQ(w.Caption(), "Supplier Records");
    EXPECT_EQ(w.ModeCode(), "A");
    EXPECT_EQ(w.Label13.Caption(), " No.  106");
    // The window proposes the code itself, so the code box and the pick list stay disabled while
    // adding.
    EXPECT_FALSE(w.Text17.isEnabled());
    EXPECT_FALSE(w.Combo4.isEnabled());
    EXPECT_EQ(items(w.Combo1), (std::vector<std::string>{" AIRLINE  ", " BUS/AUTO ", " CRUISE   ", " EXPENSES ",
                                                          " HOTEL    ", " INSURANCE", " MISC     ", " OTHER    ",
                                                          " RAILWAY  ", " TOUR CO  "}));
    EXPECT_EQ(items(w.Combo2), (std::vector<std::string>{" USD ", " FOD "}));
    EXPECT_EQ(items(w.Combo5), (std::vector<std::string>{" YES", " NO "}));
    EXPECT_EQ(w.LabelCaption(w.Text1), "&Name");
    EXPECT_EQ(w.LabelCaption(w.Text9), "Comm .##");
    EXPECT_EQ(w.Check1.Caption(), "Pur&ge");

    type(w.Text1, "grand cruises");
    type(w.Text4, "portside");
    // List rows count from 0, so 2 is CRUISE, stored as C, and row 1 of Combo2 is FOD, stored as
    // Y.
    w.Combo1.SetListIndex(2);
    w.Combo2.SetListIndex(1);
    type(w.Text9, ".99");
    // Leaving Text9 runs the check of the rate; .99 is just below the limit and stays.
    w.Text1.SetFocus();
    EXPECT_EQ(w.Text9.Text(), ".99");
    click(w.Command1);

    const std::string r = supplier(106);
    EXPECT_EQ(TextAt(r, pyb::Name, 32), Pad("GRAND CRUISES", 32));
    EXPECT_EQ(TextAt(r, pyb::City, 25), Pad("PORTSIDE", 25));
    EXPECT_EQ(TextAt(r, pyb::Class, 1), "C");
    EXPECT_EQ(TextAt(r, pyb::Fod, 1), "Y");
    EXPECT_EQ(TextAt(r, pyb::SalesTax, 3), "YES");
    EXPECT_FLOAT_EQ(SingleAt(r, pyb::Rate), 0.99f);
    // The save clears the window and proposes the next code, ready for another supplier.
    EXPECT_EQ(w.Label13.Caption(), " No.  107");
    EXPECT_EQ(w.Text1.Text(), "");

    // A rate of 1 is refused with a beep and the field emptied.
    type(w.Text9, "1");
    w.Text1.SetFocus();
    EXPECT_EQ(w.Text9.Text(), "");
    EXPECT_EQ(a.messages.beeps, 1);

    click(w.SSPanel3);
    EXPECT_EQ(main->Main().Tag, "");
}

TEST_F(PayablesWindows, EditsTheSupplierItOpenedOnAndNoOther)
{
    sup& w = menu<sup>("edsup", "102");
    EXPECT_EQ(w.ModeCode(), "E");
    EXPECT_EQ(items(w.Combo4), (std::vector<std::string>{" 102 US " + Pad("BLUE HOTELS", 25)}));
    EXPECT_EQ(w.Text1.Text(), "BLUE HOTELS");
    EXPECT_EQ(w.Text2.Text(), "12 HARBOUR ROAD");
    EXPECT_EQ(w.Combo1.Text(), " HOTEL    ");
    EXPECT_EQ(w.Label13.Caption(), " No.  102");
    // Totals of zero are shown as blanks, not as 0.00.
    EXPECT_EQ(w.Picture1.Lines(), (std::vector<std::string>{"Tot " + Blanks(10), "Pd  " + Blanks(10),
                                                            "Bal " + Blanks(10)}));

    // Another look-up fills the shared buffer; the save still goes to 102.
    const std::string tour = supplier(103);
    SupplierRecord other;
    ASSERT_TRUE(FindSupplier(a.ds, 103, other));
    // The shared buffer now holds 103. A save that took its supplier from there would overwrite
    // EURO TOURS with the name typed for 102.
    a.ds.Supplier = other;
    type(w.Text1, "azure hotels");
    click(w.Command1);
    EXPECT_EQ(TextAt(supplier(102), pyb::Name, 32), Pad("AZURE HOTELS", 32));
    EXPECT_EQ(supplier(103), tour);

    // Codes are read whole: one past the Integer is no supplier.
    a.messages.expect("Supplier Not Found", Buttons::OK, Icon::Exclamation, "Attention");
    // 65638 less 65536 is 102, so a code cut down to 16 bits would wrongly find the supplier just
    // edited.
    type(w.Text17, "65638");
    w.Text1.SetFocus();
    EXPECT_EQ(w.Text17.Text(), "");
    // A code found shows its supplier.
    type(w.Text17, "103");
    w.Text1.SetFocus();
    EXPECT_EQ(w.Text1.Text(), "EURO TOURS");
    EXPECT_EQ(w.Combo2.Text(), " FOD ");
    EXPECT_EQ(w.ShownRecordNo(), supplierRecordNo(103));
    // Letters fill the pick list from the name index, new name and all.
    type(w.Text17, "AZ");
    w.Text1.SetFocus();
    // AZ matches the name saved above, so the edit must have updated the index as well as the
    // record.
    EXPECT_EQ(items(w.Combo4), (std::vector<std::string>{" 102 US " + Pad("AZURE HOTELS", 25)}));
}

TEST_F(PayablesWindows, EntersAHeldBillAndPaysAnotherByCheck)
{
    ptr& w = menu<ptr>("postpy", "102");
    EXPECT_EQ(w.Caption(), "Accounts Payable Transactions");
    EXPECT_EQ(w.Text10.Text(), "15-03-24");
    EXPECT_EQ(w.Text17.Text(), "102");
    EXPECT_EQ(w.Text11.Text(), "530") << "the hotel class's cost of sales";
    EXPECT_EQ(items(w.Combo3), (std::vector<std::string>{" 530 HOTEL COS" + Blanks(16)}));
    EXPECT_EQ(w.Text15.Text(), "500");
    EXPECT_EQ(items(w.Combo6), (std::vector<std::string>{"Print Check", "Hold Check", "No Check"}));

    type(w.Text12, "110");
    EXPECT_EQ(w.Picture2.Lines(), (std::vector<std::string>{"Jrn #   40"}));
    type(w.Text13, "10");
    type(w.Text14, "inv77");
    type(w.Text16, "rooms");
    // Row 1 is Hold Check, filed with status Y; no printer dialog is scripted for it.
    w.Combo6.SetListIndex(1);
    // Record numbers start at 1, so the next payment will be this one; the count afterwards shows
    // that exactly one was added.
    const size_t item = payments() + 1;
    click(w.Command3);
    ASSERT_EQ(payments(), item);
    EXPECT_EQ(TextAt(payment(item), pyd::Status, 1), "Y");
    EXPECT_EQ(TextAt(payment(item), pyd::Reference, 10), "INV77     ");
    EXPECT_EQ(DoubleAt(supplier(102), pyb::Balance), 110);
    EXPECT_EQ(w.Text12.Text(), "");
    EXPECT_EQ(w.Text11.Text(), "530") << "the supplier and account stay";

    // Account 360 is refused as it is typed.
    type(w.Text11, "360");
    w.Text12.SetFocus();
    EXPECT_EQ(w.Text11.Text(), "");
    EXPECT_EQ(a.messages.beeps, 1);
    type(w.Text11, "530");
    w.Text12.SetFocus();

    type(w.Text12, "20");
    type(w.Text14, "inv78");
    w.Combo6.SetListIndex(0);
    dialogs.printer(true);
    // Both answers must be waiting before Command3 is clicked: the printer dialog accepted, then
    // no second copy.
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    click(w.Command3);
    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(TextAt(payment(item + 1), pyd::Status, 1), "T");
    EXPECT_EQ(IntegerAt(payment(item + 1), pyd::Check), 500);
    EXPECT_EQ(w.Text15.Text(), "501") << "the next check's number";

    // A check given up enters nothing and keeps the bill on screen.
    type(w.Text12, "30");
    dialogs.printer(false);
    // A snapshot of the files, taken after the bill is typed, so that the click alone is judged.
    const auto before = files();
    click(w.Command3);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(w.Text12.Text(), "30");
}

// A write that fails part way leaves nothing of the bill on file (the change
// is one transaction), so its fields stay for the next Post.
// The check number comes preset from the counter; a number typed over it
// replaces it, whether the box is reached by Tab or clicked into and then
// selected whole with Ctrl+A.
TEST_F(PayablesWindows, ACheckNumberTypedOverThePresetOneReplacesIt)
{
    ptr& w = menu<ptr>("postpy", "102");
    // Two ways into the box; both must end with the preset number selected, or the typed digits
    // would join the 500.
    const struct {
        const char* how;
        std::function<void()> reach;
    } ways[] = {
        {"Tab", [&] { w.Text15.setFocus(Qt::TabFocusReason); }},
        {"a click and Ctrl+A", [&] {
             // Clicks near the right edge, which places the cursor without selecting the number;
             // Ctrl+A then selects it.
             QTest::mouseClick(&w.Text15, Qt::LeftButton, {}, QPoint(w.Text15.width() - 4, w.Text15.height() / 2));
             QTest::keyClick(&w.Text15, Qt::Key_A, Qt::ControlModifier);
         }},
    };
    for (const auto& way : ways) {
        // Focus starts elsewhere so that the box is truly entered, and the number is put back
        // because the first pass leaves 2001.
        w.Text14.setFocus(Qt::OtherFocusReason);
        w.Text15.SetText("500");
        way.reach();
        ASSERT_EQ(QApplication::focusWidget(), &w.Text15) << way.how;
        QTest::keyClicks(&w.Text15, "2001");
        EXPECT_EQ(w.Text15.Text(), "2001") << way.how;
    }
    EXPECT_EQ(a.messages.beeps, 0);
}

TEST_F(PayablesWindows, AWriteThatFailsPartWayEntersNothingAndKeepsTheBill)
{
    ptr& w = menu<ptr>("postpy", "102");
    type(w.Text12, "110");
    type(w.Text14, "inv77");
    // Row 2 is No Check, so no printer dialog comes before the failing write.
    w.Combo6.SetListIndex(2);
    const size_t before = payments();
    const std::string pyb = a.bytes("pyb.dta"), dfl = a.bytes("dfl.dta");
    // The ledger cannot be written: the bill has been put by then.
    a.ds.file(AcdFile).close();
    a.messages.expect("Error Number  52", Buttons::OK, Icon::Exclamation, "Attention");
    click(w.Command3);
    // The bill's record is gone again, and the supplier and defaults files match their bytes from
    // before the click.
    EXPECT_EQ(payments(), before);
    EXPECT_EQ(a.bytes("pyb.dta"), pyb);
    EXPECT_EQ(a.bytes("dfl.dta"), dfl);
    EXPECT_EQ(w.Text12.Text(), "110");
    EXPECT_EQ(w.Text14.Text(), "INV77");
}

TEST_F(PayablesWindows, TheChecksButtonPaysTheSelectedItems)
{
    // Two held bills, 100 and 250, make a balance of 350. Unloading the window after each bill
    // gives the next a fresh one.
    for (const char* amount : {"100", "250"}) {
        ptr& p = menu<ptr>("postpy", "102");
        type(p.Text12, amount);
        type(p.Text14, "r");
        p.Combo6.SetListIndex(1);
        click(p.Command3);
        p.Unload();
    }
    main->Main().Text13.SetText("102");
    click(main->Main().Command4);
    chq* found = ui::Forms::Find<chq>();
    ASSERT_NE(found, nullptr);
    chq& w = *found;
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.Caption(), "Payables Register");
    EXPECT_EQ(w.Text4.Text(), "102");
    EXPECT_EQ(w.Label1.Caption(), "   DATE                         AMT     INV#    PASSENGER");
    w.Text2.SetFocus();
    ASSERT_EQ(w.List1.ListCount(), 2);
    EXPECT_EQ(w.Text1.Text(), "500");

    w.List1.SetListIndex(0);
    // Choosing a row of List1 adds it to List2: 100 + 250 = 350, with 2 items.
    w.List1.SetListIndex(1);
    EXPECT_EQ(w.List2.ListCount(), 2);
    EXPECT_EQ(w.Label3.Caption(), "  " + FormatAmount(350, 11));
    EXPECT_EQ(w.Label2.Caption(), "2");
    // The same item twice is refused with a beep.
    w.List1.SetListIndex(0);
    EXPECT_EQ(a.messages.beeps, 1);
    EXPECT_EQ(w.List2.ListCount(), 2);

    // An amount typed here replaces that of the List2 row chosen next: 250 becomes 50, and the
    // total falls to 100 + 50 = 150.
    type(w.Text3, "50");
    w.List2.SetListIndex(1);
    EXPECT_EQ(w.Label3.Caption(), "  " + FormatAmount(150, 9));
    EXPECT_EQ(w.Text3.Text(), "");

    // A cancelled print leaves the selection as it was.
    a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
    dialogs.printer(false);
    const size_t items = payments();
    click(w.Command3);
    EXPECT_EQ(payments(), items);
    EXPECT_EQ(w.List2.ListCount(), 2);

    a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
    dialogs.printer(true);
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    click(w.Command3);
    // One check record covers both items: 150 is paid, the balance falls from 350 to 200, and the
    // 200 still open is what remains of the 250.
    EXPECT_EQ(payments(), items + 1);
    EXPECT_EQ(DoubleAt(payment(items + 1), pyd::Open), 150);
    EXPECT_EQ(DoubleAt(supplier(102), pyb::Balance), 200);
    // What is left open is listed again.
    ASSERT_EQ(w.List1.ListCount(), 1);
    EXPECT_EQ(w.List2.ListCount(), 0);
    EXPECT_EQ(w.Register().Listed()[0].Amount, 200);
    EXPECT_EQ(w.Text1.Text(), "501");
}

TEST_F(PayablesWindows, SalesTaxIsDisplayedAndRemitted)
{
    // The posting below is made with this shared detail record in place, so it is emptied of
    // earlier values first.
    ClearAccountDetailRecord(a.ds.Detail);
    a.ds.Detail.EntryDate = "05-02-24";
    PostToAccount(a.ds, 265, 80, "05-02-24", "C", "I", "CLIENT", "INV", 0);
    pmt& w = menu<pmt>("pgstp");
    EXPECT_EQ(w.Caption(), "Sales Tax Payable");
    EXPECT_FALSE(w.SSPanel2[3].Visible());
    // The payables window shows 15-03-24 as the day; the end date offered is the last of the month
    // before, the 29th in a leap year.
    EXPECT_EQ(w.Text3.Text(), "29-02-24");
    EXPECT_EQ(w.Text4.Text(), "500");
    EXPECT_EQ(items(w.Combo1), (std::vector<std::string>{"No Check", "Check"}));
    EXPECT_EQ(w.Combo1.Text(), "Check");
    // The window keeps the mode it was opened with.
    main->Main().Tag = "PR";

    // Display without a start date beeps.
    click(w.Command4);
    EXPECT_EQ(a.messages.beeps, 1);
    type(w.Text2, "01-02-24");
    click(w.Command4);
    EXPECT_EQ(w.SSPanel2[0].Caption(), " TOTAL TAX:     80.00");
    EXPECT_EQ(w.SSPanel2[2].Caption(), " BALANCE:       80.00");

    type(w.Text11, "105");
    w.Text1.SetFocus();
    w.Combo1.SetListIndex(0);
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    click(w.Command2);
    EXPECT_EQ(TextAt(payment(payments()), pyd::Reference, 10), "TAX PAID  ");
    EXPECT_EQ(DoubleAt(payment(payments()), pyd::Open), 80);
    EXPECT_EQ(ui::Forms::Find<pmt>(), nullptr) << "the window closes after a post";
}

TEST_F(PayablesWindows, PayrollIsRemittedFromItsOwnMenuItem)
{
    // With no payroll rates set up the employer's share is not added.
    addPay("15-02-24", 100, 14.5, 62);
    pmt& w = menu<pmt>("rgenrl");
    EXPECT_EQ(w.Caption(), "Payroll Remittance");
    EXPECT_TRUE(w.SSPanel2[3].Visible());
    type(w.Text2, "01-02-24");
    click(w.Command4);
    // The three sums of the pay record, 100 + 14.5 + 62, with nothing added for the employer.
    EXPECT_EQ(w.SSPanel2[3].Caption(), "      TOT:    176.50");

    // No payee: a beep and nothing written.
    const auto before = files();
    // The question comes before the payee is checked, so it must be answered even though nothing
    // is posted.
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    click(w.Command2);
    EXPECT_EQ(files(), before);

    type(w.Text11, "105");
    w.Text1.SetFocus();
    dialogs.printer(true);
    // This remittance is paid by check, so the printer dialog and a reprint question follow the
    // confirmation.
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes)
        .expect(" Reprint? ", Buttons::YesNo, Icon::Question, "", Answer::No);
    click(w.Command2);
    EXPECT_EQ(TextAt(payment(payments()), pyd::Reference, 10), "DEDUCTIONS");
    EXPECT_EQ(TextAt(RecordAt(a.bytes("prd.dta"), PrdLen, 1), prd::Remit, 1), "N");
}

} // namespace
} // namespace vezna::test
