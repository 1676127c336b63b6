// Purging the detail files: which records stay, their order, the indexes,
// the copies left behind, and the refusals that rewrite nothing.
#include <filesystem>

#include "store/maintenance.h"
#include "store/rebuild.h"
#include "tests/store/maintenance_fixture.h"

namespace vezna {
namespace {

using test::Key;

const char* const PurgeQuestion = "This Will Purge Selected Journal File(s)\nBackup Files and Print Reports Before Proceeding";
const char* const PaysQuestion = "This Will Purge Previous Year's Pays!\nPrint Reports and T4's Before Proceeding";

// purge() registers the questions a run will ask and then calls PurgeJournals; records() reads the
// rewritten file back through the data set. Tests that cancel or expect a further message register
// everything themselves and call PurgeJournals directly.
class Purge : public test::MaintenanceTest {
protected:
    PurgeEnd purge(const std::string& code, const std::string& date)
    {
        // Pays have a question of their own: "PR" asks only that one, "AL" asks the general one
        // and then the pays' one, and the other codes ask only the general one.
        if (code != "PR") agency.messages.expect(PurgeQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
        if (code == "PR" || code == "AL") agency.messages.expect(PaysQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
        return PurgeJournals(ds(), code, date);
    }
    template <class R>
    std::vector<R> records(int file)
    {
        std::vector<R> out(static_cast<size_t>(ds().file(file).count()));
        for (size_t i = 0; i < out.size(); ++i) ds().file(file).get(static_cast<int32_t>(i + 1), out[i]);
        return out;
    }
};

// Four conditions must hold together for an invoice to go: dated by the cut-off, paid "X",
// departed by the cut-off, and commission neither "Y" nor "Z". The first two rows meet them all,
// the next four fail one each, and the last is late in both its dates.
TEST_F(Purge, InvoicesGoOnlyWhenOldPaidDepartedAndOwingNoCommission)
{
    struct Case {
        const char* date;
        const char* paid;
        const char* depart;
        const char* commission;
        bool kept;
    };
    // Cut-off 31-12-23.
    const Case cases[] = {
        {"10-11-23", "X", "15-11-23", "N", false},  // old, paid, departed, nothing owed
        {"31-12-23", "X", "31-12-23", " ", false},  // on the cut-off day itself
        {"10-11-23", " ", "15-11-23", "N", true},   // unpaid
        {"10-11-23", "X", "05-01-24", "N", true},   // departs after the cut-off
        {"10-11-23", "X", "15-11-23", "Y", true},   // agent commission outstanding
        {"10-11-23", "X", "15-11-23", "Z", true},   // paid once, raised since
        {"01-01-24", "X", "02-01-24", "N", true},   // dated after the cut-off
    };
    // Rows get the numbers 1000 to 1006, each with an itinerary. The expected list follows the
    // table, but the counts and invoice numbers checked below are fixed for these seven rows and
    // must change with them.
    int32_t number = 1000;
    for (const Case& c : cases) {
        append(InvFile, Invoice(number, c.date, c.paid, c.depart, c.commission));
        append(ItnFile, Itinerary(number));
        ++number;
    }
    LoadDataFiles(ds());
    const std::string before = bytes("inv.dta");

    EXPECT_EQ(purge("IV", "31-12-23"), PurgeEnd::Completed);

    const auto invoices = records<InvoiceRecord>(InvFile);
    std::vector<int32_t> kept, expected;
    for (const auto& v : invoices) kept.push_back(int32_t{v.InvoiceNumber});
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].kept) expected.push_back(1000 + static_cast<int32_t>(i));
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(ds().InvoiceCount, 5);
    EXPECT_EQ(bytes("inv.bak"), before);
    // The indexes are those of the new file: a dropped invoice is not found,
    // a kept one is, at its new record number.
    InvoiceRecord found;
    int32_t recordNo = 0;
    EXPECT_FALSE(FindInvoice(ds(), 1000, found));
    ASSERT_TRUE(FindInvoice(ds(), 1006, found, &recordNo));
    // 1006 was record 7, and the two dropped invoices stood before it.
    EXPECT_EQ(recordNo, 5);
    EXPECT_EQ(ds().InvoiceNameIndex.size(), 5);
    EXPECT_EQ(std::string(ds().InvoiceNameIndex(1).NameKey.c, 5), "SMITH");
    // The itineraries follow their invoices.
    std::vector<int32_t> itineraries;
    for (const auto& r : records<ItineraryRecord>(ItnFile)) itineraries.push_back(int32_t{r.InvoiceNumber});
    // An itinerary is not judged by itself: it goes or stays with its invoice.
    EXPECT_EQ(itineraries, expected);
    ItineraryRecord itn;
    EXPECT_FALSE(FindItinerary(ds(), 1001, itn));
    EXPECT_TRUE(FindItinerary(ds(), 1002, itn));
    EXPECT_EQ(ds().ItineraryCount, 5);
}

// A payable is judged by date, status and open amounts together. An amount counts as open from
// somewhere between 0.004 and 0.006, whatever its sign, so a rounding remainder does not keep an
// item while -0.006 does. "T" and "X" items go even with an amount still on them.
TEST_F(Purge, PayablesReceiptsAndLedgerLinesByTheirRules)
{
    const PaymentRecord payables[] = {
        Payable("01-01-24", "N", 0, 0),        // after the cut-off: kept
        Payable("31-12-23", "N", 0, 0),        // settled: dropped
        Payable("10-12-23", "T", 50, 0),       // a payment: dropped
        Payable("10-12-23", "Y", 0.004, 0),    // open with nothing left: dropped
        Payable("10-12-23", "Y", 10, 0),       // open: kept
        Payable("10-12-23", "B", -0.006, 0),   // open airline item owing back: kept
        Payable("10-12-23", "M", 0, 0.006),    // commission income still owed: kept
        Payable("10-12-23", "X", 0, 5),        // deleted item: dropped
    };
    for (const auto& p : payables) append(PydFile, p);
    // Receipts go by date alone, and the cut-off day itself is purged. The amounts 1, 2 and 3
    // serve to tell the records apart afterwards, as the debits do for the ledger lines.
    append(RcdFile, Receipt("30-12-23", 1));
    append(RcdFile, Receipt("31-12-23", 2));
    append(RcdFile, Receipt("01-01-24", 3));
    append(AcdFile, Line("31-12-23", 0, 0));           // the placeholder line
    // An old line on 265 stays until it is remitted, while one on 120 goes by its date. That
    // leaves the lines with debits 4 and 7.
    append(AcdFile, Line("31-12-23", 265, 4, 0));      // sales tax still owed, on the cut-off
    append(AcdFile, Line("10-12-23", 265, 5, 100));    // remitted
    append(AcdFile, Line("10-12-23", 120, 6));
    append(AcdFile, Line("02-01-24", 120, 7));
    LoadDataFiles(ds());

    EXPECT_EQ(purge("PY", "31-12-23"), PurgeEnd::Completed);
    EXPECT_EQ(purge("RC", "31-12-23"), PurgeEnd::Completed);
    EXPECT_EQ(purge("LE", "31-12-23"), PurgeEnd::Completed);

    std::vector<std::string> statuses;
    for (const auto& p : records<PaymentRecord>(PydFile)) statuses.push_back(p.EntryDate.str() + p.Status.str());
    EXPECT_EQ(statuses, (std::vector<std::string>{"01-01-24N", "10-12-23Y", "10-12-23B", "10-12-23M"}));
    EXPECT_EQ(ds().PaymentCount, 4);
    std::vector<double> receipts;
    for (const auto& r : records<ReceiptRecord>(RcdFile)) receipts.push_back(double{r.Amount});
    EXPECT_EQ(receipts, std::vector<double>{3});
    EXPECT_EQ(ds().ReceiptCount, 1);
    std::vector<double> lines;
    for (const auto& l : records<AccountDetailRecord>(AcdFile)) lines.push_back(double{l.Debit});
    EXPECT_EQ(lines, (std::vector<double>{4, 7}));
    // The placeholder was dropped like any old line, so both counted lines are real ones.
    EXPECT_EQ(ds().DetailCount, 2);
}

TEST_F(Purge, PaysOfThisYearAndPaysToBeRemittedStayAndTotalsFollowThem)
{
    // Year-end set (28-02-25), today 15-03-24: the pays of 2024 stay,
    // whatever the cut-off, and so does a pay whose remittance is not made.
    append(PrdFile, Pay("10-12-23", 100, 500));
    append(PrdFile, Pay("20-12-23", 100, 300, "Y"));
    append(PrdFile, Pay("10-01-24", 100, 400));
    append(PrdFile, Pay("10-02-24", 100, 100));
    append(PrdFile, Pay("10-02-24", 101, 999));  // no such employee
    // Wrong totals are stored in the employee before the purge. If the purge only adjusted them,
    // traces of 12345 and 7 would remain; the 500 and 0 expected below show that they are summed
    // afresh from the pays.
    EmployeeRecord stale;
    ds().file(PrlFile).get(1, stale);
    stale.YtdNetPay = 12345;
    stale.YtdDeduction1 = 7;
    ds().file(PrlFile).put(1, stale);
    LoadDataFiles(ds());
    const std::string employeesBefore = bytes("prl.dta");

    // The cut-off lies before all these pays, yet the one of 10-12-23 is dropped: with a year-end
    // set, the date typed does not decide.
    EXPECT_EQ(purge("PR", "01-01-22"), PurgeEnd::Completed);

    std::vector<std::string> dates;
    for (const auto& p : records<PayRecord>(PrdFile)) dates.push_back(p.PayDate.str());
    // The pay for 101 stays although no employee has that number.
    EXPECT_EQ(dates, (std::vector<std::string>{"20-12-23", "10-01-24", "10-02-24", "10-02-24"}));
    EXPECT_EQ(ds().PayCount, 4);
    EmployeeRecord e;
    ds().file(PrlFile).get(1, e);
    // The 300 kept for its remittance belongs to 2023 and is left out of the totals.
    EXPECT_EQ(double(e.YtdNetPay), 500);  // 400 + 100 of 2024
    EXPECT_EQ(double(e.YtdGrossPay), 625);
    EXPECT_EQ(double(e.YtdPeriods), 2);
    EXPECT_EQ(double(e.YtdDeduction4), 4);
    EXPECT_EQ(double(e.YtdBenefit2), 6);
    EXPECT_EQ(double(e.YtdDeduction1), 0);
    EXPECT_EQ(bytes("prl.bak"), employeesBefore);
    EXPECT_EQ(ds().EmployeeCount, 1);
}

TEST_F(Purge, WithNoYearEndPaysGoByDateAndTotalsBecomeZero)
{
    // Without a year-end there is no year to protect or to sum. The cut-off alone decides, and the
    // totals become 0: neither the old 900 nor the 400 still on file counts in them.
    setYearEnd(0);
    append(PrdFile, Pay("10-12-23", 100, 500));
    append(PrdFile, Pay("10-01-24", 100, 400));
    EmployeeRecord e;
    ds().file(PrlFile).get(1, e);
    e.YtdNetPay = 900;
    ds().file(PrlFile).put(1, e);
    LoadDataFiles(ds());

    EXPECT_EQ(purge("PR", "31-12-23"), PurgeEnd::Completed);
    const auto pays = records<PayRecord>(PrdFile);
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0].PayDate.str(), "10-01-24");
    ds().file(PrlFile).get(1, e);
    EXPECT_EQ(double(e.YtdNetPay), 0);
}

