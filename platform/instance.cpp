#include "platform/instance.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vezna {

namespace {

// The open, locked file, or -1 with `failure` empty when another copy holds
// the lock and saying why otherwise.
int TakeLock(const std::string& name, std::string& failure)
{
    failure.clear();
    // Close-on-exec: a program started from here must not keep the lock alive.
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = name + ": " + std::strerror(errno);
        return -1;
    }
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        if (errno != EWOULDBLOCK) failure = name + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

void Drop(int& fd)
{
    if (fd < 0) return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    fd = -1;
}

} // namespace

bool SingleInstance::Acquire(const std::string& folder)
{
    if (fd_ >= 0) return true;
    fd_ = TakeLock((folder.empty() ? std::string(".") : folder) + "/" + LockFileName, failure_);
    return fd_ >= 0;
}

bool SingleInstance::AcquireDataFolder(const std::string& folder)
{
    if (dataFd_ >= 0 && folder == dataFolder_) return true;
    Drop(dataFd_);
    dataFolder_ = folder;
    dataFd_ = TakeLock(folder + DataLockFileName, failure_);
    return dataFd_ >= 0;
}

void SingleInstance::Release()
{
    Drop(dataFd_);
    Drop(fd_);
}

} // namespace vezna
