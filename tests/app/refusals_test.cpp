// Every refusal of the client, receipt, commission-income and
// commission-statement windows, met as a user meets it: the window opened
// from the main window's menu, typed into and clicked, each message box
// answered. A refusal shows its message and leaves every data file as it was.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/form.h"
#include "receivables/cms.h"
#include "receivables/msc.h"
#include "receivables/rec.h"
#include "receivables/rtr.h"
#include "tests/app/screen_fixture.h"
#include "tests/support/windowdriver.h"

namespace vezna::test {
namespace {

using D = WindowDriver;

// Declared ahead because a row's functions take the fixture, while the fixture is parameterised on
// the row.
class Refusals;

// One row of the table: an optional change to the files, the user's actions, and the beeps
// expected. The files step runs before Start and act after the snapshot, so a change made in files
// is not taken for damage done by the window.
struct Refusal {
    const char* name;
    // Files as they stand before the main window starts.
    std::function<void(Refusals&)> files;
    // What the user does, from the main window on; scripts every box.
    std::function<void(Refusals&, ivc&)> act;
    // Compared exactly, so a row that leaves it at 0 also proves that no beep sounded.
    int beeps = 0;
};
// Lets a failing test show the row's name; GoogleTest would otherwise print the struct's bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// The table's rows drive the fixture from outside it, so all it offers is
// public.
class Refusals : public MainWindowTest, public ::testing::WithParamInterface<Refusal> {
public:
    using MainWindowTest::dialogs;
    using MainWindowTest::tray;
    using MainWindowTest::agency;
    using MainWindowTest::AddClient;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        Settings([](DefaultsRecord& d) {
            d.YearEndKey = DateKey("31-12-24");
            d.JournalNumber = 40;
            d.CheckNumberUSD = 500;
            d.CheckNumberFOD = 700;
        });
        ClientRecord client = MakeClient(200, "JONES MARY", "C");
        client.Balance = 500;
        client.TotalPurchases = 500;
        AddClient(client);
        ClientRecord agent = MakeClient(300, "SMITH JOHN", "S");
        agent.AgentNumber = 300;
        agent.RegularRate = .4f;
        agent.InsuranceRate = .2f;
        AddClient(agent);
        AddSupplier(MakeSupplier(150, "SKY AIR", "A", false, .1f));
        // The same invoice twice, 1000 in USD and 1001 in FOD, for the rows about currency.
        AddInvoice(AgentInvoice(1000, false));
        AddInvoice(AgentInvoice(1001, true));
        // Belongs to client 100, so a receipt from client 200 must not find it.
        InvoiceRecord other = MakeInvoice(1002, 100, "BROWN ANN");
        other.InvoiceTotal = 80;
        other.Balance = 80;
        AddInvoice(other);
        // These become rows 0 and 1 of the commission-income list: agent 300 is on file, 999 is
        // not.
        AddItem(300, "GRAND HOTELS");
        AddItem(999, "LOST AGENT TOURS");
    }

    // An invoice of client 200 sold through agent 300, its commission
    // outstanding on one airline line.
    static InvoiceRecord AgentInvoice(int32_t number, bool fod)
    {
        InvoiceRecord r = MakeInvoice(number, 200, "JONES MARY");
        r.InvoiceDate = "10-02-24";
        r.DepartDate = "20-02-24";
        r.OriginDate = "20-02-24";
        r.InvoiceTotal = 300;
        r.Balance = 300;
        r.FodInvoice = fod ? "Y" : "N";
        r.AgentNumber = 300;
        r.CommissionFlag = "Y";
        // The rate is held as text here, unlike the agent's numeric .4. On the line's 50 the
        // agent's part is 50 x .4 = 20.
        r.AgentCommRate = ".4";
        r.LineSupplier[0] = 150;
        r.LinePassengers[0] = 1;
        r.LineCommission[0] = 50;
        return r;
    }
    // An outstanding commission-income item of an agent.
    void AddItem(int16_t agent, const char* supplier)
    {
        PaymentRecord p;
        ClearPaymentRecord(p);
        p.Status = "M";
        p.ClientNumber = agent;
        p.PayeeName = supplier;
        p.Description = "GREEN PAUL";
        p.EntryDate = "12-03-24";
        p.Amount = 40;
        p.FodFlag = "N";
        agency.ds.file(PydFile).add(p);
    }
    void NoExchangeRate()
    {
        // A rate of 0 stands for none entered; posting across currencies is then refused.
        Settings([](DefaultsRecord& d) { d.FodExchangeRate = 0; });
    }

