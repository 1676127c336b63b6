/*
 * Checks the fixed warnings, the lookup of field hints and the conversion between code page 1252
 * and Unicode. Warnings go to a scripted message object that holds the expected box, so none opens
 * on screen. Hints and characters are plain lookups, tested with both known and unknown values.
 */
#include "platform/notices.h"

#include <gtest/gtest.h>

#include "platform/helpfile.h"
#include "platform/text1252.h"
#include "tests/support/scripted_messages.h"

namespace vezna {
namespace {

TEST(ShowMessage, ShowsTheEightWarningsTitledAttention)
{
    const char* texts[] = {"Enter Data",
                           "Account Number Out of Range!",
                           "Account Number In Use!",
                           "Enter a Totals Account!",
                           "Protected System Account!",
                           "Outstanding Balance!",
                           "Unable To Locate!",
                           "Select Entry Method!"};
    // Codes start at 1 and the array at 0, so code 7 must show texts[6], "Unable To Locate!".
    for (int code = 1; code <= 8; ++code) {
        test::ScriptedMessages m;
        m.expect(texts[code - 1], Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_TRUE(ShowMessage(m, code)) << code;
    }
}

TEST(ShowMessage, AnyOtherCodeShowsNothing)
{
    test::ScriptedMessages m;  // no box expected
    // Codes just outside the range on both sides, and one far beyond it, must return false.
    for (int code : {0, 9, -1, 70}) EXPECT_FALSE(ShowMessage(m, code)) << code;
}

TEST(HintFor, GivesTheWindowsTextOrNothing)
{
    const HintTable hints{{1, " Enter company data"}, {4, " Enter the year-end"}};
    EXPECT_EQ(HintFor(hints, 1), " Enter company data");
    EXPECT_EQ(HintFor(hints, 4), " Enter the year-end");
    EXPECT_EQ(HintFor(hints, 2), "");
    EXPECT_EQ(HintFor(hints, 0), "");
}

TEST(Text1252, MapsTheBytesOfTheSetBothWays)
{
    // Most of the bytes from 0x80 to 0x9F stand for characters elsewhere in Unicode, such as 0x80
    // for the euro sign. 0x81 has no character assigned and maps to the control code of the same
    // number, so it survives the round trip.
    struct {
        unsigned char byte;
        char32_t unicode;
    } cases[] = {{'A', U'A'}, {0x80, U'\u20AC'}, {0x8A, U'\u0160'}, {0x9F, U'\u0178'},
                 {0xA3, U'\u00A3'}, {0xE9, U'\u00E9'}, {0x81, U'\u0081'}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnicodeFrom1252(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(Ansi1252From(c.unicode), int(c.byte)) << int(c.byte);
    }
    // -1 cannot be mistaken for a byte, as those run from 0 to 255.
    EXPECT_EQ(Ansi1252From(U'\u0101'), -1);  // a with macron: not in the set
    EXPECT_EQ(Ansi1252From(U'\u4E2D'), -1);
}

} // namespace
} // namespace vezna
