// A purge, a removal, a year-end close and a restore, each stopped at every
// step that changes the disk: by killing the process there, and by a failed
// write there. Afterwards the data set loads, every file is wholly as before
// or wholly as after, and the ledger balances. Each runs twice: on a journal
// left empty by the load, and right after a posting whose change is still in
// the journal, not yet settled into the data files.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "store/maintenance.h"
#include "store/rebuild.h"
#include "store/saverestore.h"
#include "store/transaction.h"
#include "tests/store/maintenance_fixture.h"

namespace vezna {
namespace {

namespace fs = std::filesystem;
using test::Key;

constexpr int StoppedThere = 3;

struct Operation {
    const char* name;
    std::function<void(DataSet&)> run;
    // Files that must be all as before or all as after, once the program
    // has started again.
    std::vector<std::string> together = {};
    // Whether every account's balance stays the sum of its ledger lines (a
    // purge drops old lines and a close clears revenue and expense).
    bool linesStayWithAccounts = false;
};

// The journal the operation starts on.
enum class JournalBefore { Empty, HoldingAPosting };

// The sum of each account's ledger lines in the direction its balance rises
// (debits for assets and expenses, credits for the others), against its
// balance. Current earnings gets no lines of its own.
void ExpectAccountsEqualTheirLines(DataSet& ds)
{
    std::map<int16_t, double> lines;
    for (int32_t n = 1; n <= ds.file(AcdFile).count(); ++n) {
        AccountDetailRecord l;
        ds.file(AcdFile).get(n, l);
        lines[l.AccountNumber] += l.Debit - l.Credit;
    }
    for (int32_t n = 1; n <= ds.file(AccFile).count(); ++n) {
        AccountRecord a;
        ds.file(AccFile).get(n, a);
        if (a.AccountNumber == CurrentEarnings) continue;
        const bool debitRaises = a.AccountClass == "A" || a.AccountClass == "E";
        const double sum = lines[a.AccountNumber];
        EXPECT_NEAR(a.Balance, debitRaises ? sum : -sum, 1e-6) << "account " << a.AccountNumber;
    }
}

class CrashSafety : public test::MaintenanceTest {
protected:
    void SetUp() override
    {
        test::MaintenanceTest::SetUp();
        agency.clock.setDate(2024, 2, 15);
        setYearEnd(Key(2023, 12, 31));
        post(102, 440, 2400, "15-06-23");
        post(660, 220, 1000, "10-08-23");
        append(InvFile, Invoice(1000, "10-11-23", "X", "11-11-23", "N"));
        append(InvFile, Invoice(1001, "10-11-23", " ", "11-11-23", "N"));
        append(ItnFile, Itinerary(1000));
        append(RcdFile, Receipt("10-11-23", 1));
        append(RcdFile, Receipt("10-01-24", 2));
        append(PydFile, Payable("10-12-23", "N", 0, 0));
        append(PrdFile, Pay("10-12-23", 100, 500));
        append(PrdFile, Pay("10-01-24", 100, 400));
        ClientRecord c;
        ds().file(RcvFile).get(1, c);
        c.PurgeMark = "X";
        ds().file(RcvFile).put(1, c);
        // The saved set to restore is the data set as it stands now; the
        // live one moves on after it.
        fs::create_directory(savedSet());
        SaveDataFiles(ds(), savedSet(), true);
        post(102, 440, 100, "15-01-24");
        append(RcdFile, Receipt("20-01-24", 3));
        ds().closeAll();
        for (const char* f : SavedDataFiles) before[f] = bytes(f);
    }
    void post(int16_t debit, int16_t credit, double amount, const char* date) { Post(ds(), debit, credit, amount, date); }
    static void Post(DataSet& d, int16_t debit, int16_t credit, double amount, const char* date)
    {
        d.Detail.EntryDate = date;
        PostToAccount(d, debit, amount, date, "D", "", "TEST", "", 0);
        PostToAccount(d, credit, amount, date, "C", "", "TEST", "", 0);
    }
    // A sale posted as one change a moment before the operation starts.
    static void PostASale(DataSet& d)
    {
        Transaction tx(d);
        Post(d, 102, 440, 75.5, "14-02-24");
        tx.commit();
    }
    std::string savedSet() const { return spare.path() + "/saved"; }

