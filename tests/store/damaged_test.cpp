// Loading an agency folder whose files were damaged: cut short, padded,
// garbage, a folder in a file's place, a data folder named with stray bytes
// or holding nothing, files too large to index. Loading never aborts, says
// what it found, and changes no data file except as it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>

#include "store/dates.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/posting.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

using test::Agency;
namespace fs = std::filesystem;

using test::DflLen;

struct DataFile {
    const char* name;
    size_t length;
    int number;
};
const DataFile DataFiles[] = {
    {"acc.dta", test::AccLen, AccFile}, {"acd.dta", test::AcdLen, AcdFile}, {"inv.dta", test::InvLen, InvFile},
    {"rcv.dta", test::RcvLen, RcvFile}, {"rcd.dta", test::RcdLen, RcdFile}, {"pyb.dta", test::PybLen, PybFile},
    {"pyd.dta", test::PydLen, PydFile}, {"prl.dta", test::PrlLen, PrlFile}, {"prd.dta", test::PrdLen, PrdFile},
    {"itn.dta", test::ItnLen, ItnFile}};

std::string Bytes(const DefaultsRecord& d) { return std::string(reinterpret_cast<const char*>(&d), sizeof d); }

// An agency in use: its settings carry a name, an access code, counters and
// a rate, and its files hold records.
DefaultsRecord AgencyInUse(Agency& a)
{
    a.load();
    DefaultsRecord& d = a.ds.Defaults;
    d.AgencyName = "SUNNY TRAVEL";
    d.AccessCode = "OPEN";
    d.JournalNumber = 1234;
    d.NextInvoiceNumber = 4321;
    d.FodExchangeRate = 1.25f;
    WriteDefaults(a.ds);
    InvoiceRecord inv{};
    ClearInvoiceRecord(inv);
    inv.InvoiceNumber = 4321;
    inv.PassengerName = "SMITH";
    a.ds.file(InvFile).add(inv);
    a.ds.closeAll();
    return d;
}

TEST(DamagedFolder, ASettingsFileCutShortIsKeptAndNeverReplaced)
{
    const char* const Damaged = "The Settings File dfl.dta Is Damaged. Check Default Settings";
    // Cut inside the counters, after the agency name and access code, and one
    // byte short of whole.
    for (size_t cut : {size_t{1}, size_t{220}, size_t{275}, DflLen - 1}) {
        Agency a;
        const DefaultsRecord whole = AgencyInUse(a);
        const std::string kept = Bytes(whole).substr(0, cut);
        a.dir.writeBytes("dfl.dta", kept);
        const std::string clients = a.bytes("rcv.dta");

        a.messages.expect(Damaged, Buttons::OK, Icon::Exclamation, "Attention");
        a.load();
        // Nothing written: not the settings, not first-use samples.
        EXPECT_EQ(a.bytes("dfl.dta"), kept) << cut;
        EXPECT_EQ(a.bytes("rcv.dta"), clients) << cut;
        EXPECT_EQ(a.ds.DefaultsCount, 1);
        // What is there is read; the rest is zero bytes.
        std::string expected = kept + std::string(DflLen - cut, '\0');
        EXPECT_EQ(Bytes(a.ds.Defaults), expected) << cut;
        if (cut >= 221) {
            EXPECT_EQ(a.ds.Defaults.AccessCode.trimmed(), "OPEN") << cut;
            EXPECT_EQ(a.ds.Defaults.AgencyName.trimmed(), "SUNNY TRAVEL") << cut;
        }
        if (cut >= 273) {
            EXPECT_EQ(int16_t{a.ds.Defaults.JournalNumber}, 1234);
        }
        // First use did not run again: the year-end is what the bytes hold.
        EXPECT_EQ(int32_t{a.ds.Defaults.YearEndKey}, cut >= 300 ? int32_t{whole.YearEndKey} : 0) << cut;
        EXPECT_EQ(a.ds.InvoiceCount, 1);

        // The next save writes it whole.
        WriteDefaults(a.ds);
        EXPECT_EQ(a.bytes("dfl.dta"), expected);
    }
}

