/*
 * Counts the lines sent to a sink and breaks pages on paper, while other sinks get the bare lines;
 * free helpers build the text by columns.
 */
#include "store/reportframe.h"

namespace vezna {

ReportPage::ReportPage(ReportSink& sink, int pageEnd, int topMargin)
    : sink_(sink), paper_(sink.isPaper()), pageEnd_(pageEnd), topMargin_(topMargin)
{
}

void ReportPage::margin(int lines)
{
    for (int i = 0; i < lines; ++i) sink_.addLine("");
    // Set, not added to, so margins belong at the top of a page.
    counter_ = lines;
}

void ReportPage::start() { start(topMargin_); }

void ReportPage::start(int marginLines)
{
    if (paper()) margin(marginLines);
}

void ReportPage::line(std::string_view text)
{
    sink_.addLine(text);
    if (!paper()) return;
    if (++counter_ >= pageEnd_) {
        sink_.newPage();
        margin(topMargin_);
    }
}

void ReportPage::newPage()
{
    if (!paper()) return;
    sink_.newPage();
    // No margin is written here; start() adds one.
    counter_ = 0;
}

std::string NumberAsPrinted(long number) { return (number < 0 ? "" : " ") + std::to_string(number) + " "; }

void PutAtColumn(std::string& line, int column, const std::string& text)
{
    const size_t at = column < 1 ? 0 : static_cast<size_t>(column - 1);
    // Text already past the column is kept, and the new text follows it directly.
    if (line.size() < at) line.resize(at, ' ');
    line += text;
}

std::string ToNextPrintZone(std::string text)
{
    const size_t zone = 14;
    // Always adds at least one space: 13 characters become 14, but 14 become 28.
    text.resize((text.size() / zone + 1) * zone, ' ');
    return text;
}

std::string FirstChars(const std::string& text, size_t n) { return text.substr(0, n); }

} // namespace vezna
