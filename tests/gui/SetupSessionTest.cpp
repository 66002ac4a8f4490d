// The setup as one session on a copy of the sample installation: whatever the user did in the
// window, Cancel (the button, Escape, closing the window) leaves every file of the installation
// byte for byte as it was and the host's records as it handed them in; Apply commits without
// closing and is what a later Cancel goes back to; a removed type's file goes to the trash.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DAddMch.h"
#include "Modules/EditorConfig/DMch.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/SetupSession.h"
#include "controls/AnsiText.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/Trash.h"
#include "tests/common/MachineTypeCompare.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <sys/stat.h>
#include "tests/common/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Control identifiers of the pages the cases use.
enum : int {
    kToolLoad = 1040,     // Machine page: "Tool load"
    kFiveAxisList = 2002, // Backplot page: the five-axis machine
    kTypesFolder = 1124,  // Modules page: the machine-type folder
    kReopen = 1009,       // General page: "Reopen files"
    kLanguageList = 1013, // General page: the language
    kTestLine = 1062,     // Multi-channel page: the test line, written into the type's file
};

// The style-colour test asserts exactly 27 user colours and the Backplot case needs at least two
// five-axis machines, so the sample file of this type must keep both.
constexpr char kColoured[] = "5-Axis Conversational"; // 27 user colours, a five-axis machine
// OpenWindow's default active type; Host finds it by GENERAL.DESCRIPTION, so this must equal the
// sample file's description exactly.
constexpr char kMill[] = "Mill Cell 1";

using Files = std::map<std::string, std::string>;

// Each test gets its own copy of the sample Templates, Sys, Samples and Types folders and host
// records loaded from that copy, so a case can snapshot every file, act, and compare.
class SetupSessionTest : public SetupFixture {
protected:
    void SetUp() override
    {
        // The fixture's own setup runs first; the copies below go into its installation folder.
        SetupFixture::SetUp();
        const fs::path sample = fs::path(test_paths::SourceDir()) / "resources/install";
        for (const char* folder : {"Templates", "Sys", "Samples"})
            fs::copy(sample / folder, fs::path(Install()) / folder, fs::copy_options::recursive);
        // Types is copied file by file into a folder made here, not recursively like the three
        // folders above.
        const std::string types = MakePath("Types");
        fs::create_directories(types);
        for (const fs::directory_entry& entry : fs::directory_iterator(sample / "Types"))
            fs::copy_file(entry.path(), fs::path(types) / entry.path().filename());
        // Loading comes after the copy, so every host record points at a file inside the test's
        // folder.
        LoadHostTypes(types);
    }

    void TearDown() override
    {
        // Clearing loaded before clear() destroys the records keeps the files byte for byte for
        // the next snapshot.
        for (std::unique_ptr<MachineType>& type : hostTypes_)
            type->loaded = false; // the host of the tests writes nothing back
        // Records go away before the fixture's own teardown runs.
        hostTypes_.clear();
        SetupFixture::TearDown();
    }

    // As the host loads them: every file of the folder, in the order of its LOADORDER.
    void LoadHostTypes(const std::string& folder)
    {
        // Only files matching *.MAC are loaded; the order Find returns does not matter, since the
        // sort below decides it.
        for (const platform::FoundEntry& entry : platform::FileSystem::Find(folder + "/*.MAC"))
            hostTypes_.push_back(std::make_unique<MachineType>((folder + "/" + entry.name).c_str()));
        // stable_sort keeps Find's order among equal keys: two types that both have LOADORDER 0
        // stay in the order they were found.
        std::stable_sort(hostTypes_.begin(), hostTypes_.end(),
                         [](const auto& a, const auto& b) { return a->GENERAL.LOADORDER < b->GENERAL.LOADORDER; });
        // Settings hold raw pointers while hostTypes_ keeps ownership; entries are appended from
        // the current machineTypeCount upward, in sorted order.
        for (const std::unique_ptr<MachineType>& type : hostTypes_)
            Settings().machineTypes[Settings().machineTypeCount++] = type.get();
    }

    // The first record whose description matches wins; an unknown name records a non-fatal failure
    // and yields nullptr.
    MachineType* Host(const std::string& name)
    {
        for (const std::unique_ptr<MachineType>& type : hostTypes_)
            if (type->GENERAL.DESCRIPTION == name)
                return type.get();
        ADD_FAILURE() << "no machine type " << name;
        return nullptr;
    }

