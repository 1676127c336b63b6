// The amount-in-words line of a check, branch by branch, and its agreement
// with the figures printed beside it.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "store/amountwords.h"
#include "store/format.h"
#include "tests/support/pagereader.h"

namespace vezna {
namespace {

std::string Stars(int n) { return std::string(static_cast<size_t>(n), '*'); }
const std::string Six = "      ";
// Takes the place of a cents text such as "  .10", so that the line keeps its 75 characters.
const std::string NoCents = "     ";  // two blanks and three blanks for the cents

struct Case {
    double amount;
    std::string line;
    // The call takes the amount by reference and leaves it rounded to the cent, which is what the
    // caller then prints as figures.
    double amountAfter;
};

TEST(AmountInWords, EveryBranchOfTheTable)
{
    // The stars fill the line up to the cents. For 13 dollars: 6 blanks + 17 characters of words +
    // 47 stars + 5 for the cents = 75. An even thousand below 10000 has two blanks before DOLLARS,
    // but 20000 has one. From 100000 on, digits in a field of eight replace the words, and
    // 99999.999 gets there by rounding up first.
    const Case cases[] = {
        {12.996, Six + "THIRTEEN DOLLARS " + Stars(47) + NoCents, 13},
        {5, Six + "FIVE DOLLARS " + Stars(51) + NoCents, 5},
        {40.1, Six + "FORTY DOLLARS " + Stars(50) + "  .10", 40.1},
        {100, Six + "ONE HUNDRED DOLLARS " + Stars(44) + NoCents, 100},
        {999.99, Six + "NINE HUNDRED AND NINETY-NINE DOLLARS " + Stars(27) + "  .99", 999.99},
        {1000, Six + "ONE THOUSAND  DOLLARS " + Stars(42) + NoCents, 1000},
        {1234.56, Six + "ONE THOUSAND TWO HUNDRED AND THIRTY-FOUR DOLLARS " + Stars(15) + "  .56", 1234.56},
        {2005, Six + "TWO THOUSAND AND FIVE DOLLARS " + Stars(34) + NoCents, 2005},
        {2300, Six + "TWO THOUSAND THREE HUNDRED DOLLARS " + Stars(29) + NoCents, 2300},
        {9000.5, Six + "NINE THOUSAND  DOLLARS " + Stars(41) + "  .50", 9000.5},
        {20000, Six + "TWENTY THOUSAND DOLLARS " + Stars(40) + NoCents, 20000},
        {45000, Six + "FORTY-FIVE THOUSAND DOLLARS " + Stars(36) + NoCents, 45000},
        {99999, Six + "NINETY-NINE THOUSAND NINE HUNDRED AND NINETY-NINE DOLLARS " + Stars(6) + NoCents, 99999},
        {100000.78, Six + "******  100000 DOLLARS " + Stars(41) + "  .78", 100000.78},
        {99999.999, Six + "******  100000 DOLLARS " + Stars(41) + NoCents, 100000},
    };
    for (const Case& c : cases) {
        double amount = c.amount;
        const std::string line = AmountInWordsLine(amount);
        EXPECT_EQ(line, c.line) << c.amount;
        EXPECT_EQ(line.size(), 75u) << c.amount;
        EXPECT_EQ(amount, c.amountAfter) << c.amount;
    }
}

TEST(AmountInWords, NoWholeDollarsPrintsNothing)
{
    test::PaperTray tray;
    Printer prn(&tray);
    prn.CurrentY = 7;
    double amount = 0.75;
    PrintAmountInWords(prn, amount);
    // No line may be left waiting and the position must not move, or whatever is printed next on
    // the check would sit one line too low.
    EXPECT_FALSE(prn.hasPending());
    EXPECT_EQ(prn.CurrentY, 7);
    EXPECT_EQ(amount, 0.75);
}

TEST(AmountInWords, PrintsOneLineAtTheCurrentPosition)
{
    Printer prn;
    prn.CurrentY = 7;
    double amount = 20000;
    PrintAmountInWords(prn, amount);
    EXPECT_EQ(prn.CurrentY, 8);
    const auto lines = test::PageLines(prn.pending().at(0));
    // CurrentY counts from 0, so text printed at 7 is the eighth line of the page.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[7], Six + "TWENTY THOUSAND DOLLARS " + Stars(40) + NoCents);
}

// The figures a check prints beside the words come from the amount after
// the call; words, cents and figures must name one amount.
TEST(AmountInWords, WordsCentsAndFiguresAgreeAtTheRoundingEdges)
{
    // Holds the dollars on both sides of the edges, such as 12 and 13. The test does not say which
    // way 12.995 goes, which depends on how the value is held in binary. It asks only that words,
    // cents and figures go the same way.
    const std::map<int, std::string> words{{1, "ONE"}, {2, "TWO"}, {12, "TWELVE"}, {13, "THIRTEEN"},
                                           {19, "NINETEEN"}, {20, "TWENTY"}};
    for (double start : {12.996, 12.995, 12.994, 1.005, 1.004, 19.995, 2.675, 19.9951}) {
        double amount = start;
        const std::string line = AmountInWordsLine(amount);
        ASSERT_EQ(line.size(), 75u) << start;
        const std::string figures = FormatAmount(amount, 0);
        const size_t point = figures.find('.');
        ASSERT_NE(point, std::string::npos) << figures;
        const int dollars = std::stoi(figures.substr(0, point));
        // Stops here on an unlisted number of dollars, because at() below would throw.
        ASSERT_TRUE(words.count(dollars)) << start << " printed as " << figures;
        // The 9 is the length of " DOLLARS " with its blanks. Comparing them too keeps a longer
        // number that begins with the same word from passing.
        EXPECT_EQ(line.substr(0, 6 + words.at(dollars).size() + 9), Six + words.at(dollars) + " DOLLARS ")
            << start << " printed as " << figures;
        // The last three of the 75 characters: the point and two digits, or blanks for an even
        // amount.
        const std::string cents = line.substr(72);
        if (cents == "   ") {
            EXPECT_EQ(figures.substr(point), ".00") << start;
        } else {
            EXPECT_EQ(cents, figures.substr(point)) << start;
        }
    }
}

TEST(AmountInWords, CentsThatRoundUpMakeTheNextDollar)
{
    double amount = 12.996;
    AmountInWordsLine(amount);
    EXPECT_EQ(amount, 13);
    amount = 19.9951;
    EXPECT_EQ(AmountInWordsLine(amount), Six + "TWENTY DOLLARS " + Stars(49) + NoCents);
    EXPECT_EQ(amount, 20);
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

TEST(AmountInWords, AmountsTheLineCannotCarryAreRefused)
{
    // The digits have a field of eight, so the limit applies to the amount after rounding:
    // 99999999.995 is below 100000000 but rounds up to it.
    const double refused[] = {100000000,
                              99999999.995, // prints as 100,000,000.00
                              2147483648.0,
                              1e19,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double a : refused) {
        EXPECT_FALSE(AmountFitsCheck(a)) << a;
        double amount = a;
        try {
            AmountInWordsLine(amount);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining amounts are still tried.
            ADD_FAILURE() << a << " has a words line";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), 6) << a;
        }
    }
    // The largest amount that fits: its eight digits fill the field, leaving no blanks between the
    // stars and the number.
    double largest = 99999999.99;
    EXPECT_TRUE(AmountFitsCheck(largest));
    EXPECT_EQ(AmountInWordsLine(largest), "      ******99999999 DOLLARS " + std::string(41, '*') + "  .99");
}

} // namespace
} // namespace vezna
