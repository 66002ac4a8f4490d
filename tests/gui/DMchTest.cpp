// The machine types page and the operations behind its buttons: the list and the current
// machine type, the button enabling, the database column, and adding, renaming, removing and
// reordering machine types with their files.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DAddMch.h"
#include "Modules/EditorConfig/DMch.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/MachineTypeName.h"
#include "controls/AnsiText.h"
#include "platform/FaultInjection.h"
#include "platform/FileSystem.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

using platform::FileSystem;

// This is the message number of the name-taken text, and refusals are compared with
// AnsiText::Message of it.
constexpr std::uint32_t kNameTaken = 3096;

// The fixture adds three machine types in a fixed order, so each test knows which record sits at
// rows 0, 1 and 2 before the page is shown.
class MchPage : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        fanuc_ = AddMachineType("Fanuc");
        heidenhain_ = AddMachineType("Heidenhain");
        sinumerik_ = AddMachineType("Sinumerik");
    }
    // This clears any failing move or rename a test switched on, so the file operations of later
    // tests run normally.
    void TearDown() override
    {
        platform::FaultInjection::Reset();
        SetupFixture::TearDown();
    }

    // The host's current index is written before Create and ShowPage, which pick the selected row;
    // BeginSetup starts the setup session on the library the page reads.
    DMch& Shown(int currentIndex = 0)
    {
        Settings().currentMachineType = currentIndex;
        SetupState::Library().BeginSetup();
        page_.Create(&area_);
        page_.ShowPage(true);
        return page_;
    }
    QTreeWidget* List() { return page_.List(); }
    int Selected() { return page_.Form()->currentIndex(DMch::kList); }
    bool Enabled(int id) { return page_.Form()->control(id)->isEnabled(); }
    void Click(int id) { page_.Form()->button(id)->click(); }
    const std::vector<MachineType*>& Types() { return SetupState::Library().MachineTypes(); }
    MachineType* Current() { return SetupState::Library().Current(); }
    // The column 0 text goes back through AnsiText, so tests compare the Windows-1252 bytes the
    // records hold.
    std::string RowName(int row) { return AnsiText::FromQString(List()->topLevelItem(row)->text(0)); }
    // The value is "(missing)" when the key is absent, so an empty result means the key exists
    // with an empty value; the buffer cuts values over 255 bytes.
    std::string Read(const std::string& path, const char* section, const char* key)
    {
        char value[256] = {};
        ReadIniValue(section, key, "(missing)", value, sizeof value, path.c_str());
        return value;
    }

    // Runs script on the modal dialog that the click opens; the dialog is cancelled afterwards
    // when the script left it open.
    template <typename Dialog>
    void ClickWithDialog(int button, std::function<void(Dialog&)> script)
    {
        // The click opens a modal dialog whose event loop blocks Click, and the zero-delay timer
        // runs inside that loop. ASSERT_NE in the lambda only leaves the lambda, so ran lets the
        // outer test see that no dialog came up.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            script(*dialog);
            // Rejecting a dialog that is still open ends its loop so that Click returns; without
            // it the test would not go on.
            if (dialog->isVisible())
                dialog->reject();
        });
        Click(button);
        EXPECT_TRUE(ran);
    }
    // Add with name typed and the origin entry whose text is origin.
    void AddType(const std::string& name, const QString& origin)
    {
        // The origin is picked by its displayed text, and a missing entry stops the script before
        // OK.
        ClickWithDialog<DAddMch>(DMch::kAdd, [&](DAddMch& dialog) {
            QComboBox* origins = dialog.Form()->combo(DAddMch::kOriginList);
            const int index = origins->findText(origin);
            ASSERT_GE(index, 0) << origin.toStdString();
            origins->setCurrentIndex(index);
            dialog.Form()->setText(DAddMch::kNameField, name);
            dialog.OnOk();
        });
    }
    void RenameTo(const std::string& name)
    {
        ClickWithDialog<DRenameMch>(DMch::kRename, [&](DRenameMch& dialog) {
            dialog.Form()->setText(DRenameMch::kNameField, name);
            dialog.OnOk();
        });
    }
    // This keeps only the message requests with the style these tests see on refusals, so the
    // questions Remove asks are not counted.
    std::vector<ScriptedUiServices::Request> Refusals()
    {
        std::vector<ScriptedUiServices::Request> refusals;
        for (const auto& request : ui_.RequestsOf(ScriptedUiServices::Kind::Message))
            if (request.style == 0x2010)
                refusals.push_back(request);
        return refusals;
    }

    // This is the parent for the page's form. It is declared before page_, so page_ is destroyed
    // first and area_ is still alive while the page goes.
    QWidget area_;
    DMch page_;
    // These records are made in SetUp, and the library's list holds the same pointers, which tests
    // compare with Current() and Types().
    MachineType* fanuc_ = nullptr;
    MachineType* heidenhain_ = nullptr;
    MachineType* sinumerik_ = nullptr;
};