    std::map<std::string, std::string> DataFiles() const
    {
        // Whole contents are kept, keyed by file name, so a change of a single byte shows. A file
        // not named in this list is not compared.
        std::map<std::string, std::string> f;
        for (const char* n : {"dfl.dta", "acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta", "pyb.dta", "pyd.dta",
                              "prl.dta", "prd.dta", "itn.dta"})
            f[n] = agency.bytes(n);
        return f;
    }

    template <class W>
    W& Opened(const char* item)
    {
        QAction* a = shell->MenuItem(item);
        EXPECT_NE(a, nullptr) << item;
        if (a) a->trigger();
        W* opened = ui::Forms::Find<W>();
        EXPECT_NE(opened, nullptr) << item;
        // EXPECT only records a failure, and a function that returns a reference cannot use
        // ASSERT; the exception ends the row before a null window is used. GoogleTest reports it
        // as a failure.
        if (!opened) throw std::runtime_error(std::string("not opened: ") + item);
        QApplication::setActiveWindow(opened);
        return *opened;
    }
    // Types and then leaves the field, so that its look-up runs. D::type alone leaves the focus in
    // the box, and the rows that use it so put off that check until the button is clicked.
    static void Enter(ui::TextBox& box, const char* keys, QWidget& next)
    {
        D::type(box, keys);
        next.setFocus();
    }
    // Boxes are scripted in the order they are to appear, ahead of the action that raises them.
    // The defaults describe the usual refusal, an exclamation box with OK.
    void Expect(const char* text, Buttons b = Buttons::OK, Icon i = Icon::Exclamation, const char* title = "Attention!",
                Answer answer = Answer::OK)
    {
        agency.messages.expect(text, b, i, title, answer);
    }
    void CheckPrinter() { Expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel); }

    // The statement window with agent 300's invoices of the currency chosen.
    cms& Statement(ivc&, bool fod = false)
    {
        cms& c = Opened<cms>("pcommis");
        if (fod) c.Combo3.SetListIndex(1);
        // The start date lies before the invoices' 10-02-24, so they fall within the statement.
        Enter(c.Text8, "01-02-24", c.Text1);
        Enter(c.Text11, "300", c.Text1);
        D::click(c.Command1);
        return c;
    }
    void Final(cms& c)
    {
        // Choosing row 1 raises this warning at once, so it is scripted first; OK keeps the final
        // run chosen.
        Expect(" This Will Adjust The Accounts and Clear Records", Buttons::OKCancel, Icon::Stop, "Attention!",
               Answer::OK);
        c.Combo1.SetListIndex(1);
    }
    void OkToPrint() { Expect("Ok to Print?", Buttons::YesNo, Icon::Question, "Attention", Answer::Yes); }

    // The receipt window on client 200 with an amount typed.
    rtr& Receipt(ivc& w, const char* amount = "100")
    {
        // The receipt window takes its client from this field as it opens, so it is filled first.
        w.Text1.SetText("200");
        rtr& r = Opened<rtr>("postrec");
        D::type(r.Text16, amount);
        return r;
    }

    // A printer that passes the first print on to the tray and fails after it: the statement comes
    // out, the check does not.
    FailsAfterFirst checkPrinterOff{tray};
};