    // Every file below the test's folder (installation, per-user folder, trash): name and bytes.
    Files Installation() const
    {
        // The whole temp folder is walked, so writes to the trash and the per-user folder also
        // show up as differences.
        Files files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(temp_.path()))
            // A folder's lock file is made by the first write there and belongs to the folder,
            // not to the settings the session restores.
            if (entry.is_regular_file() && entry.path().filename() != platform::FileLock::kLockFileName)
                files[fs::relative(entry.path(), temp_.path()).string()] = temp_.Read(fs::relative(entry.path(), temp_.path()).string());
        // Keys are paths relative to the temp root, so two snapshots taken at different times
        // compare by name.
        return files;
    }

    // An empty result means the two snapshots are identical. Example: before {a:"x"}, after
    // {a:"y", b:""} gives "changed: a\nadded: b\n".
    static std::string Differences(const Files& before, const Files& after)
    {
        std::string text;
        for (const auto& [name, content] : before) {
            const auto now = after.find(name);
            if (now == after.end())
                text += "removed: " + name + "\n";
            else if (now->second != content)
                text += "changed: " + name + "\n";
        }
        for (const auto& [name, content] : after)
            if (!before.count(name))
                text += "added: " + name + "\n";
        return text;
    }

    // The window on start page with the type called current as the host's active one.
    std::unique_ptr<DEditorSetupMain> OpenWindow(int startPage, const std::string& current = kMill)
    {
        // If several types share the description the last one wins; if none matches,
        // currentMachineType keeps its previous value.
        for (int i = 0; i < Settings().machineTypeCount; ++i)
            if (Settings().machineTypes[i]->GENERAL.DESCRIPTION == current)
                Settings().currentMachineType = i;
        // Binding happens before the window is built, so the window opens on the settings chosen
        // above.
        SetupCalls::Bind(&Settings(), nullptr);
        auto window = std::make_unique<DEditorSetupMain>();
        window->Open(startPage);
        return window;
    }

    static DialogForm& Show(DEditorSetupMain& window, const char* pageClass)
    {
        // Selecting another page is also how the cases make the page they leave store its edits
        // into the record.
        EXPECT_TRUE(window.SelectPage(pageClass)) << pageClass;
        return *window.Page(pageClass)->Form();
    }

    // Clicks button and runs script on the modal dialog the click opens.
    template <typename Dialog>
    static void ClickWithDialog(QAbstractButton* button, std::function<void(Dialog&)> script)
    {
        // Stays false if the click opens no modal dialog, so the EXPECT after the click reports a
        // dialog that never appeared.
        bool ran = false;
        // Queued before the click: the modal dialog's own event loop runs this callback, which
        // finds the dialog as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            script(*dialog);
            // A script that did not close the dialog would leave click() blocked; rejecting it
            // lets the click return.
            if (dialog->isVisible())
                dialog->reject();
        });
        button->click();
        EXPECT_TRUE(ran);
    }

    void AddType(DEditorSetupMain& window, const std::string& name)
    {
        DialogForm& form = Show(window, "DMch");
        // OK is driven through OnOk after filling the name field, as a user typing and confirming
        // would.
        ClickWithDialog<DAddMch>(form.button(DMch::kAdd), [&](DAddMch& dialog) {
            dialog.Form()->setText(DAddMch::kNameField, name);
            dialog.OnOk();
        });
    }

    void RenameCurrent(DEditorSetupMain& window, const std::string& name)
    {
        DialogForm& form = Show(window, "DMch");
        ClickWithDialog<DRenameMch>(form.button(DMch::kRename), [&](DRenameMch& dialog) {
            dialog.Form()->setText(DRenameMch::kNameField, name);
            dialog.OnOk();
        });
    }

    void RemoveCurrent(DEditorSetupMain& window)
    {
        DialogForm& form = Show(window, "DMch");
        // The Yes answer is queued before the click, because Remove asks for confirmation while
        // the click is running.
        ui_.AnswerMessage(UiServices::kIdYes);
        form.button(DMch::kRemove)->click();
    }

    // Closes the window with OK or Cancel and returns what Run reports.
    static int Close(DEditorSetupMain& window, bool ok, MachineType** list = nullptr)
    {
        // Stands in for the caller's list when the caller does not need to see it.
        MachineType* ignored[EC_MACHINE_TYPE_LIST_SIZE] = {};
        ok ? window.OnOk() : window.reject();
        // 99 is never a valid result here, so a Finish that does not write count shows up in the
        // comparison.
        int count = 99;
        window.Finish(list ? list : ignored, count);
        return count;
    }

    // Each host record holds what its file holds, unchanged, as the host loaded it.
    void ExpectHostRecordsAsLoaded()
    {
        for (const std::unique_ptr<MachineType>& type : hostTypes_) {
            // A fresh record read from the same path shows whether the host record still matches
            // what is on disk.
            MachineType fresh(type->Path());
            EXPECT_EQ(machinetypetest::FirstDifference(*type, fresh), "") << type->GENERAL.DESCRIPTION;
            EXPECT_FALSE(type->changed || type->toolsChanged || type->macrosChanged || type->saved)
                << type->GENERAL.DESCRIPTION;
            // Like the host records in TearDown, the fresh one must not write back when it is
            // destroyed.
            fresh.loaded = false;
        }
        ASSERT_EQ(Settings().machineTypeCount, static_cast<int>(hostTypes_.size()));
        // The host's list must keep its original order as well as its members, so a Move down that
        // was cancelled is caught.
        for (std::size_t i = 0; i < hostTypes_.size(); ++i)
            EXPECT_EQ(Settings().machineTypes[i], hostTypes_[i].get());
        EXPECT_EQ(Settings().machineTypesChanged, 0);
    }

    std::vector<std::unique_ptr<MachineType>> hostTypes_;
};