TEST(DamagedFolder, AnEmptySettingsFileIsAFirstUse)
{
    Agency a;
    a.dir.writeBytes("dfl.dta", "");
    a.load();
    EXPECT_EQ(a.dir.size("dfl.dta"), 811);
    EXPECT_NE(int32_t{a.ds.Defaults.YearEndKey}, 0);
    EXPECT_EQ(a.dir.size("rcv.dta"), 2 * 259);
}

TEST(DamagedFolder, TheDataFolderNameEndsAtItsFirstZeroOrControlByte)
{
    const struct {
        std::string stored;
        std::string path;
    } cases[] = {
        {std::string("sub\0xyz", 7), "sub/"},
        {"sub\x01zz", "sub/"},
        {std::string(" sub \0 x", 8), "sub/"},
        {"sub\tdir", "sub/"},
        {std::string("\0sub", 4), ""},
        {"\x1f", ""},
    };
    for (const auto& c : cases) {
        Agency a;
        fs::create_directory(a.dir.file("sub"));
        DefaultsRecord d{};
        std::memcpy(d.DataDirectory.c, c.stored.data(), c.stored.size());
        a.dir.writeBytes("dfl.dta", Bytes(d));
        if (!c.path.empty())
            a.messages.expect("No Data Files in sub/. Start a New Data Set There?", Buttons::YesNo, Icon::Question,
                              "Attention", Answer::Yes);
        a.load();
        EXPECT_EQ(a.ds.DataPath, c.path);
        // Ten files, each its own.
        for (const auto& f : DataFiles) EXPECT_EQ(a.ds.file(f.number).path(), a.dir.file(c.path + f.name));
        EXPECT_EQ(a.dir.size(c.path + "acc.dta"), 43 * 890);
        EXPECT_EQ(a.dir.size(c.path + "inv.dta"), 0);
        EXPECT_EQ(DataFolderText(d.DataDirectory.view()) + (c.path.empty() ? "" : "/"), c.path);
    }
}

TEST(DamagedFolder, AnEmptyDataFolderGetsANewDataSetOnlyWhenTheUserSaysSo)
{
    Agency a;
    fs::create_directory(a.dir.file("share"));
    DefaultsRecord d{};
    d.DataDirectory = "share";
    d.AgencyName = "SUNNY TRAVEL";
    a.dir.writeBytes("dfl.dta", Bytes(d));
    a.messages.expect("No Data Files in share/. Start a New Data Set There?", Buttons::YesNo, Icon::Question,
                      "Attention", Answer::No);
    a.load();
    EXPECT_TRUE(fs::is_empty(a.dir.file("share")));
    EXPECT_EQ(a.dir.size("acc.dta"), -1);
    EXPECT_THROW(a.ds.file(AccFile).count(), FileError);
    EXPECT_FALSE(FindAccount(a.ds, 100));
    EXPECT_EQ(a.bytes("dfl.dta"), Bytes(d));
}

TEST(DamagedFolder, AFailedOpenNamesTheFileAndWhyAndOpensNoDataFile)
{
    Agency a;
    AgencyInUse(a);
    const std::string accBefore = a.bytes("acc.dta");
    // A folder in a data file's place: every file from the first to the last.
    for (const char* name : {"acc.dta", "inv.dta", "itn.dta"}) {
        const std::string bytes = a.bytes(name);
        fs::remove(a.dir.file(name));
        fs::create_directory(a.dir.file(name));
        a.messages.expect("Cannot Open " + a.dir.file(name) + ": A Folder Stands In Its Place", Buttons::OK, Icon::Stop,
                          "Attention");
        a.load();
        for (const auto& f : DataFiles) EXPECT_FALSE(a.ds.file(f.number).isOpen()) << name << " " << f.name;
        EXPECT_TRUE(a.ds.file(DflFile).isOpen());
        EXPECT_FALSE(FindAccount(a.ds, 100));
        a.ds.closeAll();
        fs::remove(a.dir.file(name));
        a.dir.writeBytes(name, bytes);
    }
    EXPECT_EQ(a.bytes("acc.dta"), accBefore);

    // The settings file itself.
    const std::string dfl = a.bytes("dfl.dta");
    fs::remove(a.dir.file("dfl.dta"));
    fs::create_directory(a.dir.file("dfl.dta"));
    a.messages.expect("Cannot Open " + a.dir.file("dfl.dta") + ": A Folder Stands In Its Place", Buttons::OK,
                      Icon::Stop, "Attention");
    a.load();
    EXPECT_FALSE(a.ds.file(AccFile).isOpen());
    EXPECT_EQ(a.bytes("acc.dta"), accBefore);
}

