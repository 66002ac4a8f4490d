/*
 * Tests platform::FileSystem on a POSIX temporary folder. Paths use either slash or backslash, and
 * each component is matched on disk ignoring letter case, preferring the exact spelling.
 * Whole-file reads report Ok, Missing or Failed. Replacement writes a new inode and renames it
 * over the old file, keeping the old file's mode and following symbolic links. The tests also
 * cover appends that roll back on failure, attributes, folder creation, copy, move, delete,
 * wildcard search and temporary files. FaultInjection is global state that makes opens, writes,
 * flushes, renames or disk space fail. The fixture resets it before and after each test so an
 * armed fault never reaches another test.
 */
#include "platform/FaultInjection.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using platform::FaultInjection;
using platform::FileSystem;
using platform::ReadStatus;

namespace {

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits. A failed stat is reported and returns 0.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Keeps the order in which Find returned the entries, so comparisons below also check that order.
std::vector<std::string> Names(const std::vector<platform::FoundEntry>& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

class PlatformFileSystem : public ::testing::Test {
protected:
    // An armed fault left over from an earlier test would make an unrelated call here fail.
    void SetUp() override { FaultInjection::Reset(); }
    // Tests that stop early on a failed ASSERT would otherwise leave a fault armed.
    void TearDown() override { FaultInjection::Reset(); }
    TempDir dir;
};

} // namespace

// ---- Resolve ----------------------------------------------------------------------------

TEST_F(PlatformFileSystem, ResolveKeepsAnExistingPathAsGiven)
{
    dir.Write("Settings.ini", "x");
    // A path that already matches the disk comes back unchanged.
    EXPECT_EQ(FileSystem::Resolve(dir.File("Settings.ini")), dir.File("Settings.ini"));
    // A doubled slash is collapsed.
    EXPECT_EQ(FileSystem::Resolve(dir.path() + "//Settings.ini"), dir.File("Settings.ini"));
    // A trailing slash is dropped.
    EXPECT_EQ(FileSystem::Resolve(dir.path() + "/"), dir.path());
    // An empty path stays empty, and the root stays the root.
    EXPECT_EQ(FileSystem::Resolve(""), "");
    EXPECT_EQ(FileSystem::Resolve("/"), "/");
}

TEST_F(PlatformFileSystem, ResolveFindsNestedComponentsIgnoringCase)
{
    ASSERT_EQ(::mkdir(dir.File("Config").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(dir.File("Config/Templates").c_str(), 0777), 0);
    dir.Write("Config/Templates/Letter.TYP", "t");
    // Each component is matched on its own and returned in the spelling found on disk, all the way
    // down to the file.
    EXPECT_EQ(FileSystem::Resolve(dir.File("config/TEMPLATES/letter.typ")),
              dir.File("Config/Templates/Letter.TYP"));
    // A lone folder name resolves the same way as a file.
    EXPECT_EQ(FileSystem::Resolve(dir.File("CONFIG")), dir.File("Config"));
}

TEST_F(PlatformFileSystem, ResolveAcceptsBackslashesAndRunsOfSeparators)
{
    ASSERT_EQ(::mkdir(dir.File("Sub").c_str(), 0777), 0);
    dir.Write("Sub/File.txt", "x");
    // Backslashes count as separators, and a run of mixed separators is collapsed to one slash.
    EXPECT_EQ(FileSystem::Resolve(dir.path() + "\\sub\\\\file.TXT"), dir.File("Sub/File.txt"));
    EXPECT_EQ(FileSystem::Resolve(dir.path() + "\\/Sub/\\File.txt"), dir.File("Sub/File.txt"));
    std::string content;
    // ReadWhole resolves the path the same way before it reads.
    EXPECT_EQ(FileSystem::ReadWhole(dir.path() + "\\SUB\\file.txt", content), ReadStatus::Ok);
    EXPECT_EQ(content, "x");
}

TEST_F(PlatformFileSystem, ResolvePrefersTheExactNameWhenTwoDifferOnlyInCase)
{
    dir.Write("abc.ini", "lower");
    dir.Write("ABC.ini", "upper");
    dir.Write("Abc.ini", "mixed");
    // When several names differ only in letter case, an exact spelling always wins over the
    // others.
    EXPECT_EQ(FileSystem::Resolve(dir.File("ABC.ini")), dir.File("ABC.ini"));
    EXPECT_EQ(FileSystem::Resolve(dir.File("Abc.ini")), dir.File("Abc.ini"));
    EXPECT_EQ(FileSystem::Resolve(dir.File("abc.ini")), dir.File("abc.ini"));
    // No exact match: one of them, the same one every time (the smallest by byte order).
    EXPECT_EQ(FileSystem::Resolve(dir.File("aBC.INI")), dir.File("ABC.ini"));

    ASSERT_EQ(::mkdir(dir.File("d").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(dir.File("D").c_str(), 0777), 0);
    dir.Write("d/x", "in lower");
    dir.Write("D/y", "in upper");
    // Each component resolves separately: "d" exists exactly, so the lookup stays in d, and "X"
    // then matches "x" inside it.
    EXPECT_EQ(FileSystem::Resolve(dir.File("d/X")), dir.File("d/x"));
    EXPECT_EQ(FileSystem::Resolve(dir.File("D/Y")), dir.File("D/y"));
}

TEST_F(PlatformFileSystem, ResolveKeepsNewNamesAsGiven)
{
    ASSERT_EQ(::mkdir(dir.File("Data").c_str(), 0777), 0);
    // The existing "Data" is resolved, and the components that do not exist yet are kept as
    // written.
    EXPECT_EQ(FileSystem::Resolve(dir.File("DATA/NewFolder/New.Ini")),
              dir.File("Data/NewFolder/New.Ini"));
    // A new file gets the resolved folder and the name exactly as given.
    ASSERT_TRUE(FileSystem::ReplaceAtomically(dir.File("data/NeW.ini"), "n"));
    EXPECT_EQ(dir.List("Data"), std::vector<std::string>{"NeW.ini"});
}

TEST_F(PlatformFileSystem, ResolveWorksOnRelativePaths)
{
    ASSERT_EQ(::mkdir(dir.File("Rel").c_str(), 0777), 0);
    dir.Write("Rel/Name.ini", "r");
    // The working directory is saved so it can be restored after the relative lookups.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    // Relative paths stay relative, and backslashes are turned into slashes.
    EXPECT_EQ(FileSystem::Resolve("rel\\NAME.INI"), "Rel/Name.ini");
    EXPECT_EQ(FileSystem::Resolve("REL"), "Rel");
    // A leading "./" is kept, while the components after it are resolved.
    EXPECT_EQ(FileSystem::Resolve("./rel/new.ini"), "./Rel/new.ini");
    EXPECT_EQ(FileSystem::Resolve("new/Name.ini"), "new/Name.ini");
    EXPECT_TRUE(FileSystem::IsFile("REL/name.ini"));
    // Only EXPECTs come before this, so the restore always runs and later tests see the original
    // directory.
    EXPECT_EQ(::chdir(previous), 0);
}

// ---- Reading ----------------------------------------------------------------------------

TEST_F(PlatformFileSystem, ReadWholeReportsOkMissingAndFailed)
{
    // i * 7 wraps through every byte value, NUL included, so the read is checked on binary
    // content.
    std::string big(300000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    dir.Write("big.bin", big);
    // Starting from "stale" shows that ReadWhole replaces the content rather than appending to it.
    std::string content = "stale";
    EXPECT_EQ(FileSystem::ReadWhole(dir.File("big.bin"), content), ReadStatus::Ok);
    EXPECT_TRUE(content == big);

    // Sizes about the one read that takes a file whole and about the chunks of a longer read.
    for (std::size_t size : {0, 1, 2, 3, 4095, 4096, 65535, 65536, 65537}) {
        // The sizes sit around 4096 and 65536 to cover the edges of the read buffers.
        dir.Write("sized.bin", big.substr(0, size));
        content = "stale";
        EXPECT_EQ(FileSystem::ReadWhole(dir.File("sized.bin"), content), ReadStatus::Ok) << size;
        EXPECT_TRUE(content == big.substr(0, size)) << size;
    }

    EXPECT_EQ(FileSystem::ReadWhole(dir.File("none.ini"), content), ReadStatus::Missing);
    // A path below a regular file counts as Missing, not Failed.
    EXPECT_EQ(FileSystem::ReadWhole(dir.File("big.bin/below"), content), ReadStatus::Missing);
    // A folder exists but cannot be read as a file, so it is Failed.
    EXPECT_EQ(FileSystem::ReadWhole(dir.path(), content), ReadStatus::Failed); // a folder

    // One armed open failure is not used by the missing file at 884. It hits the next existing
    // file, after which reads work again.
    FaultInjection::FailNextReadOpens(1);
    EXPECT_EQ(FileSystem::ReadWhole(dir.File("none.ini"), content), ReadStatus::Missing);
    EXPECT_EQ(FileSystem::ReadWhole(dir.File("big.bin"), content), ReadStatus::Failed);
    EXPECT_EQ(FileSystem::ReadWhole(dir.File("big.bin"), content), ReadStatus::Ok);
}

TEST_F(PlatformFileSystem, ReadWholeRetryingRetriesWhileFailed)
{
    dir.Write("a.ini", "abc");
    // Three delays allow four attempts. Three armed failures are survived and succeed on the
    // fourth attempt, while four failures use up every attempt.
    static constexpr int kDelays[] = {1, 1, 1};
    std::string content;
    FaultInjection::FailNextReadOpens(3);
    EXPECT_EQ(FileSystem::ReadWholeRetrying(dir.File("a.ini"), content, kDelays), ReadStatus::Ok);
    EXPECT_EQ(content, "abc");
    FaultInjection::FailNextReadOpens(4);
    EXPECT_EQ(FileSystem::ReadWholeRetrying(dir.File("a.ini"), content, kDelays),
              ReadStatus::Failed);
    // A missing file gives Missing, not Failed.
    EXPECT_EQ(FileSystem::ReadWholeRetrying(dir.File("b.ini"), content, kDelays),
              ReadStatus::Missing);
}

// ---- ReplaceAtomically ------------------------------------------------------------------

TEST_F(PlatformFileSystem, ReplaceAtomicallyCreatesWithTheUmaskMode)
{
    // 0644 is 0666 with the umask 022 bits cleared, and 0640 is 0666 with 027 cleared.
    mode_t old = ::umask(022);
    EXPECT_TRUE(FileSystem::ReplaceAtomically(dir.File("new.ini"), "[S]\nk=v\n"));
    EXPECT_EQ(ModeOf(dir.File("new.ini")), 0644u);
    ::umask(027);
    EXPECT_TRUE(FileSystem::ReplaceAtomically(dir.File("new2.ini"), ""));
    EXPECT_EQ(ModeOf(dir.File("new2.ini")), 0640u);
    ::umask(old);
    EXPECT_EQ(dir.Read("new.ini"), "[S]\nk=v\n");
    EXPECT_EQ(dir.Read("new2.ini"), "");
    // Only the two targets remain, so no temporary file is left behind.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"new.ini", "new2.ini"}));
}

TEST_F(PlatformFileSystem, ReplaceAtomicallyKeepsPermissionsAndReplacesTheInode)
{
    dir.Write("a.ini", "old content that is longer");
    ASSERT_EQ(::chmod(dir.File("a.ini").c_str(), 0604), 0);
    struct stat before {};
    ASSERT_EQ(::stat(dir.File("a.ini").c_str(), &before), 0);
    // "A.INI" resolves to the existing "a.ini", and the mode 0604 is taken from the old file
    // rather than from the umask.
    EXPECT_TRUE(FileSystem::ReplaceAtomically(dir.File("A.INI"), "new"));
    EXPECT_EQ(dir.Read("a.ini"), "new");
    EXPECT_EQ(ModeOf(dir.File("a.ini")), 0604u);
    struct stat after {};
    ASSERT_EQ(::stat(dir.File("a.ini").c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino); // renamed over, never truncated in place
    EXPECT_EQ(dir.List(), std::vector<std::string>{"a.ini"});
}

TEST_F(PlatformFileSystem, ReplaceAtomicallyWritesThroughASymbolicLink)
{
    ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0777), 0);
    dir.Write("real/target.ini", "old");
    // The link target is relative, so it is resolved against the link's own folder.
    ASSERT_EQ(::symlink("real/target.ini", dir.File("link.ini").c_str()), 0);
    // The link itself survives, and the new content lands in the target. The target's folder holds
    // no leftover temporary file.
    EXPECT_TRUE(FileSystem::ReplaceAtomically(dir.File("link.ini"), "through"));
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.Read("real/target.ini"), "through");
    EXPECT_EQ(dir.List("real"), std::vector<std::string>{"target.ini"});

    // A dangling link: its target is created, the link stays.
    ASSERT_EQ(::symlink("real/later.ini", dir.File("dangling.ini").c_str()), 0);
    // A dangling link's target is created, and the link keeps pointing at it.
    EXPECT_TRUE(FileSystem::ReplaceAtomically(dir.File("dangling.ini"), "created"));
    ASSERT_EQ(::lstat(dir.File("dangling.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.Read("real/later.ini"), "created");
}

TEST_F(PlatformFileSystem, ReplaceAtomicallyRefusesAReadOnlyFile)
{
    dir.Write("ro.ini", "keep");
    // A read-only file is refused by both replace and append, and its content and folder stay as
    // they were.
    ASSERT_TRUE(FileSystem::SetReadOnly(dir.File("ro.ini"), true));
    EXPECT_FALSE(FileSystem::ReplaceAtomically(dir.File("ro.ini"), "changed"));
    EXPECT_FALSE(FileSystem::Append(dir.File("ro.ini"), "more"));
    EXPECT_EQ(dir.Read("ro.ini"), "keep");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"ro.ini"});
    // A folder cannot be replaced by a file.
    EXPECT_FALSE(FileSystem::ReplaceAtomically(dir.path(), "a folder"));
}

// Every fault leaves the old file byte-identical and no temporary file behind.
TEST_F(PlatformFileSystem, ReplaceAtomicallyUnderFaultsLeavesTheOldFileWhole)
{
    // The explicit length of 11 keeps the embedded NUL, and the CR LF checks that the old bytes
    // survive exactly.
    const std::string old = std::string("old\0bytes\r\n", 11) + std::string(100000, 'o');
    const std::string replacement = std::string(200000, 'n');
    struct Fault {
        const char* name;
        std::function<void()> arm;
    };
    const Fault faults[] = {
        {"first write", [] { FaultInjection::FailNthWrite(1); }},
        {"second write counted from arming", [] {
             FaultInjection::FailNthWrite(2);
             // This Append to /dev/null uses up write 1, so the replacement's own first write is
             // the one that fails.
             ASSERT_TRUE(FileSystem::Append("/dev/null", "x")); // the first write call
         }},
        {"disk full at 0", [] { FaultInjection::DiskFullAfter(0); }},
        {"disk full at 1000", [] { FaultInjection::DiskFullAfter(1000); }},
        {"disk full one short", [] { FaultInjection::DiskFullAfter(199999); }},
        {"flush", [] { FaultInjection::FailFlush(true); }},
        {"rename", [] { FaultInjection::FailRename(true); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // The old file and its mode are restored for each fault, so every case starts from the
        // same state.
        dir.Write("s.ini", old);
        ASSERT_EQ(::chmod(dir.File("s.ini").c_str(), 0640), 0);
        // This clears anything left by the previous case, so only this case's fault.arm is active.
        FaultInjection::Reset();
        fault.arm();
        EXPECT_FALSE(FileSystem::ReplaceAtomically(dir.File("s.ini"), replacement));
        // The fault is reset before the checks, so the test helpers' own reads and listings are
        // unaffected.
        FaultInjection::Reset();
        EXPECT_TRUE(dir.Read("s.ini") == old); // (not EXPECT_EQ: 100 kB in a failure message)
        EXPECT_EQ(ModeOf(dir.File("s.ini")), 0640u);
        EXPECT_EQ(dir.List(), std::vector<std::string>{"s.ini"});

        // A new file under the same fault is not created at all.
        fault.arm();
        // Under the same fault a new file is never created; no partial file and no temporary file
        // remain.
        EXPECT_FALSE(FileSystem::ReplaceAtomically(dir.File("fresh.ini"), replacement));
        FaultInjection::Reset();
        EXPECT_EQ(dir.List(), std::vector<std::string>{"s.ini"});
    }
    // With the faults off it works, and a disk budget large enough does not get in the way.
    FaultInjection::DiskFullAfter(200000);
    // A budget of exactly 200000 bytes equals the size of the replacement, and that is enough for
    // the replacement to succeed.
    EXPECT_TRUE(FileSystem::ReplaceAtomically(dir.File("s.ini"), replacement));
    EXPECT_TRUE(dir.Read("s.ini") == replacement);
}

TEST_F(PlatformFileSystem, FailNthWriteCountsFromArmingAndDisarms)
{
    FaultInjection::FailNthWrite(2);
    // Counting starts when the fault is armed: call 1 passes, call 2 fails, and the fault is then
    // disarmed, so call 3 passes.
    EXPECT_FALSE(FaultInjection::ShouldFailWrite());
    EXPECT_TRUE(FaultInjection::ShouldFailWrite());
    EXPECT_FALSE(FaultInjection::ShouldFailWrite());

    // Each small Append is one write call: the second one fails, the third works again.
    FaultInjection::FailNthWrite(2);
    EXPECT_TRUE(FileSystem::Append(dir.File("log.txt"), "1"));
    EXPECT_FALSE(FileSystem::Append(dir.File("log.txt"), "2"));
    EXPECT_TRUE(FileSystem::Append(dir.File("log.txt"), "3"));
    // The failed append left nothing behind, so only "1" and "3" remain.
    EXPECT_EQ(dir.Read("log.txt"), "13");
}

// ---- Append -----------------------------------------------------------------------------

TEST_F(PlatformFileSystem, AppendCreatesAndAppends)
{
    mode_t old = ::umask(022);
    EXPECT_TRUE(FileSystem::Append(dir.File("Log.txt"), "one\n"));
    ::umask(old);
    // 0644 follows from the umask 022 that was active when the file was created.
    EXPECT_EQ(ModeOf(dir.File("Log.txt")), 0644u);
    // An upper-case name and a backslash path reach the same file, and an empty append succeeds
    // without changing it.
    EXPECT_TRUE(FileSystem::Append(dir.File("LOG.TXT"), "two\n"));
    EXPECT_TRUE(FileSystem::Append(dir.path() + "\\log.txt", ""));
    EXPECT_EQ(dir.Read("Log.txt"), "one\ntwo\n");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"Log.txt"});

    // With a budget of 2 bytes, "three\n" is partly written and then fails, and the partial tail
    // is cut off again.
    FaultInjection::DiskFullAfter(2);
    EXPECT_FALSE(FileSystem::Append(dir.File("Log.txt"), "three\n"));
    FaultInjection::Reset();
    EXPECT_EQ(dir.Read("Log.txt"), "one\ntwo\n"); // the partial tail is taken back
    FaultInjection::DiskFullAfter(1);
    // A file created only for a failed append is removed again.
    EXPECT_FALSE(FileSystem::Append(dir.File("New.txt"), "abc"));
    FaultInjection::Reset();
    EXPECT_FALSE(FileSystem::Exists(dir.File("New.txt"))); // a file created for it is removed
    // Append does not create missing folders.
    EXPECT_FALSE(FileSystem::Append(dir.File("missing/Log.txt"), "x"));
}

// ---- Attributes -------------------------------------------------------------------------

TEST_F(PlatformFileSystem, ExistsIsFileIsDirectoryAndSize)
{
    dir.Write("File.dat", "12345");
    ASSERT_EQ(::mkdir(dir.File("Folder").c_str(), 0777), 0);
    EXPECT_TRUE(FileSystem::Exists(dir.File("file.DAT")));
    EXPECT_TRUE(FileSystem::Exists(dir.File("folder")));
    EXPECT_FALSE(FileSystem::Exists(dir.File("nothing")));
    EXPECT_TRUE(FileSystem::IsFile(dir.File("FILE.dat")));
    EXPECT_FALSE(FileSystem::IsFile(dir.File("Folder")));
    EXPECT_TRUE(FileSystem::IsDirectory(dir.File("FOLDER")));
    EXPECT_FALSE(FileSystem::IsDirectory(dir.File("File.dat")));
    // Size gives no value for a missing path or a folder.
    EXPECT_EQ(FileSystem::Size(dir.File("file.dat")), std::optional<std::uint64_t>(5));
    EXPECT_EQ(FileSystem::Size(dir.File("nothing")), std::nullopt);
    EXPECT_EQ(FileSystem::Size(dir.File("Folder")), std::nullopt);
}

TEST_F(PlatformFileSystem, ReadOnlyIsTheOwnerWriteBit)
{
    dir.Write("f.ini", "x");
    ASSERT_EQ(::chmod(dir.File("f.ini").c_str(), 0666), 0);
    EXPECT_FALSE(FileSystem::IsReadOnly(dir.File("F.ini")));
    // Setting read-only clears every write bit: 0666 becomes 0444.
    EXPECT_TRUE(FileSystem::SetReadOnly(dir.File("F.ini"), true));
    EXPECT_EQ(ModeOf(dir.File("f.ini")), 0444u);
    EXPECT_TRUE(FileSystem::IsReadOnly(dir.File("f.ini")));
    // Clearing read-only restores only the owner write bit, so 0444 becomes 0644 rather than 0666.
    EXPECT_TRUE(FileSystem::SetReadOnly(dir.File("f.ini"), false));
    EXPECT_EQ(ModeOf(dir.File("f.ini")), 0644u);
    EXPECT_FALSE(FileSystem::IsReadOnly(dir.File("f.ini")));
    // A missing file is not read-only, and it cannot be made read-only.
    EXPECT_FALSE(FileSystem::IsReadOnly(dir.File("missing")));
    EXPECT_FALSE(FileSystem::SetReadOnly(dir.File("missing"), true));
}

// ---- Folders, copy, move, delete --------------------------------------------------------

TEST_F(PlatformFileSystem, CreateDirectoriesMakesMissingParents)
{
    ASSERT_EQ(::mkdir(dir.File("Top").c_str(), 0777), 0);
    mode_t old = ::umask(022);
    // "top" matches the existing "Top", so no second folder is made. The new parts keep their
    // spelling, and the trailing backslash is ignored.
    EXPECT_TRUE(FileSystem::CreateDirectories(dir.path() + "\\top\\Mid\\Leaf\\"));
    ::umask(old);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"Top"});
    EXPECT_EQ(dir.List("Top"), std::vector<std::string>{"Mid"});
    EXPECT_EQ(dir.List("Top/Mid"), std::vector<std::string>{"Leaf"});
    // 0755 is 0777 with the umask 022 bits cleared.
    EXPECT_EQ(ModeOf(dir.File("Top/Mid/Leaf")), 0755u);
    // Folders that already exist are a success, and so is the root.
    EXPECT_TRUE(FileSystem::CreateDirectories(dir.File("TOP/mid")));   // exists already
    EXPECT_TRUE(FileSystem::CreateDirectories("/"));
    dir.Write("plain", "x");
    // A regular file in the way makes the call fail, whether it is the last component or a parent.
    EXPECT_FALSE(FileSystem::CreateDirectories(dir.File("plain")));
    EXPECT_FALSE(FileSystem::CreateDirectories(dir.File("plain/below")));
}

TEST_F(PlatformFileSystem, CopyCopiesContentAndMode)
{
    dir.Write("Src.ini", "source");
    ASSERT_EQ(::chmod(dir.File("Src.ini").c_str(), 0751), 0);
    // Copy returns an errno value, with 0 for success. The source's mode, 0751, is copied along
    // with the content.
    EXPECT_EQ(FileSystem::Copy(dir.File("src.ini"), dir.File("Dst.ini"), true), 0);
    EXPECT_EQ(dir.Read("Dst.ini"), "source");
    EXPECT_EQ(ModeOf(dir.File("Dst.ini")), 0751u);

    dir.Write("Src.ini", "changed");
    // true refuses an existing target with EEXIST and leaves it alone. false then overwrites it.
    EXPECT_EQ(FileSystem::Copy(dir.File("SRC.ini"), dir.File("dst.INI"), true), EEXIST);
    EXPECT_EQ(dir.Read("Dst.ini"), "source");
    EXPECT_EQ(FileSystem::Copy(dir.File("SRC.ini"), dir.File("dst.INI"), false), 0);
    EXPECT_EQ(dir.Read("Dst.ini"), "changed");

    // Both a missing source and a missing target folder give ENOENT.
    EXPECT_EQ(FileSystem::Copy(dir.File("none"), dir.File("x"), false), ENOENT);
    EXPECT_EQ(FileSystem::Copy(dir.File("Src.ini"), dir.File("no/such/x"), false), ENOENT);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"Dst.ini", "Src.ini"}));
}

