/*
 * Checks how InstallPaths picks the configuration root for a host. The executable's name gives the
 * product title and the settings file name. For a recognised host, the shared settings file in the
 * installation folder's Cfg is made, or has its read-only mark cleared. If it cannot be written,
 * or its INIFILEVERSION section sets USERCFG, the root moves to a per-user folder below
 * application data, or to the folder PATHCFG names. FaultInjection makes renames, flushes and
 * writes fail, and since the decision is kept, cases call Reset before asking again.
 */
#include "InstallPathsFixture.h"

#include "platform/FileSystem.h"
#include "store/IniFile.h"
#include "store/MakePath.h"

#include <functional>

namespace {

namespace fs = std::filesystem;
using platform::FaultInjection;

// What a new settings file must hold, byte for byte: CR LF, the section banner (79
// characters), CR LF, an empty line, the section header, the VERSION key line.
std::string InitialSettingsText()
{
    // The banner is "## INIFILEVERSION " (18 characters) plus 61 hashes, 79 in all; with the
    // leading CR LF, the banner's CR LF, the empty line, the 18-byte header and the 16-byte
    // VERSION line, the text comes to 2 + 79 + 2 + 2 + 18 + 16 = 119 bytes.
    return "\r\n## INIFILEVERSION " + std::string(61, '#') + "\r\n" + "\r\n" +
           "[INIFILEVERSION]\r\n" + "VERSION\t\t= 200\r\n";
}

std::string ReadValue(const std::string& file, const char* key)
{
    // The "<missing>" default tells an absent key from one present with an empty value, which the
    // PATHCFG checks rely on.
    char value[1025] = {};
    ReadIniValue("INIFILEVERSION", key, "<missing>", value, sizeof value, file.c_str());
    return value;
}

bool IsOwnerWritable(const std::string& path)
{
    // A cleared read-only mark shows here as the owner's write bit being set again.
    return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

class InstallPathsTest : public InstallPathsFixture {};

constexpr const char* kSharedText = "; shared settings\r\n[GLOBAL]\r\nLANGUAGE\t= English\r\n";

} // namespace

TEST_F(InstallPathsTest, HostNameGivesTitleAndSettingsFile)
{
    struct Case {
        const char* executable;
        const char* title; // nullptr: the installation folder's name
        const char* settingsFile;
    };
    // Names match without regard to case and with or without .exe. A name that only starts or ends
    // like a known one, or has another suffix, gets an empty title and the VELMO file, and the
    // installation folder never depends on the name.
    const Case cases[] = {
        {"VELMOEdit", nullptr, "Cfg/VELMO.INI"},
        {"velmoedit.EXE", nullptr, "Cfg/VELMO.INI"},
        {"TALLYX64.exe", nullptr, "Cfg/Tallyx.INI"},
        {"dazavado", nullptr, "Cfg/VIZIvi.INI"},
        {"DAZAvadoLite", nullptr, "Cfg/VIZIvi.INI"},
        {"VELMOEditOEM.exe", "VELMO OEM Edition", "Cfg/VELMO.INI"},
        {"VELMOEdit.bin", "", "Cfg/VELMO.INI"},
        {"VELMOEditor", "", "Cfg/VELMO.INI"},
        {"Tally", "", "Cfg/VELMO.INI"},
        {"xVELMOEdit", "", "Cfg/VELMO.INI"},
        {"DAZAvad", "", "Cfg/VELMO.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable);
        UseHost(c.executable);
        EXPECT_EQ(InstallPaths::ProductTitle(), c.title ? c.title : std::string(kTitle));
        EXPECT_EQ(InstallPaths::SettingsFileName(), c.settingsFile);
        EXPECT_EQ(InstallPaths::InstallFolder(), Install());
    }
}

TEST_F(InstallPathsTest, UnknownHostUsesInstallFolderAndTouchesNothing)
{
    // An unknown host takes the installation folder as its root without making the app-data folder
    // or a shared settings file.
    UseHost("notepad");
    EXPECT_EQ(InstallPaths::ConfigRoot(), Install());
    EXPECT_FALSE(fs::exists(AppData()));
    EXPECT_TRUE(temp_.List(kTitle).empty()); // no shared settings file either
}

TEST_F(InstallPathsTest, MissingSharedFileIsCreatedWithInitialText)
{
    EXPECT_EQ(InstallPaths::ConfigRoot(), Install());
    EXPECT_EQ(ReadSharedFile(), InitialSettingsText());
    // The size pins the byte count worked out in InitialSettingsText.
    EXPECT_EQ(InitialSettingsText().size(), 119u);
}

TEST_F(InstallPathsTest, EmptySharedFileGetsInitialText)
{
    WriteSharedFile("");
    EXPECT_EQ(InstallPaths::ConfigRoot(), Install());
    EXPECT_EQ(ReadSharedFile(), InitialSettingsText());
}

TEST_F(InstallPathsTest, WritableSharedFileKeepsRootAndContent)
{
    WriteSharedFile(kSharedText);
    EXPECT_EQ(InstallPaths::ConfigRoot(), Install());
    EXPECT_EQ(ReadSharedFile(), kSharedText); // USERCFG is only read, never written here
}

TEST_F(InstallPathsTest, ReadOnlySharedFileIsClearedAndStaysShared)
{
    WriteSharedFile(kSharedText);
    // The read-only mark is cleared rather than taken as a reason to leave the shared folder.
    ASSERT_TRUE(platform::FileSystem::SetReadOnly(SharedFile(), true));
    EXPECT_EQ(InstallPaths::ConfigRoot(), Install());
    EXPECT_TRUE(IsOwnerWritable(SharedFile()));
    EXPECT_EQ(ReadSharedFile(), kSharedText);
}

TEST_F(InstallPathsTest, SharedFileThatCannotBeWrittenGivesPerUserFolder)
{
    struct Case {
        const char* name;
        const char* existingText; // nullptr: no shared file yet
        std::function<void()> fault;
    };
    // Each fault makes the settings write fail, so the root moves to the per-user folder, while an
    // existing shared file keeps its text.
    const Case cases[] = {
        {"rename fails", kSharedText, [] { FaultInjection::FailRename(true); }},
        {"flush fails", kSharedText, [] { FaultInjection::FailFlush(true); }},
        {"disk full", kSharedText, [] { FaultInjection::DiskFullAfter(0); }},
        // The initial text stops part way: some bytes arrived, yet the write failed.
        {"disk full while creating", nullptr, [] { FaultInjection::DiskFullAfter(50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing Cfg and calling Reset give each case a fresh file and a fresh decision.
        fs::remove_all(Install() + "/Cfg");
        if (c.existingText)
            WriteSharedFile(c.existingText);
        InstallPaths::Reset();
        c.fault();
        EXPECT_EQ(InstallPaths::ConfigRoot(), PerUser());
        // Faults are cleared before the checks, so reading the files is not made to fail as well.
        FaultInjection::Reset();
        EXPECT_TRUE(fs::is_directory(PerUser()));
        if (c.existingText) {
            EXPECT_EQ(ReadSharedFile(), c.existingText);
        }
    }
}

TEST_F(InstallPathsTest, UserCfgValueChoosesSharedOrPerUser)
{
    struct Case {
        const char* value;
        bool perUser;
    };
    // Only a case-insensitive Yes, even with a trailing blank, or 1 means per-user; true and an
    // empty value leave the root shared.
    const Case cases[] = {
        {"Yes", true}, {"yes", true}, {"YES ", true}, {"1", true},
        {"No", false}, {"0", false}, {"true", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteSharedFile(std::string("[INIFILEVERSION]\r\nUSERCFG=") + c.value + "\r\n");
        InstallPaths::Reset();
        EXPECT_EQ(InstallPaths::ConfigRoot(), c.perUser ? PerUser() : Install());
    }
}

TEST_F(InstallPathsTest, PerUserWithoutPathCfgUsesAppDataAndWritesKeyBack)
{
    WriteSharedFile("[INIFILEVERSION]\r\nUSERCFG=Yes\r\n");
    EXPECT_EQ(InstallPaths::ConfigRoot(), PerUser());
    EXPECT_TRUE(fs::is_directory(PerUser()));
    EXPECT_EQ(ReadValue(SharedFile(), "PATHCFG"), ""); // present now, empty

    char path[kMakePathSize];
    // Once the per-user root is chosen, MakePath builds below it.
    EXPECT_STREQ(MakePath(path, "Cfg\\VELMO.INI"), (PerUser() + "/Cfg/VELMO.INI").c_str());
}

TEST_F(InstallPathsTest, PathCfgNamesTheRoot)
{
    // Written the way an administrator on the other system would: backslashes, a trailing one.
    const std::string admin = temp_.File("admin");
    std::string pathCfg = admin + "\\";
    for (char& c : pathCfg)
        c = c == '/' ? '\\' : c;
    // USERCFG=1 with a PATHCFG in the other system's form: the root becomes that folder plus the
    // title, its settings file is made with the initial text, and PATHCFG stays exactly as
    // written.
    WriteSharedFile("[INIFILEVERSION]\r\nUSERCFG=1\r\nPATHCFG=" + pathCfg + "\r\n");

    EXPECT_EQ(InstallPaths::ConfigRoot(), admin + "/" + std::string(kTitle));
    EXPECT_EQ(temp_.Read("admin/" + std::string(kTitle) + "/Cfg/VELMO.INI"), InitialSettingsText());
    EXPECT_EQ(ReadValue(SharedFile(), "PATHCFG"), pathCfg);
}

TEST_F(InstallPathsTest, UnusablePathCfgFallsBackToPerUser)
{
    const std::string admin = temp_.File("admin");
    // A folder where the settings file should be: it can be neither read nor written.
    fs::create_directories(admin + "/" + std::string(kTitle) + "/Cfg/VELMO.INI");
    WriteSharedFile("[INIFILEVERSION]\r\nUSERCFG=Yes\r\nPATHCFG=" + admin + "\r\n");
    // A settings path that is a folder makes PATHCFG unusable, so the per-user folder is taken.
    EXPECT_EQ(InstallPaths::ConfigRoot(), PerUser());
}

TEST_F(InstallPathsTest, NoPerUserFolderMeansInstallFolder)
{
    temp_.Write("blocker", "a file where a folder should be");
    // The app-data folder lies below a file, so no per-user folder can be made; the installation
    // folder stays the root, and PATHCFG is not written back.
    platform::HostEnvironment::SetAppDataFolder(temp_.File("blocker/appdata"));
    const std::string text = "[INIFILEVERSION]\r\nUSERCFG=Yes\r\n";
    WriteSharedFile(text);
    EXPECT_EQ(InstallPaths::ConfigRoot(), Install());
    EXPECT_EQ(ReadSharedFile(), text); // nothing further was decided or written
}

TEST_F(InstallPathsTest, RootIsDecidedOnceUntilReset)
{
    WriteSharedFile(kSharedText);
    EXPECT_EQ(InstallPaths::ConfigRoot(), Install());
    WriteSharedFile("[INIFILEVERSION]\r\nUSERCFG=Yes\r\n");
    // The rewritten USERCFG has no effect until Reset, since the first answer is kept.
    EXPECT_EQ(InstallPaths::ConfigRoot(), Install());
    InstallPaths::Reset();
    EXPECT_EQ(InstallPaths::ConfigRoot(), PerUser());
}

TEST_F(InstallPathsTest, AWritabilityTestThatLeavesNoTraceDecidesAsTheOneThatWrites)
{
    struct Case {
        const char* name;
        const char* existingText; // nullptr: no Cfg folder at all
        std::function<void()> fault;
        bool shared; // the root is the installation folder (else the per-user folder)
    };
    // With no-trace writability tests the roots match those of the writing ones, yet no file or
    // Cfg folder is left behind, and an empty file stays empty instead of getting the initial
    // text.
    const Case cases[] = {
        {"no settings yet", nullptr, [] {}, true},
        {"empty file", "", [] {}, true},
        {"settings", kSharedText, [] {}, true},
        {"disk full while creating", nullptr, [] { FaultInjection::DiskFullAfter(50); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Install() + "/Cfg");
        if (c.existingText)
            WriteSharedFile(c.existingText);
        InstallPaths::Reset();
        // Set after Reset, as in the cases above, and before ConfigRoot is asked.
        InstallPaths::SetWritabilityTestLeavesNoTrace(true);
        c.fault();
        EXPECT_EQ(InstallPaths::ConfigRoot(), c.shared ? Install() : PerUser());
        FaultInjection::Reset();
        if (c.existingText) {
            EXPECT_EQ(ReadSharedFile(), c.existingText);
        } else {
            EXPECT_FALSE(fs::exists(Install() + "/Cfg")); // neither the file nor its folder
        }
    }
    // The first save makes the file with the initial text the test would have left.
    fs::remove_all(Install() + "/Cfg");
    InstallPaths::Reset();
    InstallPaths::SetWritabilityTestLeavesNoTrace(true);
    ASSERT_EQ(InstallPaths::ConfigRoot(), Install());
    IniFile settings;
    // With fill-ins held, Open makes nothing on disk; WriteHeldFillIns then writes the file with
    // the initial text the no-trace test left out.
    settings.HoldFillIns(true);
    settings.Open(MakePath("Cfg\\VELMO.INI").c_str());
    EXPECT_FALSE(fs::exists(Install() + "/Cfg"));
    settings.WriteHeldFillIns();
    EXPECT_EQ(ReadSharedFile(), InitialSettingsText());
}
