/*
 * Wraps Qt widgets as controls with Caption, Text, Click and Change members. Texts cross between
 * the program's single-byte strings and QString through ToQt and FromQt, and the constructors
 * connect Qt's signals to the handlers through fire. Helpers that rebuild a list block its
 * signals, so that filling it does not look like a choice by the user. ReportList stands apart: it
 * stores its lines in a model of its own and announces them to the view in batches. PictureBox
 * keeps its printed lines and draws them again at each paint.
 */
#include "platform/controls.h"

#include <QAbstractListModel>
#include <QLayout>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <QFontDatabase>

#include "platform/fonts.h"
#include <QPainter>
#include <QScrollBar>

#include "platform/qtext.h"
#include "platform/readymemory.h"
#include "platform/text1252.h"

namespace vezna::ui {

// Gives the character code a key press stands for, or 0 when there is none to offer: "A" gives 65,
// either Enter key 13, and an arrow key 0 because its text is empty. Select All is tested first,
// since its event can carry a control character as text.
int KeyCodeOf(const QKeyEvent& e)
{
    if (e.matches(QKeySequence::SelectAll)) return 0;
    switch (e.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    }
    const QString t = e.text();
    if (t.isEmpty()) return 0;
    // Takes the first whole code point, so a character stored as a surrogate pair is not cut in
    // half.
    const char32_t u = t.toUcs4().value(0);
    if (u == 0x7F) return 0;
    return Ansi1252From(u);
}

// The way back from KeyCodeOf: builds the key press that types the given code. Codes other than 8,
// 13 and 27 are cut to one byte, so key must lie within 0 to 255.
QKeyEvent KeyEventFor(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case 8: return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, modifiers, QStringLiteral("\b"));
    case 13: return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, modifiers, QStringLiteral("\r"));
    case 27: return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, modifiers, QStringLiteral("\x1b"));
    }
    const QString text = ToQt(std::string(1, static_cast<char>(key)));
    int qtKey = Qt::Key_unknown;
    const char32_t u = UnicodeFrom1252(static_cast<unsigned char>(key));
    // Qt numbers its letter keys by their capitals, so "a" (97) becomes key 65 while the text
    // stays "a". Characters outside printable ASCII go as an unknown key and are carried by their
    // text alone.
    if (u >= 0x20 && u < 0x7F) qtKey = static_cast<int>(QChar(static_cast<char16_t>(u)).toUpper().unicode());
    // Shift is taken out because the text already has its final case.
    return QKeyEvent(QEvent::KeyPress, qtKey, modifiers & ~Qt::KeyboardModifiers(Qt::ShiftModifier), text);
}

int ButtonNumber(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// ---- TextBox

TextBox::TextBox(QWidget* parent) : Control<QLineEdit>(parent)
{
    // textChanged is emitted for SetText as well as for typing, so Change also runs when the
    // program alters the text.
    connect(this, &QLineEdit::textChanged, this, [this] { fire(Change); });
}

bool SelectsOnFocus(Qt::FocusReason reason)
{
    // Arriving by keyboard, by program or with the window selects the whole text. A mouse click
    // does not, because it places the caret where the user pointed.
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::OtherFocusReason: return true;
    default: return false;
    }
}

void TextBox::focusArrived(Qt::FocusReason reason)
{
    if (SelectsOnFocus(reason)) selectAll();
}

std::string TextBox::Text() const { return FromQt(text()); }
void TextBox::SetText(std::string_view t) { setText(ToQt(t)); }

// ---- Label and Panel

Label::Label(QWidget* parent) : Control<QLabel>(parent) { setTextFormat(Qt::PlainText); }
// Text set straight on the widget (setText) is read back as it stands.
std::string Label::Caption() const { return showsCaption() ? caption_ : FromQt(text()); }

void Label::SetCaption(std::string_view t)
{
    // The raw caption is kept because the widget may hold HTML made from it, which Caption() must
    // not return.
    caption_ = std::string(t);
    showCaption();
}

void Label::setBuddy(QWidget* buddy)
{
    // Asked before the buddy changes, so that text set straight on the widget is not replaced by
    // an old caption.
    const bool refresh = showsCaption();
    QLabel::setBuddy(buddy);
    if (refresh) showCaption();
}

