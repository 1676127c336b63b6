// Client and agent records: the next free code, what a save writes into
// rcv.dta and its indexes, the purge mark's bounds, an edit that keeps the
// totals posted since the client was shown, and the refusals.
#include <gtest/gtest.h>

#include "receivables/clients.h"
#include "tests/receivables/clients_fixture.h"

namespace vezna::test {
namespace {

// Supplies a filled form and a shown client, the two inputs that the save functions work from.
struct ClientRecords : ClientsAgency {
    ClientForm newForm(const std::string& name, const char* cls = "Individual")
    {
        ClientForm f;
        // The save takes the code from this label text, so an edit test must overwrite it with the
        // code of the client being edited.
        f.code = " No.  " + std::to_string(NextClientCode(a.ds));
        f.name = name;
        f.street = "12 ELM ROAD";
        f.street2 = "FLAT 3";
        f.city = "RIVERTON";
        f.zip = "55501";
        f.phone1 = "555-0101";
        f.phone2 = "555-0102";
        f.card = "4111 1111";
        f.classText = cls;
        return f;
    }
    ShownClient shown(int16_t code)
    {
        ShownClient s;
        // A failed read marks the test as failed but does not stop it; the caller then gets a
        // default ShownClient.
        EXPECT_TRUE(ReadShownClient(a.ds, code, s)) << code;
        return s;
    }
};

TEST_F(ClientRecords, NextFreeCodeIsTheLowestGap)
{
    struct Case {
        std::vector<int16_t> codes;
        int16_t next;
    };
    // Numbering starts at 100. An empty file gives 100, a hole at 102 is filled before 104 is
    // used, a full run up to 104 gives 105, and codes that begin at 101 leave 100 free.
    const Case cases[] = {{{}, 100}, {{100, 101, 103}, 102}, {{100, 101, 102, 103, 104}, 105}, {{101, 102}, 100}};
    for (const Case& c : cases) {
        std::vector<ClientRecord> list;
        for (int16_t code : c.codes) list.push_back(MakeClient(code, "C" + std::to_string(code)));
        fill(RcvFile, list);
        EXPECT_EQ(NextClientCode(a.ds), c.next) << c.codes.size();
    }
}

TEST_F(ClientRecords, AddWritesTheRecordAndIndexesIt)
{
    // Codes 100 and 101 are taken, so the new client gets code 102 and is appended as record 3.
    fill(RcvFile, std::vector<ClientRecord>{MakeClient(100, "ADAMS"), MakeClient(101, "ZORN")});
    ClientForm f = newForm("MILLER ANN");
    f.agent = "";
    ASSERT_TRUE(SaveNewClient(a.ds, f));

    const std::string r = client(3);
    ASSERT_EQ(r.size(), RcvLen);
    // Text fields are padded with blanks to their full width: the ten letters of the name are
    // followed by 22 blanks to fill 32 bytes.
    EXPECT_EQ(TextAt(r, 0, 32), "MILLER ANN" + std::string(22, ' '));
    EXPECT_EQ(TextAt(r, 32, 25), "12 ELM ROAD" + std::string(14, ' '));
    EXPECT_EQ(TextAt(r, 57, 25), "RIVERTON" + std::string(17, ' '));
    EXPECT_EQ(TextAt(r, 82, 11), "55501      ");
    EXPECT_EQ(TextAt(r, 117, 25), std::string(25, ' '));
    // The second street line is stored near the end of the record, away from the first one at
    // offset 32.
    EXPECT_EQ(TextAt(r, 214, 25), "FLAT 3" + std::string(19, ' '));
    EXPECT_EQ(TextAt(r, 239, 20), "4111 1111" + std::string(11, ' '));
    EXPECT_EQ(IntegerAt(r, 142), 102);
    // A blank agent field is stored as 0.
    EXPECT_EQ(IntegerAt(r, 144), 0);
    EXPECT_EQ(TextAt(r, 178, 1), "I");
    EXPECT_EQ(DoubleAt(r, 162), 0.0);
    EXPECT_EQ(TextAt(r, 187, 1), " ");

    // Findable by code and by name at once, and the form ready for the next.
    ClientRecord found{};
    int32_t recordNo = 0;
    EXPECT_TRUE(FindClient(a.ds, 102, found, &recordNo));
    EXPECT_EQ(recordNo, 3);
    PickList list;
    ListClientsByKey(a.ds, "MIL", list);
    ASSERT_EQ(list.size(), 1u);
    // The list line opens with the code right-aligned in four places, hence the leading blank.
    EXPECT_EQ(list[0].substr(0, 4), " 102");
    EXPECT_EQ(f.code, " No.  103");
    EXPECT_EQ(f.classText, "Individual");
    EXPECT_TRUE(f.name.empty());
}

TEST_F(ClientRecords, AnAgentKeepsItsRatesAndAgentNumber)
{
    ClientForm f = newForm("SMITH JOHN", "Sales Agent");
    // The file is empty, so the new record also takes code 100: this agent carries its own code as
    // its agent number.
    f.agent = "100";
    f.regularRate = ".4";
    f.insuranceRate = "1";
    ASSERT_TRUE(SaveNewClient(a.ds, f));
    const std::string r = client(1);
    EXPECT_EQ(TextAt(r, 178, 1), "S");
    EXPECT_EQ(IntegerAt(r, 144), 100);
    // The regular rate lies after the insurance rate in the record, at 210 against 206. The
    // insurance rate of 1 is the highest value accepted.
    EXPECT_FLOAT_EQ(SingleAt(r, 210), 0.4f);
    EXPECT_FLOAT_EQ(SingleAt(r, 206), 1.0f);
}

TEST_F(ClientRecords, RefusedSavesWriteNothing)
{
    fill(RcvFile, std::vector<ClientRecord>{MakeClient(100, "ADAMS")});
    struct Case {
        const char* what;
        std::string regular, insurance, agent;
        ClientForm::Focus focus;
    };
    // One bad field in each case, so the focus shows which check refused the save. 40000 is beyond
    // 32767, the largest 16-bit integer.
    const Case cases[] = {
        {"regular above 1", "1.01", "", "", ClientForm::Focus::RegularRate},
        {"insurance below 0", "", "-.1", "", ClientForm::Focus::InsuranceRate},
        {"agent past an Integer", "", "", "40000", ClientForm::Focus::AgentNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = files();
        ClientForm add = newForm("NEW ONE", "Sales Agent");
        add.regularRate = c.regular;
        add.insuranceRate = c.insurance;
        add.agent = c.agent;
        EXPECT_FALSE(SaveNewClient(a.ds, add));
        EXPECT_EQ(add.focus, c.focus);
        ShownClient s = shown(100);
        ClientForm edit = add;
        // The copy carries the focus set by the refused add, so it is reset before the edit is
        // tried.
        edit.focus = ClientForm::Focus::None;
        EXPECT_FALSE(SaveEditedClient(a.ds, s, edit));
        EXPECT_EQ(files(), before);
    }
    // Three cases, each refused once as an add and once as an edit, with one beep for each
    // refusal.
    EXPECT_EQ(a.messages.beeps, 6);

    // Save in edit mode before any client is shown.
    const auto before = files();
    ShownClient none;
    ClientForm f = newForm("ANYONE");
    a.messages.expect("No Record Selected!", Buttons::OK, Icon::Exclamation, "Attention!");
    EXPECT_FALSE(SaveEditedClient(a.ds, none, f));
    EXPECT_EQ(files(), before);

    // A new code that no client field can hold.
    ClientForm big = newForm("TOO FAR");
    big.code = " No.  40000";
    EXPECT_FALSE(SaveNewClient(a.ds, big));
    EXPECT_EQ(files(), before);
}

TEST_F(ClientRecords, RateOfOneIsAccepted)
{
    // The upper bound is inclusive, and an empty field counts as acceptable.
    EXPECT_TRUE(RateAccepted("1"));
    EXPECT_TRUE(RateAccepted(""));
    EXPECT_FALSE(RateAccepted("1.01"));
}

TEST_F(ClientRecords, PurgeMarkOnlyInsideTwoCents)
{
    struct Case {
        double balance;
        bool marked;
    };
    // The bound is exclusive on both sides: 0.019 may be marked, exactly 0.02 may not.
    const Case cases[] = {{0.019, true}, {-0.019, true}, {0.02, false}, {-0.02, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        fill(RcvFile, std::vector<ClientRecord>{MakeClient(100, "ADAMS", "I", c.balance)});
        ShownClient s = shown(100);
        ClientForm f = newForm("ADAMS");
        f.code = " No.  100";
        f.purge = true;
        // The save succeeds even when the mark is not allowed; the mark is dropped from the record
        // and the tick is cleared in the form.
        ASSERT_TRUE(SaveEditedClient(a.ds, s, f));
        EXPECT_EQ(TextAt(client(1), 187, 1), c.marked ? "X" : " ");
        EXPECT_EQ(f.purge, c.marked);
    }
}

TEST_F(ClientRecords, EditKeepsTotalsPostedSinceAndRekeysTheName)
{
    fill(RcvFile, std::vector<ClientRecord>{MakeClient(100, "ADAMS"), MakeClient(101, "BAKER", "S", 0, .4f),
                                            MakeClient(102, "CLARK")});
    ShownClient s = shown(101);
    // A receipt lands on the client while the window shows it.
    ClientRecord later = s.record;
    // Written straight to record 2, so the copy in s still has the old totals. A save that wrote
    // that copy back whole would lose the 75.
    later.TotalPayments = 75;
    later.Balance = -75;
    a.ds.file(RcvFile).put(2, later);
    // And another window's look-up leaves someone else in the shared buffer.
    FindClient(a.ds, 102, a.ds.Client);

    ClientForm f = newForm("WALKER", "Sales Agent");
    f.code = " No.  101";
    f.regularRate = ".5";
    ASSERT_TRUE(SaveEditedClient(a.ds, s, f));
    const std::string r = client(2);
    EXPECT_EQ(TextAt(r, 0, 6), "WALKER");
    EXPECT_EQ(IntegerAt(r, 142), 101);
    EXPECT_EQ(DoubleAt(r, 154), 75.0);
    EXPECT_EQ(DoubleAt(r, 162), -75.0);
    EXPECT_FLOAT_EQ(SingleAt(r, 210), 0.5f);
    EXPECT_EQ(TextAt(client(3), 0, 5), "CLARK");

    // Lists by name prefix, which shows that the old key is gone, the new key is present once and
    // the neighbours can still be found.
    auto byName = [&](const char* key) {
        PickList list;
        ListClientsByKey(a.ds, key, list);
        return list;
    };
    EXPECT_TRUE(byName("BAK").empty());
    ASSERT_EQ(byName("WALK").size(), 1u);
    EXPECT_EQ(byName("WALK")[0].substr(0, 4), " 101");
    EXPECT_EQ(byName("ADA").size(), 1u);
    EXPECT_EQ(byName("CLA").size(), 1u);
}

TEST_F(ClientRecords, TotalsLines)
{
    // Payments are raised without touching the balance. The last line still shows 250.50, so it
    // prints the stored balance and does not work out 250.50 less 1000.
    ClientRecord c = MakeClient(100, "ADAMS", "I", 250.5);
    c.TotalPayments = 1000;
    const auto lines = ClientTotalsLines(c);
    EXPECT_EQ(lines[0], "Tot     250.50");
    EXPECT_EQ(lines[1], "Pd     1000.00");
    EXPECT_EQ(lines[2], "Bal     250.50");
}

} // namespace
} // namespace vezna::test
