/*
 * Looks up warning and hint texts by number, and shows a warning in a message box.
 */
#include "platform/notices.h"

namespace vezna {

std::string MessageText(int code)
{
    switch (code) {
    case 1: return "Enter Data";
    case 2: return "Account Number Out of Range!";
    case 3: return "Account Number In Use!";
    case 4: return "Enter a Totals Account!";
    case 5: return "Protected System Account!";
    case 6: return "Outstanding Balance!";
    case 7: return "Unable To Locate!";
    case 8: return "Select Entry Method!";
    }
    // ShowMessage takes the empty text as the sign of an unknown code, so a real warning must
    // never be empty.
    return {};
}

bool ShowMessage(Messages& messages, int code)
{
    const std::string text = MessageText(code);
    if (text.empty()) return false;
    messages.show(text, Buttons::OK, Icon::Exclamation, "Attention!");
    return true;
}

std::string HintFor(const HintTable& hints, int code)
{
    auto it = hints.find(code);
    return it == hints.end() ? std::string() : it->second;
}

} // namespace vezna
