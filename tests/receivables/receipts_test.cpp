// Cash receipts: the receipt, client and invoice bytes and the ledger lines
// of USD and FOD receipts against USD and FOD invoices and straight to an
// account, and the refusals that leave every file as it was.
#include <gtest/gtest.h>

#include "receivables/receipts.h"
#include "tests/receivables/clients_fixture.h"

namespace vezna::test {
namespace {

// Record numbers matter here: client 200 is record 1 and owes 500, and invoices 1000 (USD, 300)
// and 1001 (FOD, 200) are records 1 and 2. Invoice 1002 belongs to client 201 and serves the
// refusals.
struct CashReceipts : ClientsAgency {
    void SetUp() override
    {
        ClientsAgency::SetUp();
        fill(RcvFile, std::vector<ClientRecord>{MakeClient(200, "JONES MARY", "C", 500), MakeClient(201, "OTHER")});
        fill(InvFile, std::vector<InvoiceRecord>{MakeInvoice(1000, 200, 300), MakeInvoice(1001, 200, 200, true),
                                                 MakeInvoice(1002, 201, 50)});
        // Counted after the files are filled, so posted() returns just the lines the receipt under
        // test wrote.
        ledgerBefore = ledgerCount();
    }
    // A receipt from client 200 to account 120 that can be posted as it stands. Tests change
    // single fields of the result, so each case shows only what it varies.
    ReceiptForm form(const char* amount, const char* invoice, bool fod = false)
    {
        ReceiptForm f;
        f.date = "15-03-24";
        f.client = 200;
        f.account = "120";
        f.amount = amount;
        f.invoice = invoice;
        f.check = "4321";
        f.description = "PAYMENT ON ACCOUNT";
        f.fod = fod;
        return f;
    }
    std::vector<Posted> posted() const { return ledgerSince(ledgerBefore); }
    size_t ledgerBefore = 0;
};

TEST_F(CashReceipts, InvoiceReceiptsInBothCurrencies)
{
    struct Case {
        const char* what;
        bool fod;
        const char* invoice;
        size_t invoiceRecord;
        // A line reads account, debit, credit, journal number, reference. The journal number
        // stands on the first line of an entry and is 0 on the others.
        std::vector<Posted> lines;
        double clientPaid;   // USD
        double invoicePaid;  // in the invoice's currency
    };
    // The rate is 1.25 USD to the FOD, and account 110 takes the difference so that the entry
    // balances. FOD to USD: 100 FOD is worth 125 USD, so 100 + 25 debits meet a credit of 125. USD
    // to FOD: 100 / 1.25 settles 80 of the invoice, and 80 + 20 credits meet a debit of 100. With
    // both in FOD nothing is converted and 110 has no line.
    const Case cases[] = {
        {"USD to USD", false, "1000", 1, {{102, 100, 0, 41, "1000"}, {120, 0, 100, 0, "1000"}}, 100, 100},
        {"FOD to USD", true, "1000", 1,
         {{104, 100, 0, 41, "1000"}, {120, 0, 125, 0, "1000"}, {110, 25, 0, 0, "1000"}}, 125, 125},
        {"USD to FOD", false, "1001", 2,
         {{102, 100, 0, 41, "1001"}, {121, 0, 80, 0, "1001"}, {110, 0, 20, 0, "1001"}}, 100, 80},
        {"FOD to FOD", true, "1001", 2, {{104, 100, 0, 41, "1001"}, {121, 0, 100, 0, "1001"}}, 125, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run again for each case, on top of the call the framework made, because the checks
        // expect a first receipt: journal 41, receipt record 1 and untouched balances.
        SetUp();
        // Kept from before the posting, since the expected balance is worked out from the total
        // the invoice had then.
        const std::string invBefore = invoice(c.invoiceRecord);
        ASSERT_TRUE(PostReceipt(a.ds, form("100", c.invoice, c.fod)));
        EXPECT_EQ(posted(), c.lines);
        EXPECT_EQ(journalOnFile(), 41);

        const std::string r = RecordAt(a.bytes("rcd.dta"), RcdLen, 1);
        ASSERT_EQ(r.size(), RcdLen);
        EXPECT_EQ(IntegerAt(r, 0), 200);
        EXPECT_EQ(LongAt(r, 2), std::stoi(c.invoice));
        EXPECT_EQ(TextAt(r, 6, 25), "PAYMENT ON ACCOUNT       ");
        EXPECT_EQ(LongAt(r, 31), 4321);
        EXPECT_EQ(DoubleAt(r, 35), 100.0);
        EXPECT_EQ(TextAt(r, 43, 8), "15-03-24");
        EXPECT_EQ(TextAt(r, 55, 1), "C");
        EXPECT_EQ(TextAt(r, 60, 1), c.fod ? "Y" : "N");
        EXPECT_FLOAT_EQ(SingleAt(r, 63), 100.f);
        // An FOD receipt also stores its USD value, 100 * 1.25 = 125. A USD receipt leaves this
        // field at zero.
        EXPECT_DOUBLE_EQ(DoubleAt(r, 67), c.fod ? 125.0 : 0.0);

        const std::string cl = client(1);
        // The client's totals are kept in USD whatever the receipt or invoice, while the invoice
        // below moves in its own currency. A USD receipt of 100 to invoice 1001 therefore takes
        // 100 off the client but 80 off the invoice.
        EXPECT_NEAR(DoubleAt(cl, 154), c.clientPaid, 1e-9);
        EXPECT_NEAR(DoubleAt(cl, 162), 500 - c.clientPaid, 1e-9);
        const std::string inv = invoice(c.invoiceRecord);
        const double total = DoubleAt(invBefore, 119);
        EXPECT_NEAR(DoubleAt(inv, 101), total - c.invoicePaid, 1e-6);
        EXPECT_NEAR(DoubleAt(inv, 109), c.invoicePaid, 1e-6);
        // This field is single precision, hence the wider tolerance.
        EXPECT_NEAR(SingleAt(inv, 93), c.invoicePaid, 1e-4);
        EXPECT_EQ(TextAt(inv, 127, 1), " ");
    }
}

TEST_F(CashReceipts, ReceiptsWithoutInvoiceGoToTheTypedAccount)
{
    struct Case {
        const char* what;
        bool fod;
        const char* amount;
        const char* tax;
        const char* account;
        bool trustCash;
        std::vector<Posted> lines;
    };
    // The amount includes the tax, which goes to 265 in USD. For 115 FOD with 15 tax: 445 gets 100
    // * 1.25 = 125, 265 gets 15 * 1.25 = 18.75, and 110 brings the debit of 115 up to their sum
    // with 28.75. Account 121 is kept in FOD, so there 80 stays unconverted and 110 covers the tax
    // alone: 20 * 0.25 = 5.
    const Case cases[] = {
        {"USD with tax", false, "115", "15", "445", true,
         {{100, 115, 0, 41, "1"}, {445, 0, 100, 0, "1"}, {265, 0, 15, 0, "1"}}},
        {"FOD with tax", true, "115", "15", "445", false,
         {{104, 115, 0, 41, "1"}, {445, 0, 125, 0, "1"}, {110, 28.75, 0, 0, "1"}, {265, 0, 18.75, 0, "1"}}},
        {"FOD to the FOD receivable", true, "100", "20", "121", false,
         {{104, 100, 0, 41, "1"}, {121, 0, 80, 0, "1"}, {110, 5, 0, 0, "1"}, {265, 0, 25, 0, "1"}}},
        {"nothing received", false, "0", "", "445", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ReceiptForm f = form(c.amount, "", c.fod);
        f.tax = c.tax;
        f.account = c.account;
        f.trust = f.cash = c.trustCash;
        ASSERT_TRUE(PostReceipt(a.ds, f));
        EXPECT_EQ(posted(), c.lines);
        // Holds for the receipt of nothing too: it posts no ledger lines, yet it takes a journal
        // number and writes its receipt record.
        EXPECT_EQ(journalOnFile(), 41);
        EXPECT_EQ(LongAt(RecordAt(a.bytes("rcd.dta"), RcdLen, 1), 2), 1);
        if (!c.lines.empty()) {
            // Record numbers start at 1, so this is the first line of the entry. With three lines
            // on a ledger of n it is n - 2. An entry without lines has none to look at, hence the
            // condition.
            EXPECT_EQ(TextAt(ledgerLine(ledgerCount() - c.lines.size() + 1), 74, 1), c.trustCash ? "C" : "Q");
        }
    }
}

TEST_F(CashReceipts, PaidMarkAndNegativeReceipts)
{
    a.ds.file(InvFile).get(1, a.ds.Invoice);
    // A receipt of 100 leaves 0.004, less than half a cent. The balance must then be stored as
    // exactly zero and the invoice marked paid, not left owing an amount nobody can see.
    a.ds.Invoice.Balance = 100.004;
    a.ds.file(InvFile).put(1, a.ds.Invoice);
    ASSERT_TRUE(PostReceipt(a.ds, form("100", "1000")));
    EXPECT_EQ(DoubleAt(invoice(1), 101), 0.0);
    EXPECT_EQ(TextAt(invoice(1), 127, 1), "X");

    // A refund to the client reverses the sides and clears the mark.
    const size_t before = ledgerCount();
    ASSERT_TRUE(PostReceipt(a.ds, form("-10", "1000")));
    EXPECT_EQ(ledgerSince(before), (std::vector<Posted>{{102, 0, 10, 42, "1000"}, {120, 10, 0, 0, "1000"}}));
    EXPECT_NEAR(DoubleAt(invoice(1), 101), 10, 1e-9);
    EXPECT_EQ(TextAt(invoice(1), 127, 1), " ");
    // 100 received less 10 returned leaves 90 paid, and 500 - 90 = 410 owing.
    EXPECT_NEAR(DoubleAt(client(1), 154), 90, 1e-9);
    EXPECT_NEAR(DoubleAt(client(1), 162), 410, 1e-9);
}

TEST_F(CashReceipts, ReceiptsAfterTheYearEndCountAsFuture)
{
    ReceiptForm f = form("100", "1000", true);
    f.date = "05-01-25";
    ASSERT_TRUE(PostReceipt(a.ds, f));
    // The amount counted as future is in USD: 100 FOD at 1.25.
    EXPECT_NEAR(DoubleAt(client(1), 179), 125, 1e-9);

    // Without a year end no date lies after it, so the same receipt posts but the future amount
    // stays at 125 instead of growing to 250.
    a.ds.Defaults.YearEndKey = 0;
    WriteDefaults(a.ds);
    ASSERT_TRUE(PostReceipt(a.ds, f));
    EXPECT_NEAR(DoubleAt(client(1), 179), 125, 1e-9);
    // A blank date is today's.
    f.date = "";
    ASSERT_TRUE(PostReceipt(a.ds, f));
    // This is the third receipt of the test, hence record 3.
    EXPECT_EQ(TextAt(RecordAt(a.bytes("rcd.dta"), RcdLen, 3), 43, 8), "15-03-24");
}

TEST_F(CashReceipts, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        ReceiptForm form;
        float rate;
        const char* message;
        const char* title;
    };
    // Takes the form by value, so a case alters its own copy and can be written inline in the
    // table.
    auto with = [&](ReceiptForm f, auto change) {
        change(f);
        return f;
    };
    // An invoice of another client gets the same answer as one that does not exist. A rate is
    // needed when either side is FOD, even for a USD receipt, and a negative rate is refused like
    // a zero one.
    const Case cases[] = {
        {"invoice of another client", form("50", "1002"), 1.25f, "Invoice Not Found!", "Attention!"},
        {"invoice not on file", form("50", "1500"), 1.25f, "Invoice Not Found!", "Attention!"},
        {"tax on an invoice receipt", with(form("50", "1000"), [](ReceiptForm& f) { f.tax = "5"; }), 1.25f,
         "No Sales Tax On Invoice Receipts!", "Attention!"},
        {"invoice on the invoice screen", with(form("50", "1000"), [](ReceiptForm& f) { f.invoiceOnScreen = 1000; }),
         1.25f, "Invoice Is Being Edited!", "Attention!"},
        {"FOD receipt without a rate", form("50", "1000", true), 0, "Enter Exchange Rate Under Setup", "Attention!"},
        {"USD receipt to an FOD invoice without a rate", form("50", "1001"), -1,
         "Enter Exchange Rate Under Setup", "Attention!"},
        {"FOD receipt to an account without a rate", with(form("50", "", true), [](ReceiptForm& f) { f.account = "445"; }),
         0, "Enter Exchange Rate Under Setup", "Attention!"},
        {"account not on file", with(form("50", ""), [](ReceiptForm& f) { f.account = "999"; }), 1.25f,
         "Unable To Locate Account!", "Attention!"},
        {"current earnings", with(form("50", ""), [](ReceiptForm& f) { f.account = "360"; }), 1.25f,
         "Restricted Account!", "Attention!"},
        {"client not on file", with(form("50", "1000"), [](ReceiptForm& f) { f.client = 300; }), 1.25f,
         "Client Record Not Found!", "Attention"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRate(c.rate);
        // Taken after the rate is set, so that setting it cannot count as a change made by the
        // refused receipt.
        const auto before = files();
        a.messages.expect(c.message, Buttons::OK, Icon::Exclamation, c.title);
        EXPECT_FALSE(PostReceipt(a.ds, c.form));
        // Fails if the expected message was never shown, so a silent refusal does not pass.
        EXPECT_TRUE(a.messages.done());
        EXPECT_EQ(files(), before);
    }
}

} // namespace
} // namespace vezna::test