void Label::showCaption()
{
    const QString text = ToQt(caption_);
    // With a buddy, QLabel handles the ampersand itself as a shortcut mark in plain text. Without
    // one it would show it literally, so the underline is built below as rich text.
    if (buddy() || !text.contains(QLatin1Char('&'))) {
        setTextFormat(Qt::PlainText);
        setText(text);
        shown_ = text;
        return;
    }
    QString shown;
    // "E&xit" becomes "E<u>x</u>it", and "&&" becomes one escaped ampersand. A single ampersand at
    // the very end has nothing to underline and is shown as it is. Escaping keeps a "<" in a
    // caption from being read as markup.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            const QString c = QString(text[i]).toHtmlEscaped();
            shown += text[i] == QLatin1Char('&') ? c : QStringLiteral("<u>") + c + QStringLiteral("</u>");
        } else {
            shown += QString(text[i]).toHtmlEscaped();
        }
    }
    setTextFormat(Qt::RichText);
    setText(shown);
    shown_ = shown;
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    Control<QLabel>::mouseReleaseEvent(e);
    // Counts as a click only if the left button is released inside the label, so dragging off it
    // cancels. With no handler set the event is not accepted here.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && Click) {
        fire(Click);
        e->accept();
    }
}

Panel::Panel(QWidget* parent) : Label(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setMargin(2);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Panel::SetSunken(bool sunken) { setFrameShadow(sunken ? QFrame::Sunken : QFrame::Raised); }

QSize Panel::sizeHint() const
{
    // A label's own hint covers its text but not widgets laid out inside it. The larger width and
    // height are taken separately: 40 by 20 and 30 by 50 give 40 by 50.
    const QSize own = Label::sizeHint();
    return layout() ? own.expandedTo(layout()->totalSizeHint()) : own;
}

QSize Panel::minimumSizeHint() const
{
    const QSize own = Label::minimumSizeHint();
    return layout() ? own.expandedTo(layout()->totalMinimumSize()) : own;
}

// ---- Buttons

CommandButton::CommandButton(QWidget* parent) : Control<QPushButton>(parent)
{
    // Enter belongs to the field that has the focus, never to a default button.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { fire(Click); });
}

std::string CommandButton::Caption() const { return FromQt(text()); }
void CommandButton::SetCaption(std::string_view t) { setText(ToQt(t)); }

void CommandButton::defaultKey(QKeyEvent* e)
{
    // With autoDefault off, QPushButton does not answer Enter by itself. animateClick presses the
    // button visibly and reaches Click through the clicked signal.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    Control<QPushButton>::defaultKey(e);
}

CheckBox::CheckBox(QWidget* parent) : Control<QCheckBox>(parent)
{
    // toggled is emitted when the state changes, also by program. Setting the value it already has
    // runs no handler.
    connect(this, &QCheckBox::toggled, this, [this] { fire(Click); });
}
std::string CheckBox::Caption() const { return FromQt(text()); }
void CheckBox::SetCaption(std::string_view t) { setText(ToQt(t)); }

OptionButton::OptionButton(QWidget* parent) : Control<QRadioButton>(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Moving a choice toggles two buttons, one off and one on; this test lets just the newly
        // chosen one run its handler.
        if (on) fire(Click);
    });
}
std::string OptionButton::Caption() const { return FromQt(text()); }
void OptionButton::SetCaption(std::string_view t) { setText(ToQt(t)); }

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent) : Control<QComboBox>(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 means nothing is chosen, as after clearing the list, and does not count as a
        // click.
        if (i >= 0) fire(Click);
    });
}

void ComboBox::SetEditable(bool on)
{
    setEditable(on);
    if (on) {
        setInsertPolicy(QComboBox::NoInsert);
        // The line edit exists only once the box is editable, so it is connected after
        // setEditable. textEdited reports typing but not SetText, unlike the textChanged used by
        // TextBox.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { fire(Change); });
    }
}

