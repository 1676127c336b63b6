// A change of the data set: what its reads see, what a discard leaves, what
// nesting means, that the bytes are those of plain writes, and what a full
// disk, a kill and the next start make of it.
#include <cerrno>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "store/counters.h"
#include "store/lookup.h"
#include "store/posting.h"
#include "store/transaction.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

using test::Agency;

using test::AccLen;
using test::AcdLen;
using test::DflLen;
using test::RcvLen;
const char* const DataFileNames[] = {"dfl.dta", "acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta",
                                     "pyb.dta", "pyd.dta", "prl.dta", "prd.dta", "itn.dta"};

std::map<std::string, std::string> DataFiles(const test::TempFolder& dir)
{
    std::map<std::string, std::string> files;
    for (const char* name : DataFileNames) files[name] = dir.bytes(name);
    return files;
}

ClientRecord Client(int16_t number, const char* name)
{
    ClientRecord c;
    ClearClientRecord(c);
    c.ClientNumber = number;
    c.ClientName = name;
    c.ClientClass = "I";
    return c;
}

// A ledger posting through the only road, with its journal number.
void Post(DataSet& ds, int16_t account, double amount, const char* side)
{
    int16_t journal = TakeJournalNumber(ds);
    ClearAccountDetailRecord(ds.Detail);
    ds.Detail.EntryDate = "12-03-24";
    PostLedgerLine(ds, account, amount, "12-03-24", side, "", "TEST", "REF", journal);
}

// Messages that only note what was shown.
struct NotedMessages final : Messages {
    Answer show(const std::string& text, Buttons, Icon, const std::string&) override
    {
        shown.push_back(text);
        return Answer::OK;
    }
    void beep() override {}
    std::vector<std::string> shown;
};

struct Change : ::testing::Test {
    void SetUp() override { a.load(); }
    Agency a;
};

TEST_F(Change, ReadsAndCountsSeeItsOwnWritesAndTheFilesOnlyTheCommit)
{
    const auto before = DataFiles(a.dir);
    RecordFile& rcv = a.ds.file(RcvFile);
    const int32_t clients = rcv.count();
    {
        Transaction tx(a.ds);
        EXPECT_EQ(rcv.add(Client(500, "FIRST")), clients + 1);
        EXPECT_EQ(rcv.add(Client(501, "SECOND")), clients + 2);
        EXPECT_EQ(rcv.count(), clients + 2);
        ClientRecord got;
        rcv.get(clients + 1, got);
        EXPECT_EQ(got.ClientName.trimmed(), "FIRST");
        // A posting reads back the account it wrote: twice to one account adds up.
        Post(a.ds, 120, 10, "D");
        Post(a.ds, 120, 5, "D");
        int32_t recordNo = 0;
        ASSERT_TRUE(FindAccount(a.ds, 120, &recordNo));
        AccountRecord acc;
        a.ds.file(AccFile).get(recordNo, acc);
        EXPECT_DOUBLE_EQ(acc.DebitTotal, 15);
        // A range read over the end of the file takes the new records too.
        std::vector<ClientRecord> all(static_cast<size_t>(clients + 3));
        rcv.readRange(1, clients + 3, all.data());
        EXPECT_EQ(all[static_cast<size_t>(clients + 1)].ClientName.trimmed(), "SECOND");
        EXPECT_EQ(all[static_cast<size_t>(clients + 2)].ClientNumber, 0);
        EXPECT_EQ(DataFiles(a.dir), before) << "nothing reaches the files before the commit";
        tx.commit();
    }
    EXPECT_EQ(a.bytes("rcv.dta").size(), (clients + 2) * RcvLen);
    EXPECT_EQ(test::RecordAt(a.bytes("rcv.dta"), RcvLen, size_t(clients + 2)).substr(0, 6), "SECOND");
    // The file grew under the journal's hand; its count follows, and the next
    // record goes behind the committed ones.
    EXPECT_EQ(rcv.count(), clients + 2);
    EXPECT_EQ(a.ds.file(AcdFile).count(), 3);
    EXPECT_EQ(rcv.add(Client(502, "THIRD")), clients + 3);
    EXPECT_EQ(a.bytes("rcv.dta").size(), (clients + 3) * RcvLen);
    EXPECT_EQ(a.bytes("acd.dta").size(), 3 * AcdLen); // the placeholder and two lines
}

