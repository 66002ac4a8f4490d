/*
 * Tests DriveMap, which turns stored Windows-style paths into host paths through the DRIVEMAP
 * section of the shared file, and the callers that read such paths: MakePath with TYPESDIR,
 * InstallPaths with PATHCFG and DriveMap::OnDisk. The fixture maps drive d:, the share
 * FileServer\Shop and //other/cnc to folders in the test's temporary directory. HostPath maps one
 * stored path against that file and the installation folder; OnDisk also looks each name up as the
 * disk spells it.
 */
#include "InstallPathsFixture.h"

#include "store/DriveMap.h"
#include "store/MakePath.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DriveMapTest : public InstallPathsFixture {
protected:
    void SetUp() override
    {
        InstallPathsFixture::SetUp();
        UseHost("nceditor"); // the root is the installation folder
        // The entries use a tab before '=', a trailing '/' on a target and a quoted target with a
        // space, with CRLF line ends, so each of these forms is read.
        WriteSharedFile("[DRIVEMAP]\r\nd:\t\t= " + temp_.File("data") + "\r\n"
                        "\\\\FileServer\\Shop = " + temp_.File("share") + "/\r\n"
                        "//other/cnc = \"" + temp_.File("other cnc") + "\"\r\n");
    }
    std::optional<std::string> Map(const std::string& stored) const
    {
        return DriveMap::HostPath(stored, SharedFile(), Install());
    }
};

} // namespace

TEST_F(DriveMapTest, MapsDrivesAndSharesAndLeavesTheRestMissingOrBelowTheInstallation)
{
    struct Case {
        std::string stored;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"D:\\Data\\Types", temp_.File("data/Data/Types")},
        {"d:/Data/Types\\", temp_.File("data/Data/Types")},
        {"D:", temp_.File("data")},
        {"\"D:\\Quoted Folder\"", temp_.File("data/Quoted Folder")},
        {"\\\\fileserver\\SHOP\\VELMO", temp_.File("share/VELMO")},
        {"//FILESERVER/shop", temp_.File("share")},
        {"\\\\Other\\CNC\\x", temp_.File("other cnc/x")},  // the map may spell the share with '/'
        {"E:\\Data", std::nullopt},                        // drive not in the map
        {"\\\\fileserver\\office\\x", std::nullopt},       // share not in the map
        {"\\\\fileserver", std::nullopt},                  // a server without a share
        {"/srv/velmo/Types/", "/srv/velmo/Types"},         // a Linux path stays
        {"MyTypes\\Mill", Install() + "/MyTypes/Mill"},    // relative: below the installation
        {"DATA:x", Install() + "/DATA:x"},                 // not a drive letter
        {"  ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Map(c.stored), c.expected);
    }
}

