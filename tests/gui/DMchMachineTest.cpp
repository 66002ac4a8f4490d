// The machine page: section MACHINETYPE of the current machine type, the one-character fields,
// the rapid-rate label that names the feed unit, and the defaults by basic type.
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DMchMachine.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Control ids of the machine form.
enum : int {
    kCommentStart = 1033, kCommentEnd = 1034, kBlockSkip = 1026, kDecimal = 1037, kMultiLineStart = 1036,
    kMultiLineEnd = 1041, kSkipAfterNumber = 1051, kKeypadDecimal = 1052, kMultiLineComments = 1053,
    kToolChange = 1035, kToolLoad = 1040, kFeed = 1038, kSpeed = 1039, kPathUnits = 2016, kFeedUnits = 2015,
    kRapidLabel = 1050, kRapidRate = 1048, kDecimals = 1061, kArcType = 2014,
};

using MachinePage = MachinePageFixture<DMchMachine>;

// The defaults are checked first, then every control is edited. The saved section must match the
// list key for key, and a type read back from the file shows which empty values load as defaults.
TEST_F(MachinePage, EditedControlsLandInSectionMachineType)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    EXPECT_EQ(Form().text(kDecimal), ".");
    EXPECT_EQ(Form().text(kCommentStart), "(");
    EXPECT_EQ(Form().text(kRapidRate), "10000");
    Form().setText(kCommentStart, " [");
    Form().setText(kCommentEnd, "]");
    // An empty decimal stores a zero character, written as an empty value.
    Form().setText(kDecimal, "");
    // The leading blank is trimmed, so the file gets //.
    Form().setText(kBlockSkip, " //");
    Form().setText(kToolChange, "TOOL");
    Form().setText(kToolLoad, "M06");
    Form().setText(kFeed, "F");
    Form().setText(kSpeed, "S");
    Form().setChecked(kSkipAfterNumber, false);
    Form().setChecked(kKeypadDecimal, false);
    Form().setChecked(kMultiLineComments, true);
    Form().setText(kMultiLineStart, "(*");
    Form().setText(kMultiLineEnd, "*)");
    Form().setCurrentIndex(kPathUnits, 4);
    Form().setCurrentIndex(kFeedUnits, 5);
    Form().setText(kRapidRate, "12000");
    // 12 typed here is stored as DECIMALCOUNT=10 in the list below.
    Form().setText(kDecimals, "12");
    type->changed = false; // loading may set it
    // SaveSettings must report success.
    ASSERT_TRUE(page_.SaveSettings());
    EXPECT_TRUE(type->changed);
    EXPECT_EQ(type->MACHINETYPE.DECIMAL, '\0'); // nothing stored
    // Compared whole, so key order and untouched keys such as TOOLCHANGETIME count too.
    const std::vector<std::string> expected = {
        "BLOCKSKIP=//", "COMMENTSTART=", "COMMENTEND=]", "DECIMAL=", "FEED=F", "SPEED=S", "TOOLCHANGE=TOOL",
        "TOOLLOAD=M06", "FILTERDLLINDEX=0", "DECIMALGRAYKEY=No", "ARCTPYE=0", "PATHUNITS=4", "FEEDUNITS=5",
        "BLOCKSKIPAFTER=No", "IGNORETOOLREG=Yes", "MLCENABLED=Yes", "MLCSTART=(*", "MLCEND=*)", "RAPIDRATE=12000",
        "TOOLCHANGETIME=10", "DECIMALCOUNT=10",
    };
    // The one-character edits take one character: " [" is cut to the blank, which trims away.
    EXPECT_EQ(Section(type, "MACHINETYPE"), expected);
    // A fresh record read from the saved file: the empty DECIMAL and COMMENTSTART come back as .
    // and (, while COMMENTEND keeps ].
    MachineType again(MachineType::FilePath("Fanuc").c_str());
    EXPECT_EQ(again.MACHINETYPE.DECIMAL, '.');
    EXPECT_EQ(again.MACHINETYPE.COMMENTSTART, '(');
    EXPECT_EQ(again.MACHINETYPE.COMMENTEND, ']');
}