TEST_P(Refusals, ShowTheirMessageAndLeaveEveryFileAsItWas)
{
    const Refusal& row = GetParam();
    if (row.files) row.files(*this);
    ivc& w = Start();
    // Taken after Start, so that what the program writes while starting is not held against the
    // row.
    const auto before = DataFiles();
    const int beepsBefore = agency.messages.beeps;
    row.act(*this, w);
    // A box that was scripted and never shown fails here, so the refusal must really have been
    // met.
    EXPECT_TRUE(agency.messages.done());
    EXPECT_EQ(agency.messages.beeps - beepsBefore, row.beeps);
    const auto after = DataFiles();
    // Compared as a bool so that a failure names the file instead of printing its contents.
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name << " changed";
}

// A null files step leaves the data as SetUp made it. A row without a box to script relies on its
// beep count instead, given as the last value.
const Refusal Table[] = {
    // The client record window.
    {"SaveInEditModeBeforeAClientIsShown", nullptr,
     [](Refusals& t, ivc&) {
         rec& r = t.Opened<rec>("edrec");
         D::type(r.Text1, "NOBODY");
         t.Expect("No Record Selected!");
         D::click(r.Command1);
     }},
    {"RegularRateAboveOneLeftForSave", nullptr,
     [](Refusals& t, ivc& w) {
         w.Text1.SetText("300");
         rec& r = t.Opened<rec>("edrec");
         // The focus is still in the rate box at the click, so the save itself must meet the bad
         // rate, with one beep.
         D::type(r.Text10, "1.5");
         D::click(r.Command1);
     },
     1},
    {"InsuranceRateBelowZeroLeftForSave", nullptr,
     [](Refusals& t, ivc& w) {
         w.Text1.SetText("300");
         rec& r = t.Opened<rec>("edrec");
         D::type(r.text11, "-.2");
         D::click(r.Command1);
     },
     1},
    {"StoredRateAboveOneAtSave",
     [](Refusals& t) {
         ClientRecord agent = MakeClient(301, "OLD AGENT", "S");
         agent.AgentNumber = 301;
         // Written straight to the file, past the window's own check. The user edits another
         // field, and the save must still refuse the stored rate.
         agent.RegularRate = 1.5f;
         t.AddClient(agent);
     },
     [](Refusals& t, ivc& w) {
         w.Text1.SetText("301");
         rec& r = t.Opened<rec>("edrec");
         ASSERT_EQ(r.Text10.Text(), "1.5");
         D::type(r.Text4, "SHELBYVILLE");
         D::click(r.Command1);
     },
     1},
    {"NewClientWhenEveryCodeIsTaken",
     [](Refusals& t) {
         // Clients 100 to 32767: no code left that fits the record.
         ClientRecord c = MakeClient(0, "TAKEN", "I");
         std::string bytes;
         bytes.reserve(static_cast<size_t>(INT16_MAX) * sizeof c);
         // The counter is wider than the record's code: a 16-bit one could never pass INT16_MAX
         // and the loop would not end. It makes 32767 - 99 = 32668 records.
         for (int32_t code = 100; code <= INT16_MAX; ++code) {
             c.ClientNumber = static_cast<int16_t>(code);
             bytes.append(reinterpret_cast<const char*>(&c), sizeof c);
         }
         // The store's handles are closed before the file is replaced from outside it. The whole
         // file is rewritten, so the clients added by SetUp give way to these.
         t.agency.ds.closeAll();
         std::ofstream(t.agency.dir.path() + "/rcv.dta", std::ios::binary | std::ios::trunc) << bytes;
     },
     [](Refusals& t, ivc&) {
         rec& r = t.Opened<rec>("adrec");
         D::type(r.Text1, "GREEN PAUL");
         D::click(r.Command1);
     },
     1},
    {"NewAgentsNumberBeyondAnInteger", nullptr,
     [](Refusals& t, ivc&) {
         rec& r = t.Opened<rec>("adrec");
         D::type(r.Text1, "GREEN PAUL");
         r.Combo1.SetListIndex(2);
         // 40000 is above 32767, the largest number a 16-bit Integer can hold.
         D::type(r.text12, "40000");
         D::click(r.Command1);
     },
     1},

    // The receipts window.
    {"ReceiptToAnInvoiceNotOnFile", nullptr,
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         D::type(r.Text18, "1999");
         t.Expect("Invoice Not Found!");
         D::click(r.Command3);
     }},
    {"ReceiptToAnotherClientsInvoice", nullptr,
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         D::type(r.Text18, "1002");
         t.Expect("Invoice Not Found!");
         D::click(r.Command3);
     }},
    {"SalesTaxOnAnInvoiceReceipt", nullptr,
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         D::type(r.Text17, "5");
         D::type(r.Text18, "1000");
         t.Expect("No Sales Tax On Invoice Receipts!");
         D::click(r.Command3);
     }},
    {"ReceiptToTheInvoiceBeingEdited", nullptr,
     [](Refusals& t, ivc& w) {
         w.Text27.SetText("1000");
         w.LookupInvoiceField();
         w.EditInvoice();
         ASSERT_TRUE(w.EditMode());
         // Opened directly, because Receipt would write client 200 into the invoice window's
         // client field while invoice 1000 is being edited.
         rtr& r = t.Opened<rtr>("postrec");
         D::type(r.Text16, "100");
         t.Expect("Invoice Is Being Edited!");
         D::click(r.Command3);
     }},
    {"FodReceiptToAnInvoiceWithoutARate", [](Refusals& t) { t.NoExchangeRate(); },
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         r.Combo3.SetListIndex(1);
         D::type(r.Text18, "1000");
         t.Expect("Enter Exchange Rate Under Setup");
         D::click(r.Command3);
     }},
    {"UsdReceiptToAFodInvoiceWithoutARate", [](Refusals& t) { t.NoExchangeRate(); },
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         D::type(r.Text18, "1001");
         t.Expect("Enter Exchange Rate Under Setup");
         D::click(r.Command3);
     }},
    {"FodReceiptToAnAccountWithoutARate", [](Refusals& t) { t.NoExchangeRate(); },
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         r.Combo3.SetListIndex(1);
         Refusals::Enter(r.Text15, "445", r.Text16);
         // With an account and no invoice number the window asks first; No goes on to the posting,
         // where the missing rate stops it.
         t.Expect("Enter Invoice Number?", Buttons::YesNo, Icon::Question, "Attention", Answer::No);
         t.Expect("Enter Exchange Rate Under Setup");
         D::click(r.Command3);
     }},
    {"ReceiptToAnAccountNotOnFile", nullptr,
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         Refusals::Enter(r.Text15, "999", r.Text16);
         t.Expect("Enter Invoice Number?", Buttons::YesNo, Icon::Question, "Attention", Answer::No);
         t.Expect("Unable To Locate Account!");
         D::click(r.Command3);
     }},
    {"ReceiptToCurrentEarnings", nullptr,
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         // The account is refused twice over: the two beeps counted cover leaving the field and
         // the click on Command3.
         Refusals::Enter(r.Text15, "360", r.Text16);
         D::click(r.Command3);
     },
     2},
    {"ReceiptOfAClientNotOnFile", nullptr,
     [](Refusals& t, ivc& w) {
         rtr& r = t.Receipt(w);
         D::type(r.Text18, "1000");
         // Changed after the window opened on client 200, so the save has to look the client up
         // again.
         r.Text9.SetText("999");
         t.Expect("Client Record Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
         D::click(r.Command3);
     }},

    // The commission-income window.
    {"ItemAddedForAnAgentNotOnFile", nullptr,
     [](Refusals& t, ivc&) {
         msc& m = t.Opened<msc>("misincm");
         // Scripted before Enter, since the failed look-up shows this box as the focus leaves the
         // field; the second box is the refusal of the add.
         t.Expect("Unable To Locate!");
         Refusals::Enter(m.Text1[0], "999", m.Text1[2]);
         D::type(m.Text1[3], "BETA HOTELS");
         D::type(m.Text1[5], "30");
         t.Expect("Select an Account!", Buttons::OK, Icon::Exclamation, "Vezna");
         D::click(m.Command1);
     }},
    {"ItemAddedAfterTheAgentWasRetyped", nullptr,
     [](Refusals& t, ivc&) {
         msc& m = t.Opened<msc>("misincm");
         Refusals::Enter(m.Text1[0], "300", m.Text1[2]);
         ASSERT_EQ(m.SelectedAgent(), 300);
         D::type(m.Text1[3], "BETA HOTELS");
         D::type(m.Text1[5], "30");
         // 201 is typed but not left, so its look-up runs with the click. It fails and must drop
         // agent 300, or the item would be added for an agent no longer shown.
         D::type(m.Text1[0], "201");
         t.Expect("Unable To Locate!");
         t.Expect("Select an Account!", Buttons::OK, Icon::Exclamation, "Vezna");
         D::click(m.Command1);
     }},
    // A code too short to look up leaves the agent chosen before it.
    {"ItemAddedWithTheAgentFieldCut", nullptr,
     [](Refusals& t, ivc&) {
         msc& m = t.Opened<msc>("misincm");
         Refusals::Enter(m.Text1[0], "300", m.Text1[2]);
         D::type(m.Text1[3], "BETA HOTELS");
         D::type(m.Text1[5], "30");
         // Two digits raise no Unable To Locate box, yet the earlier agent 300 must not be used
         // for the add.
         D::type(m.Text1[0], "30");
         t.Expect("Select an Account!", Buttons::OK, Icon::Exclamation, "Vezna");
         D::click(m.Command1);
     }},
    {"PostWithTheAgentFieldCut", nullptr,
     [](Refusals& t, ivc&) {
         msc& m = t.Opened<msc>("misincm");
         D::clickRow(m.List1, 0);
         ASSERT_EQ(m.Text1[0].Text(), "300");
         D::type(m.Text1[0], "30");
         t.Expect("Select An Agent");
         D::click(m.Command3);
     }},
    {"PostWithNoItemPicked", nullptr,
     [](Refusals& t, ivc&) {
         msc& m = t.Opened<msc>("misincm");
         Refusals::Enter(m.Text1[0], "300", m.Text1[2]);
         t.Expect("No Record Selected!");
         D::click(m.Command3);
     }},
    {"PostOfAnItemWhoseAgentIsNotOnFile", nullptr,
     [](Refusals& t, ivc&) {
         msc& m = t.Opened<msc>("misincm");
         Refusals::Enter(m.Text1[0], "300", m.Text1[2]);
         // Row 1 belongs to agent 999, so picking it empties the agent field that held 300.
         D::clickRow(m.List1, 1);
         EXPECT_EQ(m.Text1[0].Text(), "");
         t.Expect("Select An Agent");
         D::click(m.Command3);
     }},
    {"FodPostWithoutARate", [](Refusals& t) { t.NoExchangeRate(); },
     [](Refusals& t, ivc&) {
         msc& m = t.Opened<msc>("misincm");
         D::clickRow(m.List1, 0);
         m.Combo2.SetListIndex(1);
         t.Expect("Enter Exchange Rate Under Setup");
         D::click(m.Command3);
     }},
    {"PostNotConfirmed", nullptr,
     [](Refusals& t, ivc&) {
         msc& m = t.Opened<msc>("misincm");
         D::clickRow(m.List1, 0);
         t.Expect("Ok to Continue?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
         D::click(m.Command3);
     }},

    // The commission statement and its payout.
    {"StatementWithoutAnAgent", nullptr,
     [](Refusals& t, ivc&) {
         cms& c = t.Opened<cms>("pcommis");
         t.OkToPrint();
         t.Expect("Select an Agent on the Invoice Screen!");
         D::click(c.Command2);
     }},
    {"FinalWithTheNetBelowZero", nullptr,
     [](Refusals& t, ivc& w) {
         cms& c = t.Statement(w);
         t.Final(c);
         // The line's whole commission is 50, so taking off 500 puts the net below zero.
         D::type(c.Text2, "500");
         t.OkToPrint();
         t.Expect("Net Commission Below Zero! Print A Test Run.");
         D::click(c.Command2);
         EXPECT_TRUE(t.tray.printed.empty());
     }},
    {"TestRunWithTheNetBelowZeroOnlyPrints", nullptr,
     [](Refusals& t, ivc& w) {
         cms& c = t.Statement(w);
         D::type(c.Text2, "500");
         t.OkToPrint();
         t.dialogs.printer(true).font(FontChoice{"Courier New", 10});
         D::click(c.Command2);
         EXPECT_EQ(t.tray.printed.size(), 1u);
     }},
    {"PrintNotConfirmed", nullptr,
     [](Refusals& t, ivc& w) {
         cms& c = t.Statement(w);
         t.Final(c);
         t.Expect("Ok to Print?", Buttons::YesNo, Icon::Question, "Attention", Answer::No);
         D::click(c.Command2);
         EXPECT_TRUE(t.tray.printed.empty());
     }},
    {"FodFinalWithoutARate", [](Refusals& t) { t.NoExchangeRate(); },
     [](Refusals& t, ivc& w) {
         cms& c = t.Statement(w, true);
         // Makes sure there is an invoice to pay, so the refusal comes from the rate and not from
         // an empty list.
         ASSERT_FALSE(c.Rows2().empty());
         t.Final(c);
         t.OkToPrint();
         t.Expect("Enter Exchange Rate Under Setup");
         D::click(c.Command2);
         EXPECT_TRUE(t.tray.printed.empty());
     }},
    {"FinalWhosePrinterDialogIsCancelled", nullptr,
     [](Refusals& t, ivc& w) {
         cms& c = t.Statement(w);
         t.Final(c);
         t.OkToPrint();
         t.dialogs.printer(false);
         D::click(c.Command2);
         EXPECT_TRUE(t.tray.printed.empty());
     }},
    {"FinalGivenUpAtCheckPrinter", nullptr,
     [](Refusals& t, ivc& w) {
         cms& c = t.Statement(w);
         t.Final(c);
         t.OkToPrint();
         t.CheckPrinter();
         t.dialogs.printer(true).font(FontChoice{"Courier New", 10});
         t.tray.failures = 1;
         D::click(c.Command2);
         EXPECT_TRUE(t.tray.printed.empty());
     }},
    {"FirstCheckWhosePrinterDialogIsCancelled", nullptr,
     [](Refusals& t, ivc& w) {
         cms& c = t.Statement(w);
         t.Final(c);
         D::type(c.Text7, "777");
         t.OkToPrint();
         t.Expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "");
         // The first printer dialog and the font are for the statement, the second dialog for the
         // check. Cancelling it leaves the statement printed, the check number at 777 and the
         // files unchanged.
         t.dialogs.printer(true).font(FontChoice{"Courier New", 10}).printer(false);
         D::click(c.Command2);
         EXPECT_EQ(t.tray.printed.size(), 1u);
         EXPECT_EQ(c.Text7.Text(), "777");
     }},
    {"FirstCheckGivenUpAtCheckPrinter", nullptr,
     [](Refusals& t, ivc& w) {
         cms& c = t.Statement(w);
         t.Final(c);
         // Put in place before the click: the statement is the first print and passes, the check
         // is the second and fails.
         w.printer().backend = &t.checkPrinterOff;
         t.OkToPrint();
         t.Expect("Change To Check Forms", Buttons::OK, Icon::Exclamation, "");
         t.CheckPrinter();
         t.dialogs.printer(true).font(FontChoice{"Courier New", 10}).printer(true);
         D::click(c.Command2);
         EXPECT_EQ(t.tray.printed.size(), 1u);
     }},
};

// The row names become part of the test names, so they must be unique and hold no spaces or signs.
INSTANTIATE_TEST_SUITE_P(ClientWindows, Refusals, ::testing::ValuesIn(Table),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vezna::test