struct CancelCase {
    const char* what;
    const char* current; // the host's active machine type
    std::function<void(DEditorSetupMain&)> act;
};

// All cases share one fixture and run in sequence, so each takes its own before-snapshot and must
// leave the folder as it found it.
TEST_F(SetupSessionTest, CancelLeavesTheWholeInstallationAndEveryRecordAsTheyWere)
{
    const CancelCase cases[] = {
        {"Machine page edit, then another page", kMill,
         [](DEditorSetupMain& w) {
             Show(w, "DMchMachine").setText(kToolLoad, "M06");
             Show(w, "DMchRenum");
         }},
        {"Default on Syntax colours, then another page", kColoured,
         [this](DEditorSetupMain& w) {
             Show(w, "DMchColors");
             ui_.AnswerMessage(UiServices::kIdYes);
             w.OnDefault();
             Show(w, "DMchRenum");
         }},
        {"Add, then an edit of the new type", kMill,
         [this](DEditorSetupMain& w) {
             AddType(w, "Okuma Lathe");
             Show(w, "DMchMachine").setText(kToolLoad, "T01");
             Show(w, "DMch");
         }},
        {"Rename", kMill, [this](DEditorSetupMain& w) { RenameCurrent(w, "Mill Cell 2"); }},
        {"Another type chosen, its file written by the Multi-channel page", kMill,
         [](DEditorSetupMain& w) {
             QTreeWidget* list = Show(w, "DMch").list(DMch::kList);
             // Picks the third type in the list, so the sample installation must hold at least
             // three types.
             list->setCurrentItem(list->topLevelItem(2));
             Show(w, "WMchMultiChannel").setText(kTestLine, "N10 G0 X1");
             Show(w, "DMchRenum");
         }},
        {"Remove two types", kMill,
         [this](DEditorSetupMain& w) {
             RemoveCurrent(w);
             RemoveCurrent(w);
         }},
        {"Move down", kMill, [](DEditorSetupMain& w) { Show(w, "DMch").button(DMch::kMoveDown)->click(); }},
        {"Add, rename the new type, remove it", kMill,
         [this](DEditorSetupMain& w) {
             AddType(w, "Scratch");
             RenameCurrent(w, "Scratch 2");
             RemoveCurrent(w);
         }},
        {"Program-wide page edit", kMill,
         [](DEditorSetupMain& w) {
             DialogForm& form = Show(w, "DGlobal");
             form.setChecked(kReopen, !form.isChecked(kReopen));
             Show(w, "DEditor");
         }},
        {"Types folder on the Modules page", kMill,
         [this](DEditorSetupMain& w) {
             Show(w, "DPlugingSelect").setText(kTypesFolder, temp_.File("elsewhere"));
             Show(w, "DGlobal");
         }},
        {"Five-axis machine chosen on the Backplot page", kColoured,
         [](DEditorSetupMain& w) {
             QComboBox* machines = Show(w, "DMchInspect").combo(kFiveAxisList);
             ASSERT_GE(machines->count(), 2);
             // Steps to the next machine and wraps around: with 3 machines and index 2 current,
             // index 0 is chosen.
             machines->setCurrentIndex((machines->currentIndex() + 1) % machines->count());
             Show(w, "DMchRenum");
         }},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Files before = Installation();
        {
            auto window = OpenWindow(4, c.current);
            c.act(*window);
            // A cancelled window reports the list as unchanged, whatever was added, renamed or
            // removed.
            EXPECT_EQ(Close(*window, false), EC_LIST_UNCHANGED);
        }
        SetupState::Library().EndSetup();
        EXPECT_EQ(Differences(before, Installation()), "");
        ExpectHostRecordsAsLoaded();
    }
}

