// Export, Import and Compare on the machine types page, and Copy from on a machine page: the
// dialogs they open, what reaches the files and the working list, and what a refusal leaves.
#include "BuildLanguage.h"
#include "MachinePageFixture.h"
#include "ModalScript.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/DChooseMch.h"
#include "Modules/EditorConfig/DCompareMch.h"
#include "Modules/EditorConfig/DMch.h"
#include "Modules/EditorConfig/DMchRenum.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/MachinePageCopyFrom.h"
#include "Modules/EditorConfig/MachineTypeArchive.h"
#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/SetupPageTable.h"
#include "Modules/EditorConfig/SetupSession.h"
#include "controls/AnsiText.h"
#include "platform/FileSystem.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
// Control id of the start field on the Renumbering page; CopyFrom tests read it with form.text and
// expect the copied RENUM.START there.
constexpr int kRenumStart = 1029;
// Message id of the Renumbering page caption; Compare must title the group holding the RENUM
// differences with this text.
constexpr std::uint32_t kRenumberingTitle = 1004;

// Snapshot of everything below folder: each entry's path maps to its bytes. Two snapshots are
// equal only when no entry was added, removed or changed, so the tests compare them before and
// after a step that must leave the files alone.
std::map<std::string, std::string> FilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // recursive_directory_iterator throws filesystem_error when folder does not exist, so callers
    // pass a folder that is already there.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string bytes;
        platform::FileSystem::ReadWhole(entry.path().string(), bytes);
        files[entry.path().string()] = bytes;
    }
    return files;
}

// The machine types page (DMch), shown over two types, Fanuc then Heidenhain, with a setup begun
// on them.
class TransferPage : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        fanuc_ = AddMachineType("Fanuc");
        heidenhain_ = AddMachineType("Heidenhain");
        // Index 0 makes Fanuc the selected type, which ExportBoth expects to find pre-checked in
        // the first row of the chooser.
        Settings().currentMachineType = 0;
        // BeginSetup comes after both AddMachineType calls so the working list holds both types
        // before the page is created and fills its list from it.
        SetupState::Library().BeginSetup();
        page_.Create(&area_);
        page_.ShowPage(true);
    }

    // The setup's working list; Import adds to it and a cancelled session takes additions back
    // out.
    const std::vector<MachineType*>& Types() { return SetupState::Library().MachineTypes(); }
    QTreeWidget* List() { return page_.List(); }
    void Click(int id) { page_.Form()->button(id)->click(); }
    // Only message requests with exactly this style count as refusals. The requests stay recorded
    // for the whole test, so a caller that runs several imports takes the difference between two
    // counts.
    std::vector<ScriptedUiServices::Request> Refusals()
    {
        std::vector<ScriptedUiServices::Request> refusals;
        for (const auto& request : ui_.RequestsOf(ScriptedUiServices::Kind::Message))
            if (request.style == 0x2010)
                refusals.push_back(request);
        return refusals;
    }
    // Exports both types into file through the dialogs.
    void ExportBoth(const std::string& file)
    {
        ModalScript script;
        // The chooser opens with only the selected type checked; checking the second row before
        // OnOk exports both types into one file.
        script.Then([](QDialog& dialog) {
            auto& choose = static_cast<DChooseMch&>(dialog);
            QTreeWidget* rows = choose.Form()->list(DChooseMch::kChecks);
            ASSERT_EQ(rows->topLevelItemCount(), 2);
            EXPECT_EQ(rows->topLevelItem(0)->checkState(0), Qt::Checked); // the selected type
            EXPECT_EQ(rows->topLevelItem(1)->checkState(0), Qt::Unchecked);
            rows->topLevelItem(1)->setCheckState(0, Qt::Checked);
            choose.OnOk();
        });
        // The answer is queued before the click, since the click opens the modal chooser and the
        // export then asks the scripted services for a file name.
        ui_.AnswerOpenFile(QString::fromStdString(file));
        Click(DMch::kExport);
        // Exactly one modal dialog came up; the file name went through ui_, not through a dialog.
        EXPECT_EQ(script.Seen(), std::vector<std::string>{"DChooseMch"});
    }

    QWidget area_; // the page's parent: made first, gone last
    DMch page_;
    MachineType* fanuc_ = nullptr;
    MachineType* heidenhain_ = nullptr;
};

