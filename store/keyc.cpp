#include "store/keyc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/text1252.h"
#include "store/accesscode.h"

namespace vezna {

keyc::keyc(DataSet& ds) : Window(ds, "keyc")
{
    SetCaption("Enter Access Code");
    // exit, not quit: quit would ask every window to close first, and this
    // one refuses the close box.
    endProgram = [this] {
        this->ds.closeAll();
        QCoreApplication::exit(0);
    };

    // The field holds the code itself and shows one asterisk for each
    // character, so editing it (Backspace included) edits the code.
    Text1.setMaxLength(8);
    Text1.setEchoMode(QLineEdit::Password);
    Text1.setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Text1.KeyPress = [](int& key) {
        if (key >= 32) key = UpperCase1252(key);
    };
    Text1.Change = [this] { Text1_Change(); };

    cmd2.SetCaption("&Continue");
    cmd2.Click = [this] { cmd2_Click(); };
    SSPanel3.SetCaption("E&xit");
    SSPanel3.setAlignment(Qt::AlignCenter);
    SSPanel3.setCursor(Qt::PointingHandCursor);
    SSPanel3.Click = [this] { SSPanel3_Click(); };
    auto* exitKey = new QShortcut(QKeySequence(QStringLiteral("Alt+X")), this);
    QObject::connect(exitKey, &QShortcut::activated, this, [this] { ui::RunHandler(this, [this] { SSPanel3_Click(); }); });

    auto* inner = new QVBoxLayout(&SSPanel1);
    inner->addWidget(&Text1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&cmd2);
    buttons->addWidget(&SSPanel3);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(&SSPanel1);
    l->addLayout(buttons);
    resize(280, 120);
}

void keyc::Form_Load()
{
    CenterForm();
    ClearCode();
    Text1.SetFocus();
}

void keyc::ClearCode()
{
    Text1.SetText("");
    code_.clear();
    Text1.Tag.clear();
}

void keyc::Text1_Change()
{
    code_ = Text1.Text();
    Text1.Tag = std::string(TrimBlanks(code_));
}

void keyc::cmd2_Click()
{
    if (AccessCodeMatches(ds.Defaults, Text1.Tag)) {
        ClearCode();
        if (showMainWindow) showMainWindow();
        Unload();
        return;
    }
    MsgBox("Wrong Password. Please Try Again", Buttons::OK, Icon::Exclamation, "Attention");
    ClearCode();
    Text1.SetFocus();
}

void keyc::SSPanel3_Click()
{
    ending_ = true;
    if (endProgram) endProgram();
}

void keyc::closeEvent(QCloseEvent* e)
{
    // The close box is one more way out of the program, never past the code;
    // once the program is ending the window simply goes.
    if (ending_) {
        Window::closeEvent(e);
        return;
    }
    e->ignore();
    SSPanel3_Click();
}

} // namespace vezna
