#include "platform/FileLock.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {


} // namespace

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileLock::Acquire(std::string_view filePath, const RetryDelays& delays)
{
    Release();
    std::string folder = FileSystem::FolderOf(FileSystem::Resolve(filePath));
    int fd;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;

    std::size_t attempt = 0;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return true;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || attempt >= delays.size())
            break;
        SleepMilliseconds(delays[attempt++]);
    }
    ::close(fd);
    return false;
}

void FileLock::Release()
{
    if (fd_ >= 0) {
        ::close(fd_); // closing the only descriptor of the open file drops the flock
        fd_ = -1;
    }
}

} // namespace platform
