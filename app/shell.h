#pragma once
// The program's shell: the main window (the invoice screen) with the menu bar
// built into it, the table of openers through which every window is opened,
// the menu-bar clock, start-up and shut-down with the access code, and the
// coordination of maintenance.
//
//   Shell shell(ds);
//   if (!shell.Start()) return 0;   // refused: another copy runs on the folder
//   return app.exec();
#include <QMenuBar>
#include <QObject>
#include <QToolButton>
#include <functional>
#include <map>
#include <string>

#include "app/menu.h"
#include "invoicing/ivc.h"
#include "platform/instance.h"

class QMenu;
class QAction;

namespace vezna {

// The clock item's caption: a backspace (right-aligns it) and "h:mm AM/PM".
std::string ClockCaption(const DateTime& now);

class Shell : public QObject {
public:
    // Everything the program prints goes through the main window's printer:
    // to the Qt backend with its dialogs, or to `backend` and `dialogs` when
    // given (a paper tray and scripted dialogs in tests).
    explicit Shell(DataSet& ds, PrintBackend* backend = nullptr, PrintDialogs* dialogs = nullptr);
    ~Shell() override;

    DataSet& ds;

private:
    // Made before the menu bar that goes into it, and gone after it.
    ivc main_;

public:
    ivc& Main() { return main_; }

    // Loads the data set and the main window and shows it unless the access
    // code holds it back. False when the program must end at once.
    bool Start();

    // ---- Menu bar
    QMenuBar MenuBar;
    // The item of that name ("adrec", "quit", "shclk", ...).
    QAction* MenuItem(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;
    // The clock item's caption as the old menu held it.
    const std::string& ClockItemCaption() const { return clockCaption_; }
    ui::Timer Timer1;  // the clock, once a minute

    // ---- What every window is opened through: the built-in table, or an
    // opener put here in its place. An item whose target has no opener
    // stays disabled.
    using Opener = std::function<void(Shell&)>;
    std::map<std::string, Opener> openers;
    void Open(const std::string& target);
    // A window that does only some jobs is available for the mode codes of
    // the jobs it does.
    bool Available(const std::string& target, const char* modeCode = nullptr) const;
    // While a menu item opens its window: the item's mode code, "" for an
    // item that leaves the tag as it was.
    const std::string& OpeningModeCode() const { return openingModeCode_; }
    // Sets menu items and buttons enabled by what can be opened now.
    void RefreshAvailability();

    // Runs when the program must end (after a refused start or at exit);
    // by default it ends the event loop.
    std::function<void()> EndProgram;

    // ---- Handlers, by their names
    void UpdateMenuClock();
    void SetupMenuOpen();
    void PurgeYearEnd();
    // A purge, a removal of marked records, the year-end close or a restore
    // moves records under every window: it runs only while no invoice is
    // being entered or edited, and only after every other window (but
    // `keep`, the dialog that starts it) is unloaded. False, after telling
    // why, when it may not run.
    bool PrepareForMaintenance(const ui::Form* keep = nullptr);
    // `job` once PrepareForMaintenance allows it; the invoice screen is
    // cleared afterwards, since what it showed may have moved.
    void RunMaintenance(const std::function<void()>& job);
    void QuitProgram();
    void CloseMainScreen();
    void remform();
    void MenuItem_Click(const std::string& name);

    // True once the start was refused because another copy runs.
    bool Refused() const { return refused_; }
    bool WaitingForAccessCode() const { return waitingForCode_; }

private:
    void BuildMenu();
    // Alt and a menu title's access key opens that menu, even where a button
    // or label of the window carries the same letter.
    bool eventFilter(QObject* watched, QEvent* event) override;
    QAction* TitleForAccessKey(int key) const;
    bool GuardAllows(MenuGuard guard);
    // The clock's button as wide as the widest time it can show, in its own
    // font, so that no time of day is cut.
    void FitClockButton();
    void InitMainScreen();
    void ShowAccessCode();

    std::map<std::string, QAction*> items_;
    std::map<std::string, QMenu*> menus_;
    std::map<int, QAction*> titleKeys_;  // Qt key of the access letter -> menu title
    QToolButton clockButton_;
    std::string clockCaption_ = "Clock";
    SingleInstance instance_;
    bool refused_ = false;
    bool waitingForCode_ = false;
    bool shutDown_ = false;
    std::string openingModeCode_;
};

} // namespace vezna
