// The renumbering page: section RENUM of the current machine type, the number fields that show
// a value as empty, the word lists, and Default from the section "RENUM DEFAULT".
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DMchRenum.h"
#include "Modules/EditorConfig/SettingMarker.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace {

// Each name is this file's label for a control ID of the renumbering form, and the Form()
// accessors look controls up by these numbers.
enum : int {
    kAuto = 1095, kExistingOnly = 1015, kEmptyLines = 1011, kQuickSetup = 1012, kUndoLarge = 1010,
    kAutoIndent = 1008, kFormat = 1097, kInterval = 1032, kPrefix = 1100, kSpaces = 1110,
    kSkipStarting = 1035, kSkipContaining = 1037, kStart = 1029, kRestart = 1030, kStartFrom = 1031,
    kSkipOver = 1039, kAlternatePrefix = 1101, kFromLine = 1033, kToLine = 1034, kRestartTrigger = 1038,
    kStartTrigger = 1036, kStartNext = 1009, kCannedCycles = 1013,
};

using RenumPage = MachinePageFixture<DMchRenum>;

// START holds the largest 32-bit int, and RESTART and TO hold 0; all three show as empty fields,
// while FROM = 7 shows as it is. FORMAT 3 picks the fourth of ten entries, and INTERVAL 13 picks
// the last of fourteen. RENUMCANNED = Yes still reaches its check box, though that control is
// hidden.
TEST_F(RenumPage, LoadsTheTypeAndShowsZeroAndTheLargestNumberEmpty)
{
    MachineType* type = AddType("Fanuc", "[RENUM]\r\nSTART = 2147483647\r\nRESTART = 0\r\nFROM = 7\r\nTO = 0\r\n"
                                         "FORMAT = 3\r\nINTERVAL = 13\r\nPRECEEDESTR = Q\r\nRENUMCANNED = Yes\r\n");
    Show(type);
    EXPECT_EQ(Form().text(kStart), "");
    EXPECT_EQ(Form().text(kRestart), "");
    EXPECT_EQ(Form().text(kFromLine), "7");
    EXPECT_EQ(Form().text(kToLine), "");
    EXPECT_EQ(Form().currentIndex(kFormat), 3);
    EXPECT_EQ(Form().combo(kFormat)->itemText(3), "0001");
    EXPECT_EQ(Form().combo(kFormat)->count(), 10);
    EXPECT_EQ(Form().combo(kInterval)->count(), 14);
    EXPECT_EQ(Form().combo(kInterval)->currentText(), "Auto 100000000");
    EXPECT_EQ(Form().text(kPrefix), "Q");
    EXPECT_TRUE(Form().isChecked(kCannedCycles));
    EXPECT_TRUE(Form().control(kCannedCycles)->isHidden());
    // The title joins the page's name and the name of the type being edited.
    EXPECT_EQ(page_.GetTitle(false), "Renumbering - Fanuc");
}

