#pragma once
// Windows-1252, the one-byte character set of every text field, and its
// mapping to Unicode. No Qt: the window layer converts through these.
#include <string>
#include <string_view>

namespace vezna {

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the C1 controls of the same number).
char32_t UnicodeFrom1252(unsigned char c);
// The Windows-1252 byte of a code point, or -1 when the set has none.
int Ansi1252From(char32_t u);

// A stored text as it is shown and printed: the zero bytes of a field never
// written (a new agency's name, a record from a fresh buffer) are blanks,
// never the boxes of a missing glyph. The bytes of the files stay as they
// are; only what reaches a screen or a page is changed.
inline char ShownByte(char c) { return c == '\0' ? ' ' : c; }
inline void ZeroBytesAsBlanks(std::string& text)
{
    for (char& c : text) c = ShownByte(c);
}

// The upper-case letter of a Windows-1252 character; any other byte unchanged.
int UpperCase1252(int c);

} // namespace vezna
