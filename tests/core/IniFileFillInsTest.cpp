// Fill-ins held in memory: what reads write back reaches the file only with the first change,
// and then exactly as if it had been written at once.
#include "platform/FileSystem.h"
#include "store/IniFile.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What the host does with a settings file: reads with missing keys and out-of-range values,
// some of them twice, in and out of keep-in-memory. Returns what it read.
std::string ReadLikeTheHost(IniFile& file)
{
    std::string read;
    const bool previous = file.SetKeepInMemory(true);
    read += std::to_string(file.ReadInt("SYSTEM", "TABCHARS", 8, 1, 50)) + "|";
    read += std::to_string(file.ReadBool("SYSTEM", "WARNINGBEEP", true)) + "|";
    read += std::to_string(file.ReadInt("SYSTEM", "RECENTLISTSIZE", 16, 4, 42)) + "|";
    char text[64] = {};
    file.ReadStringKeepingDefault("EXTCMD", "PARAM00", " \"$FILE\" x", text, sizeof text);
    read += std::string(text) + "|";
    file.SetKeepInMemory(previous);
    read += std::to_string(file.ReadInt("SYSTEM", "TABCHARS", 8, 1, 50)) + "|";
    read += std::to_string(file.ReadInt("SYSTEM", "RECENTLISTSIZE", 16, 4, 42)) + "|";
    read += file.ReadString("EDITOR", "FONT");
    return read;
}

// Every name below root with the content of each file ("" when root is missing).
std::string Tree(const std::string& root)
{
    std::string tree;
    if (!fs::exists(root))
        return tree;
    std::vector<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string content;
        if (entry.is_regular_file())
            platform::FileSystem::ReadWhole(entry.path().string(), content);
        lines.push_back(fs::relative(entry.path(), root).string() + "\n" + content);
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines)
        tree += line + "\n";
    return tree;
}

constexpr char kStoredText[] = "; kept as it is\r\n[SYSTEM]\r\nRECENTLISTSIZE = 99\r\n";

class IniFileFillIns : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(IniFileFillIns, NothingIsWrittenUntilTheFirstChangeThenTheFileIsAsIfWrittenAtOnce)
{
    struct Case {
        const char* name;
        const char* existing; // null: no file
        const char* folder;   // where the file is, below the test's folder
    };
    const Case cases[] = {
        {"missing file", nullptr, "a"},
        {"missing file in missing folders", nullptr, "b/Cfg"},
        {"file with a value out of range", kStoredText, "c"},
        {"empty file", "", "d"},
    };
    const std::function<void(IniFile&)> changes[] = {
        [](IniFile& file) { file.WriteString("GLOBAL", "LANGUAGE", "de"); },
        [](IniFile& file) { file.WriteHeldFillIns(); },
        [](IniFile& file) { file.DeleteSection("NOSUCH"); },
    };
    int round = 0;
    for (const Case& c : cases) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(c.name) + ", change " + std::to_string(round % 3));
            const std::string held = dir.File(std::string("held") + std::to_string(round) + "/" + c.folder + "/S.INI");
            const std::string plain = dir.File(std::string("plain") + std::to_string(round) + "/" + c.folder + "/S.INI");
            ++round;
            fs::create_directories(fs::path(plain).parent_path()); // the plain probe needs its folder
            if (c.existing) {
                fs::create_directories(fs::path(held).parent_path());
                dir.Write(fs::relative(held, dir.path()).string(), c.existing);
                dir.Write(fs::relative(plain, dir.path()).string(), c.existing);
            }
            const std::string heldRoot = dir.File("held" + std::to_string(round - 1));
            const std::string before = Tree(heldRoot);

            IniFile plainFile(plain.c_str());
            const std::string plainRead = ReadLikeTheHost(plainFile);
            change(plainFile);
            plainFile.Flush();

            IniFile heldFile;
            heldFile.HoldFillIns(true);
            heldFile.Open(held.c_str());
            EXPECT_FALSE(heldFile.IsReadOnly());
            EXPECT_EQ(ReadLikeTheHost(heldFile), plainRead); // as if the fill-ins were in the file
            heldFile.Flush();
            EXPECT_TRUE(heldFile.HasHeldFillIns());
            // Read and flushed, not changed: every name and byte as it was.
            EXPECT_EQ(Tree(heldRoot), before);

            change(heldFile);
            heldFile.Flush();
            EXPECT_FALSE(heldFile.HasHeldFillIns());
            EXPECT_EQ(dir.Read(fs::relative(held, dir.path()).string()), dir.Read(fs::relative(plain, dir.path()).string()));
        }
    }
}

TEST_F(IniFileFillIns, AFolderThatTakesNoFileIsReadOnlyAndAFileWithTheReadOnlyAttributeIsNot)
{
    // Run as the unprivileged user (root writes everywhere), who owns both and may enter the
    // test's folder.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::create_directories(dir.File("locked"));
    fs::permissions(dir.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    dir.Write("ro.ini", kStoredText);
    fs::permissions(dir.File("ro.ini"), fs::perms::owner_read);
    for (const char* name : {"locked", "ro.ini"})
        ASSERT_EQ(::chown(dir.File(name).c_str(), unprivileged::User(), unprivileged::Group()), 0);
    const std::string locked = dir.File("locked/Cfg/S.INI");
    const std::string readOnly = dir.File("ro.ini");
    const int result = unprivileged::Run([&] {
        IniFile lockedFile;
        lockedFile.HoldFillIns(true);
        lockedFile.Open(locked.c_str());
        if (!lockedFile.IsReadOnly() || lockedFile.HasHeldFillIns())
            return 1;
        // The probe clears a read-only attribute of the owner's file: so does the held open.
        IniFile attribute;
        attribute.HoldFillIns(true);
        attribute.Open(readOnly.c_str());
        return attribute.IsReadOnly() ? 2 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists(dir.File("locked/Cfg")));
    EXPECT_EQ(dir.Read("ro.ini"), kStoredText);
}

} // namespace
