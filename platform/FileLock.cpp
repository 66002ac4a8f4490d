#include "platform/FileLock.h"

#include "platform/FaultInjection.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// errno values of a file system that cannot lock (NFS without its lock manager, some SMB
// mounts, FUSE): the write goes ahead unlocked.
constexpr int kCannotLock[] = {ENOLCK, EBADF, EINVAL, EOPNOTSUPP, ENOTSUP, ENOSYS};
// errno values of a lock file that cannot be opened for writing (a read-only folder or
// lock file, a lock file replaced by a link): the file itself is locked instead.
constexpr int kNoLockFile[] = {EACCES, EPERM, EROFS, ELOOP, ENOSPC, EDQUOT};

bool OneOf(int error, std::span<const int> values)
{
    return std::find(values.begin(), values.end(), error) != values.end();
}

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The folder's lock file, opened read-write (a write lock needs that on NFS and SMB) and
// created when missing. Whoever may make files in the folder may take the lock.
int OpenLockFile(const std::string& folder)
{
    const std::string path = folder + "/" + std::string(FileLock::kLockFileName);
    int fd = OpenRetrying(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    fd = OpenRetrying(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno == EEXIST ? OpenRetrying(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW) : -1;
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0)
        (void)::fchmod(fd, 0644 | (st.st_mode & (S_IWGRP | S_IWOTH)));
    return fd;
}

// 0 when locked, otherwise the errno value of the attempt.
int TryLock(int fd)
{
    if (int injected = FaultInjection::LockError())
        return injected;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// What changes while other writers get on: the folder (renames) and the file (in place).
struct Progress {
    timespec folderTime{};
    timespec fileTime{};
    ino_t fileInode = 0;
    off_t fileSize = 0;

    static Progress Of(const std::string& folder, const std::string& file)
    {
        Progress p;
        struct stat st;
        if (::stat(folder.c_str(), &st) == 0)
            p.folderTime = st.st_mtim;
        if (::stat(file.c_str(), &st) == 0) {
            p.fileTime = st.st_mtim;
            p.fileInode = st.st_ino;
            p.fileSize = st.st_size;
        }
        return p;
    }
    bool operator==(const Progress& o) const
    {
        return folderTime.tv_sec == o.folderTime.tv_sec && folderTime.tv_nsec == o.folderTime.tv_nsec &&
               fileTime.tv_sec == o.fileTime.tv_sec && fileTime.tv_nsec == o.fileTime.tv_nsec &&
               fileInode == o.fileInode && fileSize == o.fileSize;
    }
};

// Leftovers of interrupted writers are looked for once per file and process.
void RemoveLeftoversOnce(const std::string& target)
{
    static std::mutex mutex;
    static std::set<std::string> done;
    {
        std::lock_guard guard(mutex);
        if (!done.insert(target).second)
            return;
    }
    FileSystem::RemoveLeftovers(target);
}

} // namespace

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), state_(other.state_), failure_(other.failure_)
{
    other.fd_ = -1;
    other.state_ = LockState::None;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        state_ = other.state_;
        failure_ = other.failure_;
        other.fd_ = -1;
        other.state_ = LockState::None;
    }
    return *this;
}

bool FileLock::Acquire(std::string_view filePath, const RetryDelays& delays)
{
    Release();
    const std::string target = FileSystem::WriteTarget(filePath);
    const std::string folder = FileSystem::FolderOf(target);
    int fd = OpenLockFile(folder);
    // The lock file's trouble tells why, also when the file itself is missing after it.
    const int lockFileError = fd < 0 ? errno : 0;
    bool onFileItself = false;
    if (fd < 0 && OneOf(errno, kNoLockFile)) {
        fd = OpenRetrying(target, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        onFileItself = fd >= 0;
        if (fd < 0 && errno != ENOENT) {
            // Nothing here may be written now: whatever follows (clearing a read-only
            // attribute, or a write that is refused and logged) needs no lock to be safe.
            state_ = LockState::Unlocked;
            return true;
        }
    }
    if (fd < 0) {
        state_ = LockState::Failed;
        failure_ = lockFileError;
        return false;
    }

    // The delays first; after them, go on while the others make progress, up to the cap.
    const auto start = Clock::now();
    auto lastProgressAt = start;
    int patience = 0;
    for (int delay : delays)
        patience += delay;
    // A holder may sit in a slow flush for a while without anything visible changing.
    patience = std::max(patience, 2000);
    Progress seen = Progress::Of(folder, target);
    std::size_t attempt = 0;
    for (;;) {
        int error = TryLock(fd);
        if (error == 0) {
            fd_ = fd;
            state_ = LockState::Locked;
            if (!onFileItself)
                RemoveLeftoversOnce(target);
            return true;
        }
        if (OneOf(error, kCannotLock)) {
            ::close(fd);
            state_ = LockState::Unlocked;
            LogSink::Report("settings file written without a lock (the file system cannot lock)",
                            target, error);
            return true;
        }
        if (error != EAGAIN && error != EACCES)
            break;
        int pause;
        if (attempt < delays.size()) {
            pause = delays[attempt++];
        } else {
            if (delays.empty())
                break;
            auto now = Clock::now();
            Progress current = Progress::Of(folder, target);
            if (!(current == seen)) {
                seen = current;
                lastProgressAt = now;
            }
            if (now - lastProgressAt > std::chrono::milliseconds(patience) ||
                now - start > std::chrono::milliseconds(kMaxWaitMilliseconds))
                break;
            pause = 1 + static_cast<int>((now.time_since_epoch().count() / 1000) % 5);
        }
        SleepMilliseconds(pause);
    }
    ::close(fd);
    state_ = LockState::Busy;
    LogSink::Report("settings file stays locked by another program", target);
    return false;
}

bool FileLock::HeldElsewhere(std::string_view filePath)
{
    const std::string target = FileSystem::WriteTarget(filePath);
    const std::string lockFile = FileSystem::FolderOf(target) + "/" + std::string(kLockFileName);
    int fd = OpenRetrying(lockFile, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        fd = OpenRetrying(target, O_RDONLY | O_CLOEXEC | O_NOFOLLOW); // locked in place
    if (fd < 0)
        return false;
    struct flock query = {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    bool held = ::fcntl(fd, F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

void FileLock::Release()
{
    if (fd_ >= 0) {
        ::close(fd_); // closing the only descriptor of the open file description drops the lock
        fd_ = -1;
    }
    state_ = LockState::None;
}

} // namespace platform
