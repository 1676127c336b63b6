/*
 * Runs a table of key presses through FilterKey and compares the three parts of each verdict: the
 * key to pass on, whether to beep, and where to select a character first. The field is described
 * by plain numbers, so no window is needed. Mode 0 is free text, 1 whole numbers and 2 amounts.
 */
#include "platform/keyfilter.h"

#include <gtest/gtest.h>

namespace vezna {
namespace {

// A key_after of 0 means the key is swallowed; beep tells a refused key from a silently dropped
// Enter.
struct Case {
    const char* what;
    int key;
    int mode;
    FieldState field;
    int key_after;
    bool beep;
    int select_start;  // -1: nothing selected first
};

// The numbers are the text length, the cursor position and the length of the selection.
constexpr FieldState Empty{0, 0, 0};
constexpr FieldState OneFiftyBefore5{3, 1, 0};  // "150", cursor before the 5
constexpr FieldState OneFiftyAtEnd{3, 3, 0};
constexpr FieldState OneFiftySelected{3, 0, 2};

// Overtyping works by selecting the character at the cursor: in "150" with the cursor at 1, a 2
// gives select_start 1, replaces the 5 and leaves "120". At the end of the text, or with a
// selection already made, nothing more is selected. The capital of 0xFF is 0x9F, so subtracting
// 0x20, which suits 0xE9, would be wrong there.
const Case Cases[] = {
    {"text: lower case becomes upper case", 'a', 0, Empty, 'A', false, -1},
    {"text: accented lower case too", 0xE9, 0, Empty, 0xC9, false, -1},
    {"text: y diaeresis to its capital", 0xFF, 0, Empty, 0x9F, false, -1},
    {"text: digits and signs stand", '-', 0, Empty, '-', false, -1},
    {"text: Enter is swallowed without a beep", 13, 0, Empty, 0, false, -1},
    {"text: Backspace stands", 8, 0, OneFiftyBefore5, 8, false, -1},
    {"text: no overtype", '2', 0, OneFiftyBefore5, '2', false, -1},
    {"whole: a digit is taken", '7', 1, Empty, '7', false, -1},
    {"whole: a point is refused", '.', 1, Empty, 0, true, -1},
    {"whole: a letter is refused", 'a', 1, Empty, 0, true, -1},
    {"whole: a minus is refused", '-', 1, Empty, 0, true, -1},
    {"whole: a blank is refused", ' ', 1, Empty, 0, true, -1},
    {"whole: Enter is swallowed without a beep", 13, 1, OneFiftyBefore5, 0, false, -1},
    {"whole: Backspace stands and selects nothing", 8, 1, OneFiftyBefore5, 8, false, -1},
    {"whole: a digit overtypes the one at the cursor", '7', 1, OneFiftyBefore5, '7', false, 1},
    {"whole: at the end the digit is appended", '7', 1, OneFiftyAtEnd, '7', false, -1},
    {"whole: a selection is replaced as it is", '7', 1, OneFiftySelected, '7', false, -1},
    {"amount: 150, cursor before the 5, typing 2 replaces the 5", '2', 2, OneFiftyBefore5, '2', false, 1},
    {"amount: a point is taken and overtypes", '.', 2, {3, 0, 0}, '.', false, 0},
    {"amount: a minus is taken", '-', 2, Empty, '-', false, -1},
    {"amount: a comma is refused", ',', 2, Empty, 0, true, -1},
    {"amount: a letter is refused", 'e', 2, OneFiftyBefore5, 0, true, -1},
    {"amount: Enter is swallowed without a beep", 13, 2, Empty, 0, false, -1},
    {"amount: Backspace stands", 8, 2, OneFiftyAtEnd, 8, false, -1},
};

TEST(FilterKey, DecidesEachKeyByTheFieldMode)
{
    for (const Case& c : Cases) {
        const KeyVerdict v = FilterKey(c.key, c.mode, c.field);
        EXPECT_EQ(v.key, c.key_after) << c.what;
        EXPECT_EQ(v.beep, c.beep) << c.what;
        EXPECT_EQ(v.selectStart, c.select_start) << c.what;
    }
}

} // namespace
} // namespace vezna
