#pragma once
// Controls with the old event model. Each is a thin subclass of a Qt widget:
// handlers are std::function members named after the old events, texts go in
// and out as Windows-1252 bytes, and every control keeps a free `Tag`.
//
//   Text1.KeyPress = [this](int& key) { FilterKey(key, 1); };
//   Text1.LostFocus = [this] { Text1_LostFocus(); };
//   Command1.Click = [this] { Command1_Click(); };
//
// KeyPress sees the character code of a typed key (Backspace 8, Enter 13,
// Esc 27, printable characters by their Windows-1252 code) after the window
// has seen it; the handler may change it or set it to 0 to swallow it. Keys
// without a character (arrows, Delete, function keys) and the select-all key
// (Ctrl+A) do not raise KeyPress: no key filter can refuse them.
// Control arrays are std::array of controls.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vezna::ui {

// The character code of a key event as KeyPress sees it; 0 for keys without
// one, -1 for a character the one-byte set lacks.
int KeyCodeOf(const QKeyEvent& e);
// A key event carrying the character code `key`.
QKeyEvent KeyEventFor(int key, Qt::KeyboardModifiers modifiers);
// Lets the window of `control` see the key first (Esc and the window's own
// key handling); false when there is no window of ours.
bool PreviewKey(QWidget* control, int& key);
// Refused characters beep through the window's messages.
void BeepFor(QWidget* control);
// The old numbering of mouse buttons: 1 left, 2 right, 4 middle.
int ButtonNumber(Qt::MouseButton b);
// Runs an event handler of `control`'s window. A run-time error that ends it
// is told in a message box ("Error Number" and its number) and the program
// goes on: nothing a handler throws may reach the event loop, which would end
// the program.
void RunHandler(QWidget* control, const std::function<void()>& handler);

struct Events {
    std::function<void()> Change;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void()> MouseMove;
    std::function<void(int& key)> KeyPress;
    std::function<void(int button)> MouseDown;

protected:
    static void fire(const std::function<void()>& h)
    {
        if (h) h();
    }
};

template <class W>
class Control : public W, public Events {
public:
    explicit Control(QWidget* parent = nullptr) : W(parent) { this->setMouseTracking(true); }

    std::string Tag;

    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool on) { this->setEnabled(on); }
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool on) { this->setVisible(on); }
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

protected:
    void fire(const std::function<void()>& h)
    {
        if (h) RunHandler(this, h);
    }
    // What the widget itself does with a key that got through.
    virtual void defaultKey(QKeyEvent* e) { W::keyPressEvent(e); }
    virtual void defaultFocusIn(QFocusEvent* e) { W::focusInEvent(e); }
    // The focus has come to the control from elsewhere in the program (not
    // back from another program, nor from its own drop-down), just before
    // GotFocus is raised.
    virtual void focusArrived(Qt::FocusReason reason) { (void)reason; }

    void keyPressEvent(QKeyEvent* e) override
    {
        const int original = KeyCodeOf(*e);
        if (original == 0) {
            W::keyPressEvent(e);
            return;
        }
        int key = original;
        if (key < 0) {
            BeepFor(this);
            key = 0;
        }
        if (key) RunHandler(this, [&] { PreviewKey(this, key); });
        if (key && KeyPress) RunHandler(this, [&] { KeyPress(key); });
        if (key == original) {
            defaultKey(e);
        } else if (key != 0) {
            QKeyEvent changed = KeyEventFor(key, e->modifiers());
            defaultKey(&changed);
        }
        // The window has already had its look at the key.
        e->accept();
    }
    // Focus raises GotFocus and LostFocus when it moves inside the program,
    // and when a window opens with the control focused; not when the user
    // switches to another program and back, nor when a drop-down opens.
    void focusInEvent(QFocusEvent* e) override
    {
        defaultFocusIn(e);
        const bool returning = e->reason() == Qt::ActiveWindowFocusReason && awayWithFocus_;
        awayWithFocus_ = false;
        if (returning || e->reason() == Qt::PopupFocusReason) return;
        focusArrived(e->reason());
        fire(GotFocus);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        W::focusOutEvent(e);
        if (e->reason() == Qt::ActiveWindowFocusReason) {
            awayWithFocus_ = true;
            return;
        }
        if (e->reason() != Qt::PopupFocusReason) fire(LostFocus);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        W::mouseMoveEvent(e);
        if (MouseMove) {
            fire(MouseMove);
            e->accept();
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (MouseDown) RunHandler(this, [&] { MouseDown(ButtonNumber(e->button())); });
        W::mousePressEvent(e);
        if (MouseDown) e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        W::mouseDoubleClickEvent(e);
        fire(DblClick);
    }

private:
    bool awayWithFocus_ = false;
};

