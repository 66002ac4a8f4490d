// The file compare page: twelve switches of section FILECOMPARE, smart marking following
// "Mark changes only", and Default checking all of them.
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DMchFilecompare.h"

namespace {

// Control ids of the twelve switches. As the first test shows, kIgnoreZeros is stored under
// IGNORETNUMERIC and kPrintDifferencesOnly under PRNDIFFONLY.
enum : int {
    kSingleStep = 1117, kShowAll = 1017, kAutoNext = 1015, kTabSwitch = 1014, kMarkChangesOnly = 1116,
    kSmartMarking = 1119, kIgnoreBlock = 1096, kIgnoreWhiteSpace = 1097, kIgnoreComments = 1098,
    kIgnoreCase = 1012, kIgnoreZeros = 1013, kPrintDifferencesOnly = 1099,
};
// Holds each id of the enum once, so loops over it visit all twelve switches.
constexpr int kAll[] = {kSingleStep,  kShowAll,         kAutoNext,       kTabSwitch,  kMarkChangesOnly, kSmartMarking,
                        kIgnoreBlock, kIgnoreWhiteSpace, kIgnoreComments, kIgnoreCase, kIgnoreZeros,     kPrintDifferencesOnly};

using FilecomparePage = MachinePageFixture<DMchFilecompare>;

// Six switches are cleared and Show all is set. The stored section must then read No for exactly
// those six and Yes for the other six, so a box bound to another key would break the list.
TEST_F(FilecomparePage, EachSwitchLandsOnItsKey)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    EXPECT_FALSE(Form().isChecked(kShowAll)); // the file's default
    EXPECT_TRUE(Form().isChecked(kIgnoreCase));
    // Turn every other switch over, so that a box bound to the wrong key shows.
    for (int control : {kSingleStep, kAutoNext, kMarkChangesOnly, kIgnoreBlock, kIgnoreComments, kIgnoreZeros})
        Form().setChecked(control, false);
    Form().setChecked(kShowAll, true);
    type->changed = false; // loading may set it
    page_.ShowPage(false); // left: stored
    // The mark was cleared just above, so only the store made on leaving the page can set it.
    EXPECT_TRUE(type->changed);
    // The vectors are compared whole, so the key order of the stored section counts as well as the
    // values.
    const std::vector<std::string> expected = {
        "SINGLESTEP=No", "IGNORECASE=Yes", "IGNOREBLOCK=No", "IGNORETNUMERIC=No", "IGNORECOMMENTS=No",
        "IGNOREWHITESPACE=Yes", "MARKCHANGEONLY=No", "TABSWITCH=Yes", "SMARTMARK=Yes", "AUTONEXT=No",
        "PRNDIFFONLY=Yes", "SHOWALL=Yes",
    };
    EXPECT_EQ(Section(type, "FILECOMPARE"), expected);
}

// Mark changes only starts checked here. One click clears it, which disables Smart marking but
// leaves its check, and saving stores both values as the form holds them.
TEST_F(FilecomparePage, SmartMarkingIsDisabledButKeepsItsStateWithoutMarkChangesOnly)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    EXPECT_TRUE(Form().control(kSmartMarking)->isEnabled());
    Form().button(kMarkChangesOnly)->click();
    EXPECT_FALSE(Form().control(kSmartMarking)->isEnabled());
    EXPECT_TRUE(Form().isChecked(kSmartMarking));
    // Called while the page is still shown, so the store here does not come from leaving the page.
    page_.SaveSettings();
    EXPECT_FALSE(type->FILECOMPARE.MARKCHANGEONLY);
    EXPECT_TRUE(type->FILECOMPARE.SMARTMARK);
}

