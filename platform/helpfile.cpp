#include "platform/helpfile.h"

#include <cstdlib>
#include <sstream>

namespace vezna {

namespace {
void Finish(HelpTopic* t)
{
    if (!t) return;
    while (!t->body.empty() && (t->body.back() == '\n' || t->body.back() == ' ')) t->body.pop_back();
}

std::string TrimLeft(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}
} // namespace

HelpBook ParseHelp(const std::string& text)
{
    HelpBook book;
    // May point into book.topics: a std::map keeps its elements in place when others are added.
    HelpTopic* current = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == ';') continue;
        if (line.rfind("@contents", 0) == 0) {
            Finish(current);
            current = &book.contents;
            current->title = TrimLeft(line.substr(9));
            current->body.clear();
            continue;
        }
        if (line.rfind("@topic", 0) == 0) {
            Finish(current);
            std::string rest = TrimLeft(line.substr(6));
            char* end = nullptr;
            // "20 Title" gives 20 and leaves end at " Title"; without a leading number n is 0 and
            // all of rest becomes the title.
            const long n = std::strtol(rest.c_str(), &end, 10);
            current = &book.topics[static_cast<int>(n)];
            current->title = TrimLeft(std::string(end));
            current->body.clear();
            continue;
        }
        if (!current) continue;
        // Blank lines are dropped before the first text of a page but kept between its paragraphs.
        if (!current->body.empty() || !line.empty()) current->body += line + "\n";
    }
    Finish(current);
    return book;
}

std::string FlowParagraphs(const std::string& body)
{
    std::string out;
    std::istringstream in(body);
    std::string line;
    bool gap = false;          // a blank line since the last line written
    bool inParagraph = false;  // the last line written may be continued
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty()) {
            gap = !out.empty();
            inParagraph = false;
            continue;
        }
        const bool ownLine = line[0] == ' ';
        if (gap)
            out += "\n\n";
        else if (inParagraph && !ownLine)
            out += ' ';
        else if (!out.empty())
            out += '\n';
        out += line;
        gap = false;
        inParagraph = !ownLine;
    }
    return out;
}

std::string HelpFileName(const std::string& folder)
{
    if (folder.empty()) return "mobex.HLP";
    if ((folder.back() == '/' || folder.back() == '\\')) return folder + "mobex.HLP";
    return folder + "/mobex.HLP";
}

} // namespace vezna
