// Miscellaneous commission income: the outstanding item as stored, its
// posting in USD and FOD with and without the agent's share, the list in
// supplier order, and the refusals that write nothing.
#include <gtest/gtest.h>

#include "receivables/miscincome.h"
#include "tests/receivables/clients_fixture.h"

namespace vezna::test {
namespace {

// Drives the commission-income functions straight on the data set and checks the raw bytes and
// ledger lines they leave. Each test starts from two agents, 300 at a rate of .4 and 301 at .5;
// add() stores an item and gives its record number, and post() scripts the confirming box and
// posts that record. An item goes from outstanding to posted or deleted by flags in the same
// payment record, so tests follow it by number. The form passed to post() counts as well as the
// stored item: it can change the agent, drop the share or cause a refusal.
struct MiscIncome : ClientsAgency {
    void SetUp() override
    {
        ClientsAgency::SetUp();
        // The base set-up runs first, since these two agents are put into the client file of the
        // agency it prepares. The rates .4 and .5 give the shares checked below.
        fill(RcvFile, std::vector<ClientRecord>{MakeClient(300, "SMITH JOHN", "S", 0, .4f, .2f, 300),
                                                MakeClient(301, "BROWN ANN", "S", 0, .5f, 0, 301)});
    }
    // The agent is given twice, as the number chosen and as the text of its field. They agree
    // here; a test that needs a refusal changes one of them afterwards.
    MiscIncomeForm form(int16_t agent, const char* amount, bool fod = false)
    {
        MiscIncomeForm f;
        f.agent = agent;
        f.agentField = std::to_string(agent);
        f.date = "12-03-24";
        f.fod = fod;
        f.passenger = "JONES MARY ELIZABETH AN";  // 23: one more than the field holds
        // 38 characters, so the stored item and the ledger line both keep the first 32.
        f.supplier = "GRAND HOTELS AND RESORTS INTERNATIONAL";
        f.invoice = "1234";
        f.amount = amount;
        return f;
    }
    int32_t add(const MiscIncomeForm& f)
    {
        const MiscIncomeRow row = AddMiscIncome(a.ds, f);
        // A refused add gives record number 0, so a test that goes on to post would otherwise work
        // on no item at all.
        EXPECT_GT(row.recordNo, 0);
        return row.recordNo;
    }
    PostOutcome post(int32_t recordNo, const MiscIncomeForm& f)
    {
        // The answer has to be queued before the call, because the box comes up inside
        // PostMiscIncome. A test of a refusal therefore calls PostMiscIncome itself and not this
        // helper.
        a.messages.expect("Ok to Continue?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes);
        return PostMiscIncome(a.ds, recordNo, f);
    }
};

TEST_F(MiscIncome, AddStoresTheWholeItem)
{
    const int32_t n = add(form(300, "115"));
    ASSERT_EQ(n, 1);
    const std::string p = payment(1);
    EXPECT_EQ(TextAt(p, 0, 8), "12-03-24");
    EXPECT_EQ(TextAt(p, 8, 10), "MSC INCOME");
    EXPECT_EQ(DoubleAt(p, 18), 115.0);
    // The 23-character name loses its last letter, and the supplier below is cut in the same way
    // without running into the next field.
    EXPECT_EQ(TextAt(p, 26, 22), "JONES MARY ELIZABETH A");
    EXPECT_EQ(TextAt(p, 62, 32), "GRAND HOTELS AND RESORTS INTERNA");
    EXPECT_EQ(IntegerAt(p, 58), 0);
    EXPECT_EQ(TextAt(p, 60, 1), "X");
    EXPECT_EQ(LongAt(p, 102), 1234);
    EXPECT_EQ(TextAt(p, 110, 1), "N");
    // This byte holds the item's state: M while outstanding, N once posted and X once deleted, as
    // the later tests show.
    EXPECT_EQ(TextAt(p, 121, 1), "M");
    EXPECT_EQ(DoubleAt(p, 140), 115.0);
    EXPECT_EQ(DoubleAt(p, 148), 115.0);
    EXPECT_EQ(IntegerAt(p, 184), 300);
    EXPECT_EQ(TextAt(p, 195, 1), "M");
    EXPECT_EQ(TextAt(p, 196, 1), " ");
    // The agent's share, 115 * .4 = 46. The rate is a float, and .4 has no exact float value, so
    // the product is compared with a tolerance.
    EXPECT_NEAR(DoubleAt(p, 197), 46.0, 1e-5);
}

TEST_F(MiscIncome, PostingsInBothCurrencies)
{
    // One posting: the form's choices, the ledger lines in the order written, and the flag left at
    // byte 196. That flag is J when the agent's share was posted and X when it was left out.
    struct Case {
        const char* what;
        int16_t agent;
        bool fod;
        bool noAgent;
        std::vector<Posted> lines;
        const char* paidFlag;
    };
    // The amounts on the two sides of every case balance. With FOD at 1.25, 100 is worth 125, so
    // 104 takes 100 and 110 the other 25 against 125 in 445. Agent 301's half is 50 in FOD on 241
    // and 62.5 on 670, with the 12.5 between them on 110.
    const Case cases[] = {
        {"USD with the agent's share", 300, false, false,
         {{102, 115, 0, 41, "MSC INCOME"}, {445, 0, 115, 0, "MSC INCOME"}, {240, 0, 46, 0, "MSC INCOME"},
          {670, 46, 0, 0, "MSC INCOME"}},
         "J"},
        {"USD without agent commission", 300, false, true,
         {{102, 115, 0, 41, "MSC INCOME"}, {445, 0, 115, 0, "MSC INCOME"}}, "X"},
        {"FOD with the agent's share", 301, true, false,
         {{104, 100, 0, 41, "MSC INCOME"}, {110, 25, 0, 0, "MSC INCOME"}, {445, 0, 125, 0, "MSC INCOME"},
          {241, 0, 50, 0, "MSC INCOME"}, {670, 62.5, 0, 0, "MSC INCOME"}, {110, 0, 12.5, 0, "MSC INCOME"}},
         "J"},
        {"FOD without agent commission", 301, true, true,
         {{104, 100, 0, 41, "MSC INCOME"}, {110, 25, 0, 0, "MSC INCOME"}, {445, 0, 125, 0, "MSC INCOME"}}, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the agency anew for each case; without it the journal number would move on from
        // 41 and earlier items would still be on file.
        SetUp();
        const char* amount = c.fod ? "100" : "115";
        const int32_t n = add(form(c.agent, amount, c.fod));
        // Counted after the item is added, so the comparison covers the lines of the posting
        // alone.
        const size_t before = ledgerCount();
        // The check number and the choice to leave out the agent are set on the posting form,
        // after the item was stored without them.
        MiscIncomeForm f = form(c.agent, amount, c.fod);
        f.check = "777";
        f.noAgentCommission = c.noAgent;
        ASSERT_EQ(post(n, f), PostOutcome::Posted);
        EXPECT_EQ(ledgerSince(before), c.lines);
        EXPECT_EQ(journalOnFile(), 41);
        // Ledger lines count from 1, so the first of four new lines in a ledger of N is N - 4 + 1.
        const std::string first = ledgerLine(ledgerCount() - c.lines.size() + 1);
        EXPECT_EQ(LongAt(first, 20), 777);
        EXPECT_EQ(TextAt(first, 74, 1), "Q");
        EXPECT_EQ(TextAt(first, 24, 32), "GRAND HOTELS AND RESORTS INTERNA");
        const std::string p = payment(static_cast<size_t>(n));
        EXPECT_EQ(TextAt(p, 121, 1), "N");
        EXPECT_EQ(TextAt(p, 196, 1), c.paidFlag);
        EXPECT_EQ(IntegerAt(p, 119), 777);
    }
}

TEST_F(MiscIncome, ChangingTheAgentBeforePostRecomputesTheShare)
{
    // Stored for agent 300, whose share would be 40. Posting with 301 on the form must replace
    // both the agent and the share, giving 100 * .5 = 50; .5 is exact as a float, hence the tight
    // tolerance.
    const int32_t n = add(form(300, "100"));
    ASSERT_EQ(post(n, form(301, "100")), PostOutcome::Posted);
    const std::string p = payment(static_cast<size_t>(n));
    EXPECT_EQ(IntegerAt(p, 184), 301);
    EXPECT_NEAR(DoubleAt(p, 197), 50.0, 1e-9);
}

TEST_F(MiscIncome, OutstandingItemsInSupplierOrder)
{
    // Added out of order on purpose, so that record order and supplier order differ. ALPHA CRUISES
    // comes before ALPHAVILLE because a space sorts before a letter.
    const char* suppliers[] = {"ZETA TOURS", "ALPHA CRUISES", "MIDWAY HOTELS", "ALPHAVILLE"};
    for (const char* s : suppliers) {
        MiscIncomeForm f = form(300, "10");
        f.supplier = s;
        add(f);
    }
    // A posted and a deleted item are no longer outstanding.
    MiscIncomeForm p = form(300, "10");
    p.supplier = "BETA";
    ASSERT_EQ(post(add(p), p), PostOutcome::Posted);
    p.supplier = "CHARLIE";
    DeleteMiscIncome(a.ds, add(p));
    // Deleting marks the record and leaves it in the file, so record 6 can still be read and later
    // record numbers do not shift.
    EXPECT_EQ(TextAt(payment(6), 121, 1), "X");
    EXPECT_EQ(TextAt(payment(6), 196, 1), "X");
    EXPECT_EQ(TextAt(payment(6), 60, 1), "X");

    const std::vector<MiscIncomeRow> rows = OutstandingMiscIncome(a.ds);
    std::vector<int32_t> order;
    for (const MiscIncomeRow& r : rows) order.push_back(r.recordNo);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 3, 1}));
    // The line shows the passenger cut to 15 characters and ends with the record number, set far
    // to the right.
    EXPECT_EQ(rows[0].line, "US 12-03-24    10.00   1234  ALPHA CRUISES     JONES MARY ELIZ" + std::string(18, ' ') + " 2");
}

TEST_F(MiscIncome, RefusalsWriteNothing)
{
    const int32_t n = add(form(300, "100"));
    const int32_t fodItem = add(form(300, "100", true));
    struct Case {
        const char* what;
        int32_t recordNo;
        MiscIncomeForm form;
        float rate;
        const char* message;
    };
    // The agent chosen is still 300 but its field now reads 301. Such a form is refused, since it
    // is unclear which agent is meant.
    MiscIncomeForm retyped = form(300, "100");
    retyped.agentField = "301";
    MiscIncomeForm none = form(0, "100");
    none.agentField = "";
    const Case cases[] = {
        {"no item picked", 0, form(300, "100"), 1.25f, "No Record Selected!"},
        {"agent field no longer the agent chosen", n, retyped, 1.25f, "Select An Agent"},
        {"no agent", n, none, 1.25f, "Select An Agent"},
        {"FOD without a rate", fodItem, form(300, "100", true), 0, "Enter Exchange Rate Under Setup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the files are read, so that the change of rate is not taken for something the
        // refused posting wrote.
        setRate(c.rate);
        const auto before = files();
        a.messages.expect(c.message, Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_EQ(PostMiscIncome(a.ds, c.recordNo, c.form), PostOutcome::Refused);
        EXPECT_EQ(files(), before);
    }
    // The last case left the rate at 0. It is put back before a new snapshot, which also serves
    // the refused adds below.
    setRate(1.25f);
    const auto before = files();
    // Answering No is a result of its own, NotConfirmed, and differs from Refused although neither
    // writes anything.
    a.messages.expect("Ok to Continue?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
    EXPECT_EQ(PostMiscIncome(a.ds, n, form(300, "100")), PostOutcome::NotConfirmed);
    EXPECT_EQ(files(), before);

    // Add: nothing for an amount of 0; an agent that is not the one chosen.
    EXPECT_EQ(AddMiscIncome(a.ds, form(300, "0")).recordNo, 0);
    a.messages.expect("Select an Account!", Buttons::OK, Icon::Exclamation, "Vezna");
    EXPECT_EQ(AddMiscIncome(a.ds, retyped).recordNo, 0);
    EXPECT_EQ(files(), before);
}

} // namespace
} // namespace vezna::test
