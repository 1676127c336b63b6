// Removing the records marked "X" from the four master files.
#include <filesystem>

#include "store/maintenance.h"
#include "tests/store/maintenance_fixture.h"

namespace vezna {
namespace {

// Shared by remove() and the cancel test, so both expect the same wording.
const char* const RemovalQuestion = "This Deletes All Marked(X) Records";

// Fixture for purging marked records. The add helpers append a record to its file; the tests then
// call LoadDataFiles, so that the counts and indexes in memory match the files before the purge
// starts.
class Removal : public test::MaintenanceTest {
protected:
    void addAccount(int16_t number, const char* name, double balance, const char* mark)
    {
        // Declared without a value, so it has to be cleared before the fields are set; this also
        // leaves the unset texts blank and the unset numbers zero.
        AccountRecord a;
        ClearAccountRecord(a);
        a.AccountNumber = number;
        a.AccountName = name;
        a.AccountClass = "E";
        a.AccountType = "R";
        a.Balance = balance;
        a.PurgeMark = mark;
        append(AccFile, a);
    }
    void addClient(int16_t number, const char* name, double balance, const char* mark)
    {
        ClientRecord c;
        ClearClientRecord(c);
        c.ClientNumber = number;
        c.ClientName = name;
        c.Balance = balance;
        c.PurgeMark = mark;
        append(RcvFile, c);
    }
    void addSupplier(int16_t number, const char* name, double balance, const char* mark)
    {
        SupplierRecord s;
        ClearSupplierRecord(s);
        s.SupplierNumber = number;
        s.SupplierName = name;
        s.Balance = balance;
        s.PurgeMark = mark;
        append(PybFile, s);
    }
    // Takes no balance, unlike the other helpers: the tests expect a marked employee to go on the
    // mark alone.
    void addEmployee(int16_t number, const char* mark)
    {
        EmployeeRecord e;
        ClearEmployeeRecord(e);
        e.EmployeeNumber = number;
        e.EmployeePurgeMark = mark;
        append(PrlFile, e);
    }
    bool remove()
    {
        // The expectation is set before the call because the question is asked during the purge.
        agency.messages.expect(RemovalQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
        return PurgeMarkedRecords(ds());
    }
};

// Covers the four files in one purge. A marked record goes if its balance is close enough to zero;
// otherwise it stays and loses its mark, so the next purge does not take it by an old decision.
TEST_F(Removal, DropsMarksThatStillHoldAndClearsTheOthers)
{
    // The 43 program accounts come first; 101 among them.
    AccountRecord cash;
    int32_t cashNo = 0;
    ASSERT_TRUE(FindAccount(ds(), 101, &cashNo));
    ds().file(AccFile).get(cashNo, cash);
    cash.PurgeMark = "X";  // a program account can never go
    ds().file(AccFile).put(cashNo, cash);
    // The added accounts start at 700, above 680, the last number of the default chart, so they
    // cannot collide with a program account.
    addAccount(700, "TRAVEL SHOWS", 0.009, "X");   // within 0.01: goes
    addAccount(701, "OLD RENT", 0.01, "X");        // its balance moved since: stays, unmarked
    addAccount(702, "PHONES", -5, "X");            // stays, unmarked
    addAccount(703, "POSTAGE", 0, " ");            // not marked
    // Counted with the marked accounts still in place. Four are marked, 101, 700, 701 and 702, but
    // just 700 may go, hence accounts - 1 below.
    const int32_t accounts = ds().file(AccFile).count();
    // The two sample clients and suppliers come first.
    addClient(500, "ADAMS", 0.019, "X");
    // The limit for clients and suppliers is 0.02, twice that for accounts, and the sign does not
    // matter: 0.019 and -0.019 go, while -0.02 and 0.02 stay.
    addClient(501, "BAKER", -0.02, "X");
    addClient(502, "CLARK", 3, " ");
    addSupplier(600, "AIR ONE", -0.019, "X");
    addSupplier(601, "BUS TWO", 0.02, "X");
    addEmployee(200, "X");
    addEmployee(201, " ");
    LoadDataFiles(ds());
    // Taken right before the purge, to be compared with the .bak copies at the end.
    const std::string acc = bytes("acc.dta"), rcv = bytes("rcv.dta"), pyb = bytes("pyb.dta"), prl = bytes("prl.dta");
    const int32_t clients = ds().ClientCount, suppliers = ds().SupplierCount, employees = ds().EmployeeCount;

    EXPECT_TRUE(remove());

    EXPECT_EQ(ds().AccountCount, accounts - 1);
    EXPECT_EQ(ds().file(AccFile).count(), accounts - 1);
    EXPECT_FALSE(FindAccount(ds(), 700));
    for (int16_t kept : {101, 701, 702, 703}) {
        int32_t n = 0;
        ASSERT_TRUE(FindAccount(ds(), kept, &n)) << kept;
        AccountRecord a;
        ds().file(AccFile).get(n, a);
        EXPECT_EQ(a.PurgeMark.str(), " ") << kept;
    }
    // The record after the removed one moved up, and the index knows it.
    int32_t n703 = 0;
    ASSERT_TRUE(FindAccount(ds(), 703, &n703));
    // Record numbers start at 1 and 703 was appended last, so it was record number accounts; with
    // 700 gone it is one lower.
    EXPECT_EQ(n703, accounts - 1);
    PickList picks;
    // The name index must have dropped TRAVEL SHOWS and must still find POSTAGE.
    ListAccountsByKey(ds(), "TRAVE", picks);
    EXPECT_TRUE(picks.empty());
    ListAccountsByKey(ds(), "POSTA", picks);
    ASSERT_EQ(picks.size(), 1u);

    ClientRecord c;
    EXPECT_FALSE(FindClient(ds(), 500, c));
    ASSERT_TRUE(FindClient(ds(), 501, c));
    EXPECT_EQ(c.PurgeMark.str(), " ");
    EXPECT_EQ(ds().ClientCount, clients - 1);
    SupplierRecord s;
    EXPECT_FALSE(FindSupplier(ds(), 600, s));
    ASSERT_TRUE(FindSupplier(ds(), 601, s));
    EXPECT_EQ(s.PurgeMark.str(), " ");
    EXPECT_EQ(ds().SupplierCount, suppliers - 1);
    EXPECT_EQ(ds().EmployeeCount, employees - 1);
    EmployeeRecord last;
    // The count doubles as the number of the last record. Employee 201 was appended after 200 and
    // so has moved into the last place.
    ds().file(PrlFile).get(ds().EmployeeCount, last);
    EXPECT_EQ(int16_t(last.EmployeeNumber), 201);

    // The copies hold the files as they were.
    EXPECT_EQ(bytes("acc.bak"), acc);
    EXPECT_EQ(bytes("rcv.bak"), rcv);
    EXPECT_EQ(bytes("pyb.bak"), pyb);
    EXPECT_EQ(bytes("prl.bak"), prl);
}

TEST_F(Removal, NothingMarkedRewritesEveryFileUnchangedAndTheOnlyClientCanGo)
{
    const std::string acc = bytes("acc.dta"), pyb = bytes("pyb.dta");
    // Leave a single client, marked.
    ds().file(RcvFile).truncate(0);
    addClient(500, "ADAMS", 0, "X");
    LoadDataFiles(ds());
    EXPECT_TRUE(remove());
    // With nothing marked the account file comes out byte for byte the same, and its backup is
    // made all the same.
    EXPECT_EQ(bytes("acc.dta"), acc);
    EXPECT_EQ(bytes("acc.bak"), acc);
    EXPECT_EQ(bytes("pyb.dta"), pyb);
    // Removing the sole client leaves an empty file, not a missing one, and both client indexes
    // must be empty as well.
    EXPECT_EQ(bytes("rcv.dta"), "");
    EXPECT_EQ(ds().ClientCount, 0);
    EXPECT_EQ(ds().ClientIndex.size(), 0);
    EXPECT_EQ(ds().ClientNameIndex.size(), 0);
    ClientRecord c;
    EXPECT_FALSE(FindClient(ds(), 500, c));
}

TEST_F(Removal, CancelChangesNothing)
{
    addClient(500, "ADAMS", 0, "X");
    LoadDataFiles(ds());
    const std::string rcv = bytes("rcv.dta");
    agency.messages.expect(RemovalQuestion, Buttons::OKCancel, Icon::Stop, "Attention!", Answer::Cancel);
    EXPECT_FALSE(PurgeMarkedRecords(ds()));
    EXPECT_EQ(bytes("rcv.dta"), rcv);
    // No backup exists after Cancel, so the question has to come before the first copy is made.
    EXPECT_FALSE(std::filesystem::exists(agency.dir.file("rcv.bak")));
}

} // namespace
} // namespace vezna
