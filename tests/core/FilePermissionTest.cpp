// Whether a settings file may be written is a question about the file (its permission bits
// for this process), never about its folder. The cases run in a child that drops to an
// unprivileged user, because the tests usually run as root, which passes every check.

#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "store/IniFile.h"
#include "store/InstallPaths.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kOriginal = "; shop settings\r\n[A]\r\nX = 1\r\n";

struct FileFacts {
    ino_t inode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
};

FileFacts Facts(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return {st.st_ino, st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777)};
}

class FilePermission : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The unprivileged child must reach the test folder.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0777), 0);
        ASSERT_EQ(::chmod(dir.File("folder").c_str(), 0777), 0); // past the umask
        path = dir.File("folder/s.ini");
        dir.Write("folder/s.ini", kOriginal);
    }
    void TearDown() override
    {
        ::chmod(dir.File("folder").c_str(), 0777); // let TempDir clean up as a normal user too
        platform::FaultInjection::Reset();
    }
    // Makes the folder one that takes no new file for the child.
    void MakeFolderReadOnly() { ASSERT_EQ(::chmod(dir.File("folder").c_str(), 0555), 0); }
    static void RequireRoot()
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to make a file that belongs to another user";
    }

    TempDir dir;
    std::string path;
};

} // namespace

TEST_F(FilePermission, AWritableFileInAReadOnlyFolderIsRewrittenInPlace)
{
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    MakeFolderReadOnly();
    const FileFacts before = Facts(path);
    int result = unprivileged::Run([&] {
        IniFile ini(path.c_str());
        if (ini.IsReadOnly())
            return 1;
        ini.WriteString("A", "Y", "two");
        if (!ini.LastWriteLanded())
            return 2;
        if (!platform::FileSystem::MayWrite(path))
            return 3;
        return WriteIniValue("A", "X", "9", path.c_str(), false) ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir.Read("folder/s.ini"),
              "; shop settings\r\n[A]\r\nX = 9\r\nY\t\t= two\r\n"
              "\r\n## INIFILEVERSION #############################################################\r\n"
              "\r\n[INIFILEVERSION]\r\nVERSION\t\t= 200\r\n");
    const FileFacts after = Facts(path);
    EXPECT_EQ(after.inode, before.inode); // the same file, written in place
    EXPECT_EQ(after.uid, before.uid);
    EXPECT_EQ(after.mode, 0666u);
    EXPECT_EQ(dir.List("folder"), std::vector<std::string>{"s.ini"}); // no temporary file, no lock file
}

TEST_F(FilePermission, AFailedInPlaceRewriteLeavesTheOldText)
{
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    dir.Write("folder/s.ini", kOriginal + "; a long tail that a shorter text would leave half of\r\n");
    const std::string original = dir.Read("folder/s.ini");
    MakeFolderReadOnly();
    struct Fault {
        const char* name;
        std::function<void()> arm;
        const char* value; // longer and shorter than the old value
    };
    const Fault faults[] = {
        {"the first write fails", [] { platform::FaultInjection::FailNthWrite(1); }, "a much longer value than before"},
        {"the disk fills up part way", [] { platform::FaultInjection::DiskFullAfter(7); }, "a much longer value than before"},
        {"the flush fails", [] { platform::FaultInjection::FailFlush(true); }, "s"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        int result = unprivileged::Run([&] {
            fault.arm();
            // WriteIniValue does not retry a failed rewrite, so the fault is what it sees.
            return WriteIniValue("A", "X", fault.value, path.c_str(), false) ? 1 : 0;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(dir.Read("folder/s.ini"), original);
    }
}

TEST_F(FilePermission, AnotherUsersFileInAWritableFolderIsNeverReplaced)
{
    RequireRoot();
    ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    int result = unprivileged::Run([&] {
        LogCapture log;
        if (platform::FileSystem::MayWrite(path))
            return 1;
        IniFile ini(path.c_str());
        if (!ini.IsReadOnly())
            return 2;
        char value[16];
        ini.ReadString("A", "X", "", value, sizeof value); // reading still works
        if (std::string(value) != "1")
            return 3;
        ini.WriteString("A", "X", "2");
        if (ini.LastWriteLanded() || ini.LastWriteError() != EACCES)
            return 4;
        if (WriteIniValue("A", "X", "3", path.c_str(), false))
            return 5;
        if (platform::FileSystem::ReplaceAtomically(path, "x") || platform::FileSystem::Append(path, "x"))
            return 6;
        return log.Has({"read-only", "s.ini"}) && log.Has({"dropped", "s.ini"}) ? 0 : 7;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir.Read("folder/s.ini"), kOriginal);
    const FileFacts after = Facts(path);
    EXPECT_EQ(after.uid, 0u);
    EXPECT_EQ(after.mode, 0644u);
}

TEST_F(FilePermission, AGroupWritableFileKeepsItsOwnerGroupAndMode)
{
    RequireRoot();
    // Root's file, writable for the child's group: a replacement by rename would make the
    // child its owner, so it is written in place.
    ASSERT_EQ(::chown(path.c_str(), 0, unprivileged::kGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    const FileFacts before = Facts(path);
    int result = unprivileged::Run([&] {
        return WriteIniValue("A", "X", "group", path.c_str(), false) ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir.Read("folder/s.ini"), "; shop settings\r\n[A]\r\nX = group\r\n");
    const FileFacts after = Facts(path);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.uid, 0u);
    EXPECT_EQ(after.gid, unprivileged::kGroup);
    EXPECT_EQ(after.mode, 0664u);
}

TEST_F(FilePermission, TheRootDecisionAsksTheFileNotItsFolder)
{
    struct Case {
        const char* name;
        mode_t fileMode;
        bool rootOwned;
        bool writable;
    };
    const Case cases[] = {
        {"writable shared file in a read-only folder", 0666, false, true},
        // Its owner may clear the read-only attribute, as the settings rules ask.
        {"the user's own read-only file in a read-only folder", 0444, false, true},
        {"root's 644 file", 0644, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOwned && ::geteuid() != 0)
            continue; // the rest of the table still runs; only root can make such a file
        ::chmod(dir.File("folder").c_str(), 0777);
        dir.Write("folder/s.ini", kOriginal);
        ASSERT_EQ(::chown(path.c_str(), c.rootOwned ? 0 : unprivileged::User(),
                          c.rootOwned ? 0 : unprivileged::Group()), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        MakeFolderReadOnly();
        int result = unprivileged::Run([&] {
            return InstallPaths::IsSettingsFileWritable(path) == c.writable ? 0 : 1;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(dir.Read("folder/s.ini"), kOriginal); // the test writes the same bytes back
    }
}
