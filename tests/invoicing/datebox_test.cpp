// Every date box of every window, as one table: a refused date (a day its
// month does not have) beeps and leaves the box ready for the next keys.
#include <QTest>

#include <functional>

#include "ledger/acc.h"
#include "ledger/apr.h"
#include "ledger/bln.h"
#include "ledger/bnk.h"
#include "store/stp.h"
#include "tests/invoicing/screen_fixture.h"

namespace vezna::test {
namespace {

class DateBoxes : public MainWindowTest {};

TEST_F(DateBoxes, ARefusedDateLeavesEveryDateBoxTakingTheNextKeys)
{
    ivc& w = Start();
    struct Box {
        const char* what;
        const char* menuItem;  // "" for a box of the main window
        const char* window;    // the window the item opens
        // A function and not a reference, because the box of another window exists only after its
        // menu item has been clicked.
        std::function<ui::TextBox&()> box;
    };
    // The casts below trust the name: each form found must be of the class written beside it.
    auto form = [](const char* name) { return ui::Forms::Find(name); };
    const std::vector<Box> boxes = {
        {"invoice date", "", "", [&]() -> ui::TextBox& { return w.Text3; }},
        {"due date", "", "", [&]() -> ui::TextBox& { return w.Text4; }},
        {"depart date", "", "", [&]() -> ui::TextBox& { return w.Text5; }},
        {"return date", "", "", [&]() -> ui::TextBox& { return w.Text6; }},
        {"origin date", "", "", [&]() -> ui::TextBox& { return w.Text26; }},
        {"journal entry date", "actrans", "acc", [&]() -> ui::TextBox& { return static_cast<acc*>(form("acc"))->Text4; }},
        {"report start date", "dpledger", "apr", [&]() -> ui::TextBox& { return static_cast<apr*>(form("apr"))->Text1; }},
        {"report end date", "dpledger", "apr", [&]() -> ui::TextBox& { return static_cast<apr*>(form("apr"))->Text2; }},
        {"statement date", "bnkrco", "bnk", [&]() -> ui::TextBox& { return static_cast<bnk*>(form("bnk"))->Text3; }},
        {"deposit date", "bnkrco", "bnk", [&]() -> ui::TextBox& { return static_cast<bnk*>(form("bnk"))->Text1; }},
        {"adjustment date", "acbln", "bln", [&]() -> ui::TextBox& { return static_cast<bln*>(form("bln"))->Text1; }},
        {"year-end", "setnum", "stp", [&]() -> ui::TextBox& { return static_cast<stp*>(form("stp"))->Text9; }},
    };
    int beeps = agency.messages.beeps;
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        if (*b.menuItem) w.MenuItem_Click(b.menuItem);
        ui::TextBox& box = b.box();
        // Emptied first, so that the keys do not mix with a date the window may have filled in.
        box.SetText("");
        QTest::keyClicks(&box, "31-04-24");
        // Called directly, since the date is checked on leaving the box; April has 30 days, so
        // 31-04-24 is refused.
        box.LostFocus();
        // Exactly one more beep than before, for each box in turn.
        EXPECT_EQ(agency.messages.beeps, ++beeps);
        QTest::keyClicks(&box, "15");
        // Only the new keys may stand there; a refused date left in place would show up in front
        // of or behind the 15.
        EXPECT_EQ(box.Text(), "15");
        if (*b.window) {
            // The unfinished 15 is removed before the window closes. Closing matters because two
            // rows open the same window, and each should start with a fresh one.
            box.SetText("");
            ui::Forms::Find(b.window)->Unload();
        }
    }
}

} // namespace
} // namespace vezna::test
