// Saving the data set and restoring it, plain and compressed: byte for byte
// round trips, saved sets that are not whole, and the agency's own folder.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "store/rebuild.h"
#include "store/saverestore.h"
#include "tests/store/maintenance_fixture.h"

namespace vezna {
namespace {

namespace fs = std::filesystem;

// The handler touches nothing but this counter, and volatile sig_atomic_t is the type a signal
// handler may write without racing the code it interrupts. The counter belongs to the whole
// process, so two watches alive at once would share it, and the later one would reset it.
volatile std::sig_atomic_t childSignals = 0;
void CountChild(int) { childSignals = childSignals + 1; }

// Counts the child processes that ended while it lives: any program run
// through a shell or started directly ends with a SIGCHLD here.
class NoChildProcess {
public:
    NoChildProcess()
    {
        // Zeroed before the handler goes in, so children that ended earlier are not charged to
        // this watch.
        childSignals = 0;
        struct sigaction sa {};
        sa.sa_handler = CountChild;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGCHLD, &sa, &old_);
    }
    // The action found at construction comes back here, so a child started after the watch's
    // block, such as the one Gunzip needs, no longer runs into the handler.
    ~NoChildProcess() { sigaction(SIGCHLD, &old_, nullptr); }
    int count() const { return childSignals; }

private:
    struct sigaction old_ {};
};

class SaveRestore : public test::MaintenanceTest {
protected:
    // Order matters: the base class prepares the data set first, the records are appended next,
    // and loading then counts them. The original bytes are read after loading, so whatever loading
    // itself writes belongs to them.
    void SetUp() override
    {
        test::MaintenanceTest::SetUp();
        // Some records in every file, so a file mixed up with another shows.
        append(InvFile, Invoice(1000, "10-11-23", "X", "11-11-23", "N"));
        append(ItnFile, Itinerary(1000));
        append(PydFile, Payable("10-12-23", "Y", 10, 0));
        append(RcdFile, Receipt("10-11-23", 1));
        append(AcdFile, Line("10-12-23", 120, 6));
        append(PrdFile, Pay("10-01-24", 100, 400));
        LoadDataFiles(ds());
        for (const char* f : SavedDataFiles) original[f] = bytes(f);
        // Saving does not create its destination; a missing folder is an error, as the failed-save
        // test below shows.
        fs::create_directory(saved());
    }
    std::string saved() const { return agency.dir.file("saved"); }
    std::string savedBytes(const std::string& name) const { return test::FileBytes(saved() + "/" + name); }
    // Every live file changed, so a restore shows.
    void changeEveryFile()
    {
        for (const char* f : SavedDataFiles) {
            RecordFile& file = ds().file(FileFor(f));
            // One full record of the file's own length goes after the last one. The file differs
            // from the original but is still a whole number of records, so it loads normally; the
            // invoice file, for example, then holds 2 records instead of 1.
            std::string record(static_cast<size_t>(file.recordLength()), 'Z');
            file.write(file.count() + 1, record.data());
        }
    }
    static int FileFor(const std::string& name)
    {
        const std::pair<const char*, int> files[] = {{"acc.dta", AccFile}, {"acd.dta", AcdFile}, {"rcv.dta", RcvFile},
                                                     {"rcd.dta", RcdFile}, {"pyb.dta", PybFile}, {"pyd.dta", PydFile},
                                                     {"prl.dta", PrlFile}, {"prd.dta", PrdFile}, {"inv.dta", InvFile},
                                                     {"dfl.dta", DflFile}, {"itn.dta", ItnFile}};
        for (const auto& [n, number] : files)
            if (name == n) return number;
        // A name missing from the table gives 0, and changeEveryFile would then ask the data set
        // for file 0. A name added to SavedDataFiles therefore needs a row here as well.
        return 0;
    }
    void expectLiveFiles(const std::map<std::string, std::string>& expected)
    {
        // at() throws when a name is missing from the map, where [] would quietly compare against
        // an empty string.
        for (const char* f : SavedDataFiles) EXPECT_EQ(bytes(f), expected.at(f)) << f;
    }
    std::map<std::string, std::string> liveFiles()
    {
        std::map<std::string, std::string> m;
        for (const char* f : SavedDataFiles) m[f] = bytes(f);
        return m;
    }

