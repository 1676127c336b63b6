#pragma once
// What the receivables windows share beyond every window's: how to empty the
// main window's mode code, and numbers shown plainly.
#include <functional>
#include <string>

#include "store/dates.h"
#include "store/window.h"

namespace vezna {

class ClientsWindow : public Window {
public:
    using Window::Window;

    // Empties the main window's mode code when the window says so.
    std::function<void()> clearModeCode;

protected:
};

} // namespace vezna
