// The user's trash: a file put there is found in "files/" with its ".trashinfo" record in
// "info/", can be put back from what the record says, and never overwrites what the trash holds.
#include "TempDir.h"

#include "platform/FileSystem.h"
#include "platform/Trash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sys/stat.h>

namespace {

using platform::FileSystem;
using platform::Trash;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The variable is always set, even to an empty string; any old value is kept for the
    // destructor.
    ScopedEnv(const char* name, const std::string& value)
        : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time from its own destructor.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Goes up two levels from "files/": "T/files/A.MAC" gives "T/info/A.MAC.trashinfo".
std::string InfoOf(const std::string& trashed)
{
    const std::filesystem::path file(trashed);
    return (file.parent_path().parent_path() / "info" / (file.filename().string() + ".trashinfo")).string();
}

class PlatformTrash : public ::testing::Test {
protected:
    // Parent folders are created first, so nested relative paths such as "Types/X" can be written.
    // The absolute path is returned.
    std::string MakeFile(const std::string& relative, const std::string& content)
    {
        std::filesystem::create_directories(std::filesystem::path(temp_.File(relative)).parent_path());
        temp_.Write(relative, content);
        return temp_.File(relative);
    }

    // temp_ is declared before data_, so it exists when data_ calls temp_.File("data").
    // Destruction runs in reverse order, so XDG_DATA_HOME is restored before temp_ goes away.
    TempDir temp_;
    // Each test of this fixture gets its home trash at "<temp>/data/Trash".
    ScopedEnv data_{"XDG_DATA_HOME", temp_.File("data")};
};

TEST_F(PlatformTrash, FileGoesToTheHomeTrashWithItsRecordAndCanBePutBack)
{
    const std::string original = MakeFile("Types/FANUC MILL.MAC", "[GENERAL]\r\nDESCRIPTION = Fanuc Mill\r\n");
    EXPECT_EQ(Trash::HomeTrash(), temp_.File("data/Trash"));

    const std::string trashed = Trash::MoveToTrash(original);
    // The trashed file keeps its own name under "files/", space included.
    ASSERT_EQ(trashed, temp_.File("data/Trash/files/FANUC MILL.MAC"));
    EXPECT_FALSE(std::filesystem::exists(original));
    EXPECT_EQ(temp_.Read("data/Trash/files/FANUC MILL.MAC"), "[GENERAL]\r\nDESCRIPTION = Fanuc Mill\r\n");

    const std::string record = temp_.Read("data/Trash/info/FANUC MILL.MAC.trashinfo");
    // The record must be exactly three lines, each ending in a newline: the header, Path, and a
    // DeletionDate of the form YYYY-MM-DDTHH:MM:SS with no zone.
    const std::regex layout("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(record, parts, layout)) << record;
    // Path holds the absolute original path, percent-escaped, so the space appears as %20.
    EXPECT_EQ(parts[1].str(), Trash::EscapePath(original));
    EXPECT_NE(parts[1].str().find("FANUC%20MILL.MAC"), std::string::npos);
    // The trash folders are the user's own.
    struct stat st;
    ASSERT_EQ(::stat(temp_.File("data/Trash").c_str(), &st), 0);
    // Only the owner's read, write and search bits are set.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Putting it back, as a file manager does from the record.
    const std::string back = Trash::OriginalPathOf(InfoOf(trashed));
    ASSERT_EQ(back, original);
    ASSERT_EQ(FileSystem::Move(trashed, back), 0);
    EXPECT_EQ(temp_.Read("Types/FANUC MILL.MAC"), "[GENERAL]\r\nDESCRIPTION = Fanuc Mill\r\n");
}

TEST_F(PlatformTrash, SecondFileOfTheSameNameGetsANameOfItsOwn)
{
    const std::string first = MakeFile("a/OKUMA.MAC", "first");
    const std::string second = MakeFile("b/OKUMA.MAC", "second");
    const std::string third = MakeFile("c/OKUMA.MAC", "third");
    EXPECT_EQ(Trash::MoveToTrash(first), temp_.File("data/Trash/files/OKUMA.MAC"));
    // On a name clash the number goes between the stem and the extension: OKUMA.MAC, then
    // OKUMA.2.MAC.
    EXPECT_EQ(Trash::MoveToTrash(second), temp_.File("data/Trash/files/OKUMA.2.MAC"));
    // A file in "files/" without its record still keeps its name.
    std::filesystem::remove(temp_.File("data/Trash/info/OKUMA.2.MAC.trashinfo"));
    // OKUMA.2.MAC is still in "files/" even though its record was removed, so 2 is skipped and 3
    // is used. A name counts as taken if it exists in either folder.
    EXPECT_EQ(Trash::MoveToTrash(third), temp_.File("data/Trash/files/OKUMA.3.MAC"));

    EXPECT_EQ(temp_.Read("data/Trash/files/OKUMA.MAC"), "first");
    EXPECT_EQ(temp_.Read("data/Trash/files/OKUMA.2.MAC"), "second");
    EXPECT_EQ(temp_.Read("data/Trash/files/OKUMA.3.MAC"), "third");
    EXPECT_EQ(Trash::OriginalPathOf(temp_.File("data/Trash/info/OKUMA.MAC.trashinfo")), first);
    EXPECT_EQ(Trash::OriginalPathOf(temp_.File("data/Trash/info/OKUMA.3.MAC.trashinfo")), third);
    // Later moves do not recreate the removed record.
    EXPECT_FALSE(std::filesystem::exists(temp_.File("data/Trash/info/OKUMA.2.MAC.trashinfo")));
}

TEST_F(PlatformTrash, NothingMovesWhenNoTrashCanBeMade)
{
    const std::string file = MakeFile("Types/HAAS.MAC", "haas");
    struct Case {
        const char* what;
        std::string dataHome;
        std::string path;
    };
    // A regular file used as XDG_DATA_HOME means no Trash folder can be made beneath it.
    temp_.Write("plain-file", "x");
    const Case cases[] = {
        {"the data folder is a file", temp_.File("plain-file"), file},
        {"the trash is a file", temp_.File("blocked"), file},
        {"no such file", temp_.File("data"), temp_.File("Types/MISSING.MAC")},
        {"a folder", temp_.File("data"), temp_.File("Types")},
    };
    std::filesystem::create_directories(temp_.File("blocked"));
    // A regular file named Trash takes the place where the trash folder would go.
    temp_.Write("blocked/Trash", "x");
    // Each case must return an empty string and leave the source untouched. The last two cases use
    // a working data folder, so a missing path or a folder is refused by itself.
    for (const Case& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Trash::MoveToTrash(c.path), "") << c.what;
        EXPECT_EQ(temp_.Read("Types/HAAS.MAC"), "haas") << c.what;
    }
}

TEST_F(PlatformTrash, HomeTrashFollowsTheBaseDirectoryRules)
{
    ScopedEnv home("HOME", temp_.File("home"));
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/data");
        // A relative XDG_DATA_HOME is ignored, and HOME + "/.local/share" is used instead.
        EXPECT_EQ(Trash::HomeTrash(), temp_.File("home/.local/share/Trash"));
    }
    {
        ScopedEnv empty("XDG_DATA_HOME", "");
        EXPECT_EQ(Trash::HomeTrash(), temp_.File("home/.local/share/Trash"));
    }
    // After the inner scopes end, the fixture's XDG_DATA_HOME applies again.
    EXPECT_EQ(Trash::HomeTrash(), temp_.File("data/Trash"));
}

