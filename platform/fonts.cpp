#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace vezna {

namespace {

QFont Plain(const QString& family)
{
    QFont f(family);
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(10);
    return f;
}

// The installed family matched for `family`, so that two names of one font
// are tried once.
QString ResolvedFamily(const QString& family) { return QFontInfo(Plain(family)).family(); }

} // namespace

bool HasEqualAdvances(const QFont& font)
{
    const QFontMetricsF m(font);
    const double w = m.horizontalAdvance(QLatin1Char('0'));
    if (w <= 0) return false;
    for (QChar c : {QLatin1Char('i'), QLatin1Char('W'), QLatin1Char(' '), QLatin1Char('.'), QLatin1Char('M')})
        if (std::abs(m.horizontalAdvance(c) - w) > w * 1e-3) return false;
    return true;
}

QString RegularStyle(const QString& family)
{
    QString best;
    int bestDistance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        // An oblique style is not "italic" to the font database: its font says so.
        if (QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal) continue;
        const int distance = std::abs(QFontDatabase::weight(family, style) - static_cast<int>(QFont::Normal));
        if (best.isEmpty() || distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

QString FixedPitchFamily(const QString& preferred)
{
    // The font database does not change while the program runs.
    static QHash<QString, QString> chosen;
    if (auto it = chosen.constFind(preferred); it != chosen.constEnd()) return *it;

    QString family;
    const QString candidates[] = {preferred, QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                                  QStringLiteral("monospace")};
    for (const QString& c : candidates) {
        if (c.isEmpty()) continue;
        const QString resolved = ResolvedFamily(c);
        if (HasEqualAdvances(Plain(resolved))) {
            family = resolved;
            break;
        }
    }
    if (family.isEmpty()) {
        for (const QString& f : QFontDatabase::families()) {
            if (HasEqualAdvances(Plain(f))) {
                family = f;
                break;
            }
        }
    }
    // No font of one width at all: the desktop's fixed font is the nearest.
    if (family.isEmpty()) family = ResolvedFamily(candidates[1]);
    chosen.insert(preferred, family);
    return family;
}

QFont FixedPitchFont(const QString& preferred)
{
    QFont f = Plain(FixedPitchFamily(preferred));
    f.setPointSizeF(QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSizeF());
    f.setFixedPitch(true);
    return f;
}

} // namespace vezna
