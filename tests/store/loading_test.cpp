/*
 * Loads data sets in a test folder and checks the files written, the record counts and the order
 * of the indexes. Most loading tests build an Agency, which brings a folder, a clock, expected
 * messages and a data set, and then call load(). A test that changes the files of a loaded set
 * from outside closes them first and loads again, and a message is announced with expect() before
 * the load that raises it. The sorting tests fill an index and its count by hand instead, sort it
 * by file number and compare it with a written-out order or a plain stable sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "store/dates.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"

namespace vezna {
namespace {

using test::Agency;

// The settings file dfl.dta is left out, so a test that walks this list has to handle it
// separately.
const char* const DataFileNames[] = {"acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta",
                                     "pyb.dta", "pyd.dta", "prl.dta", "prd.dta", "itn.dta"};

TEST(Loading, FirstUseInAnEmptyFolderCreatesTheDataSet)
{
    // The date is fixed because the year end written to the settings is worked out from today.
    Agency a({2024, 3, 15});
    a.load();

    struct Size {
        const char* file;
        long long bytes;
    } sizes[] = {
        {"dfl.dta", 811},      {"acc.dta", 43 * 890}, {"acd.dta", 0}, {"inv.dta", 0}, {"rcv.dta", 2 * 259},
        {"rcd.dta", 0},        {"pyb.dta", 2 * 214},  {"pyd.dta", 0}, {"prl.dta", 395}, {"prd.dta", 0},
        {"itn.dta", 0},
    };
    // size() gives -1 for a missing file, so a 0 here means that the file was created and is
    // empty.
    for (const auto& s : sizes) EXPECT_EQ(a.dir.size(s.file), s.bytes) << s.file;

    // Last day of the previous month, one year on: 28-02-25.
    const std::string dfl = a.bytes("dfl.dta");
    // A date key is year * 420 + month * 32 + day. The largest part below the year is 12 * 32 + 31
    // = 415, less than 420, so keys sort as dates do. Here it is 850500 + 64 + 28 = 850592.
    EXPECT_EQ(test::LongAt(dfl, 296), 2025 * 420 + 2 * 32 + 28);
    // The key fills bytes 296 to 299. Everything before and after it must be zero, so a first use
    // sets no other default.
    EXPECT_EQ(dfl.substr(0, 296), std::string(296, '\0'));
    EXPECT_EQ(dfl.substr(300), std::string(811 - 300, '\0'));

    EXPECT_EQ(a.ds.AccountCount, 43);
    EXPECT_EQ(a.ds.ClientCount, 2);
    EXPECT_EQ(a.ds.SupplierCount, 2);
    EXPECT_EQ(a.ds.EmployeeCount, 1);
    EXPECT_EQ(a.ds.DetailCount, 0);
    EXPECT_EQ(a.ds.InvoiceCount, 0);

    // The indexes hold the new records.
    ClientRecord c{};
    EXPECT_TRUE(FindClient(a.ds, 100, c));
    EXPECT_TRUE(FindClient(a.ds, 101, c));
    SupplierRecord s{};
    EXPECT_TRUE(FindSupplier(a.ds, 101, s));
    EXPECT_EQ(s.SupplierClass, "A");
    EXPECT_TRUE(FindAccount(a.ds, 680));
}

TEST(Loading, ASecondLoadChangesNoByte)
{
    Agency a;
    a.load();
    std::vector<std::string> before;
    for (const char* f : DataFileNames) before.push_back(a.bytes(f));
    before.push_back(a.bytes("dfl.dta"));

    // On this day the default year end would be 30-06-26, so a load that worked it out again would
    // show as a change in dfl.dta.
    a.clock.setDate(2025, 7, 1);
    a.load();
    size_t i = 0;
    for (const char* f : DataFileNames) EXPECT_EQ(a.bytes(f), before[i++]) << f;
    // After the loop i is 10, the place of dfl.dta, which was pushed last.
    EXPECT_EQ(a.bytes("dfl.dta"), before[i]);
    EXPECT_EQ(a.ds.AccountCount, 43);
}

TEST(Loading, ALostAccountFileGetsTheChartAgainButNoSamples)
{
    Agency a;
    a.load();
    // The files are closed before one is removed. With a handle still open the removal could fail,
    // or the old file could live on behind the handle, depending on the platform.
    a.ds.closeAll();
    std::filesystem::remove(a.dir.file("acc.dta"));
    a.load();
    // An empty account file is enough to bring the chart back, whether or not the settings file
    // exists: 43 records of 890 bytes, 38270 in all.
    EXPECT_EQ(a.dir.size("acc.dta"), 43 * 890);
    EXPECT_EQ(a.dir.size("rcv.dta"), 2 * 259);
    EXPECT_EQ(a.dir.size("prl.dta"), 395);
}

TEST(Loading, ALostSettingsFileAddsNoSamplesToFilesThatHoldRecords)
{
    Agency a;
    a.load();
    a.ds.closeAll();
    // Without dfl.dta the load counts as a first use, which offers samples to the client, supplier
    // and employee files. With prl.dta gone too, one of the three is empty and two hold records,
    // so the test sees a file that gets its sample beside files that must not grow.
    std::filesystem::remove(a.dir.file("dfl.dta"));
    std::filesystem::remove(a.dir.file("prl.dta"));
    a.load();
    EXPECT_EQ(a.dir.size("rcv.dta"), 2 * 259);
    EXPECT_EQ(a.dir.size("pyb.dta"), 2 * 214);
    EXPECT_EQ(a.dir.size("prl.dta"), 395); // empty again, so it gets its sample
    EXPECT_EQ(a.dir.size("acc.dta"), 43 * 890);
}

TEST(Loading, SettingsComeFromRecordOne)
{
    Agency a;
    a.load();
    // A file that somehow holds two records: record 1 is what every writer
    // writes, so it is the one that counts.
    DefaultsRecord second{};
    second.AgencyName = "STALE COPY";
    std::string dfl = a.bytes("dfl.dta");
    // The file holds the record just as it lies in memory, so its bytes can be appended as they
    // stand.
    dfl.append(reinterpret_cast<const char*>(&second), sizeof second);
    a.ds.closeAll();
    a.dir.writeBytes("dfl.dta", dfl);
    // This value is in neither record. If the load failed to read the settings, it would still be
    // there at the check below.
    a.ds.Defaults.AgencyName = "IN MEMORY";
    a.load();
    EXPECT_EQ(a.ds.DefaultsCount, 2);
    // Record 1 was written at first use with no name, and str() gives the full width of the field,
    // zero bytes included.
    EXPECT_EQ(a.ds.Defaults.AgencyName.str(), std::string(34, '\0'));
}

TEST(Loading, DefaultYearEnd)
{
    // The month is the one before today's, moved a year on, and its length is taken in the year it
    // lands in. From 15 March 2024 that is February 2025 with 28 days, although February 2024 had
    // 29. From 10 January 2000 it is December 1999 moved to December 2000, so the step back over
    // the new year must lower the year too.
    struct Case {
        DateTime today;
        const char* yearEnd;
    } cases[] = {
        {{2024, 3, 15}, "28-02-25"},
        {{2023, 3, 15}, "29-02-24"}, // that February has 29 days
        {{2026, 3, 1}, "28-02-27"},
        {{2027, 3, 31}, "29-02-28"},
        {{2000, 1, 10}, "31-12-00"},
        {{2024, 7, 31}, "30-06-25"},
        {{2024, 12, 5}, "30-11-25"},
        {{2024, 6, 2}, "31-05-25"},
    };
    for (const auto& c : cases) {
        Agency a(c.today);
        a.load();
        EXPECT_EQ(DateFromKey(a.ds.Defaults.YearEndKey), c.yearEnd)
            << c.today.day << "-" << c.today.month << "-" << c.today.year;
        // The text has only two digits for the year. Comparing the keys also checks the century.
        EXPECT_EQ(int32_t{a.ds.Defaults.YearEndKey}, DateKey(c.yearEnd));
    }
}

TEST(Loading, SizeWarningAboveThirtyThousandInvoices)
{
    for (int32_t count : {30000, 30001}) {
        Agency a;
        a.load();
        a.ds.closeAll();
        // Growing the file fills it with zero bytes, so the count comes from the size alone: 30001
        // * 621 = 18630621 bytes. Each blank record still gets its index entry.
        std::filesystem::resize_file(a.dir.file("inv.dta"), static_cast<uintmax_t>(count) * 621);
        if (count > 30000)
            a.messages.expect("File Size Excessive. Purge Soon", Buttons::OK, Icon::Exclamation, "Attention");
        a.load();
        EXPECT_EQ(a.ds.InvoiceCount, count);
        EXPECT_EQ(a.ds.InvoiceIndex.size(), count);
        EXPECT_TRUE(a.messages.done());
    }
}

TEST(Loading, AMissingDataFolderSaysWrongPathAndBuildsNoIndex)
{
    Agency a;
    a.load();
    // The bad folder is saved through the first agency, so that the second one reads it from a
    // settings file in the proper layout.
    a.ds.Defaults.DataDirectory = "NOSUCHDIR";
    WriteDefaults(a.ds);
    a.ds.closeAll();

    // This agency starts with nothing but the settings file, so whatever path it ends up with came
    // from there.
    test::Agency b;
    b.dir.writeBytes("dfl.dta", a.bytes("dfl.dta"));
    b.messages.expect("Wrong Path! Enter New Path in Default Settings", Buttons::OKCancel, Icon::Stop, "Attention");
    b.load();
    EXPECT_EQ(b.ds.AccountIndex.size(), 0);
    EXPECT_EQ(b.ds.ClientIndex.size(), 0);
    EXPECT_FALSE(FindAccount(b.ds, 100));
    // The settings stay as read, so that the settings window shows the path to mend.
    EXPECT_EQ(b.ds.Defaults.DataDirectory.trimmed(), "NOSUCHDIR");
    // The path in use gets a closing slash, while the settings field above keeps the text as it
    // was entered.
    EXPECT_EQ(b.ds.DataPath, "NOSUCHDIR/");
}

TEST(Loading, ADataFolderHoldsTheDataFiles)
{
    Agency a;
    // The folder exists but is empty. That leads to a question, where a missing folder gives the
    // wrong path message.
    std::filesystem::create_directory(a.dir.file("DATA"));
    DefaultsRecord d{};
    // The backslash is turned into a slash on the way in, so both the message and DataPath show
    // DATA/.
    d.DataDirectory = "DATA\\";
    a.dir.writeBytes("dfl.dta", std::string(reinterpret_cast<const char*>(&d), sizeof d));
    a.messages.expect("No Data Files in DATA/. Start a New Data Set There?", Buttons::YesNo, Icon::Question,
                      "Attention", Answer::Yes);
    a.load();
    EXPECT_EQ(a.ds.DataPath, "DATA/");
    EXPECT_EQ(a.dir.size("DATA/acc.dta"), 43 * 890);
    // Nothing may be created beside the settings file once a data folder is named.
    EXPECT_EQ(a.dir.size("acc.dta"), -1);
    // Not a first use: the settings file was there, so no samples.
    EXPECT_EQ(a.dir.size("DATA/rcv.dta"), 0);
}

TEST(IndexSort, KeepsRecordNumbersWithTheirKeys)
{
    Agency a;
    a.load();
    const int16_t keys[] = {105, 101, 103, 102, 104};
    a.ds.ClientIndex.clear();
    for (int i = 0; i < 5; ++i) a.ds.ClientIndex.push_back({i + 1, keys[i]});
    a.ds.ClientCount = 5;
    // The second argument is the file number, and 4 picks the client index. The sort covers
    // ClientCount entries, so the count has to be set together with the index.
    SortIndexByNumber(a.ds, 4);
    const int16_t sorted[] = {101, 102, 103, 104, 105};
    const int32_t records[] = {2, 4, 3, 5, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.ds.ClientIndex(i + 1).Number, sorted[i]);
        EXPECT_EQ(a.ds.ClientIndex(i + 1).RecordNo, records[i]);
    }
}

TEST(IndexSort, OneEntryAddedBehindAnOrderedIndexGoesAfterItsEqualKeys)
{
    Agency a;
    a.load();
    // In the first three cases all but the last entry are in order. In the first, record 5 with
    // key 103 goes behind records 2 and 3, which have the same key, and before record 4 with 105,
    // giving 1, 2, 3, 5, 4. The last case is out of order from the start and needs a full sort.
    struct Case {
        std::vector<int16_t> keys;
        std::vector<int32_t> records; // after sorting
    } cases[] = {
        {{101, 103, 103, 105, 103}, {1, 2, 3, 5, 4}},
        {{101, 103, 105, 100}, {4, 1, 2, 3}},
        {{101, 103, 105, 106}, {1, 2, 3, 4}},
        {{105, 101, 103, 102}, {2, 4, 3, 1}},
    };
    for (const auto& c : cases) {
        a.ds.SupplierIndex.clear();
        for (size_t i = 0; i < c.keys.size(); ++i)
            a.ds.SupplierIndex.push_back({static_cast<int32_t>(i + 1), c.keys[i]});
        a.ds.SupplierCount = static_cast<int32_t>(c.keys.size());
        SortIndexByNumber(a.ds, 6);
        std::vector<int32_t> records;
        int16_t last = 0;
        for (int32_t i = 1; i <= a.ds.SupplierCount; ++i) {
            records.push_back(a.ds.SupplierIndex(i).RecordNo);
            EXPECT_LE(last, a.ds.SupplierIndex(i).Number);
            last = a.ds.SupplierIndex(i).Number;
        }
        EXPECT_EQ(records, c.records);
    }
}

TEST(IndexSort, NamesSortByCharacterCodeOverTheCountOnly)
{
    Agency a;
    a.load();
    // The literal is split after \xC9 because the C of COLE is a hex digit and would be read as
    // part of the escape.
    const char* names[] = {"SMITH", "ADAMS", "smith", "\xC9" "COLE", "BAKER", "ZZZZZ"};
    a.ds.SupplierNameIndex.clear();
    for (int i = 0; i < 6; ++i) {
        NameIndexEntry e;
        e.RecordNo = i + 1;
        e.NameKey = names[i];
        a.ds.SupplierNameIndex.push_back(e);
    }
    a.ds.SupplierCount = 5; // the sixth entry lies past the count and stays put
    SortIndexByName(a.ds, 6);
    // Bytes compare as unsigned values: capitals, then small letters, then 0xC9. As signed
    // characters, 0xC9 would be negative and come first.
    const char* order[] = {"ADAMS", "BAKER", "SMITH", "smith", "\xC9" "COLE", "ZZZZZ"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.ds.SupplierNameIndex(i + 1).NameKey.str(), order[i]);
    SortIndexByName(a.ds, 7); // no name index: nothing happens
}

// The name order against a plain stable sort by memcmp, over keys from a few
// byte values in every position (so that equal keys and high bytes abound),
// both for a whole index out of order and for one entry added behind an index
// in order.
TEST(IndexSort, NameOrderIsTheStableByteOrderOfAPlainSort)
{
    Agency a;
    a.load();
    std::mt19937 rng(11);
    const unsigned char bytes[] = {0x00, ' ', 'A', 'Z', 'a', 0x7F, 0x80, 0xC9, 0xFF};
    auto randomEntry = [&](int32_t recordNo) {
        NameIndexEntry e;
        e.RecordNo = recordNo;
        for (char& c : e.NameKey.c) c = static_cast<char>(bytes[rng() % std::size(bytes)]);
        // Many keys share their first bytes, so the later bytes decide.
        if (rng() % 2) e.NameKey.c[0] = e.NameKey.c[1] = 'A';
        return e;
    };
    // memcmp compares unsigned bytes and goes on past a zero byte, which these keys can hold
    // anywhere. A string comparison would stop there.
    auto plainLess = [](const NameIndexEntry& x, const NameIndexEntry& y) {
        return std::memcmp(x.NameKey.c, y.NameKey.c, 5) < 0;
    };
    // Record numbers are compared along with the keys, since two equal keys in the wrong order
    // could not be told apart by key alone.
    auto order = [](const Index1<NameIndexEntry>& index) {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const NameIndexEntry& e : index.items()) out.emplace_back(e.RecordNo, std::string(e.NameKey.c, 5));
        return out;
    };
    for (int round = 0; round < 200; ++round) {
        const int32_t n = 1 + static_cast<int32_t>(rng() % 60);
        std::vector<NameIndexEntry> entries;
        for (int32_t i = 1; i <= n; ++i) entries.push_back(randomEntry(i));
        const bool oneAdded = round % 2 == 1;
        // Odd rounds leave just the last entry out of place. With a single entry the sorted range
        // is empty, which is allowed.
        if (oneAdded) std::stable_sort(entries.begin(), entries.end() - 1, plainLess);
        a.ds.InvoiceNameIndex.clear();
        // The index takes its copy before the entries are sorted below, so the sort under test
        // starts from the unsorted order.
        for (const NameIndexEntry& e : entries) a.ds.InvoiceNameIndex.push_back(e);
        a.ds.InvoiceCount = n;
        std::stable_sort(entries.begin(), entries.end(), plainLess);
        Index1<NameIndexEntry> expected;
        for (const NameIndexEntry& e : entries) expected.push_back(e);
        SortIndexByName(a.ds, 3);
        ASSERT_EQ(order(a.ds.InvoiceNameIndex), order(expected)) << "round " << round;
    }
}

// Invoices saved after a load join the name index behind it; a reader finds
// them in their places, after the equal keys before them and in record order
// among themselves, as a load of the same file would put them.
TEST(IndexSort, InvoicesSavedSinceTheLoadTakeTheirNamePlacesBeforeAnyRead)
{
    Agency a;
    a.load();
    // Puts the index in the state a load leaves: entries in record order, the count set, then both
    // sorts. An empty list gives an empty index with a count of 0.
    auto loadIndex = [&](const std::vector<std::string>& names) {
        a.ds.InvoiceIndex.clear();
        a.ds.InvoiceNameIndex.clear();
        int32_t recordNo = 0;
        for (const std::string& name : names) {
            ++recordNo;
            a.ds.InvoiceIndex.push_back({recordNo, 1000 + recordNo});
            NameIndexEntry e;
            e.RecordNo = recordNo;
            e.NameKey = name;
            a.ds.InvoiceNameIndex.push_back(e);
        }
        a.ds.InvoiceCount = recordNo;
        SortIndexByNumber(a.ds, 3);
        SortIndexByName(a.ds, 3);
    };
    auto order = [&] {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const NameIndexEntry& e : a.ds.InvoiceNameIndex.items())
            out.emplace_back(e.RecordNo, std::string(e.NameKey.c, 5));
        return out;
    };

    loadIndex({"SMITH", "BROWN", "SMITH"});
    const char* saved[] = {"ADAMS", "SMITH", "BROWN", "JONES", "ADAMS"};
    int32_t recordNo = 3;
    for (const char* name : saved) {
        ++recordNo;
        // The count is not raised here. The check for 8 below relies on these calls to do it.
        IndexNewInvoice(a.ds, recordNo, 1000 + recordNo, name);
    }
    // Saved names may still be waiting behind the ordered part, so this call has to come before
    // the index is read in name order.
    PlaceNewInvoiceNames(a.ds);
    // SMITH stands in loaded records 1 and 3 and in saved record 5, so it comes out as 1, 3, 5.
    // ADAMS was only saved, as records 4 and 8, and still goes to the front.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {4, "ADAMS"}, {8, "ADAMS"}, {2, "BROWN"}, {6, "BROWN"}, {7, "JONES"}, {1, "SMITH"}, {3, "SMITH"}, {5, "SMITH"}};
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(a.ds.InvoiceCount, 8);

    // Against a plain stable sort, over saves fewer and more than the entries
    // a save lets wait, onto loaded indexes of several sizes, empty included.
    std::mt19937 rng(5);
    // Each key is exactly five bytes long, KING with its blank included, because the comparison
    // below reads five bytes from each name.
    const char* keys[] = {"ADAMS", "BROWN", "JONES", "KING ", "SMITH", "\xC9" "COLE", "aaron"};
    for (int round = 0; round < 24; ++round) {
        std::vector<std::string> names;
        const int loaded = static_cast<int>(rng() % 40);
        for (int i = 0; i < loaded; ++i) names.push_back(keys[rng() % std::size(keys)]);
        loadIndex(names);
        // Every third round saves a single invoice, the others from 0 to 699, so the case with
        // nothing to place can come up as well.
        const int saves = round % 3 == 0 ? 1 : static_cast<int>(rng() % 700);
        for (int i = 0; i < saves; ++i) {
            names.push_back(keys[rng() % std::size(keys)]);
            const int32_t n = static_cast<int32_t>(names.size());
            IndexNewInvoice(a.ds, n, 1000 + n, names.back());
        }
        PlaceNewInvoiceNames(a.ds);
        std::vector<std::pair<int32_t, std::string>> plain;
        for (size_t i = 0; i < names.size(); ++i) plain.emplace_back(static_cast<int32_t>(i + 1), names[i]);
        std::stable_sort(plain.begin(), plain.end(), [](const auto& x, const auto& y) {
            return std::memcmp(x.second.data(), y.second.data(), 5) < 0;
        });
        ASSERT_EQ(order(), plain) << "round " << round;
    }
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

// A name's key is its first five bytes once the blanks around it are gone,
// blank-padded when shorter; a zero byte is no blank.
TEST(Loading, NameKeysAreTheTrimmedNamesFirstFiveBytes)
{
    Agency a;
    a.load();
    using namespace std::string_view_literals;
    // The names are string views because a plain C string would end at the first zero byte and
    // lose the Z of the last case. Blanks inside a name count towards the five: " A B C D" loses
    // its leading blank and gives "A B C".
    struct Case {
        std::string_view name, key;
    } cases[] = {
        {"SMITH AND SONS"sv, "SMITH"sv}, {"   BROWN"sv, "BROWN"sv}, {"  AB"sv, "AB   "sv},
        {"JO N"sv, "JO N "sv},           {""sv, "     "sv},         {" A B C D"sv, "A B C"sv},
        {"KING   "sv, "KING "sv},        {"\0\0Z"sv, "\0\0Z  "sv},
    };
    const int32_t samples = a.ds.ClientCount;
    for (size_t i = 0; i < std::size(cases); ++i) {
        ClientRecord c{};
        c.ClientNumber = static_cast<int16_t>(5000 + i);
        c.ClientName = cases[i].name;
        // The records go straight into the file behind the samples, with neither the count nor the
        // index touched. The load that follows has to find them and build their keys.
        a.ds.file(RcvFile).put(samples + 1 + static_cast<int32_t>(i), c);
    }
    a.load();
    ASSERT_EQ(a.ds.ClientCount, samples + static_cast<int32_t>(std::size(cases)));
    for (const NameIndexEntry& e : a.ds.ClientNameIndex.items()) {
        // The index is in name order, so an entry is matched to its case by record number: the
        // first record after the samples belongs to case 0.
        if (e.RecordNo <= samples) continue;
        const Case& c = cases[static_cast<size_t>(e.RecordNo - samples - 1)];
        EXPECT_EQ(e.NameKey.view(), c.key) << "record " << e.RecordNo;
    }
}

// An index far larger than a data set of a few years sorts as a small one
// does: equal keys in record order, every record number kept with its key.
TEST(IndexSort, ALargeIndexOutOfOrderSortsAsAPlainStableSort)
{
    Agency a;
    a.load();
    std::mt19937 rng(3);
    // Six letters in five places make 7776 possible names, about 38 entries for each, and the
    // 200000 possible numbers are fewer than the entries. Equal keys are therefore certain in both
    // indexes, and the order among them is tested.
    constexpr int32_t N = 300000;
    const char letters[] = {' ', 'A', 'B', 'M', 'Z', '\xC9'};
    std::vector<NameIndexEntry> names(N);
    std::vector<LongIndexEntry> numbers(N);
    for (int32_t i = 0; i < N; ++i) {
        names[static_cast<size_t>(i)].RecordNo = numbers[static_cast<size_t>(i)].RecordNo = i + 1;
        for (char& c : names[static_cast<size_t>(i)].NameKey.c) c = letters[rng() % std::size(letters)];
        // The cast comes before the subtraction, since the generator's result is unsigned and
        // would wrap round instead of going below zero.
        numbers[static_cast<size_t>(i)].Number = static_cast<int32_t>(rng() % 200000) - 100000;
    }
    // The indexes get copies, so the plain sorts below still start from the same unsorted entries.
    a.ds.InvoiceNameIndex.items() = names;
    a.ds.InvoiceIndex.items() = numbers;
    a.ds.InvoiceCount = N;
    SortIndexByNumber(a.ds, InvFile);
    SortIndexByName(a.ds, InvFile);
    std::stable_sort(names.begin(), names.end(), [](const NameIndexEntry& x, const NameIndexEntry& y) {
        return std::memcmp(x.NameKey.c, y.NameKey.c, 5) < 0;
    });
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](const LongIndexEntry& x, const LongIndexEntry& y) { return x.Number < y.Number; });
    for (int32_t i = 0; i < N; ++i) {
        const auto k = static_cast<size_t>(i);
        // ASSERT ends the test at the first difference, where EXPECT could report hundreds of
        // thousands.
        ASSERT_EQ(a.ds.InvoiceNameIndex.items()[k].RecordNo, names[k].RecordNo) << i;
        ASSERT_EQ(a.ds.InvoiceNameIndex.items()[k].NameKey.str(), names[k].NameKey.str()) << i;
        ASSERT_EQ(a.ds.InvoiceIndex.items()[k].RecordNo, numbers[k].RecordNo) << i;
        ASSERT_EQ(a.ds.InvoiceIndex.items()[k].Number, numbers[k].Number) << i;
    }
}

} // namespace
} // namespace vezna
