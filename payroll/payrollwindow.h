#pragma once
// What the payroll windows share: labels that name their fields (with the
// field's access key and hint), and stored texts as a box shows them.
#include <algorithm>
#include <string>
#include <string_view>

#include "store/dates.h"
#include "store/window.h"

namespace vezna {

class PayrollWindow : public Window {
public:
    using Window::Window;

protected:
    ui::Label& LabelFor(std::string_view caption, QWidget& field, int hint = 0)
    {
        auto* label = new ui::Label(this);
        return NameField(*label, caption, field, hint);
    }
    ui::Label& NameField(ui::Label& label, std::string_view caption, QWidget& field, int hint = 0)
    {
        label.SetCaption(caption);
        label.setBuddy(&field);
        if (hint > 0) Hint(label, hint);
        else label.MouseMove = [this] { ttip(0); };
        return label;
    }

    static std::string Trimmed(std::string_view s)
    {
        s = s.substr(0, std::min(s.size(), s.find('\0')));
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        return std::string(s);
    }

    // A date box on leaving: the shorthand completed and the box set to the
    // trimmed result, so a refused date leaves an empty box. With
    // `fiscalYear` off, dates of any year pass (hiring dates lie years back).
    void ExpandDateBox(ui::TextBox& box, bool fiscalYear = true)
    {
        std::string t = Trimmed(box.Text());
        ExpandDate(t, *ds.clock, fiscalYear ? ds.Defaults.YearEndKey : 0, *ds.messages);
        box.SetText(Trimmed(t));
    }

    void HintsOnAtLoad()
    {
        if (ds.Defaults.ShowHints == "Y") HintTimer.start(1000);
    }

    // A preset value put into a box that takes the focus: typing replaces it.
    static void FocusSelected(ui::TextBox& box)
    {
        box.SetFocus();
        box.selectAll();
    }
};

} // namespace vezna
