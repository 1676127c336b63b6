// Controls typed into and clicked offscreen.
#include <QGridLayout>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/qtext.h"
#include "tests/platform/test_form.h"
#include "tests/support/geometry.h"
#include "tests/support/timers.h"

namespace vezna {
namespace {

// Sends real key and mouse events to the controls and checks their text, their hooks and the
// beeps. The typed-field tests share one shown form whose mode picks the key filter: 0 for text in
// capitals, 1 for whole numbers, 2 for amounts and -1 for none. The remaining tests build the
// control they need, and a form where keys or clicks must reach a window. Hooks such as Click,
// Change and KeyPress are plain callbacks that a test sets to count or alter what passes through
// them.
class TypedField : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Show();
        form.Text1.setFocus();
        // A widget has the focus only inside the active window, so the form is made active by
        // hand.
        QApplication::setActiveWindow(&form);
    }
    void TearDown() override { form.Unload(); }
    // The field's text after typing `keys` with the cursor at `cursor`.
    std::string typeInto(const std::string& text, int cursor, const char* keys)
    {
        form.Text1.SetText(text);
        // The cursor is set after the text, because setting the text of a line edit moves the
        // cursor to the end.
        form.Text1.setCursorPosition(cursor);
        QTest::keyClicks(&form.Text1, keys);
        return form.Text1.Text();
    }

    // The form is built on this state, so it is declared first and outlives the form.
    test::SharedState shared;
    test::TestForm form{shared};
};

TEST_F(TypedField, AmountFieldOvertypesAtTheCursor)
{
    form.mode = 2;
    // At position 1 the 2 replaces the 5. At the end there is nothing to replace, so the next line
    // gets 1502.
    EXPECT_EQ(typeInto("150", 1, "2"), "120");
    EXPECT_EQ(typeInto("150", 3, "2"), "1502");
    EXPECT_EQ(typeInto("", 0, "-12.5"), "-12.5");
    EXPECT_EQ(shared.messages.beeps, 0);
}

TEST_F(TypedField, OvertypeWorksInAFullField)
{
    form.mode = 1;
    // Replacing a digit keeps the length at five, so a full field still takes it. At the end the
    // same key would make six and is dropped.
    EXPECT_EQ(typeInto("12345", 0, "9"), "92345");
    EXPECT_EQ(typeInto("12345", 5, "9"), "12345");  // the record width is reached
}

TEST_F(TypedField, WholeNumberFieldRefusesPointsAndLettersWithABeep)
{
    form.mode = 1;
    // The letter and the point are both dropped, with one beep for each.
    EXPECT_EQ(typeInto("", 0, "1a.2"), "12");
    EXPECT_EQ(shared.messages.beeps, 2);
}

TEST_F(TypedField, BackspaceDeletesAndEnterDoesNothing)
{
    form.mode = 1;
    // No keys are typed: this just sets the text and the cursor. Backspace and Enter must then
    // pass the digit filter without a beep.
    typeInto("123", 3, "");
    QTest::keyClick(&form.Text1, Qt::Key_Backspace);
    EXPECT_EQ(form.Text1.Text(), "12");
    QTest::keyClick(&form.Text1, Qt::Key_Return);
    EXPECT_EQ(form.Text1.Text(), "12");
    EXPECT_EQ(shared.messages.beeps, 0);
}

TEST_F(TypedField, TextFieldTypesCapitalsUpToTheRecordWidth)
{
    form.mode = 0;
    EXPECT_EQ(typeInto("", 0, "abc"), "ABC");
    EXPECT_EQ(typeInto("", 0, "abcdefg"), "ABCDE");
}

TEST_F(TypedField, KeyPressMayChangeOrSwallowTheKey)
{
    // The hook gets the key by reference: another code replaces the character, and 0 drops it.
    form.Text1.KeyPress = [](int& key) {
        if (key == '*') key = 'X';
        if (key == '#') key = 0;
    };
    EXPECT_EQ(typeInto("", 0, "a*#b"), "aXb");
}

