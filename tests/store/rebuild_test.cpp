// The copy a rebuild keeps of the file it replaces.
#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "store/rebuild.h"
#include "tests/store/maintenance_fixture.h"
#include "tests/support/tempfolder.h"

namespace vezna {
namespace {

namespace fs = std::filesystem;

dev_t DeviceOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_dev;
}

TEST(KeepCopy, ALinkWhereOneCanBeMadeElseACopiedFile)
{
    test::TempFolder here;
    const std::string live = here.file("acd.dta");
    test::WriteFileBytes(live, "old records");
    KeepCopy(live, here.file("acd.bak"));
    EXPECT_EQ(here.bytes("acd.bak"), "old records");
    EXPECT_EQ(fs::hard_link_count(live), 2u);

    // Across two file systems no link can be made: the copy is a file of its
    // own, and stays as it was when the live file changes.
    const std::string elsewhere = "/dev/shm/vezna-keepcopy-" + std::to_string(::getpid());
    fs::create_directory(elsewhere);
    const std::string copy = elsewhere + "/acd.bak";
    test::WriteFileBytes(copy, "an older copy");
    KeepCopy(live, copy);
    EXPECT_EQ(test::FileBytes(copy), "old records");
    // (Where the temporary folder lies on the same file system, a link was
    // made after all.)
    if (DeviceOf(elsewhere) != DeviceOf(here.path())) {
        EXPECT_EQ(fs::hard_link_count(copy), 1u);
        test::WriteFileBytes(live, "new records");
        EXPECT_EQ(test::FileBytes(copy), "old records");
    }
    EXPECT_FALSE(fs::exists(elsewhere + "/acd.cpy"));
    fs::remove_all(elsewhere);
}

} // namespace
} // namespace vezna
