// A run-time error that ends an event handler is told in a message box and
// the window goes on taking events: for clicks, keys, focus, changes and the
// window's own keys alike.
#include <QTest>

#include <gtest/gtest.h>

#include "store/recordfile.h"
#include "tests/platform/test_form.h"

namespace vezna::test {
namespace {

// The order of the members matters: w is built on s, so s must be declared first, and it is then
// destroyed last.
struct Handlers : ::testing::Test {
    void SetUp() override
    {
        w.Show();
        QApplication::processEvents();
    }
    void expectBox(const std::string& text) { s.messages.expect(text, Buttons::OK, Icon::Exclamation, "Attention!"); }
    SharedState s;
    TestForm w{s};
};

TEST_F(Handlers, AFailedHandlerIsToldAndTheNextEventStillRuns)
{
    int runs = 0;
    w.Command1.Click = [&] {
        // Throws on the first click only. A count of 2 then proves that the handler stayed
        // attached and ran again.
        if (++runs == 1) throw FileError(ErrBadFileNameOrNumber, "file not open");
    };
    expectBox("Error Number  52");
    w.Command1.click();
    w.Command1.click();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(s.messages.done());
}

TEST_F(Handlers, EveryKindOfHandlerIsCovered)
{
    // Each row installs a throwing handler, raises its event and names the number the box must
    // show. Errors without a number of their own get one: bad_alloc is told as 7, out_of_range as
    // 51.
    const struct {
        const char* what;
        std::function<void()> arm;
        std::function<void()> fire;
        int number;
    } cases[] = {
        {"change", [&] { w.Text1.Change = [] { throw RunError(ErrDiskFull, "disk full"); }; },
         [&] { w.Text1.SetText("1"); }, 61},
        {"key press", [&] { w.Text1.KeyPress = [](int&) { throw RunError(ErrBadRecordNumber, "bad record"); }; },
         [&] { QTest::keyClick(&w.Text1, Qt::Key_5); }, 63},
        {"lost focus", [&] { w.Text1.LostFocus = [] { throw std::bad_alloc(); }; },
         [&] {
             // LostFocus needs a focus to lose, so the field takes it before the button does.
             w.Text1.setFocus();
             w.Command1.setFocus();
         },
         7},
        {"a plain exception", [&] { w.Command1.Click = [] { throw std::out_of_range("stoll"); }; },
         [&] { w.Command1.click(); }, 51},
    };
    for (const auto& c : cases) {
        // Handlers left from an earlier row would throw again: typing the 5 of the key row also
        // changes the text and could raise Change, asking for a second box.
        w.Text1.Change = nullptr;
        w.Text1.KeyPress = nullptr;
        w.Text1.LostFocus = nullptr;
        c.arm();
        expectBox("Error Number  " + std::to_string(c.number));
        c.fire();
        QApplication::processEvents();
        EXPECT_TRUE(s.messages.done()) << c.what;
        EXPECT_TRUE(w.IsLoaded()) << c.what;
    }
}

} // namespace
} // namespace vezna::test
