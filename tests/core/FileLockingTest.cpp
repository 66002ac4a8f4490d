// Locks that hold wherever settings live: a file system that cannot lock gets an unlocked
// (still atomic) write instead of a dropped one, a live holder makes a write wait and then
// drop it with a log line, and several processes writing one file lose nothing, also when
// they reach it through symbolic links from different folders.

#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "store/IniFile.h"
#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

using platform::FaultInjection;
using platform::FileLock;
using platform::LockState;

namespace {

// The file uses CRLF line ends, and tests compare it byte for byte with this text to prove that a
// dropped write changed nothing.
const std::string kOriginal = "[A]\r\nX = 1\r\n";

// Each test starts from a fresh folder whose s.ini holds kOriginal. TearDown clears any armed
// fault so that it cannot reach the next test.
class FileLocking : public ::testing::Test {
protected:
    void SetUp() override { dir.Write("s.ini", kOriginal); }
    void TearDown() override { FaultInjection::Reset(); }

    TempDir dir;
};

// Forks writers, each writing its own keys KEY<writer>_<n> into its file; returns how many
// of the children reported every write as landed.
int RunWriters(const std::vector<std::string>& paths, int keysEach)
{
    std::vector<pid_t> children;
    for (std::size_t w = 0; w < paths.size(); ++w) {
        // Each child opens its own IniFile after the fork, so the writers share only the file on
        // disk.
        pid_t pid = ::fork();
        if (pid == 0) {
            IniFile ini(paths[w].c_str());
            int failures = 0;
            for (int n = 0; n < keysEach; ++n) {
                std::string key = "KEY" + std::to_string(w) + "_" + std::to_string(n);
                ini.WriteInt("KEYS", key.c_str(), n);
                // A child counts every write that did not land and reports through its exit
                // status. It leaves with _exit, so the forked copy of the test framework runs no
                // exit handlers and flushes no buffered output a second time.
                failures += ini.LastWriteLanded() ? 0 : 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    int clean = 0;
    for (pid_t pid : children) {
        int status = 0;
        // A failed fork returns -1 and is still stored in the list. The pid > 0 guard counts it as
        // not clean instead of calling waitpid(-1), which would wait for any child.
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            ++clean;
    }
    return clean;
}

// Reads each expected key back. An absent key yields the default "missing", which never equals a
// number, so it counts as lost.
int KeysFound(const std::string& path, int writers, int keysEach)
{
    int found = 0;
    for (int w = 0; w < writers; ++w)
        for (int n = 0; n < keysEach; ++n) {
            std::string key = "KEY" + std::to_string(w) + "_" + std::to_string(n);
            char value[32];
            ReadIniValue("KEYS", key.c_str(), "missing", value, sizeof value, path.c_str());
            found += std::string(value) == std::to_string(n) ? 1 : 0;
        }
    return found;
}

} // namespace

TEST_F(FileLocking, AFileSystemThatCannotLockGetsAnUnlockedWriteAndALogLine)
{
    // These are the errors a lock call can report on a file system that cannot lock. Each one must
    // lead to the same fallback.
    const int errors[] = {ENOLCK, EBADF, EINVAL, EOPNOTSUPP};
    for (int error : errors) {
        SCOPED_TRACE(::strerror(error));
        LogCapture log;
        // From here on, lock attempts fail with this error until Reset is called.
        FaultInjection::FailLocks(error);
        FileLock lock;
        // Acquire still succeeds, but it reports the Unlocked state and holds nothing, so the
        // caller goes on without a lock.
        EXPECT_TRUE(lock.Acquire(dir.File("s.ini"), platform::kIniRetryDelays));
        EXPECT_EQ(lock.State(), LockState::Unlocked);
        EXPECT_FALSE(lock.IsHeld());

        std::string value = std::to_string(error);
        // Both write paths, WriteIniValue and an open IniFile, must land. The log line checked
        // below must name the file.
        EXPECT_TRUE(WriteIniValue("A", "X", value.c_str(), dir.File("s.ini").c_str(), false));
        IniFile ini(dir.File("s.ini").c_str());
        EXPECT_FALSE(ini.IsReadOnly());
        ini.WriteString("A", "Y", value.c_str());
        EXPECT_TRUE(ini.LastWriteLanded());
        char read[32];
        ReadIniValue("A", "X", "", read, sizeof read, dir.File("s.ini").c_str());
        EXPECT_EQ(std::string(read), value);
        ReadIniValue("A", "Y", "", read, sizeof read, dir.File("s.ini").c_str());
        EXPECT_EQ(std::string(read), value);
        EXPECT_TRUE(log.Has({"without a lock", "s.ini"}));
        // Reset at the end of each round, so the next error starts from a clean state; the
        // LogCapture is scoped to one round as well.
        FaultInjection::Reset();
    }
}

TEST_F(FileLocking, ALiveHolderMakesTheWriteWaitThenDropItWithALogLine)
{
    const std::string path = dir.File("s.ini");
    // The pipe makes the parent wait until the child really holds the lock before it tries to
    // write.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        FileLock lock;
        // Empty retry delays give a single attempt. The child reports success or failure as one
        // byte.
        char ok = lock.Acquire(path, {}) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        // The holder keeps its lock until the parent kills it with SIGKILL below.
        for (;;)
            ::pause();
    }
    char ok = '0';
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    LogCapture log;
    IniFile ini;
    ini.Open(path.c_str());
    EXPECT_FALSE(ini.IsReadOnly()); // a busy file is not a read-only one
    ini.WriteString("A", "X", "2");
    EXPECT_FALSE(ini.LastWriteLanded());
    // EBUSY sets a busy file apart from a read-only one, which reports EACCES.
    EXPECT_EQ(ini.LastWriteError(), EBUSY);
    EXPECT_FALSE(WriteIniValue("A", "X", "3", path.c_str(), false));
    EXPECT_TRUE(log.Has({"locked by another program", "s.ini"}));
    EXPECT_TRUE(log.Has({"dropped", "s.ini"}));
    // Both dropped writes left the file exactly as it was.
    EXPECT_EQ(dir.Read("s.ini"), kOriginal);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The kernel dropped the killed holder's lock: the next write lands.
    ini.WriteString("A", "X", "4");
    EXPECT_TRUE(ini.LastWriteLanded());
}

TEST_F(FileLocking, SeveralProcessesWritingOneFileLoseNothing)
{
    constexpr int kKeysEach = 200;
    // Each round rewrites the file first, so keys from an earlier round cannot count toward this
    // one. For 8 writers, 8 × 200 = 1600 keys must be found.
    for (int writers : {2, 4, 8}) {
        SCOPED_TRACE(std::to_string(writers) + " writers");
        dir.Write("s.ini", kOriginal);
        std::vector<std::string> paths(writers, dir.File("s.ini"));
        EXPECT_EQ(RunWriters(paths, kKeysEach), writers);
        EXPECT_EQ(KeysFound(dir.File("s.ini"), writers, kKeysEach), writers * kKeysEach);
    }
}

TEST_F(FileLocking, WritersReachingOneFileThroughLinksInTwoFoldersLoseNothing)
{
    constexpr int kWriters = 4;
    constexpr int kKeysEach = 100;
    ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(dir.File("a").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(dir.File("b").c_str(), 0777), 0);
    dir.Write("real/s.ini", kOriginal);
    // Link a uses a path relative to its own folder and link b an absolute one. Writers alternate
    // between them, so the lock must hold on the real file rather than on the path used to reach
    // it.
    ASSERT_EQ(::symlink("../real/s.ini", dir.File("a/s.ini").c_str()), 0);
    ASSERT_EQ(::symlink(dir.File("real/s.ini").c_str(), dir.File("b/s.ini").c_str()), 0);

    std::vector<std::string> paths;
    for (int w = 0; w < kWriters; ++w)
        paths.push_back(dir.File(w % 2 == 0 ? "a/s.ini" : "b/s.ini"));
    EXPECT_EQ(RunWriters(paths, kKeysEach), kWriters);
    // The result is read through the real path, so the check does not depend on either link.
    EXPECT_EQ(KeysFound(dir.File("real/s.ini"), kWriters, kKeysEach), kWriters * kKeysEach);
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File("a/s.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)); // written through, the links stay links
}

TEST_F(FileLocking, ALinkOfAnotherUserIsNotFollowedForWriting)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user";
    dir.Write("target.ini", kOriginal);
    struct Case {
        const char* name;
        uid_t linkOwner;
        uid_t targetOwner;
        bool followed;
    };
    // Uid 65534 serves as the non-root user. Only a link owned by another user pointing at a file
    // it does not own is refused.
    const Case cases[] = {
        {"root's link", 0, 0, true},
        {"another user's link to root's file", 65534, 0, false},
        {"a user's link to that user's own file", 65534, 65534, true},
    };
    // Each case needs a new link name, because symlink fails when the name already exists.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        dir.Write("target.ini", kOriginal);
        ASSERT_EQ(::chown(dir.File("target.ini").c_str(), c.targetOwner, c.targetOwner), 0);
        std::string link = dir.File("link" + std::to_string(n++) + ".ini");
        ASSERT_EQ(::symlink(dir.File("target.ini").c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        // Both a change to an existing key and an appended section must be refused or allowed
        // together. The log mentions the symbolic link only when the write is refused.
        EXPECT_EQ(WriteIniValue("A", "X", "changed", link.c_str(), false), c.followed);
        EXPECT_EQ(WriteIniValue("NEW", "K", "appended", link.c_str(), false), c.followed);
        EXPECT_EQ(dir.Read("target.ini") != kOriginal, c.followed);
        EXPECT_EQ(log.Has({"symbolic link", "link"}), !c.followed);
    }
}

TEST_F(FileLocking, AWriterRemovesWhatInterruptedWritersLeftOfItsFile)
{
    // These names are shaped like a writer's temporary file and a probe file for s.ini. Both are
    // aged one hour below, so they count as abandoned.
    const std::vector<std::string> leftovers = {".s.ini.Ab3xY9", ".probeQ1w2E3"};
    const std::vector<std::string> kept = {
        ".s.ini.Fresh1",     // may still belong to a writer
        ".other.ini.Zz9Zz9", // another file's
        ".s.ini.toolong7",   // not a name a writer makes
    };
    for (const std::string& name : leftovers)
        dir.Write(name, "half a file");
    for (const std::string& name : kept)
        dir.Write(name, "x");
    time_t old = ::time(nullptr) - 3600;
    for (const std::string& name : leftovers) {
        struct utimbuf times {old, old};
        ASSERT_EQ(::utime(dir.File(name).c_str(), &times), 0);
    }
    struct utimbuf times {old, old};
    // The kept files with foreign or unfitting names are aged as well. This shows they survive
    // because of their names and not their age; only .s.ini.Fresh1 is kept for being recent.
    ASSERT_EQ(::utime(dir.File(".other.ini.Zz9Zz9").c_str(), &times), 0);
    ASSERT_EQ(::utime(dir.File(".s.ini.toolong7").c_str(), &times), 0);

    EXPECT_TRUE(WriteIniValue("A", "X", "2", dir.File("s.ini").c_str(), false));
    std::vector<std::string> expected = kept;
    // After the write, the folder holds exactly the kept files, the lock file and s.ini. The list
    // is sorted because the comparison depends on order.
    expected.push_back(std::string(FileLock::kLockFileName));
    expected.push_back("s.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.List(), expected);
}