TEST_F(SetupSessionTest, ToolLoadStoredOnLeavingThePageIsGoneAfterCancel)
{
    MachineType* mill = Host(kMill);
    const std::string toolLoad = mill->MACHINETYPE.TOOLLOAD;
    auto window = OpenWindow(12);
    Show(*window, "DMchMachine").setText(kToolLoad, "M06");
    Show(*window, "DMchRenum");
    // Proves the edit really reached the host record, so the check after Cancel shows that Cancel
    // restored it.
    EXPECT_EQ(mill->MACHINETYPE.TOOLLOAD, "M06"); // the page stored into the record on leaving
    Close(*window, false);
    EXPECT_EQ(mill->MACHINETYPE.TOOLLOAD, toolLoad);
    EXPECT_FALSE(mill->changed);
    // Saving after Cancel shows that the file would get the old value back, not just the record in
    // memory.
    mill->Save(); // what the host would write: nothing of the edit
    char stored[64] = {};
    ReadIniValue("MACHINETYPE", "TOOLLOAD", "(missing)", stored, sizeof stored, mill->Path());
    EXPECT_EQ(std::string(stored), toolLoad);
}

TEST_F(SetupSessionTest, SyntaxColoursDefaultThenCancelKeepsTheUserColours)
{
    MachineType* coloured = Host(kColoured);
    ASSERT_EQ(coloured->colorTable.UserCount(), 27u);
    const ColorTable colours = coloured->colorTable;
    auto window = OpenWindow(5, kColoured);
    // Default asks for confirmation; the Yes answer is queued before OnDefault runs.
    ui_.AnswerMessage(UiServices::kIdYes);
    window->OnDefault();
    Show(*window, "DMchRenum");
    EXPECT_EQ(coloured->colorTable.UserCount(), 0u); // Default took them out of the record
    Close(*window, false);
    EXPECT_EQ(coloured->colorTable, colours);
    coloured->Save();
    char count[16] = {};
    ReadIniValue("GLOBALCOLORLIST", "COUNT", "", count, sizeof count, coloured->Path());
    // The file still lists all 27 colours after a save, not the empty table Default left in the
    // record.
    EXPECT_STREQ(count, "27");
}

// Cancel, Escape and closing the window are one and the same, also through RunSetup.
TEST_F(SetupSessionTest, EveryWayOfCancellingRestoresAndReportsTheListUnchanged)
{
    struct Way {
        const char* what;
        std::function<void(DEditorSetupMain&)> close;
    };
    const Way ways[] = {
        {"Cancel button", [](DEditorSetupMain& w) { w.Form()->button(DEditorSetupMain::kCancel)->click(); }},
        {"Escape",
         [](DEditorSetupMain& w) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &escape);
         }},
        {"window closed", [](DEditorSetupMain& w) { w.close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const Files before = Installation();
        bool ran = false;
        // Runs inside RunSetup's modal loop; RunSetup returns only once the window is closed.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<DEditorSetupMain*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            ran = true;
            AddType(*window, "Added");
            Show(*window, "DMchMachine").setText(kToolLoad, "M06");
            Show(*window, "DMch");
            RemoveCurrent(*window);
            way.close(*window);
            if (window->isVisible())
                window->reject(); // the way did not close it: the check below fails
        });
        MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
        std::int32_t count = 77;
        // Preset to 1 so the check below shows that cancelling clears it rather than leaving
        // whatever was there.
        Settings().setupSaved = 1;
        EXPECT_EQ(SetupCalls::RunSetup(0, list, &count, &Settings(), nullptr), 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(count, EC_LIST_UNCHANGED);
        // Nothing is handed back in the list when it is reported as unchanged.
        EXPECT_EQ(list[0], nullptr);
        EXPECT_EQ(Settings().setupSaved, 0);
        EXPECT_EQ(Differences(before, Installation()), "");
        ExpectHostRecordsAsLoaded();
    }
}