TEST_F(PlatformFileSystem, CopyLeavesTheTargetWholeWhenItFails)
{
    dir.Write("src.ini", std::string(5000, 's'));
    dir.Write("dst.ini", "old target");
    ASSERT_TRUE(FileSystem::SetReadOnly(dir.File("dst.ini"), true));
    // A read-only target is refused with EACCES. It is made writable again so the following cases
    // reach the later faults.
    EXPECT_EQ(FileSystem::Copy(dir.File("src.ini"), dir.File("dst.ini"), false), EACCES);
    ASSERT_TRUE(FileSystem::SetReadOnly(dir.File("dst.ini"), false));

    FaultInjection::DiskFullAfter(100);
    // A disk that fills up gives ENOSPC.
    EXPECT_EQ(FileSystem::Copy(dir.File("src.ini"), dir.File("dst.ini"), false), ENOSPC);
    FaultInjection::Reset();
    FaultInjection::FailRename(true);
    // With rename failing, the call fails with some non-zero code.
    EXPECT_NE(FileSystem::Copy(dir.File("src.ini"), dir.File("dst.ini"), false), 0);
    FaultInjection::Reset();
    EXPECT_EQ(dir.Read("dst.ini"), "old target");
    // After every failure the old target is intact, and no temporary file is left next to it.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"dst.ini", "src.ini"}));
    // A folder as the source gives EISDIR.
    EXPECT_EQ(FileSystem::Copy(dir.path(), dir.File("x"), false), EISDIR);
}

