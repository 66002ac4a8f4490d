/*
 * Tests GDll, which turns a Windows-style library name into a shared-library path under an
 * installation's DLL folder. It loads the library on the first GetFunction, requires the library's
 * DllInit and passes it the host message table, and reports failures in message boxes only when
 * asked to. The fixture binds a host table and routes every box through MessageBoxHook into a
 * recorder. Test plug-ins are copied into the DLL folder under the file name GDll expects. Also
 * covers SelectFolder, which loads the folder picker library and calls it.
 */
#include "TempDir.h"

#include "support/FileDirSelector.h"
#include "support/GDll.h"
#include "support/MessageBoxHook.h"
#include "support/MessageTable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

namespace {

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned style;
};
// This is a global because the hook takes a plain function pointer. SetUp clears it for each test.
std::vector<ShownBox> shownBoxes;

// Records the box and returns 1 as its answer; no test here reads that answer.
int RecordBox(const char* text, const char* caption, unsigned style)
{
    shownBoxes.push_back({text, caption, style});
    return 1;
}

// An installation folder with a DLL folder, a bound host table (322 reads "Error") and the
// message boxes recorded.
class GDllTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir_.File("DLL"));
        // Index 322 is the text the tests expect as the caption of every error box.
        texts_.assign(700, "");
        texts_[322] = "Error";
        texts_[687] = "***";
        // The table points into texts_, so texts_ must stay alive while the table is bound;
        // TearDown unbinds it.
        hostTable_ = {texts_.data(), static_cast<std::uint32_t>(texts_.size())};
        // Host() is shared by the whole process, so any binding left from another test is removed
        // before Init.
        MessageTable::Host().Unbind();
        ASSERT_EQ(MessageTable::Host().Init(&hostTable_), MessageTable::kInitAccepted);
        shownBoxes.clear();
        // The earlier handler is kept so that TearDown can restore it.
        previousHandler_ = MessageBoxHook::Install(RecordBox);
    }
    void TearDown() override
    {
        MessageBoxHook::Install(previousHandler_);
        MessageTable::Host().Unbind();
    }

    // Copies a test plug-in into the DLL folder under the file name the library name maps to.
    void Install(const std::string& plugin, const std::string& libraryName)
    {
        // By default, copy_file fails when the target exists, so each test installs a given name
        // only once.
        std::filesystem::copy_file(test_paths::PluginDir() + "/lib" + plugin + ".so",
                                   dir_.File("DLL/" + GDll::PlatformLibraryName(libraryName)));
    }

    static bool IsLoaded(const std::string& path)
    {
        // With RTLD_NOLOAD, dlopen only returns a handle when the library is already loaded; it
        // never loads it. The dlclose gives back the reference the probe took, so the check itself
        // keeps nothing loaded.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            ::dlclose(handle);
        return handle != nullptr;
    }

    TempDir dir_;
    std::vector<const char*> texts_;
    EcMessageTable hostTable_{};
    MessageBoxHook::Handler previousHandler_ = nullptr;
};

