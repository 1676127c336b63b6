#pragma once
// One running copy per agency folder and per data folder. Each lock is an
// flock on a file in its folder: the system drops it when the program ends,
// however it ends, so a crash never leaves the agency locked out.
#include <string>

namespace vezna {

class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance() { Release(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock of the agency folder `folder`; false when another copy
    // holds it, or when the lock file cannot be made there (Failure() then
    // says why: a copy that cannot lock cannot tell another one it runs).
    bool Acquire(const std::string& folder);
    // Releases both locks.
    void Release();
    bool Held() const { return fd_ >= 0; }

    // Takes the lock of the data folder (its name with the "/" at its end, as
    // the data files are named from it), giving up the one held before when
    // it is another folder; false as Acquire is. Two agency folders whose
    // settings name one data folder never both have it open.
    bool AcquireDataFolder(const std::string& folder);
    bool DataFolderHeld() const { return dataFd_ >= 0; }
    // Why the last lock was not taken: empty when another copy holds it.
    const std::string& Failure() const { return failure_; }

    // The lock files' names inside the agency folder and the data folder.
    static constexpr const char* LockFileName = "vezna.lck";
    static constexpr const char* DataLockFileName = "vezna-data.lck";

private:
    int fd_ = -1;
    int dataFd_ = -1;
    std::string dataFolder_;
    std::string failure_;
};

} // namespace vezna