TEST_F(TransferPage, ExportedTypesImportOverTakenNamesUnderTheNamesGiven)
{
    const std::string file = temp_.File("types.zip");
    ExportBoth(file);
    ASSERT_TRUE(fs::exists(file));
    // The export asked for a file exactly once, and that request is of the OpenFile kind.
    const auto save = ui_.RequestsOf(ScriptedUiServices::Kind::OpenFile);
    ASSERT_EQ(save.size(), 1u);

    // Both names are taken here: the first gets a typed name, the second keeps the free name
    // the dialog offers.
    ModalScript script;
    // The first rename dialog names the clashing type in its title; the typed name replaces the
    // proposed one.
    script.Then([](QDialog& dialog) {
        auto& rename = static_cast<DRenameMch&>(dialog);
        EXPECT_TRUE(rename.windowTitle().contains("Fanuc"));
        rename.Form()->setText(DRenameMch::kNameField, "Fanuc from home");
        rename.OnOk();
    });
    // The second dialog proposes a free name, the taken name with " (2)" added, which is accepted
    // unchanged.
    script.Then([](QDialog& dialog) {
        auto& rename = static_cast<DRenameMch&>(dialog);
        EXPECT_EQ(rename.Form()->text(DRenameMch::kNameField), "Heidenhain (2)");
        rename.OnOk();
    });
    ui_.AnswerOpenFile(QString::fromStdString(file));
    Click(DMch::kImport);
    EXPECT_EQ(script.Seen(), (std::vector<std::string>{"DRenameMch", "DRenameMch"}));
    EXPECT_TRUE(Refusals().empty());

    // Import adds both types to the working list and to the page's tree, at positions 1 and 2,
    // right after Fanuc at 0.
    ASSERT_EQ(Types().size(), 4u);
    EXPECT_EQ(Types()[1]->GENERAL.DESCRIPTION, "Fanuc from home");
    EXPECT_EQ(Types()[2]->GENERAL.DESCRIPTION, "Heidenhain (2)");
    EXPECT_EQ(AnsiText::FromQString(List()->topLevelItem(1)->text(0)), "Fanuc from home");
    EXPECT_EQ(AnsiText::FromQString(List()->topLevelItem(2)->text(0)), "Heidenhain (2)");
    // The first imported type becomes current, and the list selection follows it to row 1.
    EXPECT_EQ(SetupState::Library().Current(), Types()[1]);
    EXPECT_EQ(page_.Form()->currentIndex(DMch::kList), 1);
    // The file path and TYPENAME come from the new name, so the import does not share a file with
    // Fanuc.
    EXPECT_EQ(std::string(Types()[1]->Path()), MachineTypeFile::PathOf("Fanuc from home"));
    EXPECT_TRUE(Types()[1]->loaded);
    EXPECT_NE(Types()[1]->GENERAL.TYPENAME, fanuc_->GENERAL.TYPENAME);
    EXPECT_TRUE(SetupState::Library().ListChanged());
}

