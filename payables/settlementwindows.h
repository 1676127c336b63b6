#pragma once
// What the small-balance, settlement and breakdown windows share: labels
// that name their fields, and a date box that completes its date on leaving.
#include <string>
#include <string_view>

#include "store/dates.h"
#include "store/window.h"

namespace vezna {

// A label naming `field`: Alt with its marked letter goes to the field; the
// mouse over it shows hint `hint` (none for 0).
inline ui::Label& NamingLabel(Window& w, std::string_view caption, QWidget& field, int hint)
{
    auto* label = new ui::Label(&w);
    label->SetCaption(caption);
    label->setBuddy(&field);
    if (hint > 0) w.Hint(*label, hint);
    else label->MouseMove = [&w] { w.ttip(0); };
    return *label;
}

// The box's text without its padding.
inline std::string BoxText(const ui::TextBox& box) { return std::string(TrimBlanks(box.Text())); }

// On leaving a date box: the typed date completed; a refused one leaves the
// box empty for the next keys.
inline void CompleteDateBox(DataSet& ds, ui::TextBox& box)
{
    std::string date = box.Text();
    ExpandDate(ds, date);
    box.SetText(std::string(TrimBlanks(date)));
}

} // namespace vezna
