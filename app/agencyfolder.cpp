/*
 * Takes the first of the two values that is not empty and creates that folder.
 */
#include "app/agencyfolder.h"

#include <filesystem>
#include <system_error>

namespace vezna {

std::string AgencyFolder(const char* veznaHome, const char* home, std::string& error)
{
    std::string folder;
    if (veznaHome && *veznaHome) folder = veznaHome;
    else if (home && *home) folder = std::string(home) + "/Vezna";
    else {
        error = "Neither VEZNA_HOME Nor HOME Is Set";
        return "";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The second test asks whether the path really is a folder, and words the error when `ec`
    // carries no message.
    if (ec || !std::filesystem::is_directory(folder)) {
        error = "The Agency Folder " + folder + " Cannot Be Made: " + (ec ? ec.message() : "Not A Folder");
        return "";
    }
    return folder;
}

} // namespace vezna
