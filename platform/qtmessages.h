#pragma once
// The message boxes of the running program: a Qt dialog for each box.
#include "platform/messages.h"

namespace vezna::ui {

class QtMessages final : public Messages {
public:
    Answer show(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    void beep() override;
};

} // namespace vezna::ui