void ComboBox::AddItem(std::string_view text)
{
    // A list that gets its first item keeps "nothing chosen", as before.
    const bool first = count() == 0;
    // Qt makes the first item added to an empty list current, which would also overwrite typed
    // text. That text is saved here and put back, with signals blocked so that no Click or Change
    // results.
    const QString keep = isEditable() ? currentText() : QString();
    {
        QSignalBlocker block(this);
        addItem(ToQt(text));
        if (first) {
            setCurrentIndex(-1);
            if (isEditable()) setEditText(keep);
        }
    }
}

QSize ComboBox::minimumSizeHint() const
{
    // Keeps a layout from squeezing the box below the width of its contents. The height of 0
    // leaves the minimum height as it was.
    return Control<QComboBox>::minimumSizeHint().expandedTo(QSize(sizeHint().width(), 0));
}

void ComboBox::focusArrived(Qt::FocusReason reason)
{
    if (isEditable() && SelectsOnFocus(reason)) lineEdit()->selectAll();
}

std::string ComboBox::List(int index) const { return FromQt(itemText(index)); }
std::string ComboBox::Text() const { return FromQt(currentText()); }

void ComboBox::SetText(std::string_view text)
{
    if (isEditable()) {
        setEditText(ToQt(text));
        return;
    }
    // A list that cannot be edited can show only its own items: a text that is not found leaves
    // the choice as it was, and a new match runs Click.
    const int i = findText(ToQt(text));
    if (i >= 0) setCurrentIndex(i);
}

void FillList(ComboBox& list, const std::vector<std::string>& items)
{
    QSignalBlocker quiet(list);
    list.Clear();
    for (const std::string& line : items) list.AddItem(line);
}

// Shows the item as chosen without running Click; ChooseOnly is the variant that does run it.
void ShowOnly(ComboBox& list, std::string_view item)
{
    QSignalBlocker quiet(list);
    list.Clear();
    list.AddItem(item);
    list.SetListIndex(0);
}

void ChooseOnly(ComboBox& list, std::string_view item)
{
    {
        QSignalBlocker quiet(list);
        list.Clear();
        list.AddItem(item);
    }
    // Outside the blocked scope on purpose: AddItem left nothing chosen, so moving to row 0 is a
    // change and runs Click once.
    list.SetListIndex(0);
}

// ---- ListBox

ListBox::ListBox(QWidget* parent) : Control<QListWidget>(parent)
{
    // Mouse moves over the rows arrive at the viewport, not at the list widget, so tracking is
    // turned on there.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QListWidget::currentRowChanged, this, [this](int i) {
        if (i >= 0) fire(Click);
    });
}

void ListBox::defaultFocusIn(QFocusEvent* e)
{
    // Qt makes the first row current when an empty choice receives the focus. That is undone with
    // signals blocked, so tabbing into the list neither selects a row nor runs Click.
    if (currentRow() >= 0) return Control<QListWidget>::defaultFocusIn(e);
    QSignalBlocker block(this);
    Control<QListWidget>::defaultFocusIn(e);
    setCurrentRow(-1);
}

void ListBox::AddItem(std::string_view text) { addItem(ToQt(text)); }
// takeItem gives up ownership, so the item must be deleted here. For an index out of range it
// returns null, which delete ignores.
void ListBox::RemoveItem(int index) { delete takeItem(index); }

std::string ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? FromQt(it->text()) : std::string();
}

namespace {

// The length of a line without its trailing blanks, eight bytes at a time:
// report lines end in long runs of them.
size_t WithoutTrailingBlanks(std::string_view line)
{
    constexpr uint64_t Blanks = 0x2020202020202020ULL;
    // A 20-character line with 5 characters of text drops from 20 to 12 in one step of eight. The
    // next eight bytes include text, so the single-byte loop finishes from 12 to 5.
    size_t kept = line.size();
    uint64_t word;
    while (kept >= 8 && (std::memcpy(&word, line.data() + kept - 8, 8), word == Blanks)) kept -= 8;
    while (kept > 0 && line[kept - 1] == ' ') --kept;
    return kept;
}

} // namespace

void ListBox::SetFixedPitch() { setFont(FixedPitchFont()); }

// ---- ReportList

