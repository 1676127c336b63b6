/*
 * Builds the main window's menu bar from the MainMenu table and carries each choice made there to
 * the code that opens a window or does the job. BuildMenu files the actions under their names, and
 * the other methods look them up to enable them, set the clock text or answer an access key. A
 * click passes through MenuItem_Click, which checks the item and its guard, and then, for an item
 * that opens a window, through Open. The menu must be built before availability is refreshed,
 * since that works on the filed items.
 */
#include "app/shell.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <cstdio>

#include "app/openers.h"
#include "platform/help.h"
#include "platform/qtext.h"
#include "store/dates.h"
#include "store/maintenance.h"

namespace vezna {

// Hours 0 and 12 both show as 12: 00:05 gives "12:05 AM" and 13:07 gives "1:07 PM", each after the
// backspace.
std::string ClockCaption(const DateTime& now)
{
    const int h = now.hour % 12 == 0 ? 12 : now.hour % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d %s", h, now.minute, now.hour < 12 ? "AM" : "PM");
    return std::string(1, '\b') + buf;
}

Shell::Shell(DataSet& dataSet, PrintBackend* backend, PrintDialogs* dialogs)
    : ds(dataSet), main_(dataSet, backend, dialogs)
{
    EndProgram = [] { QCoreApplication::exit(0); };
    main_.openWindow = [this](const std::string& target) { Open(target); };
    main_.closing = [this] { CloseMainScreen(); };
    Timer1.Elapsed = [this] { UpdateMenuClock(); };
    BuildMenu();
    main_.SetMenuBar(MenuBar);
    RefreshAvailability();
}

Shell::~Shell()
{
    if (!refused_ && main_.IsLoaded()) ds.minimiseMain = nullptr;
    // This callback captures the shell, and the data set is held by reference only, so it must not
    // keep the callback once the shell is gone.
    ds.lockDataFolder = nullptr;
}

QAction* Shell::MenuItem(const std::string& name) const
{
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QMenu* Shell::Menu(const std::string& name) const
{
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

void Shell::BuildMenu()
{
    MenuBar.setNativeMenuBar(false);
    for (const MenuEntry& e : MainMenu()) {
        // A submenu must stand in the table before its entries: at() throws when the parent has
        // not been made yet.
        QMenu* parent = e.parent[0] ? menus_.at(e.parent) : nullptr;
        const QString caption = ui::ToQt(e.caption);
        const std::string name = e.name;
        const auto registerTitle = [&](QAction* a) {
            const std::string c = e.caption;
            const size_t amp = c.find('&');
            // Only titles on the bar itself are filed, under the upper-case letter after the first
            // ampersand: "&File" gives F, whose code equals Qt's key code for that letter. An
            // ampersand at the very end has no letter and is passed over.
            if (!e.parent[0] && amp != std::string::npos && amp + 1 < c.size())
                titleKeys_[QChar::fromLatin1(c[amp + 1]).toUpper().unicode()] = a;
        };
        switch (e.action) {
        case MenuAction::Submenu: {
            QMenu* m = parent ? parent->addMenu(caption) : MenuBar.addMenu(caption);
            m->setObjectName(ui::ToQt(name));
            menus_[name] = m;
            items_[name] = m->menuAction();
            registerTitle(m->menuAction());
            break;
        }
        case MenuAction::Separator: parent->addSeparator(); break;
        case MenuAction::Clock: {
            // Right-aligned at the end of the bar, as the backspace in its
            // caption placed it.
            auto* a = new QAction(caption, &main_);
            a->setObjectName(ui::ToQt(name));
            clockButton_.setDefaultAction(a);
            clockButton_.setAutoRaise(true);
            clockButton_.setToolButtonStyle(Qt::ToolButtonTextOnly);
            MenuBar.setCornerWidget(&clockButton_, Qt::TopRightCorner);
            items_[name] = a;
            FitClockButton();
            break;
        }
        default: {
            QAction* a = parent ? parent->addAction(caption) : MenuBar.addAction(caption);
            a->setObjectName(ui::ToQt(name));
            // The name is captured by value because the loop's variables are gone by the time of a
            // click.
            QObject::connect(a, &QAction::triggered, this,
                             [this, name] { ui::RunHandler(&main_, [&] { MenuItem_Click(name); }); });
            items_[name] = a;
            registerTitle(a);
            break;
        }
        }
    }
    // Worked out again at each opening, since whether the year can be closed depends on today's
    // date.
    QObject::connect(menus_.at("dfault"), &QMenu::aboutToShow, this, [this] { SetupMenuOpen(); });
    // Installed on the application, so the filter sees keys whichever control has the focus;
    // eventFilter narrows them to the main window.
    qApp->installEventFilter(this);
}

QAction* Shell::TitleForAccessKey(int key) const
{
    auto it = titleKeys_.find(key);
    return it == titleKeys_.end() ? nullptr : it->second;
}

bool Shell::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!widget || widget->window() != &main_ || key->modifiers() != Qt::AltModifier)
        return QObject::eventFilter(watched, event);
    QAction* title = TitleForAccessKey(key->key());
    if (!title || !title->isEnabled()) return QObject::eventFilter(watched, event);
    // Taken as a key press, the shortcut of a control with the same letter
    // never fires; the key press then opens the menu.
    event->accept();
    if (type == QEvent::ShortcutOverride) return true;
    if (title->menu()) MenuBar.setActiveAction(title);
    else title->trigger();
    return true;
}

// ---- Availability and opening

bool Shell::Available(const std::string& target, const char* modeCode) const
{
    // An opener in the shell's own table counts for every mode code, and an empty target needs no
    // opener.
    if (target.empty() || openers.count(target)) return true;
    if (!BuiltInOpeners().count(target)) return false;
    // A window missing from the mode table is taken to do every job, and a null mode code asks
    // only whether the window can be opened.
    const auto m = BuiltInModes().find(target);
    return !modeCode || m == BuiltInModes().end() || m->second(modeCode);
}

void Shell::Open(const std::string& target)
{
    // The shell's own opener wins over the built-in one; a name in neither table does nothing.
    auto it = openers.find(target);
    if (it != openers.end()) {
        it->second(*this);
        return;
    }
    auto b = BuiltInOpeners().find(target);
    if (b != BuiltInOpeners().end()) b->second(*this);
}

void Shell::RefreshAvailability()
{
    for (const MenuEntry& e : MainMenu()) {
        QAction* a = MenuItem(e.name);
        if (!a) continue;
        switch (e.action) {
        case MenuAction::Open:
        case MenuAction::AccountList:
        case MenuAction::YearEnd: a->setEnabled(Available(e.target, e.modeCode)); break;
        default: break;
        }
    }
    main_.Command3.setEnabled(true);
    main_.Command4.setEnabled(Available("chq"));
    main_.Command5.setEnabled(Available("itr"));
    main_.Command6.setEnabled(Available("dbs"));
    main_.Command7.setEnabled(Available("cmt"));
    main_.Command8.setEnabled(Available("PrintInvoicePayments"));
    main_.SSCommand1[0].setEnabled(Available("Calc"));
    main_.SSCommand1[1].setEnabled(Available("Clnd"));
}

// ---- Menu items

void Shell::UpdateMenuClock()
{
    clockCaption_ = ClockCaption(ds.clock->now());
    if (QAction* a = MenuItem("shclk")) a->setText(ui::ToQt(clockCaption_.substr(1)));
    FitClockButton();
}

void Shell::FitClockButton()
{
    const QAction* a = clockButton_.defaultAction();
    if (!a) return;
    const QFontMetrics metrics = clockButton_.fontMetrics();
    int widest = metrics.horizontalAdvance(a->text());
    // Digits may differ in width, so all 1440 times of a day are measured.
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute) {
            const std::string caption = ClockCaption(DateTime{2000, 1, 1, hour, minute, 0}).substr(1);
            widest = std::max(widest, metrics.horizontalAdvance(ui::ToQt(caption)));
        }
    // The button's own margins around the text it shows now.
    const int margins = clockButton_.sizeHint().width() - metrics.horizontalAdvance(a->text());
    // With text 50 wide, a size hint of 62 and a widest time of 58, the margin is 12 and the
    // minimum 70.
    clockButton_.setMinimumWidth(widest + std::max(margins, 0));
}

