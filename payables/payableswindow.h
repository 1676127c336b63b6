#pragma once
// What the payables windows share: what the main window hands them when it
// opens one, labels naming their fields, and the date-box rule.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "store/dates.h"
#include "store/text.h"
#include "store/window.h"

namespace vezna {

// The main window's mode code and supplier box as they stood when the
// window was opened, and how to empty that mode code.
struct PayablesOpening {
    std::string ModeCode;
    std::string SupplierField;
    std::function<void()> ClearModeCode;
};

class PayablesWindow : public Window {
public:
    PayablesWindow(DataSet& ds, std::string name, PayablesOpening opening)
        : Window(ds, std::move(name)), opening_(std::move(opening))
    {
    }

    // The caption of the label that names a field ("" when it has none).
    std::string LabelCaption(const QWidget& field) const
    {
        const auto it = labels_.find(&field);
        return it == labels_.end() ? std::string() : it->second->Caption();
    }
    const std::string& ModeCode() const { return opening_.ModeCode; }

protected:
    static constexpr const char* ProgramTitle = "Vezna";

    ui::Label& LabelFor(std::string_view caption, QWidget& field)
    {
        auto* label = new ui::Label(this);
        label->SetCaption(caption);
        label->setBuddy(&field);
        label->MouseMove = [this] { ttip(0); };
        labels_[&field] = label;
        return *label;
    }
    void ClearModeCode()
    {
        if (opening_.ClearModeCode) opening_.ClearModeCode();
    }
    const std::string& SupplierFieldAtOpening() const { return opening_.SupplierField; }
    // A date box on leaving: the date completed, or emptied when refused.
    void ExpandDateBox(ui::TextBox& box)
    {
        std::string t(TrimBlanks(box.Text()));
        ExpandDate(ds, t);
        box.SetText(TrimBlanks(t));
    }
    void HintsOnAtLoad()
    {
        if (ds.Defaults.ShowHints == "Y") HintTimer.start(1000);
    }

private:
    PayablesOpening opening_;
    std::map<const QWidget*, ui::Label*> labels_;
};

} // namespace vezna
