#pragma once
// Message boxes as the procedures see them: text, buttons, icon and title in,
// the button pressed out. The window layer puts a real dialog behind this;
// tests put a scripted responder behind it. Texts are Windows-1252 bytes.
#include <string>

namespace vezna {

enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Stop, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Abort, Retry, Ignore, Yes, No };

class Messages {
public:
    virtual ~Messages() = default;
    virtual Answer show(const std::string& text, Buttons buttons, Icon icon, const std::string& title) = 0;
    virtual void beep() = 0;
};

// For a program with no one to ask: every box is answered with its first
// button and otherwise ignored. Used only where no window layer is present.
class SilentMessages final : public Messages {
public:
    Answer show(const std::string&, Buttons b, Icon, const std::string&) override
    {
        switch (b) {
        case Buttons::OK:
        case Buttons::OKCancel: return Answer::OK;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        case Buttons::YesNoCancel:
        case Buttons::YesNo: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Cancel;
        }
        return Answer::OK;
    }
    void beep() override {}
};

} // namespace vezna
