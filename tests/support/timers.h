#pragma once
// Running a window's timers at once: the test hands every timer the object
// has started the event its interval would bring, so timed behaviour (a hint
// after a second, a button's pressed look) is checked without waiting on the
// clock. The intervals themselves stay as the program sets them.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QTimerEvent>

namespace vezna::test {

// Delivers one due event to each timer `object` has running; returns how
// many there were.
inline int FireTimers(QObject& object)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(object.thread());
    if (!dispatcher) return 0;
    const auto timers = dispatcher->registeredTimers(&object);
    for (const auto& t : timers) {
        QTimerEvent due(t.timerId);
        QCoreApplication::sendEvent(&object, &due);
    }
    return static_cast<int>(timers.size());
}

} // namespace vezna::test
