// The access code as the settings record keeps it.
#include <gtest/gtest.h>

#include <cstring>

#include "store/accesscode.h"
#include "tests/support/bytes.h"

namespace vezna {
namespace {

// Copies the whole record by its size, so zero bytes do not end the string and positions in it are
// offsets in the record.
std::string BytesOf(const DefaultsRecord& d) { return std::string(reinterpret_cast<const char*>(&d), sizeof d); }

// Sets the field directly instead of through SetAccessCode, so no hash is made.
DefaultsRecord WithClearCode(const char* code)
{
    DefaultsRecord d{};
    d.AccessCode = code;
    return d;
}

TEST(AccessCode, NoCodeNeverAsks)
{
    DefaultsRecord fresh{};  // zero bytes, as a new settings file
    EXPECT_FALSE(AccessCodeRequired(fresh));
    DefaultsRecord blank{};
    blank.AccessCode.blank();
    EXPECT_FALSE(AccessCodeRequired(blank));
    // With no code set even an empty entry does not match, so a caller has to ask
    // AccessCodeRequired first.
    EXPECT_FALSE(AccessCodeMatches(blank, ""));
    EXPECT_TRUE(AccessCodeRequired(WithClearCode("  x")));
}

TEST(AccessCode, AClearCodeOfAnOlderDataSetUnlocksTrimmedInUpperCase)
{
    const DefaultsRecord d = WithClearCode("abc");
    EXPECT_TRUE(AccessCodeRequired(d));
    EXPECT_FALSE(AccessCodeIsHashed(d));
    // The stored code is in lower case and ABC still matches, so case is ignored on both sides.
    // Only outer blanks are dropped: "A BC" fails.
    for (const char* typed : {"ABC", "abc", " aBc  "}) EXPECT_TRUE(AccessCodeMatches(d, typed)) << typed;
    for (const char* typed : {"AB", "ABCD", "", "A BC"}) EXPECT_FALSE(AccessCodeMatches(d, typed)) << typed;
}

TEST(AccessCode, IsStoredAsAnArgon2idHashWithTheMarker)
{
    DefaultsRecord d{};
    ASSERT_TRUE(SetAccessCode(d, " qzx7 "));
    const std::string b = BytesOf(d);
    EXPECT_EQ(test::TextAt(b, 213, 8), "*HASHED*");
    EXPECT_EQ(test::TextAt(b, 637, 10), "$argon2id$");
    // NUL-terminated inside the 174 reserved bytes.
    EXPECT_NE(std::memchr(b.data() + 637, '\0', 128), nullptr);
    // The search covers the whole record in both spellings, so a readable copy left in any field
    // fails the test.
    EXPECT_EQ(b.find("QZX7"), std::string::npos);
    EXPECT_EQ(b.find("qzx7"), std::string::npos);
    EXPECT_TRUE(AccessCodeRequired(d));
    EXPECT_TRUE(AccessCodeIsHashed(d));
    EXPECT_TRUE(AccessCodeMatches(d, "QZX7"));
    EXPECT_TRUE(AccessCodeMatches(d, "qzx7"));
    EXPECT_FALSE(AccessCodeMatches(d, "QZX"));
    // The marker itself is not the code.
    EXPECT_FALSE(AccessCodeMatches(d, "*HASHED*"));
}

// Each Argon2id hash gets its own salt, so two stored hashes cannot be compared to see whether the
// codes are equal; the typed code has to be verified against the hash.
TEST(AccessCode, TheSameCodeHashesDifferentlyEachTime)
{
    DefaultsRecord a{}, b{};
    ASSERT_TRUE(SetAccessCode(a, "SAME"));
    ASSERT_TRUE(SetAccessCode(b, "SAME"));
    EXPECT_NE(test::TextAt(BytesOf(a), 637, 128), test::TextAt(BytesOf(b), 637, 128));
}

TEST(AccessCode, ProtectingReplacesAClearCodeByItsHash)
{
    DefaultsRecord d = WithClearCode("qzx7");
    ASSERT_TRUE(ProtectAccessCode(d));
    const std::string b = BytesOf(d);
    EXPECT_EQ(test::TextAt(b, 213, 8), "*HASHED*");
    EXPECT_EQ(test::TextAt(b, 637, 10), "$argon2id$");
    EXPECT_EQ(b.find("qzx7"), std::string::npos);
    EXPECT_EQ(b.find("QZX7"), std::string::npos);
    EXPECT_TRUE(AccessCodeMatches(d, "QZX7"));

    // A hashed code, or none, is left as it is.
    const std::string before = BytesOf(d);
    // A second hashing would take a new salt and change the bytes, so equal bytes show that
    // nothing was hashed again.
    ASSERT_TRUE(ProtectAccessCode(d));
    EXPECT_EQ(BytesOf(d), before);
    DefaultsRecord none{};
    ASSERT_TRUE(ProtectAccessCode(none));
    // The hash area closes the record: 637 + 174 = 811 bytes.
    EXPECT_EQ(BytesOf(none), std::string(811, '\0'));
}

TEST(AccessCode, AnEmptyCodeRemovesTheCodeAndItsHash)
{
    DefaultsRecord d{};
    ASSERT_TRUE(SetAccessCode(d, "QZX7"));
    ASSERT_TRUE(SetAccessCode(d, "   "));
    const std::string b = BytesOf(d);
    EXPECT_FALSE(AccessCodeRequired(d));
    EXPECT_EQ(test::TextAt(b, 213, 8), "        ");
    // The whole area must be zero, not just its first byte, or the rest of the old hash would stay
    // in the file. The code field itself goes back to blanks.
    EXPECT_EQ(test::TextAt(b, 637, 174), std::string(174, '\0'));
}

// Here the marker promises a hash that is not there. The code still counts as set, and the marker
// must not be compared as if it were a clear code.
TEST(AccessCode, AMarkerWithoutAHashUnlocksNothing)
{
    const DefaultsRecord d = WithClearCode("*HASHED*");
    EXPECT_TRUE(AccessCodeRequired(d));
    for (const char* typed : {"", "*HASHED*", "X"}) EXPECT_FALSE(AccessCodeMatches(d, typed)) << typed;
}

} // namespace
} // namespace vezna
