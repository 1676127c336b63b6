// Where the program works: the agency folder picked from VEZNA_HOME or the
// home folder, made when missing, and the data set created inside it rather
// than in the folder the program was started from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/agencyfolder.h"
#include "store/dataset.h"
#include "store/loading.h"
#include "tests/support/agency.h"
#include "tests/support/tempfolder.h"

namespace vezna {
namespace {

namespace fs = std::filesystem;

TEST(AgencyFolder, IsVeznaHomeElseVeznaInTheHomeFolderMadeWhenMissing)
{
    test::TempFolder dir;
    const std::string home = dir.path() + "/home";
    const std::string chosen = dir.path() + "/books/agency";
    const struct {
        const char* veznaHome;
        const char* home;
        std::string folder;
    } cases[] = {
        {chosen.c_str(), home.c_str(), chosen},
        {chosen.c_str(), nullptr, chosen},
        {"", home.c_str(), home + "/Vezna"},
        {nullptr, home.c_str(), home + "/Vezna"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string error;
        EXPECT_EQ(AgencyFolder(c.veznaHome, c.home, error), c.folder);
        EXPECT_EQ(error, "");
        EXPECT_TRUE(fs::is_directory(c.folder));
    }
}

TEST(AgencyFolder, NoneWhenItCannotBeMade)
{
    test::TempFolder dir;
    const std::string file = dir.path() + "/taken";
    std::ofstream(file) << "x";
    std::string error;
    EXPECT_EQ(AgencyFolder(file.c_str(), nullptr, error), "");
    EXPECT_NE(error, "");
    error.clear();
    EXPECT_EQ(AgencyFolder(nullptr, "", error), "");
    EXPECT_EQ(error, "Neither VEZNA_HOME Nor HOME Is Set");
}

// Started from another folder, the first start makes its data set in the
// agency folder and leaves the starting folder empty.
TEST(AgencyFolder, TheDataSetIsMadeThereWhateverTheCurrentFolder)
{
    test::TempFolder dir;
    const std::string started = dir.path() + "/started";
    fs::create_directory(started);
    const fs::path before = fs::current_path();
    fs::current_path(started);
    std::string error;
    const std::string folder = AgencyFolder((dir.path() + "/home").c_str(), nullptr, error);
    {
        FixedClock clock({2024, 3, 15, 9, 0, 0});
        test::ScriptedMessages messages;
        DataSet ds(folder);
        ds.clock = &clock;
        ds.messages = &messages;
        LoadDataFiles(ds);
        ds.closeAll();
    }
    fs::current_path(before);
    for (const char* f : {"dfl.dta", "acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta", "pyb.dta", "pyd.dta",
                          "prl.dta", "prd.dta", "itn.dta"})
        EXPECT_TRUE(fs::exists(folder + "/" + f)) << f;
    EXPECT_EQ(fs::file_size(folder + "/dfl.dta"), 811u);
    EXPECT_TRUE(fs::is_empty(started));
}

} // namespace
} // namespace vezna