// Whether a box coming into focus for `reason` has its text selected, so
// that what is typed replaces the value it holds: by the keyboard, by the
// program and when its window opens, as on the desktop; a click places the
// cursor where it falls instead.
bool SelectsOnFocus(Qt::FocusReason reason);

// A one-line text field. Set its maximum with setMaxLength (the record width).
class TextBox : public Control<QLineEdit> {
public:
    explicit TextBox(QWidget* parent = nullptr);
    std::string Text() const;
    void SetText(std::string_view text);
    int SelStart() const { return cursorPosition(); }
    void SetSelStart(int i) { setCursorPosition(i); }
    int SelLength() const { return static_cast<int>(selectedText().size()); }
    // The program moves the focus here, most often onto a value it has just
    // put in the box: the text is selected, so what is typed replaces it.
    void SetFocus()
    {
        Control::SetFocus();
        selectAll();
    }

protected:
    void focusArrived(Qt::FocusReason reason) override;
};

// A caption's "&" marks its access key, as on every other control: it is
// never shown. With a buddy the key moves the focus there; without one the
// letter is underlined and the window wires the key itself.
class Label : public Control<QLabel> {
public:
    explicit Label(QWidget* parent = nullptr);
    std::string Caption() const;
    void SetCaption(std::string_view text);
    void setBuddy(QWidget* buddy);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void showCaption();
    bool showsCaption() const { return !caption_.empty() && text() == shown_; }
    std::string caption_;
    QString shown_;
};

// A 3-D panel: a framed caption that may also hold other controls. Status
// panels (`pan1`) and background panels are Panels. A panel given a layout
// of controls is as big as they need, whatever its caption.
class Panel : public Label {
public:
    explicit Panel(QWidget* parent = nullptr);
    void SetSunken(bool sunken);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

class CommandButton : public Control<QPushButton> {
public:
    explicit CommandButton(QWidget* parent = nullptr);
    std::string Caption() const;
    void SetCaption(std::string_view text);

protected:
    void defaultKey(QKeyEvent* e) override;  // Enter presses the button too
};

// Value 0 (clear) or 1 (checked); Click is raised whenever the value changes.
class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(QWidget* parent = nullptr);
    std::string Caption() const;
    void SetCaption(std::string_view text);
    int Value() const { return isChecked() ? 1 : 0; }
    void SetValue(int v) { setChecked(v != 0); }
};

// Option buttons of one container exclude one another; Click is raised when
// the button becomes the chosen one.
class OptionButton : public Control<QRadioButton> {
public:
    explicit OptionButton(QWidget* parent = nullptr);
    std::string Caption() const;
    void SetCaption(std::string_view text);
    bool Value() const { return isChecked(); }
    void SetValue(bool v) { setChecked(v); }
};

