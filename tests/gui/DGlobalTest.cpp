// The General page: switches, numbers and lists against the settings record and the SYSTEM
// section, the language and its restart notice, and the sharing switch in the shared file.
#include "SetupFixture.h"
#include "GlobalPageTestSupport.h"

#include "Modules/EditorConfig/DGlobal.h"
#include "controls/NumberInputCheck.h"

#include <QComboBox>
#include "tests/common/TestPaths.h"

namespace {

// Control ids of the General page's form, used with Form() to reach each switch, number field and
// list.
enum : int {
    kShareSettings = 1012, kStartMax = 1007, kWarningBeep = 1005, kReopen = 1009, kKeepBackup = 1004,
    kHideFormula = 1030, kHideDownloadLink = 1031, kTabWidth = 1024, kLineFeeds = 1022, kRecentList = 1057,
    kLanguageList = 1013, kSizeUnit = 1014,
};

class GeneralPage : public SetupFixture {
protected:
    // Creating the page alone loads nothing; ShowPage(true) fills the controls from Settings. The
    // NeverShownPageWritesNothing test relies on that difference.
    DGlobal& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return page_;
    }
    // Reads the settings file of the temporary installation as raw text, so tests can compare it
    // byte for byte before and after saving.
    std::string SettingsFile() const { return temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"); }
    // The SYSTEM section's lines in file order, so tests can check both the key order and the
    // values.
    std::vector<std::string> System() const { return SectionLines(SettingsFile(), "SYSTEM"); }
    std::string Language() const { return Value("GLOBAL", "LANGUAGE"); }
    // Reads one key from the installation's VELMO.INI. "(missing)" comes back when the key is
    // absent, so absence can be told apart from an empty value.
    std::string Value(const char* section, const char* key) const
    {
        char value[64] = {};
        ReadIniValue(section, key, "(missing)", value, sizeof value, (Install() + "/Cfg/VELMO.INI").c_str());
        return value;
    }
    // Copies the German message file from the build into the test installation, so that
    // ScanLanguages finds a second language.
    void InstallGerman() const
    {
        std::filesystem::copy_file(test_paths::BuildInstallDir() + "/Msg/msg_de.bin", Install() + "/Msg/msg_de.bin");
    }
    // Position of a language code in the scanned list, which the tests use as the index into the
    // language combo. Returns -1 when no entry has the code.
    int IndexOfLanguage(const char* code) const
    {
        const auto entries = ScanLanguages(Install());
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].code == code)
                return static_cast<int>(i);
        return -1;
    }
    // The restart notice is a flag in the shared SetupState library, which SaveSettings sets when
    // the language or the sharing switch changes.
    bool Notice() const { return SetupState::Library().RestartNotice(); }

    QWidget area_;
    DGlobal page_;
};

// Loading: WARNINGBEEP 1 checks its switch, and SHOWSIZE 1 selects the middle of the three size
// units. Saving then writes the record and every SYSTEM key in a fixed order, and also clears
// tabCharsCompanion to 0.
TEST_F(GeneralPage, SavingWritesTheSystemKeysInTheirOrder)
{
    Settings().WARNINGBEEP = 1;
    Settings().REOPEN = 1;
    Settings().SHOWSIZE = 1;
    Settings().tabCharsCompanion = 7;
    Shown();
    EXPECT_TRUE(page_.Form()->isChecked(kWarningBeep));
    EXPECT_FALSE(page_.Form()->isChecked(kStartMax));
    EXPECT_EQ(page_.Form()->currentIndex(kSizeUnit), 1);
    EXPECT_EQ(page_.Form()->combo(kSizeUnit)->count(), 3);
    page_.Form()->setChecked(kStartMax, true);
    page_.Form()->setChecked(kReopen, false);
    page_.Form()->setChecked(kHideFormula, true);
    page_.Form()->setText(kLineFeeds, "1");
    page_.Form()->setText(kTabWidth, "4");
    page_.Form()->setCurrentIndex(kSizeUnit, 2);
    page_.Form()->setCurrentIndex(kRecentList, 5);
    page_.SaveSettings();

    EXPECT_EQ(Settings().STARTMAX, 1);
    EXPECT_EQ(Settings().REOPEN, 0);
    EXPECT_EQ(Settings().TABCHARS, 4);
    EXPECT_EQ(Settings().tabCharsCompanion, 0);
    // Recent-list item 5 holds the value 24, so that value is stored in the record.
    EXPECT_EQ(Settings().RECENTLISTSIZE, 24);
    const std::vector<std::string> expected = {
        "WARNINGBEEP=Yes",   "STARTMAX=Yes",    "REOPEN=No",         "REMEMBERWINPOS=No", "PROTECTREAD=No",
        "OPENMAX=No",        "REMEMBERCURSOR=No", "CONFIRMEXIT=No",  "OPENMULTI=No",      "CHECKMODIFIED=No",
        "KEEPBACKUP=No",     "PATHINTITLE=No",  "SPECIFYNAME=No",    "SHOWALLFILES=No",   "NLINSIZE=1",
        "SHOWSIZE=2",        "TABCHARS=4",      "RECENTLISTSIZE=24", "SHOWMACROFORMULA=1", "HIDEDLLINK=0",
    };
    EXPECT_EQ(System(), expected);
    EXPECT_EQ(Language(), "us");
}