TEST_F(Purge, AllPurgesEveryFileAndAPurgeTwiceKeepsTheFirstResultAsBackup)
{
    append(InvFile, Invoice(1000, "10-11-23", "X", "11-11-23", "N"));
    append(InvFile, Invoice(1001, "10-11-23", " ", "11-11-23", "N"));
    append(RcdFile, Receipt("10-11-23", 1));
    append(RcdFile, Receipt("10-01-24", 2));
    LoadDataFiles(ds());
    EXPECT_EQ(purge("AL", "31-12-23"), PurgeEnd::Completed);
    EXPECT_EQ(ds().InvoiceCount, 1);
    EXPECT_EQ(ds().ReceiptCount, 1);
    const std::string afterFirst = bytes("rcd.dta");
    // "AL" leaves a backup of all seven files, even those with no records to drop. prl.bak is
    // among them because purging pays also rewrites the employees' totals.
    for (const char* f : {"inv.bak", "itn.bak", "pyd.bak", "rcd.bak", "acd.bak", "prd.bak", "prl.bak"})
        EXPECT_TRUE(std::filesystem::exists(agency.dir.file(f))) << f;

    // The later cut-off takes the one receipt left. Each file has a single backup, so rcd.bak now
    // holds the outcome of the first purge and no longer the original records.
    EXPECT_EQ(purge("RC", "31-01-24"), PurgeEnd::Completed);
    EXPECT_EQ(ds().ReceiptCount, 0);
    EXPECT_EQ(bytes("rcd.bak"), afterFirst);
    // No new file is left beside the live ones.
    for (const auto& entry : std::filesystem::directory_iterator(agency.dir.path()))
        EXPECT_NE(entry.path().extension(), ".new") << entry.path();
}

