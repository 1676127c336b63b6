#include <cerrno>

#include <gtest/gtest.h>

#include "store/dataset.h"
#include "store/loading.h"
#include "store/recordfile.h"
#include "store/wholefile.h"
#include "tests/support/tempfolder.h"

namespace vezna {
namespace {

TEST(RecordFile, CountsWholeRecordsAndAppendsAfterThem)
{
    test::TempFolder dir;
    // The five stray bytes are not counted. append puts record 3 at byte 20, over them, so the
    // file ends at 30.
    dir.writeBytes("x.dta", std::string(25, 'a')); // two records of 10 and a partial one
    RecordFile f;
    f.open(dir.file("x.dta"), 10);
    EXPECT_EQ(f.count(), 2);
    const char rec[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(f.append(rec), 3);
    EXPECT_EQ(dir.bytes("x.dta"), std::string(20, 'a') + "0123456789");
    EXPECT_EQ(f.count(), 3);
}

TEST(RecordFile, ReadsPastTheEndAsZeroBytesAndWritesByNumber)
{
    test::TempFolder dir;
    RecordFile f;
    f.open(dir.file("y.dta"), 4); // created empty
    EXPECT_EQ(f.count(), 0);
    // Record 2 starts at byte 4 of an empty file, so record 1 comes into being as zero bytes.
    f.write(2, "BBBB");
    EXPECT_EQ(dir.bytes("y.dta"), std::string(4, '\0') + "BBBB");
    char got[4] = {'x', 'x', 'x', 'x'};
    f.read(3, got);
    EXPECT_EQ(std::string(got, 4), std::string(4, '\0'));
    f.write(1, "AAAA");
    f.read(1, got);
    EXPECT_EQ(std::string(got, 4), "AAAA");
}

// The count is kept, not measured each time: every way the file's own
// writes change its length must move it, and a refused write must not.
TEST(RecordFile, CountFollowsEveryChangeOfItsLength)
{
    test::TempFolder dir;
    dir.writeBytes("w.dta", std::string(13, 'a')); // one record of 4, a torn one
    RecordFile f;
    f.open(dir.file("w.dta"), 4);
    EXPECT_EQ(f.count(), 3);
    f.write(2, "BBBB"); // inside the file: no change
    EXPECT_EQ(f.count(), 3);
    f.write(6, "FFFF"); // past the end: the gap reads as zero bytes
    EXPECT_EQ(f.count(), 6);
    EXPECT_EQ(f.append("GGGG"), 7);
    f.truncate(2);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(dir.bytes("w.dta"), "aaaaBBBB");
    SetDiskSeam([](const std::string&, size_t) { return DiskFate{ENOSPC}; });
    EXPECT_THROW(f.append("HHHH"), FileError);
    SetDiskSeam(nullptr);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.append("IIII"), 3);
    EXPECT_EQ(dir.bytes("w.dta"), "aaaaBBBBIIII");
    // Changed behind its back and told so, it measures again.
    dir.writeBytes("w.dta", std::string(40, 'z'));
    f.forgetLength();
    EXPECT_EQ(f.count(), 10);
    f.close();
    dir.writeBytes("w.dta", std::string(8, 'z'));
    f.open(dir.file("w.dta"), 4);
    EXPECT_EQ(f.count(), 2);
}

TEST(RecordFile, ClosedOrMissingFolderGivesTheOldErrorNumbers)
{
    test::TempFolder dir;
    RecordFile f;
    try {
        f.open(dir.file("nowhere/z.dta"), 4);
        FAIL() << "opened a file in a folder that does not exist";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), ErrPathNotFound);
    }
    try {
        (void)f.count();
        FAIL() << "counted a file that is not open";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), ErrBadFileNameOrNumber);
    }
}

TEST(RecordFile, ChosenRecordsAreReadInTheirOrderAcrossBlocks)
{
    // 5000 records of 4 bytes, record r holding the number r; the chosen
    // ones lie in one block, across block edges, far apart and past the end.
    test::TempFolder dir;
    std::string bytes;
    for (int32_t r = 1; r <= 5000; ++r) bytes.append(reinterpret_cast<const char*>(&r), 4);
    dir.writeBytes("n.dta", bytes);
    RecordFile f;
    f.open(dir.file("n.dta"), 4);
    const std::vector<int32_t> chosen = {1, 2, 2048, 2049, 2050, 4096, 4097, 4999, 5000, 5002, 9000};
    std::vector<std::pair<int32_t, int32_t>> got;
    ForEachChosenRecord<int32_t>(f, chosen, [&](int32_t recordNo, const int32_t& value) {
        got.emplace_back(recordNo, value);
    });
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {1, 1},       {2, 2},       {2048, 2048}, {2049, 2049}, {2050, 2050}, {4096, 4096},
        {4097, 4097}, {4999, 4999}, {5000, 5000}, {5002, 0},    {9000, 0},
    };
    EXPECT_EQ(got, expected);

    got.clear();
    ForEachChosenRecord<int32_t>(f, {}, [&](int32_t recordNo, const int32_t& value) {
        got.emplace_back(recordNo, value);
    });
    EXPECT_TRUE(got.empty());
}

TEST(DataPath, FollowsTheSettingsFolderField)
{
    // Outer blanks go, backslashes become slashes and one slash ends the path; a field starting
    // with a control byte counts as empty. The \x01 literal is split because ABC would be read as
    // more hex digits.
    struct Case {
        const char* typed;
        const char* path;
    } cases[] = {
        {"", ""},
        {"      ", ""},
        {"\x01" "ABC", ""},
        {"  /data/agency  ", "/data/agency/"},
        {"/data/agency/", "/data/agency/"},
        {"/data/agency\\", "/data/agency/"},
        {"ARCHIVE\\1996", "ARCHIVE/1996/"},
        {"ARCHIVE\\1996\\", "ARCHIVE/1996/"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormDataPath(c.typed), c.path) << "typed \"" << c.typed << "\"";
    // Kept out of the table because a const char* would end at the first zero byte.
    EXPECT_EQ(FormDataPath(std::string(32, '\0')), "");
}

TEST(DataPath, NamesDataFilesRelativeToTheCurrentFolder)
{
    DataSet ds("/agency");
    EXPECT_EQ(ds.dataFileName("acc.dta"), "/agency/acc.dta");
    // A relative DataPath goes under the set's folder, an absolute one replaces it, and
    // currentFileName ignores it.
    ds.DataPath = "ARCHIVE/";
    EXPECT_EQ(ds.dataFileName("acc.dta"), "/agency/ARCHIVE/acc.dta");
    ds.DataPath = "/other/";
    EXPECT_EQ(ds.dataFileName("acc.bak"), "/other/acc.bak");
    EXPECT_EQ(ds.currentFileName("pyx"), "/agency/pyx");
}

} // namespace
} // namespace vezna