TEST_F(Change, LeftWithoutCommitLeavesFilesAndMemoryAsBefore)
{
    const auto before = DataFiles(a.dir);
    const DefaultsRecord settings = a.ds.Defaults;
    const int32_t clients = a.ds.ClientCount, lines = a.ds.DetailCount;
    const auto clientIndex = a.ds.ClientIndex.items();
    const auto clientNames = a.ds.ClientNameIndex.items();
    try {
        Transaction tx(a.ds);
        Post(a.ds, 100, 20, "D");
        a.ds.ClientCount = a.ds.file(RcvFile).add(Client(500, "AARON"));
        a.ds.ClientIndex.push_back({a.ds.ClientCount, 500});
        a.ds.RefundAmount = 12;
        throw FileError(ErrDeviceIO, "a read fails half way");
    } catch (const FileError&) {
    }
    EXPECT_EQ(DataFiles(a.dir), before);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&a.ds.Defaults), DflLen),
              std::string(reinterpret_cast<const char*>(&settings), DflLen));
    EXPECT_EQ(a.ds.ClientCount, clients);
    EXPECT_EQ(a.ds.DetailCount, lines);
    EXPECT_EQ(a.ds.RefundAmount, 0);
    ASSERT_EQ(a.ds.ClientIndex.size(), static_cast<int32_t>(clientIndex.size()));
    for (size_t i = 0; i < clientIndex.size(); ++i) {
        EXPECT_EQ(a.ds.ClientIndex.items()[i].RecordNo, clientIndex[i].RecordNo);
        EXPECT_EQ(a.ds.ClientNameIndex.items()[i].NameKey.view(), clientNames[i].NameKey.view());
    }
    EXPECT_EQ(a.ds.file(RcvFile).count(), clients);
    // The next change starts from the files as they are.
    Transaction tx(a.ds);
    Post(a.ds, 100, 20, "D");
    tx.commit();
    EXPECT_EQ(a.bytes("acd.dta").size(), 2 * AcdLen);
}

TEST_F(Change, InnerTransactionsJoinTheOutermost)
{
    const auto before = DataFiles(a.dir);
    {
        Transaction outer(a.ds);
        {
            Transaction inner(a.ds);
            Post(a.ds, 100, 20, "D");
            inner.commit();
        }
        EXPECT_EQ(DataFiles(a.dir), before) << "an inner commit writes nothing";
        Post(a.ds, 220, 20, "C");
        outer.commit();
    }
    EXPECT_EQ(a.bytes("acd.dta").size(), 3 * AcdLen);

    // An inner part given up gives up the whole change.
    const auto posted = DataFiles(a.dir);
    const int16_t journal = a.ds.Defaults.JournalNumber;
    Transaction outer(a.ds);
    Post(a.ds, 100, 20, "D");
    {
        Transaction inner(a.ds);
        Post(a.ds, 220, 20, "C");
    }
    try {
        outer.commit();
        FAIL() << "a change with a part given up was made";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), ErrDeviceIO);
    }
    EXPECT_EQ(DataFiles(a.dir), posted);
    EXPECT_EQ(int16_t(a.ds.Defaults.JournalNumber), journal);
}

