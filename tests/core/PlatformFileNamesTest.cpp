// File names on disk are UTF-8, names in the settings Windows-1252: the code page's letter
// case, the UTF-8 spelling of new names, and names written in Windows-1252 bytes by an older
// program, still found.
#include "platform/FileSystem.h"
#include "platform/Windows1252.h"
#include "support/GString.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::FileSystem;
using platform::Windows1252;

namespace {

// "FRÄSE" and its relatives, spelled both ways.
constexpr char kFraese1252[] = "FR\xC4SE.MAC";
constexpr char kFraeseUtf8[] = "FR\xC3\x84SE.MAC";
constexpr char kFraeseLower1252[] = "fr\xE4se.mac";

std::vector<std::string> Names(const std::vector<platform::FoundEntry>& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

class PlatformFileNames : public ::testing::Test {
protected:
    std::string Types() const { return dir.File("Types"); }
    void SetUp() override { ASSERT_EQ(::mkdir(Types().c_str(), 0777), 0); }
    TempDir dir;
};

} // namespace

TEST(Windows1252Case, UpperCasesTheLettersOfTheCodePage)
{
    struct Case {
        unsigned char lower;
        unsigned char upper;
        const char* what;
    };
    const Case cases[] = {
        {'a', 'A', "ASCII"},           {'z', 'Z', "ASCII"},        {0xE4, 0xC4, "a umlaut"},
        {0xE0, 0xC0, "a grave"},       {0xFE, 0xDE, "thorn"},      {0xF7, 0xF7, "division sign"},
        {0xDF, 0xDF, "sharp s"},       {0xB5, 0xB5, "micro sign"}, {0x83, 0x83, "f hook"},
        {0x9A, 0x8A, "s caron"},       {0x9C, 0x8C, "oe"},         {0x9E, 0x8E, "z caron"},
        {0xFF, 0x9F, "y diaeresis"},   {0xC4, 0xC4, "upper stays"}, {'1', '1', "digit"},
        {0x81, 0x81, "unassigned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(static_cast<unsigned char>(Windows1252::ToUpper(static_cast<char>(c.lower))), c.upper);
    }
    EXPECT_EQ(Windows1252::Upper(kFraeseLower1252), kFraese1252);
    EXPECT_TRUE(Windows1252::EqualNoCase("Fr\xE4se", "FR\xC4SE"));
    EXPECT_FALSE(Windows1252::EqualNoCase("Fr\xE4se", "FRASE"));
    // INI keys and sections stay ASCII-only.
    EXPECT_EQ(GString::Upper(kFraeseLower1252), "FR\xE4SE.MAC");
}

TEST(Windows1252Case, FileNamesConvertBackToTheSameBytes)
{
    // Every byte but NUL and '/', the unassigned ones too, survives the way to UTF-8 and back.
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '/')
            all.push_back(static_cast<char>(byte));
    const std::string utf8 = Windows1252::ToUtf8(all, Windows1252::Unassigned::Kept);
    EXPECT_TRUE(Windows1252::IsUtf8(utf8));
    std::string back;
    ASSERT_TRUE(Windows1252::FromUtf8(utf8, back, Windows1252::Unassigned::Kept));
    EXPECT_EQ(back, all);
    // Shown to people, the unassigned bytes are replaced and do not come back.
    EXPECT_FALSE(Windows1252::FromUtf8(Windows1252::ToUtf8("\x81"), back));

    EXPECT_TRUE(Windows1252::IsUtf8(kFraeseUtf8));
    EXPECT_FALSE(Windows1252::IsUtf8(kFraese1252));
    EXPECT_FALSE(Windows1252::IsUtf8("\xC3"));
}

TEST_F(PlatformFileNames, ANameInWindows1252IsCreatedAndFoundInUtf8)
{
    const std::string path = Types() + "/" + kFraese1252;
    ASSERT_TRUE(FileSystem::ReplaceAtomically(path, "[GENERAL]\r\n"));
    EXPECT_EQ(dir.List("Types"), std::vector<std::string>{kFraeseUtf8});
    EXPECT_EQ(FileSystem::Resolve(path), Types() + "/" + kFraeseUtf8);
    EXPECT_TRUE(FileSystem::IsFile(path));
    // Listed as the settings spell it.
    EXPECT_EQ(Names(FileSystem::Find(Types() + "/*.MAC")), std::vector<std::string>{kFraese1252});
    EXPECT_EQ(Names(FileSystem::Find(Types() + "/fr\xE4*")), std::vector<std::string>{kFraese1252});
    // A folder of that name too, and a file below it.
    ASSERT_TRUE(FileSystem::CreateDirectories(dir.File("Dr\xE9hen/Sub")));
    ASSERT_TRUE(FileSystem::Append(dir.File("DR\xC9HEN/sub/x.ini"), "x"));
    EXPECT_EQ(dir.Read("Dr\xC3\xA9hen/Sub/x.ini"), "x");
}

TEST_F(PlatformFileNames, ResolveTakesUtf8FirstThenTheBytesThenOtherLetterCase)
{
    struct Case {
        std::vector<std::string> onDisk; // file names in Types, as bytes
        std::string asked;               // the name the settings ask for
        std::string found;               // the entry it resolves to
    };
    const Case cases[] = {
        {{kFraeseUtf8}, kFraese1252, kFraeseUtf8},
        {{kFraese1252}, kFraese1252, kFraese1252},            // written by an older program
        {{kFraese1252, kFraeseUtf8}, kFraese1252, kFraeseUtf8},
        {{kFraese1252}, kFraeseUtf8, kFraese1252},            // asked in UTF-8
        {{kFraeseUtf8}, kFraeseLower1252, kFraeseUtf8},       // other letter case, accent included
        {{kFraese1252}, kFraeseLower1252, kFraese1252},
        {{"fr\xC3\xA4se.mac", kFraese1252}, "Fr\xE4se.Mac", "fr\xC3\xA4se.mac"}, // UTF-8 first
        {{"FRASE.MAC"}, kFraese1252, kFraeseUtf8},            // not the same name: new
        {{}, kFraese1252, kFraeseUtf8},
        {{"\xE6\x97\xA5.MAC"}, "\xE6\x97\xA5.mac", "\xE6\x97\xA5.MAC"}, // beyond the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        std::filesystem::remove_all(Types());
        ASSERT_TRUE(std::filesystem::create_directory(Types()));
        for (const std::string& name : c.onDisk)
            dir.Write("Types/" + name, name);
        EXPECT_EQ(FileSystem::Resolve(Types() + "/" + c.asked), Types() + "/" + c.found);
    }
}

TEST_F(PlatformFileNames, CopyMoveAndDeleteGoByTheUtf8Name)
{
    dir.Write(std::string("Types/") + kFraese1252, "legacy"); // an older program's file
    // A copy (the seeding of a user's folder, say) gets the UTF-8 name.
    ASSERT_TRUE(FileSystem::CreateDirectories(dir.File("User")));
    ASSERT_EQ(FileSystem::Copy(Types() + "/" + kFraese1252, dir.File("User/") + kFraese1252, true), 0);
    EXPECT_EQ(dir.List("User"), std::vector<std::string>{kFraeseUtf8});

    // A change of letter case renames to the UTF-8 spelling of the new name.
    ASSERT_EQ(FileSystem::Move(dir.File("User/") + kFraese1252, dir.File("User/") + "Fr\xE4se.MAC"), 0);
    EXPECT_EQ(dir.List("User"), std::vector<std::string>{"Fr\xC3\xA4se.MAC"});
    EXPECT_EQ(dir.Read("User/Fr\xC3\xA4se.MAC"), "legacy");

    // Moving the older program's file under its own name gives it its UTF-8 name.
    ASSERT_EQ(FileSystem::Move(Types() + "/" + kFraese1252, Types() + "/" + kFraese1252), 0);
    EXPECT_EQ(dir.List("Types"), std::vector<std::string>{kFraeseUtf8});

    EXPECT_TRUE(FileSystem::Delete(dir.File("USER/") + kFraeseLower1252));
    EXPECT_TRUE(dir.List("User").empty());
}
