#pragma once
// A window of the program: a Form that knows the program's shared data, and
// what its windows share: labels that name their fields (and give the
// field's access key), the rules of their text boxes, stored texts as a box
// shows them (FieldText), and the date-box rule.
#include <QGridLayout>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/form.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/text.h"

namespace vezna {

// The title of the program's own message boxes.
inline constexpr const char* ApplicationTitle = "Vezna";

class Window : public ui::Form {
public:
    Window(DataSet& ds, std::string name)
        : ui::Form(ui::FormContext{&ds.messages, ds.Defaults.ShowHints.c, &ds.HintCode}, std::move(name)), ds(ds)
    {
    }

    DataSet& ds;

    // A date box on leaving it: the typed short date completed and checked.
    // A refused date beeps and leaves the box empty rather than full of
    // blanks, so that the next keys typed land in it. With `fiscalYear` off,
    // dates of any year pass (hiring dates lie years back).
    bool ExpandDateBox(ui::TextBox& box, bool fiscalYear = true)
    {
        std::string t = FieldText(box.Text());
        const bool ok = ExpandDate(t, *ds.clock, fiscalYear ? ds.Defaults.YearEndKey : 0, *ds.messages);
        box.SetText(std::string(TrimBlanks(t)));
        return ok;
    }

    // The caption of the label that names a field ("" when it has none).
    std::string LabelCaption(const QWidget& field) const
    {
        const auto it = labels_.find(&field);
        return it == labels_.end() ? std::string() : it->second->Caption();
    }

protected:
    // A label naming `field`: Alt with its marked letter goes to the field;
    // the mouse over it shows the field's hint.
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
        else label.MouseMove = [this] { HoverFieldHint(0); };
        labels_[&field] = &label;
        return label;
    }

    // A text box's rules: its length (0: no limit), the keys it takes (a
    // FilterKey mode) and its hint (0: none).
    struct BoxRule {
        ui::TextBox& box;
        int width;
        int mode;
        int hint;
    };
    void SetUpBoxes(std::initializer_list<BoxRule> boxes)
    {
        for (const BoxRule& f : boxes) {
            if (f.width > 0) f.box.setMaxLength(f.width);
            const int mode = f.mode;
            f.box.KeyPress = [this, mode](int& key) { FilterKey(key, mode); };
            if (f.hint > 0) Hint(f.box, f.hint);
        }
    }

    // A box that takes a record's code or the first letters of its name, on
    // leaving it: letters fill `pick` with the records whose key begins so;
    // a code of three digits or more comes back, to be looked up; nothing
    // typed or a shorter code asks for nothing yet.
    using ListByKey = void (*)(DataSet&, const std::string&, PickList&);
    std::optional<std::string> TypedCode(const ui::TextBox& box, ui::ComboBox& pick, ListByKey byName)
    {
        std::string text(TrimBlanks(box.Text()));
        if (text.empty()) return std::nullopt;
        if (!AllDigits(text)) {
            PickList found;
            byName(ds, text, found);
            ui::FillList(pick, found);
            return std::nullopt;
        }
        if (text.size() < 3) return std::nullopt;
        return text;
    }

    void HintsOnAtLoad()
    {
        if (ds.Defaults.ShowHints == "Y") HintTimer.start(1000);
    }

    // A page of a tab control laid out as a grid of labels and boxes, the
    // boxes' column taking the spare width.
    static QGridLayout* GridTab(ui::TabControl& tabs, std::string_view caption)
    {
        QWidget& p = tabs.AddTab(caption);
        p.setMouseTracking(true);
        auto* g = new QGridLayout(&p);
        g->setColumnStretch(1, 1);
        return g;
    }

    // A preset value put into a box that takes the focus: typing replaces it.
    static void FocusSelected(ui::TextBox& box)
    {
        box.SetFocus();
        box.selectAll();
    }

private:
    std::map<const QWidget*, ui::Label*> labels_;
};

} // namespace vezna
