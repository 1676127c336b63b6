#include "platform/qtext.h"

#include <QList>

#include "platform/text1252.h"

namespace vezna::ui {

QString ToQt(std::string_view ansi)
{
    // Written in place: report lines reach the display by the hundred thousand.
    QString s(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar* out = s.data();
    for (char ch : ansi) {
        const auto c = static_cast<unsigned char>(ShownByte(ch));
        // Only 0x80-0x9F differ from the first block of Unicode.
        *out++ = QChar(static_cast<char16_t>(c < 0x80 || c >= 0xA0 ? c : UnicodeFrom1252(c)));
    }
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