// The same changes written plainly and through transactions give the same
// bytes in every file: appends, rewrites, a record written past the end, the
// settings, and postings that read back what they wrote.
TEST(ChangeBytes, SameAsPlainWrites)
{
    auto changes = [](DataSet& ds, bool inTransactions) {
        auto step = [&](const std::function<void()>& f) {
            if (!inTransactions) return f();
            Transaction tx(ds);
            f();
            tx.commit();
        };
        step([&] {
            Post(ds, 120, 100.25, "D");
            Post(ds, 440, 100.25, "C");
            Post(ds, 660, 7.5, "D"); // a sub-account: its totals account and current earnings too
        });
        step([&] {
            ds.file(RcvFile).add(Client(500, "BAKER"));
            ds.file(RcvFile).add(Client(501, "CARTER"));
            ds.file(RcvFile).put(1, Client(499, "ABLE"));
            ds.Defaults.NextInvoiceNumber = 1234;
            WriteDefaults(ds);
        });
        step([&] {
            ReceiptRecord r;
            ClearReceiptRecord(r);
            r.Amount = 5;
            ds.file(RcdFile).put(3, r); // two zero records before it
            r.Amount = 6;
            ds.file(RcdFile).add(r);
            Post(ds, 100, 5, "C");
        });
    };
    Agency plain, journaled;
    plain.load();
    journaled.load();
    ASSERT_EQ(DataFiles(plain.dir), DataFiles(journaled.dir));
    const int commits = journaled.ds.changes().commits();
    changes(plain.ds, false);
    changes(journaled.ds, true);
    const auto want = DataFiles(plain.dir), got = DataFiles(journaled.dir);
    for (const char* name : DataFileNames) EXPECT_EQ(got.at(name), want.at(name)) << name;
    EXPECT_EQ(journaled.ds.changes().commits(), commits + 3);
}

// A full disk at any write of a commit: nothing of the change is applied,
// memory is as before, and with room again the same change goes through.
TEST_F(Change, FullDiskAtAnyWriteAppliesNothing)
{
    const auto before = DataFiles(a.dir);
    auto change = [&] {
        Transaction tx(a.ds);
        Post(a.ds, 120, 50, "D");
        Post(a.ds, 440, 50, "C");
        a.ds.file(RcvFile).add(Client(500, "BAKER"));
        tx.commit();
    };
    int writes = 0;
    {
        Agency counting;
        counting.load();
        SetDiskSeam([&](const std::string&, size_t) {
            ++writes;
            return DiskFate{};
        });
        Transaction tx(counting.ds);
        Post(counting.ds, 120, 50, "D");
        Post(counting.ds, 440, 50, "C");
        counting.ds.file(RcvFile).add(Client(500, "BAKER"));
        tx.commit();
        SetDiskSeam(nullptr);
    }
    ASSERT_GT(writes, 5); // the journal, then the records of four files
    const int16_t journal = a.ds.Defaults.JournalNumber;
    const int journalBefore = ChangesInJournal(a.dir.file(ChangeJournalName));
    for (int failing = 1; failing <= writes; ++failing) {
        int n = 0;
        SetDiskSeam([&](const std::string&, size_t) { return ++n == failing ? DiskFate{ENOSPC} : DiskFate{}; });
        try {
            change();
            ADD_FAILURE() << "write " << failing << " failed and the change was made";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number(), ErrDiskFull) << failing;
        }
        SetDiskSeam(nullptr);
        EXPECT_EQ(DataFiles(a.dir), before) << "write " << failing;
        // Files put back to their old length count as long as they are.
        EXPECT_EQ(a.ds.file(AcdFile).count(), int32_t(before.at("acd.dta").size() / AcdLen)) << failing;
        EXPECT_EQ(a.ds.file(RcvFile).count(), int32_t(before.at("rcv.dta").size() / RcvLen)) << failing;
        EXPECT_EQ(a.ds.file(AccFile).count(), int32_t(before.at("acc.dta").size() / AccLen)) << failing;
        EXPECT_EQ(int16_t(a.ds.Defaults.JournalNumber), journal) << failing;
        EXPECT_EQ(ChangesInJournal(a.dir.file(ChangeJournalName)), journalBefore) << failing;
    }
    change();
    EXPECT_EQ(a.bytes("acd.dta").size(), 3 * AcdLen);
    EXPECT_EQ(int16_t(a.ds.Defaults.JournalNumber), AdvanceCounter(AdvanceCounter(journal, JournalNumberLimit, 1),
                                                          JournalNumberLimit, 1));
}