// BASICTYPE picks the text in the second column: the default, 1 and 3 give messages 3089, 3090 and
// 3091 in these rows. Shown(1) must select row 1 and make its record current.
TEST_F(MchPage, ListsTheTypesInOrderAndSelectsTheHostsCurrentOne)
{
    heidenhain_->GENERAL.BASICTYPE = 1;
    sinumerik_->GENERAL.BASICTYPE = 3;
    Shown(1);
    ASSERT_EQ(List()->topLevelItemCount(), 3);
    EXPECT_EQ(RowName(0), "Fanuc");
    EXPECT_EQ(List()->topLevelItem(0)->text(1), AnsiText::Message(3089));
    EXPECT_EQ(List()->topLevelItem(1)->text(1), AnsiText::Message(3090));
    EXPECT_EQ(List()->topLevelItem(2)->text(1), AnsiText::Message(3091));
    EXPECT_EQ(List()->headerItem()->text(0), AnsiText::Message(497));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Current(), heidenhain_);

    // Changing the list's current item makes that record current at once, with no button.
    List()->setCurrentItem(List()->topLevelItem(2));
    EXPECT_EQ(Current(), sinumerik_);
}

// Host indexes out of range are clamped: with three types, 7 gives row 2 and -1 gives row 0. A
// fresh page and setup on each pass keep the first pass's selection from carrying over.
TEST_F(MchPage, CurrentIndexOutsideTheListIsLimitedToIt)
{
    for (const auto& [index, expected] : {std::pair{7, 2}, std::pair{-1, 0}}) {
        SetupState::Library().BeginSetup();
        DMch page;
        Settings().currentMachineType = index;
        page.Create(&area_);
        page.ShowPage(true);
        EXPECT_EQ(page.Form()->currentIndex(DMch::kList), expected) << index;
        EXPECT_EQ(Current(), Types()[expected]) << index;
    }
}

// On row 0 only Move up is off, and on the last row only Move down is off; EnableButtons(-1), for
// no row, turns off all five, Add included.
TEST_F(MchPage, ButtonsFollowTheSelectionAndTheCount)
{
    Shown(0);
    EXPECT_FALSE(Enabled(DMch::kMoveUp));
    EXPECT_TRUE(Enabled(DMch::kMoveDown));
    EXPECT_TRUE(Enabled(DMch::kRemove));
    List()->setCurrentItem(List()->topLevelItem(2));
    EXPECT_TRUE(Enabled(DMch::kMoveUp));
    EXPECT_FALSE(Enabled(DMch::kMoveDown));

    page_.EnableButtons(-1);
    for (int id : {DMch::kMoveUp, DMch::kMoveDown, DMch::kAdd, DMch::kRename, DMch::kRemove})
        EXPECT_FALSE(Enabled(id)) << id;
}

