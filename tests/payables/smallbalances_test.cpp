// Small-balance clearing: which balances are counted and cleared, the limit
// fields' rules, the masters corrected and the write-off posted, as bytes
// of the data files.
#include "payables/smallbalances.h"

#include "tests/payables/settlement_fixture.h"

namespace vezna {
namespace {

using namespace test;
using Posted = PayablesAgency::Posted;

// Checks small-balance clearing below the window: the limit texts first, then totals and clearing
// for payables and for receivables. ShowSmallBalances adds up by currency what falls within the
// limits, and ClearSmallBalances asks for confirmation, settles those items, corrects the supplier
// or client records and posts the write-off. Both fixtures seed one record for each reason to take
// or skip an item, and the numbers in their comments are the record numbers the tests loop over.
// Expected files are read back as bytes, so a skipped record must stay identical and not merely
// keep its balance.
TEST(SmallBalanceLimitFields, AreForcedIntoRangeWithoutAMessage)
{
    struct Case {
        const char* typed;
        const char* maximum; // for the minimum: the maximum field as it stands
        const char* shown;
    };
    // The range is -50 to 50 with both ends allowed, and an empty field stays empty instead of
    // becoming a zero.
    const Case maxima[] = {{"75", "", "50"}, {"-60", "", "-50"}, {"20", "", "20"}, {"50", "", "50"}, {"", "", ""}};
    for (const Case& c : maxima) EXPECT_EQ(ClampedMaximumText(c.typed), c.shown) << c.typed;
    // The minimum has two bounds: -50 from below and the maximum field from above. So -40 is
    // within the range, yet becomes -50 when the maximum is -50; equal limits are left alone.
    const Case minima[] = {{"30", "20", "20"},   // above the maximum: the maximum's text
                           {"-60", "20", "-50"}, // below -50
                           {"-5", "20", "-5"},
                           {"-40", "-50", "-50"}, // above a maximum of -50
                           {"10", "10", "10"}};
    for (const Case& c : minima) EXPECT_EQ(ClampedMinimumText(c.typed, c.maximum), c.shown) << c.typed;
}

// Items 1, 2, 4 and 8 are to be cleared; 3, 5, 6 and 7 each fail for one reason. Adding an item
// before the end would shift the record numbers used in the loops.
struct SmallPayables : PayablesAgency {
    void SetUp() override
    {
        PayablesAgency::SetUp();
        air = add(Supplier(300, "BLUE SKY AIR", "H", false, 100, 50));   // pyb record 3
        euro = add(Supplier(301, "EURO TOURS", "T", true, 200, 120));    // pyb record 4
        add(OpenItem(300, 12.50));                                         // 1: USD
        add(OpenItem(301, 8.00, "Y"));                                     // 2: FOD
        add(OpenItem(300, 75.00));                                         // 3: above the maximum
        add(OpenItem(300, -4.00));                                         // 4: a credit within the limits
        PaymentRecord part = OpenItem(300, 3.00);
        // The open balance of 3.00 is within the limits, so the pending part payment alone keeps
        // this item out.
        part.PartPayment = 2.0f;                                           // 5: part payment pending
        add(part);
        add(OpenItem(999, 5.00));                                          // 6: supplier not on file
        add(OpenItem(300, 6.00, "N", "N"));                                // 7: settled
        // Shows that the item's own flag decides the currency: this one counts as USD although its
        // supplier is an FOD one.
        add(OpenItem(301, 2.00, "N"));                                     // 8: a USD item of an FOD supplier
        reload();
    }
    // The maximum comes first, then the minimum, so -4.00 qualifies and 75.00 does not.
    const SmallBalanceLimits limits{20, -10};
    int32_t air = 0, euro = 0;
};

TEST_F(SmallPayables, DisplayTotalsWhatClearWouldClearInEachItemsCurrency)
{
    const SmallBalanceTotals t = ShowSmallBalances(a.ds, SmallBalanceMode::Payables, limits);
    EXPECT_DOUBLE_EQ(t.fod, 8.00);
    EXPECT_DOUBLE_EQ(t.usd, 10.50); // 12.50 - 4.00 + 2.00
    EXPECT_EQ(FodTotalText(SmallBalanceMode::Payables, t), " Clear:  FOD    8.00");
    EXPECT_EQ(UsdTotalText(SmallBalanceMode::Payables, t), "         USD   10.50");
}

TEST_F(SmallPayables, ClearSettlesTheItemsCorrectsSuppliersAndPostsFourBalancedLines)
{
    // Copied before the clearing, because the skipped items are compared with their old bytes
    // afterwards.
    const std::string before = pydBytes();
    const size_t lines = lineCount();
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    ASSERT_TRUE(ClearSmallBalances(a.ds, SmallBalanceMode::Payables, limits, "12-03-24"));

    for (size_t n : {1u, 2u, 4u, 8u}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TextAt(item(n), pyd::Status, 1), "N");
        EXPECT_EQ(DoubleAt(item(n), pyd::OpenBalance), 0);
        EXPECT_EQ(TextAt(item(n), pyd::ClearedMark, 1), "X");
    }
    for (size_t n : {3u, 5u, 6u, 7u}) EXPECT_EQ(item(n), RecordAt(before, PydLen, n)) << n;