TEST(DamagedFolder, ADataFolderThatIsAFileSaysWrongPath)
{
    Agency a;
    a.dir.writeBytes("notafolder", "x");
    DefaultsRecord d{};
    d.DataDirectory = "notafolder";
    a.dir.writeBytes("dfl.dta", Bytes(d));
    a.messages.expect("Wrong Path! Enter New Path in Default Settings", Buttons::OKCancel, Icon::Stop, "Attention");
    a.load();
    EXPECT_EQ(a.bytes("notafolder"), "x");
    EXPECT_FALSE(a.ds.file(AccFile).isOpen());
}

TEST(DamagedFolder, ATornLastRecordIsCopiedAsideBeforeAnythingIsAdded)
{
    for (const auto& f : DataFiles) {
        Agency a;
        AgencyInUse(a);
        std::string content = a.bytes(f.name);
        const size_t whole = content.size();
        const std::string tail = "TORN" + std::string(f.length / 2, 'x');
        a.dir.writeBytes(f.name, content + tail);

        a.messages.expect(std::string(f.name) + " Ends In A Torn Record. Its " + std::to_string(tail.size()) +
                              " Bytes Are Kept In " + a.dir.file(f.name) + ".torn",
                          Buttons::OK, Icon::Exclamation, "Attention");
        a.load();
        EXPECT_EQ(a.bytes(std::string(f.name) + ".torn"), tail) << f.name;
        EXPECT_EQ(a.bytes(f.name), content) << f.name;

        // The next record goes where the whole ones end, and the tail stays.
        const int n = static_cast<int>(whole / f.length) + 1;
        std::string record(f.length, 'R');
        EXPECT_EQ(a.ds.file(f.number).append(record.data()), n) << f.name;
        EXPECT_EQ(a.bytes(f.name), content + record) << f.name;
        EXPECT_EQ(a.bytes(std::string(f.name) + ".torn"), tail);

        // Torn again: a second copy beside the first, the first kept.
        a.ds.closeAll();
        a.dir.writeBytes(f.name, content + record + "AGAIN");
        a.messages.expect(std::string(f.name) + " Ends In A Torn Record. Its 5 Bytes Are Kept In " +
                              a.dir.file(f.name) + ".torn2",
                          Buttons::OK, Icon::Exclamation, "Attention");
        a.load();
        EXPECT_EQ(a.bytes(std::string(f.name) + ".torn"), tail);
        EXPECT_EQ(a.bytes(std::string(f.name) + ".torn2"), "AGAIN");
    }
}

TEST(DamagedFolder, AFileTooLargeToIndexIsNamedAndLeftClosed)
{
    const int32_t Limit = 1 << 20;
    // Sparse files: one record past the limit, and more records than a
    // 32-bit count holds.
    for (long long records : {static_cast<long long>(Limit) + 1, (1LL << 31) + 5}) {
        Agency a;
        AgencyInUse(a);
        const std::string clients = a.bytes("rcv.dta");
        fs::resize_file(a.dir.file("inv.dta"), static_cast<uintmax_t>(records) * 621);
        // The account file too: the default chart is not written over it.
        fs::resize_file(a.dir.file("acc.dta"), static_cast<uintmax_t>(records) * 890);
        const int32_t count = records > INT32_MAX ? INT32_MAX : static_cast<int32_t>(records);
        for (const char* name : {"acc.dta", "inv.dta"})
            a.messages.expect(a.dir.file(name) + " Holds " + std::to_string(count) +
                                  " Records, Too Many To Load. The File Stays Closed",
                              Buttons::OK, Icon::Exclamation, "Attention");
        a.load();
        EXPECT_EQ(a.ds.InvoiceCount, 0);
        EXPECT_EQ(a.ds.AccountCount, 0);
        EXPECT_FALSE(a.ds.file(InvFile).isOpen());
        EXPECT_FALSE(a.ds.file(AccFile).isOpen());
        InvoiceRecord inv{};
        EXPECT_FALSE(FindInvoice(a.ds, 4321, inv));
        EXPECT_FALSE(FindAccount(a.ds, 100));
        // The rest of the data set is there.
        EXPECT_EQ(a.ds.ClientCount, 2);
        EXPECT_EQ(a.bytes("rcv.dta"), clients);
        EXPECT_EQ(a.dir.size("inv.dta"), records * 621);
        EXPECT_EQ(a.dir.size("acc.dta"), records * 890);
    }
}