TEST_F(RenumPage, EditedControlsLandInSectionRenum)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    Form().setChecked(kAuto, false);
    Form().setChecked(kExistingOnly, true);
    Form().setChecked(kQuickSetup, true);
    Form().setChecked(kUndoLarge, true);
    Form().setChecked(kAutoIndent, false);
    Form().setCurrentIndex(kFormat, 2);
    Form().setCurrentIndex(kInterval, 3);
    Form().setText(kPrefix, "NN");
    // -20 is below the accepted range, and the expected section stores INSERTSPACE=-16, the lower
    // bound.
    Form().setText(kSpaces, "-20");
    // The surrounding spaces are dropped, so this is stored as START=10.
    Form().setText(kStart, " 10 ");
    // An empty field is stored as 0, which gives RESTART=0.
    Form().setText(kRestart, "");
    // The expected FROM=0 shows that this text is stored as 0 here, while the next test shows an
    // overlong START stored as the largest number.
    Form().setText(kFromLine, "1234567890"); // ten digits: overlong
    Form().setText(kToLine, "99");
    // This is above the range, and it is stored as STARTFROM=100000000, the upper bound.
    Form().setText(kStartFrom, "500000000");
    Form().setText(kSkipOver, "3");
    Form().setText(kAlternatePrefix, "#");
    Form().setText(kRestartTrigger, "O");
    Form().setText(kStartTrigger, "(START)");
    Form().setChecked(kStartNext, true);
    // This is stored as G0,G1: blanks and empty items go, the same result NormalizeWordList gives
    // for this text below.
    Form().setText(kSkipStarting, " G0 , , G1 ,");
    Form().setText(kSkipContaining, ",G0");
    // Clearing the flag here means the check after SaveSettings shows that saving set it, not
    // Show.
    type->changed = false; // loading may set it
    ASSERT_TRUE(page_.SaveSettings());
    EXPECT_TRUE(type->changed);
    // The vectors are compared in order, so the page must write the keys in this sequence;
    // RENUMEMPTY and RENUMCANNED keep the values of a type whose file had no RENUM section.
    const std::vector<std::string> expected = {
        "AUTO=No", "AUTOINDENT=No", "UNDOLARGE=Yes", "STARTNEXT=Yes", "RENUMEMPTY=No", "RENUMEXISTONLY=Yes",
        "SHOWQUICK=Yes", "RENUMCANNED=No", "INSERTSPACE=-16", "FORMAT=2", "INTERVAL=3", "START=10", "FROM=0",
        "TO=99", "RESTART=0", "SKIPOVER=3", "STARTFROM=100000000", "PRECEEDESTR=NN", "PRECEEDESTRALT=#",
        "RENUMRESTARTTRIG=O", "STARTTRIG=(START)", "SKIP=G0,G1", "SKIPCONTAIN=,G0",
    };
    EXPECT_EQ(Section(type, "RENUM"), expected);
}

TEST_F(RenumPage, OverlongStartStoresTheLargestNumberAndShowsEmptyAgain)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    // Eleven digits do not fit an int, and the page stores the largest 32-bit int, which the field
    // then shows as empty, like a loaded maximum.
    Form().setText(kStart, "99999999999");
    // Hiding the page alone writes the fields into type->RENUM, without SaveSettings.
    page_.ShowPage(false);
    EXPECT_EQ(type->RENUM.START, 2147483647);
    page_.ShowPage(true);
    EXPECT_EQ(Form().text(kStart), "");
    // Saving the field while it is empty stores 0, so a field shown empty does not keep the
    // earlier maximum.
    Form().setText(kStart, "");
    page_.SaveSettings();
    EXPECT_EQ(type->RENUM.START, 0);
}

TEST_F(RenumPage, WordListsAreNormalised)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Each item is trimmed and empty items are dropped, but a leading empty item survives as a
    // leading comma: ", M1 ,M2," becomes ",M1,M2" and " , ," becomes ","; text of blanks only
    // becomes empty.
    const Case cases[] = {
        {" G0 , , G1 ,", "G0,G1"}, {",G0", ",G0"}, {"", ""}, {" , ,", ","}, {",", ","}, {"   ", ""}, {"M30", "M30"}, {", M1 ,M2,", ",M1,M2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DMchRenum::NormalizeWordList(c.typed), c.stored) << c.typed;
}

TEST_F(RenumPage, EnablingRules)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    // StartNext is enabled only when the start trigger has non-blank text, so two spaces still
    // leave it off.
    EXPECT_FALSE(Form().control(kStartNext)->isEnabled()); // no start trigger
    Form().setText(kStartTrigger, "  ");
    EXPECT_FALSE(Form().control(kStartNext)->isEnabled());
    Form().setText(kStartTrigger, "O100");
    EXPECT_TRUE(Form().control(kStartNext)->isEnabled());

    EXPECT_TRUE(Form().control(kEmptyLines)->isEnabled());
    // Turning ExistingOnly on disables both the empty-lines and the skip-starting controls, and
    // the second click enables them again.
    Form().button(kExistingOnly)->click();
    EXPECT_FALSE(Form().control(kEmptyLines)->isEnabled());
    EXPECT_FALSE(Form().control(kSkipStarting)->isEnabled());
    Form().button(kExistingOnly)->click();
    EXPECT_TRUE(Form().control(kEmptyLines)->isEnabled());
    EXPECT_TRUE(Form().control(kSkipStarting)->isEnabled());
}