TEST_F(Purge, RefusedDatesAndCancelsRewriteNothing)
{
    append(RcdFile, Receipt("10-11-23", 1));
    LoadDataFiles(ds());
    const std::string before = bytes("rcd.dta");
    auto& m = agency.messages;

    // One day after the year-end 28-02-25.
    m.expect(PurgeQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
    // The question comes before the date is looked at, so a refused date needs both expectations.
    m.expect("Date Exceeds Year-End", Buttons::OK, Icon::Stop, "Attention!");
    EXPECT_EQ(PurgeJournals(ds(), "RC", "01-03-25"), PurgeEnd::DateRefused);
    // An unusable date ends as Cancelled, while DateRefused stands for a good date past the
    // year-end. 1-1-24 lacks its leading zeros, and 31-02-24 is no day of the calendar.
    for (const char* date : {"", "        ", "32-01-24", "1-1-24", "31-02-24"}) {
        m.expect(PurgeQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
        m.expect("Enter A Valid Purge Date!", Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_EQ(PurgeJournals(ds(), "RC", date), PurgeEnd::Cancelled) << date;
    }
    m.expect(PurgeQuestion, Buttons::OKCancel, Icon::Stop, "Attention!", Answer::Cancel);
    EXPECT_EQ(PurgeJournals(ds(), "RC", "31-12-23"), PurgeEnd::Cancelled);
    // Cancelled at the pays' question: nothing of the pays changes.
    m.expect(PaysQuestion, Buttons::OKCancel, Icon::Stop, "Attention!", Answer::Cancel);
    EXPECT_EQ(PurgeJournals(ds(), "PR", "31-12-23"), PurgeEnd::Cancelled);
    EXPECT_EQ(bytes("rcd.dta"), before);
    // A backup comes only with a rewrite, so none may exist after refusals.
    EXPECT_FALSE(std::filesystem::exists(agency.dir.file("rcd.bak")));
    EXPECT_FALSE(std::filesystem::exists(agency.dir.file("prd.bak")));

    // The year-end date itself is accepted.
    EXPECT_EQ(purge("RC", "28-02-25"), PurgeEnd::Completed);
    EXPECT_EQ(ds().ReceiptCount, 0);
}

TEST_F(Purge, AFailedWriteIsReportedAndLeavesTheLiveFile)
{
    append(RcdFile, Receipt("10-11-23", 1));
    append(RcdFile, Receipt("10-01-24", 2));
    LoadDataFiles(ds());
    const std::string before = bytes("rcd.dta");
    // The disk fills up while the new file is written.
    DiskStepHook = [](const char* step) {
        // The other steps pass and only the writing fails. The new file is built beside the live
        // one, so the failure comes before anything live is replaced.
        if (std::string(step) == "write") throw FileError(ErrDiskFull, "disk full");
    };
    agency.messages.expect(PurgeQuestion, Buttons::OKCancel, Icon::Stop, "Attention!");
    agency.messages.expect("Error Number 61", Buttons::OK, Icon::Exclamation, "Attention!");
    const PurgeEnd end = PurgeJournals(ds(), "RC", "31-12-23");
    // The hook is global and would break the writes of later tests, so it is cleared before the
    // checks.
    DiskStepHook = nullptr;
    EXPECT_EQ(end, PurgeEnd::Failed);
    EXPECT_EQ(bytes("rcd.dta"), before);
    // The data set stays usable after the failure: the live file still answers with both records,
    // and no rcd.new is left behind.
    EXPECT_EQ(ds().file(RcdFile).count(), 2);
    EXPECT_FALSE(std::filesystem::exists(agency.dir.file("rcd.new")));
    EXPECT_FALSE(std::filesystem::exists(agency.dir.file("rcd.bak")));
}

} // namespace
} // namespace vezna
