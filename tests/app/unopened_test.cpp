// The program started on a data set whose files did not open ("Wrong Path!"):
// every menu item and every button, of the main window and of the windows
// they open, tells its failure in a message box and the program goes on.
#include <QPointer>
#include <QTest>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/menu.h"
#include "platform/form.h"
#include "platform/media.h"
#include "tests/support/agency.h"
#include "tests/support/pagereader.h"
#include "tests/support/windowdriver.h"

namespace vezna::test {
namespace {

// Answers every box with its first button, as a user pressing Enter would,
// and keeps what was shown. After many boxes it answers the last button, so
// that no retry goes on for ever.
class AnyAnswer final : public Messages {
public:
    struct Box {
        std::string text, title;
    };
    Answer show(const std::string& text, Buttons b, Icon, const std::string& title) override
    {
        shown.push_back({text, title});
        const bool tired = shown.size() > 400;
        switch (b) {
        case Buttons::OK: return Answer::OK;
        case Buttons::OKCancel: return tired ? Answer::Cancel : Answer::OK;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        case Buttons::YesNoCancel: return tired ? Answer::Cancel : Answer::Yes;
        case Buttons::YesNo: return tired ? Answer::No : Answer::Yes;
        case Buttons::RetryCancel: return Answer::Cancel;
        }
        return Answer::OK;
    }
    void beep() override {}
    bool saw(const std::string& text, const std::string& title) const
    {
        for (const Box& b : shown)
            if (b.text == text && b.title == title) return true;
        return false;
    }
    std::vector<Box> shown;
};

class AnyDialog final : public PrintDialogs {
public:
    bool choosePrinter() override { return true; }
    bool chooseFont(FontChoice&) override { return true; }
};

struct Unopened : ::testing::Test {
    void SetUp() override
    {
        // The desktop's folder dialog is cancelled, as a user would.
        ui::ChooseFolderAnswer = [](const std::string&) { return std::string(); };
        a.ds.messages = &answers;
        DefaultsRecord d{};
        d.AgencyName = "SUNNY TRAVEL";
        d.DataDirectory = "NOSUCHDIR";
        d.YearEndKey = 2025 * 420 + 2 * 32 + 28;
        d.FodExchangeRate = 1.25f;
        a.dir.writeBytes("dfl.dta", std::string(reinterpret_cast<const char*>(&d), sizeof d));
        window = std::make_unique<Shell>(a.ds, &tray, &dialogs);
        window->EndProgram = [] {};
        ASSERT_TRUE(window->Start());
        ASSERT_TRUE(answers.saw("Wrong Path! Enter New Path in Default Settings", "Attention"));
    }
    void TearDown() override
    {
        ui::ChooseFolderAnswer = nullptr;
        ui::Forms::UnloadAll();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<ui::Form*> others() const { return WindowDriver::loadedBesides(&window->Main()); }
    // Presses every button of every window that is open besides the main one,
    // then closes them.
    void pressEverythingOpen()
    {
        for (ui::Form* f : others()) {
            QPointer<ui::Form> form(f);
            for (QPointer<ui::CommandButton> b : form->findChildren<ui::CommandButton*>()) {
                if (!form || !form->IsLoaded()) break;
                if (b && b->isEnabled()) b->click();
            }
        }
        for (ui::Form* f : others()) f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Nothing made where the data set was meant to be, nor beside the settings.
    void expectNoDataFile()
    {
        EXPECT_FALSE(std::filesystem::exists(a.dir.file("NOSUCHDIR")));
        for (const auto& e : std::filesystem::directory_iterator(a.dir.path())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "dfl.dta" || e.path().extension() != ".dta") << name;
        }
    }

    Agency a;
    AnyAnswer answers;
    PaperTray tray;
    AnyDialog dialogs;
    std::unique_ptr<Shell> window;
};

TEST_F(Unopened, TheLedgerReportsSaySoAndProduceNothing)
{
    for (const char* item : {"dpledger", "dpjourn", "dpincom", "dpbal"}) {
        for (bool display : {true, false}) {
            answers.shown.clear();
            window->MenuItem(item)->trigger();
            ASSERT_EQ(others().size(), 1u) << item;
            ui::Form* dialog = others().front();
            // Display, or print: the first option button is the display.
            const auto options = dialog->findChildren<ui::OptionButton*>();
            ASSERT_GE(options.size(), 2) << item;
            options[display ? 0 : 1]->SetValue(true);
            const auto buttons = dialog->findChildren<ui::CommandButton*>();
            ASSERT_FALSE(buttons.empty());
            buttons.front()->click();
            const std::string title = std::string(item) == "dpjourn" ? " Error Number  52" : " Error No. 52";
            EXPECT_TRUE(answers.saw("", title)) << item << (display ? " display" : " print");
            // No report window and no page.
            for (ui::Form* f : others()) EXPECT_NE(f->Name(), "dsp") << item;
            EXPECT_TRUE(tray.printed.empty()) << item;
            for (ui::Form* f : others()) f->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    expectNoDataFile();
}

TEST_F(Unopened, EveryMenuItemAndButtonGoesOn)
{
    for (const MenuEntry& e : MainMenu()) {
        const std::string name = e.name;
        if (name == "quit") continue;  // ends the program, as it should
        QAction* action = window->MenuItem(name);
        if (!action || !action->isEnabled() || action->menu()) continue;
        action->trigger();
        pressEverythingOpen();
        EXPECT_TRUE(window->Main().IsLoaded()) << name;
    }
    for (ui::CommandButton* b : window->Main().findChildren<ui::CommandButton*>()) {
        if (!b->isEnabled()) continue;
        b->click();
        pressEverythingOpen();
    }
    EXPECT_TRUE(window->Main().IsLoaded());
    expectNoDataFile();
}

} // namespace
} // namespace vezna::test
