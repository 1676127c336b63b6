#pragma once
// The main window's menu bar as data: every item with its name, caption,
// the mode code it hands over, the guard it checks and what it opens. The
// shell builds the menus into the main window from this table, and an item
// is available when the shell has an opener for what it opens.
#include <string>
#include <vector>

namespace vezna {

// The file that must hold records before the item opens anything.
enum class MenuGuard { None, Clients, Suppliers, Employees };

// What choosing the item does.
enum class MenuAction {
    Submenu,     // opens a submenu (the entries whose parent it is)
    Separator,   // a line between entries
    Open,        // sets the mode code (when it has one) and opens `target`
    AccountList, // asks "Print List of Accounts?" first
    YearEnd,     // the year-end close, with its warning when no year-end is set
    Help,        // the help contents
    Quit,        // "Quit Program?"
    Clock,       // nothing; its caption is the time
};

struct MenuEntry {
    const char* parent;   // the menu it is in; "" for the menu bar itself
    const char* name;
    const char* caption;  // "&" marks the access key
    const char* modeCode; // put into the main window's tag; nullptr leaves it unchanged
    MenuGuard guard;
    MenuAction action;
    const char* target;   // the window or procedure opened; "" when none
};

// The whole menu bar, in order from left to right and top to bottom.
const std::vector<MenuEntry>& MainMenu();

// The entry of that name; nullptr when there is none.
const MenuEntry* FindMenuEntry(const std::string& name);

} // namespace vezna
