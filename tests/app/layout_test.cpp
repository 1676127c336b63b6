// Every window as it opens from the menu bar and the buttons of the invoice
// screen: each control that shows has room to be used and lies inside its
// window, every drop-down shows its widest item, every tab its caption.
#include <QTest>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "app/shell.h"
#include "platform/form.h"
#include "receivables/rec.h"
#include "tests/support/agency.h"
#include "tests/support/geometry.h"
#include "tests/support/pagereader.h"
#include "tests/support/windowdriver.h"

namespace vezna::test {
namespace {

// Answers every box so that nothing goes ahead (No, Cancel) and keeps the
// texts; a window that asks on opening still opens.
class Declining final : public Messages {
public:
    Answer show(const std::string& text, Buttons b, Icon, const std::string&) override
    {
        shown.push_back(text);
        switch (b) {
        case Buttons::OK: return Answer::OK;
        case Buttons::OKCancel:
        case Buttons::YesNoCancel:
        case Buttons::RetryCancel: return Answer::Cancel;
        case Buttons::YesNo: return Answer::No;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        }
        return Answer::OK;
    }
    void beep() override {}
    std::vector<std::string> shown;
};

class NoDialog final : public PrintDialogs {
public:
    bool choosePrinter() override { return false; }
    bool chooseFont(FontChoice&) override { return false; }
};

struct EveryWindow : ::testing::Test {
    void SetUp() override
    {
        a.load();
        a.ds.messages = &answers;
        a.ds.Defaults.AgencyName = "SUNNY TRAVEL";
        a.ds.Defaults.FodExchangeRate = 1.4f;
        WriteDefaults(a.ds);
        a.ds.closeAll();
        window = std::make_unique<Shell>(a.ds, &tray, &dialogs);
        window->EndProgram = [] {};
        ASSERT_TRUE(window->Start());
        window->Main().Show();
    }
    void TearDown() override
    {
        WindowDriver::closeWindows();
        window.reset();
    }
    // The faults of every window open besides the main one, which are then
    // closed; `how` says what opened them.
    void checkAndClose(const std::string& how)
    {
        const std::vector<ui::Form*> opened = WindowDriver::loadedBesides(&window->Main());
        for (ui::Form* form : opened) {
            if (!form->isVisible()) continue;
            for (const std::string& fault : LayoutFaults(*form)) ADD_FAILURE() << how << ", " << form->Name() << ": " << fault;
            ++checked;
        }
        for (ui::Form* form : opened) form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Agency a;
    Declining answers;
    PaperTray tray;
    NoDialog dialogs;
    std::unique_ptr<Shell> window;
    int checked = 0;
};

TEST_F(EveryWindow, EachControlThatShowsHasRoomInsideItsWindow)
{
    ivc& main = window->Main();
    for (const std::string& fault : LayoutFaults(main)) ADD_FAILURE() << "ivc: " << fault;
    for (const MenuEntry& e : MainMenu()) {
        if (e.action != MenuAction::Open) continue;
        QAction* item = window->MenuItem(e.name);
        if (!item || !item->isEnabled()) continue;
        item->trigger();
        checkAndClose(std::string("menu item ") + e.name);
    }
    for (ui::CommandButton* b : {&main.Command4, &main.Command5, &main.Command6, &main.Command8,
                                 &main.SSCommand1[0], &main.SSCommand1[1]}) {
        if (!b->isEnabled()) continue;
        b->click();
        checkAndClose("button " + b->Caption());
    }
    // Nearly every window of the program was looked at: a menu that opened
    // nothing would pass unseen.
    EXPECT_GE(checked, 25);
}

// The agent's boxes show only for the class "Sales Agent", in a panel of
// their own: the panel holds them at their full size.
TEST_F(EveryWindow, TheSalesAgentBoxesOfClientRecordCanBeUsed)
{
    window->MenuItem("adrec")->trigger();
    rec* w = ui::Forms::Find<rec>();
    ASSERT_NE(w, nullptr);
    w->Combo1.SetText("Sales Agent");
    ASSERT_TRUE(w->text12.isVisibleTo(w));
    for (const std::string& fault : LayoutFaults(*w)) ADD_FAILURE() << fault;
    for (ui::TextBox* box : {&w->text12, &w->Text10, &w->text11}) {
        EXPECT_GE(box->height(), box->fontMetrics().height()) << Describe(*box);
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QStringLiteral("00000"))) << Describe(*box);
    }
    w->Combo1.SetText("Individual");
    EXPECT_FALSE(w->text12.isVisibleTo(w));
}

} // namespace
} // namespace vezna::test