TEST_F(TypedField, ChangeIsRaisedForTypingAndForSetText)
{
    int changes = 0;
    form.Text1.Change = [&] { ++changes; };
    // Emptying a field that is already empty raises no change, so the count is one for each
    // letter. SetText below counts once for its whole text.
    typeInto("", 0, "ab");
    EXPECT_EQ(changes, 2);
    form.Text1.SetText("XY");
    EXPECT_EQ(changes, 3);
}

TEST_F(TypedField, EscInAFieldGoesToTheWindow)
{
    // With this flag the form counts the Esc and stays loaded.
    form.customEscape = true;
    QTest::keyClick(&form.Text1, Qt::Key_Escape);
    EXPECT_EQ(form.escapes, 1);
    EXPECT_TRUE(form.IsLoaded());
}

TEST_F(TypedField, TextsAreWindows1252Bytes)
{
    form.mode = -1;  // no filter
    // The text has six characters, one more than the field's own width.
    form.Text1.setMaxLength(20);
    form.Text1.SetText("Caf\xE9 \x80");
    EXPECT_EQ(form.Text1.text(), QString::fromUtf8("Café €"));
    form.Text1.setText(QString::fromUtf8("Łódź"));  // Ł and ź are not in the set
    // The literal is split because a hex escape takes in all the hex digits that follow, and d is
    // one of them.
    EXPECT_EQ(form.Text1.Text(), "?\xF3" "d?");
    form.mode = 0;
    form.Text1.SetText("");
    // The é is sent as an event built by hand with its Unicode text. The text filter makes it a
    // capital, which is byte C9.
    QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
    QApplication::sendEvent(&form.Text1, &eAcute);
    EXPECT_EQ(form.Text1.Text(), "\xC9");
}

// Ctrl+A selects the whole box in every kind of field, and no filter refuses
// it: what is typed next replaces the value.
TEST_F(TypedField, CtrlASelectsTheValueInEveryKindOfField)
{
    for (int mode : {FilterText, FilterWhole, FilterAmount}) {
        form.mode = mode;
        form.Text1.SetText("500");
        form.Text1.setCursorPosition(3);
        QTest::keyClick(&form.Text1, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(form.Text1.SelLength(), 3) << mode;
        QTest::keyClicks(&form.Text1, "2001");
        EXPECT_EQ(form.Text1.Text(), "2001") << mode;
    }
    EXPECT_EQ(shared.messages.beeps, 0);
}

// A box that the focus comes to holding a value has it selected, so that
// typing replaces it: when its window opens, by Tab and Shift+Tab, and when
// the program puts the focus there; a click puts the cursor where it falls.
TEST(TextBoxFocus, AValueIsSelectedWhenTheFocusComesByKeyboardOrWindow)
{
    test::SharedState shared;
    test::TestForm form(shared);
    form.mode = FilterWhole;
    form.Text1.SetText("102");
    form.Show();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(QApplication::focusWidget(), &form.Text1);
    QTest::keyClicks(&form.Text1, "103");
    EXPECT_EQ(form.Text1.Text(), "103") << "on opening the window";

    const struct {
        const char* how;
        std::function<void()> focus;
        const char* typed;
    } ways[] = {
        {"Tab from the button", [&] {
             form.Command1.setFocus(Qt::OtherFocusReason);
             QTest::keyClick(&form.Command1, Qt::Key_Tab);
         }, "7"},
        {"Shift+Tab from the button", [&] {
             form.Command1.setFocus(Qt::OtherFocusReason);
             QTest::keyClick(&form.Command1, Qt::Key_Backtab, Qt::ShiftModifier);
         }, "7"},
        {"the program", [&] {
             form.Command1.setFocus(Qt::OtherFocusReason);
             form.Text1.setFocus(Qt::OtherFocusReason);
         }, "7"},
        {"a click after the value", [&] {
             form.Command1.setFocus(Qt::OtherFocusReason);
             QTest::mouseClick(&form.Text1, Qt::LeftButton, {}, QPoint(form.Text1.width() - 4, form.Text1.height() / 2));
         }, "1037"},
    };
    for (const auto& w : ways) {
        form.Text1.SetText("103");
        w.focus();
        ASSERT_EQ(QApplication::focusWidget(), &form.Text1) << w.how;
        QTest::keyClicks(&form.Text1, "7");
        EXPECT_EQ(form.Text1.Text(), w.typed) << w.how;
    }
    EXPECT_EQ(shared.messages.beeps, 0);
    form.Unload();
}

// A stored field never written holds zero bytes: a box, a list or a caption
// shows them as blanks.
TEST(StoredText, ZeroBytesAreShownAsBlanks)
{
    const std::string stored("SUNNY\0\0\0", 8);
    EXPECT_EQ(ui::ToQt(stored), QString("SUNNY   "));
    ui::TextBox box;
    box.SetText(std::string(4, '\0'));
    EXPECT_EQ(box.text(), QString("    "));
    ui::ListBox list;
    list.AddItem(std::string("A\0B", 3));
    EXPECT_EQ(list.item(0)->text(), QString("A B"));
}

TEST(ComboBox, GettingItemsChoosesNothingUntilAskedTo)
{
    ui::ComboBox c;
    int clicks = 0;
    c.Click = [&] { ++clicks; };
    c.AddItem("CHECK");
    c.AddItem("CASH");
    c.AddItem("CrCARD");
    // Qt's own combo box chooses its first item when it gets one. Here the index stays at -1 and
    // no click is raised.
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.ListCount(), 3);
    EXPECT_EQ(clicks, 0);
    c.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(c.Text(), "CASH");
    EXPECT_EQ(c.List(2), "CrCARD");
    c.Clear();
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);
}

