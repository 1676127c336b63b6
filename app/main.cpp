// The program starts here: it works in the agency folder ($VEZNA_HOME, by
// default ~/Vezna) whatever folder it was started from; message boxes are Qt
// dialogs, and the shell does the rest.
#include <QApplication>
#include <cstdlib>

#include "app/agencyfolder.h"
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
    std::string error;
    const std::string folder = vezna::AgencyFolder(std::getenv("VEZNA_HOME"), std::getenv("HOME"), error);
    if (folder.empty()) {
        messages.show(error, vezna::Buttons::OK, vezna::Icon::Stop, vezna::ApplicationTitle);
        return 1;
    }
    vezna::DataSet ds(folder);
    ds.messages = &messages;

    vezna::Shell shell(ds);
    if (!shell.Start()) return 0;
    return app.exec();
}