TEST_F(SetupSessionTest, OkKeepsTheEditsAndTellsTheHostToSave)
{
    MachineType* mill = Host(kMill);
    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    std::int32_t count = 77;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<DEditorSetupMain*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        Show(*window, "DMchMachine").setText(kToolLoad, "M06");
        window->OnOk();
    });
    // An edit on an existing type changes no list membership, so count stays EC_LIST_UNCHANGED
    // while setupSaved and the record's changed flag tell the host to save.
    EXPECT_EQ(SetupCalls::RunSetup(-12, list, &count, &Settings(), nullptr), 0);
    EXPECT_EQ(count, EC_LIST_UNCHANGED);
    EXPECT_EQ(Settings().setupSaved, 1);
    EXPECT_EQ(mill->MACHINETYPE.TOOLLOAD, "M06");
    EXPECT_TRUE(mill->changed);
}

TEST_F(SetupSessionTest, ApplyStoresWithoutClosingAndCancelKeepsTheAppliedState)
{
    MachineType* mill = Host(kMill);
    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    std::int32_t count = 77;
    std::string addedPath;
    Files applied;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<DEditorSetupMain*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        AddType(*window, "Applied Type");
        // Taken right after the add, while the new type is the library's current one.
        addedPath = SetupState::Library().Current()->Path();
        DialogForm& general = Show(*window, "DGlobal");
        general.setChecked(kReopen, !Settings().REOPEN);
        Show(*window, "DMchMachine").setText(kToolLoad, "M06"); // the new type is current
        window->Form()->button(DEditorSetupMain::kApply)->click();
        EXPECT_TRUE(window->isVisible());
        // Snapshot of the installation as Apply left it; the Cancel below must bring the folder
        // back to exactly this.
        applied = Installation();

        // After Apply: more edits, a removal, then Cancel.
        Show(*window, "DMchMachine").setText(kToolLoad, "M07");
        // Switches the checkbox back to its pre-Apply value, so only Apply's stored value can
        // explain the difference checked after RunSetup.
        general.setChecked(kReopen, Settings().REOPEN);
        RemoveCurrent(*window);
        window->reject();
    });
    const std::uint8_t reopen = Settings().REOPEN;
    EXPECT_EQ(SetupCalls::RunSetup(0, list, &count, &Settings(), nullptr), 0);
    EXPECT_EQ(Settings().setupSaved, 1);
    EXPECT_NE(Settings().REOPEN, reopen); // what Apply stored stays
    EXPECT_EQ(Differences(applied, Installation()), "");
    // The applied list is reported, with the type added before Apply.
    ASSERT_EQ(count, static_cast<int>(hostTypes_.size()) + 1);
    const auto added = std::find_if(list, list + count, [](MachineType* t) { return t->GENERAL.DESCRIPTION == "Applied Type"; });
    ASSERT_NE(added, list + count);
    EXPECT_EQ((*added)->MACHINETYPE.TOOLLOAD, "M06");
    EXPECT_TRUE(fs::exists(addedPath));
    EXPECT_NE(std::find(list, list + count, mill), list + count);
    // Ownership passes to the fixture, so TearDown clears its loaded flag and frees it like the
    // others.
    hostTypes_.emplace_back(*added); // the host owns what the setup made
}

TEST_F(SetupSessionTest, RemovedTypeGoesToTheTrashAtOkAndCanBePutBack)
{
    MachineType* mill = Host(kMill);
    const std::string path = platform::FileSystem::Resolve(mill->Path());
    const std::string content = temp_.Read(fs::relative(path, temp_.path()).string());
    auto window = OpenWindow(4);
    RemoveCurrent(*window);
    // Removal is only recorded in the session until OK; the file stays where it is.
    EXPECT_TRUE(fs::exists(path)); // nothing happens to the file before OK
    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    const int count = Close(*window, true, list);
    EXPECT_EQ(count, static_cast<int>(hostTypes_.size()) - 1);
    EXPECT_EQ(std::find(list, list + count, mill), list + count);

    EXPECT_FALSE(fs::exists(path));
    // Trashed files go under files/ and their record under info/ with a .trashinfo suffix, as in
    // the freedesktop trash layout.
    const std::string trashed = temp_.File("data/Trash/files/" + fs::path(path).filename().string());
    const std::string info = temp_.File("data/Trash/info/" + fs::path(path).filename().string() + ".trashinfo");
    ASSERT_TRUE(fs::exists(trashed));
    EXPECT_EQ(platform::Trash::OriginalPathOf(info), path);
    // Put back as a file manager does: the host loads it as before.
    ASSERT_EQ(platform::FileSystem::Move(trashed, path), 0);
    EXPECT_EQ(temp_.Read(fs::relative(path, temp_.path()).string()), content);
    MachineType back(path.c_str());
    EXPECT_EQ(back.GENERAL.DESCRIPTION, kMill);
    back.loaded = false;
}

