#pragma once
// Inter-process lock for a read-modify-write of one settings file. The lock is taken on
// the file's folder (an advisory flock), so it survives the file being replaced by
// rename, and the kernel drops it when its holder dies.

#include "platform/RetryDelays.h"

#include <string_view>

namespace platform {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    // Tries once, then once after each delay. False when the lock stayed taken or the
    // folder cannot be opened.
    bool Acquire(std::string_view filePath, const RetryDelays& delays);
    bool IsHeld() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

} // namespace platform