// Default reads RENUM DEFAULT into the controls only, and the type's RENUM record and section stay
// as loaded until a save.
TEST_F(RenumPage, DefaultTakesTheTemplatesSectionAndCancelStoresNothing)
{
    MachineType* type = AddType("Heid",
                                "[RENUM]\r\nAUTO = No\r\nPRECEEDESTR = X\r\nPRECEEDESTRALT = A\r\nSTART = 5\r\n"
                                "[RENUM DEFAULT]\r\nAUTO = Yes\r\nPRECEEDESTR = \r\nSTART = 2147483647\r\nFORMAT = 4\r\n"
                                "STARTFROM = 0\r\n");
    const MachineType::Renum before = type->RENUM;
    Show(type);
    // This is typed before Default; RENUM DEFAULT has no PRECEEDESTRALT key, so the text must
    // survive.
    Form().setText(kAlternatePrefix, "B");
    page_.RestoreDefaults();
    EXPECT_TRUE(Form().isChecked(kAuto));
    EXPECT_EQ(Form().text(kPrefix), "");
    EXPECT_EQ(Form().text(kStart), "");
    EXPECT_EQ(Form().currentIndex(kFormat), 4);
    EXPECT_EQ(Form().text(kStartFrom), "1"); // out of range: the nearest bound
    EXPECT_EQ(Form().text(kAlternatePrefix), "B"); // not among the defaults
    // RestoreDefaults changes no value in the record.
    EXPECT_EQ(type->RENUM, before);
    // Cancel: the page is never asked to store.
    const std::vector<std::string> stored = Section(type, "RENUM");
    // With no SaveSettings, the section keeps the loaded AUTO=No and PRECEEDESTR=X as its first
    // two keys.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0], "AUTO=No");
    EXPECT_EQ(stored[1], "PRECEEDESTR=X");
}

// With no RENUM DEFAULT section, Default writes one that holds the built-in values and shows them,
// replacing INSERTSPACE = 4 and SKIP = G0 from RENUM.
TEST_F(RenumPage, DefaultWithoutTheSectionCreatesItWithTheBuiltInValues)
{
    MachineType* type = AddType("Fanuc", "[RENUM]\r\nAUTO = No\r\nINSERTSPACE = 4\r\nSKIP = G0\r\n");
    Show(type);
    page_.RestoreDefaults();
    EXPECT_TRUE(Form().isChecked(kAuto));
    EXPECT_EQ(Form().text(kSpaces), "1");
    EXPECT_EQ(Form().text(kSkipStarting), "");
    EXPECT_EQ(Form().text(kPrefix), "N");
    const std::vector<std::string> expected = {
        "AUTO=Yes", "AUTOINDENT=Yes", "UNDOLARGE=No", "STARTNEXT=No", "RENUMEMPTY=No", "RENUMEXISTONLY=No",
        "SHOWQUICK=No", "INSERTSPACE=1", "FORMAT=0", "INTERVAL=0", "START=0", "FROM=0", "TO=0", "RESTART=0",
        "SKIPOVER=0", "STARTFROM=1", "PRECEEDESTR=N", "STARTTRIG=", "SKIP=", "SKIPCONTAIN=",
    };
    EXPECT_EQ(Section(type, "RENUM DEFAULT"), expected);
    page_.SaveSettings(); // OK after Default
    // Saving after Default stores the values shown, so the loaded 4 becomes 1.
    EXPECT_EQ(type->RENUM.INSERTSPACE, 1);
    EXPECT_TRUE(type->RENUM.AUTO);
}

// Each row is applied on top of the one before, so every case also checks leaving the earlier
// state; a tab alone counts as a blank trigger.
TEST_F(RenumPage, EnablersFollowEveryChange)
{
    struct Case {
        bool existingOnly;
        const char* startTrigger;
        bool everyLineControlsEnabled; // 1011 and 1035
        bool startNextEnabled;
    };
    const Case cases[] = {
        {false, "", true, false}, {true, "", false, false}, {true, " O1 ", false, true},
        {false, "\t", true, false}, {false, "(START)", true, true},
    };
    MachineType* type = AddType("Fanuc");
    Show(type);
    for (const Case& c : cases) {
        Form().setChecked(kExistingOnly, c.existingOnly); // no click: the change alone
        Form().setText(kStartTrigger, c.startTrigger);
        EXPECT_EQ(Form().control(kEmptyLines)->isEnabled(), c.everyLineControlsEnabled) << c.existingOnly;
        EXPECT_EQ(Form().control(kSkipStarting)->isEnabled(), c.everyLineControlsEnabled) << c.existingOnly;
        EXPECT_EQ(Form().control(kStartNext)->isEnabled(), c.startNextEnabled) << c.startTrigger;
    }
}

