// The settings files are the user's work: a failed write leaves the old file whole, two
// programs writing one file lose neither's change, and a held file is given up on as the
// retry rules say instead of being corrupted.

#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "store/IniFile.h"
#include "tests/common/SampleIni.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using platform::FaultInjection;

class IniFileReliability : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("machine.mac", kOriginal);
        path = dir.File("machine.mac");
    }
    void TearDown() override { FaultInjection::Reset(); }

    // The file and the folder's lock file: no temporary file left behind.
    bool OnlyTheFileIsLeft() const
    {
        std::vector<std::string> names = dir.List();
        std::erase(names, std::string(platform::FileLock::kLockFileName));
        return names.size() == 1 && names[0] == "machine.mac";
    }

    const std::string kOriginal = "[RENUM]\r\nSTEP\t\t= 10\r\n; keep me\r\n";
    TempDir dir;
    std::string path;
};

TEST_F(IniFileReliability, AFailedReplaceLeavesTheOldFileWhole)
{
    struct Fault {
        const char* name;
        void (*arm)();
    };
    const Fault faults[] = {
        {"every write", [] { FaultInjection::DiskFullAfter(0); }},
        {"disk full midway", [] { FaultInjection::DiskFullAfter(5); }},
        {"flush", [] { FaultInjection::FailFlush(true); }},
        {"rename", [] { FaultInjection::FailRename(true); }},
    };
    for (const Fault& fault : faults) {
        fault.arm();
        EXPECT_FALSE(WriteIniValue("RENUM", "STEP", "20", path.c_str(), true)) << fault.name;
        IniFile ini;
        ini.SetKeepInMemory(true);
        ini.Open(path.c_str()); // the probe's writes fail too
        EXPECT_TRUE(ini.IsReadOnly()) << fault.name;
        ini.WriteInt("RENUM", "STEP", 30);
        ini.Flush();
        FaultInjection::Reset();
        EXPECT_EQ(dir.Read("machine.mac"), kOriginal) << fault.name;
        EXPECT_TRUE(OnlyTheFileIsLeft()) << fault.name;
    }
}

TEST_F(IniFileReliability, AnAppendOnAFullDiskAddsNothing)
{
    for (long budget : {0L, 5L}) {
        FaultInjection::DiskFullAfter(budget);
        EXPECT_FALSE(WriteIniValue("RENUM", "START", "1", path.c_str(), true)); // a new last key
        FaultInjection::Reset();
        EXPECT_EQ(dir.Read("machine.mac"), kOriginal) << budget;
    }
}

TEST_F(IniFileReliability, AFailedWriteIsRetried)
{
    // The free function reports the failure and leaves the file as it was ...
    FaultInjection::FailNthWrite(1);
    EXPECT_FALSE(WriteIniValue("RENUM", "STEP", "20", path.c_str(), false));
    EXPECT_EQ(dir.Read("machine.mac"), kOriginal);
    EXPECT_TRUE(OnlyTheFileIsLeft());

    // ... the object retries after the delays and gets through.
    IniFile direct(path.c_str());
    FaultInjection::FailNthWrite(1);
    direct.WriteInt("RENUM", "STEP", 40);
    EXPECT_NE(dir.Read("machine.mac").find("STEP\t\t= 40\r\n"), std::string::npos);
    EXPECT_TRUE(OnlyTheFileIsLeft());
}

TEST_F(IniFileReliability, AHeldFileGivesDefaultsAndDropsWrites)
{
    platform::FileLock otherProgram;
    ASSERT_TRUE(otherProgram.Acquire(path, {}));
    EXPECT_FALSE(WriteIniValue("RENUM", "STEP", "99", path.c_str(), true));
    EXPECT_FALSE(WriteIniValue("RENUM", "STEP", "99", path.c_str(), false));
    EXPECT_EQ(dir.Read("machine.mac"), kOriginal);
    otherProgram.Release();

    IniFile reader(path.c_str());
    std::string opened = dir.Read("machine.mac");
    ASSERT_TRUE(otherProgram.Acquire(path, {}));
    EXPECT_EQ(reader.ReadInt("RENUM", "STEP", 5, 0, 100), 10);      // reading needs no lock
    EXPECT_EQ(reader.ReadInt("RENUM", "MISSING", 5, 0, 100), 5);    // the write-back is dropped
    reader.WriteInt("RENUM", "STEP", 77);
    EXPECT_EQ(dir.Read("machine.mac"), opened);
}

TEST_F(IniFileReliability, AFileThatCannotBeOpenedIsRetriedThenGivesTheDefault)
{
    IniFile ini(path.c_str());
    std::string opened = dir.Read("machine.mac");
    FaultInjection::FailNextReadOpens(3); // fewer than the retries: the value is read
    EXPECT_EQ(ini.ReadInt("RENUM", "STEP", 5, 0, 100), 10);
    FaultInjection::FailNextReadOpens(7); // the first try and all six retries fail
    EXPECT_EQ(ini.ReadInt("RENUM", "NEW", 5, 0, 100), 5);
    EXPECT_EQ(dir.Read("machine.mac"), opened); // nothing written back
    char value[16];
    FaultInjection::FailNextReadOpens(100);
    EXPECT_EQ(ReadIniValue("RENUM", "STEP", "d", value, sizeof value, path.c_str()), 1);
}