TEST(PlatformTrashPaths, EscapingKeepsOnlyTheUnreservedCharacters)
{
    struct Case {
        const char* path;
        const char* escaped;
    };
    // Kept as written: letters, digits, "/" and -_.!~*'(). Every other byte, including "%", space,
    // control bytes and each byte of a multi-byte sequence, becomes %XX with uppercase hex.
    const Case cases[] = {
        {"/home/cnc/Types/FANUC.MAC", "/home/cnc/Types/FANUC.MAC"},
        {"/a b/c%d", "/a%20b/c%25d"},
        {"/types/\xC3\xA4.MAC", "/types/%C3%A4.MAC"},
        {"/x/-_.!~*'()", "/x/-_.!~*'()"},
        {"/x/a#b?c&d=e\n", "/x/a%23b%3Fc%26d%3De%0A"},
    };
    // Each pair is checked in both directions, so unescaping undoes escaping for these inputs.
    for (const Case& c : cases) {
        EXPECT_EQ(Trash::EscapePath(c.path), c.escaped) << c.path;
        EXPECT_EQ(Trash::UnescapePath(c.escaped), c.path) << c.escaped;
    }
    // What is no escape stays as written.
    EXPECT_EQ(Trash::UnescapePath("/a%2"), "/a%2");
    // "%zz" is not hex and stays as it is, while the "%41" that follows still decodes.
    EXPECT_EQ(Trash::UnescapePath("/a%zz%41"), "/a%zzA");
    EXPECT_EQ(Trash::UnescapePath("%"), "%");
}