// The enabler table of the page: smart marking follows "Mark changes only", whatever changes it;
// the other switches stay enabled.
TEST_F(FilecomparePage, EnablersFollowEveryChange)
{
    // The file clears Mark changes only, so the first step already expects Smart marking disabled.
    MachineType* type = AddType("Fanuc", "[FILECOMPARE]\r\nMARKCHANGEONLY = No\r\n");
    Show(type);
    // One change to the form, with the enabled state Smart marking must have after it. The lambdas
    // capture nothing, so they convert to the plain function pointer.
    struct Step {
        const char* what;
        void (*apply)(DMchFilecompare& page);
        bool smartMarking;
    };
    // The steps run in order on one page, each starting from the state the previous one left. Both
    // reset and Default re-enable Smart marking, so the default of Mark changes only is checked.
    const Step steps[] = {
        {"loaded without", [](DMchFilecompare&) {}, false},
        {"set", [](DMchFilecompare& page) { page.Form()->setChecked(kMarkChangesOnly, true); }, true},
        {"cleared", [](DMchFilecompare& page) { page.Form()->setChecked(kMarkChangesOnly, false); }, false},
        {"reset", [](DMchFilecompare& page) { page.ResetSetting(kMarkChangesOnly); }, true},
        {"cleared again", [](DMchFilecompare& page) { page.Form()->setChecked(kMarkChangesOnly, false); }, false},
        {"Default", [](DMchFilecompare& page) { page.RestoreDefaults(); }, true},
    };
    for (const Step& step : steps) {
        step.apply(page_);
        EXPECT_EQ(Form().control(kSmartMarking)->isEnabled(), step.smartMarking) << step.what;
        // The eleven other switches must stay enabled after every step.
        for (int id : kAll) {
            if (id == kSmartMarking)
                continue;
            EXPECT_TRUE(Form().control(id)->isEnabled()) << id << ' ' << step.what;
        }
    }
}

// The file turns four switches off. Default must check all twelve on the form and re-enable Smart
// marking, while the record stays as it was until SaveSettings.
TEST_F(FilecomparePage, DefaultChecksAllTwelveAndStoresNothingUntilOk)
{
    MachineType* type = AddType("Fanuc", "[FILECOMPARE]\r\nSINGLESTEP = No\r\nIGNORECASE = No\r\nSMARTMARK = No\r\n"
                                         "MARKCHANGEONLY = No\r\n");
    // A copy of the record taken before showing, compared whole after Default.
    const MachineType::FileCompare before = type->FILECOMPARE;
    Show(type);
    EXPECT_FALSE(Form().control(kSmartMarking)->isEnabled());
    page_.RestoreDefaults();
    for (int control : kAll)
        EXPECT_TRUE(Form().isChecked(control)) << control;
    EXPECT_TRUE(Form().control(kSmartMarking)->isEnabled());
    EXPECT_EQ(type->FILECOMPARE, before);
    page_.SaveSettings();
    // Once saved, every line of the section must end in =Yes.
    for (const std::string& line : Section(type, "FILECOMPARE"))
        EXPECT_TRUE(line.ends_with("=Yes")) << line;
}

// Fanuc is edited and left, which stores into Fanuc. Showing again after Other became current
// loads Other: its file clears Tab switch, and its Print differences only is still checked.
TEST_F(FilecomparePage, ShowingAgainLoadsTheTypeThatIsCurrentThen)
{
    MachineType* fanuc = AddType("Fanuc");
    MachineType* other = AddType("Other", "[FILECOMPARE]\r\nTABSWITCH = No\r\n");
    Show(fanuc);
    Form().setChecked(kPrintDifferencesOnly, false);
    page_.ShowPage(false);
    SetupState::Library().SetCurrent(other);
    page_.ShowPage(true);
    EXPECT_FALSE(Form().isChecked(kTabSwitch));
    EXPECT_TRUE(Form().isChecked(kPrintDifferencesOnly));
    EXPECT_FALSE(fanuc->FILECOMPARE.PRNDIFFONLY);
    EXPECT_TRUE(other->FILECOMPARE.PRNDIFFONLY);
    // The title names the type that was current when the page was shown.
    EXPECT_EQ(page_.GetTitle(false), "File compare - Other");
}

} // namespace