// With machineTypeCount = 1 the setup holds one type, so Remove and both moves are off, and
// clicking Remove anyway asks nothing and keeps the type.
TEST_F(MchPage, SingleTypeCannotBeRemovedOrMoved)
{
    Settings().machineTypeCount = 1;
    Shown(0);
    EXPECT_FALSE(Enabled(DMch::kRemove));
    EXPECT_FALSE(Enabled(DMch::kMoveUp));
    EXPECT_FALSE(Enabled(DMch::kMoveDown));
    EXPECT_TRUE(Enabled(DMch::kRename));
    EXPECT_TRUE(Enabled(DMch::kAdd));
    Click(DMch::kRemove);
    EXPECT_TRUE(ui_.Requests().empty());
    EXPECT_EQ(Types().size(), 1u);
}

// The check box in column 0 appears only when databaseColumnShown is set, and SaveSettings copies
// each row's state into VAULTRA.STORE, clearing as well as setting.
TEST_F(MchPage, DatabaseColumnChecksStoreTheFlagAndItsAbsenceClearsIt)
{
    fanuc_->VAULTRA.STORE = true;
    Settings().databaseColumnShown = 1;
    Shown(0);
    EXPECT_FALSE(page_.Form()->control(DMch::kLegendText)->isHidden());
    EXPECT_EQ(List()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(List()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    List()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    List()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    page_.SaveSettings();
    EXPECT_FALSE(fanuc_->VAULTRA.STORE);
    EXPECT_TRUE(sinumerik_->VAULTRA.STORE);
}

// With the column hidden the rows carry no check state, and saving clears STORE on every type,
// including those that had it set.
TEST_F(MchPage, WithoutTheDatabaseColumnSavingClearsEveryStoreFlag)
{
    fanuc_->VAULTRA.STORE = true;
    heidenhain_->VAULTRA.STORE = true;
    Shown(0);
    EXPECT_TRUE(page_.Form()->control(DMch::kLegendText)->isHidden());
    EXPECT_TRUE(page_.Form()->control(DMch::kLegendPicture)->isHidden());
    EXPECT_FALSE(List()->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    page_.SaveSettings();
    EXPECT_FALSE(fanuc_->VAULTRA.STORE);
    EXPECT_FALSE(heidenhain_->VAULTRA.STORE);
}

// With row 0 selected, the new type goes in at index 1 below it and becomes current and selected.
// The kind from message 3087 gives BASICTYPE 3, shown as message 3091. The new file gets a fresh
// TYPENAME of eight upper-case hex digits and empty VAULTRA values, and both the record and the
// list are marked changed.
TEST_F(MchPage, AddFromAKindMakesANewFileOfThatKindAfterTheSelectedRow)
{
    Shown(0);
    AddType("Mori", AnsiText::Message(3087));
    ASSERT_EQ(Types().size(), 4u);
    MachineType* added = Types()[1];
    EXPECT_EQ(Current(), added);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(RowName(1), "Mori");
    EXPECT_EQ(List()->topLevelItem(1)->text(1), AnsiText::Message(3091));
    const std::string path = MachineTypeFile::PathOf("Mori");
    EXPECT_EQ(std::string(added->Path()), path);
    EXPECT_EQ(Read(path, "GENERAL", "BASICTYPE"), "3");
    EXPECT_EQ(Read(path, "GENERAL", "DESCRIPTION"), "Mori");
    EXPECT_EQ(Read(path, "VAULTRA", "STORE"), "No");
    EXPECT_EQ(Read(path, "VAULTRA", "ID"), "0");
    EXPECT_EQ(Read(path, "VAULTRA", "GROUPS"), "");
    const std::string typeName = Read(path, "GENERAL", "TYPENAME");
    EXPECT_EQ(typeName.size(), 8u);
    EXPECT_EQ(typeName.find_first_not_of("0123456789ABCDEF"), std::string::npos) << typeName;
    EXPECT_TRUE(added->loaded);
    EXPECT_TRUE(added->changed);
    EXPECT_TRUE(SetupState::Library().ListChanged());
    EXPECT_EQ(Settings().machineTypesChanged, 1);
}

TEST_F(MchPage, AddFromATemplateCopiesItsFile)
{
    std::filesystem::create_directories(Install() + "/Templates");
    temp_.Write(std::string(kTitle) + "/Templates/Mill.typ",
                "[GENERAL]\r\nDESCRIPTION = Milling\r\nBASICTYPE = 1\r\n[RENUM]\r\nSTARTFROM = 77\r\n");
    // A second template makes sure the entry is picked by its text and not because it is the only
    // one.
    temp_.Write(std::string(kTitle) + "/Templates/Blank.typ", "[GENERAL]\r\nBASICTYPE = 2\r\n");
    // Row 2 is the last row, so the new type is appended at index 3; the file's keys and the
    // loaded record both carry the template's STARTFROM 77.
    Shown(2);
    // A template description is not a name: a type may be called like it.
    AddType("Milling", "Milling " + AnsiText::Message(1247));
    ASSERT_EQ(Types().size(), 4u);
    EXPECT_EQ(Types()[3], Current());
    const std::string path = MachineTypeFile::PathOf("Milling");
    EXPECT_EQ(Read(path, "RENUM", "STARTFROM"), "77");
    EXPECT_EQ(Read(path, "GENERAL", "BASICTYPE"), "1");
    EXPECT_EQ(Read(path, "GENERAL", "DESCRIPTION"), "Milling");
    EXPECT_EQ(Current()->RENUM.STARTFROM, 77);
    EXPECT_TRUE(Refusals().empty());
}

// The source type's file is copied with its extra RENUM key. The copy gets the typed name as
// DESCRIPTION and a TYPENAME other than the source's, while the source file keeps its own
// DESCRIPTION.
TEST_F(MchPage, AddFromAnExistingTypeCopiesItsFileWithAnotherInternalName)
{
    FileSystem::Append(heidenhain_->Path(), "[RENUM]\r\nPRECEEDESTR = N\r\n");
    Shown(1);
    AddType("Heidenhain 2", "Heidenhain");
    const std::string path = MachineTypeFile::PathOf("Heidenhain 2");
    EXPECT_EQ(Read(path, "RENUM", "PRECEEDESTR"), "N");
    EXPECT_EQ(Read(path, "GENERAL", "DESCRIPTION"), "Heidenhain 2");
    EXPECT_NE(Read(path, "GENERAL", "TYPENAME"), heidenhain_->GENERAL.TYPENAME);
    EXPECT_EQ(Read(heidenhain_->Path(), "GENERAL", "DESCRIPTION"), "Heidenhain");
}

// Each of these is refused: a listed name in another letter case, a name with blanks around it,
// the text of a kind entry, and a name whose file exists with no listed type. Each refusal adds
// one message with the name-taken text and caption 322, and neither the list nor the orphan file
// changes.
TEST_F(MchPage, AddRefusesTakenNamesWithTheNameTakenText)
{
    Shown(0);
    // This is written after Shown, so the library holds no record for this file.
    FileSystem::Append(MachineTypeFile::PathOf("Orphan"), "[GENERAL]\r\nDESCRIPTION = Orphan\r\n");
    const std::string aptKind = AnsiText::FromQString(AnsiText::Message(3088));
    for (const std::string& name : std::vector<std::string>{"fANUC", "  Sinumerik ", aptKind, "Orphan"}) {
        const std::size_t before = Refusals().size();
        AddType(name, "Fanuc");
        ASSERT_EQ(Refusals().size(), before + 1) << name;
        EXPECT_EQ(Refusals().back().text, AnsiText::Message(kNameTaken));
        EXPECT_EQ(Refusals().back().caption, AnsiText::Message(322));
    }
    EXPECT_EQ(Types().size(), 3u);
    EXPECT_FALSE(SetupState::Library().ListChanged());
    EXPECT_EQ(Read(MachineTypeFile::PathOf("Orphan"), "GENERAL", "DESCRIPTION"), "Orphan");
}

// A name of blanks only is ignored on OK: the dialog stays visible, no message is asked for, and
// no type is added.
TEST_F(MchPage, EmptyNameKeepsTheDialogOpenSilently)
{
    Shown(0);
    bool stayedOpen = false;
    ClickWithDialog<DAddMch>(DMch::kAdd, [&](DAddMch& dialog) {
        dialog.Form()->setText(DAddMch::kNameField, " \t ");
        dialog.OnOk();
        stayedOpen = dialog.isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(ui_.Requests().empty());
    EXPECT_EQ(Types().size(), 3u);
}

// Refused characters are dropped at each keystroke, so typing nine characters leaves five letters.
// Filtered drops separators, quotes, wildcards, angle brackets and the control characters of the
// sample, and Trimmed removes control characters and blanks at both ends.
TEST_F(MchPage, NameFieldDropsRefusedCharactersAsTheyAreTyped)
{
    DAddMch dialog;
    dialog.Open("Fanuc", {"Fanuc"});
    QLineEdit* field = dialog.Form()->edit(DAddMch::kNameField);
    QTest::keyClicks(field, "A:b,c|d?e");
    EXPECT_EQ(field->text(), "Abcde");
    EXPECT_EQ(field->maxLength(), 128);
    EXPECT_EQ(MachineTypeName::Filtered(QString::fromUtf8("x/y\\z\"*<>\x7f\tq")), "xyzq");
    EXPECT_EQ(MachineTypeName::Trimmed("\a\b\t Name \t\r\n"), "Name");
}

// A change of letter case only stores the new DESCRIPTION: the path stays, the folder still holds
// three .MAC files, and the new case reaches the file on Save.
TEST_F(MchPage, RenameInOtherLetterCaseKeepsTheFileAndStoresTheNewCase)
{
    Shown(0);
    const std::string oldPath = fanuc_->Path();
    RenameTo("FANUC");
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(fanuc_->GENERAL.DESCRIPTION, "FANUC");
    EXPECT_EQ(RowName(0), "FANUC");
    EXPECT_TRUE(FileSystem::IsFile(oldPath));
    EXPECT_EQ(FileSystem::Find(FileSystem::FolderOf(oldPath) + "/*.MAC").size(), 3u);
    fanuc_->Save();
    EXPECT_EQ(Read(oldPath, "GENERAL", "DESCRIPTION"), "FANUC");
    EXPECT_TRUE(SetupState::Library().ListChanged());
}

// Another type's name in any letter case is refused and leaves the description alone; a free name
// moves the file to that name's path and sets machineTypesChanged.
TEST_F(MchPage, RenameMovesTheFileOrRefusesATakenName)
{
    Shown(1);
    const std::string oldPath = heidenhain_->Path();
    RenameTo("sinumerik");
    ASSERT_EQ(Refusals().size(), 1u);
    EXPECT_EQ(Refusals()[0].text, AnsiText::Message(kNameTaken));
    EXPECT_EQ(heidenhain_->GENERAL.DESCRIPTION, "Heidenhain");

    RenameTo("TNC 640");
    const std::string newPath = MachineTypeFile::PathOf("TNC 640");
    EXPECT_FALSE(FileSystem::IsFile(oldPath));
    EXPECT_TRUE(FileSystem::IsFile(newPath));
    EXPECT_EQ(std::string(heidenhain_->Path()), newPath);
    EXPECT_EQ(RowName(1), "TNC 640");
    EXPECT_EQ(Settings().machineTypesChanged, 1);
    heidenhain_->Save();
    EXPECT_EQ(Read(newPath, "GENERAL", "DESCRIPTION"), "TNC 640");
}

// Names are Windows-1252 in the settings and UTF-8 on disk. Added types get the UTF-8 file
// name of their upper-cased name (accented letters upper-cased too), names that differ only in
// letter case are one name, and a file named in Windows-1252 bytes by an older program still
// belongs to its type.
TEST_F(MchPage, AccentedNamesGetUtf8FilesThroughAddRenameAndRemove)
{
    MachineType* legacy = AddMachineType("Dr\xE4hen"); // written as the bytes "Dr\xE4hen.MAC"
    ASSERT_TRUE(legacy->loaded);
    const std::string folder = FileSystem::Resolve(FileSystem::FolderOf(legacy->Path()));
    // This lists the raw file names sorted, so two snapshots compare equal whatever order the
    // directory gives.
    auto onDisk = [&folder] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto has = [&onDisk](const std::string& name) {
        const std::vector<std::string> names = onDisk();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    Shown(0);

    struct Added {
        const char* name;     // typed, Windows-1252
        const char* file;     // the file's name on disk, UTF-8
        const char* listed;   // as Find lists it, Windows-1252
    };
    const Added added[] = {
        {"Fr\xE4se", "FR\xC3\x84SE.MAC", "FR\xC4SE.MAC"},
        {"\x9Aoda", "\xC5\xA0ODA.MAC", "\x8AODA.MAC"},
        {"Gro\xDF", "GRO\xC3\x9F.MAC", "GRO\xDF.MAC"},  // no upper case of its own
        {"\xFFork", "\xC5\xB8ORK.MAC", "\x9FORK.MAC"},
    };
    // Each add uses the origin entry with message 3085 and leaves the new type current; the file
    // name is checked as raw UTF-8 bytes and as Find reports it in Windows-1252.
    for (const Added& a : added) {
        SCOPED_TRACE(a.listed);
        AddType(a.name, AnsiText::Message(3085));
        ASSERT_EQ(Current()->GENERAL.DESCRIPTION, a.name);
        EXPECT_EQ(std::string(Current()->Path()), MachineTypeFile::PathOf(a.name));
        EXPECT_TRUE(has(a.file));
        const auto found = FileSystem::Find(folder + "/*.MAC");
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const auto& e) { return e.name == a.listed; }));
        EXPECT_EQ(Read(Current()->Path(), "GENERAL", "DESCRIPTION"), a.name);
    }
    EXPECT_TRUE(Refusals().empty());

    // Taken in any letter case, the older program's file too.
    for (const char* taken : {"FR\xC4SE", "fr\xE4se", "\x8AODA", "DR\xC4HEN"}) {
        // Both letter cases of an added name are refused, and so is the legacy type's name in
        // another case.
        const std::size_t before = Refusals().size();
        AddType(taken, AnsiText::Message(3085));
        EXPECT_EQ(Refusals().size(), before + 1) << taken;
    }

    // A change of letter case keeps the file.
    const std::vector<std::string> before = onDisk();
    MachineType* york = Current(); // the last one added
    ASSERT_EQ(york->GENERAL.DESCRIPTION, "\xFFork");
    // Compared with the snapshot taken just before, a rename that only changes letter case leaves
    // the folder's files as they were.
    RenameTo("\x9FORK");
    EXPECT_EQ(Current()->GENERAL.DESCRIPTION, "\x9FORK");
    EXPECT_EQ(onDisk(), before);

    // The older program's file moves to the UTF-8 name of the new name.
    auto select = [this](MachineType* type) {
        // A record's position in Types() matches its row in the list, so that index selects it.
        page_.Form()->setCurrentIndex(DMch::kList, static_cast<int>(std::find(Types().begin(), Types().end(), type) - Types().begin()));
    };
    select(legacy);
    ASSERT_EQ(Current(), legacy);
    // Renaming the legacy type writes its file under the UTF-8 upper-cased new name and removes
    // the file named in Windows-1252 bytes.
    RenameTo("Dr\xE4hen 2");
    EXPECT_EQ(legacy->GENERAL.DESCRIPTION, "Dr\xE4hen 2");
    EXPECT_TRUE(has("DR\xC3\x84HEN 2.MAC"));
    EXPECT_FALSE(has("Dr\xE4hen.MAC"));
    legacy->Save();
    EXPECT_EQ(Read(legacy->Path(), "GENERAL", "DESCRIPTION"), "Dr\xE4hen 2");

    // Added and removed again while the setup is open: the file goes when the setup ends.
    select(york);
    ASSERT_EQ(Current(), york);
    // Remove asks first, so the scripted answer must be queued before the click.
    ui_.AnswerMessage(UiServices::kIdYes);
    Click(DMch::kRemove);
    // FinishSetup fills result with the final list and returns its length.
    MachineType* result[SetupState::kMaxMachineTypes] = {};
    const int count = SetupState::Library().FinishSetup(result);
    // The records the setup made belong to its caller now: the test lets them go.
    std::vector<std::unique_ptr<MachineType>> made;
    // Four types were added and one was removed, so three new records remain for the test to own
    // and free.
    for (int i = 0; i < count; ++i)
        if (result[i] != fanuc_ && result[i] != heidenhain_ && result[i] != sinumerik_ && result[i] != legacy)
            made.emplace_back(result[i]);
    EXPECT_EQ(made.size(), 3u);
    // A type added and removed in the same setup loses its file at FinishSetup, while the other
    // added types keep theirs.
    EXPECT_FALSE(has("\xC5\xB8ORK.MAC"));
    EXPECT_TRUE(has("FR\xC3\x84SE.MAC"));
}

// With the move and the copy fallback both failing, the rename leaves the file contents, path,
// description, row text and list-changed flag as they were.
TEST_F(MchPage, RenameWhoseMoveFailsChangesNothing)
{
    Shown(1);
    const std::string oldPath = heidenhain_->Path();
    const std::string content = temp_.Read(std::filesystem::relative(oldPath, temp_.path()).string());
    platform::FaultInjection::FailMove(true);
    platform::FaultInjection::FailRename(true); // the copy fallback fails too
    RenameTo("TNC 640");
    platform::FaultInjection::Reset();
    EXPECT_EQ(temp_.Read(std::filesystem::relative(oldPath, temp_.path()).string()), content);
    EXPECT_FALSE(FileSystem::Exists(MachineTypeFile::PathOf("TNC 640")));
    EXPECT_EQ(std::string(heidenhain_->Path()), oldPath);
    EXPECT_EQ(heidenhain_->GENERAL.DESCRIPTION, "Heidenhain");
    EXPECT_EQ(RowName(1), "Heidenhain");
    EXPECT_FALSE(SetupState::Library().ListChanged());
}

// A failed move falls back to a copy: the record points to the new path, whose file holds the
// copied keys, and the old file stays.
TEST_F(MchPage, RenameWhoseMoveFailsFallsBackToACopy)
{
    Shown(1);
    const std::string oldPath = heidenhain_->Path();
    platform::FaultInjection::FailMove(true);
    RenameTo("TNC 640");
    platform::FaultInjection::Reset();
    EXPECT_TRUE(FileSystem::IsFile(oldPath)); // left behind, not lost
    EXPECT_EQ(std::string(heidenhain_->Path()), MachineTypeFile::PathOf("TNC 640"));
    EXPECT_EQ(Read(heidenhain_->Path(), "GENERAL", "TYPENAME"), "T1");
}

// Answering No removes nothing; the single request quotes the type's name and says its file goes
// to the trash. Answering Yes takes the type out of the list and records it in Removed(), and the
// row that follows takes over the selection.
TEST_F(MchPage, RemoveAsksNamesTheTypeAndSelectsTheNextRow)
{
    Shown(1);
    ui_.AnswerMessage(UiServices::kIdNo);
    Click(DMch::kRemove);
    EXPECT_EQ(Types().size(), 3u);
    ASSERT_EQ(ui_.Requests().size(), 1u);
    EXPECT_TRUE(ui_.Requests()[0].text.contains("\"Heidenhain\""));
    // It says what becomes of the file, and No is its default button.
    EXPECT_TRUE(ui_.Requests()[0].text.contains(QString::fromStdString(heidenhain_->Path()) + " is moved to the trash"))
        << ui_.Requests()[0].text.toStdString();
    EXPECT_EQ(ui_.Requests()[0].style, 0x2124u);

    ui_.AnswerMessage(UiServices::kIdYes);
    Click(DMch::kRemove);
    ASSERT_EQ(Types().size(), 2u);
    EXPECT_EQ(SetupState::Library().Removed(), std::vector<MachineType*>{heidenhain_});
    EXPECT_EQ(RowName(1), "Sinumerik");
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Current(), sinumerik_);
    EXPECT_TRUE(FileSystem::IsFile(heidenhain_->Path())); // the file is kept

    // Removing the last of two rows selects row 0, and with one type left Remove turns off.
    ui_.AnswerMessage(UiServices::kIdYes);
    Click(DMch::kRemove); // the last row: the row before it is selected
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Current(), fanuc_);
    EXPECT_FALSE(Enabled(DMch::kRemove));
}

// A type made in this setup and then removed has its file deleted by FinishSetup, which returns
// the three original records in their order.
TEST_F(MchPage, AddThenRemoveThenCancelDeletesTheNewFile)
{
    Shown(0);
    AddType("Temporary", AnsiText::Message(3085));
    const std::string path = MachineTypeFile::PathOf("Temporary");
    ASSERT_TRUE(FileSystem::IsFile(path));
    ui_.AnswerMessage(UiServices::kIdYes);
    Click(DMch::kRemove);
    MachineType* result[SetupState::kMaxMachineTypes] = {};
    EXPECT_EQ(SetupState::Library().FinishSetup(result), 3);
    EXPECT_FALSE(FileSystem::Exists(path));
    EXPECT_EQ(result[0], fanuc_);
    EXPECT_EQ(result[1], heidenhain_);
    EXPECT_EQ(result[2], sinumerik_);
}

// Move up on row 0 does nothing. Move down swaps the list entries and rows and follows the moved
// type, marking the list changed but leaving machineTypesChanged at 0. Move down on the last row
// keeps it there.
TEST_F(MchPage, MoveUpAndDownSwapRowsAndEntriesButNotTheRecordByte)
{
    Shown(0);
    Click(DMch::kMoveUp);
    EXPECT_FALSE(SetupState::Library().ListChanged());
    EXPECT_EQ(Types()[0], fanuc_);

    Click(DMch::kMoveDown);
    EXPECT_EQ(Types(), (std::vector<MachineType*>{heidenhain_, fanuc_, sinumerik_}));
    EXPECT_EQ(RowName(0), "Heidenhain");
    EXPECT_EQ(RowName(1), "Fanuc");
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Current(), fanuc_);
    EXPECT_TRUE(SetupState::Library().ListChanged());
    EXPECT_EQ(Settings().machineTypesChanged, 0);

    Click(DMch::kMoveDown);
    Click(DMch::kMoveDown); // the last row stays
    EXPECT_EQ(Types()[2], fanuc_);
    EXPECT_EQ(Selected(), 2);
}

// The dialog opens with the current name selected, ready to be typed over, and it accepts the
// type's own name in another case, trimmed of blanks.
TEST_F(MchPage, RenameDialogAcceptsItsOwnNameInOtherCase)
{
    DRenameMch dialog;
    dialog.Open("Fanuc", {"Fanuc", "Heidenhain"});
    EXPECT_TRUE(dialog.Form()->edit(DRenameMch::kNameField)->hasSelectedText());
    dialog.Form()->setText(DRenameMch::kNameField, " fanuc ");
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), "fanuc");
}

} // namespace
