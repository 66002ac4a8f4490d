// The CNC calculator page: turning / milling enabling, the rotary axis not in the list, the
// arc-angle mapping and decimal fields with either separator.
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DMchCNCCalc.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "controls/AnsiText.h"
#include "support/ParseDecimal.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

enum : int {
    kTurning = 22001,
    kDiameterPrg = 2032,
    kDiameterArc = 2034,
    kModalXY = 2040,
    kShowGrid = 2037,
    kFmax = 2044,
    kControlType = 1028,
    kDecimals = 1061,
    kTrailingZeros = 2016,
    kMaxArcAngle = 2019,
    kRotaryAxis = 2017,
    kTolerance = 1064,
    kGridSize = 1059,
    kSubGrid = 2038,
    kPlusZ = 2043,
    kGridSpin = 1060,
};

class CncCalcPage : public MachinePageFixture<DMchCNCCalc> {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        Begin("Mill");
    }
    bool Enabled(int control) { return page_.Form()->control(control)->isEnabled(); }
    std::string Stored(const char* key) const { return MachinePageFixture::Stored("CNCCALC", key); }

};

// Each pair traces a stored angle through the list item it selects and back to the angle saved
// from that item. 90, 180 and 360 come back unchanged; 270 and 0 have no item of their own and
// come back as 180.
TEST_F(CncCalcPage, ArcAngleMapping)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {{90, 90}, {180, 180}, {360, 360}, {270, 180}, {0, 180}};
    for (const auto& [stored, savedBack] : cases) {
        EXPECT_EQ(DMchCNCCalc::ArcAngleOfItem(DMchCNCCalc::ArcAngleItem(stored)), savedBack) << stored;
    }
    // A stored 270 selects item 1, the item of 180, so saving writes 180 rather than keeping 270.
    type_->CNCCALC.MAXARCANGLE = 270;
    DialogForm& form = Shown();
    EXPECT_EQ(form.currentIndex(kMaxArcAngle), 1);
    page_.SaveSettings();
    EXPECT_EQ(type_->CNCCALC.MAXARCANGLE, 180);
}

// An axis letter that the list does not offer is put in front as item 0 and stays the selection,
// so saving writes it back unchanged.
TEST_F(CncCalcPage, RotaryAxisNotInTheListJoinsItFirst)
{
    type_->CNCCALC.ROTARYAXIS = "W";
    DialogForm& form = Shown();
    QComboBox* list = form.combo(kRotaryAxis);
    // The assert stops the test before item 0 is read from a list of the wrong size.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(0), "W");
    EXPECT_EQ(form.text(kRotaryAxis), "W");
    page_.SaveSettings();
    EXPECT_EQ(type_->CNCCALC.ROTARYAXIS, "W");

    // Loading again with a lower-case letter shows it upper-cased.
    type_->CNCCALC.ROTARYAXIS = "b";
    page_.LoadSettings();
    EXPECT_EQ(form.text(kRotaryAxis), "B");
}

// Each switch is first set checked without a click, so the following click turns it off and runs
// the click handlers. Turning leaves the milling fields (tolerance, rotary axis, feed) disabled
// and swaps the modal XY button between two host message texts.
TEST_F(CncCalcPage, TurningEnabling)
{
    DialogForm& form = Shown();
    form.setChecked(kTurning, true);
    form.button(kTurning)->click(); // off
    EXPECT_TRUE(Enabled(kTolerance));
    EXPECT_TRUE(Enabled(kRotaryAxis));
    EXPECT_TRUE(Enabled(kFmax));
    EXPECT_FALSE(Enabled(kDiameterPrg));
    EXPECT_EQ(AnsiText::FromQString(form.button(kModalXY)->text()), MessageTable::Host().Text(2345));
    // Checking the diameter switch before turning goes on lets the diameter arc switch be enabled
    // as soon as turning is on; clicking the diameter switch off then disables it again.
    form.setChecked(kDiameterPrg, true);
    form.button(kTurning)->click(); // on
    EXPECT_FALSE(Enabled(kTolerance));
    EXPECT_FALSE(Enabled(kRotaryAxis));
    EXPECT_FALSE(Enabled(kFmax));
    EXPECT_TRUE(Enabled(kDiameterPrg));
    EXPECT_TRUE(Enabled(kDiameterArc));
    EXPECT_EQ(AnsiText::FromQString(form.button(kModalXY)->text()), MessageTable::Host().Text(2346));
    form.button(kDiameterPrg)->click(); // off
    EXPECT_FALSE(Enabled(kDiameterArc));
    form.setChecked(kShowGrid, true);
    form.button(kShowGrid)->click(); // off
    EXPECT_FALSE(Enabled(kGridSize));
    EXPECT_FALSE(Enabled(kSubGrid));
}

// "2,5" is read with a comma as 2.5, and a decimals count of 9 is saved as 8, the top of its
// range. Hiding the page (ShowPage(false)) writes the form into type_ and sets changed. Save then
// writes the stored lines, and showing the page again reloads the values, with 2 decimals for the
// grid and 4 for the tolerance.
TEST_F(CncCalcPage, DecimalCommasAndTheStoredLines)
{
    DialogForm& form = Shown();
    form.setText(kGridSize, "2,5");
    form.setText(kTolerance, "0.125");
    form.setText(kDecimals, "9"); // above the range
    form.setCurrentIndex(kControlType, 2);
    page_.ShowPage(false);
    EXPECT_DOUBLE_EQ(type_->CNCCALC.GRIDSIZE, 2.5);
    EXPECT_DOUBLE_EQ(type_->CNCCALC.ROTARYLINTOL, 0.125);
    EXPECT_EQ(type_->CNCCALC.DECIMALS, 8);
    EXPECT_EQ(type_->CNCCALC.MACHINETYPE, 2);
    EXPECT_TRUE(type_->changed);
    type_->Save();
    EXPECT_EQ(Stored("DECIMALS"), "8");
    EXPECT_EQ(Stored("MACHINETYPE"), "2");
    // The value is compared through ParseDecimal, so the test does not depend on which separator
    // the stored text uses.
    EXPECT_EQ(ParseDecimal(Stored("GRIDSIZE")), 2.5);
    page_.ShowPage(true);
    EXPECT_EQ(form.text(kGridSize), "2.50");
    EXPECT_EQ(form.text(kTolerance), "0.1250");
}

