/*
 * Implements the windows' life cycle and the event plumbing their controls share. A typed key goes
 * from a control through PreviewKey to its window's Form_KeyPress, then to the control's own
 * handler, with RunHandler catching what either throws. Load and Unload keep the list in Forms in
 * step with the windows that are loaded, and closing a window by its close box also goes through
 * Unload. Hints, key filtering and messages work on the focused field, the status panel and the
 * context given to the window.
 */
#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <new>

#include "platform/help.h"
#include "platform/keyfilter.h"
#include "platform/qtext.h"
#include "platform/errors.h"

namespace vezna::ui {

namespace {

// The focus box: an outline drawn under the control, two pixels right of and
// below its corner, so that only its right and bottom edges show.
class FocusBox : public QWidget {
public:
    // The box is a sibling of the control, so both use the same parent coordinates and the box can
    // lie beneath it.
    FocusBox(QWidget& control) : QWidget(control.parentWidget()), control_(&control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        control.installEventFilter(this);
        follow();
        stackUnder(&control);
    }
    void follow()
    {
        // The parent owns both widgets and may destroy the control first; the QPointer is then
        // null.
        if (!control_) return;
        const QRect c = control_->geometry();
        setGeometry(c.x() + 2, c.y() + 2, c.width(), c.height());
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) follow();
        // The box only watches: returning false lets the control still receive its move and
        // resize.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawRect(0, 0, width() - 1, height() - 1);
    }

private:
    QPointer<QWidget> control_;
};

Form* FormOf(QWidget* w)
{
    return w ? dynamic_cast<Form*>(w->window()) : nullptr;
}

// Null also for a combo box that is not editable, since it has no line edit.
QLineEdit* FieldOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
    return nullptr;
}

} // namespace

bool PreviewKey(QWidget* control, int& key)
{
    Form* f = FormOf(control);
    if (!f) return false;
    f->Form_KeyPress(key);
    return true;
}

// The run-time error numbers of failures that carry none of their own.
constexpr int ErrOutOfMemory = 7;
constexpr int ErrInternalError = 51;

void RunHandler(QWidget* control, const std::function<void()>& handler)
{
    // RunError and bad_alloc both derive from std::exception, so their handlers must stand before
    // the general one or their own numbers would be lost.
    int number = 0;
    try {
        handler();
        return;
    } catch (const RunError& e) {
        number = e.number();
    } catch (const std::bad_alloc&) {
        number = ErrOutOfMemory;
    } catch (const std::exception&) {
        number = ErrInternalError;
    }
    // A control outside our windows (a timer of the program's own) tells it
    // through the window the user is at.
    Form* f = FormOf(control);
    if (!f) f = dynamic_cast<Form*>(QApplication::activeWindow());
    // The last entry is the window loaded most recently.
    if (!f && !Forms::Loaded().empty()) f = Forms::Loaded().back();
    if (f) f->MsgBox(ErrorNumberText(number), Buttons::OK, Icon::Exclamation, "Attention!");
    else qWarning("%s", ErrorNumberText(number).c_str());
}

void BeepFor(QWidget* control)
{
    if (Form* f = FormOf(control))
        f->Beep();
    else
        QApplication::beep();
}

// ---- Form