// A two-character limit lets " ]" reach the field, and saving trims the blank and keeps ].
TEST_F(MachinePage, BlankBeforeTheCharacterIsTrimmed)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    Form().edit(kCommentEnd)->setMaxLength(2); // as if typed past the limit by a paste of the platform
    Form().setText(kCommentEnd, " ]");
    page_.SaveSettings();
    EXPECT_EQ(type->MACHINETYPE.COMMENTEND, ']');
}

// Values longer than the typing limit are shown and saved whole: 63 slashes for block skip and 31
// nines for the rapid rate.
TEST_F(MachinePage, StoredTextsLongerThanTheTypingLimitAreNotCut)
{
    MachineType* type = AddType("Fanuc");
    const std::string longSkip(63, '/');
    type->MACHINETYPE.BLOCKSKIP = longSkip;
    type->MACHINETYPE.RAPIDRATE = std::string(31, '9');
    Show(type);
    EXPECT_EQ(Form().text(kBlockSkip), longSkip);
    page_.SaveSettings();
    EXPECT_EQ(type->MACHINETYPE.BLOCKSKIP, longSkip);
    EXPECT_EQ(type->MACHINETYPE.RAPIDRATE, std::string(31, '9'));
    type->MACHINETYPE.BLOCKSKIP = "/";
    page_.LoadSettings();
    EXPECT_EQ(Form().edit(kBlockSkip)->maxLength(), 4) << "a short value brings the typing limit back";
}

// The field allows four characters, so /12345 becomes /123.
TEST_F(MachinePage, BlockSkipTakesFourCharactersWhileTyping)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    EXPECT_EQ(Form().edit(kBlockSkip)->maxLength(), 4);
    Form().setText(kBlockSkip, "/12345");
    EXPECT_EQ(Form().text(kBlockSkip), "/123");
}

// Feed unit 0 names mm / min and item 5 names inch / min. The label changes as soon as the item is
// chosen, with no save.
TEST_F(MachinePage, RapidRateLabelNamesTheFeedUnitAtOnce)
{
    MachineType* type = AddType("Fanuc", "[MACHINETYPE]\r\nFEEDUNITS = 0\r\n");
    Show(type);
    EXPECT_EQ(Form().text(kRapidLabel), "Rapid rate (mm / min):");
    Form().setCurrentIndex(kFeedUnits, 5);
    EXPECT_EQ(Form().text(kRapidLabel), "Rapid rate (inch / min):");
    // Only the %s in parentheses takes the unit here; %d, %% and the later %s stay as written.
    EXPECT_EQ(DMchMachine::RapidRateLabel("%d%% (%s) %s", "m / s"), "%d%% (m / s) %s");
}

// Both multi-line fields stay disabled while the switch is off and become enabled with one click
// on it.
TEST_F(MachinePage, MultiLineFieldsFollowTheirSwitch)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    EXPECT_FALSE(Form().control(kMultiLineStart)->isEnabled());
    EXPECT_FALSE(Form().control(kMultiLineEnd)->isEnabled());
    Form().button(kMultiLineComments)->click();
    EXPECT_TRUE(Form().control(kMultiLineStart)->isEnabled());
    EXPECT_TRUE(Form().control(kMultiLineEnd)->isEnabled());
}

// What Default must show for one basic type.
struct DefaultCase {
    int basicType;
    const char* blockSkip;
    const char* toolLoad;
    const char* toolChange;
    const char* speed;
    const char* feed;
    bool skipAfterNumber;
};

