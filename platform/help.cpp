#include "platform/help.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <algorithm>

#include "platform/helpfile.h"
#include "platform/qtext.h"

namespace vezna::ui {

class HelpViewer : public QWidget {
public:
    explicit HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window)
    {
        setWindowTitle(QStringLiteral("Vezna Help"));
        // Closing deletes the window, and viewer_ then turns null by itself.
        setAttribute(Qt::WA_DeleteOnClose);
        auto* split = new QSplitter(this);
        topics_ = new QListWidget(split);
        text_ = new QPlainTextEdit(split);
        text_->setReadOnly(true);
        split->setSizes({250, 470});
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(split);
        resize(720, 460);
        connect(topics_, &QListWidget::currentRowChanged, this, [this](int row) {
            // List row r belongs to numbers_[r]. The list reports row -1 when it has no current
            // row.
            if (row >= 0 && row < static_cast<int>(numbers_.size())) showTopic(numbers_[static_cast<size_t>(row)]);
        });
    }

    void open(const std::string& file)
    {
        QFile f(ToQt(file));
        missing_ = !f.open(QIODevice::ReadOnly);
        const QByteArray bytes = missing_ ? QByteArray() : f.readAll();
        book_ = ParseHelp(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        // A file that cannot be opened is parsed as empty text, so the contents page is free to
        // carry the message.
        if (missing_) book_.contents = {"Help", "The help file " + file + " cannot be found."};
        // Refilling the list changes its current row, which would call showTopic while numbers_ is
        // only half built.
        QSignalBlocker block(topics_);
        topics_->clear();
        numbers_.clear();
        topics_->addItem(ToQt(book_.contents.title));
        // Row 0 is the contents page and the topics follow in number order: topics 35 and 20 give
        // numbers_ 0, 20, 35.
        numbers_.push_back(0);
        for (const auto& [n, t] : book_.topics) {
            topics_->addItem(ToQt(t.title));
            numbers_.push_back(n);
        }
    }

    void showTopic(int n)
    {
        const HelpTopic* t = n == 0 ? &book_.contents : book_.find(n);
        shown_ = t ? n : -1;
        if (!t) {
            text_->setPlainText(QStringLiteral("There is no help topic %1 in this help file.").arg(n));
            return;
        }
        text_->setPlainText(ToQt(t->title) + QStringLiteral("\n\n") + ToQt(FlowParagraphs(t->body)));
        QSignalBlocker block(topics_);
        auto it = std::find(numbers_.begin(), numbers_.end(), n);
        topics_->setCurrentRow(static_cast<int>(it - numbers_.begin()));
    }

    int shown() const { return shown_; }
    std::string text() const { return FromQt(text_->toPlainText()); }

protected:
    // Esc closes help as it closes every other window.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    QListWidget* topics_;
    QPlainTextEdit* text_;
    HelpBook book_;
    std::vector<int> numbers_;
    bool missing_ = false;
    int shown_ = 0;
};

namespace {
// The viewer is a child of the owner and is destroyed with it; guarded pointers keep either from
// dangling.
QPointer<QWidget> owner_;
std::string file_;
QPointer<HelpViewer> viewer_;

HelpViewer& Viewer()
{
    // Empty only before the first InitHelp, as HelpFileName always returns a name. The program's
    // own folder is used then, without an owner.
    if (file_.empty()) InitHelp(nullptr);
    if (!viewer_) {
        viewer_ = new HelpViewer(owner_);
        if (QScreen* s = viewer_->screen()) viewer_->move(s->geometry().center() - viewer_->rect().center());
    }
    viewer_->open(file_);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
    return *viewer_;
}
} // namespace

void InitHelp(QWidget* owner, const std::string& folder)
{
    owner_ = owner;
    file_ = HelpFileName(folder.empty() ? FromQt(QCoreApplication::applicationDirPath()) : folder);
}

void ShowHelpContext(int topic) { Viewer().showTopic(topic); }
void ShowHelpContents() { Viewer().showTopic(0); }

void QuitHelp()
{
    if (viewer_) viewer_->close();
}

HelpViewer* OpenHelpViewer() { return viewer_ && viewer_->isVisible() ? viewer_.data() : nullptr; }
int ShownHelpTopic() { return viewer_ ? viewer_->shown() : -1; }
std::string HelpFile() { return file_; }
std::string ShownHelpText() { return viewer_ ? viewer_->text() : std::string(); }

} // namespace vezna::ui