TEST(GDllNames, WindowsNamesMapToSharedLibraries)
{
    struct Case {
        const char* name;
        const char* folder;
        const char* path;
    };
    // A .dll ending in any case becomes lib<name>.so, and a name already in lib*.so form stays as
    // it is. An empty or null folder leaves the bare name for the system search. Names that would
    // climb out of the folder, contain a backslash, are absolute, or are empty or null give an
    // empty path.
    const Case cases[] = {
        {"FileDirSelector.dll", "/opt/velmo", "/opt/velmo/DLL/libFileDirSelector.so"},
        {"Filter.DLL", "/opt/velmo", "/opt/velmo/DLL/libFilter.so"},
        {"libplain.so", "/opt/velmo", "/opt/velmo/DLL/libplain.so"},
        {"FileDirSelector.dll", "", "libFileDirSelector.so"}, // the system's search order
        {"FileDirSelector.dll", nullptr, "libFileDirSelector.so"},
        {".dll", "/opt", "/opt/DLL/.dll"},
        {"../escape.dll", "/opt/velmo", ""}, // names never leave the DLL folder
        {"sub\\x.dll", "/opt/velmo", ""},
        {"/usr/lib/x.so", "", ""},
        {"", "/opt/velmo", ""},
        {nullptr, "/opt/velmo", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GDll(c.name, c.folder, false).LibraryPath(), c.path) << (c.name ? c.name : "null");
}

TEST(GDllNames, LongNamesAndFoldersAreCut)
{
    std::string folder(2000, 'f');
    std::string name = std::string(1500, 'n') + ".dll";
    // The folder is "/" plus 2000 characters, and 1024 of those are kept; the 1500-character name
    // gives 1024 characters with nothing added.
    std::string path = GDll(name.c_str(), ("/" + folder).c_str(), false).LibraryPath();
    // The folder keeps 1024 characters with its slash; the name loses its ".dll" and is
    // then taken as it stands.
    EXPECT_EQ(path, "/" + folder.substr(0, 1023) + "/DLL/" + std::string(1024, 'n'));
}

TEST_F(GDllTest, LoadsTheLibraryAndHandsItTheMessageTable)
{
    Install("TestDllGood", "Good.dll");
    const std::string path = dir_.File("DLL/libGood.so");
    {
        // The last argument turns reporting on, so any failure would show a box.
        GDll dll("Good.dll", dir_.path().c_str(), true);
        EXPECT_FALSE(IsLoaded(path)); // nothing before the first lookup
        // ReceivedTable returns the pointer that DllInit was given, which must be the bound host
        // table.
        auto received = reinterpret_cast<const EcMessageTable* (*)()>(dll.GetFunction("ReceivedTable"));
        ASSERT_NE(received, nullptr);
        EXPECT_EQ(received(), MessageTable::Host().Table());
        EXPECT_TRUE(IsLoaded(path));
    }
    // The library is unloaded when the GDll object is destroyed.
    EXPECT_FALSE(IsLoaded(path)); // unloaded with the object
    EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(GDllTest, FolderAndFileNamesIgnoreCase)
{
    // The folder name is lowercase and the file name uppercase, but "good.dll" still finds them.
    std::filesystem::rename(dir_.File("DLL"), dir_.File("dll"));
    std::filesystem::copy_file(test_paths::PluginDir() + "/libTestDllGood.so", dir_.File("dll/LIBGOOD.SO"));
    GDll dll("good.dll", dir_.path().c_str(), true);
    EXPECT_NE(dll.GetFunction("DllInit"), nullptr);
}

TEST_F(GDllTest, RefusedLibrariesAreUnloadedAndReported)
{
    Install("TestDllInitFails", "Refuses.dll");
    Install("TestDllNoInit", "NoInit.dll");
    struct Case {
        const char* name;
        const char* what;
    };
    const Case cases[] = {
        {"Refuses.dll", "DllInit returns 11"},
        {"NoInit.dll", "no DllInit"},
        {"Missing.dll", "no such library"},
        {"../Refuses.dll", "name outside the DLL folder"},
    };
    for (const Case& c : cases) {
        shownBoxes.clear();
        // Every failure shows exactly one box that names the library as the caller wrote it. The
        // caption comes from host text 322.
        GDll dll(c.name, dir_.path().c_str(), true);
        EXPECT_EQ(dll.GetFunction("Answer"), nullptr) << c.what;
        ASSERT_EQ(shownBoxes.size(), 1u) << c.what;
        EXPECT_EQ(shownBoxes[0].text, std::string("Could not load dll: ") + c.name) << c.what;
        EXPECT_EQ(shownBoxes[0].caption, "Error");
        EXPECT_EQ(shownBoxes[0].style, 0x2010u);
        // "../Refuses.dll" gets an empty path and so is never loaded; every other case must leave
        // its library unloaded.
        if (!dll.LibraryPath().empty()) {
            EXPECT_FALSE(IsLoaded(dll.LibraryPath())) << c.what;
        }
    }
}

TEST_F(GDllTest, RefusedWhenTheHostTableIsNotBound)
{
    Install("TestDllNoFunction", "Plain.dll");
    // The table is unbound before GDll runs, so DllInit finds no table.
    MessageTable::Host().Unbind();
    GDll dll("Plain.dll", dir_.path().c_str(), true);
    EXPECT_EQ(dll.GetFunction("DllInit"), nullptr); // its DllInit refuses to run without a table
    // Without a table the caption is empty, but the box is still shown.
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].caption, "");
}

TEST_F(GDllTest, MissingFunctionIsReported)
{
    Install("TestDllNoFunction", "Plain.dll");
    GDll dll("Plain.dll", dir_.path().c_str(), true);
    // A missing function shows its own box, naming both the function and the library.
    EXPECT_EQ(dll.GetFunction("SelectDirectory"), nullptr);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "Could not find function 'SelectDirectory' in dll Plain.dll");
    EXPECT_EQ(shownBoxes[0].style, 0x2010u);
    // The library stays loaded for further lookups.
    EXPECT_NE(dll.GetFunction("DllInit"), nullptr);
    // The second lookup succeeded without adding a box.
    EXPECT_EQ(shownBoxes.size(), 1u);
}

