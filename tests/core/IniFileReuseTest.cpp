// A text read once stands in for a later kept load, and for the look at the file before a kept
// change is written, only while the file is provably the one that was read: whatever another
// writer did to it (in place with the same size, a new file renamed over it, its time set back)
// is read, and a file changed within a clock tick of the read is read again in any case.

#include "platform/FaultInjection.h"
#include "store/IniFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using platform::FaultInjection;

// Opening these writes nothing: they carry the version key the write probe would leave.
const std::string kVersion = "[INIFILEVERSION]\r\nVERSION = 200\r\n";
const std::string kBefore = kVersion + "[S]\r\nK = one\r\n";
const std::string kAfter = kVersion + "[S]\r\nK = two\r\n"; // the same size, other bytes

// A text is only kept when its file's times lie a few coarse clock ticks (10 ms at most on
// Linux) before the read; this waits well past that.
void LetTheFileSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }

void RewriteInPlace(const std::string& path, const std::string& text)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

void RenameNewFileOver(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".new";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    ASSERT_EQ(::rename(temporary.c_str(), path.c_str()), 0);
}

// In place with the same size, and the modification time put back as it was: only the
// change time tells.
void RewriteInPlaceKeepingTheTime(const std::string& path, const std::string& text)
{
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    RewriteInPlace(path, text);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct OtherWriter {
    const char* how;
    void (*change)(const std::string& path, const std::string& text);
};
constexpr OtherWriter kOtherWriters[] = {
    {"in place, same size", &RewriteInPlace},
    {"new file renamed over it", &RenameNewFileOver},
    {"in place, modification time set back", &RewriteInPlaceKeepingTheTime},
};

std::string KeptRead(IniFile& ini)
{
    IniFile::QuietReads quiet(ini);
    return ini.ReadString("S", "K");
}

class IniFileReuse : public ::testing::Test {
protected:
    void TearDown() override { FaultInjection::Reset(); }

    TempDir dir;
    const std::string path = dir.File("settings.ini");
};

TEST_F(IniFileReuse, AKeptLoadTakesTheOpenedTextOnlyWhileTheFileIsUnchanged)
{
    for (const OtherWriter& writer : kOtherWriters) {
        dir.Write("settings.ini", kBefore);
        LetTheFileSettle();
        IniFile ini(path.c_str());
        ASSERT_EQ(dir.Read("settings.ini"), kBefore) << "opening wrote";

        // Unchanged: the text Open read serves, without opening the file again.
        FaultInjection::FailNextReadOpens(1000);
        EXPECT_EQ(KeptRead(ini), "one") << writer.how;
        FaultInjection::Reset();

        writer.change(path, kAfter);
        ASSERT_EQ(dir.Read("settings.ini"), kAfter);
        LetTheFileSettle(); // the change alone must make the next load read
        EXPECT_EQ(KeptRead(ini), "two") << writer.how;
        // And the text read then serves the next kept load while the file stays so.
        FaultInjection::FailNextReadOpens(1000);
        EXPECT_EQ(KeptRead(ini), "two") << writer.how;
        FaultInjection::Reset();
    }
}

// Written, read and written again within a clock tick, the file may keep all its times: the
// first text must not be kept at all. Repeated, so that some rounds fall within one tick.
TEST_F(IniFileReuse, AFileChangedRightAfterItsReadIsReadAgain)
{
    for (int round = 0; round < 50; ++round) {
        dir.Write("settings.ini", kBefore);
        IniFile ini(path.c_str());
        RewriteInPlace(path, kAfter);
        ASSERT_EQ(KeptRead(ini), "two") << "round " << round;
    }
}

TEST_F(IniFileReuse, AKeptChangeGoesIntoTheTextAnotherWriterLeft)
{
    for (const OtherWriter& writer : kOtherWriters) {
        dir.Write("settings.ini", kBefore);
        LetTheFileSettle();
        IniFile ini(path.c_str());
        ini.SetKeepInMemory(true);
        ini.WriteString("T", "MINE", "yes");
        writer.change(path, kAfter);
        ini.SetKeepInMemory(false);
        EXPECT_TRUE(ini.LastWriteLanded()) << writer.how;
        char value[8];
        ReadIniValue("S", "K", "", value, sizeof value, path.c_str());
        EXPECT_STREQ(value, "two") << writer.how << ": the other writer's change was lost";
        ReadIniValue("T", "MINE", "", value, sizeof value, path.c_str());
        EXPECT_STREQ(value, "yes") << writer.how;
    }
}

// The file as it was read needs no second read before the change is written into it.
TEST_F(IniFileReuse, AKeptChangeToAnUnchangedFileIsWrittenWithoutReadingItAgain)
{
    dir.Write("settings.ini", kBefore);
    LetTheFileSettle();
    IniFile ini(path.c_str());
    FaultInjection::FailNextReadOpens(1000);
    ini.SetKeepInMemory(true);
    ini.WriteString("S", "K", "six");
    ini.SetKeepInMemory(false);
    FaultInjection::Reset();
    EXPECT_TRUE(ini.LastWriteLanded());
    EXPECT_EQ(dir.Read("settings.ini"), kVersion + "[S]\r\nK = six\r\n");
}

// Reads outside a kept load read the file every time, as they always did.
TEST_F(IniFileReuse, APlainReadStillOpensTheFile)
{
    dir.Write("settings.ini", kBefore);
    LetTheFileSettle();
    IniFile ini(path.c_str());
    FaultInjection::FailNextReadOpens(1000);
    char value[8];
    ini.ReadString("S", "K", "unread", value, sizeof value);
    EXPECT_STREQ(value, "unread");
}

} // namespace
