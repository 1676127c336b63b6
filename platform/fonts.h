#pragma once
// Fonts whose glyphs really are all of one width. Reports and pick lists are
// laid out in columns of characters, and a font that only calls itself fixed
// pitch (or one that a font database takes for fixed) shifts every column.
#include <QFont>
#include <QString>

namespace vezna {

// True when "i", "W", "0" and the blank advance alike in this font.
bool HasEqualAdvances(const QFont& font);

// A font of one width for every glyph: `preferred` when it is such a font,
// else the desktop's fixed font, else the first installed family that is.
// It comes at the size of the desktop's fixed font.
QFont FixedPitchFont(const QString& preferred = QStringLiteral("Courier New"));

// The upright style of regular weight among the styles of `family` (its
// name there: "Regular", "Book", "Roman" ...), or empty when it has none.
QString RegularStyle(const QString& family);

// The family that FixedPitchFont would give for `preferred`.
QString FixedPitchFamily(const QString& preferred);

} // namespace vezna