TEST_F(DriveMapTest, TypesDirOfTheWindowsProgramGoesThroughTheMap)
{
    const std::string cwd = fs::current_path();
    struct Case {
        const char* typesDir;
        std::string expected;
    };
    const Case cases[] = {
        {"D:\\Data\\Types", temp_.File("data/Data/Types/MILL.MAC")},
        {"\\\\fileserver\\shop\\Types", temp_.File("share/Types/MILL.MAC")},
        {"E:\\Data\\Types", Install() + "/Types/MILL.MAC"}, // unmapped: TYPESDIR ignored
        {"Shared Types", Install() + "/Shared Types/MILL.MAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typesDir);
        std::string shared = ReadSharedFile();
        // Everything from an earlier GLOBAL section to the end is cut, so each round leaves
        // exactly one TYPESDIR.
        std::size_t global = shared.find("[GLOBAL]");
        if (global != std::string::npos)
            shared.erase(global);
        WriteSharedFile(shared + "[GLOBAL]\r\nTYPESDIR = " + c.typesDir + "\r\n");
        char out[kMakePathSize];
        // A mapped TYPESDIR moves MakePath's Types path onto the map's folder; an unmapped drive
        // makes it fall back to the installation's Types folder, and a relative one lands below
        // the installation.
        EXPECT_EQ(std::string(MakePath(out, "\\Types\\%s.MAC", "MILL")), c.expected);
    }
    // Nothing was made below the working directory.
    EXPECT_FALSE(fs::exists(cwd + "/D:"));
    EXPECT_FALSE(fs::exists(cwd + "/E:"));
    EXPECT_FALSE(fs::exists(cwd + "/Shared Types"));
}

TEST_F(DriveMapTest, PathCfgOnAShareGoesThroughTheMapOrFallsBackToTheUser)
{
    UseHost("VELMOEdit");
    std::string map = ReadSharedFile();
    WriteSharedFile(map + "[INIFILEVERSION]\r\nUSERCFG = Yes\r\nPATHCFG = \\\\FileServer\\Shop\\Cfg\r\n");
    // USERCFG with PATHCFG on a mapped share puts the configuration root in a kTitle folder on
    // that share, and VELMO.INI is written in its Cfg folder.
    EXPECT_EQ(InstallPaths::ConfigRoot(), temp_.File("share/Cfg/") + std::string(kTitle));
    EXPECT_TRUE(fs::is_regular_file(temp_.File("share/Cfg/") + std::string(kTitle) + "/Cfg/VELMO.INI"));

    WriteSharedFile(map + "[INIFILEVERSION]\r\nUSERCFG = Yes\r\nPATHCFG = \\\\elsewhere\\cnc\r\n");
    // Reset comes before the second ConfigRoot call so the rewritten file is read again; the
    // unmapped share then falls back to the per-user folder.
    InstallPaths::Reset();
    EXPECT_EQ(InstallPaths::ConfigRoot(), PerUser());
    EXPECT_FALSE(fs::exists(fs::current_path() / "elsewhere"));
}

// The load and save folders, the tool-list template and the programs of external commands are
// opened, browsed and run where the map puts them, each name found as the disk spells it.
TEST_F(DriveMapTest, StoredPathsOfEveryKindAreUsedWhereTheMapPutsThem)
{
    // The disk folders differ in case from the stored paths, and one is spelled on disk with a
    // different byte sequence from the stored Windows-1252 name, so OnDisk must find names across
    // case and encoding.
    for (const char* folder : {"data/Nc/LOAD", "data/Nc/Save", "data/Fr\xC3\xA4sen", "share/Tools", "share/bin"})
        fs::create_directories(temp_.File(folder));
    temp_.Write("share/Tools/List.rtf", "{\\rtf1}");
    temp_.Write("share/bin/Check.exe", "");
    fs::create_directories(Install() + "/Sys");
    temp_.Write(std::string(kTitle) + "/Sys/Toollist.txt", "");

    struct Case {
        const char* kind;
        std::string stored;
        std::optional<std::string> used;
    };
    // A folder not yet on disk keeps its stored spelling, its Windows-1252 byte converted like the
    // existing one.
    const Case cases[] = {
        {"load folder", "D:\\NC\\Load", temp_.File("data/Nc/LOAD")},
        {"save folder", "d:/nc/save\\", temp_.File("data/Nc/Save")},
        {"folder in Windows-1252", "D:\\FR\xC4SEN", temp_.File("data/Fr\xC3\xA4sen")},
        {"new folder", "D:\\Neu\\Fr\xE4sen", temp_.File("data/Neu/Fr\xC3\xA4sen")},
        {"unmapped folder", "E:\\NC", std::nullopt},
        {"tool-list template", "\\\\FileServer\\Shop\\TOOLS\\list.RTF",
         temp_.File("share/Tools/List.rtf")},
        {"template below the installation", "sys\\TOOLLIST.TXT", Install() + "/Sys/Toollist.txt"},
        {"template on an unmapped share", "\\\\office\\docs\\list.rtf", std::nullopt},
        {"external program", "\"\\\\fileserver\\shop\\BIN\\check.exe\"", temp_.File("share/bin/Check.exe")},
        {"external program on Linux", "/usr/bin/diff", "/usr/bin/diff"},
        {"no program", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Unmapped drives and shares and an empty string give nullopt, a Linux absolute path comes
        // back unchanged, and quotes around a program are removed.
        EXPECT_EQ(DriveMap::OnDisk(c.stored), c.used);
    }
}
