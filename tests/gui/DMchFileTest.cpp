// The load and save page: section LOADSAVE of the current machine type, the extension lists,
// the folders, the UNICODE switches and the machine types changed flag.
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DMchFile.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "store/MachineTypeKeys.h"

#include <QComboBox>

namespace {

enum : int {
    kDefaultExtension = 2007, kRegisterDefault = 2023, kMoreExtensions = 2008, kRegisterMore = 2024,
    kLoadFolder = 2003, kBrowseLoad = 2004, kSaveFolder = 2005, kBrowseSave = 2006, kSeparateFolders = 2022,
    kAutosave = 2012, kLineEnds = 2013, kUnicodeMessage = 1064, kUnicodePrompt = 1100, kUnicodeAlways = 1099,
    kUnicodeNever = 1101,
};

using FilePage = MachinePageFixture<DMchFile>;

// Stored load extensions "ncl, iso" are shown upper-cased and joined with commas, without blanks.
// A section with no SAVEEXT shows NC as the default extension.
TEST_F(FilePage, LoadsTheTypeWithTheExtensionsJoinedWithoutBlanks)
{
    MachineType* type = AddType("Fanuc", "[LOADSAVE]\r\nLOADEXT = ncl, iso\r\nAUTOSAVETIME = 3\r\nLINEFEEDTYPE = 6\r\n");
    Show(type);
    EXPECT_EQ(Form().text(kMoreExtensions), "NCL,ISO");
    EXPECT_EQ(Form().text(kDefaultExtension), "NC");
    ASSERT_EQ(Form().combo(kAutosave)->count(), 9);
    ASSERT_EQ(Form().combo(kLineEnds)->count(), 7);
    // A stored autosave time of 3 has no item of its own, and the list shows "Every 5 minutes". A
    // stored line end type of 6 shows "No line ends".
    EXPECT_EQ(Form().combo(kAutosave)->currentText(), "Every 5 minutes"); // text 1485 is not offered
    EXPECT_EQ(Form().combo(kLineEnds)->currentText(), "No line ends");
    // Separate folders is off, so the save folder and its Browse button start disabled.
    EXPECT_FALSE(Form().control(kSaveFolder)->isEnabled());
    EXPECT_FALSE(Form().control(kBrowseSave)->isEnabled());
}

TEST_F(FilePage, EditedControlsLandInSectionLoadSave)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    // The extension list drops dots, blanks and empty items and upper-cases the rest, storing
    // ".nc,, iso ,." as NC,ISO.
    Form().setText(kMoreExtensions, ".nc,, iso ,.");
    Form().setText(kDefaultExtension, " .Nc ");
    // Folders lose their trailing separator, and backslashes are stored as slashes: "C:\NC\Out\"
    // becomes C:/NC/Out.
    Form().setText(kLoadFolder, "/data/nc/programs/");
    Form().setText(kSaveFolder, "C:\\NC\\Out\\");
    Form().setChecked(kSeparateFolders, true);
    Form().setChecked(kRegisterDefault, false);
    Form().setChecked(kUnicodeMessage, false);
    Form().setChecked(kUnicodeAlways, true);
    Form().setCurrentIndex(kAutosave, 8);
    Form().setCurrentIndex(kLineEnds, 1);
    type->changed = false; // loading may set it
    ASSERT_TRUE(page_.SaveSettings());
    EXPECT_TRUE(type->changed);
    // Switches are stored as Yes or No, and the keys come in this order without blanks around the
    // "=".
    const std::vector<std::string> expected = {
        "AUTOSAVETIME=8", "LINEFEEDTYPE=1", "DIFFLOADSAVE=Yes", "REGDEFAULTEXT=No", "REGOTHEREXT=Yes",
        "LOADPATH=/data/nc/programs", "SAVEPATH=C:/NC/Out", "SAVEEXT=Nc", "LOADEXT=NC,ISO", "UNIMSG=No",
        "UNIPROMPT=No", "UNINEVER=No", "UNIALWAYS=Yes",
    };
    EXPECT_EQ(Section(type, "LOADSAVE"), expected);
}

// Typing e1 to e17 stores only E1 to E16, upper-cased.
TEST_F(FilePage, SeventeenExtensionsStoreTheFirstSixteen)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    std::string typed;
    for (int i = 1; i <= 17; ++i)
        typed += "e" + std::to_string(i) + (i < 17 ? "," : "");
    Form().setText(kMoreExtensions, typed);
    page_.SaveSettings();
    ASSERT_EQ(type->LOADSAVE.LOADEXT.size(), 16u);
    EXPECT_EQ(type->LOADSAVE.LOADEXT.front(), "E1");
    EXPECT_EQ(type->LOADSAVE.LOADEXT.back(), "E16");
}