// A pick list refilled from a look-up: by name, a list to choose from, none
// chosen; by code, the one line found, shown quietly or chosen so that the
// list's own Click takes the record. Each starts from a list with a line
// chosen, as a list left by an earlier look-up.
TEST(ComboBox, PickListsAreFilledShownOrChosen)
{
    struct Case {
        const char* what;
        std::function<void(ui::ComboBox&)> fill;
        std::vector<std::string> lines;
        int index;
        int clicks;
    };
    const Case cases[] = {
        {"by name", [](ui::ComboBox& c) { ui::FillList(c, {"101 ADAMS", "102 ADLER"}); }, {"101 ADAMS", "102 ADLER"}, -1, 0},
        {"none by name", [](ui::ComboBox& c) { ui::FillList(c, {}); }, {}, -1, 0},
        {"shown", [](ui::ComboBox& c) { ui::ShowOnly(c, "205 BAKER"); }, {"205 BAKER"}, 0, 0},
        {"chosen", [](ui::ComboBox& c) { ui::ChooseOnly(c, "205 BAKER"); }, {"205 BAKER"}, 0, 1},
    };
    for (const Case& k : cases) {
        ui::ComboBox c;
        c.AddItem("OLD ONE");
        c.AddItem("OLD TWO");
        c.SetListIndex(1);
        int clicks = 0;
        std::string clicked;
        c.Click = [&] {
            ++clicks;
            clicked = c.Text();
        };
        k.fill(c);
        std::vector<std::string> lines;
        for (int i = 0; i < c.ListCount(); ++i) lines.push_back(c.List(i));
        EXPECT_EQ(lines, k.lines) << k.what;
        EXPECT_EQ(c.ListIndex(), k.index) << k.what;
        EXPECT_EQ(clicks, k.clicks) << k.what;
        EXPECT_EQ(clicked, k.clicks > 0 ? "205 BAKER" : "") << k.what;
    }
}

TEST(ComboBox, AnEditableOneFiltersItsTypedKeys)
{
    test::SharedState shared;
    test::TestForm form(shared);
    // Declared after the form, so it is destroyed first. The layout makes it a child of the form,
    // which would otherwise delete an object on the stack.
    ui::ComboBox combo;
    combo.SetEditable(true);
    form.layout()->addWidget(&combo);
    int changes = 0;
    combo.Change = [&] { ++changes; };
    combo.KeyPress = [&](int& key) { form.FilterKey(key, 1); };
    form.Show();
    QApplication::setActiveWindow(&form);
    combo.setFocus();
    QTest::keyClicks(&combo, "1x5");
    EXPECT_EQ(combo.Text(), "15");
    EXPECT_EQ(shared.messages.beeps, 1);
    // The refused x raises no change.
    EXPECT_EQ(changes, 2);
    combo.lineEdit()->setCursorPosition(0);
    QTest::keyClicks(&combo, "9");  // overtype reaches the combo's field too
    EXPECT_EQ(combo.Text(), "95");
    form.Unload();
}

