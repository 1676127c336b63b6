#include "platform/qtext.h"

#include <QList>

#include "platform/text1252.h"

namespace vezna::ui {

QString ToQt(std::string_view ansi)
{
    QString s;
    s.reserve(static_cast<qsizetype>(ansi.size()));
    for (char c : ansi) s.append(QChar(static_cast<char16_t>(UnicodeFrom1252(static_cast<unsigned char>(c)))));
    return s;
}

std::string FromQt(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (char32_t u : text.toUcs4()) {
        const int c = Ansi1252From(u);
        out.push_back(c < 0 ? '?' : static_cast<char>(c));
    }
    return out;
}

} // namespace vezna::ui
