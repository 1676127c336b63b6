#pragma once
// Driving windows offscreen the way a user does: typing into a box through
// its key filter, clicking, reading what a list holds, and closing every
// window a test left open.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"

namespace vezna::test {

struct WindowDriver {
    // Replaces what the box holds by typed keys, through its key filter.
    static void type(ui::TextBox& box, const char* keys)
    {
        box.SetFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, keys);
    }
    static void click(QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton); }
    static void clickRow(QListWidget& list, int row)
    {
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    }
    template <class List>
    static std::vector<std::string> items(const List& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
        return out;
    }
    // Loads a window over the data set, shows it and makes it the active one.
    template <class W, class... A>
    static W& openOver(A&&... args)
    {
        W& w = ui::Forms::Load<W>(std::forward<A>(args)...);
        w.Show();
        QApplication::setActiveWindow(&w);
        return w;
    }
    // The windows loaded besides `main`, the last loaded last.
    static std::vector<ui::Form*> loadedBesides(const ui::Form* main)
    {
        std::vector<ui::Form*> v;
        for (ui::Form* f : ui::Forms::Loaded())
            if (f != main) v.push_back(f);
        return v;
    }
    static void closeWindows()
    {
        ui::Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace vezna::test