TEST_F(TransferPage, RefusedOrCancelledImportLeavesListAndFilesAlone)
{
    const std::string file = temp_.File("types.zip");
    ExportBoth(file);
    // The first 300 bytes of a real archive: the file exists and can be opened, but cannot be read
    // as a complete archive.
    temp_.Write("cut.zip", temp_.Read("types.zip").substr(0, 300));
    // Taken once after the export; every case below must leave the type files exactly as they are
    // here.
    const auto before = FilesBelow(Install() + "/Types");

    const struct {
        const char* what;
        std::string file;
        std::size_t refusals;
    } cases[] = {
        {"damaged archive", temp_.File("cut.zip"), 1},
        {"new name cancelled", file, 0}, // the script cancels the name dialog
        {"no such file", temp_.File("missing.zip"), 1},
    };
    for (const auto& c : cases) {
        // A script with no steps rejects every modal window it meets, which is how the rename
        // dialog gets cancelled in the second case.
        ModalScript script; // cancels every dialog
        // Refusals from earlier cases are still recorded, so each case counts only what its own
        // import added.
        const std::size_t refusalsBefore = Refusals().size();
        ui_.AnswerOpenFile(QString::fromStdString(c.file));
        Click(DMch::kImport);
        EXPECT_EQ(Refusals().size() - refusalsBefore, c.refusals) << c.what;
        EXPECT_EQ(Types().size(), 2u) << c.what;
        EXPECT_EQ(List()->topLevelItemCount(), 2) << c.what;
        EXPECT_EQ(FilesBelow(Install() + "/Types"), before) << c.what;
    }
    // The damaged archive and the missing file give one refusal each; the first must carry exactly
    // the text Describe builds for a Damaged refusal.
    const auto refusals = Refusals();
    ASSERT_EQ(refusals.size(), 2u);
    MachineTypeArchive::Result damaged = MachineTypeArchive::Refuse(MachineTypeArchive::Problem::Damaged);
    EXPECT_EQ(refusals[0].text.toStdString(), AnsiText::ToQString(MachineTypeArchive::Describe(damaged)).toStdString());
}

TEST_F(TransferPage, CancelOfTheSetupTakesAnImportBackWithItsFiveAxisMachines)
{
    // Fanuc refers to a five-axis machine, so exporting it has to carry that machine along.
    fanuc_->INSPECT.CFG5AXIS = "1$Head$1$1$1$0$1$-1$0$0$-150$180$0$1$1$2$0$0$1$0$0$0$-99999$99999$0$0$1$0";
    const std::string file = temp_.File("types.zip");
    std::filesystem::create_directories(Install() + "/Types");
    // The install's five-axis file holds the machine while exporting, so the archive gets it.
    temp_.Write(std::string(kTitle) + "/Types/User5Axis.cfg",
                "1$Head$1$1$1$0.0000000$1.0000000$-1.0000000$0.0000000$0.0000000$-150.0000000$180.0000000$"
                "0.0000000$1$1$2$0.0000000$0.0000000$1.0000000$0.0000000$0.0000000$0.0000000$-99999.0000000$"
                "99999.0000000$0.0000000$0.0000000$1.0000000$0\r\n");
    ExportBoth(file);
    // Emptied before the snapshot, so the import's restoring of the machine shows up as a file
    // change that Cancel must take back.
    temp_.Write(std::string(kTitle) + "/Types/User5Axis.cfg", ""); // the machine is not known here
    const auto before = FilesBelow(Install() + "/Types");

    // The session is opened before the import, so its Cancel covers both the list and the files
    // the import writes.
    SetupSession session(SetupState::Library());
    ModalScript script;
    // Both names are taken, so two rename dialogs come up; OK on each keeps the proposed free
    // names.
    for (int i = 0; i < 2; ++i)
        script.Then([](QDialog& dialog) { static_cast<DRenameMch&>(dialog).OnOk(); });
    ui_.AnswerOpenFile(QString::fromStdString(file));
    Click(DMch::kImport);
    ASSERT_EQ(Types().size(), 4u);
    EXPECT_NE(FilesBelow(Install() + "/Types"), before);
    EXPECT_NE(temp_.Read(std::string(kTitle) + "/Types/User5Axis.cfg"), "");

    // Cancel returns true, drops both imported types and restores every file below Types, the
    // five-axis file included, to the snapshot.
    EXPECT_TRUE(session.Cancel());
    EXPECT_EQ(Types().size(), 2u);
    EXPECT_EQ(FilesBelow(Install() + "/Types"), before);
}