// The lines are kept end to end in large blocks of text, so adding one costs
// no allocation of its own and nothing already kept is ever moved.
class ReportList::Lines final : public QAbstractListModel {
public:
    explicit Lines(QObject* parent) : QAbstractListModel(parent) {}

    // Reports the announced rows, not all those added: Qt requires a model's row count to change
    // only between its begin and end calls.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : announced_; }
    // Asked for every line when the view lays them out: answered without
    // asking the model's size again for each.
    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        return row >= 0 && row < announced_ && column == 0 && !parent.isValid() ? createIndex(row, 0) : QModelIndex();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= announced_) return {};
        return ToQt(line(index.row()));
    }

    void add(std::string_view line)
    {
        // Report lines end in runs of blanks (the ledger's reach a fixed
        // width): those are kept as a count, not as text.
        const size_t kept = WithoutTrailingBlanks(line);
        const std::string_view text = line.substr(0, kept);
        // A line is never split across blocks. What is left of the old block stays unused, and a
        // line longer than BlockSize gets a block of its own length.
        if (text.size() > room_) {
            const size_t size = std::max(BlockSize, text.size());
            blocks_.emplace_back(size);
            free_ = blocks_.back().data();
            room_ = size;
        }
        std::copy(text.begin(), text.end(), free_);
        // True when the existing entry blocks are full, and also for the very first line, where
        // both sides are 0.
        if (count_ == entries_.size() * EntriesPerBlock) entries_.emplace_back(EntriesPerBlock);
        entry(count_++) = {free_, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(line.size() - kept)};
        free_ += text.size();
        room_ -= text.size();
        // One queued call serves all lines added before the event loop runs again, so a report of
        // 10,000 lines added in one go causes one insertion.
        if (flushPending_) return;
        flushPending_ = true;
        QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
    }
    void flush()
    {
        flushPending_ = false;
        const int total = count();
        // Nothing is left to do if a direct Flush came before the queued call, or if the list was
        // cleared in between.
        if (total <= announced_) return;
        // The last row is inclusive: with 100 announced and 250 added, rows 100 to 249 are
        // inserted.
        beginInsertRows(QModelIndex(), announced_, total - 1);
        announced_ = total;
        endInsertRows();
    }
    void clear()
    {
        beginResetModel();
        // Entries point into blocks_, so both go together. flushPending_ stays set, because a call
        // already queued will still arrive and will announce any lines added since.
        entries_.clear();
        count_ = 0;
        blocks_.clear();
        free_ = nullptr;
        room_ = 0;
        announced_ = 0;
        endResetModel();
    }
    int count() const { return static_cast<int>(count_); }
    // Does no range check; callers must pass a row from 0 to count() - 1. The counted blanks are
    // put back, so the line returns at its full length.
    std::string line(int i) const
    {
        const Entry& e = entry(static_cast<size_t>(i));
        std::string s;
        s.reserve(e.length + e.blanks);
        s.append(e.text, e.length);
        s.append(e.blanks, ' ');
        return s;
    }

private:
    static constexpr size_t BlockSize = size_t(1) << 22;

    std::vector<ReadyMemory> blocks_;
    struct Entry {
        // Points into one of blocks_ and has no terminating zero, so it must be used together with
        // length.
        const char* text;
        uint32_t length;
        uint32_t blanks;
    };
    // Where each line lies, in blocks of the same kind: a growing array
    // would copy them all each time it grew.
    static constexpr size_t EntriesPerBlock = BlockSize / sizeof(Entry);
    Entry& entry(size_t i) const { return entries_[i / EntriesPerBlock][i % EntriesPerBlock]; }
    std::vector<ReadyArray<Entry>> entries_;
    size_t count_ = 0;
    char* free_ = nullptr;
    size_t room_ = 0;
    int announced_ = 0;
    bool flushPending_ = false;
};