TEST_F(GDllTest, NothingIsShownWithoutReporting)
{
    Install("TestDllNoFunction", "Plain.dll");
    // With reporting off, neither a missing function nor a missing library shows a box.
    GDll missingFunction("Plain.dll", dir_.path().c_str(), false);
    EXPECT_EQ(missingFunction.GetFunction("Nothing"), nullptr);
    GDll missingLibrary("Missing.dll", dir_.path().c_str(), false);
    EXPECT_EQ(missingLibrary.GetFunction("Nothing"), nullptr);
    EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(GDllTest, EmptyFolderUsesTheSystemSearch)
{
    // A bare name that the system finds (the C library is loaded already) but that is no
    // plug-in of the editor: it is found, then refused for want of DllInit.
    GDll dll("libc.so.6", "", true);
    // An empty folder leaves the name unchanged for the system search.
    EXPECT_EQ(dll.LibraryPath(), "libc.so.6");
    EXPECT_EQ(dll.GetFunction("printf"), nullptr);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "Could not load dll: libc.so.6");
}

TEST_F(GDllTest, SelectFolderPassesTheFlagsAndReportsTheChoice)
{
    // The test plug-in is installed under the picker's library name. It writes "/chosen/folder"
    // unless the buffer holds "cancel".
    Install("TestDllGood", kFileDirSelectorLibrary);
    char path[kSelectDirectoryBufferSize] = "/start/folder";
    EXPECT_TRUE(GDll::SelectFolder(dir_.path().c_str(), path, 1, 0));
    EXPECT_STREQ(path, "/chosen/folder");

    // The picker sees (buffer, flag B, flag A, 0). Ask the library the picker lives in.
    GDll probe(kFileDirSelectorLibrary, dir_.path().c_str(), true);
    auto lastArguments = reinterpret_cast<void (*)(int*)>(probe.GetFunction("LastSelectArguments"));
    ASSERT_NE(lastArguments, nullptr);
    int arguments[3];
    EXPECT_TRUE(GDll::SelectFolder(dir_.path().c_str(), path, 7, 5));
    lastArguments(arguments);
    // SelectFolder(…, 7, 5) reached the picker as (buffer, 5, 7, 0), so the two flags arrive in
    // swapped order.
    EXPECT_EQ(arguments[0], 5);
    EXPECT_EQ(arguments[1], 7);
    EXPECT_EQ(arguments[2], 0);
}

TEST_F(GDllTest, SelectFolderCancelledLeavesTheBuffer)
{
    Install("TestDllGood", kFileDirSelectorLibrary);
    char path[kSelectDirectoryBufferSize] = "cancel";
    // A declined choice returns false, leaves the buffer unchanged and leaves the library unloaded
    // afterwards.
    EXPECT_FALSE(GDll::SelectFolder(dir_.path().c_str(), path, 1, 0));
    EXPECT_STREQ(path, "cancel");
    EXPECT_FALSE(IsLoaded(dir_.File("DLL/libFileDirSelector.so")));
}

TEST_F(GDllTest, SelectFolderWithoutThePickerFails)
{
    char path[kSelectDirectoryBufferSize] = "/start";
    // With no picker installed, the call fails, the buffer is unchanged, and one box names the
    // Windows-style library name. A null buffer also returns false.
    EXPECT_FALSE(GDll::SelectFolder(dir_.path().c_str(), path, 1, 0));
    EXPECT_STREQ(path, "/start");
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "Could not load dll: FileDirSelector.dll");
    EXPECT_FALSE(GDll::SelectFolder(dir_.path().c_str(), nullptr, 1, 0));
}

TEST_F(GDllTest, FolderPickerPluginLoads)
{
    // The real folder picker is only tested when the build provides it.
    if (test_paths::FileDirSelectorPath().empty())
        GTEST_SKIP() << "this build has no folder picker library";
    std::filesystem::copy_file(test_paths::FileDirSelectorPath(), dir_.File("DLL/libFileDirSelector.so"));
    GDll dll(kFileDirSelectorLibrary, dir_.path().c_str(), true);
    auto selectDirectory = reinterpret_cast<EcSelectDirectoryFunction>(dll.GetFunction(kSelectDirectoryFunction));
    ASSERT_NE(selectDirectory, nullptr);
    EXPECT_TRUE(shownBoxes.empty());
    // This process has no QApplication: the picker declines and leaves the buffer alone.
    char path[kSelectDirectoryBufferSize] = "/start";
    // A return of 0 means the picker declined.
    EXPECT_EQ(selectDirectory(path, 0, 1, 0), 0);
    EXPECT_STREQ(path, "/start");
}

} // namespace