    std::map<std::string, std::string> original;
};

// Expands with the system's gunzip instead of the project's own code, so a compressed set is
// checked by an independent reader. If the pipe cannot be opened the result is empty, which fails
// the comparison with a file that has content.
std::string Gunzip(const std::string& path)
{
    const std::string command = "gunzip -c '" + path + "'";
    FILE* p = ::popen(command.c_str(), "r");
    std::string out;
    if (!p) return out;
    char buf[65536];
    // Appended by the count read, not as a C string, because records may contain zero bytes.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
    return out;
}

TEST_F(SaveRestore, RoundTripsByteForBytePlainAndCompressed)
{
    // Both rounds compare with the same original bytes. The plain round ends with the live files
    // restored, so the compressed round saves the same content.
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        {
            NoChildProcess watch;
            SaveDataFiles(ds(), saved(), compressed);
            EXPECT_EQ(watch.count(), 0);
        }
        for (const char* f : SavedDataFiles) {
            const std::string name = SavedName(f, compressed);
            ASSERT_TRUE(fs::exists(saved() + "/" + name)) << name;
            EXPECT_FALSE(fs::exists(saved() + "/" + name + ".part")) << name;
            if (compressed) {
                // The names have three letters and a dot, so position 4 starts the extension:
                // acc.dta is saved as acc.dt_.
                EXPECT_EQ(name.substr(4), "dt_");
                EXPECT_EQ(Gunzip(saved() + "/" + name), original[f]) << name;
            } else {
                EXPECT_EQ(savedBytes(name), original[f]) << name;
            }
        }
        changeEveryFile();
        // Proves that the change took hold; without it a restore that did nothing would pass.
        ASSERT_NE(bytes("acd.dta"), original["acd.dta"]);
        {
            NoChildProcess watch;
            RestoreDataFiles(ds(), saved(), compressed);
            EXPECT_EQ(watch.count(), 0);
        }
        expectLiveFiles(original);
        // Loaded again from the restored files.
        EXPECT_EQ(ds().InvoiceCount, 1);
        // SetUp appended one detail line, and the record of Z's added since must not be counted.
        EXPECT_EQ(ds().DetailCount, 1);
        EXPECT_TRUE(ds().file(AcdFile).isOpen());
        // Files on their way in carry .rst in the agency's folder; none may stay behind after a
        // finished restore.
        for (const auto& entry : fs::directory_iterator(agency.dir.path()))
            EXPECT_NE(entry.path().extension(), ".rst") << entry.path();
    }
}

