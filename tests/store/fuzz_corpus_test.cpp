// The Qt-free procedures that read what a user types or a file holds, run
// over a fixed corpus: the hand-picked edges and a seeded run of random
// inputs. Each must return (never abort, never read outside its input) and
// keep the shape of its result. The sanitizer build runs these too.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

// Random bytes in every file of an agency, the data folder left blank (a
// folder of random bytes could name any folder of the machine).
TEST(FuzzCorpus, Loading)
{
    const char* const names[] = {"dfl.dta", "acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta",
                                 "pyb.dta", "pyd.dta", "prl.dta", "prd.dta", "itn.dta"};
    std::mt19937 random(99);
    for (int round = 0; round < 40; ++round) {
        test::Agency a;
        SilentMessages quiet;
        a.ds.messages = &quiet;
        for (const char* name : names) {
            std::string bytes(static_cast<size_t>(random() % 4000), '\0');
            for (char& c : bytes) c = static_cast<char>(random());
            if (std::string(name) == "dfl.dta" && bytes.size() >= 267) bytes.replace(235, 32, std::string(32, ' '));
            a.dir.writeBytes(name, bytes);
        }
        a.load();
        a.load();  // and again, on what the first load left
    }
}

} // namespace
} // namespace vezna
