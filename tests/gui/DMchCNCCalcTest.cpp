// The CNC calculator page: turning / milling enabling, the rotary axis not in the list, the
// arc-angle mapping and decimal fields with either separator.
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DMchCNCCalc.h"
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

TEST_F(CncCalcPage, ArcAngleMapping)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {{90, 90}, {180, 180}, {360, 360}, {270, 180}, {0, 180}};
    for (const auto& [stored, savedBack] : cases) {
        EXPECT_EQ(DMchCNCCalc::ArcAngleOfItem(DMchCNCCalc::ArcAngleItem(stored)), savedBack) << stored;
    }
    type_->CNCCALC.MAXARCANGLE = 270;
    DialogForm& form = Shown();
    EXPECT_EQ(form.currentIndex(kMaxArcAngle), 1);
    page_.SaveSettings();
    EXPECT_EQ(type_->CNCCALC.MAXARCANGLE, 180);
}

TEST_F(CncCalcPage, RotaryAxisNotInTheListJoinsItFirst)
{
    type_->CNCCALC.ROTARYAXIS = "W";
    DialogForm& form = Shown();
    QComboBox* list = form.combo(kRotaryAxis);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(0), "W");
    EXPECT_EQ(form.text(kRotaryAxis), "W");
    page_.SaveSettings();
    EXPECT_EQ(type_->CNCCALC.ROTARYAXIS, "W");

    type_->CNCCALC.ROTARYAXIS = "b";
    page_.LoadSettings();
    EXPECT_EQ(form.text(kRotaryAxis), "B");
}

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
    EXPECT_EQ(ParseDecimal(Stored("GRIDSIZE")), 2.5);
    page_.ShowPage(true);
    EXPECT_EQ(form.text(kGridSize), "2.50");
    EXPECT_EQ(form.text(kTolerance), "0.1250");
}

TEST_F(CncCalcPage, DefaultThenCancelStoresNothing)
{
    type_->CNCCALC.MAXARCANGLE = 360;
    type_->CNCCALC.ROTARYAXIS = "A";
    DialogForm& form = Shown();
    const MachineType::CncCalc before = type_->CNCCALC;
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

} // namespace
