/*
 * Exercises CopyFolderFiles, which copies the plain files of a source folder into a destination
 * and leaves sub-folders behind. In these calls the third argument keeps files already at the
 * destination, the fourth lets a missing destination be made, and the fifth clears the read-only
 * attribute on the files it places. The runs expect -3 where every file was placed, -2 where one
 * was skipped as already there, ENOENT for a destination that may not be made, and a positive
 * value when a copy fails part way.
 */
#include "TempDir.h"
#include "platform/FileSystem.h"
#include "store/CopyFolderFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platform::FileSystem;

// Each test starts from a source of three .MAC files and a Gfx sub-folder whose picture must never
// reach the destination; whether the destination exists is left to each test.
class CopyFolderFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(temp_.File("src/Gfx"));
        temp_.Write("src/DRILL.MAC", "drill");
        temp_.Write("src/LATHE.MAC", "lathe");
        temp_.Write("src/MILL.MAC", "mill");
        temp_.Write("src/Gfx/picture.bmp", "not copied");
    }
    std::string Source() const { return temp_.File("src"); }
    std::string Destination() const { return temp_.File("dst"); }

    TempDir temp_;
};

} // namespace

TEST_F(CopyFolderFilesTest, CopiesFilesButNotSubFoldersIntoCreatedDestination)
{
    // Two missing levels above dst show that creation builds the whole chain, not only the last
    // folder.
    const std::string nested = temp_.File("a/b/dst");
    EXPECT_EQ(CopyFolderFiles(nested, Source(), true, true, false), -3);
    EXPECT_EQ(temp_.List("a/b/dst"), (std::vector<std::string>{"DRILL.MAC", "LATHE.MAC", "MILL.MAC"}));
    EXPECT_EQ(temp_.Read("a/b/dst/MILL.MAC"), "mill");
}

TEST_F(CopyFolderFilesTest, KeepExistingSkipsFilesAlreadyThereInAnyCase)
{
    fs::create_directories(Destination());
    // A lower-case name against the source's MILL.MAC: the skip matches names without regard to
    // case, and the listing keeps the destination's own spelling.
    temp_.Write("dst/mill.mac", "my own mill");
    EXPECT_EQ(CopyFolderFiles(Destination(), Source(), true, false, false), -2);
    EXPECT_EQ(temp_.Read("dst/mill.mac"), "my own mill");
    EXPECT_EQ(temp_.List("dst"), (std::vector<std::string>{"DRILL.MAC", "LATHE.MAC", "mill.mac"}));
}

TEST_F(CopyFolderFilesTest, OverwriteReplacesReadOnlyFilesAndMakesTheDestination)
{
    // Without createDestination an overwrite still makes the missing destination.
    EXPECT_EQ(CopyFolderFiles(Destination(), Source(), false, false, false), -3);
    // The placed copy is then made read-only, yet a second call that does not keep existing files
    // must still replace it with the new text.
    temp_.Write("src/MILL.MAC", "mill, second edition");
    ASSERT_TRUE(FileSystem::SetReadOnly(temp_.File("dst/MILL.MAC"), true));
    EXPECT_EQ(CopyFolderFiles(Destination(), Source(), false, false, false), -3);
    EXPECT_EQ(temp_.Read("dst/MILL.MAC"), "mill, second edition");
}

TEST_F(CopyFolderFilesTest, ClearReadOnlyTouchesOnlyPlacedFiles)
{
    ASSERT_TRUE(FileSystem::SetReadOnly(temp_.File("src/DRILL.MAC"), true));
    ASSERT_TRUE(FileSystem::SetReadOnly(temp_.File("src/MILL.MAC"), true));
    fs::create_directories(Destination());
    temp_.Write("dst/MILL.MAC", "kept");
    ASSERT_TRUE(FileSystem::SetReadOnly(temp_.File("dst/MILL.MAC"), true));

    // The copy takes the source's attribute along unless told to clear it.
    const std::string other = temp_.File("other");
    // A fresh folder with clearReadOnly false shows that the attribute travels with the copy, so
    // it is the clearing in the next call that leaves DRILL.MAC writable.
    EXPECT_EQ(CopyFolderFiles(other, Source(), true, true, false), -3);
    EXPECT_TRUE(FileSystem::IsReadOnly(other + "/DRILL.MAC"));

    EXPECT_EQ(CopyFolderFiles(Destination(), Source(), true, true, true), -2);
    EXPECT_FALSE(FileSystem::IsReadOnly(temp_.File("dst/DRILL.MAC")));
    EXPECT_TRUE(FileSystem::IsReadOnly(temp_.File("dst/MILL.MAC"))); // skipped, not placed
}

TEST_F(CopyFolderFilesTest, StopsAtFirstFailureAndKeepsWhatWasPlaced)
{
    // A folder in the way of LATHE.MAC; files are taken in name order.
    fs::create_directories(temp_.File("dst/LATHE.MAC"));
    // DRILL.MAC lands before the failure at LATHE.MAC, and MILL.MAC, after it in name order, is
    // never tried; only the sign of the error is fixed.
    EXPECT_GT(CopyFolderFiles(Destination(), Source(), false, false, false), 0);
    EXPECT_EQ(temp_.Read("dst/DRILL.MAC"), "drill");
    EXPECT_FALSE(fs::exists(temp_.File("dst/MILL.MAC")));
}

TEST_F(CopyFolderFilesTest, MissingDestinationIsAnErrorWhenNotToBeCreated)
{
    // Keeping existing files without leave to create returns ENOENT for the missing destination
    // and makes nothing.
    EXPECT_EQ(CopyFolderFiles(Destination(), Source(), true, false, false), ENOENT);
    EXPECT_FALSE(fs::exists(Destination()));
}