Form::Form(const FormContext& context, std::string name, QWidget* parent)
    : QDialog(parent), context_(context), name_(std::move(name))
{
    setMouseTracking(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    HintTimer.setInterval(1000);
    connect(&HintTimer, &QTimer::timeout, this, [this] { ShowFieldHint(); });
}

Form::~Form()
{
    // Covers a window destroyed without Unload; after an Unload the pointer is already out and
    // nothing is erased.
    auto& l = Forms::list();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

std::string Form::Caption() const { return FromQt(windowTitle()); }
void Form::SetCaption(std::string_view text) { setWindowTitle(ToQt(text)); }

void Form::Load()
{
    // The flag is set before Form_Load runs, so a Show or showEvent raised from inside it does not
    // load the window twice. A window already due for deletion is never loaded again.
    if (loaded_ || gone_) return;
    loaded_ = true;
    Forms::list().push_back(this);
    Form_Load();
}

void Form::Show()
{
    Load();
    if (!loaded_) return;  // Form_Load unloaded it again
    show();
    raise();
    activateWindow();
}

void Form::ShowModal()
{
    Load();
    if (!loaded_) return;
    setModal(true);
    exec();
}

void Form::Unload()
{
    // The second flag stops Form_Unload from re-entering itself when it calls Unload. It is reset
    // on a throw too, or the window could never be unloaded afterwards.
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    bool cancel = false;
    try {
        Form_Unload(cancel);
    } catch (...) {
        unloading_ = false;
        throw;
    }
    unloading_ = false;
    if (cancel) return;
    loaded_ = false;
    HintTimer.stop();
    auto& l = Forms::list();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    // Hides the window and ends the exec loop of ShowModal. The window already counts as unloaded
    // here, so an Unload reached from this call returns at once.
    done(QDialog::Rejected);
    if (owned_) {
        gone_ = true;
        // Deletion waits for the event loop, because a handler of this window or of one of its
        // controls may still be on the call stack.
        deleteLater();
    }
}

void Form::CenterForm()
{
    // A window not shown yet takes the size of its layout, unless it was
    // given a size of its own.
    if (!isVisible() && !testAttribute(Qt::WA_Resized)) adjustSize();
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->geometry();
    const QSize size = isVisible() ? frameGeometry().size() : this->size();
    // An 800 x 600 window on a 1920 x 1080 screen at 0,0 goes to 560,240.
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void Form::HoverFieldHint(int tt)
{
    if (!context_.showHints || *context_.showHints != 'Y') return;
    if (context_.hintCode) *context_.hintCode = static_cast<int16_t>(tt);
    if (tt > 0) {
        // Starting a running timer restarts it, so the hint appears once the mouse has been still
        // for a second.
        HintTimer.start(1000);
    } else {
        if (pan1_) pan1_->SetCaption("");
        HintTimer.stop();
    }
}

void Form::SetStatusPanel(Panel& panel)
{
    pan1_ = &panel;
    panel.SetSunken(true);
    panel.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Form::ShowFieldHint()
{
    if (pan1_) pan1_->SetCaption(HintFor(hints_, context_.hintCode ? *context_.hintCode : 0));
}

void Form::Hint(Events& control, int number)
{
    // Takes over the control's MouseMove; a handler set there earlier is replaced.
    control.MouseMove = [this, number] { HoverFieldHint(number); };
}

void Form::FilterKey(int& key, int mode)
{
    QLineEdit* field = FieldOf(QApplication::focusWidget());
    FieldState state;
    if (field) {
        state.length = static_cast<int>(field->text().size());
        state.cursor = field->cursorPosition();
        state.selectionLength = static_cast<int>(field->selectedText().size());
    } else {
        // No field to overtype in.
        state.selectionLength = 1;
    }
    const KeyVerdict v = vezna::FilterKey(key, mode, state);
    if (v.beep) Beep();
    // Selecting the one character makes the key about to be typed replace it. This works because
    // the filter runs before the control handles the key.
    if (field && v.selectStart >= 0) field->setSelection(v.selectStart, 1);
    key = v.key;
}

void Form::DrawFocusBox(QWidget& control, int mode)
{
    // A box is made on the first request with mode 1 and then only shown or hidden.
    auto it = focusBoxes_.find(&control);
    if (mode == 1) {
        if (it == focusBoxes_.end() || !it->second) {
            if (!control.parentWidget()) return;
            focusBoxes_[&control] = new FocusBox(control);
            it = focusBoxes_.find(&control);
        }
        it->second->show();
    } else if (it != focusBoxes_.end() && it->second) {
        it->second->hide();
    }
}

Answer Form::MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    return messages().show(text, buttons, icon, title);
}

bool Form::ShowMessage(int code) { return vezna::ShowMessage(messages(), code); }

void Form::Beep() { messages().beep(); }

void Form::Form_KeyPress(int& key)
{
    if (key == 27) {
        // Cleared before Form_Escape, which may unload the window, so the control neither raises
        // KeyPress nor acts on the key.
        key = 0;
        Form_Escape();
    }
}

void Form::Form_MouseDown(int button)
{
    if (button == 2 && HelpTopic() > 0) ShowHelpContext(HelpTopic());
}

void Form::showEvent(QShowEvent* e)
{
    // Loads a window shown by other means than Show or ShowModal; after those it does nothing.
    Load();
    QDialog::showEvent(e);
}

void Form::closeEvent(QCloseEvent* e)
{
    // The close box unloads the window the same way Esc does, and Form_Unload
    // may keep it open.
    e->ignore();
    // With the event ignored, only Unload takes the window away; if Form_Unload cancels or throws,
    // it stays open.
    RunHandler(this, [this] { Unload(); });
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // QDialog's own key handling is not called, so its built-in Esc and Enter actions do not
    // bypass Form_KeyPress.
    int key = KeyCodeOf(*e);
    if (key > 0) RunHandler(this, [&] { Form_KeyPress(key); });
    e->accept();
}

void Form::mouseMoveEvent(QMouseEvent* e)
{
    RunHandler(this, [this] { Form_MouseMove(); });
    e->accept();
}

void Form::mousePressEvent(QMouseEvent* e)
{
    RunHandler(this, [&] { Form_MouseDown(ButtonNumber(e->button())); });
    e->accept();
}

// ---- Forms

std::vector<Form*>& Forms::list()
{
    static std::vector<Form*> forms;
    return forms;
}

Form* Forms::Find(std::string_view name)
{
    for (Form* f : list())
        if (f->Name() == name) return f;
    return nullptr;
}

void Forms::UnloadAll()
{
    // Form_Unload may refuse; each window is asked once.
    std::vector<Form*> forms = list();
    // Goes from the last loaded to the first over a copy, as Unload changes the list. Unloading
    // one window may take others with it, so each pointer is looked up in the live list before it
    // is used.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        auto& l = list();
        if (std::find(l.begin(), l.end(), *it) != l.end()) (*it)->Unload();
    }
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
// Override cursors stack, so nested waits unwind in order, also when an exception leaves the
// scope.
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

void LayOutReportDialog(QWidget& dialog, QLayout* fields, QWidget& outputFrame, QWidget& toDisplay, QWidget& toPaper,
                        QWidget& run, QWidget& exit, QWidget& status)
{
    // Neither the frame nor the dialog may have a layout yet, since Qt does not replace an
    // existing one.
    auto* output = new QVBoxLayout(&outputFrame);
    output->addWidget(&toDisplay);
    output->addWidget(&toPaper);

    auto* body = new QHBoxLayout;
    // The stretch of 1 gives spare width to the fields rather than to the output frame.
    body->addLayout(fields, 1);
    body->addWidget(&outputFrame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&run);
    buttons->addWidget(&exit);

    auto* l = new QVBoxLayout(&dialog);
    l->addLayout(body);
    l->addLayout(buttons);
    l->addWidget(&status);
}

} // namespace vezna::ui