// RecentListIndexOf picks the first item whose value is at least the size, clamped at both ends.
// For example, 10 and 12 both give item 2, 13 gives 3, anything above 32 gives the last item 7,
// and -3 gives 0. Item 2 reads "12", so a stored 10 is saved back as 12.
TEST_F(GeneralPage, RecentListSizeSelectsTheItemThatHoldsIt)
{
    const std::pair<std::int32_t, int> cases[] = {{-3, 0}, {4, 0}, {5, 1}, {10, 2}, {12, 2}, {13, 3},
                                                  {16, 3}, {29, 7}, {32, 7}, {100, 7}};
    for (const auto& [size, index] : cases)
        EXPECT_EQ(DGlobal::RecentListIndexOf(size), index) << size;
    Settings().RECENTLISTSIZE = 10;
    Shown();
    EXPECT_EQ(page_.Form()->text(kRecentList), "12");
    page_.SaveSettings();
    EXPECT_EQ(Settings().RECENTLISTSIZE, 12);
    EXPECT_EQ(Value("SYSTEM", "RECENTLISTSIZE"), "12");
}

// ResetSetting puts one control back to its default (16 for the recent list) and clears only that
// control's mark. Tab width keeps both its mark and its value of 4.
TEST_F(GeneralPage, RecentListSizeIsMarkedAndResetAlone)
{
    Settings().RECENTLISTSIZE = 10;
    Settings().TABCHARS = 4;
    Shown();
    EXPECT_TRUE(page_.SettingDiffers(kRecentList));
    ASSERT_TRUE(page_.ResetSetting(kRecentList));
    EXPECT_EQ(page_.Form()->text(kRecentList), "16");
    EXPECT_FALSE(page_.SettingDiffers(kRecentList));
    EXPECT_TRUE(page_.SettingDiffers(kTabWidth));
    page_.SaveSettings();
    EXPECT_EQ(Settings().RECENTLISTSIZE, 16);
    EXPECT_EQ(Settings().TABCHARS, 4);
}

// Traced: tab text "0" and "x" store 1, "75" stores 50, "12" stores 12 unmarked. Line feeds "9"
// store 4, "-2" store 0, "3" stores 3 unmarked. The tab range is 1 to 50 and the line-feed range
// is 0 to 4.
TEST_F(GeneralPage, NumbersAreLimitedToTheirRangesAndMarkedWhileOutside)
{
    // Text outside the range is marked while it stands in the field; what is stored is still
    // the number read from it, limited to the range.
    const std::tuple<const char*, const char*, std::int32_t, std::int32_t, bool, bool> cases[] = {
        {"0", "9", 1, 4, true, true}, {"75", "-2", 50, 0, true, true}, {"x", "3", 1, 3, true, false},
        {"12", "4", 12, 4, false, false}};
    for (const auto& [tab, lineFeeds, storedTab, storedLineFeeds, tabMarked, lineFeedsMarked] : cases) {
        // A fresh page for each case, so marks and edits do not carry over from the previous row.
        DGlobal page;
        page.Create(&area_);
        page.ShowPage(true);
        page.Form()->setText(kTabWidth, tab);
        page.Form()->setText(kLineFeeds, lineFeeds);
        EXPECT_EQ(NumberInputCheck::IsMarked(page.Form()->edit(kTabWidth)), tabMarked) << tab;
        EXPECT_EQ(NumberInputCheck::IsMarked(page.Form()->edit(kLineFeeds)), lineFeedsMarked) << lineFeeds;
        page.SaveSettings();
        EXPECT_EQ(Settings().TABCHARS, storedTab) << tab;
        EXPECT_EQ(Settings().NLINSIZE, storedLineFeeds) << lineFeeds;
        EXPECT_EQ(Value("SYSTEM", "TABCHARS"), std::to_string(storedTab));
    }
}

// Created but never shown: SaveSettings leaves the file byte-identical and sets no restart notice.
TEST_F(GeneralPage, NeverShownPageWritesNothing)
{
    const std::string before = SettingsFile();
    page_.Create(&area_);
    page_.SaveSettings();
    EXPECT_EQ(SettingsFile(), before);
    EXPECT_FALSE(Notice());
}

