#include "platform/FileLock.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FileLock;
using platform::RetryDelays;

namespace {

constexpr RetryDelays kNoRetry{};
constexpr int kShortDelays[] = {1, 2, 5};

// A child process that takes the lock, says so through a pipe and then waits to be killed
// (or exits by itself after holdMs when holdMs >= 0).
pid_t LockInChild(const std::string& filePath, int holdMs)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        FileLock lock;
        char ok = lock.Acquire(filePath, kNoRetry) ? '1' : '0';
        (void)!::write(fds[1], &ok, 1);
        if (holdMs >= 0)
            ::usleep(static_cast<useconds_t>(holdMs) * 1000);
        else
            for (;;)
                ::pause();
        ::_exit(0); // no destructors, no gtest teardown in the child: the kernel drops the lock
    }
    ::close(fds[1]);
    char ok = '0';
    if (pid < 0 || ::read(fds[0], &ok, 1) != 1 || ok != '1') {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ::close(fds[0]);
    return pid;
}

} // namespace

TEST(PlatformFileLock, ExcludesASecondHolderInTheSameProcess)
{
    TempDir dir;
    FileLock first;
    EXPECT_FALSE(first.IsHeld());
    ASSERT_TRUE(first.Acquire(dir.File("settings.ini"), kNoRetry));
    EXPECT_TRUE(first.IsHeld());

    // The lock belongs to the open file description, so a second FileLock conflicts, also for
    // another file in the same folder (one lock file per folder).
    FileLock second;
    EXPECT_FALSE(second.Acquire(dir.File("settings.ini"), kNoRetry));
    EXPECT_FALSE(second.Acquire(dir.File("other.ini"), kShortDelays));
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(second.Acquire(dir.File("settings.ini"), kNoRetry));
    first.Release(); // harmless when not held
}

TEST(PlatformFileLock, ResolvesTheFolderIgnoringCaseAndFailsWithoutIt)
{
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("Config").c_str(), 0777), 0);
    FileLock upper, lower;
    ASSERT_TRUE(upper.Acquire(dir.path() + "\\CONFIG\\a.ini", kNoRetry));
    EXPECT_FALSE(lower.Acquire(dir.File("config/b.ini"), kNoRetry));

    FileLock elsewhere; // another folder is another lock
    EXPECT_TRUE(elsewhere.Acquire(dir.File("a.ini"), kNoRetry));

    FileLock missing;
    EXPECT_FALSE(missing.Acquire(dir.File("no/such/a.ini"), kShortDelays));
    EXPECT_FALSE(missing.IsHeld());
}

TEST(PlatformFileLock, DestructorAndMovesHandOverTheLock)
{
    TempDir dir;
    const std::string file = dir.File("x.ini");
    {
        FileLock scoped;
        ASSERT_TRUE(scoped.Acquire(file, kNoRetry));
        FileLock other;
        EXPECT_FALSE(other.Acquire(file, kNoRetry));
    }
    FileLock a;
    ASSERT_TRUE(a.Acquire(file, kNoRetry)); // the destructor released it

    FileLock b(std::move(a));
    EXPECT_FALSE(a.IsHeld());
    EXPECT_TRUE(b.IsHeld());
    FileLock c;
    c = std::move(b);
    EXPECT_FALSE(b.IsHeld());
    EXPECT_TRUE(c.IsHeld());
    FileLock probe;
    EXPECT_FALSE(probe.Acquire(file, kNoRetry));
    c = FileLock(); // move-assigning releases the old lock
    EXPECT_FALSE(c.IsHeld());
    EXPECT_TRUE(probe.Acquire(file, kNoRetry));
}

TEST(PlatformFileLock, AChildHoldingTheLockExcludesUntilItIsKilled)
{
    TempDir dir;
    const std::string file = dir.File("shared.ini");
    pid_t child = LockInChild(file, -1);
    ASSERT_GT(child, 0) << "the child could not take the lock";

    FileLock lock;
    EXPECT_FALSE(lock.Acquire(file, kShortDelays));

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(lock.Acquire(file, kNoRetry)); // the kernel dropped the dead holder's lock
}

TEST(PlatformFileLock, RetriesUntilTheOtherHolderLetsGo)
{
    TempDir dir;
    const std::string file = dir.File("shared.ini");
    // Held long enough that a test process the scheduler keeps waiting still finds it taken.
    pid_t child = LockInChild(file, 300);
    ASSERT_GT(child, 0);

    static constexpr int kDelays[] = {10, 20, 50, 100, 200, 500, 1000};
    FileLock lock;
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(lock.Acquire(file, kDelays));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
}