TEST_F(PlatformFileSystem, MoveRenamesAndDeleteRemoves)
{
    dir.Write("a.ini", "a");
    ASSERT_EQ(::mkdir(dir.File("Sub").c_str(), 0777), 0);
    // The source is found ignoring case, and the file moves into the existing Sub under the name
    // given.
    EXPECT_EQ(FileSystem::Move(dir.File("A.ini"), dir.File("sub/B.ini")), 0);
    EXPECT_EQ(dir.Read("Sub/B.ini"), "a");
    EXPECT_FALSE(FileSystem::Exists(dir.File("a.ini")));
    // The file is gone after the move, so moving it again gives ENOENT.
    EXPECT_EQ(FileSystem::Move(dir.File("a.ini"), dir.File("c.ini")), ENOENT);

    // Moving onto the same file under another letter case changes the case.
    EXPECT_EQ(FileSystem::Move(dir.File("Sub/B.ini"), dir.File("Sub/b.INI")), 0);
    // Moving onto the same file under another letter case renames it to the new spelling.
    EXPECT_EQ(dir.List("Sub"), std::vector<std::string>{"b.INI"});

    // Delete resolves the letter case. Deleting the same file again returns false.
    EXPECT_TRUE(FileSystem::Delete(dir.File("SUB/B.ini")));
    EXPECT_FALSE(FileSystem::Delete(dir.File("Sub/b.INI")));
    // Delete refuses folders. RemoveDirectory refuses a folder that is not empty.
    EXPECT_FALSE(FileSystem::Delete(dir.File("Sub"))); // not for folders
    dir.Write("Sub/x", "x");
    EXPECT_FALSE(FileSystem::RemoveDirectory(dir.File("sub")));
    EXPECT_TRUE(FileSystem::Delete(dir.File("sub/X")));
    EXPECT_TRUE(FileSystem::RemoveDirectory(dir.File("sub")));
    EXPECT_TRUE(dir.List().empty());
}