TEST_F(SetupSessionTest, WithoutATrashTheRemovedFileGoesToTheRemovedFolder)
{
    // A regular file where the data folder should be means no trash folder can be made there.
    temp_.Write("no-trash", "a file where the trash's folder would be");
    ::setenv("XDG_DATA_HOME", temp_.File("no-trash").c_str(), 1);
    MachineType* mill = Host(kMill);
    const std::string path = platform::FileSystem::Resolve(mill->Path());
    const std::string name = fs::path(path).filename().string();
    const std::string content = temp_.Read(fs::relative(path, temp_.path()).string());
    // One of the same name is there from an earlier removal.
    const std::string removed = fs::path(path).parent_path().string() + "/" + MachineTypeFile::kRemovedFolder;
    fs::create_directories(removed);
    // The earlier removal's file must stay untouched, so the new one cannot take its name.
    temp_.Write(fs::relative(removed + "/" + name, temp_.path()).string(), "earlier");

    auto window = OpenWindow(4);
    RemoveCurrent(*window);
    Close(*window, true);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(temp_.Read(fs::relative(removed + "/" + name, temp_.path()).string()), "earlier");
    // On a clash the stem gets ".2" before the extension: a file named Mill.MAC would go to
    // Mill.2.MAC.
    const std::string second = removed + "/" + fs::path(name).stem().string() + ".2.MAC";
    EXPECT_EQ(temp_.Read(fs::relative(second, temp_.path()).string()), content);
}

TEST_F(SetupSessionTest, RestartNoticeOnlyWhenWhatTheHostStartsWithChanged)
{
    struct Case {
        const char* what;
        std::function<void(DEditorSetupMain&)> act;
        bool notice;
    };
    const Case cases[] = {
        // A fresh installation stores no language: the one the host runs with is no change.
        {"General page stored unchanged", [](DEditorSetupMain& w) { Show(w, "DGlobal"); }, false},
        {"another language chosen",
         [](DEditorSetupMain& w) {
             // The General page's language list; the cases look for Deutsch in it.
             QComboBox* languages = Show(w, "DGlobal").combo(kLanguageList);
             const int german = languages->findText("Deutsch");
             ASSERT_GE(german, 0);
             languages->setCurrentIndex(german);
         },
         true},
        {"another language chosen, but the settings file takes no write",
         [this](DEditorSetupMain& w) {
             QComboBox* languages = Show(w, "DGlobal").combo(kLanguageList);
             languages->setCurrentIndex(languages->findText("Deutsch"));
             ::chmod(Settings().globalSettings.Path(), 0444);
         },
         false},
    };
    // The German message file is copied into the test's installation before the cases look for
    // Deutsch in the language list.
    std::filesystem::copy_file(test_paths::BuildInstallDir() + "/Msg/msg_de.bin", Install() + "/Msg/msg_de.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(Settings().globalSettings.Path(), 0644);
        // No stored language, as on a fresh installation.
        WriteIniValue("GLOBAL", "LANGUAGE", "", Settings().globalSettings.Path(), false);
        // Only requests made after this point count, since the cases share one request log.
        const std::size_t asked = ui_.Requests().size();
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<DEditorSetupMain*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            c.act(*window);
            window->OnOk();
        });
        MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
        std::int32_t count = 0;
        SetupCalls::RunSetup(0, list, &count, &Settings(), nullptr);
        int notices = 0;
        for (std::size_t i = asked; i < ui_.Requests().size(); ++i)
            notices += ui_.Requests()[i].style == 0x2030 ? 1 : 0;
        EXPECT_EQ(notices, c.notice ? 1 : 0);
    }
    ::chmod(Settings().globalSettings.Path(), 0644);
}

} // namespace
