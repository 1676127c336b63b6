// Many random payables, register payments and remittances: the ledger's
// debits equal its credits, and every supplier's balance is what its open
// items add up to.
#include <cmath>
#include <map>
#include <random>

#include "payables/payable.h"
#include "payables/register.h"
#include "payables/remittance.h"
#include "store/checks.h"
#include "store/format.h"
#include "store/posting.h"
#include "tests/payables/suppliers_fixture.h"

namespace vezna::test {
namespace {

// Drives 300 random operations through the same posting calls the windows use, then reads the
// ledger, item and supplier files once and checks sums that must hold whatever was drawn. Each
// random helper builds one valid operation, queues exactly the dialogs it will raise and asserts
// that it was posted. All draws come from the one generator, so adding or reordering a draw
// changes every operation after it.
struct PayablesProperty : PayablesAgency {
    // Drawn as whole cents and then divided, so no amount has a fraction of a cent: cents(100,
    // 5000) lies between 1.00 and 50.00.
    double cents(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng) / 100.0; }
    // Gives 0 to n - 1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void randomPayable()
    {
        static const int16_t codes[] = {100, 101, 102, 103, 104};
        const int16_t code = codes[pick(5)];
        PayableEntry e;
        e.SupplierRecordNo = supplierRecordNo(code);
        e.SupplierField = std::to_string(code);
        // One date in four is left blank for today. The others run from day 10 to 18 in January to
        // June, so both parts always have two digits.
        e.Date = pick(4) == 0 ? "" : "1" + std::to_string(pick(9)) + "-0" + std::to_string(1 + pick(6)) + "-24";
        // One bill in ten is a supplier's credit.
        const double amount = pick(10) == 0 ? -cents(100, 5000) : cents(100, 200000);
        e.Amount = FormatAmount(amount, 12);
        // Seven percent, cut down to the cent: 12.34 x 7 = 86.38, floored to 86, gives 0.86. It is
        // positive for a credit too.
        e.Tax = pick(3) == 0 ? FormatAmount(std::floor(std::fabs(amount) * 7) / 100.0, 10) : "";
        e.Reference = "1234";
        e.Description = "RANDOM";
        e.Account = code == 104 ? "545" : code == 101 ? "505" : code == 103 && pick(3) == 0 ? "104" : "530";
        e.CheckNumber = std::to_string(CheckCounter(a.ds, code == 103));
        const int choice = pick(3);
        e.Choice = choice == 0 ? CheckChoice::Print : choice == 1 ? CheckChoice::Hold : CheckChoice::None;
        // A credit prints no check, so nothing is queued for it; the queue must match what the
        // post will ask.
        if (e.Choice == CheckChoice::Print && amount > 0.01) {
            dialogs.printer(true);
            a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
        }
        ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));
    }

    void randomRegisterPayment()
    {
        static const int16_t codes[] = {100, 102, 103, 104};
        const int16_t code = codes[pick(4)];
        PayablesRegister reg;
        reg.List(a.ds, supplierRecordNo(code), false);
        // With nothing open there is nothing to draw from, and pick(0) would have an empty range.
        if (reg.Listed().empty()) return;
        const int picks = 1 + pick(std::min<int>(MaximumSelected, static_cast<int>(reg.Listed().size())));
        // The same row can be drawn twice, so fewer items than picks may end up selected. PartPay
        // therefore draws from Count(), not from picks.
        for (int i = 0; i < picks; ++i) reg.Select(pick(static_cast<int>(reg.Listed().size())));
        if (pick(2) == 0) reg.PartPay(a.ds, pick(reg.Count()), cents(1, 30000));
        const bool print = pick(2) == 0;
        a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
        // The total is read after PartPay, which may have changed it.
        if (print && reg.Total() > 0.01) {
            dialogs.printer(true);
            a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
        }
        ASSERT_EQ(static_cast<int>(reg.Accept(a.ds, prn, RegisterAccept{"", "", print})),
                  static_cast<int>(AcceptOutcome::Posted));
    }

    void randomRemittance()
    {
        // Tax collected from clients, received in the bank.
        const double tax = cents(100, 9000);
        ClearAccountDetailRecord(a.ds.Detail);
        a.ds.Detail.EntryDate = "01-03-24";
        PostToAccount(a.ds, 100, tax, "01-03-24", "D", "I", "CLIENT", "INV", 0);
        PostToAccount(a.ds, 265, tax, "01-03-24", "C", "I", "CLIENT", "INV", 0);
        addPay("02-03-24", cents(100, 20000), cents(100, 3000), cents(100, 9000));
        const RemittanceMode mode = pick(2) == 0 ? RemittanceMode::SalesTax : RemittanceMode::Payroll;
        // The totals cover the whole year and are taken just before posting, so they include what
        // the lines above have added.
        const RemittanceTotals t = ShowRemittanceTotals(a.ds, mode, "01-01-24", "31-12-24");
        ASSERT_EQ(static_cast<int>(PostRemittance(a.ds, prn, mode, t,
                                                  RemittanceRequest{supplierRecordNo(105), "", "", false})),
                  static_cast<int>(RemittanceOutcome::Posted));
    }

    // A fixed seed, so a failing round can be run again with the same library.
    std::mt19937 rng{20240315};
};

