#pragma once
// A document printed through the Qt backend into a PDF file and read back as
// text with pdftotext, page by page, for comparing with a layout written out
// by hand.
#include <QFont>
#include <QFontMetricsF>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/qtprinter.h"

namespace vezna::test {

inline std::string RightTrimmedLine(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

inline void PrintToPdf(QtPrinting& qt, const std::string& file)
{
    qt.qprinter().setOutputFormat(QPrinter::PdfFormat);
    qt.qprinter().setOutputFileName(QString::fromStdString(file));
}

// The width in points of one column of the 12-point fixed-pitch font that
// printing puts in the place of "Courier New" on this machine.
inline double ColumnPoints(QtPrinting& qt)
{
    QFont font = FixedPitchFont(QStringLiteral("Courier New"));
    font.setPointSizeF(12);
    return QFontMetricsF(font, &qt.qprinter()).horizontalAdvance(QLatin1Char('0')) * 72.0 /
           qt.qprinter().resolution();
}

// The pages of `pdftotext -layout`: each page's non-empty lines, right
// trimmed, with the left margin all of them share taken off.
inline std::vector<std::vector<std::string>> PdfPages(const std::string& pdf, double columnPoints)
{
    std::string text;
    const std::string command =
        std::string(PDFTOTEXT) + " -layout -fixed " + std::to_string(columnPoints) + " '" + pdf + "' -";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
        pclose(p);
    }
    std::vector<std::vector<std::string>> pages;
    std::stringstream all(text);
    std::string pageText;
    while (std::getline(all, pageText, '\f')) {
        std::vector<std::string> lines;
        std::stringstream ps(pageText);
        std::string line;
        while (std::getline(ps, line))
            if (!RightTrimmedLine(line).empty()) lines.push_back(RightTrimmedLine(line));
        if (lines.empty()) continue;
        size_t margin = std::string::npos;
        for (const auto& l : lines) margin = std::min(margin, l.find_first_not_of(' '));
        for (auto& l : lines) l.erase(0, margin);
        pages.push_back(lines);
    }
    return pages;
}

// The same reading of lines written out by hand: blank lines dropped, the
// shared left margin taken off.
inline std::vector<std::string> AsPdfText(std::vector<std::string> lines)
{
    std::vector<std::string> out;
    for (auto& l : lines)
        if (!RightTrimmedLine(l).empty()) out.push_back(RightTrimmedLine(l));
    size_t margin = std::string::npos;
    for (const auto& l : out) margin = std::min(margin, l.find_first_not_of(' '));
    for (auto& l : out) l.erase(0, margin);
    return out;
}

// The words of each page with their left and right edges in points, and the
// pages' widths, from pdftotext's bounding boxes: a word that runs off the
// sheet is not there at all.
struct PdfWord {
    std::string text;
    double xMin = 0, xMax = 0;
};
struct PdfPageWords {
    double width = 0;
    std::vector<PdfWord> words;
};

// pdftotext writes its words as XML text.
inline std::string XmlUnescaped(std::string s)
{
    for (auto [from, to] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                            {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}}) {
        const std::string f(from);
        for (size_t at = s.find(f); at != std::string::npos; at = s.find(f, at + 1)) s.replace(at, f.size(), to);
    }
    return s;
}

inline double AttributeOf(const std::string& tag, const std::string& name)
{
    const size_t at = tag.find(name + "=\"");
    return at == std::string::npos ? 0 : std::stod(tag.substr(at + name.size() + 2));
}

inline std::vector<PdfPageWords> PdfWords(const std::string& pdf)
{
    std::string html;
    const std::string command = std::string(PDFTOTEXT) + " -bbox '" + pdf + "' -";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) html.append(buf, n);
        pclose(p);
    }
    std::vector<PdfPageWords> pages;
    std::stringstream in(html);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("<page ") != std::string::npos) {
            pages.push_back({AttributeOf(line, "width"), {}});
        } else if (line.find("<word ") != std::string::npos && !pages.empty()) {
            const size_t open = line.find('>'), close = line.find("</word>");
            pages.back().words.push_back(
                {XmlUnescaped(line.substr(open + 1, close - open - 1)), AttributeOf(line, "xMin"),
                 AttributeOf(line, "xMax")});
        }
    }
    return pages;
}

} // namespace vezna::test