// An editable list holding a text has it selected when the program brings
// the focus to it, as a text box has: the typed code replaces it.
TEST(ComboBox, AnEditableOnesValueIsSelectedWhenTheFocusComes)
{
    test::SharedState shared;
    test::TestForm form(shared);
    ui::ComboBox combo;
    combo.SetEditable(true);
    form.layout()->addWidget(&combo);
    combo.KeyPress = [&](int& key) { form.FilterKey(key, 1); };
    form.Show();
    QApplication::setActiveWindow(&form);
    combo.SetText("102");
    form.Command1.setFocus(Qt::OtherFocusReason);
    combo.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&combo, "103");
    EXPECT_EQ(combo.Text(), "103");
    form.Unload();
}

// A drop-down shows the whole of its widest item, measured in its own font,
// however late the items come and however small its window is made.
TEST(ComboBox, ShowsItsWidestItemWhole)
{
    test::SharedState shared;
    test::TestForm form(shared);
    ui::ComboBox plain, editable;
    editable.SetEditable(true);
    form.layout()->addWidget(&plain);
    form.layout()->addWidget(&editable);
    form.Show();
    for (ui::ComboBox* c : {&plain, &editable}) {
        c->AddItem("Accounting Date");
        c->AddItem("Departure Date");
    }
    form.resize(10, 10);
    for (ui::ComboBox* c : {&plain, &editable}) {
        EXPECT_TRUE(test::LayoutFaults(form).empty());
        EXPECT_GE(test::ComboTextRoom(*c), c->fontMetrics().horizontalAdvance(QStringLiteral("Accounting Date")));
        c->Clear();
        c->AddItem("Individual");
        c->AddItem("Miscellaneous");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_GE(test::ComboTextRoom(*c), c->fontMetrics().horizontalAdvance(QStringLiteral("Miscellaneous")));
    }
    form.Unload();
}

// Tabs keep their whole captions: the control is as wide as its tab bar.
TEST(TabControl, EveryTabShowsItsWholeCaption)
{
    test::SharedState shared;
    test::TestForm form(shared);
    ui::TabControl tabs;
    const char* captions[] = {"Social Security", "Medicare Tax", "*Fed. Unemployment Tax", "&Deductions/Benefits"};
    for (const char* c : captions) tabs.AddTab(c);
    form.layout()->addWidget(&tabs);
    form.Show();
    form.resize(10, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QTabBar* bar = tabs.tabBar();
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(bar->tabRect(i).right(), tabs.width()) << captions[i];
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << captions[i];
    }
    EXPECT_TRUE(test::LayoutFaults(form).empty());
    form.Unload();
}

// A panel that holds controls is as big as they need; the children are not
// squeezed into a caption's strip.
TEST(Panel, HoldsItsControlsAtTheirSize)
{
    test::SharedState shared;
    test::TestForm form(shared);
    ui::Panel panel;
    ui::Label label;
    ui::TextBox box;
    label.SetCaption("&Sales Agent #");
    auto* inner = new QGridLayout(&panel);
    inner->addWidget(&label, 0, 0);
    inner->addWidget(&box, 0, 1);
    form.layout()->addWidget(&panel);
    form.Show();
    form.resize(10, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GE(box.height(), box.minimumSizeHint().height());
    EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(QStringLiteral("Sales Agent #")));
    EXPECT_GE(panel.height(), box.height());
    const std::vector<std::string> faults = test::LayoutFaults(form);
    EXPECT_TRUE(faults.empty()) << faults.front();
    form.Unload();
}

