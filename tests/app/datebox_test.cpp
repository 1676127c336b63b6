// Every date box of every window, as one table: a refused date (a day its
// month does not have) beeps and leaves the box ready for the next keys.
#include <QTest>

#include <functional>

#include "invoicing/itr.h"
#include "ledger/acc.h"
#include "ledger/apr.h"
#include "ledger/bln.h"
#include "ledger/bnk.h"
#include "payables/chq.h"
#include "payables/com.h"
#include "payables/dbs.h"
#include "payables/gst.h"
#include "payables/pmt.h"
#include "payables/ptr.h"
#include "payroll/pdt.h"
#include "payroll/prl.h"
#include "payroll/prp.h"
#include "receivables/cms.h"
#include "app/dat.h"
#include "receivables/msc.h"
#include "receivables/rtr.h"
#include "store/stp.h"
#include "tests/app/screen_fixture.h"

namespace vezna::test {
namespace {

// Takes the started main window, its menu and the scripted messages from MainWindowTest and adds
// nothing of its own.
class DateBoxes : public MainWindowTest {};

// Each row opens its window, types a refused date, leaves the box and must hear exactly one beep;
// then two more keys must be the whole text. A new date box is covered by adding a row to the
// table.
TEST_F(DateBoxes, ARefusedDateLeavesEveryDateBoxTakingTheNextKeys)
{
    // An invoice on file for the itinerary's boxes.
    AddInvoice(MakeInvoice(1000, 100, "SMITH JOHN"));
    ivc& w = Start();
    struct Box {
        const char* what;
        const char* menuItem;  // "" for a box of the main window; "@N" for its button CommandN
        const char* window;    // the window the item opens
        std::function<ui::TextBox&()> box;
    };
    // Returns the open window by its name as the base form. The rows cast it without a check, so
    // the name in a row must belong to the type it is cast to.
    auto form = [](const char* name) { return ui::Forms::Find(name); };
    // The boxes are functions and not references, because most of the windows do not exist yet
    // when the table is built and are opened anew for each row.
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
        {"receipt date", "postrec", "rtr", [&]() -> ui::TextBox& { return static_cast<rtr*>(form("rtr"))->Text14; }},
        {"commission income date", "misincm", "msc", [&]() -> ui::TextBox& { return static_cast<msc*>(form("msc"))->Text1[1]; }},
        {"statement period start", "pcommis", "cms", [&]() -> ui::TextBox& { return static_cast<cms*>(form("cms"))->Text8; }},
        {"statement period end", "pcommis", "cms", [&]() -> ui::TextBox& { return static_cast<cms*>(form("cms"))->Text9; }},
        {"statement accounting date", "pcommis", "cms", [&]() -> ui::TextBox& { return static_cast<cms*>(form("cms"))->Text1; }},
        {"client report start", "rcdrec", "dat", [&]() -> ui::TextBox& { return static_cast<dat*>(form("dat"))->Text1; }},
        {"client report end", "rcdrec", "dat", [&]() -> ui::TextBox& { return static_cast<dat*>(form("dat"))->Text2; }},
        {"payable date", "postpy", "ptr", [&]() -> ui::TextBox& { return static_cast<ptr*>(form("ptr"))->Text10; }},
        {"remittance date", "pgstp", "pmt", [&]() -> ui::TextBox& { return static_cast<pmt*>(form("pmt"))->Text1; }},
        {"remittance start", "pgstp", "pmt", [&]() -> ui::TextBox& { return static_cast<pmt*>(form("pmt"))->Text2; }},
        {"remittance end", "pgstp", "pmt", [&]() -> ui::TextBox& { return static_cast<pmt*>(form("pmt"))->Text3; }},
        {"register payment date", "@4", "chq", [&]() -> ui::TextBox& { return static_cast<chq*>(form("chq"))->Text2; }},
        {"small balances date", "clrbal", "gst", [&]() -> ui::TextBox& { return static_cast<gst*>(form("gst"))->Text1; }},
        {"settlement start", "@6", "dbs", [&]() -> ui::TextBox& { return static_cast<dbs*>(form("dbs"))->Text1[0]; }},
        {"settlement accounting date", "@6", "dbs", [&]() -> ui::TextBox& { return static_cast<dbs*>(form("dbs"))->Text1[2]; }},
        {"breakdown start", "combrk", "com", [&]() -> ui::TextBox& { return static_cast<com*>(form("com"))->Text1; }},
        {"breakdown end", "combrk", "com", [&]() -> ui::TextBox& { return static_cast<com*>(form("com"))->Text2; }},
        {"pay date", "empay", "prp", [&]() -> ui::TextBox& { return static_cast<prp*>(form("prp"))->Text1[0]; }},
        {"employee start date", "ademp", "prl", [&]() -> ui::TextBox& { return static_cast<prl*>(form("prl"))->Text1[9]; }},
        {"employee end date", "ademp", "prl", [&]() -> ui::TextBox& { return static_cast<prl*>(form("prl"))->Text1[7]; }},
        {"pay list start", "lpay", "pdt", [&]() -> ui::TextBox& { return static_cast<pdt*>(form("pdt"))->Text1; }},
        {"pay list end", "lpay", "pdt", [&]() -> ui::TextBox& { return static_cast<pdt*>(form("pdt"))->Text2; }},
        {"flight date", "@5", "itr", [&]() -> ui::TextBox& { return static_cast<itr*>(form("itr"))->text6[0]; }},
        {"hotel date", "@5", "itr", [&]() -> ui::TextBox& { return static_cast<itr*>(form("itr"))->Text11[HotelDateBoxes[0]]; }},
    };
    // Starts from the count so far, so that only the beeps of the rows are measured.
    int beeps = agency.messages.beeps;
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        // The itinerary works on the invoice on screen, so 1000 is looked up before Command5 is
        // clicked. The first itinerary row does this and the second finds the number still there.
        if (std::string(b.menuItem) == "@5" && w.Text27.Text().empty()) {
            w.Text27.SetText("1000");
            w.LookupInvoiceField();
        }
        // The digit after @ picks the button: 4, 5, and otherwise Command6, so a row for another
        // button needs a case here. An empty item matches neither branch, since its first
        // character is the closing zero.
        if (b.menuItem[0] == '@') {
            (b.menuItem[1] == '4' ? w.Command4 : b.menuItem[1] == '5' ? w.Command5 : w.Command6).click();
        } else if (*b.menuItem) {
            shell->MenuItem_Click(b.menuItem);
        }
        // Fetched only now, after the window has been opened.
        ui::TextBox& box = b.box();
        // Some boxes open with a date already filled in, which would mix with the typed keys.
        box.SetText("");
        // Day 31 and month 4 are each in range by themselves; April ends at 30, so only a check of
        // the two together refuses the date.
        QTest::keyClicks(&box, "31-04-24");
        // Called directly, so the check runs even if the box never had the keyboard focus.
        box.LostFocus();
        // The expected count rises by one per row, so a missing beep and a double one both fail.
        // After one wrong row the later rows fail too; the first failure is the one to look at.
        EXPECT_EQ(agency.messages.beeps, ++beeps);
        QTest::keyClicks(&box, "15");
        // Passes whether the refused text was removed or left selected. Text left unselected would
        // still be there in front of or around the new keys.
        EXPECT_EQ(box.Text(), "15");
        // Boxes of the main window have no window to close and keep their 15. Elsewhere the
        // unfinished date is taken out before the unload, and the next row opens a new window even
        // when it has the same name.
        if (*b.window) {
            box.SetText("");
            ui::Forms::Find(b.window)->Unload();
        }
    }
}

} // namespace
} // namespace vezna::test