// RestoreDefaults changes only the form. The type's section stays equal to the copy taken before
// and changed stays false, so cancelling afterwards stores nothing. The arc angle is not part of
// the defaults and stays at item 2, the item of the stored 360.
TEST_F(CncCalcPage, DefaultThenCancelStoresNothing)
{
    type_->CNCCALC.MAXARCANGLE = 360;
    type_->CNCCALC.ROTARYAXIS = "A";
    DialogForm& form = Shown();
    const MachineType::CncCalc before = type_->CNCCALC;
    // Clearing the flag here shows that RestoreDefaults itself does not set it.
    type_->changed = false;
    page_.RestoreDefaults();
    EXPECT_EQ(form.text(kDecimals), "3");
    EXPECT_EQ(form.text(kGridSize), "10.0");
    EXPECT_EQ(form.text(kRotaryAxis), "C");
    EXPECT_EQ(form.text(kTolerance), "0.01");
    EXPECT_EQ(form.currentIndex(kTrailingZeros), 1);
    EXPECT_EQ(form.currentIndex(kMaxArcAngle), 2); // keeps its value
    EXPECT_FALSE(form.isChecked(kTurning));
    EXPECT_TRUE(form.isChecked(kShowGrid));
    EXPECT_EQ(type_->CNCCALC, before);
    EXPECT_FALSE(type_->changed);
}

TEST_F(CncCalcPage, EnablersFollowEveryChange)
{
    struct Case {
        bool turning;
        bool diameter;
        bool grid;
    };
    // Across these four cases, turning and the grid each switch on and off again, while the
    // diameter switch only turns on.
    const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, true}};
    DialogForm& form = Shown();
    for (const Case& c : cases) {
        // No clicks: the changes alone run the enablers.
        form.setChecked(kTurning, c.turning);
        form.setChecked(kDiameterPrg, c.diameter);
        form.setChecked(kShowGrid, c.grid);
        // The diameter arc switch needs both turning and the diameter switch. The milling fields
        // follow the opposite of turning. The grid size edit, its spin arrows and the sub grid
        // follow the grid switch.
        EXPECT_EQ(Enabled(kDiameterPrg), c.turning) << c.turning;
        EXPECT_EQ(Enabled(kPlusZ), c.turning) << c.turning;
        EXPECT_EQ(Enabled(kDiameterArc), c.turning && c.diameter) << c.turning << c.diameter;
        for (int millingOnly : {kTolerance, kRotaryAxis, kFmax})
            EXPECT_EQ(Enabled(millingOnly), !c.turning) << millingOnly;
        for (int gridOnly : {kSubGrid, kGridSize, kGridSpin}) // the arrows go with their edit
            EXPECT_EQ(Enabled(gridOnly), c.grid) << gridOnly;
    }
}

// A marker is attached only to a control whose value differs from its default, and its tooltip
// names that default.
TEST_F(CncCalcPage, MarkersAndResetOfTheListsAndDecimals)
{
    type_->CNCCALC.ROTARYAXIS = "W";
    type_->CNCCALC.MAXARCANGLE = 360;
    type_->CNCCALC.GRIDSIZE = 10;
    DialogForm& form = Shown();
    const SettingMarker* rotary = SettingMarker::Of(form.control(kRotaryAxis));
    ASSERT_NE(rotary, nullptr);
    EXPECT_EQ(rotary->toolTip(), QStringLiteral("Default: \"C\""));
    const SettingMarker* angle = SettingMarker::Of(form.control(kMaxArcAngle));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->toolTip(), QStringLiteral("Default: ") + form.combo(kMaxArcAngle)->itemText(1));
    // The grid size is compared as a number, so a stored 10 matches the default text "10.0" and
    // gets no marker.
    EXPECT_EQ(SettingMarker::Of(form.control(kGridSize)), nullptr) << "10.00 is the default 10.0";

    form.setText(kGridSize, "12,5");
    EXPECT_NE(SettingMarker::Of(form.control(kGridSize)), nullptr);
    // ResetSetting returns true and puts back the default text of that one control. For the rotary
    // axis it also removes the marker.
    ASSERT_TRUE(page_.ResetSetting(kGridSize));
    EXPECT_EQ(form.text(kGridSize), "10.0");
    ASSERT_TRUE(page_.ResetSetting(kRotaryAxis));
    EXPECT_EQ(form.text(kRotaryAxis), "C");
    EXPECT_EQ(SettingMarker::Of(form.control(kRotaryAxis)), nullptr);

    // Default keeps the arc angle; resetting that one setting does not.
    page_.RestoreDefaults();
    EXPECT_EQ(form.currentIndex(kMaxArcAngle), 2);
    ASSERT_TRUE(page_.ResetSetting(kMaxArcAngle));
    EXPECT_EQ(form.currentIndex(kMaxArcAngle), 1);
    page_.SaveSettings();
    EXPECT_EQ(type_->CNCCALC.MAXARCANGLE, 180);
    EXPECT_EQ(type_->CNCCALC.ROTARYAXIS, "C");
}

} // namespace
