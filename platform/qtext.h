#pragma once
// Texts cross between the records (Windows-1252 bytes) and Qt (QString) here
// and nowhere else.
#include <QString>
#include <string>
#include <string_view>

namespace vezna::ui {

QString ToQt(std::string_view ansi);
// A character the set lacks becomes "?".
std::string FromQt(const QString& text);

} // namespace vezna::ui