TEST_F(PlatformFileSystem, MoveAcrossFileSystemsCopiesAndDeletes)
{
    // /dev/shm is a tmpfs on Linux; skip when it is the same file system as the temp folder.
    struct stat shm {}, tmp {};
    // The move is only meaningful across devices, so the test is skipped when /dev/shm is missing,
    // not writable, or on the same device as the temporary folder.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system to move to";
    // The process id keeps the target name apart from that of another test run at the same time.
    std::string target = "/dev/shm/ec-move-test-" + std::to_string(::getpid());
    dir.Write("m.ini", "moved");
    ASSERT_EQ(::chmod(dir.File("m.ini").c_str(), 0600), 0);
    // Across file systems the source is removed and the mode 0600 is kept.
    EXPECT_EQ(FileSystem::Move(dir.File("M.ini"), target), 0);
    EXPECT_FALSE(FileSystem::Exists(dir.File("m.ini")));
    std::string content;
    EXPECT_EQ(FileSystem::ReadWhole(target, content), ReadStatus::Ok);
    EXPECT_EQ(content, "moved");
    EXPECT_EQ(ModeOf(target), 0600u);
    ::unlink(target.c_str());
}

// ---- Find and temporary files -----------------------------------------------------------

TEST_F(PlatformFileSystem, FindMatchesTheLastComponentIgnoringCase)
{
    ASSERT_EQ(::mkdir(dir.File("Templates").c_str(), 0777), 0);
    dir.Write("Templates/Letter.typ", "");
    dir.Write("Templates/memo.TYP", "");
    dir.Write("Templates/Memo.typx", "");
    dir.Write("Templates/readme", "");
    dir.Write("Templates/.hidden.typ", "");
    ASSERT_EQ(::mkdir(dir.File("Templates/Old.typ").c_str(), 0777), 0);

    // Find lists hidden files and folders, and sorts by byte order, so upper-case names come
    // before lower-case ones. "*.typ" matches the extension ignoring case but not "Memo.typx",
    // because the pattern must match the whole name.
    auto found = FileSystem::Find(dir.path() + "\\TEMPLATES\\*.typ");
    EXPECT_EQ(Names(found),
              (std::vector<std::string>{".hidden.typ", "Letter.typ", "Old.typ", "memo.TYP"}));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_FALSE(found[1].isDirectory);
    // found[2] is the folder "Old.typ".
    EXPECT_TRUE(found[2].isDirectory);

    // '?' matches exactly one character, so "m?mo.*" finds both spellings of memo.
    EXPECT_EQ(Names(FileSystem::Find(dir.File("templates/m?mo.*"))),
              (std::vector<std::string>{"Memo.typx", "memo.TYP"}));
    EXPECT_EQ(Names(FileSystem::Find(dir.File("Templates/LETTER.TYP"))),
              std::vector<std::string>{"Letter.typ"});
    // The six entries are the five files and the folder "Old.typ"; "." and ".." are not listed.
    EXPECT_EQ(Names(FileSystem::Find(dir.File("Templates/*"))).size(), 6u); // no . or ..
    // "*.*" also matches "readme", which has no dot.
    EXPECT_EQ(Names(FileSystem::Find(dir.File("Templates/*.*"))).size(), 6u); // as on Windows
    // The match ignores case. "Old.typ" is the only entry without an 'e'.
    EXPECT_EQ(Names(FileSystem::Find(dir.File("Templates/*e*"))),
              (std::vector<std::string>{".hidden.typ", "Letter.typ", "Memo.typx", "memo.TYP",
                                        "readme"}));
    EXPECT_TRUE(FileSystem::Find(dir.File("Templates/*.doc")).empty());
    // A missing folder gives an empty result rather than an error.
    EXPECT_TRUE(FileSystem::Find(dir.File("Missing/*")).empty());
}

TEST_F(PlatformFileSystem, CreateTemporaryFileMakesUniqueEmptyFiles)
{
    ASSERT_EQ(::mkdir(dir.File("Tmp").c_str(), 0777), 0);
    // The folder is resolved ignoring case, so both calls create their file in the same "Tmp".
    std::string first = FileSystem::CreateTemporaryFile(dir.File("TMP"), "ec");
    std::string second = FileSystem::CreateTemporaryFile(dir.File("tmp"), "ec");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    // The path starts with the resolved folder followed by the prefix.
    EXPECT_EQ(first.rfind(dir.File("Tmp/ec"), 0), 0u) << first;
    EXPECT_EQ(FileSystem::Size(first), std::optional<std::uint64_t>(0));
    EXPECT_EQ(dir.List("Tmp").size(), 2u);
    // A missing folder gives an empty string, and no folder is created.
    EXPECT_EQ(FileSystem::CreateTemporaryFile(dir.File("missing"), "ec"), "");
}
