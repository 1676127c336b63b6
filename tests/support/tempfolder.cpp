/*
 * Makes a uniquely named folder on construction, reads and writes raw files in it by name, and
 * deletes it with all its content on destruction.
 */
#include "tests/support/tempfolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <cstdlib>

namespace fs = std::filesystem;

namespace vezna::test {

TempFolder::TempFolder()
{
    std::string tmpl = (fs::temp_directory_path() / "vezna-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so tmpl holds the real path only after this call.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = tmpl;
}

TempFolder::~TempFolder()
{
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempFolder::bytes(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

long long TempFolder::size(const std::string& name) const
{
    std::error_code ec;
    auto n = fs::file_size(file(name), ec);
    return ec ? -1 : static_cast<long long>(n);
}

void TempFolder::writeBytes(const std::string& name, const std::string& content) const
{
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

} // namespace vezna::test
