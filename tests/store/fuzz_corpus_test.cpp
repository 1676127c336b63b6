// The Qt-free procedures that read what a user types or a file holds, run
// over a fixed corpus: the hand-picked edges and a seeded run of random
// inputs. Each must return (never abort, never read outside its input) and
// keep the shape of its result; a load gives what the rules of loading say. The sanitizer build runs these too.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "store/amountwords.h"
#include "platform/keyfilter.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/numbers.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Texts: the edges, then random bytes of every length up to 40.
std::vector<std::string> TextCorpus()
{
    std::vector<std::string> c = {"",         " ",         "0",          "-",          ".",           "-.",
                                  "1e400",    "-1e400",    "nan",        "inf",        "99999999999", "2147483648",
                                  "-2147483649", "32768",  "31-02-24",   "29-02-24",   "29-02-23",    "00-00-00",
                                  "99-99-99", "1JAN",      "31DEC99",    "D",          "d",           "32",
                                  "0MAR",     "12-3",      "--",         "1.2.3",      "..5",         std::string(1, '\0'),
                                  std::string("1\0002", 3), "\xff\xfe", "  12  ",    "12345678901234567890"};
    std::mt19937 random(20240315);
    for (int n = 0; n < 2000; ++n) {
        std::string s(static_cast<size_t>(random() % 41), '\0');
        // Mostly digits, date punctuation and month letters, with any byte now and then.
        static const char pool[] = "0123456789-./ DJANFEBMRPYULGSOCTVD";
        for (char& ch : s) ch = random() % 8 == 0 ? static_cast<char>(random()) : pool[random() % (sizeof pool - 1)];
        c.push_back(s);
    }
    return c;
}

