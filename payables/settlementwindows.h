#pragma once
// What the small-balance, settlement and breakdown windows share.
#include <string>
#include <string_view>

#include "store/dates.h"
#include "store/window.h"

namespace vezna {

// The box's text without its padding.
inline std::string BoxText(const ui::TextBox& box) { return std::string(TrimBlanks(box.Text())); }

} // namespace vezna
