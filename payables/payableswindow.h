#pragma once
// What the payables windows share: what the main window hands them when it
// opens one.
#include <functional>
#include <string>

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

private:
    PayablesOpening opening_;
};

} // namespace vezna