void Shell::SetupMenuOpen()
{
    const int32_t today = DateKey(TodayDMY(*ds.clock));
    const int32_t yearEnd = ds.Defaults.YearEndKey;
    // The item opens up from the day after the year-end: on the year-end day itself the keys are
    // equal and it stays disabled.
    if (QAction* a = MenuItem("pyrnd"))
        a->setEnabled(Available("YearEndClose") && today > yearEnd && !YearEndAlreadyClosed(ds.Defaults));
}

bool Shell::GuardAllows(MenuGuard guard)
{
    int file = 0;
    switch (guard) {
    case MenuGuard::None: return true;
    case MenuGuard::Clients: file = RcvFile; break;
    case MenuGuard::Suppliers: file = PybFile; break;
    case MenuGuard::Employees: file = PrlFile; break;
    }
    int32_t count = 0;
    try {
        count = ds.file(file).count();
    } catch (const RunError&) {
        // A file that cannot be counted is treated as empty, so the user gets the message below
        // and the window does not open.
        count = 0;
    }
    if (count > 0) return true;
    main_.MsgBox("No Records on File!", Buttons::OK, Icon::Exclamation, ApplicationTitle);
    return false;
}

void Shell::MenuItem_Click(const std::string& name)
{
    const MenuEntry* e = FindMenuEntry(name);
    if (!e) return;
    if (QAction* a = MenuItem(name); a && !a->isEnabled()) return;
    switch (e->action) {
    case MenuAction::Open:
        if (!GuardAllows(e->guard)) return;
        // Without a mode code the Tag keeps its earlier value while openingModeCode_ becomes
        // empty, so an opener can tell the two cases apart.
        if (e->modeCode) main_.Tag = e->modeCode;
        openingModeCode_ = e->modeCode ? e->modeCode : "";
        Open(e->target);
        openingModeCode_.clear();
        break;
    case MenuAction::AccountList:
        if (main_.MsgBox("Print List of Accounts?", Buttons::YesNo, Icon::Question, "") == Answer::Yes)
            Open(e->target);
        break;
    case MenuAction::YearEnd: PurgeYearEnd(); break;
    case MenuAction::Help: ui::ShowHelpContents(); break;
    case MenuAction::Quit: QuitProgram(); break;
    default: break;
    }
}

} // namespace vezna