TEST_F(FilePage, DefaultExtensionIsCleanedButKeepsItsCase)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // One leading dot is removed ("..h" keeps ".h"), blanks around the text and after that dot are
    // trimmed, ':' and '*' are dropped and case is kept. A 34-character name is cut to 31.
    const Case cases[] = {{".Nc", "Nc"}, {"  ", ""}, {"..h", ".h"}, {" a:b*c ", "abc"}, {". txt", "txt"},
                          {"x234567890123456789012345678901234", "x234567890123456789012345678901"}};
    for (const Case& c : cases)
        EXPECT_EQ(DMchFile::CleanDefaultExtension(c.typed), c.stored) << c.typed;
}

TEST_F(FilePage, UnicodeSwitchesExcludeEachOther)
{
    Show(AddType("Fanuc"));
    // Always and Never exclude each other: clicking one clears the other.
    Form().button(kUnicodeNever)->click();
    Form().button(kUnicodeAlways)->click();
    EXPECT_TRUE(Form().isChecked(kUnicodeAlways));
    EXPECT_FALSE(Form().isChecked(kUnicodeNever));
    Form().button(kUnicodeNever)->click();
    EXPECT_FALSE(Form().isChecked(kUnicodeAlways));
    // Turning the prompt on clears Never and disables both Always and Never. Turning it off
    // enables them again.
    Form().button(kUnicodePrompt)->click();
    EXPECT_FALSE(Form().isChecked(kUnicodeNever));
    EXPECT_FALSE(Form().control(kUnicodeAlways)->isEnabled());
    EXPECT_FALSE(Form().control(kUnicodeNever)->isEnabled());
    Form().button(kUnicodePrompt)->click();
    EXPECT_TRUE(Form().control(kUnicodeAlways)->isEnabled());
    // Separate folders enables the save folder together with its Browse button.
    Form().button(kSeparateFolders)->click();
    EXPECT_TRUE(Form().control(kSaveFolder)->isEnabled());
    EXPECT_TRUE(Form().control(kBrowseSave)->isEnabled());
}

TEST_F(FilePage, ShowingAndLeavingAlwaysMarkTheMachineTypesChanged)
{
    MachineType* type = AddType("Fanuc");
    // The counter is cleared before each step, so each 1 comes from that step alone: showing the
    // page and leaving it both set it.
    Settings().machineTypesChanged = 0;
    Show(type);
    EXPECT_EQ(Settings().machineTypesChanged, 1);
    Settings().machineTypesChanged = 0;
    page_.ShowPage(false);
    EXPECT_EQ(Settings().machineTypesChanged, 1);
}

struct KindCase {
    int basicType;
    const char* defaultExtension;
    const char* moreExtensions;
};

TEST_F(FilePage, DefaultsByBasicTypeAndCancelStoresNothing)
{
    // Each basic type has its own default extensions. The default list text keeps the blank after
    // the comma, unlike a loaded list.
    const KindCase cases[] = {{0, "NC", "NCL, ISO"}, {1, "H", "HH, HNC"}, {2, "APT", "A"}, {3, "TXT", "TEXT"}};
    for (const KindCase& c : cases) {
        MachineType* type = AddType("Type" + std::to_string(c.basicType),
                                    "[LOADSAVE]\r\nSAVEEXT = X\r\nLOADEXT = Y\r\nLOADPATH = /nc\r\nUNIPROMPT = Yes\r\n"
                                    "DIFFLOADSAVE = Yes\r\nAUTOSAVETIME = 2\r\n",
                                    c.basicType);
        const MachineType::LoadSave before = type->LOADSAVE;
        // Each case builds its own page, because each has its own type. The type is made current
        // before Create and ShowPage(true), so the page loads that type.
        DMchFile page;
        SetupState::Library().SetCurrent(type);
        page.Create(&area_);
        page.ShowPage(true);
        // RestoreDefaults fills only the form, so the type's LOADSAVE still equals the copy taken
        // before.
        page.RestoreDefaults();
        const DialogForm& form = *page.Form();
        EXPECT_EQ(form.text(kDefaultExtension), c.defaultExtension);
        EXPECT_EQ(form.text(kMoreExtensions), c.moreExtensions);
        EXPECT_EQ(form.text(kLoadFolder), "");
        EXPECT_FALSE(form.isChecked(kSeparateFolders));
        EXPECT_FALSE(form.isChecked(kUnicodePrompt));
        EXPECT_TRUE(form.isChecked(kUnicodeMessage));
        EXPECT_TRUE(form.isChecked(kRegisterDefault));
        EXPECT_TRUE(form.isChecked(kRegisterMore));
        EXPECT_EQ(form.currentIndex(kAutosave), 0);
        EXPECT_EQ(type->LOADSAVE, before);
    }
}