TEST_F(SaveRestore, ASavedSetThatIsNotWholeIsRefusedAndChangesNothing)
{
    // The plain and the compressed set share one folder because their extensions differ. Both are
    // taken before the live files change, so even one file restored by mistake would show against
    // the live bytes.
    SaveDataFiles(ds(), saved(), false);
    SaveDataFiles(ds(), saved(), true);
    changeEveryFile();
    const auto live = liveFiles();
    struct Case {
        const char* name;
        bool compressed;
        std::function<void(const std::string& path)> spoil;
        std::string message;
    };
    // Each row damages a single file. A settings file of 0 bytes would pass a check for whole
    // records, since 0 is a multiple of any length, so it has a refusal of its own. A gzip stream
    // ends in 8 bytes of checksum and length, so cutting 9 also takes a byte of the compressed
    // data. The last row expands to 105 bytes: one record of 75 and 30 bytes of another.
    const Case cases[] = {
        {"pyd.dta", false, [](const std::string& p) { fs::remove(p); }, "The saved set has no pyd.dta. Nothing was restored."},
        {"pyd.dt_", true, [](const std::string& p) { fs::remove(p); }, "The saved set has no pyd.dt_. Nothing was restored."},
        {"inv.dta", false, [](const std::string& p) { fs::resize_file(p, 621 + 300); },
         "inv.dta of the saved set is not a whole number of records. Nothing was restored."},
        {"dfl.dta", false, [](const std::string& p) { fs::resize_file(p, 0); },
         "dfl.dta of the saved set holds no settings. Nothing was restored."},
        // A compressed file cut short.
        {"acd.dt_", true, [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 9); },
         "acd.dt_ of the saved set cannot be expanded. Nothing was restored."},
        // Whole as a stream, but of a record and a half.
        {"rcd.dt_", true,
         [](const std::string& p) { test::WriteFileBytes(p, GzipBytes(std::string(75 + 30, 'R'))); },
         "rcd.dt_ of the saved set is not a whole number of records. Nothing was restored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = saved() + "/" + c.name;
        const std::string keep = fs::exists(path) ? savedBytes(c.name) : std::string();
        c.spoil(path);
        try {
            RestoreDataFiles(ds(), saved(), c.compressed);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "restored";
        } catch (const SaveRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        expectLiveFiles(live);
        EXPECT_TRUE(ds().file(AccFile).isOpen());
        for (const auto& entry : fs::directory_iterator(agency.dir.path()))
            EXPECT_NE(entry.path().extension(), ".rst") << entry.path();
        // The file goes back as it was, even when the case removed it, so the next case is refused
        // for its own damage alone.
        test::WriteFileBytes(path, keep);
    }
}

TEST_F(SaveRestore, TheAgencysOwnFolderIsNeitherDestinationNorSource)
{
    const auto live = liveFiles();
    // The same folder spelled differently: comparing the two paths as text would not notice it.
    const std::string same = agency.dir.path() + "/.";
    for (bool compressed : {false, true}) {
        EXPECT_THROW(SaveDataFiles(ds(), same, compressed), SaveRefused);
        EXPECT_THROW(RestoreDataFiles(ds(), agency.dir.path(), compressed), SaveRefused);
    }
    // Another name for the same folder is the same folder.
    const std::string link = agency.dir.file("saved/again");
    fs::create_directory_symlink(agency.dir.path(), link);
    EXPECT_THROW(SaveDataFiles(ds(), link, false), SaveRefused);
    expectLiveFiles(live);
    EXPECT_FALSE(fs::exists(agency.dir.file("acc.dt_")));

    // With a data folder set, the files opened there are the live ones: no
    // save goes there, but a set saved there and viewed may be restored.
    const std::string viewed = agency.dir.file("viewed");
    fs::create_directory(viewed);
    SaveDataFiles(ds(), viewed, false);
    ds().Defaults.DataDirectory = "viewed";  // below the program folder
    WriteDefaults(ds());
    LoadDataFiles(ds());
    // Confirms that loading moved to the viewed folder; otherwise the two checks below would be
    // about the wrong place.
    ASSERT_EQ(ds().file(AccFile).path(), viewed + "/acc.dta");
    EXPECT_THROW(SaveDataFiles(ds(), viewed, false), SaveRefused);
    // Accepted because the restore goes into the program folder, which is no longer the folder it
    // reads from.
    EXPECT_NO_THROW(RestoreDataFiles(ds(), viewed, false));
}

TEST_F(SaveRestore, AFailedSaveLeavesTheSetAlreadySaved)
{
    SaveDataFiles(ds(), saved(), false);
    const std::string acd = savedBytes("acd.dta");
    changeEveryFile();
    // The disk fills up at the ninth file.
    int writes = 0;
    DiskStepHook = [&](const char* step) {
        // Other steps do not advance the counter, because && stops at the name. Eight writes go
        // through and the ninth throws in place of the disk.
        if (std::string(step) == "write" && ++writes == 9) throw FileError(ErrDiskFull, "disk full");
    };
    try {
        SaveDataFiles(ds(), saved(), false);
        ADD_FAILURE() << "saved";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), ErrDiskFull);
        EXPECT_EQ(SaveErrorText(e.number()), "The disk is full.");
    }
    // The hook holds a reference to the local counter, so it must be gone before the test ends and
    // before the next save.
    DiskStepHook = nullptr;
    // The eight files written before the failure must also be the old ones: a saved set is never
    // left half new.
    for (const char* f : SavedDataFiles) {
        EXPECT_EQ(savedBytes(f), original[f]) << f;
        EXPECT_FALSE(fs::exists(saved() + "/" + f + ".part")) << f;
    }
    EXPECT_EQ(savedBytes("acd.dta"), acd);
    // A folder that does not exist.
    try {
        SaveDataFiles(ds(), agency.dir.file("nowhere"), true);
        ADD_FAILURE() << "saved";
    } catch (const RunError& e) {
        EXPECT_EQ(SaveErrorText(e.number()), "Path doesn't exist.");
    }
}