TEST_F(TransferPage, CompareListsTheDifferencesUnderTheirPageAndJumpsOnDoubleClick)
{
    // Heidenhain differs from Fanuc in exactly two RENUM keys; Fanuc's 0 and "N" appear in the
    // first value column below.
    heidenhain_->RENUM.START = 10;
    heidenhain_->RENUM.PRECEEDESTR = "O";
    bool accepted = false;
    ModalScript script;
    script.Then([](QDialog& dialog) {
        auto& choose = static_cast<DChooseMch&>(dialog);
        // With two types in the list, the choice offers one entry, Heidenhain.
        EXPECT_EQ(choose.Form()->combo(DChooseMch::kChoice)->count(), 1); // every type but the selected one
        choose.OnOk();
    });
    // Captured by reference so the step can report whether the dialog was accepted.
    script.Then([&](QDialog& dialog) {
        auto& compare = static_cast<DCompareMch&>(dialog);
        QTreeWidget* list = compare.Form()->list(DCompareMch::kList);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        QTreeWidgetItem* group = list->topLevelItem(0);
        EXPECT_EQ(group->text(0), AnsiText::Message(kRenumberingTitle));
        ASSERT_EQ(group->childCount(), 2);
        // Rows are keyed by their tooltip, "[SECTION] KEY"; column 1 holds the selected type's
        // value and column 2 the chosen type's.
        std::map<std::string, std::pair<std::string, std::string>> rows;
        for (int i = 0; i < group->childCount(); ++i)
            rows[group->child(i)->toolTip(0).toStdString()] = {group->child(i)->text(1).toStdString(),
                                                            group->child(i)->text(2).toStdString()};
        EXPECT_EQ(rows["[RENUM] START"], (std::pair<std::string, std::string>{"0", "10"}));
        EXPECT_EQ(rows["[RENUM] PRECEEDESTR"], (std::pair<std::string, std::string>{"N", "O"}));
        // A double-click on a difference row accepts the dialog and names the page to show; the
        // result is read here, while the dialog is still alive.
        list->setCurrentItem(group->child(0));
        emit list->itemDoubleClicked(group->child(0), 0);
        accepted = compare.result() == QDialog::Accepted;
        EXPECT_EQ(compare.PageToShow(), "DMchRenum");
    });
    Click(DMch::kCompare);
    EXPECT_EQ(script.Seen(), (std::vector<std::string>{"DChooseMch", "DCompareMch"}));
    EXPECT_TRUE(accepted);
}

