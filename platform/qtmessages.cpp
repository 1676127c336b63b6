/*
 * Shows a message as a modal Qt dialog and turns the way it was closed into an Answer. The button
 * set and icon are mapped to Qt's values, the Windows-1252 texts are converted on the way in, and
 * exec() holds the caller until the box closes. The button set is needed again afterwards, since a
 * result that names no button is answered according to the set shown.
 */
#include "platform/qtmessages.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qtext.h"

namespace vezna::ui {

namespace {
QMessageBox::StandardButtons ButtonsOf(Buttons b)
{
    switch (b) {
    case Buttons::OK: return QMessageBox::Ok;
    case Buttons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(Icon i)
{
    switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Any of the seven buttons is translated directly, whatever the set. Other results fall through to
// the second switch, where the set decides: YesNo gives No, AbortRetryIgnore gives Abort.
Answer AnswerOf(int pressed, Buttons b)
{
    switch (pressed) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    }
    // Closed by Esc or the close box: the box's way out.
    switch (b) {
    case Buttons::OK: return Answer::OK;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::YesNo: return Answer::No;
    // Covers OKCancel, YesNoCancel and RetryCancel, the sets that hold a Cancel button.
    default: return Answer::Cancel;
    }
}
} // namespace

Answer QtMessages::show(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    // The active window becomes the parent, so the box opens over the window in use.
    QMessageBox box(IconOf(icon), ToQt(title), ToQt(text), ButtonsOf(buttons), QApplication::activeWindow());
    const int pressed = box.exec();
    return AnswerOf(pressed, buttons);
}

void QtMessages::beep() { QApplication::beep(); }

} // namespace vezna::ui
