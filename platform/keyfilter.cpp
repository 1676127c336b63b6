#include "platform/keyfilter.h"

#include "platform/text1252.h"

namespace vezna {

namespace {
constexpr int Backspace = 8;
constexpr int Enter = 13;

bool Accepted(int key, int mode)
{
    if (key >= '0' && key <= '9') return true;
    if (key == Backspace || key == Enter) return true;
    return mode == FilterAmount && (key == '.' || key == '-');
}
} // namespace

KeyVerdict FilterKey(int key, int mode, const FieldState& field)
{
    KeyVerdict v;
    if (mode == FilterText) {
        v.key = key == Enter ? 0 : UpperCase1252(key);
        return v;
    }
    if (mode != FilterWhole && mode != FilterAmount) {
        v.key = key;
        return v;
    }
    if (!Accepted(key, mode)) {
        v.beep = true;
        return v;
    }
    v.key = key == Enter ? 0 : key;
    // The typed digit takes the place of the character at the cursor; at the
    // end of the field it is simply appended.
    if (v.key >= 32 && field.selectionLength == 0 && field.cursor < field.length) v.selectStart = field.cursor;
    return v;
}

} // namespace vezna