TEST_F(TransferPage, CompareNamesEachSettingByItsPageCaptionInEnglishAndGerman)
{
    // Four keys on four different pages are made to differ; the check for exactly four rows shows
    // that nothing else differs.
    heidenhain_->MACHINETYPE.BLOCKSKIP = "#";
    heidenhain_->FILECOMPARE.SINGLESTEP = !fanuc_->FILECOMPARE.SINGLESTEP;
    heidenhain_->TOOLLIST.SORT = !fanuc_->TOOLLIST.SORT;
    ASSERT_GT(heidenhain_->colorTable.entries.size(), 3u);
    // XOR with 0x0000FF flips the low byte of colour entry 3, so its value surely differs; that
    // entry's key is FIXCOLOR3.
    heidenhain_->colorTable.entries[3].value ^= 0x0000FF; // named as the colour list names its role
    struct Case {
        const char* language;
        const char* tip; // the key, as the tip shows it
        const char* pageClass;
        const char* caption; // the page's caption for the setting (UTF-8); null: the key
        int control;
    };
    const Case cases[] = {
        {"us", "[MACHINETYPE] BLOCKSKIP", "DMchMachine", "Block skip", 1026},
        {"us", "[FILECOMPARE] SINGLESTEP", "DMchFilecompare", "Single line step", 0},
        {"us", "[TOOLLIST] SORT", "DMchToollist", "Sort tool list", 0},
        {"us", "[GLOBALCOLORLIST] FIXCOLOR3", "DMchColors", "Block numbers", 0},
        {"de", "[MACHINETYPE] BLOCKSKIP", "DMchMachine", "Satzunterdrückung", 1026},
        {"de", "[FILECOMPARE] SINGLESTEP", "DMchFilecompare", "Zeilenweise fortschalten", 0},
        {"de", "[TOOLLIST] SORT", "DMchToollist", "Werkzeugliste sortieren", 0},
        {"de", "[GLOBALCOLORLIST] FIXCOLOR3", "DMchColors", "Satznummern", 0},
    };
    // Finds the caption of the page class in SetupPageTable; an unknown class gives an empty
    // string, which fails the group comparison.
    const auto pageTitle = [](const std::string& pageClass) {
        for (const SetupPageRow& row : SetupPageTable())
            if (pageClass == row.pageClass)
                return AnsiText::Message(row.title);
        return QString();
    };
    // Each pass binds one message language, and both group titles and row names are expected in
    // it.
    BuildLanguage language;
    for (const char* code : {"us", "de"}) {
        SCOPED_TRACE(code);
        language.Bind(code);
        struct Shown {
            QString group, name;
            std::string page;
        };
        std::map<std::string, Shown> shown; // by tip
        std::pair<std::string, int> jumped;
        std::vector<int> jumpedEntries; // the colour role's row, then none for block skip
        ModalScript script;
        script.Then([](QDialog& dialog) { static_cast<DChooseMch&>(dialog).OnOk(); });
        script.Then([&](QDialog& dialog) {
            auto& compare = static_cast<DCompareMch&>(dialog);
            QTreeWidget* list = compare.Form()->list(DCompareMch::kList);
            QTreeWidgetItem* blockSkip = nullptr;
            QTreeWidgetItem* blockNumbers = nullptr;
            // Every row of every group is recorded by its tip; a tip seen twice would mean one key
            // listed under two pages.
            for (int g = 0; g < list->topLevelItemCount(); ++g) {
                QTreeWidgetItem* group = list->topLevelItem(g);
                for (int i = 0; i < group->childCount(); ++i) {
                    QTreeWidgetItem* row = group->child(i);
                    const std::string tip = row->toolTip(0).toStdString();
                    EXPECT_FALSE(shown.contains(tip)) << tip;
                    // The group's UserRole data holds the class name of the page the group belongs
                    // to.
                    shown[tip] = {group->text(0), row->text(0), group->data(0, Qt::UserRole).toString().toStdString()};
                    if (tip == "[MACHINETYPE] BLOCKSKIP")
                        blockSkip = row;
                    if (tip == "[GLOBALCOLORLIST] FIXCOLOR3")
                        blockNumbers = row;
                }
            }
            ASSERT_NE(blockSkip, nullptr);
            ASSERT_NE(blockNumbers, nullptr);
            // The colour row is double-clicked first, then block skip. EntryToShow is read after
            // each one, while PageToShow and ControlToShow are read only once, so they must come
            // from block skip, the last row.
            for (QTreeWidgetItem* row : {blockNumbers, blockSkip}) {
                list->setCurrentItem(row);
                emit list->itemDoubleClicked(row, 0);
                jumpedEntries.push_back(compare.EntryToShow());
            }
            jumped = {compare.PageToShow(), compare.ControlToShow()};
        });
        Click(DMch::kCompare);
        ASSERT_EQ(script.Seen(), (std::vector<std::string>{"DChooseMch", "DCompareMch"}));
        EXPECT_EQ(shown.size(), 4u); // exactly the keys that differ
        for (const Case& c : cases) {
            if (std::string(c.language) != code)
                continue;
            SCOPED_TRACE(c.tip);
            ASSERT_TRUE(shown.contains(c.tip));
            const Shown& row = shown[c.tip];
            EXPECT_EQ(row.page, c.pageClass);
            EXPECT_EQ(row.group, pageTitle(c.pageClass));
            // The key is the part after the space: "[MACHINETYPE] BLOCKSKIP" gives "BLOCKSKIP",
            // the expected name when a case has no caption.
            const std::string key = std::string(c.tip).substr(std::string(c.tip).find(' ') + 1);
            EXPECT_EQ(row.name, c.caption ? QString::fromUtf8(c.caption) : QString::fromStdString(key));
        }
        EXPECT_EQ(jumped, (std::pair<std::string, int>{"DMchMachine", 1026}));
        // The colour row jumps to entry 3 of the colour list; block skip carries no entry, so it
        // gives -1.
        EXPECT_EQ(jumpedEntries, (std::vector<int>{3, -1}));
    }
}