// For each basic type 0 to 3, a type whose file sets block skip to %, multi-line comments on and a
// rapid rate of 5 is shown and reset. The form must show the table's values, and the record must
// not change.
TEST_F(MachinePage, DefaultsByBasicTypeAndCancelStoresNothing)
{
    // Type 1 differs most, with ; for block skip, no tool load, TOOL CALL, F for speed and R for
    // feed. Only type 0 skips after numbers.
    const DefaultCase cases[] = {
        {0, "/", "M6", "T", "S", "F", true},
        {1, ";", "", "TOOL CALL", "F", "R", false},
        {2, "/", "M6", "T", "S", "F", false},
        {3, "/", "M6", "T", "S", "F", false},
    };
    for (const DefaultCase& c : cases) {
        MachineType* type = AddType("Type" + std::to_string(c.basicType),
                                    "[MACHINETYPE]\r\nBLOCKSKIP = %\r\nMLCENABLED = Yes\r\nRAPIDRATE = 5\r\n",
                                    c.basicType);
        const MachineType::Machine before = type->MACHINETYPE;
        // A fresh page for each case, separate from the fixture's page_.
        DMchMachine page;
        // Made current before Create and ShowPage, so the page loads this type.
        SetupState::Library().SetCurrent(type);
        page.Create(&area_);
        page.ShowPage(true);
        page.RestoreDefaults();
        DialogForm& form = *page.Form();
        EXPECT_EQ(form.text(kBlockSkip), c.blockSkip) << c.basicType;
        EXPECT_EQ(form.text(kToolLoad), c.toolLoad) << c.basicType;
        EXPECT_EQ(form.text(kToolChange), c.toolChange) << c.basicType;
        EXPECT_EQ(form.text(kSpeed), c.speed) << c.basicType;
        EXPECT_EQ(form.text(kFeed), c.feed) << c.basicType;
        EXPECT_EQ(form.isChecked(kSkipAfterNumber), c.skipAfterNumber) << c.basicType;
        EXPECT_TRUE(form.isChecked(kKeypadDecimal));
        EXPECT_FALSE(form.isChecked(kMultiLineComments));
        EXPECT_FALSE(form.control(kMultiLineStart)->isEnabled());
        EXPECT_EQ(form.text(kMultiLineStart), "/*");
        EXPECT_EQ(form.text(kRapidRate), "1000");
        EXPECT_EQ(form.text(kDecimals), "3");
        EXPECT_EQ(form.text(kDecimal), ".");
        EXPECT_EQ(form.currentIndex(kPathUnits), 0);
        EXPECT_EQ(form.currentIndex(kFeedUnits), 0);
        EXPECT_EQ(form.currentIndex(kArcType), 0);
        EXPECT_EQ(type->MACHINETYPE, before); // nothing stored before OK
    }
}

// With basic type 7, block skip keeps % after Default, while the multi-line start and switch are
// still reset.
TEST_F(MachinePage, UnknownBasicTypeResetsOnlyTheMultiLineComments)
{
    MachineType* type = AddType("Odd", "[MACHINETYPE]\r\nBLOCKSKIP = %\r\nMLCENABLED = Yes\r\nMLCSTART = <\r\n");
    type->GENERAL.BASICTYPE = 7; // the file clamps it; a record may still carry one
    Show(type);
    page_.RestoreDefaults();
    EXPECT_EQ(Form().text(kBlockSkip), "%");
    EXPECT_EQ(Form().text(kMultiLineStart), "/*");
    EXPECT_FALSE(Form().isChecked(kMultiLineComments));
}

// The arc type list is hidden on this page yet still filled with five items, and the title with
// true is just Machine.
TEST_F(MachinePage, HiddenArcTypeListHoldsItsFiveItems)
{
    Show(AddType("Fanuc"));
    EXPECT_EQ(Form().combo(kArcType)->count(), 5);
    EXPECT_TRUE(Form().control(kArcType)->isHidden());
    EXPECT_EQ(page_.GetTitle(true), "Machine");
}

} // namespace
