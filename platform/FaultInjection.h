#pragma once
// Test hooks that make the file layer fail at a chosen step, so that tests can show a
// failure at any point leaves the old file whole. All counters are off (0) by default.

namespace platform {

class FaultInjection {
public:
    // The Nth write call (1-based) of the next ReplaceAtomically / Append fails; 0 = never.
    static void FailNthWrite(int n);
    // The flush (fsync) of the temporary file fails.
    static void FailFlush(bool on);
    // The rename of the temporary file over the target fails.
    static void FailRename(bool on);
    // Every Move fails (EIO) without touching either file.
    static void FailMove(bool on);
    // The next n opens for reading fail as if another program held the file.
    static void FailNextReadOpens(int n);
    // Writes only the first n bytes and then reports a full disk (ENOSPC); -1 = off.
    static void DiskFullAfter(long bytes);
    // Every lock attempt fails with this errno value, as on a file system that cannot lock
    // (ENOLCK, EBADF, EINVAL, EOPNOTSUPP) or with EAGAIN as if another program held it; 0 = off.
    static void FailLocks(int error);
    static void Reset();

    // Used by the file layer.
    static bool ShouldFailWrite();
    static bool ShouldFailFlush();
    static bool ShouldFailRename();
    static bool ShouldFailReadOpen();
    static bool ShouldFailMove();
    static int LockError(); // 0 = lock normally
    static long DiskFullBudget(); // -1 = unlimited; the layer lowers it as it writes
    static void ConsumeDiskBudget(long bytes);
};

} // namespace platform
