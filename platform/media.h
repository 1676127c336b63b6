#pragma once
// Where the program finds removable media and asks for a folder: the
// drives of the save and restore window are the media mounted on the
// desktop, and "Other" takes a folder from the desktop's folder dialog.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vezna::ui {

// The mount folders of the removable media of the user, in name order (the
// media mounted under /media/USER and /run/media/USER).
std::vector<std::string> RemovableMediaFolders();
// The n-th of them (0 for the first); "" when fewer are mounted.
std::string RemovableMedium(size_t n);
// Tests put their own media here.
inline std::function<std::vector<std::string>()> RemovableMediaSource;

// The desktop's folder dialog, opened at `start`; "" when it was cancelled.
std::string ChooseFolder(QWidget* parent, const std::string& caption, const std::string& start);
// Tests answer the dialog here.
inline std::function<std::string(const std::string& start)> ChooseFolderAnswer;

} // namespace vezna::ui