TEST(ListBox, ClickFollowsTheChosenLine)
{
    ui::ListBox l;
    int clicks = 0;
    l.Click = [&] { ++clicks; };
    l.AddItem("one");
    l.AddItem("two");
    EXPECT_EQ(l.ListIndex(), -1);
    l.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(l.List(l.ListIndex()), "two");
    // Taking the choice away raises no click; the count is still 1 below.
    l.SetListIndex(-1);
    l.show();
    QApplication::setActiveWindow(&l);
    l.setFocus(Qt::TabFocusReason);  // a list view would choose its first line here
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);
    l.RemoveItem(0);
    EXPECT_EQ(l.ListCount(), 1);
    EXPECT_EQ(l.List(0), "two");
}

TEST(CommandButton, EnterAndClickPressIt)
{
    test::SharedState shared;
    test::TestForm form(shared);
    int clicks = 0;
    form.Command1.Click = [&] { ++clicks; };
    form.Show();
    QTest::mouseClick(&form.Command1, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    form.Command1.setFocus();
    QTest::keyClick(&form.Command1, Qt::Key_Return);
    // The pressed look lasts a moment, and the click comes at its end.
    EXPECT_TRUE(form.Command1.isDown());
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(test::FireTimers(form.Command1), 1);
    EXPECT_FALSE(form.Command1.isDown());
    EXPECT_EQ(clicks, 2);
    form.Unload();
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

TEST(Label, TheAccessKeyMarkIsNeverShown)
{
    ui::Label exitPanel;
    exitPanel.SetCaption("E&xit");
    EXPECT_EQ(exitPanel.Caption(), "E&xit");
    EXPECT_EQ(exitPanel.textFormat(), Qt::RichText);
    // The mark becomes an underlined letter in rich text, while Caption still returns what was
    // set.
    EXPECT_EQ(exitPanel.text(), QStringLiteral("E<u>x</u>it"));

    ui::Label both;
    both.SetCaption("Tom && J&erry <1>");
    // A doubled mark stands for a real ampersand. As the label is now rich text, that ampersand
    // and the angle brackets are escaped, or <1> would be read as a tag.
    EXPECT_EQ(both.text(), QStringLiteral("Tom &amp; J<u>e</u>rry &lt;1&gt;"));

    // With a buddy the label shows its mnemonic the usual way.
    ui::Label name;
    ui::TextBox field;
    name.SetCaption("&Agency Name");
    name.setBuddy(&field);
    EXPECT_EQ(name.textFormat(), Qt::PlainText);
    EXPECT_EQ(name.text(), QStringLiteral("&Agency Name"));

    ui::Label plain;
    plain.setText(QStringLiteral("set straight"));
    // The text did not come through SetCaption, and setting a buddy must not overwrite it with an
    // empty caption.
    plain.setBuddy(&field);
    EXPECT_EQ(plain.Caption(), "set straight");
}

} // namespace
} // namespace vezna

namespace vezna {
namespace {

// Lines are stored at once as bytes, but the view's model hears of them later, together, when
// events are processed. Flush does it immediately, and Clear empties both sides without waiting.
TEST(ReportList, KeepsLinesAsTheyCameAndTellsTheViewOncePerTurn)
{
    ui::ReportList list;
    list.AddItem("ONE");
    list.AddItem("TWO \x80" "5");
    list.AddItem("");
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.List(1), "TWO \x80" "5");
    // An index past the end gives an empty text and no error.
    EXPECT_EQ(list.List(7), "");
    EXPECT_EQ(list.model()->rowCount(), 0); // not yet told
    QCoreApplication::processEvents();
    ASSERT_EQ(list.model()->rowCount(), 3);
    EXPECT_EQ(list.model()->index(1, 0).data().toString(), QString::fromUtf8("TWO \u20AC5"));
    list.AddItem("FOUR");
    list.Flush();
    EXPECT_EQ(list.model()->rowCount(), 4);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.model()->rowCount(), 0);
    QCoreApplication::processEvents(); // a flush still queued finds nothing new
    EXPECT_EQ(list.model()->rowCount(), 0);
}

} // namespace
} // namespace vezna