// Cut, padded and garbage copies of every file: loading says what it must and
// never aborts (the sanitizer build runs this too).
TEST(DamagedFolder, CutPaddedAndGarbageCopiesOfEveryFileLoad)
{
    std::mt19937 random(12);
    auto garbage = [&](size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(random());
        return s;
    };
    std::vector<DataFile> files(std::begin(DataFiles), std::end(DataFiles));
    files.push_back({"dfl.dta", DflLen, DflFile});
    for (const auto& f : files) {
        for (int kind = 0; kind < 3; ++kind) {
            Agency a;
            AgencyInUse(a);
            const std::string content = a.bytes(f.name);
            std::string damaged;
            if (kind == 0) damaged = content.substr(0, content.size() > 7 ? content.size() - 7 : 0);
            if (kind == 1) damaged = content + std::string(f.length + 3, ' ');
            const bool settings = f.name == std::string("dfl.dta");
            if (kind == 2) damaged = garbage(f.length * 3);
            // Garbage settings keep a blank data folder: a folder of random
            // bytes could name any folder of the machine.
            if (kind == 2 && settings) damaged.replace(235, 32, std::string(32, ' '));
            a.dir.writeBytes(f.name, damaged);
            const bool torn = damaged.size() % f.length != 0;
            if (torn && settings && damaged.size() < f.length)
                a.messages.expect("The Settings File dfl.dta Is Damaged. Check Default Settings", Buttons::OK,
                                  Icon::Exclamation, "Attention");
            if (torn && !settings)
                a.messages.expect(std::string(f.name) + " Ends In A Torn Record. Its " +
                                      std::to_string(damaged.size() % f.length) + " Bytes Are Kept In " +
                                      a.dir.file(f.name) + ".torn",
                                  Buttons::OK, Icon::Exclamation, "Attention");
            a.load();
            if (!settings) {
                EXPECT_EQ(a.dir.size(f.name), static_cast<long long>(damaged.size() / f.length * f.length));
            }
            EXPECT_TRUE(a.messages.done()) << f.name << " " << kind;
        }
    }
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

// The ledger never takes a NaN or an infinity: not as an amount, and not as
// the total that a huge amount would make of an account's stored one.
TEST(DamagedFolder, ThePostingRefusesAmountsThatAreNotFiniteBeforeItWrites)
{
    Agency a;
    a.load();
    int32_t recordNo = 0;
    ASSERT_TRUE(FindAccount(a.ds, 100, &recordNo));
    AccountRecord bank = a.ds.Account;
    bank.DebitTotal = 1.7e308;
    a.ds.file(AccFile).put(recordNo, bank);
    const std::string accounts = a.bytes("acc.dta"), ledger = a.bytes("acd.dta");
    const struct {
        int16_t account;
        double amount;
    } cases[] = {
        {440, std::numeric_limits<double>::quiet_NaN()},
        {440, std::numeric_limits<double>::infinity()},
        {440, -std::numeric_limits<double>::infinity()},
        {100, 1.7e308}, // the bank's debit total would overflow
    };
    for (const auto& c : cases) {
        a.ds.Detail = AccountDetailRecord{};
        a.ds.Detail.EntryDate = "10-03-24";
        try {
            PostToAccount(a.ds, c.account, c.amount, "10-03-24", "D", "", "TEST", "REF", 7);
            ADD_FAILURE() << c.amount << " was posted";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), 6) << c.amount;
        }
        EXPECT_EQ(a.bytes("acc.dta"), accounts) << c.amount;
        EXPECT_EQ(a.bytes("acd.dta"), ledger) << c.amount;
    }
}

} // namespace
} // namespace vezna
