// The modules page: the module switches and their rules, the password in the record and as hex
// in the global settings file, and moving the machine-type folder.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DPlugingSelect.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "store/IniFile.h"
#include "store/NormalizePath.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <fstream>

#include <filesystem>

namespace {

// Control ids of the modules page's form.
enum : int {
    kVaultra = 1021,
    kClient = 1026,
    kBackplot = 1027,
    kSolid = 1032,
    kMathFunctions = 1030,
    kFileCompare = 1029,
    kDnc = 1028,
    kMiniCad = 1031,
    kMazakView = 1033,
    kPasswordField = 1052,
    kTypesFolder = 1124,
    kBrowse = 1125,
};

// Ties a switch control to its byte member of EcSettings (through a pointer to member) and to its
// key in the SYSTEM section, so one loop can check the form, the record and the file together.
struct SwitchRow {
    int control;
    std::uint8_t EcSettings::*field;
    const char* key;
};
constexpr SwitchRow kSwitchRows[] = {
    {kVaultra, &EcSettings::DISABLEVAULTRA, "DISABLEVAULTRA"},
    {kClient, &EcSettings::DISABLEVIZIVI, "DISABLEVIZIVI"},
    {kBackplot, &EcSettings::DISABLEBACKPLOT, "DISABLEBACKPLOT"},
    {kSolid, &EcSettings::DISABLESOLID, "DISABLESOLID"},
    {kFileCompare, &EcSettings::DISABLEFILECOMP, "DISABLEFILECOMP"},
    {kMathFunctions, &EcSettings::DISABLEMATHFUNC, "DISABLEMATHFUNC"},
    {kDnc, &EcSettings::DISABLEDNC, "DISABLEDNC"},
    {kMiniCad, &EcSettings::DISABLEMINICAD, "DISABLEMINICAD"},
    {kMazakView, &EcSettings::DISABLEMAZAKVIEW, "DISABLEMAZAKVIEW"},
};

// Fixture that creates the modules page inside area_; unlike the tool list fixture, it makes no
// machine type current.
class ModulesPage : public SetupFixture {
protected:
    DPlugingSelect& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return page_;
    }
    DialogForm& Form() { return *page_.Form(); }
    std::string SettingsPath() const { return Install() + "/Cfg/VELMO.INI"; }
    // Reads a key from the global settings file; "(missing)" marks a key that was never written,
    // and the 1100-byte buffer bounds the longest value read.
    std::string Stored(const char* section, const char* key) const
    {
        char value[1100] = {};
        ReadIniValue(section, key, "(missing)", value, sizeof value, SettingsPath().c_str());
        return value;
    }
    // Flag in the setup state that a save sets when it changes something that needs a restart.
    bool RestartNotice() const { return SetupState::Library().RestartNotice(); }
    // A file in the current machine-type folder.
    static void WriteTypeFile(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path path = MakePath("Types/" + relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }

    QWidget area_;
    DPlugingSelect page_;
};

// A checked switch means the module is disabled: DISABLEDNC = 1 loads checked. After saving, only
// MiniCad and MazakView hold 1 and "Yes", and every other row holds 0 and "No".
TEST_F(ModulesPage, SwitchesAndPasswordGoIntoTheRecordAndTheFile)
{
    Settings().DISABLEDNC = 1;
    Shown();
    EXPECT_TRUE(Form().isChecked(kDnc));
    EXPECT_FALSE(Form().isChecked(kMiniCad));
    Form().setChecked(kDnc, false);
    Form().setChecked(kMiniCad, true);
    Form().setChecked(kMazakView, true);
    Form().setText(kPasswordField, "  secret 7 ");
    page_.SaveSettings();

    EXPECT_TRUE(RestartNotice());
    for (const SwitchRow& row : kSwitchRows) {
        const bool on = row.control == kMiniCad || row.control == kMazakView;
        EXPECT_EQ(Settings().*row.field, on ? 1 : 0) << row.key;
        EXPECT_EQ(Stored("SYSTEM", row.key), on ? "Yes" : "No") << row.key;
    }
    // The typed "  secret 7 " is trimmed and upper-cased before it is stored.
    EXPECT_STREQ(Settings().PASSWORD, "SECRET 7");
    // Each byte becomes two hex digits, so the 8 characters give 16 digits, and the trimmed
    // trailing space does not appear.
    EXPECT_EQ(Stored("SYSTEM", "PASSWORD"), "5345435245542037"); // the bytes of "SECRET 7"
}

// StoredPassword trims both ends and upper-cases the rest. A 19-letter entry is cut to its first
// 15 letters, and only spaces give an empty result.
TEST_F(ModulesPage, PasswordIsStoredTrimmedUpperCaseAndAtMostFifteenCharacters)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {" abc ", "ABC"},
        {"abcdefghijklmnopqrs", "ABCDEFGHIJKLMNO"},
        {"              x", "X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DPlugingSelect::StoredPassword(c.typed), c.stored) << c.typed;

    // Clearing the field over an old "OLD" stores an empty password in both the record and the
    // file, instead of keeping the old one.
    GString::CopyBounded(Settings().PASSWORD, "OLD", sizeof Settings().PASSWORD);
    Shown();
    EXPECT_EQ(Form().edit(kPasswordField)->echoMode(), QLineEdit::Password); // never shown in the clear
    Form().setText(kPasswordField, "");
    page_.SaveSettings();
    EXPECT_STREQ(Settings().PASSWORD, "");
    EXPECT_EQ(Stored("SYSTEM", "PASSWORD"), "");
}

// The password and the types folder are settings like the others: marked, reset alone. The
// password's mark tells only that one is set, never the password itself.
TEST_F(ModulesPage, PasswordAndFolderAreMarkedAndResetAloneWithoutShowingThePassword)
{
    // A password and a custom types folder both differ from the factory state, so both are marked.
    // The password's tooltip is checked not to contain "HUSH42" in any letter case.
    GString::CopyBounded(Settings().PASSWORD, "HUSH42", sizeof Settings().PASSWORD);
    Settings().globalSettings.WriteString("GLOBAL", "TYPESDIR", temp_.File("types").c_str());
    Shown();
    EXPECT_TRUE(page_.SettingDiffers(kPasswordField));
    EXPECT_TRUE(page_.SettingDiffers(kTypesFolder));
    const SettingMarker* marker = SettingMarker::Of(Form().control(kPasswordField));
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->toolTip().contains("HUSH42", Qt::CaseInsensitive)) << marker->toolTip().toStdString();

