/*
 * Checks the help text from marked-up source to displayed paragraphs. ParseHelp splits the source
 * into a contents page and topics found by number, FlowParagraphs rejoins the wrapped lines of a
 * body, and HelpFileName gives the path to load. The first tests work on literal text; the later
 * ones load the real file from VEZNA_HELP_SOURCE_DIR, so an edit to its wording can fail them.
 */
#include "platform/helpfile.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace vezna {
namespace {

TEST(ParseHelp, ReadsTheContentsAndTopicsByContextNumber)
{
    // Topic 20 ends its lines in CR LF and the rest in LF alone. The expected bodies hold no CR
    // and no blank line at either end, and the line starting with a semicolon turns up nowhere.
    const HelpBook b = ParseHelp(
        "; not shown\n"
        "@contents Vezna Help\n"
        "Start here.\n"
        "\n"
        "@topic 20 Clients\r\n"
        "\r\n"
        "The client file.\r\n"
        "Second line.\r\n"
        "\r\n"
        "@topic 250 Ledger reports\n"
        "Choose a report.\n");
    EXPECT_EQ(b.contents.title, "Vezna Help");
    EXPECT_EQ(b.contents.body, "Start here.");
    ASSERT_EQ(b.topics.size(), 2u);
    // A number without a topic gives null, as 30 does below, so this has to stop the test before
    // the pointer is used.
    ASSERT_NE(b.find(20), nullptr);
    EXPECT_EQ(b.find(20)->title, "Clients");
    EXPECT_EQ(b.find(20)->body, "The client file.\nSecond line.");
    EXPECT_EQ(b.find(250)->body, "Choose a report.");
    EXPECT_EQ(b.find(30), nullptr);
}

TEST(FlowParagraphs, JoinsTheLinesOfAParagraphAndKeepsListsAndBreaks)
{
    const struct {
        const char* body;
        const char* shown;
    } cases[] = {
        {"One line.", "One line."},
        {"Save copies all data\nfiles to a folder.", "Save copies all data files to a folder."},
        {"First part of one\nparagraph.\n\nThe second\none.", "First part of one paragraph.\n\nThe second one."},
        // Blanks at a line's end and runs of blank lines count once.
        {"Ends in blanks   \nhere.\n\n\n\nNext.", "Ends in blanks here.\n\nNext."},
        // Indented lines are a list: each stays a line; the text around
        // them flows again.
        {"Topics:\n   20  Clients\n   30  New invoices\nAfter the list\ngoes on.",
         "Topics:\n   20  Clients\n   30  New invoices\nAfter the list goes on."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FlowParagraphs(c.body), c.shown) << c.body;
}

TEST(HelpFileName, PutsTheFileInTheProgramFolder)
{
    EXPECT_EQ(HelpFileName("C:\\VEZNA\\"), "C:\\VEZNA\\mobex.HLP");
    EXPECT_EQ(HelpFileName("/opt/vezna/"), "/opt/vezna/mobex.HLP");
    // A folder without a closing separator gets one; the two above already end in theirs and must
    // not get a second.
    EXPECT_EQ(HelpFileName("/opt/vezna"), "/opt/vezna/mobex.HLP");
}

TEST(ShippedHelpFile, HasAContentsPageAndATopicForEveryContextNumber)
{
    // Binary mode hands the line ends to ParseHelp just as they are stored.
    std::ifstream in(HelpFileName(VEZNA_HELP_SOURCE_DIR), std::ios::binary);
    ASSERT_TRUE(in) << "help file missing";
    std::stringstream s;
    s << in.rdbuf();
    const HelpBook b = ParseHelp(s.str());
    EXPECT_FALSE(b.contents.title.empty());
    EXPECT_FALSE(b.contents.body.empty());
    for (int n : {20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 160, 170, 190, 200, 210, 220, 230, 250, 260}) {
        const HelpTopic* t = b.find(n);
        ASSERT_NE(t, nullptr) << "topic " << n;
        EXPECT_FALSE(t->title.empty()) << n;
        // The length is that of the unflowed body, line breaks included; exactly 80 characters
        // still fails.
        EXPECT_GT(t->body.size(), 80u) << "topic " << n << " says too little";
    }
}

// Does not check that the file opened: a missing one gives ParseHelp an empty text, and the
// callers' null checks on find have to catch it.
HelpBook ShippedHelp()
{
    std::ifstream in(HelpFileName(VEZNA_HELP_SOURCE_DIR), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return ParseHelp(s.str());
}

// Client Record is reached from the Client menu, and a saved set goes to a
// removable medium or a folder: the topics say where to look.
TEST(ShippedHelpFile, SendsTheUserWhereTheWindowsAre)
{
    const HelpBook b = ShippedHelp();
    ASSERT_NE(b.find(20), nullptr);
    // Flowing comes first so that a phrase wrapped over two lines in the file is still found as
    // one string.
    const std::string clients = FlowParagraphs(b.find(20)->body);
    EXPECT_NE(clients.find("Client Record (Client menu: Add Client or Edit Client)"), std::string::npos) << clients;
    EXPECT_EQ(clients.find("Setup menu"), std::string::npos) << clients;
    ASSERT_NE(b.find(260), nullptr);
    const std::string save = FlowParagraphs(b.find(260)->body);
    EXPECT_NE(save.find("Save copies all data files to a removable medium or to a folder you choose;"),
              std::string::npos) << save;
    for (const char* stale : {"diskette", "drive A"}) EXPECT_EQ(save.find(stale), std::string::npos) << stale;
}

} // namespace
} // namespace vezna
