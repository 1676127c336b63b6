// Two agency folders whose settings name one data folder: the second copy of
// the program is refused before it opens a file there, the lock follows the
// data folder when the settings change it, and a lock that cannot be made
// refuses the start instead of being skipped.
#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "platform/form.h"
#include "store/loading.h"
#include "tests/support/agency.h"

namespace vezna::test {
namespace {

namespace fs = std::filesystem;

// An agency folder whose settings name `dataFolder` (an absolute path).
struct Office {
    explicit Office(const std::string& dataFolder)
    {
        DefaultsRecord d{};
        d.AgencyName = "SUNNY TRAVEL";
        d.DataDirectory = dataFolder;
        d.YearEndKey = 2025 * 420 + 2 * 32 + 28;
        a.dir.writeBytes("dfl.dta", std::string(reinterpret_cast<const char*>(&d), sizeof d));
    }
    ~Office()
    {
        if (window) window->Main().Unload();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool start()
    {
        window = std::make_unique<Shell>(a.ds);
        window->EndProgram = [this] { ++ended; };
        return window->Start();
    }
    Agency a;
    std::unique_ptr<Shell> window;
    int ended = 0;
};

struct DataLock : ::testing::Test {
    void SetUp() override
    {
        for (const char* f : {"one", "two"}) fs::create_directory(shared.file(f));
        one = shared.file("one") + "/";
        two = shared.file("two") + "/";
        // The shared data folder holds a data set already.
        Agency seed;
        DefaultsRecord d{};
        d.DataDirectory = one;
        seed.dir.writeBytes("dfl.dta", std::string(reinterpret_cast<const char*>(&d), sizeof d));
        seed.messages.expect("No Data Files in " + one + ". Start a New Data Set There?", Buttons::YesNo,
                             Icon::Question, "Attention", Answer::Yes);
        seed.load();
        seed.ds.closeAll();
    }
    void TearDown() override { ui::Forms::UnloadAll(); }
    std::string bytes(const std::string& name) const { return shared.bytes(name); }

    TempFolder shared;
    std::string one, two;
};

TEST_F(DataLock, ASecondAgencyOnTheSameDataFolderIsRefused)
{
    Office first(one);
    ASSERT_TRUE(first.start());
    EXPECT_TRUE(first.a.ds.file(AccFile).isOpen());
    const std::string accounts = bytes("one/acc.dta"), clients = bytes("one/rcv.dta");

    Office second(one);
    second.a.messages.expect("Data Folder In Use! Another Copy Of The Program Has " + one + " Open", Buttons::OK,
                             Icon::Stop, "Attention");
    EXPECT_FALSE(second.start());
    EXPECT_TRUE(second.window->Refused());
    EXPECT_EQ(second.ended, 1);
    EXPECT_FALSE(second.a.ds.file(AccFile).isOpen());
    EXPECT_EQ(bytes("one/acc.dta"), accounts);
    EXPECT_EQ(bytes("one/rcv.dta"), clients);
    // Once the first copy ends, another may have the data folder.
    Office again(one);
    first.window->Main().Unload();
    first.window.reset();
    EXPECT_TRUE(again.start());
}

TEST_F(DataLock, TheLockFollowsTheDataFolderWhenTheSettingsChangeIt)
{
    Office first(one);
    ASSERT_TRUE(first.start());
    // The settings window's save: the new folder, then the data set loaded anew.
    first.a.ds.Defaults.DataDirectory = two;
    WriteDefaults(first.a.ds);
    first.a.messages.expect("No Data Files in " + two + ". Start a New Data Set There?", Buttons::YesNo,
                            Icon::Question, "Attention", Answer::Yes);
    LoadDataFiles(first.a.ds);
    EXPECT_EQ(first.a.ds.file(AccFile).path(), two + "acc.dta");

    Office onOne(one);
    EXPECT_TRUE(onOne.start());
    Office onTwo(two);
    onTwo.a.messages.expect("Data Folder In Use! Another Copy Of The Program Has " + two + " Open", Buttons::OK,
                            Icon::Stop, "Attention");
    EXPECT_FALSE(onTwo.start());
}

TEST_F(DataLock, ALockThatCannotBeMadeRefusesTheStart)
{
    // A folder where the lock file should be: nothing can lock there.
    {
        Office office(one);
        fs::create_directory(office.a.dir.file("vezna.lck"));
        office.a.messages.expect("The Agency Folder Cannot Be Locked: " + office.a.dir.file("vezna.lck") + ": " +
                                     std::strerror(EISDIR),
                                 Buttons::OK, Icon::Stop, "Vezna");
        EXPECT_FALSE(office.start());
        EXPECT_EQ(office.ended, 1);
        EXPECT_FALSE(office.a.ds.file(AccFile).isOpen());
    }
    {
        fs::create_directory(one + "vezna-data.lck");
        const std::string accounts = bytes("one/acc.dta");
        Office office(one);
        office.a.messages.expect("The Data Folder Cannot Be Locked: " + one + "vezna-data.lck: " + std::strerror(EISDIR),
                                 Buttons::OK, Icon::Stop, "Attention");
        EXPECT_FALSE(office.start());
        EXPECT_EQ(office.ended, 1);
        EXPECT_FALSE(office.a.ds.file(AccFile).isOpen());
        EXPECT_EQ(bytes("one/acc.dta"), accounts);
    }
}

} // namespace
} // namespace vezna::test