// The first start on a full disk creates nothing: no settings, no chart, no
// sample records. A later start with room makes the whole first use.
TEST(FirstUse, FullDiskCreatesNothingAndALaterStartCreatesAll)
{
    // The journal's write, the first record written to the files, one late.
    for (int failing : {1, 2, 40}) {
        test::TempFolder dir;
        {
            NotedMessages said;
            DataSet ds(dir.path());
            ds.messages = &said;
            int n = 0;
            SetDiskSeam([&](const std::string&, size_t) { return ++n >= failing ? DiskFate{ENOSPC} : DiskFate{}; });
            LoadDataFiles(ds);
            SetDiskSeam(nullptr);
            EXPECT_EQ(said.shown, std::vector<std::string>{"Error Number  61"}) << failing;
            for (const char* name : DataFileNames) EXPECT_EQ(dir.size(name), 0) << name << " " << failing;
            EXPECT_EQ(ds.AccountCount, 0) << failing;
            EXPECT_EQ(ds.AccountIndex.size(), 0) << failing;
            ds.closeAll();
        }
        NotedMessages said;
        DataSet ds(dir.path());
        ds.messages = &said;
        LoadDataFiles(ds);
        EXPECT_TRUE(said.shown.empty()) << failing;
        EXPECT_EQ(dir.size("acc.dta"), 43 * long(AccLen)) << failing;
        EXPECT_EQ(dir.size("dfl.dta"), long(DflLen)) << failing;
        EXPECT_GT(dir.size("rcv.dta"), 0) << failing;
        EXPECT_GT(dir.size("pyb.dta"), 0) << failing;
        EXPECT_GT(dir.size("prl.dta"), 0) << failing;
        EXPECT_NE(int32_t(ds.Defaults.YearEndKey), 0) << failing;
        EXPECT_EQ(ds.AccountCount, 43) << failing;
    }
}

// Runs `change` in a child process that is killed as the seam says, and
// returns how the child ended.
int RunKilled(const std::function<void()>& change, int killAt, bool torn)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int n = 0;
        SetDiskSeam([&](const std::string&, size_t bytes) {
            DiskFate fate;
            if (++n == killAt) fate.killAfter = torn ? bytes / 2 : 0;
            return fate;
        });
        change();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Killed at any write of a commit, the next start finds the change whole or
// not at all, says so when it completed one, and leaves the journal empty.
TEST(Recovery, KilledAtAnyWriteTheNextStartFindsTheChangeWholeOrNone)
{
    test::TempFolder dir;
    {
        DataSet ds(dir.path());
        LoadDataFiles(ds);
        ds.closeAll();
    }
    const auto before = DataFiles(dir);
    auto change = [&] {
        DataSet ds(dir.path());
        LoadDataFiles(ds);
        Transaction tx(ds);
        Post(ds, 120, 50, "D");
        Post(ds, 440, 50, "C");
        ds.file(RcvFile).add(Client(500, "BAKER"));
        tx.commit();
        ds.closeAll();
    };
    // The whole change, once, in a copy of the folder.
    std::map<std::string, std::string> after;
    {
        ASSERT_TRUE(WIFEXITED(RunKilled(change, 0, false)));
        after = DataFiles(dir);
        for (const auto& [name, bytes] : before) dir.writeBytes(name, bytes);
    }
    ASSERT_NE(after, before);
    int completed = 0;
    for (bool torn : {false, true}) {
        for (int k = 1;; ++k) {
            const int status = RunKilled(change, k, torn);
            NotedMessages said;
            DataSet ds(dir.path());
            ds.messages = &said;
            LoadDataFiles(ds);
            const auto now = DataFiles(dir);
            EXPECT_TRUE(now == before || now == after) << "killed at write " << k << (torn ? " (torn)" : "");
            EXPECT_EQ(ChangesInJournal(dir.file(ChangeJournalName)), 0) << k;
            if (!said.shown.empty()) {
                EXPECT_EQ(said.shown, std::vector<std::string>{"Interrupted Save Completed!"}) << k;
                EXPECT_EQ(now, after) << k;
                ++completed;
            }
            ds.closeAll();
            for (const auto& [name, bytes] : before) dir.writeBytes(name, bytes);
            if (WIFEXITED(status)) break; // past the last write
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << k;
        }
    }
    EXPECT_GT(completed, 0) << "no kill fell after the journal reached the disk";
}