ReportList::ReportList(QWidget* parent) : Control<QListView>(parent), lines_(new Lines(this))
{
    setModel(lines_);
    // Lets the view measure one line and use its size for the rest.
    setUniformItemSizes(true);
    // A ledger runs to hundreds of thousands of lines: the view places them
    // a batch at a time while the first page is already shown, rather than
    // all of them before it shows anything.
    setLayoutMode(QListView::Batched);
    setBatchSize(10000);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ReportList::AddItem(std::string_view text) { lines_->add(text); }
void ReportList::Clear() { lines_->clear(); }
void ReportList::Flush() { lines_->flush(); }
int ReportList::ListCount() const { return lines_->count(); }

std::string ReportList::List(int index) const
{
    // Reads the stored lines directly, so it also returns those the view has not yet been told
    // about.
    return index >= 0 && index < lines_->count() ? lines_->line(index) : std::string();
}

void ReportList::SetFixedPitch() { setFont(FixedPitchFont()); }

void ReportList::showEvent(QShowEvent* e)
{
    // Announces waiting lines before the view appears, without waiting for the queued call.
    Flush();
    Control<QListView>::showEvent(e);
}

QModelIndex ReportList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // A key typed ahead while the report ran may arrive before the view has
    // heard of or placed every line: it hears of them now, and they are
    // placed all at once from the first move, so that Ctrl+End finds the
    // last line.
    Flush();
    if (layoutMode() == QListView::Batched) {
        setLayoutMode(QListView::SinglePass);
        executeDelayedItemsLayout();
    }
    return Control<QListView>::moveCursor(action, modifiers);
}

// ---- Frame

Frame::Frame(QWidget* parent) : Control<QGroupBox>(parent) {}
std::string Frame::Caption() const { return FromQt(title()); }
void Frame::SetCaption(std::string_view t) { setTitle(ToQt(t)); }

// ---- PictureBox

PictureBox::PictureBox(QWidget* parent) : Control<QFrame>(parent)
{
    setFont(FixedPitchFont());
    setAutoFillBackground(true);
}

void PictureBox::Cls()
{
    lines_.clear();
    // A Paint handler may call Cls and Print. Asking for an update during painting would schedule
    // another paint, and so on without end.
    if (!painting_) update();
}

void PictureBox::Print(std::string_view line)
{
    lines_.emplace_back(line);
    if (!painting_) update();
}

void PictureBox::SetFocusable(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

void PictureBox::SetTextSize(int columns, int rows)
{
    const QFontMetrics m(font());
    // Room for the frame on both sides plus the 4-pixel margins paintEvent leaves: a frame width
    // of 1 gives 10. Measuring blanks works because the font is fixed pitch.
    const int f = 2 * frameWidth() + 8;
    setMinimumSize(m.horizontalAdvance(QString(columns, QLatin1Char(' '))) + f, m.lineSpacing() * rows + f);
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    // The handler runs before anything is drawn, so the lines it prints appear in this same paint.
    if (Paint) {
        painting_ = true;
        fire(Paint);
        painting_ = false;
    }
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics m(font());
    const QRect r = contentsRect().adjusted(4, 4, -4, -4);
    // drawText places the baseline, so the first line starts one ascent below the top edge.
    int y = r.top() + m.ascent();
    for (const auto& line : lines_) {
        p.drawText(r.left(), y, ToQt(line));
        y += m.lineSpacing();
    }
}

// ---- TabControl, Line, Timer

TabControl::TabControl(QWidget* parent) : Control<QTabWidget>(parent)
{
    // Every tab shows its whole caption: the control is as wide as its tabs.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    connect(this, &QTabWidget::currentChanged, this, [this] { fire(Click); });
}

QWidget& TabControl::AddTab(std::string_view caption)
{
    auto* page = new QWidget;
    // The tab control takes ownership of the page, so the returned reference is good as long as
    // the page stays in it.
    addTab(page, ToQt(caption));
    return *page;
}

Line::Line(QWidget* parent, bool vertical) : QFrame(parent)
{
    setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

Timer::Timer(QObject* parent) : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, [this] {
        // The cast gives null when the timer's parent is not a widget.
        if (Elapsed) RunHandler(qobject_cast<QWidget*>(this->parent()), Elapsed);
    });
}

void Timer::SetEnabled(bool on)
{
    if (on)
        start();
    else
        stop();
}

} // namespace vezna::ui
