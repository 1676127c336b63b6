#pragma once
// The agency folder the program works in, however it is started: the folder
// named by VEZNA_HOME, else Vezna in the user's home folder.
#include <string>

namespace vezna {

// The folder for those values of VEZNA_HOME and HOME (either may be null or
// empty), created with its parents when missing. "" when there is none or it
// cannot be made; `error` then says why.
std::string AgencyFolder(const char* veznaHome, const char* home, std::string& error);

} // namespace vezna
