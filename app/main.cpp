// The program starts here: the agency folder is the current folder, message
// boxes are Qt dialogs, and the shell does the rest.
#include <QApplication>
#include <QDir>

#include "app/shell.h"
#include "platform/qtmessages.h"
#include "store/dataset.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vezna"));
    // The main window ends the program itself, after its shut-down steps.
    QApplication::setQuitOnLastWindowClosed(false);

    vezna::ui::QtMessages messages;
    vezna::DataSet ds(QDir::currentPath().toStdString());
    ds.messages = &messages;

    vezna::Shell shell(ds);
    if (!shell.Start()) return 0;
    return app.exec();
}
