#pragma once
// The shared warnings and the field-hint texts: plain data and lookups, no
// widgets, so procedures may use them too.
#include <map>
#include <string>

#include "platform/messages.h"

namespace vezna {

// The text of one of the eight common warnings (codes 1 to 8), or an empty
// text for any other code.
std::string MessageText(int code);

// Shows the warning of that code (exclamation icon, OK, "Attention!") and
// returns true once it is closed; any other code shows nothing and gives false.
bool ShowMessage(Messages& messages, int code);

// A window's hint texts by hint number. Each text begins with a blank.
using HintTable = std::map<int, std::string>;

// The hint for a number, or an empty text for a number the window lacks.
std::string HintFor(const HintTable& hints, int code);

} // namespace vezna
