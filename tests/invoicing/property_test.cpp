// Many generated invoices, new and edited: every save posts a balanced entry,
// and every account's totals are the sums of its own ledger lines.
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

// Drives one desk through 80 random saves, new invoices mixed with edits, then rebuilds the
// account and client totals from the files and compares them. The desk keeps its files from round
// to round, so the closing sums cover every save. All random choices come from one engine with a
// fixed seed, taken in call order, so adding, removing or moving a draw changes everything
// generated after it.
struct Generator {
    std::mt19937 rng;
    explicit Generator(unsigned seed) : rng(seed) {}

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    double cents(int lo, int hi) { return between(lo, hi) / 100.0; }
    // The upper bound is N - 1 because between includes both ends.
    template <class T, size_t N> T pick(const T (&items)[N]) { return items[static_cast<size_t>(between(0, N - 1))]; }

    TestLine line()
    {
        static const int16_t suppliers[] = {200, 201, 202, 203, 204, 205, 210, 211, 212};
        static const char* const commissions[] = {"", ".1", ".08", "25", "1", ".15"};
        TestLine l;
        l.supplier = pick(suppliers);
        l.passengers = between(1, 3);
        l.cost = cents(1000, 90000);
        // The fare is 80 to 120 percent of the cost, rounded to a cent: 250.00 * 90 = 22500, and /
        // 100 gives 225.00. It can fall below the cost.
        l.fare = std::round(l.cost * between(80, 120)) / 100.0;
        l.tax = chance(0.5) ? cents(0, 5000) : 0;
        l.tax2 = chance(0.3) ? cents(0, 1000) : 0;
        l.card = chance(0.3) ? cents(0, static_cast<int>(l.cost * 100)) : 0;
        l.commission = pick(commissions);
        l.salesTax = chance(0.3) ? "Y" : "N";
        return l;
    }
};

TEST(PostingProperty, EverySaveBalancesAndAccountsMatchTheirLines)
{
    Desk d;
    Generator g(20240315);
    std::vector<int32_t> saved;
    static const int16_t clients[] = {300, 301, 302};
    static const char* const methods[] = {"CHECK", "CASH", "CrCARD"};

    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // With nothing saved yet the chance is not drawn at all, so the first round is always a
        // new invoice.
        const bool edit = !saved.empty() && g.chance(0.45);
        if (edit) {
            // Numbers stay in the list after an edit, so one invoice can be edited several times.
            const int32_t number = saved[static_cast<size_t>(g.between(0, static_cast<int>(saved.size()) - 1))];
            if (g.chance(0.25)) {
                int32_t recordNo = 0;
                InvoiceRecord r;
                // The flag is changed in the stored record, under the same record number, before
                // editInvoice opens the invoice.
                ASSERT_TRUE(FindInvoice(d.ds(), number, r, &recordNo));
                r.CommissionFlag = "N"; // the agent has been paid meanwhile
                d.ds().file(InvFile).put(recordNo, r);
            }
            d.editInvoice(number);
            if (g.chance(0.15)) d.screen.FodCurrency = !d.screen.FodCurrency;
        } else {
            const int16_t client = g.pick(clients);
            d.newInvoice(client, g.chance(0.3));
            if (client == 302) d.screen.AgentRateText = g.chance(0.5) ? ".5" : ".4";
            if (client != 300 && g.chance(0.5)) d.screen.Passenger = {"PASSENGER " + std::to_string(round), "", "",
                                                                      "", "", ""};
            // The number is noted before the save. The assertion on the outcome ends the test if
            // that save fails, so later rounds pick only saved invoices.
            saved.push_back(d.screen.PendingInvoiceNumber);
        }
        const int typed = g.between(1, 4);
        for (int n = 1; n <= typed; ++n) {
            TestLine l = g.line();
            // An emptied line appears only in an edit and never as the last one typed.
            if (edit && n < typed && g.chance(0.1)) l = TestLine{.supplier = 0, .passengers = 0};
            d.typeDetail(n, l);
            // The last line stays on the screen unstored, so save has to pick it up from there.
            if (n < typed) d.storeShown();
        }
        d.pay(g.chance(0.5) ? g.cents(0, 200000) : 0, g.pick(methods), "101");

        // Taken before the save, so that ledgerFrom returns only this round's postings.
        const size_t before = d.ledgerCount();
        ASSERT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
        ExpectBalanced(d.ledgerFrom(before));
    }

    ExpectBalanced(d.ledgerFrom(0));
    std::map<int16_t, std::pair<double, double>> sums;
    for (const Posted& p : d.ledgerFrom(0)) {
        sums[p.account].first += p.debit;
        sums[p.account].second += p.credit;
    }
    const std::string acc = d.bytes("acc.dta");
    for (size_t n = 1; n <= acc.size() / AccLen; ++n) {
        const std::string a = RecordAt(acc, AccLen, n);
        const int16_t number = IntegerAt(a, acc::Number);
        if (number == 360) continue;
        // An account without ledger lines gets a zero pair from the map, so its totals must be
        // zero.
        EXPECT_NEAR(DoubleAt(a, acc::DebitTotal), sums[number].first, 0.005) << number;
        EXPECT_NEAR(DoubleAt(a, acc::CreditTotal), sums[number].second, 0.005) << number;
    }
    // The invoices on file are what the client balances add up to.
    double invoiced = 0, owed = 0;
    const std::string invs = d.bytes("inv.dta");
    for (size_t n = 1; n <= invs.size() / InvLen; ++n) {
        const std::string r = RecordAt(invs, InvLen, n);
        // A record marked "Y" counts at 1.25, so a total of 100.00 adds 125.00 to the sum compared
        // with the clients.
        const double m = TextAt(r, inv::Fod, 1) == "Y" ? 1.25 : 1;
        invoiced += DoubleAt(r, inv::Total) * m;
        owed += DoubleAt(r, inv::Balance) * m;
    }
    double purchases = 0, balances = 0;
    for (int16_t c : clients) {
        purchases += DoubleAt(d.clientRecord(c), rcv::Purchases);
        balances += DoubleAt(d.clientRecord(c), rcv::Balance);
    }
    EXPECT_NEAR(purchases, invoiced, 0.05);
    EXPECT_NEAR(balances, owed, 0.05);
}

} // namespace
} // namespace vezna::test
