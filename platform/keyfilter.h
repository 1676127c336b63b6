#pragma once
// The key filter of text fields, as a decision on one typed key. The window
// layer applies the decision to the focused field (Form::FilterKey); keeping
// it here, free of widgets, lets every case be checked in a table.
namespace vezna {

// Field kinds of the filter.
enum KeyFilterMode : int {
    FilterText = 0,     // every key, turned to upper case; Enter swallowed
    FilterWhole = 1,    // digits, Backspace, Enter (swallowed); overtype
    FilterAmount = 2,   // digits, ".", "-", Backspace, Enter (swallowed); overtype
};

// The active field as the key finds it.
struct FieldState {
    int length = 0;           // characters in the field
    int cursor = 0;           // insertion point, 0 = before the first
    int selectionLength = 0;  // characters selected
};

struct KeyVerdict {
    int key = 0;              // the key that goes on; 0 = swallowed
    bool beep = false;        // refused
    int selectStart = -1;     // overtype: select one character from here first
};

KeyVerdict FilterKey(int key, int mode, const FieldState& field);

} // namespace vezna
