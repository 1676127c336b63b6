#pragma once
// What the receivables windows share: labels that name their fields, the
// stored texts as a field shows them, date fields completed on leaving, and
// numbers shown plainly.
#include <QSignalBlocker>
#include <string>
#include <string_view>
#include <vector>

#include "store/dates.h"
#include "store/window.h"

namespace vezna {

class ClientsWindow : public Window {
public:
    using Window::Window;

    // Empties the main window's mode code when the window says so.
    std::function<void()> clearModeCode;

protected:
    ui::Label& LabelFor(std::string_view caption, QWidget& field, int hint = 0)
    {
        auto* label = new ui::Label(this);
        label->SetCaption(caption);
        label->setBuddy(&field);
        if (hint > 0) Hint(*label, hint);
        else label->MouseMove = [this] { HoverFieldHint(0); };
        return *label;
    }

    // A stored text without the zero bytes of a fresh record and without the
    // blanks that pad it.
    static std::string FieldText(std::string_view stored)
    {
        stored = stored.substr(0, std::min(stored.size(), stored.find('\0')));
        return std::string(TrimBlanks(stored));
    }

    // A date field on leaving: the short form completed, a refused date an
    // empty field that takes the next keys.
    static void FillList(ui::ComboBox& list, const std::vector<std::string>& items)
    {
        QSignalBlocker quiet(list);
        list.Clear();
        for (const std::string& s : items) list.AddItem(s);
        list.SetListIndex(-1);
    }
    // The list's one line, chosen (which runs its Click).
    static void ChooseOnly(ui::ComboBox& list, const std::string& item)
    {
        {
            QSignalBlocker quiet(list);
            list.Clear();
            list.AddItem(item);
            list.SetListIndex(-1);
        }
        list.SetListIndex(0);
    }

    void HintsOnAtLoad()
    {
        if (ds.Defaults.ShowHints == "Y") HintTimer.start(1000);
    }
    // A preset value in a field that gets the focus: typing replaces it.
    static void FocusSelected(ui::TextBox& box)
    {
        box.SetFocus();
        box.selectAll();
    }
};

} // namespace vezna
