/*
 * Checks how help text becomes a book of one contents page and numbered topics, how the help
 * file's path is built, and that the shipped file is complete. The first two work on literal
 * strings. The last joins them: it builds the path from the source folder, reads the file whole
 * and parses it.
 */
#include "platform/helpfile.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace vezna {
namespace {

TEST(ParseHelp, ReadsTheContentsAndTopicsByContextNumber)
{
    // The text mixes bare line feeds with carriage-return pairs on purpose. Blank lines around a
    // body are dropped, while the break between two body lines stays as a single line feed.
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
    ASSERT_NE(b.find(20), nullptr);
    EXPECT_EQ(b.find(20)->title, "Clients");
    EXPECT_EQ(b.find(20)->body, "The client file.\nSecond line.");
    EXPECT_EQ(b.find(250)->body, "Choose a report.");
    EXPECT_EQ(b.find(30), nullptr);
}

TEST(HelpFileName, PutsTheFileInTheProgramFolder)
{
    EXPECT_EQ(HelpFileName("C:\\VEZNA\\"), "C:\\VEZNA\\mobex.HLP");
    EXPECT_EQ(HelpFileName("/opt/vezna/"), "/opt/vezna/mobex.HLP");
    // Without a trailing separator, one is added.
    EXPECT_EQ(HelpFileName("/opt/vezna"), "/opt/vezna/mobex.HLP");
}

TEST(ShippedHelpFile, HasAContentsPageAndATopicForEveryContextNumber)
{
    // Binary mode hands the line ends to ParseHelp as they are stored.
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
        EXPECT_GT(t->body.size(), 80u) << "topic " << n << " says too little";
    }
}

} // namespace
} // namespace vezna
