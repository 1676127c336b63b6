#pragma once
// A temporary agency folder for one test, removed when the test ends.
#include <string>

namespace vezna::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // The whole content of a file in the folder ("" when missing).
    std::string bytes(const std::string& name) const;
    long long size(const std::string& name) const; // -1 when missing
    void writeBytes(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

} // namespace vezna::test
