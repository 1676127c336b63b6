// Random invoices posted through the invoice posting, then a final ticket
// settlement of a random part of their tickets: the ledger still balances,
// every airline's balance is the sum of its open items, and payables 220 is
// the sum of the open USD items.
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "payables/settlement.h"
#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

struct Generator {
    std::mt19937 rng;
    explicit Generator(unsigned seed) : rng(seed) {}
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    double cents(int lo, int hi) { return between(lo, hi) / 100.0; }
};

bool Ticket(int16_t supplier) { return supplier == 200 || supplier == 206; }

TEST(SettlementProperty, BooksStayInStepAfterAFinalRun)
{
    Desk d;
    d.addSupplier(206, "COUNTRY RAIL", "R", "N");
    d.a.load();
    d.ds().Defaults.YearEndKey = DateKey("28-02-25");
    WriteDefaults(d.ds());

    Generator g(20240311);
    static const int16_t suppliers[] = {200, 201, 204, 206, 210};
    static const char* const methods[] = {"CHECK", "CASH", "CrCARD"};
    static const char* const commissions[] = {"", ".1", ".08", "25", ".15"};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("invoice " + std::to_string(round));
        const char* method = methods[g.between(0, 2)];
        d.newInvoice(static_cast<int16_t>(g.between(300, 301)));
        // The method is chosen first: each line stored takes it, and the
        // settlement tells card tickets by it.
        d.screen.PaymentMethod = method;
        const int lines = g.between(1, 4);
        for (int n = 1; n <= lines; ++n) {
            TestLine l;
            l.supplier = suppliers[g.between(0, 4)];
            l.passengers = g.between(1, 3);
            l.cost = g.cents(5000, 90000);
            l.fare = l.cost;
            l.tax = g.chance(0.6) ? g.cents(0, 8000) : 0;
            l.tax2 = g.chance(0.3) ? g.cents(0, 2000) : 0;
            l.commission = commissions[g.between(0, 4)];
            l.salesTax = g.chance(0.4) ? "Y" : "N";
            // A ticket paid by the client's card is paid to the airline
            // whole; one paid otherwise is not paid to it at all.
            if (Ticket(l.supplier)) {
                l.card = std::string(method) == "CrCARD" ? l.cost + l.tax + l.tax2 : 0;
                l.ticket = std::to_string(g.between(1000000, 9999999)) + std::to_string(g.between(100, 999));
                l.conjunction = g.chance(0.2);
            } else {
                l.card = g.chance(0.3) ? g.cents(0, static_cast<int>(l.cost * 100)) : 0;
            }
            d.typeDetail(n, l);
            if (n < lines) d.storeShown();
        }
        d.pay(0, method, "101");
        ASSERT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
    }

    DataSet& ds = d.ds();
    ArcListing listing = ListArcTransactions(ds, "01-03-24", "31-03-24");
    ArcSummaryRequest request;
    request.start = "01-03-24";
    request.end = "31-03-24";
    request.final = true;
    for (const ArcRow& r : listing.rows)
        if (r.item() && g.chance(0.7)) {
            request.picked.push_back(r.recordNo);
            if (g.chance(0.2)) request.picked.push_back(r.recordNo); // picked twice
        }
    ASSERT_GT(request.picked.size(), 5u);
    ArcSummary summary;
    ASSERT_TRUE(WorkOutArcSummary(ds, request, summary));
    request.bankTotal = std::round(summary.owing * 100) / 100 - 3.17;
    ASSERT_TRUE(WorkOutArcSummary(ds, request, summary));
    ASSERT_TRUE(CommitArcSummary(ds, request, summary));

    // Debits equal credits over the whole ledger.
    const std::string acd = d.bytes("acd.dta");
    double debits = 0, credits = 0;
    for (size_t n = 1; n * AcdLen <= acd.size(); ++n) {
        const std::string line = RecordAt(acd, AcdLen, n);
        debits += DoubleAt(line, acd::Debit);
        credits += DoubleAt(line, acd::Credit);
    }
    EXPECT_NEAR(debits, credits, 0.005);

    // Open items by supplier, and the open USD items.
    const std::string pyd = d.bytes("pyd.dta");
    std::map<int16_t, double> open;
    double openUsd = 0;
    int settled = 0;
    for (size_t n = 1; n * PydLen <= pyd.size(); ++n) {
        const std::string item = RecordAt(pyd, PydLen, n);
        const std::string status = TextAt(item, pyd::Status, 1);
        if (status == "C") ++settled;
        if (status != "Y" && status != "B") continue;
        const double balance = DoubleAt(item, pyd::Open);
        open[IntegerAt(item, pyd::Supplier)] += balance;
        if (TextAt(item, pyd::FodFlag, 1) == "N") openUsd += balance;
    }
    EXPECT_GT(settled, 5);
    for (int16_t airline : {int16_t(200), int16_t(206)}) {
        SupplierRecord s;
        ASSERT_TRUE(FindSupplier(ds, airline, s));
        EXPECT_NEAR(s.Balance, open[airline], 0.01) << airline;
    }
    ASSERT_TRUE(FindAccount(ds, 220));
    EXPECT_NEAR(ds.Account.Balance, openUsd, 0.01);
}

} // namespace
} // namespace vezna::test
