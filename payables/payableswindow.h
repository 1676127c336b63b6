#pragma once
// What the payables windows share: what the main window hands them when it
// opens one, and the supplier box with its pick list.
#include <QSignalBlocker>
#include <functional>
#include <string>

#include "payables/suppliers.h"
#include "store/lookup.h"
#include "store/numbers.h"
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

    const std::string& ModeCode() const { return opening_.ModeCode; }

protected:
    static constexpr const char* ProgramTitle = "Vezna";

    void ClearModeCode()
    {
        if (opening_.ClearModeCode) opening_.ClearModeCode();
    }
    const std::string& SupplierFieldAtOpening() const { return opening_.SupplierField; }

    // A supplier box on leaving it: a name fills the pick list with the
    // suppliers whose key begins so; a code of three characters or more puts
    // its supplier alone into the list and picks it (`picked`). Returns false
    // for a code that found no supplier, for the caller to say so.
    bool LookUpSupplierBox(ui::TextBox& box, ui::ComboBox& list, const std::function<void()>& picked)
    {
        const std::string typed(TrimBlanks(box.Text()));
        if (typed.empty()) return true;
        if (NumericValue(typed) <= 0) {
            PickList found;
            ListSuppliersByKey(ds, typed, found);
            FillList(list, found);
            return true;
        }
        if (typed.size() < 3) return true;
        SupplierRecord r;
        if (!FindTypedSupplier(ds, typed, r)) return false;
        ShowOnly(list, SupplierPickLine(r));
        picked();
        return true;
    }

    // The supplier of the pick list's chosen line, its code put into the
    // supplier box; false when no line is chosen or its supplier is gone.
    bool PickedSupplier(ui::ComboBox& list, ui::TextBox& box, SupplierRecord& r, int32_t& recordNo)
    {
        if (list.ListIndex() < 0) return false;
        const int32_t code = LeadingNumber(list.List(list.ListIndex()));
        if (code <= 0 || code > 32767 || !FindSupplier(ds, static_cast<int16_t>(code), r, &recordNo)) return false;
        box.SetText(std::to_string(code));
        return true;
    }

private:
    PayablesOpening opening_;
};

} // namespace vezna