    // Reset empties only the password field and removes its mark; the record keeps "HUSH42" until
    // SaveSettings stores the empty value.
    ASSERT_TRUE(page_.ResetSetting(kPasswordField));
    EXPECT_EQ(Form().text(kPasswordField), "");
    EXPECT_EQ(SettingMarker::Of(Form().control(kPasswordField)), nullptr);
    EXPECT_EQ(Form().text(kTypesFolder), temp_.File("types")) << "only that setting";
    EXPECT_STREQ(Settings().PASSWORD, "HUSH42") << "nothing stored before OK";
    page_.SaveSettings();
    EXPECT_STREQ(Settings().PASSWORD, "");
    EXPECT_EQ(Stored("SYSTEM", "PASSWORD"), "");
}

// Saving without an edit stores "A1 B2" as it is (already trimmed and upper case), so the file
// holds 10 hex digits for its 5 bytes.
TEST_F(ModulesPage, UnchangedPasswordIsStoredAgainByteForByte)
{
    GString::CopyBounded(Settings().PASSWORD, "A1 B2", sizeof Settings().PASSWORD);
    Shown();
    page_.SaveSettings();
    EXPECT_STREQ(Settings().PASSWORD, "A1 B2");
    EXPECT_EQ(Stored("SYSTEM", "PASSWORD"), "4131204232");
}

// File compare is enabled only while the vaultra switch is checked, and solid only while the
// backplot switch is unchecked; UpdateControls applies this after each pair of settings.
TEST_F(ModulesPage, EnablingRules)
{
    Shown();
    const struct {
        bool vaultra;
        bool backplot;
        bool fileCompareEnabled;
        bool solidEnabled;
    } cases[] = {{false, false, false, true}, {true, false, true, true}, {false, true, false, false},
                 {true, true, true, false}};
    for (const auto& c : cases) {
        Form().setChecked(kVaultra, c.vaultra);
        Form().setChecked(kBackplot, c.backplot);
        page_.UpdateControls();
        EXPECT_EQ(Form().control(kFileCompare)->isEnabled(), c.fileCompareEnabled);
        EXPECT_EQ(Form().control(kSolid)->isEnabled(), c.solidEnabled);
    }
    // A click on the backplot switch disables the solid switch without changing its state.
    Form().setChecked(kBackplot, false);
    page_.UpdateControls();
    Form().setChecked(kSolid, false);
    Form().button(kBackplot)->click();
    EXPECT_FALSE(Form().control(kSolid)->isEnabled());
    EXPECT_FALSE(Form().isChecked(kSolid));
    // The click toggles vaultra, and file compare follows the new state, whichever it is.
    Form().button(kVaultra)->click();
    EXPECT_EQ(Form().control(kFileCompare)->isEnabled(), Form().isChecked(kVaultra));
}