TEST_F(FilePage, OtherKindKeepsTheExtensionsOnDefault)
{
    MachineType* type = AddType("Odd", "[LOADSAVE]\r\nSAVEEXT = X\r\nLOADEXT = Y\r\n");
    // Basic type 9 has no default extensions. RestoreDefaults then leaves the stored X and Y in
    // place.
    type->GENERAL.BASICTYPE = 9;
    Show(type);
    page_.RestoreDefaults();
    EXPECT_EQ(Form().text(kDefaultExtension), "X");
    EXPECT_EQ(Form().text(kMoreExtensions), "Y");
}

TEST_F(FilePage, BrowsingWithoutThePickerChangesNothing)
{
    // The temporary installation has no folder picker: the field keeps its text.
    Show(AddType("Fanuc"));
    // The test installation offers no folder picker, so Browse leaves the typed folder as it is.
    Form().setText(kLoadFolder, "/data/nc");
    Form().button(kBrowseLoad)->click();
    EXPECT_EQ(Form().text(kLoadFolder), "/data/nc");
}

TEST_F(FilePage, EnablersFollowEveryChange)
{
    struct Case {
        bool separate;
        bool prompt;
    };
    // Both switches turn on and off again across these cases. The last case returns to the first.
    const Case cases[] = {{false, false}, {true, false}, {true, true}, {false, true}, {false, false}};
    Show(AddType("Fanuc"));
    for (const Case& c : cases) {
        // No clicks: the changes alone run the enablers.
        Form().setChecked(kSeparateFolders, c.separate);
        Form().setChecked(kUnicodePrompt, c.prompt);
        EXPECT_EQ(Form().control(kSaveFolder)->isEnabled(), c.separate) << c.separate;
        EXPECT_EQ(Form().control(kUnicodeAlways)->isEnabled(), !c.prompt) << c.prompt;
        EXPECT_EQ(Form().control(kUnicodeNever)->isEnabled(), !c.prompt) << c.prompt;
    }
}

TEST_F(FilePage, MarkersAndResetOfTheTextsCompareAsStored)
{
    MachineType* type = AddType("Fanuc", "[LOADSAVE]\r\nLOADEXT = iso\r\nLOADPATH = /data\r\n");
    Show(type);
    // The factory extension text depends on the type. Adding ", " leaves it equal once stored, so
    // no marker appears.
    const std::string factoryExtensions = machinetypekeys::LoadExtensions(*type);
    Form().setText(kMoreExtensions, factoryExtensions + ", "); // stored as the default
    EXPECT_EQ(SettingMarker::Of(Form().control(kMoreExtensions)), nullptr);
    Form().setText(kMoreExtensions, "iso");
    const SettingMarker* extensions = SettingMarker::Of(Form().control(kMoreExtensions));
    ASSERT_NE(extensions, nullptr);
    EXPECT_EQ(extensions->toolTip().toStdString(), "Default: \"" + factoryExtensions + "\"");
    EXPECT_EQ(SettingMarker::Of(Form().control(kDefaultExtension)), nullptr);
    // The default extension is compared after cleaning. " .NC " is stored as NC, the default, so
    // it gets no marker, while NCX does.
    Form().setText(kDefaultExtension, " .NC "); // stored as NC: the default
    EXPECT_EQ(SettingMarker::Of(Form().control(kDefaultExtension)), nullptr);
    Form().setText(kDefaultExtension, "NCX");
    EXPECT_NE(SettingMarker::Of(Form().control(kDefaultExtension)), nullptr);

    // The stored load folder /data differs from the empty default, so it is marked until it is
    // reset.
    ASSERT_NE(SettingMarker::Of(Form().control(kLoadFolder)), nullptr);
    ASSERT_TRUE(page_.ResetSetting(kLoadFolder));
    EXPECT_EQ(Form().text(kLoadFolder), "");
    EXPECT_EQ(SettingMarker::Of(Form().control(kLoadFolder)), nullptr);
    // Resetting the extensions puts back the factory text and removes the marker, leaving the
    // other settings as typed.
    ASSERT_TRUE(page_.ResetSetting(kMoreExtensions));
    EXPECT_EQ(Form().text(kMoreExtensions), factoryExtensions);
    EXPECT_EQ(SettingMarker::Of(Form().control(kMoreExtensions)), nullptr);
    EXPECT_EQ(Form().text(kDefaultExtension), "NCX") << "the other settings stay";

    // The saved extension list equals the factory text parsed, the reset folder is saved empty,
    // and the typed NCX is kept.
    page_.SaveSettings();
    EXPECT_EQ(type->LOADSAVE.LOADEXT, MachineType::ParseLoadExtensions(factoryExtensions));
    EXPECT_EQ(type->LOADSAVE.LOADPATH, "");
    EXPECT_EQ(type->LOADSAVE.SAVEEXT, "NCX");
}

} // namespace