TEST(PlatformTrashPaths, RecordOfAMountTrashIsCompletedWithItsTopFolder)
{
    TempDir temp;
    struct Case {
        const char* infoFolder;
        const char* content;
        std::string original;
    };
    // A relative Path is joined to the folder above the mount trash: for ".Trash-1000/info" that
    // is "mnt", one level above the trash, and for ".Trash/1000/info" it is also "mnt", two levels
    // above. An absolute Path is taken as it stands, in any line order. A wrong header or a
    // missing Path gives an empty string.
    const Case cases[] = {
        {"mnt/.Trash-1000/info", "[Trash Info]\nPath=Types/A%20B.MAC\nDeletionDate=2026-01-02T03:04:05\n",
         temp.File("mnt/Types/A B.MAC")},
        {"mnt/.Trash/1000/info", "[Trash Info]\nPath=Types/C.MAC\nDeletionDate=2026-01-02T03:04:05\n",
         temp.File("mnt/Types/C.MAC")},
        {"home/Trash/info", "[Trash Info]\nDeletionDate=2026-01-02T03:04:05\nPath=/abs/D.MAC\n", "/abs/D.MAC"},
        {"bad/info", "[Something]\nPath=/abs/E.MAC\n", ""},
        {"bad2/info", "[Trash Info]\nDeletionDate=2026-01-02T03:04:05\n", ""},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(temp.File(c.infoFolder));
        // Every case uses the same file name; the folders differ, so the records do not collide.
        const std::string info = std::string(c.infoFolder) + "/X.MAC.trashinfo";
        temp.Write(info, c.content);
        EXPECT_EQ(Trash::OriginalPathOf(temp.File(info)), c.original) << c.infoFolder;
    }
}

// A file on another file system goes to the trash of its mount, never copied into the home trash.
TEST_F(PlatformTrash, FileOnAnotherFileSystemGoesToTheTrashOfItsMount)
{
    struct stat here;
    struct stat shm;
    // Skipped unless /dev/shm is writable and on a different device from the temporary folder;
    // otherwise the move would not cross file systems.
    if (::stat(temp_.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system beside the temporary folder";
    // mkdtemp replaces the X's in place with a unique name and creates the folder.
    char pattern[] = "/dev/shm/ec-trash-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string file = folder + "/MAZAK.MAC";
    FileSystem::ReplaceAtomically(file, "mazak");

    // The top folder of the mount that holds /dev/shm/...: the trash lives there.
    const std::string trashed = Trash::MoveToTrash(file);
    std::error_code ignored;
    ASSERT_FALSE(trashed.empty());
    // rfind starting at position 0 works as a prefix test: the trash lies in /dev/shm, the top of
    // the mount.
    EXPECT_EQ(trashed.rfind("/dev/shm/.Trash-", 0), 0u) << trashed;
    EXPECT_FALSE(std::filesystem::exists(file));
    // The file is not copied into the home trash.
    EXPECT_FALSE(std::filesystem::exists(temp_.File("data/Trash/files/MAZAK.MAC")));
    const std::string info = InfoOf(trashed);
    std::string record;
    FileSystem::ReadWhole(info, record);
    // In a mount trash, Path is relative to the top of the mount, so the "/dev/shm/" prefix is
    // missing from the record.
    EXPECT_NE(record.find("\nPath=" + folder.substr(std::string("/dev/shm/").size()) + "/MAZAK.MAC\n"), std::string::npos)
        << record;
    // OriginalPathOf joins the top folder back on, giving the absolute path again.
    EXPECT_EQ(Trash::OriginalPathOf(info), file);

    // The error_code overloads report failure through ignored instead of throwing, so cleanup
    // cannot end the test.
    std::filesystem::remove(trashed, ignored);
    std::filesystem::remove(info, ignored);
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
