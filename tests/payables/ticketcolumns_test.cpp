// The ticket lists' money column is held to FormatAmount character for
// character: single-precision figures, their sums, and values on and near
// half cents.
#include "store/reportframe.h"

#include <random>

#include <gtest/gtest.h>

namespace vezna {
namespace {

TEST(TicketMoneyColumn, WritesWhatFormatAmountWrites)
{
    std::mt19937 rng(20240304);
    std::uniform_real_distribution<double> wide(-100000, 100000);
    ReportLine line;
    auto check = [&](double v, int width) {
        line.clear();
        PutMoney(line, v, width);
        ASSERT_EQ(std::string(line.view()), FormatAmount(v, width)) << v;
    };
    for (int i = 0; i < 100000; ++i) {
        const double cents = std::round(wide(rng) * 100) / 100;
        const float single = static_cast<float>(cents * 0.07);
        check(single, 8);                                     // a tax on commission
        check(cents - single, 9);                             // a net
        check(wide(rng), 10);                                 // anything
        check((std::floor(wide(rng)) * 100 + 0.5) / 100, 9);  // a half cent
        check(static_cast<double>(static_cast<float>(cents)), 9);
    }
    for (double v : {0.0, 0.001, -0.004, 0.005, -0.005, 0.0049999, 1e-12, 12345678.125, 999999999.995, 2e9, -2e9})
        check(v, 9);
}

} // namespace
} // namespace vezna
