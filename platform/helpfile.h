#pragma once
// The help file: plain Windows-1252 text, one topic after another.
//
//   ; a comment line
//   @contents Title of the contents page
//   text of the contents page ...
//   @topic 20 Title of the topic
//   text of topic 20 ...
//
// A topic runs until the next line that begins with "@". The contents page
// is shown by the contents command; the topics are opened by their context
// numbers. No Qt here.
#include <map>
#include <string>

namespace vezna {

struct HelpTopic {
    std::string title;
    std::string body;  // lines joined by '\n', without the trailing blank lines
};

struct HelpBook {
    HelpTopic contents;
    std::map<int, HelpTopic> topics;

    const HelpTopic* find(int context) const
    {
        auto it = topics.find(context);
        return it == topics.end() ? nullptr : &it->second;
    }
};

HelpBook ParseHelp(const std::string& text);

// A topic's body as the viewer shows it, to be wrapped to the viewer's
// width: the lines of a paragraph are joined with one blank, paragraphs are
// kept apart by their blank line, and a line that begins with a blank (a
// line of a list or table) stays a line of its own.
std::string FlowParagraphs(const std::string& body);

// The help file of a program folder: the folder and "mobex.HLP", with a
// separator between them unless the folder already ends with one.
std::string HelpFileName(const std::string& folder);

} // namespace vezna