// Markers compare each control with RENUM DEFAULT, falling back to the built-in value for keys
// that section lacks, and a control showing its default has no marker.
TEST_F(RenumPage, MarkersAndResetTakeTheDefaultSectionWithoutWritingIt)
{
    MachineType* type = AddType("Fanuc", "[RENUM]\r\nPRECEEDESTR = X\r\nINSERTSPACE = 4\r\nPRECEEDESTRALT = A\r\n"
                                         "START = 2147483647\r\n"
                                         "[RENUM DEFAULT]\r\nPRECEEDESTR = X\r\nSKIP = G0 , G1\r\n");
    Show(type);
    // The section's own values and the built-in ones where it has no key.
    EXPECT_EQ(SettingMarker::Of(Form().control(kPrefix)), nullptr);
    // The default section has no INSERTSPACE key, so 4 is compared with the built-in 1 and gets a
    // marker.
    const SettingMarker* spaces = SettingMarker::Of(Form().control(kSpaces));
    ASSERT_NE(spaces, nullptr);
    EXPECT_EQ(spaces->toolTip(), QStringLiteral("Default: 1"));
    EXPECT_EQ(SettingMarker::Of(Form().control(kAlternatePrefix)), nullptr) << "kept by Default: no default";
    // This is true because at least INSERTSPACE differs from its default.
    EXPECT_TRUE(page_.AnySettingDiffers());

    Form().setText(kSkipStarting, "G0,G1"); // the default as it is stored
    // The stored default "G0 , G1" is compared after normalising, so this text matches it.
    EXPECT_EQ(SettingMarker::Of(Form().control(kSkipStarting)), nullptr);
    Form().setText(kSkipStarting, "G0");
    EXPECT_NE(SettingMarker::Of(Form().control(kSkipStarting)), nullptr);

    // The menu's last entry resets only this one setting to its default.
    std::unique_ptr<QMenu> menu = page_.MakeSettingMenu(kSpaces);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->actions().back()->isEnabled());
    menu->actions().back()->trigger();
    EXPECT_EQ(Form().text(kSpaces), "1");
    EXPECT_EQ(SettingMarker::Of(Form().control(kSpaces)), nullptr);
    EXPECT_EQ(Form().text(kSkipStarting), "G0") << "the other settings stay";
    // A setting with no default gets a disabled reset entry, and ResetSetting returns false for
    // it.
    EXPECT_FALSE(page_.MakeSettingMenu(kAlternatePrefix)->actions().back()->isEnabled());
    EXPECT_FALSE(page_.ResetSetting(kAlternatePrefix));

    // Neither markers nor reset write the default section, so it keeps its keys exactly, spaces
    // included.
    const std::vector<std::string> untouched = {"PRECEEDESTR=X", "SKIP=G0 , G1"};
    EXPECT_EQ(Section(type, "RENUM DEFAULT"), untouched);
}

TEST_F(RenumPage, StoredTextsLongerThanTheTypingLimitStayWhole)
{
    MachineType* type = AddType("Fanuc");
    // Texts of 32 and 8447 characters go past what the fields take by typing, and saving an
    // unedited page must not cut them to those limits.
    const std::string prefix(32, 'p');
    const std::string words(8447, 'w');
    type->RENUM.PRECEEDESTR = prefix;
    type->RENUM.SKIP = words;
    type->RENUM.SKIPCONTAIN = words;
    Show(type);
    page_.SaveSettings();
    EXPECT_EQ(type->RENUM.PRECEEDESTR, prefix);
    EXPECT_EQ(type->RENUM.SKIP, words);
    EXPECT_EQ(type->RENUM.SKIPCONTAIN, words);
}

} // namespace