    // Each supplier loses the balances of its items, in the items' currency.
    EXPECT_DOUBLE_EQ(DoubleAt(supplierAt(size_t(air)), pyb::TotalPurchases), 100 - 8.50);
    EXPECT_DOUBLE_EQ(DoubleAt(supplierAt(size_t(air)), pyb::Balance), 50 - 8.50);
    EXPECT_DOUBLE_EQ(DoubleAt(supplierAt(size_t(euro)), pyb::TotalPurchases), 200 - 10.00);
    EXPECT_DOUBLE_EQ(DoubleAt(supplierAt(size_t(euro)), pyb::Balance), 80 - 10.00);

    // F 8.00 at 1.5 is 12.00 USD: 221 and 220 debited, 545 credited with
    // both in USD, and 110 takes the exchange difference.
    EXPECT_EQ(postedSince(lines), (std::vector<Posted>{{221, 8.00, 0, " ", 41},
                                                       {220, 10.50, 0, "A", 0},
                                                       {545, 0, 22.50, "A", 0},
                                                       {110, 4.00, 0, "A", 0}}));
    const std::string first = firstPosted(lines);
    EXPECT_EQ(TextAt(first, acd::Date, 8), "12-03-24");
    EXPECT_EQ(TextAt(first, acd::Description, 14), "SMALL BALANCES");
    EXPECT_EQ(TextAt(first, acd::Reference, 10), "CLEARED   ");
    EXPECT_EQ(LongAt(first, acd::Check), 0);
    EXPECT_EQ(journalNumberOnFile(), 41);
    // A credit lowers 545 and a debit raises 110, hence the opposite signs.
    EXPECT_DOUBLE_EQ(balance(545), -22.50);
    EXPECT_DOUBLE_EQ(balance(110), 4.00);
}

// Both refusals return false and must come before the first write, since a run stopped halfway
// would leave items settled without a posting.
TEST_F(SmallPayables, NoAnswerOrNoExchangeRateChangesNothing)
{
    struct Files {
        std::string pyd, pyb, acc, acd, dfl;
        bool operator==(const Files&) const = default;
    };
    // Reads the files anew at each call, so the result can be compared with an earlier snapshot.
    auto files = [&] { return Files{pydBytes(), pybBytes(), accBytes(), acdBytes(), dflBytes()}; };
    const Files before = files();

    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::No);
    EXPECT_FALSE(ClearSmallBalances(a.ds, SmallBalanceMode::Payables, limits, ""));
    EXPECT_TRUE(files() == before);