// A drop-down list, as wide as its widest item whenever its items change;
// editable (SetEditable) it is a field with a list. Click
// is raised when an item is chosen (by the user or by SetListIndex), Change
// when the text of an editable one is edited. ListIndex is -1 for none.
class ComboBox : public Control<QComboBox> {
public:
    explicit ComboBox(QWidget* parent = nullptr);
    void SetEditable(bool on);
    void AddItem(std::string_view text);
    void RemoveItem(int index) { removeItem(index); }
    void Clear() { clear(); }
    std::string List(int index) const;
    int ListCount() const { return count(); }
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index); }
    std::string Text() const;
    void SetText(std::string_view text);
    // No narrower than its widest item, in any layout.
    QSize minimumSizeHint() const override;

protected:
    void focusArrived(Qt::FocusReason reason) override;
};

// A pick list given new lines: `items`, none chosen, and no Click raised.
void FillList(ComboBox& list, const std::vector<std::string>& items);
// A pick list holding `item` alone, chosen without raising Click.
void ShowOnly(ComboBox& list, std::string_view item);
// A pick list holding `item` alone, chosen: its Click runs.
void ChooseOnly(ComboBox& list, std::string_view item);

// A list of lines. Click is raised when the chosen line changes, DblClick on
// a double click. ListIndex is -1 for none.
class ListBox : public Control<QListWidget> {
public:
    explicit ListBox(QWidget* parent = nullptr);
    void AddItem(std::string_view text);
    void RemoveItem(int index);
    void Clear() { clear(); }
    std::string List(int index) const;
    int ListCount() const { return count(); }
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int index) { setCurrentRow(index); }
    // Report lines and pick lists line up in a fixed-pitch font.
    void SetFixedPitch();

protected:
    // Coming into the list chooses no line of its own accord.
    void defaultFocusIn(QFocusEvent* e) override;
};

// A long read-only list of report lines. The lines are kept as they came and
// turned into screen text only when a row is painted, and the view hears of
// new lines once per turn of the event loop, so a report of a few hundred
// thousand lines costs little more than producing it.
class ReportList : public Control<QListView> {
public:
    explicit ReportList(QWidget* parent = nullptr);
    void AddItem(std::string_view text);
    void Clear();
    std::string List(int index) const;
    int ListCount() const;
    int ListIndex() const { return currentIndex().row(); }
    void SetFixedPitch();
    // Lets the view see every line added so far.
    void Flush();

protected:
    void showEvent(QShowEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    class Lines;
    Lines* lines_;
};

class Frame : public Control<QGroupBox> {
public:
    explicit Frame(QWidget* parent = nullptr);
    std::string Caption() const;
    void SetCaption(std::string_view text);
};

// A surface that lines of text are printed on, top to bottom, in a
// fixed-pitch font; Cls clears it. It can hold the focus (SetFocusable).
class PictureBox : public Control<QFrame> {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void Cls();
    void Print(std::string_view line = {});
    const std::vector<std::string>& Lines() const { return lines_; }
    void SetFocusable(bool on);
    // Big enough for `columns` x `rows` characters of its font.
    void SetTextSize(int columns, int rows);
    // Raised before the lines are drawn, as the old Paint event.
    std::function<void()> Paint;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<std::string> lines_;
    bool painting_ = false;
};

// A tabbed panel: AddTab gives the page to lay controls out on; Click is
// raised when another tab is chosen.
class TabControl : public Control<QTabWidget> {
public:
    explicit TabControl(QWidget* parent = nullptr);
    QWidget& AddTab(std::string_view caption);
    int Tab() const { return currentIndex(); }
    void SetTab(int i) { setCurrentIndex(i); }
};

// A thin line between groups of controls.
class Line : public QFrame {
public:
    explicit Line(QWidget* parent = nullptr, bool vertical = false);
};

// A timer with the old switch: Elapsed is raised every Interval
// milliseconds while it is enabled.
class Timer : public QTimer {
public:
    explicit Timer(QObject* parent = nullptr);
    std::function<void()> Elapsed;
    void SetInterval(int ms) { setInterval(ms); }
    bool Enabled() const { return isActive(); }
    void SetEnabled(bool on);
};

} // namespace vezna::ui