    // A copy of the data set as it was before the operation.
    void freshCopy(const std::string& folder)
    {
        fs::remove_all(folder);
        fs::create_directory(folder);
        for (const char* f : SavedDataFiles) test::WriteFileBytes(folder + "/" + f, before.at(f));
    }
    // `arm` runs once the posting, if any, is made, right before the
    // operation: the stops count from there.
    static void RunIn(const std::string& folder, const Operation& op, const Clock& clock, JournalBefore journal,
                      const std::function<void()>& arm = {})
    {
        SilentMessages yes;
        DataSet d(folder);
        d.clock = &clock;
        d.messages = &yes;
        LoadDataFiles(d);
        if (journal == JournalBefore::HoldingAPosting) PostASale(d);
        if (arm) arm();
        op.run(d);
        d.closeAll();
    }
    std::map<std::string, std::string> filesIn(const std::string& folder) const
    {
        std::map<std::string, std::string> files;
        for (const char* f : SavedDataFiles) files[f] = test::FileBytes(folder + "/" + f);
        return files;
    }
    std::map<std::string, std::string> after(const Operation& op, JournalBefore journal)
    {
        const std::string folder = spare.path() + "/after";
        freshCopy(folder);
        RunIn(folder, op, agency.clock, journal, [&] {
            if (journal == JournalBefore::HoldingAPosting) {
                EXPECT_EQ(ChangesInJournal(folder + "/" + ChangeJournalName), 1) << "the posting is not in the journal";
            }
        });
        return filesIn(folder);
    }
    // The set as the operation finds it: as before, with the posting when
    // one is made first.
    std::map<std::string, std::string> starting(JournalBefore journal)
    {
        if (journal == JournalBefore::Empty) return before;
        const std::string folder = spare.path() + "/posted";
        freshCopy(folder);
        RunIn(folder, {"nothing", [](DataSet&) {}}, agency.clock, journal);
        return filesIn(folder);
    }
    // What a stop left, once the program has started again: each file old
    // or new, the set loading and balancing.
    void expectWholeFiles(const std::string& folder, const std::map<std::string, std::string>& oldFiles,
                          const std::map<std::string, std::string>& newFiles, const Operation& op)
    {
        const std::vector<std::string>& together = op.together;
        {
            SilentMessages yes;
            DataSet d(folder);
            d.clock = &agency.clock;
            d.messages = &yes;
            FinishInterruptedRestore(d);
            LoadDataFiles(d);
            FinishInterruptedClose(d);
            d.closeAll();
        }
        int olds = 0, news = 0;
        for (const std::string& f : together) {
            const std::string now = test::FileBytes(folder + "/" + f);
            olds += now == oldFiles.at(f);
            news += now == newFiles.at(f);
        }
        EXPECT_TRUE(olds == int(together.size()) || news == int(together.size()))
            << olds << " old and " << news << " new of the files that go together";
        for (const char* f : SavedDataFiles) {
            const std::string now = test::FileBytes(folder + "/" + f);
            EXPECT_TRUE(now == oldFiles.at(f) || now == newFiles.at(f)) << f << " is neither the old nor the new file";
        }
        test::ScriptedMessages none;
        DataSet d(folder);
        d.clock = &agency.clock;
        d.messages = &none;
        LoadDataFiles(d);
        EXPECT_NEAR(test::LedgerDifference(d), 0, 1e-6);
        EXPECT_GT(d.AccountCount, 40);
        if (op.linesStayWithAccounts) ExpectAccountsEqualTheirLines(d);
        d.closeAll();
    }
    // Calls `there` at the n-th step that changes the disk from now on: a
    // step the operation announces, or a write into a data file or the
    // journal.
    static void AtDiskStep(int n, const std::function<void()>& there)
    {
        auto steps = std::make_shared<int>(0);
        DiskStepHook = [=](const char*) {
            if (++*steps == n) there();
        };
        SetDiskSeam([=](const std::string&, size_t) {
            if (++*steps == n) there();
            return DiskFate{};
        });
    }
    static void NoDiskSteps()
    {
        DiskStepHook = nullptr;
        SetDiskSeam(nullptr);
    }
    // Runs the operation in a child process that ends itself at disk step
    // `stop`; true when the operation finished before reaching it.
    bool killedAt(const std::string& folder, const Operation& op, JournalBefore journal, int stop)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            RunIn(folder, op, agency.clock, journal, [stop] { AtDiskStep(stop, [] { ::_exit(StoppedThere); }); });
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    void checkEveryStep(const Operation& op)
    {
        for (const JournalBefore journal : {JournalBefore::Empty, JournalBefore::HoldingAPosting})
            checkEveryStep(op, journal);
    }
    void checkEveryStep(const Operation& op, JournalBefore journal)
    {
        SCOPED_TRACE(op.name);
        SCOPED_TRACE(journal == JournalBefore::Empty ? "on an empty journal" : "right after a posting");
        const auto oldFiles = starting(journal);
        const auto newFiles = after(op, journal);
        if (journal == JournalBefore::HoldingAPosting) {
            EXPECT_NE(oldFiles.at("acc.dta"), before.at("acc.dta")) << "the posting changed no account";
            EXPECT_NE(oldFiles.at("acd.dta"), before.at("acd.dta")) << "the posting wrote no ledger line";
        }
        const std::string folder = spare.path() + "/work";
        int stop = 1;
        for (; stop < 500; ++stop) {
            SCOPED_TRACE("killed at disk step " + std::to_string(stop));
            freshCopy(folder);
            const bool finished = killedAt(folder, op, journal, stop);
            expectWholeFiles(folder, oldFiles, newFiles, op);
            if (finished) break;
        }
        EXPECT_GT(stop, 5) << "too few steps to stop at";
        // The same steps failing in this process: reported, the temporary
        // files gone.
        for (int fail = 1; fail < stop; ++fail) {
            SCOPED_TRACE("failed at disk step " + std::to_string(fail));
            freshCopy(folder);
            try {
                RunIn(folder, op, agency.clock, journal,
                      [fail] { AtDiskStep(fail, [] { throw FileError(ErrDeviceIO, "failed here"); }); });
            } catch (const RunError&) {
                // A restore reports through its window; the others have
                // shown their message already.
            }
            NoDiskSteps();
            expectWholeFiles(folder, oldFiles, newFiles, op);
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string ext = entry.path().extension().string();
                EXPECT_TRUE(ext == ".dta" || ext == ".bak" || ext == ".tot" || ext == ".jnl") << entry.path();
            }
        }
    }