    settings([](DefaultsRecord& d) { d.FodExchangeRate = 0; });
    // A second snapshot is needed because setting the rate to zero is the test's own change to the
    // defaults.
    const Files unrated = files();
    // The question comes first and the missing rate is reported after Yes, so both messages are
    // queued in that order.
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    a.messages.expect("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
    EXPECT_FALSE(ClearSmallBalances(a.ds, SmallBalanceMode::Payables, limits, ""));
    EXPECT_TRUE(files() == unrated);
}

// Empty limits act as 0 to 0. The added zero item is settled, while 12.50 stays open.
TEST_F(SmallPayables, ClearWithoutDisplayTakesOnlyBalancesOfExactlyZero)
{
    PaymentRecord zero = OpenItem(300, 0);
    const int32_t n = add(zero);
    const size_t lines = lineCount();
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    ASSERT_TRUE(ClearSmallBalances(a.ds, SmallBalanceMode::Payables, {}, ""));
    EXPECT_EQ(TextAt(item(size_t(n)), pyd::Status, 1), "N");
    EXPECT_EQ(TextAt(item(1), pyd::Status, 1), "Y");
    // Nothing has an amount to write off, so no ledger line is posted and the supplier keeps its
    // 50.
    EXPECT_TRUE(postedSince(lines).empty());
    EXPECT_DOUBLE_EQ(DoubleAt(supplierAt(size_t(air)), pyb::Balance), 50);
}

// Mirrors the payables cases for invoices. Client 100 comes from the base agency, so its record is
// read before clearing and the expected balance is worked out from that copy.
struct SmallReceivables : PayablesAgency {
    static InvoiceRecord Invoice(int32_t number, int16_t client, double balance, bool fod)
    {
        InvoiceRecord r;
        ClearInvoiceRecord(r);
        r.InvoiceNumber = number;
        r.ClientNumber = client;
        r.InvoiceDate = "01-03-24";
        r.Balance = balance;
        r.InvoiceTotal = 100;
        r.FodInvoice = fod ? "Y" : "N";
        r.PaidMark = "N";
        return r;
    }
    void SetUp() override
    {
        PayablesAgency::SetUp();
        smith = add(Client(123, "SMITH JOHN", 500, 40));
        add(Invoice(1001, 100, 3.25, false));  // 1: USD
        add(Invoice(1002, 123, 6.00, true));   // 2: FOD
        add(Invoice(1003, 100, 0, false));     // 3: paid up
        add(Invoice(1004, 555, 2.00, false));  // 4: client not on file
        add(Invoice(1005, 123, 60.00, false)); // 5: above the maximum
        add(Invoice(1006, 123, -1.75, false)); // 6: a credit
        reload();
        int32_t recordNo = 0;
        // A fatal failure in SetUp keeps the test body from running, so the tests do not go on
        // with an empty client record.
        ASSERT_TRUE(FindClient(a.ds, 100, sample, &recordNo));
        sampleRecord = recordNo;
    }
    std::string invoiceAt(size_t n) const { return RecordAt(invBytes(), InvLen, n); }
    std::string clientAt(size_t n) const { return RecordAt(rcvBytes(), RcvLen, n); }
    const SmallBalanceLimits limits{10, -5};
    int32_t smith = 0, sampleRecord = 0;
    ClientRecord sample{};
};

TEST_F(SmallReceivables, ClearsInvoiceBalancesAndPostsAgainstMiscellaneousRevenue)
{
    const SmallBalanceTotals t = ShowSmallBalances(a.ds, SmallBalanceMode::Receivables, limits);
    // The receivables captions give the amount nine columns, one more than the payables captions
    // do.
    EXPECT_EQ(FodTotalText(SmallBalanceMode::Receivables, t), " Clear:  FOD     6.00");
    EXPECT_EQ(UsdTotalText(SmallBalanceMode::Receivables, t), "         USD     1.50");

    const std::string before = invBytes();
    const size_t lines = lineCount();
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    ASSERT_TRUE(ClearSmallBalances(a.ds, SmallBalanceMode::Receivables, limits, "12-03-24"));

    for (size_t n : {1u, 2u, 6u}) {
        EXPECT_EQ(TextAt(invoiceAt(n), inv::PaidMark, 1), "X") << n;
        EXPECT_EQ(DoubleAt(invoiceAt(n), inv::Balance), 0) << n;
    }
    // Invoice 3 is skipped although zero lies between -5 and 10: a paid-up invoice is not marked
    // again.
    for (size_t n : {3u, 4u, 5u}) EXPECT_EQ(invoiceAt(n), RecordAt(before, InvLen, n)) << n;

    // The client's figures are in USD: the FOD balance at the rate.
    EXPECT_DOUBLE_EQ(DoubleAt(clientAt(size_t(smith)), rcv::TotalPurchases), 500 - (9.00 - 1.75));
    EXPECT_DOUBLE_EQ(DoubleAt(clientAt(size_t(smith)), rcv::Balance), 40 - (9.00 - 1.75));
    EXPECT_DOUBLE_EQ(DoubleAt(clientAt(size_t(sampleRecord)), rcv::Balance), sample.Balance - 3.25);

    // The receivable accounts are credited 6.00 and 1.50, 445 is debited 9.00 + 1.50 = 10.50 in
    // USD, and 110 is credited the difference 9.00 - 6.00 = 3.00. Credits and debits both come to
    // 10.50.
    EXPECT_EQ(postedSince(lines), (std::vector<Posted>{{121, 0, 6.00, "A", 41},
                                                       {120, 0, 1.50, "A", 0},
                                                       {445, 10.50, 0, "A", 0},
                                                       {110, 0, 3.00, "A", 0}}));
    EXPECT_DOUBLE_EQ(balance(121), -6.00);
    EXPECT_DOUBLE_EQ(balance(120), -1.50);
    // The debit lowers 445, whereas a debit to 110 raised it in the payables test: the sign
    // depends on the account.
    EXPECT_DOUBLE_EQ(balance(445), -10.50);
    EXPECT_DOUBLE_EQ(balance(110), -3.00);
    EXPECT_EQ(journalNumberOnFile(), 41);
}

TEST_F(SmallReceivables, AUsdOnlyRunPutsTheJournalNumberOnTheReceivableLine)
{
    const size_t lines = lineCount();
    a.messages.expect("Ok To Process?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    // Between 0.01 and 4 just the 3.25 invoice is taken; the 2.00 one also fits but has no client
    // on file. Without FOD there is no 121 or 110 line, so 120 comes first and carries the journal
    // number.
    ASSERT_TRUE(ClearSmallBalances(a.ds, SmallBalanceMode::Receivables, {4, 0.01}, ""));
    EXPECT_EQ(postedSince(lines), (std::vector<Posted>{{120, 0, 3.25, "A", 41}, {445, 3.25, 0, "A", 0}}));
    // An empty date posts under the agency's current date.
    EXPECT_EQ(TextAt(firstPosted(lines), acd::Date, 8), "15-03-24");
}

} // namespace
} // namespace vezna