// The enablers are rows: a change alone (no click, no call) runs them, and so does a reset.
TEST_F(ModulesPage, EnablersFollowEveryChange)
{
    // The steps run in order on one page, so each expectation depends on the steps before it.
    // Resetting vaultra unchecks it and disables file compare, while backplot is still checked, so
    // solid stays disabled until backplot is reset too.
    Shown();
    struct Step {
        const char* what;
        void (*apply)(DPlugingSelect& page);
        bool fileCompareEnabled;
        bool solidEnabled;
    };
    const Step steps[] = {
        {"database disabled", [](DPlugingSelect& page) { page.Form()->setChecked(kVaultra, true); }, true, true},
        {"backplot disabled", [](DPlugingSelect& page) { page.Form()->setChecked(kBackplot, true); }, true, false},
        {"database reset", [](DPlugingSelect& page) { page.ResetSetting(kVaultra); }, false, false},
        {"backplot reset", [](DPlugingSelect& page) { page.ResetSetting(kBackplot); }, false, true},
        {"both disabled", [](DPlugingSelect& page) {
             page.Form()->setChecked(kVaultra, true);
             page.Form()->setChecked(kBackplot, true);
         }, true, false},
        {"Default", [](DPlugingSelect& page) { page.RestoreDefaults(); }, false, true},
    };
    for (const Step& step : steps) {
        step.apply(page_);
        EXPECT_EQ(Form().control(kFileCompare)->isEnabled(), step.fileCompareEnabled) << step.what;
        EXPECT_EQ(Form().control(kSolid)->isEnabled(), step.solidEnabled) << step.what;
        // The two controls that drive the rules are never disabled by them.
        EXPECT_TRUE(Form().control(kVaultra)->isEnabled()) << step.what;
        EXPECT_TRUE(Form().control(kBackplot)->isEnabled()) << step.what;
    }
}

// With DISABLEBACKPLOT = 1 the solid switch shows checked although DISABLESOLID is 0. Saving
// unchanged stores that shown state as 1 and still sets no restart notice, while checking the
// client switch does set one.
TEST_F(ModulesPage, SolidShowsCheckedWhileTheBackplotIsOffAndSavingUnchangedSetsNoNotice)
{
    Settings().DISABLEBACKPLOT = 1;
    Shown();
    EXPECT_TRUE(Form().isChecked(kSolid));
    page_.SaveSettings();
    EXPECT_FALSE(RestartNotice());
    EXPECT_EQ(Settings().DISABLESOLID, 1);

    Form().setChecked(kClient, true);
    page_.SaveSettings();
    EXPECT_TRUE(RestartNotice());
}