TEST_F(PayablesProperty, TheLedgerBalancesAndSupplierBalancesAreTheirOpenItems)
{
    for (int round = 0; round < 300; ++round) {
        const int what = pick(10);
        if (what < 6) randomPayable();
        else if (what < 9) randomRegisterPayment();
        else randomRemittance();
        // A failed ASSERT in a helper only returns from that helper; without this the loop would
        // go on over a broken ledger.
        if (HasFatalFailure()) return;
    }

    // A sub-account's line is repeated on its totals account right after it;
    // the repetition is no second posting.
    std::map<int16_t, bool> sub = {{231, true}, {232, true}, {233, true}, {266, true}};
    double debits = 0, credits = 0;
    const std::string all = a.bytes("acd.dta");
    bool skipNext = false;
    for (size_t n = 1; n <= all.size() / AcdLen; ++n) {
        const std::string l = RecordAt(all, AcdLen, n);
        if (skipNext) {
            skipNext = false;
            continue;
        }
        const int16_t account = IntegerAt(l, acd::Account);
        // Tax of 10 is written on 266 and again on 265, and only the first counts. Tax posted
        // straight to 265 follows a line on 100, so it is not skipped.
        skipNext = sub.count(account) > 0;
        debits += DoubleAt(l, acd::Debit);
        credits += DoubleAt(l, acd::Credit);
    }
    // Keeps an empty ledger from passing as 0 = 0.
    EXPECT_GT(debits, 1000);
    EXPECT_NEAR(debits, credits, 0.01);

    std::map<int16_t, double> open;
    const std::string items = a.bytes("pyd.dta");
    for (size_t n = 1; n <= items.size() / PydLen; ++n) {
        const std::string p = RecordAt(items, PydLen, n);
        const std::string status = TextAt(p, pyd::Status, 1);
        // Only Y and B are owed. Other items may still carry an open amount, as bills paid outside
        // do.
        if (status == "Y" || status == "B") open[IntegerAt(p, pyd::Supplier)] += DoubleAt(p, pyd::Open);
    }
    for (int16_t code : {100, 101, 102, 103, 104, 105}) {
        const std::string s = supplier(code);
        // A supplier without open items is missing from the map, and open[code] then gives 0.
        EXPECT_NEAR(DoubleAt(s, pyb::Balance), open[code], 0.01) << code;
        EXPECT_NEAR(DoubleAt(s, pyb::Purchases) - DoubleAt(s, pyb::Payments), DoubleAt(s, pyb::Balance), 0.01) << code;
    }
}

} // namespace
} // namespace vezna::test
