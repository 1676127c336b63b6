#pragma once
// Message boxes for tests: each box the code shows must match the next one the
// test expects (text, buttons, icon, title); it is answered as scripted. A box
// the test did not expect, or an expected box never shown, fails the test.
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "platform/messages.h"

namespace vezna::test {

class ScriptedMessages final : public Messages {
public:
    struct Box {
        std::string text;
        Buttons buttons;
        Icon icon;
        std::string title;
        Answer answer;
    };

    ~ScriptedMessages() override
    {
        for (const auto& b : expected_) ADD_FAILURE() << "expected message box not shown: \"" << b.text << "\"";
    }

    ScriptedMessages& expect(std::string text, Buttons buttons, Icon icon, std::string title, Answer answer = Answer::OK)
    {
        expected_.push_back({std::move(text), buttons, icon, std::move(title), answer});
        return *this;
    }

    Answer show(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override
    {
        shown.push_back(text);
        if (expected_.empty()) {
            ADD_FAILURE() << "unexpected message box: \"" << text << "\" titled \"" << title << "\"";
            return Answer::Cancel;
        }
        Box b = expected_.front();
        expected_.pop_front();
        EXPECT_EQ(text, b.text);
        EXPECT_EQ(static_cast<int>(buttons), static_cast<int>(b.buttons)) << "buttons of \"" << text << "\"";
        EXPECT_EQ(static_cast<int>(icon), static_cast<int>(b.icon)) << "icon of \"" << text << "\"";
        EXPECT_EQ(title, b.title) << "title of \"" << text << "\"";
        return b.answer;
    }

    void beep() override { ++beeps; }

    bool done() const { return expected_.empty(); }

    std::deque<std::string> shown;
    int beeps = 0;

private:
    std::deque<Box> expected_;
};

} // namespace vezna::test
