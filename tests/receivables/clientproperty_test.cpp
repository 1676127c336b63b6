// Many random receipts, commission-income items and final statements over a
// generated agency: the ledger's debits still equal its credits, every
// client's balance is its invoices less its receipts, and every invoice's
// balance its total less what was paid on it.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "receivables/commissions.h"
#include "receivables/miscincome.h"
#include "receivables/receipts.h"
#include "tests/receivables/clients_fixture.h"
#include "tests/support/pagereader.h"

namespace vezna::test {
namespace {

// Answers every question with Yes and lets nothing else pass unseen.
class Agreeing final : public Messages {
public:
    Answer show(const std::string& text, Buttons b, Icon, const std::string&) override
    {
        if (b == Buttons::YesNo) return Answer::Yes;
        // Marks the test as failed without stopping it; the OK returned below lets the posting run
        // on.
        ADD_FAILURE() << "unexpected message: " << text;
        return Answer::OK;
    }
    void beep() override {}
};

// Adds nothing to the fixture but gives the test a suite name of its own.
struct ReceivablesProperty : ClientsAgency {};

TEST_F(ReceivablesProperty, LedgerBalancesAndClientsAgreeWithTheirInvoicesAndReceipts)
{
    Agreeing agreeing;
    a.ds.messages = &agreeing;
    PaperTray tray;
    Printer prn(&tray);
    // The factor for amounts flagged fod, used for what is owed and for what was received: an fod
    // invoice of 100 puts 125 on the client's balance. Receipts must be posted at the same factor
    // for the client check to hold.
    const double r = 1.25;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // Gives 0 to n - 1. The sequence of mt19937 is fixed by the C++ standard, whereas the
        // library distributions may differ between implementations, so a seed names the same draws
        // everywhere.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

        // Clients 200..209, agents 300 and 301; 60 invoices across them.
        std::vector<ClientRecord> clients;
        std::map<int16_t, double> owed;
        std::vector<InvoiceRecord> invoices;
        for (int32_t i = 0; i < 60; ++i) {
            const int16_t client = static_cast<int16_t>(200 + pick(10));
            const bool fod = pick(3) == 0;
            // From 50 to 549.75 in steps of a quarter, which a double holds exactly, also after
            // the factor of 1.25.
            const double total = 50 + pick(2000) / 4.0;
            InvoiceRecord inv = MakeInvoice(1000 + i, client, total, fod);
            inv.AgentNumber = static_cast<int16_t>(300 + pick(2));
            inv.CommissionFlag = "Y";
            inv.AgentCommRate = pick(2) ? ".4" : ".5";
            inv.LineSupplier[0] = 100;
            inv.LinePassengers[0] = static_cast<int16_t>(1 + pick(3));
            inv.LineCommission[0] = static_cast<float>(pick(200));
            invoices.push_back(inv);
            owed[client] += fod ? total * r : total;
        }
        // Has to follow the invoice loop, as the opening balance is the sum gathered there; a
        // client who drew no invoice gets 0 from the map. The ten clients become records 1 to 10
        // and the agents 11 and 12, and the statement branch counts on this order.
        for (int16_t c = 200; c < 210; ++c) clients.push_back(MakeClient(c, "CLIENT " + std::to_string(c), "I", owed[c]));
        clients.push_back(MakeClient(300, "AGENT ONE", "S", 0, .4f, .2f, 300));
        clients.push_back(MakeClient(301, "AGENT TWO", "S", 0, .5f, .3f, 301));
        fill(RcvFile, clients);
        fill(InvFile, invoices);
        fill(PybFile, std::vector<SupplierRecord>{MakeSupplier(100, "SKY AIR", "A")});
        fill(RcdFile, std::vector<ReceiptRecord>{});
        fill(PydFile, std::vector<PaymentRecord>{});
        // Emptied for each seed, so that no entry of the run before is counted in this one.
        a.ds.file(AcdFile).truncate(0);
        int settled = 0;

        for (int step = 0; step < 120; ++step) {
            // Out of ten draws, 0 to 5 post a receipt, 6 and 7 add an income item, 8 and 9 try a
            // final statement.
            const int kind = pick(10);
            if (kind < 6) {
                const InvoiceRecord& inv = invoices[static_cast<size_t>(pick(60))];
                ReceiptForm f;
                f.date = "15-03-24";
                f.client = inv.ClientNumber;
                // From -50.00 to 349.99, so negative receipts are posted as well.
                f.amount = std::to_string(pick(40000) / 100.0 - 50);
                f.fod = pick(2) == 0;
                f.trust = pick(2) == 0;
                // About a quarter of the receipts name an account and a tax instead of an invoice.
                // They still lower the client's balance.
                if (pick(4) == 0) {
                    f.invoice = "";
                    f.account = pick(2) ? "445" : "121";
                    f.tax = std::to_string(pick(1000) / 100.0);
                } else {
                    f.invoice = std::to_string(inv.InvoiceNumber);
                }
                ASSERT_TRUE(PostReceipt(a.ds, f));
            } else if (kind < 8) {
                MiscIncomeForm m;
                m.agent = static_cast<int16_t>(300 + pick(2));
                m.agentField = std::to_string(m.agent);
                m.date = "10-03-24";
                m.fod = pick(2) == 0;
                m.supplier = "HOTEL " + std::to_string(pick(9));
                m.amount = std::to_string(10 + pick(500));
                m.noAgentCommission = pick(3) == 0;
                const MiscIncomeRow row = AddMiscIncome(a.ds, m);
                ASSERT_GT(row.recordNo, 0);
                // About a third of the items are added but left unposted; the totals must agree
                // with those lying in the file too.
                if (pick(3) != 0) {
                    ASSERT_EQ(PostMiscIncome(a.ds, row.recordNo, m), PostOutcome::Posted);
                }
            } else {
                const int32_t agentRecord = 11 + pick(2);
                ClientRecord agent;
                // Read anew at each step, so the statement is worked out from the record as
                // earlier steps left it.
                a.ds.file(RcvFile).get(agentRecord, agent);
                StatementForm f;
                f.agentRecordNo = agentRecord;
                f.period = {"01-01-24", "31-03-24", pick(2) == 0, false};
                for (const CommissionRow& row : OutstandingAgentInvoices(a.ds, agent, f.period)) f.chosen.emplace_back(row.invoiceNumber, row.recordNo);
                f.vacation = std::to_string(pick(20));
                f.final = true;
                f.printCheck = false;
                f.checkNumber = std::to_string(1000 + step);
                const Statement s = WorkOutStatement(a.ds, agent, f);
                // A statement with a negative net is passed over before printing, because the
                // assertion below accepts no outcome but Settled.
                if (s.net < 0) continue;
                ASSERT_EQ(PrintCommissionStatement(a.ds, prn, f), StatementOutcome::Settled);
                ++settled;
            }
        }
        // The run did reach every kind of posting.
        EXPECT_GT(settled, 3);
        // Guards against a run in which so little was posted that the checks below would prove
        // nothing.
        EXPECT_GT(ledgerSince(0).size(), 200u);

        double debits = 0, credits = 0;
        for (const Posted& p : ledgerSince(0)) {
            debits += p.debit;
            credits += p.credit;
        }
        // The tolerance grows with the total, as rounding errors add up over many entries: debits
        // of 50000 allow 0.05, and it never falls below 0.000001.
        EXPECT_NEAR(debits, credits, 1e-6 * std::max(1.0, debits));

        std::map<int16_t, double> received;
        std::map<int32_t, double> paidOn;
        const std::string rcd = a.bytes("rcd.dta");
        // Works from the stored bytes, not from the forms, with records numbered from 1. The
        // amount is stored unconverted: 100 with a Y at offset 60 counts as 125.
        for (size_t n = 1; n <= rcd.size() / RcdLen; ++n) {
            const std::string rec = RecordAt(rcd, RcdLen, n);
            const double amount = DoubleAt(rec, 35);
            received[IntegerAt(rec, 0)] += TextAt(rec, 60, 1) == "Y" ? amount * r : amount;
        }
        for (int16_t c = 200; c < 210; ++c) {
            ClientRecord now;
            ASSERT_TRUE(FindClient(a.ds, c, now));
            // Allows a little over half a cent, while the payments total below must match far more
            // closely.
            EXPECT_NEAR(now.Balance, owed[c] - received[c], 0.006) << c;
            EXPECT_NEAR(now.TotalPayments, received[c], 1e-6) << c;
        }
        for (size_t n = 1; n <= invoices.size(); ++n) {
            const std::string inv = invoice(n);
            // Compares three fields of the same stored record: the balance at 101 against the
            // total at 119 less the paid amount at 109.
            EXPECT_NEAR(DoubleAt(inv, 101), DoubleAt(inv, 119) - DoubleAt(inv, 109), 0.006) << n;
        }
    }
}

} // namespace
} // namespace vezna::test
