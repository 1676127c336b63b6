/*
 * Gives the window-layer tests a form whose reactions they can steer and count. SharedState owns
 * the scripted messages, the hint switch and the hint code, and hands the form pointers to them,
 * so a test keeps it alive as long as the form. TestForm sets up its controls once, in the
 * constructor; after that its event overrides add to the counters and obey the public flags, which
 * a test may change between events.
 */
#pragma once
// A small window for the window-layer tests: a text field, a button and a
// status panel over a fresh set of shared state.
#include <QVBoxLayout>

#include "platform/form.h"
#include "tests/support/scripted_messages.h"

namespace vezna::test {

struct SharedState {
    ScriptedMessages messages;
    Messages* current = &messages;
    char showHints = 'Y';
    int16_t hintCode = 0;
    // The pointers lead into this very object. A copy's current would still lead to the first
    // object's messages.
    ui::FormContext context() { return {&current, &showHints, &hintCode}; }
};

class TestForm : public ui::Form {
public:
    explicit TestForm(SharedState& s, std::string name = "tst", int helpTopic = 0)
        : ui::Form(s.context(), std::move(name)), helpTopic_(helpTopic)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(30, 30, 30, 30);
        l->addWidget(&Text1);
        l->addWidget(&Command1);
        l->addWidget(&pan1);
        Text1.setMaxLength(5);
        Command1.SetCaption("&Go");
        SetStatusPanel(pan1);
        SetHints({{1, " Enter the amount"}, {2, " Press to go"}});
        // mode is read at each key press, so a test can switch the filter after construction.
        Text1.KeyPress = [this](int& key) { FilterKey(key, mode); };
        Hint(Text1, 1);
        Hint(Command1, 2);
        resize(300, 200);
    }

    ui::TextBox Text1;
    ui::CommandButton Command1;
    ui::Panel pan1;
    int mode = 0;
    int loads = 0;
    int escapes = 0;
    bool keepOpen = false;
    bool customEscape = false;
    bool refuseToOpen = false;

protected:
    void Form_Load() override
    {
        ++loads;
        if (refuseToOpen) Unload();
    }
    void Form_Unload(bool& cancel) override { cancel = keepOpen; }
    void Form_Escape() override
    {
        ++escapes;
        if (!customEscape) Unload();
    }
    int HelpTopic() const override { return helpTopic_; }

private:
    int helpTopic_;
};

} // namespace vezna::test