TEST_F(TransferPage, ButtonsFollowTheSelectionAndTheListSize)
{
    EXPECT_TRUE(page_.Form()->control(DMch::kExport)->isEnabled());
    EXPECT_TRUE(page_.Form()->control(DMch::kImport)->isEnabled());
    EXPECT_TRUE(page_.Form()->control(DMch::kCompare)->isEnabled());
    // With -1 passed, Export, Import and Compare are all disabled.
    page_.EnableButtons(-1);
    EXPECT_FALSE(page_.Form()->control(DMch::kExport)->isEnabled());
    EXPECT_FALSE(page_.Form()->control(DMch::kImport)->isEnabled());
    EXPECT_FALSE(page_.Form()->control(DMch::kCompare)->isEnabled());
}

using CopyFromPage = MachinePageFixture<DMchRenum>;

TEST_F(CopyFromPage, FillsThePageFromAnotherTypeAndStoresOnlyWhenLeft)
{
    // Added before Begin, so the source type is already in the list when Begin starts the setup on
    // Fanuc and makes Fanuc current.
    MachineType* source = AddMachineType("Heidenhain");
    source->RENUM.START = 500;
    source->RENUM.PRECEEDESTR = "O";
    source->RENUM.AUTOINDENT = false;
    const MachineType::Renum sourceBefore = source->RENUM;
    Begin("Fanuc");
    DialogForm& form = Shown();
    const MachineType::Renum before = type_->RENUM;
    // The two records must differ, or the copy could not be seen on the page.
    ASSERT_NE(before, sourceBefore);

    auto* button = page_.template findChild<QPushButton*>(MachinePageCopyFrom::kButtonName);
    ASSERT_NE(button, nullptr);
    ModalScript script;
    script.Then([](QDialog& dialog) {
        auto& choose = static_cast<DChooseMch&>(dialog);
        // The chooser offers the other type, Heidenhain, as its current choice.
        EXPECT_EQ(AnsiText::FromQString(choose.Form()->combo(DChooseMch::kChoice)->currentText()), "Heidenhain");
        choose.OnOk();
    });
    button->click();
    EXPECT_EQ(script.Seen(), std::vector<std::string>{"DChooseMch"});
    // The page's fields show the source's values, while the current type and its stored RENUM are
    // unchanged.
    EXPECT_EQ(form.text(kRenumStart), "500");
    EXPECT_EQ(SetupState::Library().Current(), type_);
    EXPECT_EQ(type_->RENUM, before); // nothing stored yet: Cancel would drop it

    page_.ShowPage(false); // leaving the page stores its controls into the current type
    EXPECT_EQ(type_->RENUM, sourceBefore);
    // Copying reads the source type but does not change it.
    EXPECT_EQ(source->RENUM, sourceBefore);
}

TEST_F(CopyFromPage, CancelledChoiceChangesNothing)
{
    // Begin adds Fanuc and makes it current; the page then shows Fanuc's start value, whatever it
    // is.
    AddMachineType("Heidenhain")->RENUM.START = 500;
    Begin("Fanuc");
    DialogForm& form = Shown();
    const std::string shown = form.text(kRenumStart);
    // With no steps queued, the script rejects the chooser, so the page keeps what it showed.
    ModalScript script; // cancels the choice
    page_.template findChild<QPushButton*>(MachinePageCopyFrom::kButtonName)->click();
    EXPECT_EQ(form.text(kRenumStart), shown);
}

} // namespace
