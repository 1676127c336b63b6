#include <gtest/gtest.h>

#include <cstring>

#include "platform/readymemory.h"

namespace vezna {
namespace {

// A display and its ledger take big buffers one after another: memory given
// back must serve the next buffer of its size whole, and never one too big
// for it.
TEST(ReadyMemory, GivesBackMemoryForTheNextBufferOfItsSize)
{
    const size_t big = (size_t(3) << 20) + 17;
    char* first = nullptr;
    {
        ReadyMemory m(big);
        ASSERT_NE(m.data(), nullptr);
        ASSERT_GE(m.size(), big);
        std::memset(m.data(), 'x', m.size());
        first = m.data();
    }
    {
        ReadyMemory again(big);
        EXPECT_EQ(again.data(), first);
        ASSERT_GE(again.size(), big);
        // the whole of it is there to write and read back
        std::memset(again.data(), 'y', again.size());
        EXPECT_EQ(again.data()[again.size() - 1], 'y');
        ReadyMemory meanwhile(big);
        EXPECT_NE(meanwhile.data(), again.data());
    }
    {
        ReadyMemory larger(size_t(20) << 20);
        EXPECT_NE(larger.data(), first) << "a kept block smaller than the request";
        ASSERT_GE(larger.size(), size_t(20) << 20);
        larger.data()[larger.size() - 1] = 'z';
    }
    ReadyMemory none(0);
    EXPECT_EQ(none.data(), nullptr);
    EXPECT_EQ(none.size(), 0u);
}

TEST(ReadyArray, HoldsRecordsEndToEnd)
{
    struct Record {
        char text[79];
    };
    ReadyArray<Record> records(100000);
    ASSERT_EQ(records.size(), 100000u);
    for (size_t i = 0; i < records.size(); ++i) std::memset(records[i].text, char('a' + i % 26), sizeof(Record));
    EXPECT_EQ(records[99999].text[78], char('a' + 99999 % 26));
    EXPECT_EQ(reinterpret_cast<char*>(&records[1]) - reinterpret_cast<char*>(&records[0]), 79);
}

} // namespace
} // namespace vezna