std::vector<double> NumberCorpus()
{
    std::vector<double> c = {0.0, -0.0, 0.005, -0.005, 0.0049999, 2.675, 1e-320, 99999999.995, 1e8, 2147483648.0,
                             -2147483649.0, 1e12, 1e19, 1e300, -1e300, Inf, -Inf, NaN,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    std::mt19937_64 random(7);
    for (int n = 0; n < 2000; ++n) {
        double v;
        const uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        c.push_back(v);
        c.push_back(static_cast<double>(static_cast<int64_t>(random() % 2000000000000LL) - 1000000000000LL) / 100);
    }
    return c;
}

TEST(FuzzCorpus, Dates)
{
    FixedClock clock({2024, 3, 15, 9, 0, 0});
    SilentMessages quiet;
    for (const std::string& t : TextCorpus()) {
        NumericValue(t);
        NumericValueReal(t);
        const int32_t key = DateKey(t);
        const std::string back = DateFromKey(key);
        EXPECT_LE(back.size(), 8u) << t;
        std::string typed = t;
        if (ExpandDate(typed, clock, DateKey("28-02-25"), quiet)) {
            // Up to three characters stand as typed, unchecked.
            if (TrimBlanks(typed).size() <= 3) continue;
            ASSERT_EQ(typed.size(), 8u) << t;
            // An accepted date names a real day: its key reads back as one.
            const std::string read = DateFromKey(DateKey(typed));
            std::string again = read;
            EXPECT_TRUE(ExpandDate(again, clock, 0, quiet)) << t << " read as " << read;
        } else {
            EXPECT_EQ(TrimBlanks(typed), "") << t;
        }
    }
    for (int32_t key : {0, -1, 1, 419, 420, 2024 * 420 + 12 * 32 + 31, INT32_MAX, INT32_MIN}) {
        EXPECT_LE(DateFromKey(key).size(), 8u) << key;
    }
}

TEST(FuzzCorpus, KeyFilter)
{
    for (int mode = -1; mode <= 20; ++mode)
        for (int key = -2; key <= 300; ++key)
            for (const FieldState f : {FieldState{0, 0, 0}, FieldState{5, 5, 0}, FieldState{5, 2, 3}, FieldState{3, 9, 9},
                                       FieldState{-1, -1, -1}}) {
                const KeyVerdict v = FilterKey(key, mode, f);
                EXPECT_TRUE(v.key == 0 || v.key == key || (key >= 'a' && key <= 'z') || key > 127) << mode << " " << key;
            }
}

TEST(FuzzCorpus, Formatters)
{
    for (double v : NumberCorpus()) {
        for (int width : {0, 1, 8, 12, 40}) {
            const std::string a = FormatAmount(v, width);
            const std::string s = FormatSingleAmount(static_cast<float>(v), width);
            const std::string r = FormatRate(v, width);
            EXPECT_GE(a.size(), static_cast<size_t>(width)) << v;
            EXPECT_GE(s.size(), static_cast<size_t>(width)) << v;
            EXPECT_GE(r.size(), static_cast<size_t>(width)) << v;
        }
        // Money that fits prints to the cent and reads back so.
        if (std::isfinite(v) && std::fabs(v) < 1e11) {
            EXPECT_NEAR(NumericValueReal(FormatAmount(v, 0)), v, 0.005 + std::fabs(v) * 1e-15) << v;
        }
        StoredWhole<int32_t>(v);
        StoredWhole<int16_t>(v);
    }
    for (int32_t n : {0, -1, 32767, -32768, INT32_MAX, INT32_MIN}) {
        FormatInteger(static_cast<int16_t>(n), 5);
        EXPECT_EQ(NumericValue(FormatLong(n, 12)), n);
    }
}

TEST(FuzzCorpus, AmountInWords)
{
    for (double v : NumberCorpus()) {
        double amount = v;
        if (AmountFitsCheck(v)) {
            const std::string line = AmountInWordsLine(amount);
            EXPECT_TRUE(line.empty() || line.size() == 75u) << v;
        } else {
            EXPECT_THROW(AmountInWordsLine(amount), RunError) << v;
        }
    }
}

// Random bytes in every file of an agency, the data folder of each settings
// record left blank (a folder of random bytes could name any folder of the
// machine). Each input states what a clean load of it gives, by the rules of
// loading: whole records counted, a torn tail kept aside and said, a short
// settings file said, the chart written into an empty account file, every
// index holding each record once under its key, in order.
struct FileUnderTest {
    const char* name;
    size_t length;
};
constexpr FileUnderTest DataFilesInOpenOrder[] = {
    {"acc.dta", test::AccLen}, {"acd.dta", test::AcdLen}, {"inv.dta", test::InvLen}, {"rcv.dta", test::RcvLen},
    {"rcd.dta", test::RcdLen}, {"pyb.dta", test::PybLen}, {"pyd.dta", test::PydLen}, {"prl.dta", test::PrlLen},
    {"prd.dta", test::PrdLen}, {"itn.dta", test::ItnLen}};
constexpr size_t DataDirectoryAt = 235, DataDirectoryWidth = 32;

// The first five characters of a name field, blanks at either end removed
// first when the rule trims, as the index key holds them (blank-filled).
std::string ExpectedNameKey(const std::string& record, size_t at, size_t width, bool trimmed)
{
    std::string name = record.substr(at, width);
    if (trimmed) {
        const size_t b = name.find_first_not_of(' ');
        name = b == std::string::npos ? "" : name.substr(b, name.find_last_not_of(' ') - b + 1);
    }
    name.resize(5, ' ');
    return name.substr(0, 5);
}

// `index` over the first `count` entries: each record 1..count once, each
// entry's key the one its record holds, the keys in ascending order.
template <class Entry, class KeyOf, class KeyOfRecord>
void ExpectIndex(const Index1<Entry>& index, int32_t count, const std::string& file, size_t length, KeyOf keyOf,
                 KeyOfRecord keyOfRecord, const std::string& what)
{
    ASSERT_GE(index.size(), count) << what;
    std::vector<bool> seen(static_cast<size_t>(count) + 1, false);
    for (int32_t i = 1; i <= count; ++i) {
        const Entry& e = index.items()[static_cast<size_t>(i - 1)];
        ASSERT_GE(e.RecordNo, 1) << what;
        ASSERT_LE(e.RecordNo, count) << what;
        EXPECT_FALSE(seen[static_cast<size_t>(e.RecordNo)]) << what << " record " << e.RecordNo << " twice";
        seen[static_cast<size_t>(e.RecordNo)] = true;
        EXPECT_EQ(keyOf(e), keyOfRecord(test::RecordAt(file, length, static_cast<size_t>(e.RecordNo))))
            << what << " entry " << i;
        if (i > 1) {
            EXPECT_LE(keyOf(index.items()[static_cast<size_t>(i - 2)]), keyOf(e)) << what << " entry " << i;
        }
    }
}

TEST(FuzzCorpus, Loading)
{
    using test::IntegerAt;
    using test::LongAt;
    const std::string blankFolder(DataDirectoryWidth, ' ');
    std::mt19937 random(99);
    for (int round = 0; round < 40; ++round) {
        test::Agency a;
        std::map<std::string, std::string> given;
        for (const char* name : {"dfl.dta", "acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta", "pyb.dta",
                                 "pyd.dta", "prl.dta", "prd.dta", "itn.dta"}) {
            std::string bytes(static_cast<size_t>(random() % 4000), '\0');
            for (char& c : bytes) c = static_cast<char>(random());
            if (std::string(name) == "dfl.dta")
                for (size_t at = DataDirectoryAt; at < bytes.size(); at += test::DflLen)
                    bytes.replace(at, std::min(DataDirectoryWidth, bytes.size() - at), blankFolder, 0,
                                  std::min(DataDirectoryWidth, bytes.size() - at));
            a.dir.writeBytes(name, bytes);
            given[name] = bytes;
        }
        const std::string inRound = "round " + std::to_string(round);
        const size_t dflSize = given["dfl.dta"].size();
        const bool firstUse = dflSize == 0;

        // What the first load says, in the order it opens the files.
        if (dflSize > 0 && dflSize < test::DflLen)
            a.messages.expect("The Settings File dfl.dta Is Damaged. Check Default Settings", Buttons::OK,
                              Icon::Exclamation, "Attention");
        for (const auto& f : DataFilesInOpenOrder) {
            const size_t tail = given[f.name].size() % f.length;
            if (tail != 0)
                a.messages.expect(std::string(f.name) + " Ends In A Torn Record. Its " + std::to_string(tail) +
                                      " Bytes Are Kept In " + a.dir.file(f.name) + ".torn",
                                  Buttons::OK, Icon::Exclamation, "Attention");
        }
        a.load();
        EXPECT_TRUE(a.messages.done()) << inRound;

        for (const auto& f : DataFilesInOpenOrder) {
            const std::string& was = given[f.name];
            const size_t whole = was.size() - was.size() % f.length;
            if (whole != was.size()) {
                EXPECT_EQ(a.bytes(std::string(f.name) + ".torn"), was.substr(whole)) << f.name;
            }
        }
        auto whole = [&](const char* name, size_t length) { return static_cast<int32_t>(given[name].size() / length); };
        // An empty account file takes the chart of 43; an empty client,
        // supplier or employee file takes its samples only at a first use.
        const int32_t accounts = whole("acc.dta", test::AccLen) == 0 ? 43 : whole("acc.dta", test::AccLen);
        auto sampled = [&](const char* name, size_t length, int32_t samples) {
            const int32_t n = whole(name, length);
            return firstUse && n == 0 ? samples : n;
        };
        const int32_t clients = sampled("rcv.dta", test::RcvLen, 2), suppliers = sampled("pyb.dta", test::PybLen, 2),
                      employees = sampled("prl.dta", test::PrlLen, 1);
        auto expectLoaded = [&](const std::string& when) {
            const DataSet& ds = a.ds;
            EXPECT_EQ(ds.DefaultsCount, dflSize < test::DflLen ? 1 : static_cast<int32_t>(dflSize / test::DflLen)) << when;
            EXPECT_EQ(ds.DataPath, "") << when;
            EXPECT_EQ(ds.AccountCount, accounts) << when;
            EXPECT_EQ(ds.DetailCount, whole("acd.dta", test::AcdLen)) << when;
            EXPECT_EQ(ds.InvoiceCount, whole("inv.dta", test::InvLen)) << when;
            EXPECT_EQ(ds.ClientCount, clients) << when;
            EXPECT_EQ(ds.ReceiptCount, whole("rcd.dta", test::RcdLen)) << when;
            EXPECT_EQ(ds.SupplierCount, suppliers) << when;
            EXPECT_EQ(ds.PaymentCount, whole("pyd.dta", test::PydLen)) << when;
            EXPECT_EQ(ds.EmployeeCount, employees) << when;
            EXPECT_EQ(ds.PayCount, whole("prd.dta", test::PrdLen)) << when;
            EXPECT_EQ(ds.ItineraryCount, whole("itn.dta", test::ItnLen)) << when;
            for (const auto& f : DataFilesInOpenOrder)
                EXPECT_EQ(static_cast<size_t>(a.dir.size(f.name)) % f.length, 0u) << when << " " << f.name;

            // Keys by hand from the layouts: the number's offset, the name's
            // offset and width, and whether the name is trimmed first.
            const std::string acc = a.bytes("acc.dta"), inv = a.bytes("inv.dta"), rcv = a.bytes("rcv.dta"),
                              pyb = a.bytes("pyb.dta"), itn = a.bytes("itn.dta");
            auto number = [](const auto& e) { return static_cast<int64_t>(e.Number); };
            auto key = [](const NameIndexEntry& e) { return std::string(e.NameKey.c, 5); };
            auto integerAt = [](size_t at) { return [at](const std::string& r) { return int64_t{IntegerAt(r, at)}; }; };
            auto longAt = [](size_t at) { return [at](const std::string& r) { return int64_t{LongAt(r, at)}; }; };
            auto nameAt = [](size_t at, size_t width, bool trimmed) {
                return [=](const std::string& r) { return ExpectedNameKey(r, at, width, trimmed); };
            };
            ExpectIndex(ds.AccountIndex, ds.AccountCount, acc, test::AccLen, number, integerAt(0), when + " accounts");
            ExpectIndex(ds.AccountNameIndex, ds.AccountCount, acc, test::AccLen, key, nameAt(38, 25, false),
                        when + " account names");
            ExpectIndex(ds.InvoiceIndex, ds.InvoiceCount, inv, test::InvLen, number, longAt(1), when + " invoices");
            ExpectIndex(ds.InvoiceNameIndex, ds.InvoiceCount, inv, test::InvLen, key, nameAt(390, 32, true),
                        when + " invoice names");
            ExpectIndex(ds.ClientIndex, ds.ClientCount, rcv, test::RcvLen, number, integerAt(142), when + " clients");
            ExpectIndex(ds.ClientNameIndex, ds.ClientCount, rcv, test::RcvLen, key, nameAt(0, 32, true),
                        when + " client names");
            ExpectIndex(ds.SupplierIndex, ds.SupplierCount, pyb, test::PybLen, number, integerAt(130),
                        when + " suppliers");
            ExpectIndex(ds.SupplierNameIndex, ds.SupplierCount, pyb, test::PybLen, key, nameAt(0, 32, true),
                        when + " supplier names");
            ExpectIndex(ds.ItineraryIndex, ds.ItineraryCount, itn, test::ItnLen, number, longAt(0),
                        when + " itineraries");
        };
        expectLoaded(inRound + ", first load");

        // Again, on what the first load left: the tails are aside already, so
        // only a short settings file is said again.
        if (dflSize > 0 && dflSize < test::DflLen)
            a.messages.expect("The Settings File dfl.dta Is Damaged. Check Default Settings", Buttons::OK,
                              Icon::Exclamation, "Attention");
        a.load();
        EXPECT_TRUE(a.messages.done()) << inRound;
        expectLoaded(inRound + ", second load");
    }
}

} // namespace
} // namespace vezna
