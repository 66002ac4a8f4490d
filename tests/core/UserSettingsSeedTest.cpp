/*
 * Checks the seeding of a per-user settings folder from an installation: UserSettingsSeed::Run
 * copies the settings files the user folder lacks (.MAC, .mac, .cfg and .INI here, but not .txt)
 * and returns their paths relative to the user folder. The fixture builds an installation with two
 * machine types, a type list, an unrelated text file and one configuration file, and each test
 * then runs the seed and inspects the user folder.
 */
#include "store/UserSettingsSeed.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class UserSettingsSeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"install/Types", "install/Cfg", "user"})
            fs::create_directories(dir.File(folder));
        dir.Write("install/Types/MILL.MAC", "[GENERAL]\r\nDESCRIPTION = Mill\r\n");
        dir.Write("install/Types/LATHE.mac", "[GENERAL]\r\nDESCRIPTION = Lathe\r\n");
        dir.Write("install/Types/User5Axis.cfg", "machines\r\n");
        dir.Write("install/Types/readme.txt", "not a setting\r\n");
        dir.Write("install/Cfg/VELMO.INI", "[SYSTEM]\r\nTABCHARS = 4\r\n");
        // The configuration file is given with a backslash, yet the tests expect Run to report it
        // as Cfg/VELMO.INI.
        folders = {dir.File("install"), dir.File("user"), dir.File("user/Types"), "Cfg\\VELMO.INI"};
    }

    TempDir dir;
    UserSettingsSeed::Folders folders;
};

} // namespace

TEST_F(UserSettingsSeedTest, AFirstStartGetsTheInstallationsTypesAndSettings)
{
    std::vector<std::string> placed = UserSettingsSeed::Run(folders);
    // The tests do not rely on the order of Run's result, so it is sorted before comparing.
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<std::string>{"Cfg/VELMO.INI", "Types/LATHE.mac", "Types/MILL.MAC",
                                                "Types/User5Axis.cfg"}));
    EXPECT_EQ(dir.Read("user/Types/MILL.MAC"), dir.Read("install/Types/MILL.MAC"));
    EXPECT_EQ(dir.Read("user/Cfg/VELMO.INI"), dir.Read("install/Cfg/VELMO.INI"));
    EXPECT_FALSE(fs::exists(dir.File("user/Types/readme.txt")));
}

TEST_F(UserSettingsSeedTest, NeverOverwritesAndNeverBringsBackWhatTheUserRemoved)
{
    fs::create_directories(dir.File("user/Types"));
    dir.Write("user/Types/mill.mac", "the user's own mill\r\n");
    UserSettingsSeed::Run(folders);
    EXPECT_EQ(dir.Read("user/Types/mill.mac"), "the user's own mill\r\n"); // same name in other case
    // No MILL.MAC appears beside mill.mac, so a file counts as present whatever its letter case.
    EXPECT_FALSE(fs::exists(dir.File("user/Types/MILL.MAC")));

    fs::remove(dir.File("user/Types/LATHE.mac"));
    fs::remove(dir.File("user/Types/mill.mac"));
    dir.Write("install/Types/DRILL.MAC", "[GENERAL]\r\nDESCRIPTION = Drill\r\n");
    // The installation gained a type: only that one comes; the removed ones stay removed.
    EXPECT_EQ(UserSettingsSeed::Run(folders), std::vector<std::string>{"Types/DRILL.MAC"});
    EXPECT_FALSE(fs::exists(dir.File("user/Types/LATHE.mac")));
    EXPECT_FALSE(fs::exists(dir.File("user/Types/MILL.MAC")));
    // A run that finds nothing new in the installation places nothing.
    EXPECT_TRUE(UserSettingsSeed::Run(folders).empty());
}

TEST_F(UserSettingsSeedTest, ASharedConfigurationInTheInstallationIsLeftAlone)
{
    // With both the configuration root and the types folder inside the installation, Run copies
    // nothing and writes no Seeded.lst there.
    folders.configRoot = dir.File("install") + "/";
    folders.typesFolder = dir.File("install/Types");
    EXPECT_TRUE(UserSettingsSeed::Run(folders).empty());
    EXPECT_FALSE(fs::exists(dir.File("install/Cfg/Seeded.lst")));
}
