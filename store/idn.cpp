/*
 * Sets up a small window whose text is printed when the form loads; a click on its label works out
 * the README path afresh and hands it as a local-file URL to openUrl, or to the desktop when that
 * is unset.
 */
#include "store/idn.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QVBoxLayout>

#include "platform/qtext.h"

namespace vezna {

idn::idn(DataSet& ds) : Window(ds, "idn")
{
    SetCaption("About");
    Picture1.setFrameShape(QFrame::Box);
    Picture1.SetTextSize(44, 9);
    QFont f = Picture1.font();
    f.setBold(true);
    Picture1.setFont(f);
    Label1.SetCaption("README.md");
    Label1.setAlignment(Qt::AlignCenter);
    Label1.setCursor(Qt::PointingHandCursor);
    QFont lf = Label1.font();
    lf.setUnderline(true);
    Label1.setFont(lf);
    Label1.setForegroundRole(QPalette::Link);

    // The layout makes both members children of this window; being members, they are destroyed
    // before the base class deletes its remaining children, the two heap-made lines among them.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(new ui::Line(this));
    l->addWidget(&Picture1);
    l->addWidget(&Label1);
    l->addWidget(new ui::Line(this));

    Label1.Click = [this] { Label1_Click(); };
}

void idn::Form_Load()
{
    Picture1_Paint();
    CenterForm();
}

void idn::Picture1_Paint()
{
    Picture1.Cls();
    Picture1.Print();
    Picture1.Print("   Vezna");
    Picture1.Print("   Ver. 4.1");
    Picture1.Print();
    Picture1.Print("   Accounting for the small travel agency");
    Picture1.Print("   Maintained by the Vezna developers");
    Picture1.Print("   Questions and suggestions: see the");
    Picture1.Print("   README that comes with the program");
}

std::string idn::ReadmePath()
{
    // Taken from the executable's folder, so the working directory at start does not matter.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/README.md");
    if (QFileInfo::exists(beside)) return ui::FromQt(beside);
    // This path is returned without a check that the file exists.
    return std::string(VEZNA_SOURCE_DIR) + "/README.md";
}

void idn::Label1_Click()
{
    ui::WaitCursor wait;
    const QUrl url = QUrl::fromLocalFile(ui::ToQt(ReadmePath()));
    // A failure to open the page is of no consequence here.
    if (openUrl)
        openUrl(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace vezna