    test::TempFolder spare;
    std::map<std::string, std::string> before;
};

TEST_F(CrashSafety, PurgeOfAllDetailFiles)
{
    checkEveryStep({"purge", [](DataSet& d) { PurgeJournals(d, "AL", "31-12-23"); }});
}

TEST_F(CrashSafety, RemovalOfMarkedRecords)
{
    checkEveryStep({"removal", [](DataSet& d) { PurgeMarkedRecords(d); }, {}, true});
}

TEST_F(CrashSafety, YearEndClose)
{
    checkEveryStep({"close", [](DataSet& d) { YearEndClose(d); }, {"rcv.dta", "pyb.dta", "acc.dta", "prl.dta", "dfl.dta"}});
}

TEST_F(CrashSafety, Restore)
{
    const std::string source = savedSet();
    std::vector<std::string> all(SavedDataFiles.begin(), SavedDataFiles.end());
    checkEveryStep({"restore", [source](DataSet& d) { RestoreDataFiles(d, source, true); }, all, true});
}

TEST_F(CrashSafety, ASaveStoppedAnywhereLeavesNoMixedSet)
{
    // The set saved in SetUp is the old one; the live files make the new one.
    std::map<std::string, std::string> oldSet;
    for (const char* f : SavedDataFiles) oldSet[f] = GunzipBytes(test::FileBytes(savedSet() + "/" + SavedName(f, true)));
    const std::string live = spare.path() + "/live", target = spare.path() + "/target";
    freshCopy(live);
    bool finished = false;
    int stop = 1;
    for (; !finished && stop < 500; ++stop) {
        SCOPED_TRACE("killed at disk step " + std::to_string(stop));
        fs::remove_all(target);
        fs::copy(savedSet(), target);
        const pid_t child = ::fork();
        if (child == 0) {
            int steps = 0;
            DiskStepHook = [&](const char*) {
                if (++steps == stop) ::_exit(StoppedThere);
            };
            SilentMessages yes;
            DataSet d(live);
            d.clock = &agency.clock;
            d.messages = &yes;
            SaveDataFiles(d, target, true);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        finished = WEXITSTATUS(status) == 0;
        int olds = 0, news = 0, missing = 0;
        for (const char* f : SavedDataFiles) {
            const std::string path = target + "/" + SavedName(f, true);
            if (!fs::exists(path)) {
                ++missing;
                continue;
            }
            const std::string plain = GunzipBytes(test::FileBytes(path));
            if (plain == oldSet[f]) ++olds;
            if (plain == before.at(f)) ++news;
        }
        if (missing == 0) {
            EXPECT_TRUE(olds == 11 || news == 11) << olds << " old and " << news << " new files";
        }
        if (finished) {
            EXPECT_EQ(news, 11);
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(stop, 20);
}

} // namespace
} // namespace vezna