// Every switch starts at 1. RestoreDefaults unchecks them all in the form only, keeps the password
// and folder fields, and leaves the record, the settings file and the restart notice untouched.
TEST_F(ModulesPage, DefaultClearsTheSwitchesKeepsPasswordAndFolderAndStoresNothing)
{
    for (const SwitchRow& row : kSwitchRows)
        Settings().*row.field = 1;
    GString::CopyBounded(Settings().PASSWORD, "KEEP", sizeof Settings().PASSWORD);
    Settings().globalSettings.WriteString("GLOBAL", "TYPESDIR", temp_.File("types").c_str());
    Shown();
    // Snapshot of the file before RestoreDefaults, compared afterwards to show the call wrote
    // nothing.
    const std::string before = temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI");
    page_.RestoreDefaults();
    for (const SwitchRow& row : kSwitchRows) {
        EXPECT_FALSE(Form().isChecked(row.control)) << row.key;
        EXPECT_EQ(Settings().*row.field, 1) << row.key;
    }
    EXPECT_EQ(Form().text(kPasswordField), "KEEP");
    EXPECT_EQ(Form().text(kTypesFolder), temp_.File("types"));
    // Cancel: the page is not asked to save.
    EXPECT_EQ(temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"), before);
    EXPECT_FALSE(RestartNotice());
}

// With only Create called, SaveSettings stores nothing: the record keeps "KEEP" and the file has
// no PASSWORD key at all.
TEST_F(ModulesPage, NeverShownPageStoresNothing)
{
    GString::CopyBounded(Settings().PASSWORD, "KEEP", sizeof Settings().PASSWORD);
    page_.Create(&area_);
    page_.SaveSettings();
    EXPECT_STREQ(Settings().PASSWORD, "KEEP");
    EXPECT_EQ(Stored("SYSTEM", "PASSWORD"), "(missing)");
}

// The new folder already holds its own Mill.MAC. Saving keeps that file, copies the others
// including the Gfx subfolder, leaves the old files in place, stores the folder without the typed
// "//", and makes MakePath resolve there.
TEST_F(ModulesPage, NewTypesFolderReceivesCopiesOfTheFilesAndTheSetting)
{
    const std::string oldFolder = MakePath("Types");
    WriteTypeFile("Mill.MAC", "[GENERAL]\r\nDESCRIPTION = Mill\r\n");
    WriteTypeFile("Gfx/Mill.png", "picture");
    const std::string newFolder = temp_.File("shared/types");
    std::filesystem::create_directories(newFolder);
    std::ofstream(newFolder + "/Mill.MAC") << "theirs";

    Shown();
    EXPECT_EQ(Form().text(kTypesFolder), "");
    Form().setText(kTypesFolder, newFolder + "//");
    page_.SaveSettings();

    EXPECT_TRUE(RestartNotice());
    EXPECT_EQ(Stored("GLOBAL", "TYPESDIR"), newFolder);
    EXPECT_EQ(temp_.Read("shared/types/Mill.MAC"), "theirs"); // files already there are kept
    EXPECT_EQ(temp_.Read("shared/types/Gfx/Mill.png"), "picture");
    EXPECT_TRUE(std::filesystem::exists(oldFolder + "/Mill.MAC")); // copied, not moved
    EXPECT_EQ(MakePath("Types"), newFolder);
}

// The same folder with a trailing "/" compares equal to the stored one, so no restart notice is
// set and the stored value is unchanged.
TEST_F(ModulesPage, SameTypesFolderWithTrailingSeparatorIsUnchanged)
{
    const std::string folder = temp_.File("types");
    std::filesystem::create_directories(folder);
    Settings().globalSettings.WriteString("GLOBAL", "TYPESDIR", folder.c_str());
    Shown();
    Form().setText(kTypesFolder, folder + "/");
    page_.SaveSettings();
    EXPECT_FALSE(RestartNotice());
    EXPECT_EQ(Stored("GLOBAL", "TYPESDIR"), folder);
}

// Because the copy fails, TYPESDIR stays empty, no notice is set and MakePath still gives the old
// folder.
TEST_F(ModulesPage, FailedCopyKeepsTheOldFolder)
{
    WriteTypeFile("Mill.MAC", "[GENERAL]\r\n");
    const std::string oldFolder = MakePath("Types");
    // A file where the new folder should be: the folder cannot be made, nothing can be copied.
    temp_.Write("blocked", "not a folder");
    Shown();
    Form().setText(kTypesFolder, temp_.File("blocked"));
    page_.SaveSettings();
    EXPECT_FALSE(RestartNotice());
    EXPECT_EQ(Stored("GLOBAL", "TYPESDIR"), "");
    EXPECT_EQ(MakePath("Types"), oldFolder);
}

// An emptied field stores an empty TYPESDIR and brings the custom folder's files into the default
// folder below the configuration root, with a restart notice.
TEST_F(ModulesPage, EmptiedFolderMovesTheFilesBackBelowTheConfigurationRoot)
{
    const std::string defaultFolder = MakePath("Types");
    const std::string folder = temp_.File("elsewhere");
    std::filesystem::create_directories(folder);
    Settings().globalSettings.WriteString("GLOBAL", "TYPESDIR", folder.c_str());
    std::ofstream(folder + "/Drill.MAC") << "drill";
    Shown();
    Form().setText(kTypesFolder, "");
    page_.SaveSettings();
    EXPECT_TRUE(RestartNotice());
    EXPECT_EQ(Stored("GLOBAL", "TYPESDIR"), "");
    EXPECT_TRUE(std::filesystem::exists(defaultFolder + "/Drill.MAC"));
}

TEST_F(ModulesPage, BrowseWithoutThePickerReportsItAndKeepsTheField)
{
    // Routes message boxes to the scripted UI so the report can be counted; the click yields one
    // message and leaves the typed folder in the field.
    UiServices::InstallMessageBoxHook();
    Shown();
    Form().setText(kTypesFolder, "/opt/types");
    Form().button(kBrowse)->click();
    EXPECT_EQ(ui_.RequestsOf(ScriptedUiServices::Kind::Message).size(), 1u);
    EXPECT_EQ(Form().text(kTypesFolder), "/opt/types");
}

} // namespace