TEST_F(IniFileReliability, KeptTextMergesWithChangesOfAnotherProgram)
{
    IniFile ini(path.c_str());
    ini.SetKeepInMemory(true);
    EXPECT_EQ(ini.ReadInt("RENUM", "STEP", 5, 0, 100), 10);
    ini.WriteInt("RENUM", "STEP", 15);
    ini.ReadInt("RENUM", "START", 1, 0, 100); // a default written back into the kept text
    // Meanwhile another program adds its own key and sets START.
    ASSERT_TRUE(WriteIniValue("OTHER", "KEY", "theirs", path.c_str(), false));
    ASSERT_TRUE(WriteIniValue("RENUM", "START", "7", path.c_str(), false));
    ini.SetKeepInMemory(false);

    char value[16];
    ReadIniValue("OTHER", "KEY", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "theirs");
    ReadIniValue("RENUM", "STEP", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "15");
    ReadIniValue("RENUM", "START", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "7") << "a default must not overwrite a value another program set";
}

TEST_F(IniFileReliability, TwoProcessesChangingOneFileLoseNothing)
{
    constexpr int kChanges = 500;
    auto writer = [&](const char* section) {
        IniFile ini;
        for (int i = 0; i < kChanges; ++i) {
            ini.SetKeepInMemory(false);
            char key[16];
            std::snprintf(key, sizeof key, "K%03d", i % 50);
            // Bound once, then plain writes: each is one read-modify-write of the file.
            if (i == 0)
                ini.Open(path.c_str());
            // A write that finds the file held through all its retries is dropped, as it must be;
            // on a machine too busy for the retry delays the writer notices and writes again. What
            // the test looks for is a write that landed and was then lost to the other process.
            char stored[16] = {};
            for (int attempt = 0; attempt < 50 && std::atoi(stored) != i; ++attempt) {
                ini.WriteInt(section, key, i);
                ReadIniValue(section, key, "-1", stored, sizeof stored, path.c_str());
            }
        }
    };
    pid_t children[2];
    const char* sections[2] = {"FIRST", "SECOND"};
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            writer(sections[c]);
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const char* section : sections)
        for (int k = 0; k < 50; ++k) {
            char key[16];
            char value[16];
            std::snprintf(key, sizeof key, "K%03d", k);
            ReadIniValue(section, key, "missing", value, sizeof value, path.c_str());
            EXPECT_EQ(std::string(value), std::to_string(kChanges - 50 + k)) << section << " " << key;
        }
    EXPECT_NE(dir.Read("machine.mac").find(kOriginal), std::string::npos);
}

TEST_F(IniFileReliability, LoadAndSaveOfARealisticFileKeepsEveryByte)
{
    auto [text, keys] = sample::MachineTypeFile();
    text += "\r\n## INIFILEVERSION " + std::string(61, '#') + "\r\n\r\n[INIFILEVERSION]\r\nVERSION\t\t= 200\r\n";
    dir.Write("machine.mac", text);
    IniFile ini(path.c_str());
    ASSERT_EQ(dir.Read("machine.mac"), text);
    ini.SetKeepInMemory(true);
    for (const sample::Key& key : keys) {
        std::string value = ini.ReadString(key.section.c_str(), key.key.c_str());
        ini.WriteString(key.section.c_str(), key.key.c_str(), value.c_str());
    }
    ini.SetKeepInMemory(false);
    EXPECT_EQ(dir.Read("machine.mac"), text);
}

TEST_F(IniFileReliability, KeptLookupsFindWhatTheScanFinds)
{
    const std::string tricky =
        "[S] K0 = on the header line\r\n"
        "K1 = first\r\n  k1 = second\r\nK1X = other\r\nK 2 = spaced\r\nK3\t \t=\ttabs\r\n"
        "=novalue\r\nK4\r\n= split\r\nK5 = a = b\r\n; K6 = comment\r\n\r\n  [T]\r\nK7 = t\r\n";
    dir.Write("machine.mac", tricky);
    const char* names[] = {"K0", "K1", "k1", "K1X", "K 2", "K3", "K4", "K5", "; K6", "K7", "K", "K1 ", "K5 = a"};
    for (const char* name : names) {
        char scanned[64];
        ReadIniValue("S", name, "<missing>", scanned, sizeof scanned, path.c_str());
        char kept[64];
        IniFile held;
        held.SetKeepInMemory(true);
        held.Open(path.c_str());
        held.ReadString("S", "K1", "", kept, sizeof kept); // warm the index of [S]
        held.ReadString("S", name, "<missing>", kept, sizeof kept);
        EXPECT_STREQ(kept, scanned) << name;
        dir.Write("machine.mac", tricky);
    }
}

} // namespace
