#pragma once
// One running copy per agency folder. The lock is an flock on a file in the
// folder: the system drops it when the program ends, however it ends, so a
// crash never leaves the agency locked out.
#include <string>

namespace vezna {

class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance() { Release(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock of `folder`; false when another copy holds it (or the
    // lock file cannot be made there, which is no reason to refuse a start).
    bool Acquire(const std::string& folder);
    void Release();
    bool Held() const { return fd_ >= 0; }

    // The lock file's name inside the agency folder.
    static constexpr const char* LockFileName = "vezna.lck";

private:
    int fd_ = -1;
};

} // namespace vezna