// A write made outside a change after a commit is never overwritten by the
// commit's after-image when the journal is written again after a crash.
TEST(Recovery, AWriteOutsideAChangeIsNotUndoneByTheJournal)
{
    test::TempFolder dir;
    {
        DataSet ds(dir.path());
        LoadDataFiles(ds);
        ds.closeAll();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        DataSet ds(dir.path());
        LoadDataFiles(ds);
        {
            Transaction tx(ds);
            ds.file(RcvFile).put(1, Client(500, "IN A CHANGE"));
            tx.commit();
        }
        ds.file(RcvFile).put(1, Client(501, "WRITTEN LATER"));
        ::_exit(0); // ends without settling, as a crash would
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    DataSet ds(dir.path());
    LoadDataFiles(ds);
    EXPECT_EQ(test::RecordAt(dir.bytes("rcv.dta"), RcvLen, 1).substr(0, 13), "WRITTEN LATER");
}

// A journal that the start could not complete (the disk refused) holds
// images older than anything written after it: it is completed before the
// next write, and while the disk still refuses, that write is refused too.
TEST(Recovery, AJournalTheStartCouldNotCompleteIsCompletedBeforeTheNextWrite)
{
    test::TempFolder dir;
    {
        DataSet ds(dir.path());
        LoadDataFiles(ds);
        ds.closeAll();
    }
    auto endsWith = [](const std::string& path, const std::string& name) {
        return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
    };
    const pid_t child = ::fork();
    if (child == 0) {
        DataSet ds(dir.path());
        LoadDataFiles(ds);
        // Killed once the change is in the journal, before it reaches rcv.dta.
        SetDiskSeam([&](const std::string& path, size_t) {
            if (endsWith(path, "rcv.dta")) ::_exit(0);
            return DiskFate{};
        });
        Transaction tx(ds);
        ds.file(RcvFile).put(1, Client(500, "IN THE JOURNAL"));
        tx.commit();
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string rcvBefore = dir.bytes("rcv.dta");
    ASSERT_EQ(ChangesInJournal(dir.file(ChangeJournalName)), 1);

    auto refuseRcv = [&](const std::string& path, size_t) { return endsWith(path, "rcv.dta") ? DiskFate{ENOSPC} : DiskFate{}; };
    {
        NotedMessages said;
        DataSet ds(dir.path());
        ds.messages = &said;
        SetDiskSeam(refuseRcv);
        LoadDataFiles(ds);
        EXPECT_EQ(said.shown, std::vector<std::string>{"Error Number  61"});
        EXPECT_THROW(ds.file(RcvFile).put(1, Client(501, "WRITTEN AFTER")), FileError);
        EXPECT_EQ(dir.bytes("rcv.dta"), rcvBefore);
        EXPECT_EQ(ChangesInJournal(dir.file(ChangeJournalName)), 1);
        SetDiskSeam(nullptr);
        ds.file(RcvFile).put(1, Client(501, "WRITTEN AFTER"));
        EXPECT_EQ(ChangesInJournal(dir.file(ChangeJournalName)), 0);
        ds.closeAll();
    }
    NotedMessages said;
    DataSet ds(dir.path());
    ds.messages = &said;
    LoadDataFiles(ds);
    EXPECT_TRUE(said.shown.empty());
    EXPECT_EQ(test::RecordAt(dir.bytes("rcv.dta"), RcvLen, 1).substr(0, 13), "WRITTEN AFTER");
}

} // namespace
} // namespace vezna
