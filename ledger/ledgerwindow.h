#pragma once
// What the ledger's windows share: labels that name their fields (and give
// the field's access key), and the stored texts as a field shows them.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "store/window.h"

namespace vezna {

class LedgerWindow : public Window {
public:
    using Window::Window;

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
        else label.MouseMove = [this] { ttip(0); };
        labels_[&field] = &label;
        return label;
    }

    // A stored text without the zero bytes of a fresh record and without the
    // blanks that pad it.
    static std::string FieldText(std::string_view stored)
    {
        stored = stored.substr(0, std::min(stored.size(), stored.find('\0')));
        while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
        while (!stored.empty() && stored.front() == ' ') stored.remove_prefix(1);
        return std::string(stored);
    }

    void HintsOnAtLoad()
    {
        if (ds.Defaults.ShowHints == "Y") HintTimer.start(1000);
    }

private:
    std::map<const QWidget*, ui::Label*> labels_;
};

} // namespace vezna
