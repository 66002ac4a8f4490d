#pragma once
// Inter-process lock for a read-modify-write of one settings file.
//
// The lock is a POSIX open-file-description lock (F_OFD_SETLK) on a hidden lock file in the
// folder where the file really is (symbolic links followed), so it survives the file being
// replaced by rename and works on local disks, NFS and SMB alike; the kernel drops it when
// its holder dies. In a folder that takes no lock file the file itself is locked (it is
// then rewritten in place). A file system that cannot lock at all lets the write go ahead
// unlocked, with a log line, rather than dropping it.

#include "platform/RetryDelays.h"

#include <string>
#include <string_view>

namespace platform {

enum class LockState {
    None,     // nothing asked yet, or released
    Locked,   // held
    Unlocked, // the file system cannot lock: the write goes ahead without a lock (logged)
    Busy,     // another program held the lock through every attempt
    Failed,   // the folder or (in a folder that takes no lock file) the file is missing
};

class FileLock {
public:
    // Name of the hidden lock file in a settings folder.
    static constexpr std::string_view kLockFileName = ".velmo-settings.lock";
    // How long a writer waits at most while other writers keep making progress.
    static constexpr int kMaxWaitMilliseconds = 10000;

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    // Tries once, then once after each delay; while the files under the lock keep changing
    // (other writers making progress) it goes on trying, up to kMaxWaitMilliseconds. With
    // no delays it tries once. True when the read-modify-write may go ahead: the lock is
    // held, or the file system cannot lock (State() says which).
    bool Acquire(std::string_view filePath, const RetryDelays& delays);
    bool IsHeld() const { return fd_ >= 0; }
    // Whether another holder has the lock of filePath now. Makes no lock file: where there
    // is none, nobody holds the lock.
    static bool HeldElsewhere(std::string_view filePath);
    LockState State() const { return state_; }
    // After a Failed Acquire, why (an errno value): the folder is missing, or it refused the
    // lock file and the file is missing too. 0 otherwise.
    int Failure() const { return state_ == LockState::Failed ? failure_ : 0; }
    void Release();

private:
    int fd_ = -1;
    LockState state_ = LockState::None;
    int failure_ = 0;
};

} // namespace platform