// The start of the program after a restore was killed: one stopped before
// its marker leaves the live files as they were and its restored files are
// removed; one stopped among its renames is finished.
TEST_F(SaveRestore, ARestoreKilledIsClearedAwayOrFinishedAtTheNextStart)
{
    SaveDataFiles(ds(), saved(), true);
    changeEveryFile();
    const auto live = liveFiles();
    const std::string marker = agency.dir.file("restore.run");
    // Counts the restored files not yet renamed into place; each comparison adds 0 or 1.
    auto waiting = [&] {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(agency.dir.path())) n += entry.path().extension() == ".rst";
        return n;
    };
    struct Case {
        const char* when;
        const char* step;  // killed at the n-th step of this name
        int nth;
        int waitingBeforeStart;
        bool markerBeforeStart;
        bool restored;
    };
    // The hook runs before its step. Killed at the 4th rename, 3 of the 11 files are in place and
    // 8 wait. The marker's creation is the first "create" step, so stopping there leaves all 11
    // waiting and no marker.
    const Case cases[] = {
        // acc, acd and rcv written, rcv not yet flushed.
        {"while writing the restored files", "sync file", 3, 3, false, false},
        {"with every restored file written", "create", 1, 11, false, false},
        // acc, acd and rcv renamed in, eight to go.
        {"among the renames", "rename", 4, 8, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Each case starts from the same changed files, closed while they are overwritten and then
        // loaded afresh.
        ds().closeAll();
        for (const auto& [name, content] : live) test::WriteFileBytes(agency.dir.file(name), content);
        LoadDataFiles(ds());

        const pid_t child = ::fork();
        if (child == 0) {
            int seen = 0;
            DiskStepHook = [&](const char* step) {
                // _exit ends the child at once, without destructors or exit handlers that could
                // tidy up, which is as near to a kill as the test needs. Status 3 tells this end
                // from the 0 of a restore that ran through.
                if (std::string(step) == c.step && ++seen == c.nth) ::_exit(3);
            };
            RestoreDataFiles(ds(), saved(), true);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "not stopped there";
        ds().closeAll();
        EXPECT_EQ(waiting(), c.waitingBeforeStart);
        EXPECT_EQ(fs::exists(marker), c.markerBeforeStart);

        {
            test::ScriptedMessages none;
            DataSet d(agency.dir.path());
            d.clock = &agency.clock;
            d.messages = &none;
            // A new data set plays the restarted program. The leftovers are settled before
            // loading, so that loading opens the files that are to stay.
            EXPECT_EQ(FinishInterruptedRestore(d), c.restored);
            LoadDataFiles(d);
            // The original has 1 invoice; the changed live file has 2, the second being the record
            // of Z's.
            EXPECT_EQ(d.InvoiceCount, c.restored ? 1 : 2);
            d.closeAll();
        }
        EXPECT_EQ(waiting(), 0);
        EXPECT_FALSE(fs::exists(marker));
        expectLiveFiles(c.restored ? original : live);
    }
}

// Numbers 64 and 52 share one text. A number without a text of its own, here 75, is shown itself,
// with two blanks before it.
TEST(SaveErrorTexts, OneTextForEachErrorNumber)
{
    const std::pair<int, const char*> cases[] = {
        {68, "Device unavailable."}, {71, "The disk is not ready."}, {61, "The disk is full."},
        {64, "That filename is illegal."}, {52, "That filename is illegal."}, {76, "Path doesn't exist."},
        {54, "Unable to open file"}, {55, "File already open."}, {62, "Nonstandard end-of-file marker,"},
        {75, "Error No.  75"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(SaveErrorText(n), text) << n;
}

} // namespace
} // namespace vezna
