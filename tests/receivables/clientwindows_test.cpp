// The client, receipt, commission-income and commission-statement windows
// driven offscreen through their controls, end to end.
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "platform/form.h"
#include "receivables/cms.h"
#include "receivables/msc.h"
#include "receivables/rec.h"
#include "receivables/rtr.h"
#include "tests/receivables/clients_fixture.h"
#include "tests/support/pagereader.h"

namespace vezna::test {
namespace {

struct ClientWindows : ClientsAgency {
    void SetUp() override
    {
        // The base empties the record files, so it must run before the fills below.
        ClientsAgency::SetUp();
        // SMITH JOHN is an agent: class S, rates of .4 and .2, and his own code 300 as agent
        // number. He becomes record 2, after JONES MARY.
        ClientRecord agent = MakeClient(300, "SMITH JOHN", "S", 0, .4f, .2f, 300);
        fill(RcvFile, std::vector<ClientRecord>{MakeClient(200, "JONES MARY", "C", 500), agent});
        fill(PybFile, std::vector<SupplierRecord>{MakeSupplier(100, "SKY AIR", "A")});
        InvoiceRecord inv = MakeInvoice(1000, 200, 300);
        inv.AgentNumber = 300;
        inv.CommissionFlag = "Y";
        inv.AgentCommRate = ".4";
        inv.LineSupplier[0] = 100;
        // The commission is 2 passengers x 50 = 100 an invoice, of which the agent's .4 is 40.
        // With the second invoice alike, the commission window totals 200.00 and 80.00.
        inv.LinePassengers[0] = 2;
        inv.LineCommission[0] = 50;
        InvoiceRecord second = inv;
        second.InvoiceNumber = 1001;
        fill(InvFile, std::vector<InvoiceRecord>{inv, second});
        // Taken last, so ledgerSince(ledgerBefore) returns just what the test itself posts.
        ledgerBefore = ledgerCount();
    }
    void TearDown() override
    {
        // The windows were given a.ds, so they are closed here, while the agency still exists; the
        // fixture's members go after TearDown.
        ui::Forms::UnloadAll();
        // Qt carries out deleteLater from an event loop, and none is running here, so the queued
        // deletions are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Loads a window with the test's data store and any further arguments, shows it and makes it
    // active, since a field gets keyboard focus only in the active window. The reference is good
    // until the window is unloaded.
    template <class W, class... A>
    W& open(A&&... args)
    {
        W& w = ui::Forms::Load<W>(a.ds, std::forward<A>(args)...);
        w.Show();
        QApplication::setActiveWindow(&w);
        return w;
    }
    // Empties the field, then sends the keys one by one, so checks made at each key run as for a
    // user. The focus stays in the field, and checks made on leaving it have not run yet.
    static void type(ui::TextBox& field, const char* keys)
    {
        field.SetFocus();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, keys);
    }
    // Types into a field and leaves it for another.
    static void enter(ui::TextBox& field, const char* keys, QWidget& next)
    {
        type(field, keys);
        // Moving the focus is what sets off the checks made on leaving a field.
        next.setFocus();
    }
    static void click(QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    // An outstanding commission-income item of an agent.
    static PaymentRecord IncomeItem(int16_t agent, const char* supplier, double amount)
    {
        PaymentRecord p;
        ClearPaymentRecord(p);
        // The items that the window adds itself carry the same status M, read back at byte 121 of
        // the record.
        p.Status = "M";
        p.ClientNumber = agent;
        p.PayeeName = supplier;
        p.Amount = amount;
        return p;
    }
    static void clickRow(QListWidget& list, int row)
    {
        // The rectangle is in the coordinates of the viewport, so the click must go to the
        // viewport and not to the list widget.
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    }
    template <class List>
    static std::vector<std::string> items(const List& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
        return out;
    }

    size_t ledgerBefore = 0;
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    // Keeps pointers to the tray and the dialogs, so it is declared after them: members are built
    // in this order and destroyed in reverse.
    Printer printer{&tray, &dialogs};
};

TEST_F(ClientWindows, RecAddsOneClientAfterAnother)
{
    rec& w = open<rec>("A");
    int cleared = 0;
    // Counts the calls of the hook; Exit at the end of the test must make exactly one.
    w.clearModeCode = [&] { ++cleared; };
    EXPECT_EQ(w.Caption(), "Client Record");
    // The number offered is 100 although the file already holds 200 and 300; after the save it
    // moves on to 101.
    EXPECT_EQ(w.Label13.Caption(), " No.  100");
    EXPECT_FALSE(w.Text9.isEnabled());
    EXPECT_FALSE(w.Combo6.isEnabled());
    EXPECT_EQ(w.Combo1.Text(), "Individual");
    EXPECT_FALSE(w.SSPanel2.Visible());

    type(w.Text1, "green paul");
    // The third class is the agent's, stored as S. Choosing it brings up the panel that was hidden
    // for an individual.
    w.Combo1.SetListIndex(2);
    EXPECT_TRUE(w.SSPanel2.Visible());
    type(w.text12, "300");
    enter(w.Text10, ".35", w.text11);
    click(w.Command1);
    EXPECT_EQ(w.Label13.Caption(), " No.  101");
    EXPECT_EQ(w.Text1.Text(), "");
    EXPECT_EQ(w.Combo1.Text(), "Individual");
    // Two clients were on file, so the new one is record 3. The name typed in small letters is
    // stored in capitals.
    const std::string r = client(3);
    EXPECT_EQ(TextAt(r, 0, 10), "GREEN PAUL");
    EXPECT_EQ(IntegerAt(r, 142), 100);
    EXPECT_EQ(IntegerAt(r, 144), 300);
    EXPECT_EQ(TextAt(r, 178, 1), "S");
    // 0.35 has no exact single-precision form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(SingleAt(r, 210), 0.35f);

    // A rate above 1 is refused on leaving the field.
    w.Combo1.SetListIndex(2);
    enter(w.Text10, "1.5", w.text11);
    EXPECT_EQ(w.Text10.Text(), "");
    EXPECT_EQ(a.messages.beeps, 1);
    w.Exit();
    EXPECT_EQ(cleared, 1);
}

TEST_F(ClientWindows, RecEditsTheInvoiceScreensClientWithoutLosingItsTotals)
{
    rec& w = open<rec>("E", "200");
    int restored = 0;
    // Exit hands the client's code back through this hook. It still gives 200 at the end, although
    // the field was emptied by the refused 999.
    w.restoreInvoiceClient = [&](int16_t code) { restored = code; };
    EXPECT_EQ(w.Text9.Text(), "200");
    EXPECT_EQ(w.Text1.Text(), "JONES MARY");
    EXPECT_EQ(w.Combo1.Text(), "Corporate");
    // MakeClient left the agent number at 0; the window shows the client's own code in its place,
    // and the save stores it at byte 144.
    EXPECT_EQ(w.text12.Text(), "200");
    EXPECT_EQ(w.Picture1.Lines(), (std::vector<std::string>{"Tot     500.00", "Pd            ", "Bal     500.00"}));

    // A receipt posted while the window is open.
    ClientRecord later;
    a.ds.file(RcvFile).get(1, later);
    // Changes the record behind the window's back: 500 of purchases less 100 paid leaves 400. The
    // window still shows 500.
    later.TotalPayments = 100;
    later.Balance = 400;
    a.ds.file(RcvFile).put(1, later);
    type(w.Text4, "SHELBYVILLE");
    click(w.Command1);
    const std::string r = client(1);
    EXPECT_EQ(TextAt(r, 57, 11), "SHELBYVILLE");
    // The save must keep the 400 now on file and not write back the 500 read at opening, while the
    // new city goes in.
    EXPECT_EQ(DoubleAt(r, 162), 400.0);
    EXPECT_EQ(IntegerAt(r, 144), 200);

    // A code that is not on file.
    a.messages.expect("Unable To Locate!", Buttons::OK, Icon::Exclamation, "Attention!");
    enter(w.Text9, "999", w.Text1);
    EXPECT_EQ(w.Text9.Text(), "");
    w.Exit();
    EXPECT_EQ(restored, 200);
}

TEST_F(ClientWindows, RecShowsEachClientsOwnPurgeMark)
{
    ClientRecord marked = MakeClient(201, "MARKED ONE");
    marked.PurgeMark = "X";
    // Replaces the clients of SetUp with one unmarked and one marked client.
    fill(RcvFile, std::vector<ClientRecord>{MakeClient(200, "JONES MARY", "C", 500), marked});
    rec& w = open<rec>("E");
    enter(w.Text9, "201", w.Text1);
    EXPECT_EQ(w.Check1.Value(), 1);
    // Going from the marked client to the unmarked one must clear the box, or the next save would
    // carry the mark over.
    enter(w.Text9, "200", w.Text1);
    EXPECT_EQ(w.Check1.Value(), 0);
    // Ticked for a client that owes 500: saved without the mark, the box cleared.
    w.Check1.SetValue(1);
    click(w.Command1);
    EXPECT_EQ(w.Check1.Value(), 0);
    // Byte 187 holds the purge mark; a blank means none.
    EXPECT_EQ(TextAt(client(1), 187, 1), " ");
}

TEST_F(ClientWindows, RecRefusesSaveBeforeAClientIsShown)
{
    rec& w = open<rec>("E");
    // The window was opened without a client, so there is no record to save into; the files must
    // stay byte for byte as they are now.
    const auto before = files();
    type(w.Text1, "NOBODY");
    a.messages.expect("No Record Selected!", Buttons::OK, Icon::Exclamation, "Attention!");
    click(w.Command1);
    EXPECT_EQ(files(), before);
}

TEST_F(ClientWindows, RtrPostsAReceiptAndResetsItsFields)
{
    rtr& w = open<rtr>("200", "1000");
    EXPECT_EQ(w.Caption(), "Receivables Transactions - Cash Only");
    EXPECT_EQ(w.Text9.Text(), "200");
    EXPECT_EQ(w.Text18.Text(), "1000");
    EXPECT_EQ(w.Text14.Text(), "15-03-24");
    // 120 is the USD receivable account, preset with the currency; its name is listed beside it.
    EXPECT_EQ(w.Text15.Text(), "120");
    EXPECT_EQ(items(w.Combo2), (std::vector<std::string>{" 120 ACCOUNTS RECEIVABLE USD  "}));

    type(w.Text16, "100");
    // The counter on the window still shows 40; the posting below gets 41.
    EXPECT_EQ(w.Picture2.Lines(), (std::vector<std::string>{"Jrn #   40"}));
    // Two entries are corrected on leaving the field: 40000 becomes 31000, and of the six digits
    // 101000 the last five remain.
    enter(w.Text19, "40000", w.Text20);
    EXPECT_EQ(w.Text19.Text(), "31000");
    enter(w.Text18, "101000", w.Text20);
    EXPECT_EQ(w.Text18.Text(), "01000");
    type(w.Text18, "1000");
    click(w.Command3);
    // The receipt debits 102 and credits the receivable 120 with the same 100, both under the
    // invoice number as reference.
    EXPECT_EQ(ledgerSince(ledgerBefore),
              (std::vector<Posted>{{102, 100, 0, 41, "1000"}, {120, 0, 100, 0, "1000"}}));
    // The corrected 31000, not the 40000 typed, reaches the receipt record.
    EXPECT_EQ(LongAt(RecordAt(a.bytes("rcd.dta"), RcdLen, 1), 31), 31000);
    // Amount and invoice are cleared after posting; client, account and date stay for the next
    // receipt.
    EXPECT_EQ(w.Text16.Text(), "");
    EXPECT_EQ(w.Text18.Text(), "");
    EXPECT_EQ(w.Text15.Text(), "120");
    EXPECT_EQ(w.Text9.Text(), "200");
    EXPECT_EQ(w.Text14.Text(), "15-03-24");
    EXPECT_EQ(a.messages.beeps, 2);
}

TEST_F(ClientWindows, RtrRefusesTheInvoiceOnTheInvoiceScreen)
{
    rtr& w = open<rtr>("200", "1000");
    // Stands in for the invoice window and reports the very invoice this receipt is for, which
    // must stop the posting.
    w.invoiceOnScreen = [] { return 1000; };
    type(w.Text16, "100");
    const auto before = files();
    a.messages.expect("Invoice Is Being Edited!", Buttons::OK, Icon::Exclamation, "Attention!");
    click(w.Command3);
    EXPECT_EQ(files(), before);
}

TEST_F(ClientWindows, RtrWithoutInvoiceAsksAndCreditsTheAccount)
{
    a.ds.DataPath = a.dir.path() + "/";
    rtr& w = open<rtr>("200");
    EXPECT_EQ(w.Text18.Text(), "");
    // FOD: the receivable preset follows the currency.
    w.Combo3.SetFocus();
    // The new currency takes effect on the preset account once the focus has left the box, so the
    // focus is set before the choice and moved after it.
    w.Combo3.SetListIndex(1);
    w.Text20.setFocus();
    EXPECT_EQ(w.Text15.Text(), "121");
    enter(w.Text15, "445", w.Text16);
    type(w.Text16, "100");
    // The questions are answered in the order given: on with the archive directory, and no invoice
    // number.
    a.messages.expect("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention", Answer::OK)
        .expect("Enter Invoice Number?", Buttons::YesNo, Icon::Question, "Attention", Answer::No);
    click(w.Command3);
    // At the rate of 1.25, 100 FOD credits 445 with 125. The 100 goes to 104 and the difference of
    // 25 to 110, so debits and credits both come to 125.
    EXPECT_EQ(ledgerSince(ledgerBefore),
              (std::vector<Posted>{{104, 100, 0, 41, "1"}, {445, 0, 125, 0, "1"}, {110, 25, 0, 0, "1"}}));
    EXPECT_EQ(w.Combo3.ListIndex(), 0);

    // Cancel at the archive question posts nothing.
    type(w.Text16, "50");
    const auto before = files();
    a.messages.expect("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention",
                      Answer::Cancel);
    click(w.Command3);
    EXPECT_EQ(files(), before);

    // A client that is not on file posts nothing and keeps what was typed.
    w.Text9.SetText("999");
    // The unknown client was set without leaving the field, so it is found out at posting, after
    // both questions have been answered.
    a.messages.expect("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention", Answer::OK)
        .expect("Enter Invoice Number?", Buttons::YesNo, Icon::Question, "Attention", Answer::No)
        .expect("Client Record Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    click(w.Command3);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(w.Text16.Text(), "50");

    // Current earnings is refused as it is typed.
    enter(w.Text15, "360", w.Text16);
    // The refused account is emptied, and the list that showed its name goes with it.
    EXPECT_EQ(w.Text15.Text(), "");
    EXPECT_EQ(w.Combo2.ListCount(), 0);
}

TEST_F(ClientWindows, MscAddsPicksAndPostsAnItem)
{
    msc& w = open<msc>();
    EXPECT_EQ(w.Caption(), "Miscellaneous Income");
    EXPECT_FALSE(w.Text1[4].isEnabled());
    EXPECT_FALSE(w.Text1[6].isEnabled());
    enter(w.Text1[0], "300", w.Text1[2]);
    EXPECT_EQ(w.SelectedAgent(), 300);
    // Long texts, 22 and 32 characters, which must come back whole when the item is picked below.
    type(w.Text1[2], "JONES MARY ELIZABETH A");
    type(w.Text1[3], "GRAND HOTELS AND RESORTS INTERNA");
    type(w.Text1[5], "115");
    click(w.Command1);
    ASSERT_EQ(w.Rows().size(), 1u);
    // The payables file was empty, so the item is its first record.
    EXPECT_EQ(w.Rows()[0].recordNo, 1);
    EXPECT_EQ(w.Text1[0].Text(), "");

    clickRow(w.List1, 0);
    // The tag is Y while an item is picked. The pick also opens the field for the account, which
    // was closed at the start.
    EXPECT_EQ(w.List1.Tag, "Y");
    EXPECT_TRUE(w.Text1[4].isEnabled());
    EXPECT_EQ(w.Text1[0].Text(), "300");
    EXPECT_EQ(w.Text1[2].Text(), "JONES MARY ELIZABETH A");
    EXPECT_EQ(w.Text1[3].Text(), "GRAND HOTELS AND RESORTS INTERNA");
    type(w.Text1[4], "555");
    a.messages.expect("Ok to Continue?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes);
    click(w.Command3);
    EXPECT_EQ(ledgerSince(ledgerBefore).size(), 4u);
    // A posted item leaves the list but not the file: record 1 is still there, with J at byte 196
    // and the account typed at byte 119.
    EXPECT_TRUE(w.Rows().empty());
    EXPECT_EQ(w.List1.ListCount(), 0);
    EXPECT_EQ(TextAt(payment(1), 196, 1), "J");
    EXPECT_EQ(IntegerAt(payment(1), 119), 555);
    EXPECT_FALSE(w.Text1[4].isEnabled());

    // Posting has ended the pick, so Command5 finds nothing to work on.
    a.messages.expect("No Record Selected!", Buttons::OK, Icon::Exclamation, "Attention!");
    click(w.Command5);
}

TEST_F(ClientWindows, MscListsBySupplierAtOpeningAndNewItemsLast)
{
    fill(PydFile, std::vector<PaymentRecord>{IncomeItem(300, "ZETA TOURS", 20), IncomeItem(300, "ALPHA CRUISES", 20)});
    msc& w = open<msc>();
    enter(w.Text1[0], "300", w.Text1[2]);
    type(w.Text1[3], "BETA HOTELS");
    type(w.Text1[5], "30");
    click(w.Command1);
    std::vector<int32_t> order;
    for (const MiscIncomeRow& r : w.Rows()) order.push_back(r.recordNo);
    // At opening ALPHA, record 2, sorts before ZETA, record 1. BETA would belong between them by
    // name but is put last, as record 3.
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(w.List1.List(2).substr(29, 11), "BETA HOTELS");
}

TEST_F(ClientWindows, MscPickOfAnItemWithoutItsAgentClearsTheAgent)
{
    fill(PydFile, std::vector<PaymentRecord>{IncomeItem(999, "LOST AGENT TOURS", 20)});
    msc& w = open<msc>();
    // An agent is chosen first, so the test sees the pick remove him. Otherwise the item of the
    // missing agent 999 could be posted to agent 300.
    enter(w.Text1[0], "300", w.Text1[2]);
    clickRow(w.List1, 0);
    EXPECT_EQ(w.Text1[0].Text(), "");
    EXPECT_EQ(w.SelectedAgent(), 0);
    const auto before = files();
    a.messages.expect("Select An Agent", Buttons::OK, Icon::Exclamation, "Attention!");
    click(w.Command3);
    EXPECT_EQ(files(), before);
}

// Picking an item, then adding another: the Add ends the pick, so neither a
// Post nor a Delete after it reaches the item picked before.
TEST_F(ClientWindows, MscAddEndsThePick)
{
    PaymentRecord p = IncomeItem(300, "ALPHA CRUISES", 80);
    p.Description = "GREEN PAUL";
    fill(PydFile, std::vector<PaymentRecord>{p});
    // The whole record as bytes, to show later that no part of the item picked before has changed.
    const std::string picked = payment(1);
    struct Case {
        const char* what;
        // A pointer to a member of the window, so the same steps run once for each button.
        ui::CommandButton msc::*button;
    };
    for (const Case& c : {Case{"Post", &msc::Command3}, Case{"Delete", &msc::Command5}}) {
        SCOPED_TRACE(c.what);
        // Each round starts again from the one item, since the round before added a second.
        fill(PydFile, std::vector<PaymentRecord>{p});
        const size_t ledger = ledgerCount();
        const int16_t journal = journalOnFile();
        msc& w = open<msc>();
        // The pick also fills in agent 300. The test types no agent, yet the added item is
        // expected to carry that code.
        clickRow(w.List1, 0);
        ASSERT_EQ(w.List1.Tag, "Y");
        type(w.Text1[2], "WHITE ROSE");
        type(w.Text1[3], "BETA HOTELS");
        type(w.Text1[5], "40");
        click(w.Command1);
        EXPECT_FALSE(w.Text1[4].isEnabled());

        a.messages.expect("No Record Selected!", Buttons::OK, Icon::Exclamation, "Attention!");
        // Refused, because the Add ended the pick; the checks below show the old item, the ledger
        // and the journal number untouched.
        click(w.*c.button);
        ASSERT_EQ(payments(), 2u);
        EXPECT_EQ(payment(1), picked);
        const std::string added = payment(2);
        EXPECT_EQ(DoubleAt(added, 18), 40.0);
        EXPECT_EQ(TextAt(added, 26, 10), "WHITE ROSE");
        EXPECT_EQ(TextAt(added, 62, 11), "BETA HOTELS");
        EXPECT_EQ(IntegerAt(added, 184), 300);
        EXPECT_EQ(TextAt(added, 121, 1), "M");
        EXPECT_EQ(TextAt(added, 196, 1), " ");
        EXPECT_EQ(ledgerCount(), ledger);
        EXPECT_EQ(journalOnFile(), journal);
        EXPECT_EQ(w.Rows().size(), 2u);
        // Closes the window of this round before the next one refills the file and opens its own.
        w.Unload();
    }
}

TEST_F(ClientWindows, CmsListsChoosesAndSettlesAnAgentsInvoices)
{
    cms& w = open<cms>(printer);
    EXPECT_EQ(w.Caption(), "Agent Commissions");
    // The opening dates are the last day of the month before, 29 February in a leap year, and the
    // day itself. The check number comes from the USD counter in the settings.
    EXPECT_EQ(w.Text9.Text(), "29-02-24");
    EXPECT_EQ(w.Text1.Text(), "15-03-24");
    EXPECT_EQ(w.Text7.Text(), "500");
    EXPECT_EQ(w.Combo1.Text(), "Test ");

    // The agent wants both dates first.
    w.Text8.SetText("");
    a.messages.expect("Enter Dates", Buttons::OK, Icon::Exclamation, "Attention!");
    // The first key already brings the message, and the digit is not kept.
    QTest::keyClick(&w.Text11, '3');
    EXPECT_EQ(w.Text11.Text(), "");
    enter(w.Text8, "01-02-24", w.Text1);
    enter(w.Text11, "300", w.Text1);
    // Two invoices and the total row, which is a row of its own.
    ASSERT_EQ(w.Rows1().size(), 3u);
    EXPECT_EQ(w.List1.List(2), " TOTAL            200.00      80.00");

    clickRow(w.List1, 0);
    // The first click moves the row picked; the second brings over what remains. In the next test
    // a single click with no row picked moves the whole list.
    click(w.Command1);
    click(w.Command1);
    ASSERT_EQ(w.Rows2().size(), 3u);
    EXPECT_EQ(w.Rows2()[0].invoiceNumber, 1000);
    EXPECT_EQ(w.Rows2()[1].invoiceNumber, 1001);
    EXPECT_EQ(w.List1.ListCount(), 0);
    // Redo brings every invoice back to the top list; Delete on an empty
    // bottom list beeps.
    click(w.Command5);
    EXPECT_EQ(w.Rows1().size(), 3u);
    EXPECT_TRUE(w.Rows2().empty());
    click(w.Command4);
    EXPECT_EQ(a.messages.beeps, 1);
    click(w.Command1);

    // Final asked for and refused, then given.
    a.messages.expect(" This Will Adjust The Accounts and Clear Records", Buttons::OKCancel, Icon::Stop,
                      "Attention!", Answer::Cancel);
    // Choosing Final asks at once, and Cancel puts the box back to Test.
    w.Combo1.SetListIndex(1);
    EXPECT_EQ(w.Combo1.Text(), "Test ");
    a.messages.expect(" This Will Adjust The Accounts and Clear Records", Buttons::OKCancel, Icon::Stop,
                      "Attention!", Answer::OK);
    w.Combo1.SetListIndex(1);
    // With this choice the settlement prints once. The next test leaves the box as it opens, and
    // there a check is asked for as a second print.
    w.Combo2.SetListIndex(1);
    type(w.Text7, "1234");
    type(w.Text2, "10");
    a.messages.expect("Ok to Print?", Buttons::YesNo, Icon::Question, "Attention", Answer::Yes);
    dialogs.printer(true).font(FontChoice{"Courier New", 10});
    click(w.Command2);
    ASSERT_EQ(tray.printed.size(), 1u);
    // Of the 80.00 owed to the agent 10.00 is deducted, so 70.00 is paid: 240 is debited with 80,
    // and 102 and 670 are credited with 70 and 10.
    EXPECT_EQ(ledgerSince(ledgerBefore),
              (std::vector<Posted>{{102, 0, 70, 41, "1234"}, {240, 80, 0, 0, "1234"}, {670, 0, 10, 0, "DEDUCTION"}}));
    EXPECT_EQ(w.Text7.Text(), "1234");
    EXPECT_EQ(w.List2.ListCount(), 0);
    EXPECT_EQ(w.Text11.Text(), "");
    EXPECT_EQ(w.Text2.Text(), "");
    // Byte 129 reads N on both invoices, which SetUp gave the commission flag Y; they are settled.
    EXPECT_EQ(TextAt(invoice(1), 129, 1), "N");
    EXPECT_EQ(TextAt(invoice(2), 129, 1), "N");
}

TEST_F(ClientWindows, CmsFinalWithoutItsCheckWritesNothingAndKeepsTheNumberTyped)
{
    cms& w = open<cms>(printer);
    enter(w.Text8, "01-02-24", w.Text1);
    enter(w.Text11, "300", w.Text1);
    click(w.Command1);
    a.messages.expect(" This Will Adjust The Accounts and Clear Records", Buttons::OKCancel, Icon::Stop,
                      "Attention!", Answer::OK);
    w.Combo1.SetListIndex(1);
    type(w.Text7, "777");
    const auto before = files();
    a.messages.expect("Ok to Print?", Buttons::YesNo, Icon::Question, "Attention", Answer::Yes)
        .expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "");
    // The dialogs are answered in turn: printer and font accepted for the statement, then the
    // printer refused for the check.
    dialogs.printer(true).font(FontChoice{"Courier New", 10}).printer(false);
    click(w.Command2);
    // Without its check the settlement must not happen, so ledger, invoices and counters stay as
    // they were.
    EXPECT_EQ(files(), before);
    EXPECT_EQ(w.Text7.Text(), "777");
    // The chosen invoices stay in the bottom list, so the user can try again. The statement had
    // already been printed, which is the one job in the tray.
    EXPECT_EQ(w.Rows2().size(), 3u);
    EXPECT_EQ(tray.printed.size(), 1u);
}

} // namespace
} // namespace vezna::test