// RestoreDefaults only changes the controls: start maximised on, tab 8, line feeds 2, recent list
// 16, first size unit. The sharing switch is left as it was. Destroying the page without
// SaveSettings leaves both the record and the file untouched.
TEST_F(GeneralPage, DefaultsThenCancelStoreNothing)
{
    Settings().STARTMAX = 0;
    Settings().TABCHARS = 3;
    Settings().RECENTLISTSIZE = 8;
    const std::string before = SettingsFile();
    {
        DGlobal page;
        page.Create(&area_);
        page.ShowPage(true);
        page.RestoreDefaults();
        EXPECT_TRUE(page.Form()->isChecked(kStartMax));
        EXPECT_FALSE(page.Form()->isChecked(kKeepBackup));
        EXPECT_FALSE(page.Form()->isChecked(kHideDownloadLink));
        EXPECT_EQ(page.Form()->text(kTabWidth), "8");
        EXPECT_EQ(page.Form()->text(kLineFeeds), "2");
        EXPECT_EQ(page.Form()->text(kRecentList), "16");
        EXPECT_EQ(page.Form()->currentIndex(kSizeUnit), 0);
        EXPECT_TRUE(page.Form()->isChecked(kShareSettings)); // kept
    } // Cancel: the page goes without saving
    EXPECT_EQ(Settings().STARTMAX, 0);
    EXPECT_EQ(Settings().TABCHARS, 3);
    EXPECT_EQ(SettingsFile(), before);
}

// The stored "US" selects the "us" entry, and saving writes lower-case "us" without a notice, so a
// change of case alone does not count as a new language. Choosing "de" does count as one and sets
// the notice.
TEST_F(GeneralPage, LanguageInAnyCaseSetsNoNoticeAnotherOneDoes)
{
    InstallGerman();
    Settings().globalSettings.WriteString("GLOBAL", "LANGUAGE", "US");
    Shown();
    ASSERT_EQ(page_.Form()->combo(kLanguageList)->count(), 2);
    EXPECT_EQ(page_.Form()->currentIndex(kLanguageList), IndexOfLanguage("us"));
    page_.SaveSettings();
    EXPECT_FALSE(Notice());
    EXPECT_EQ(Language(), "us");

    page_.Form()->setCurrentIndex(kLanguageList, IndexOfLanguage("de"));
    page_.SaveSettings();
    EXPECT_TRUE(Notice());
    EXPECT_EQ(Language(), "de");
}

// When currentLanguage matches no listed code, the combo falls back to its first entry.
TEST_F(GeneralPage, UnknownLanguageCodeSelectsTheFirstEntry)
{
    InstallGerman();
    GString::CopyBounded(Settings().currentLanguage, "US", sizeof Settings().currentLanguage); // case differs
    Shown();
    EXPECT_EQ(page_.Form()->currentIndex(kLanguageList), 0);
}

// Checked sharing means the settings file lives in the installation folder. Switching it off and
// on returns to the start state, so saving neither sets a notice nor writes USERCFG=Yes. The
// language is rewritten as "us" first so that it cannot trigger the notice either.
TEST_F(GeneralPage, SharingToggledTwiceWritesNothing)
{
    Shown();
    EXPECT_TRUE(page_.Form()->isChecked(kShareSettings)); // settings live in the installation folder
    EXPECT_TRUE(page_.Form()->control(kShareSettings)->isEnabled());
    page_.Form()->setChecked(kShareSettings, false);
    page_.Form()->setChecked(kShareSettings, true);
    Settings().globalSettings.WriteString("GLOBAL", "LANGUAGE", "us");
    page_.SaveSettings();
    EXPECT_FALSE(Notice());
    EXPECT_NE(Value("INIFILEVERSION", "USERCFG"), "Yes");
}

// Unchecking sharing and saving writes USERCFG=Yes to the installation's file and sets the restart
// notice.
TEST_F(GeneralPage, SharingSwitchedOffAsksForPerUserSettings)
{
    Shown();
    page_.Form()->setChecked(kShareSettings, false);
    page_.SaveSettings();
    EXPECT_TRUE(Notice());
    EXPECT_EQ(Value("INIFILEVERSION", "USERCFG"), "Yes");
}

// USERCFG=Yes plus InstallPaths::Reset moves the settings file out of the installation folder,
// which the assertion checks. The page then shows sharing off and unlocked, and turning it on
// writes USERCFG=No with a notice.
TEST_F(GeneralPage, PerUserSettingsClearTheSharingSwitch)
{
    WriteIniValue("INIFILEVERSION", "USERCFG", "Yes", (Install() + "/Cfg/VELMO.INI").c_str(), false);
    InstallPaths::Reset();
    Settings().globalSettings.Open(MakePath("Cfg\\VELMO.INI").c_str());
    ASSERT_EQ(std::string(Settings().globalSettings.Path()).find(Install()), std::string::npos);
    Shown();
    EXPECT_FALSE(page_.Form()->isChecked(kShareSettings));
    EXPECT_FALSE(page_.SharedFileLocked());
    page_.Form()->setChecked(kShareSettings, true);
    page_.SaveSettings();
    EXPECT_TRUE(Notice());
    EXPECT_EQ(Value("INIFILEVERSION", "USERCFG"), "No");
}

} // namespace
