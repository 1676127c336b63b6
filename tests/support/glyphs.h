#pragma once
// What a user sees of a font: whether its glyphs all take one width, read from
// the advances it lays out, not from what a font database says of it.
#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace vezna::test {

inline bool GlyphsOfOneWidth(const QFont& font)
{
    const QFontMetricsF m(font);
    const double w = m.horizontalAdvance(QStringLiteral("0"));
    for (const char* s : {"i", "W", " ", "l", "m"})
        if (w <= 0 || m.horizontalAdvance(QString::fromLatin1(s)) != w) return false;
    // Ten of each lay out as ten columns, so a run of text keeps its columns.
    return m.horizontalAdvance(QStringLiteral("iiiiiiiiii")) == m.horizontalAdvance(QStringLiteral("WWWWWWWWWW"));
}

} // namespace vezna::test
