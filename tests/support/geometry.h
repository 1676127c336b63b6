#pragma once
// What a user sees of a window's layout: every control that shows has room
// to be used, lies inside the window, a drop-down shows its widest item whole
// and a tab shows its whole caption. Measured with each control's own font
// and style, so the checks hold whatever fonts the machine has.
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"

namespace vezna::test {

// The control's name for a message: its class and, for a named one, what it
// shows.
inline std::string Describe(const QWidget& w)
{
    std::string s = w.metaObject()->className();
    if (auto* c = qobject_cast<const QComboBox*>(&w)) s += " [" + c->itemText(0).toStdString() + " ...]";
    if (auto* b = qobject_cast<const QAbstractButton*>(&w)) s += " \"" + b->text().toStdString() + "\"";
    if (auto* l = qobject_cast<const QLabel*>(&w)) s += " \"" + l->text().toStdString() + "\"";
    return s;
}

// The width a drop-down gives to the text of its chosen item.
inline int ComboTextRoom(const QComboBox& c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(&c);
    opt.editable = c.isEditable();
    opt.frame = c.hasFrame();
    return c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c).width();
}

inline int WidestItem(const QComboBox& c)
{
    int widest = 0;
    for (int i = 0; i < c.count(); ++i) widest = std::max(widest, c.fontMetrics().horizontalAdvance(c.itemText(i)));
    return widest;
}

// The faults of the controls that show now, one line each; empty when every
// one is usable.
inline std::vector<std::string> LayoutFaultsAsShown(QWidget& window)
{
    // Layouts settle on the next turn of the event loop: this is that turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<std::string> faults;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!dynamic_cast<ui::Events*>(w) || !w->isVisibleTo(&window)) continue;
        const std::string name = Describe(*w);
        const QSize least = w->minimumSizeHint();
        // A control that its window fixed at a size of its own (the
        // calculator's key trap, one pixel) has the size it was meant to.
        const bool fixed = w->minimumSize() == w->maximumSize();
        if (!fixed && (w->width() < std::max(4, least.width()) || w->height() < std::max(4, least.height())))
            faults.push_back(name + " is " + std::to_string(w->width()) + "x" + std::to_string(w->height()) +
                             ", needs " + std::to_string(least.width()) + "x" + std::to_string(least.height()));
        // Every container up to the window shows the whole control.
        for (QWidget* inner = w; inner != &window && inner->parentWidget(); inner = inner->parentWidget()) {
            const QRect inParent = QRect(inner->mapTo(inner->parentWidget(), QPoint(0, 0)), inner->size());
            if (!inner->parentWidget()->rect().contains(inParent)) {
                faults.push_back(name + " lies outside its " + inner->parentWidget()->metaObject()->className());
                break;
            }
        }
        if (auto* c = qobject_cast<QComboBox*>(w); c && ComboTextRoom(*c) < WidestItem(*c))
            faults.push_back(name + " shows " + std::to_string(ComboTextRoom(*c)) + " of its widest item's " +
                             std::to_string(WidestItem(*c)) + " pixels");
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            const QTabBar* bar = t->tabBar();
            for (int i = 0; i < bar->count(); ++i) {
                const QRect r = bar->tabRect(i);
                if (r.right() >= t->width() || r.width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
                    faults.push_back(name + " cuts its tab \"" + bar->tabText(i).toStdString() + "\"");
            }
        }
    }
    return faults;
}

// The faults of the window with each page of each tabbed control in turn
// (the pages chosen quietly: no window handler runs).
inline std::vector<std::string> LayoutFaults(QWidget& window)
{
    std::vector<std::string> faults = LayoutFaultsAsShown(window);
    for (QTabWidget* t : window.findChildren<QTabWidget*>()) {
        if (!t->isVisibleTo(&window)) continue;
        const int was = t->currentIndex();
        QSignalBlocker quiet(t);
        for (int i = 0; i < t->count(); ++i) {
            if (i == was) continue;
            t->setCurrentIndex(i);
            for (const std::string& f : LayoutFaultsAsShown(window))
                faults.push_back("tab \"" + t->tabText(i).toStdString() + "\": " + f);
        }
        t->setCurrentIndex(was);
    }
    return faults;
}

} // namespace vezna::test
