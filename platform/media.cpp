/*
 * Finds the current user's removable media by looking for mount points in the two desktop media
 * folders, and asks for a folder through Qt's dialog. A replacement function, when set, answers
 * instead of either.
 */
#include "platform/media.h"

#include <QFileDialog>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qtext.h"

namespace vezna::ui {

namespace {

// The account database comes first; USER is read only when that has no name, and the result may be
// empty.
std::string UserName()
{
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

// A folder that is a mount point lies on another device than its parent.
bool IsMountPoint(const std::filesystem::path& folder)
{
    struct stat self {}, parent {};
    if (::stat(folder.c_str(), &self) != 0 || !S_ISDIR(self.st_mode)) return false;
    if (::stat(folder.parent_path().c_str(), &parent) != 0) return false;
    return self.st_dev != parent.st_dev;
}

} // namespace

std::vector<std::string> RemovableMediaFolders()
{
    if (RemovableMediaSource) return RemovableMediaSource();
    std::vector<std::filesystem::path> found;
    const std::string user = UserName();
    // An empty name would make the search list /media itself instead of one user's folder.
    if (user.empty()) return {};
    for (const auto& base : {std::filesystem::path("/media") / user, std::filesystem::path("/run/media") / user}) {
        std::error_code ec;
        // With ec, a base folder that does not exist gives an empty loop instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(base, ec))
            if (IsMountPoint(entry.path())) found.push_back(entry.path());
    }
    // Sorted by the last part of the path, so /run/media/ann/A comes before /media/ann/B.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    std::vector<std::string> folders;
    for (const auto& p : found) folders.push_back(p.string());
    return folders;
}

std::string RemovableMedium(size_t n)
{
    // The folders are looked up anew on each call, so the same n can mean another medium after one
    // is mounted or removed.
    const std::vector<std::string> media = RemovableMediaFolders();
    return n < media.size() ? media[n] : std::string();
}

std::string ChooseFolder(QWidget* parent, const std::string& caption, const std::string& start)
{
    if (ChooseFolderAnswer) return ChooseFolderAnswer(start);
    const QString chosen = QFileDialog::getExistingDirectory(parent, ToQt(caption), ToQt(start));
    return FromQt(chosen);
}

} // namespace vezna::ui
