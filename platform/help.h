#pragma once
// Context help: the help file "mobex.HLP" of the program folder (the format
// is in platform/helpfile.h), shown in a viewer window of its own.
#include <QWidget>
#include <string>

namespace vezna::ui {

// Records the owner window and the help file: `folder` and "mobex.HLP"; an
// empty folder means the program's own folder.
void InitHelp(QWidget* owner, const std::string& folder = {});
// Opens the viewer at the topic of that context number.
void ShowHelpContext(int topic);
// Opens the viewer at the contents page.
void ShowHelpContents();
// Closes the viewer.
void QuitHelp();

// The open viewer, or nullptr. ShownTopic is the context number on show,
// 0 for the contents page, -1 when the topic is not in the file.
class HelpViewer;
HelpViewer* OpenHelpViewer();
int ShownHelpTopic();
// The text the viewer shows: the topic's title, a blank line, its body.
std::string ShownHelpText();
std::string HelpFile();

} // namespace vezna::ui
