/*
 * Tests WSpinValue fields that DialogBuilder builds on a page from a template of label, edit and
 * spin rows. Each spin takes the edit before it as its buddy and that edit's label as the one it
 * may drive. The cases cover stepping the buddy text by arrows and keys, reading and limiting
 * values, ranges, the edit and label following the spin's enabling and showing, the label's text
 * from a message number, and binding to an IniFile key.
 */
#include "controls/ControlLinks.h"
#include "controls/DialogBuilder.h"
#include "controls/DialogForm.h"
#include "controls/WSpinValue.h"

#include "store/IniFile.h"
#include "tests/core/TempDir.h"

#include "ScopedMessageTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr int kEdit = 1115;
constexpr int kSpin = 1044;
constexpr int kGridEdit = 1059;
constexpr int kGridSpin = 1060;

// A SpinValue row follows its Edit row, which becomes its buddy. The label at (0, 0) is what
// labelOf(kEdit) returns, and its Caption 1191 is the message SetLabelText is tested with. Only
// the grid spin carries kNoBuddyWrite: its arrows leave the text to the decimal and fraction
// rules, while the other spin writes its stepped position.
constexpr ControlTemplate kRows[] = {
    Control(ControlKind::Label, kNoControlId, "Paper Width:").Caption(1191).At(0, 0),
    Control(ControlKind::Edit, kEdit).At(0, 1),
    Control(ControlKind::SpinValue, kSpin),
    Control(ControlKind::Label, kNoControlId, "Grid size:").At(1, 0),
    Control(ControlKind::Edit, kGridEdit).At(1, 1),
    Control(ControlKind::SpinValue, kGridSpin).Flags(kNoBuddyWrite),
};
constexpr DialogTemplate kTemplate{.number = 9000, .controls = kRows};

class SpinField : public ::testing::Test {
protected:
    // page_ is declared before form_, so the page exists before Build places the controls on it.
    SpinField()
        : form_(DialogBuilder::Build(&page_, kTemplate))
    {
    }

    WSpinValue* spin() { return form_->spin(kSpin); }
    QLineEdit* edit() { return form_->edit(kEdit); }

    QWidget page_;
    DialogForm* form_;
};

struct StepCase {
    const char* before;
    // +1 steps up, -1 steps down.
    int direction;
    const char* after;
};

// A field whose arrows leave the edit to the stepping rules (the grid-size field).
const StepCase kStepRules[] = {
    {"0.25", +1, "0.26"},  {"2.50", +1, "3.50"},  {"1.0", -1, "0.0"},    {"0.01", -1, "0.00"},
    {"-0.5", -1, "-0.6"},  {"-1.5", +1, "-0.5"},  {"0,25", +1, "0.26"},  {"1.123456789", +1, "2.12345679"},
    {"3/8", +1, "4/8"},    {"1/8", -1, "1/8"},    {"0.5/8", +1, "1/8"},  {"2\\16", -1, "1/16"},
    {"99999999999/8", +1, "2147483647/8"},
    {"12", +1, "12"},      {"", +1, ""},          {"abc", -1, "abc"},
};

// Expected results: a comma is read and written back as a point ("0,25" to "0.26"). A fraction
// steps its numerator ("3/8" to "4/8"), takes a backslash and writes a slash ("2\16" to "1/16"),
// and an overlong numerator comes back as 2147483647. A decimal comes back with at most eight
// decimals. Whole numbers, empty text and "abc" stay as they were.
TEST_F(SpinField, StepsDecimalsAndFractionsByTheirRules)
{
    WSpinValue* grid = form_->spin(kGridSpin);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Buddy(), form_->edit(kGridEdit));
    // A step of 10 over 0..10000000, which the whole-number cases show would turn "12" into "22"
    // if the field wrote its position.
    grid->SetRange(0, 0, 10000000, 10, true);
    for (const StepCase& c : kStepRules) {
        grid->Buddy()->setText(QString::fromLatin1(c.before));
        grid->Step(c.direction);
        EXPECT_EQ(grid->Buddy()->text(), QString::fromLatin1(c.after)) << c.before << " by " << c.direction;
    }
}

// A whole-number field writes its stepped position, whatever the rules above did.
const StepCase kWholeNumbers[] = {
    {"12", +1, "22"}, {"995", +1, "1000"}, {"1000", +1, "1000"}, {"5", -1, "0"},
    {"1500", -1, "990"}, {"abc", +1, "10"}, {"2.50", +1, "12"}, {"3/8", +1, "13"},
};

// With step 10 in 0..1000, the text is read as a leading integer, limited to the range, then
// stepped and limited again. "1500" becomes 1000 and then 990, "995" goes to 1000 rather than
// 1005, "abc" is read as 0 and becomes 10, and "2.50" and "3/8" are read as 2 and 3.
TEST_F(SpinField, WholeNumberFieldStepsItsPositionWithinTheRange)
{
    spin()->SetRange(0, 0, 1000, 10, true);
    for (const StepCase& c : kWholeNumbers) {
        edit()->setText(QString::fromLatin1(c.before));
        spin()->Step(c.direction);
        EXPECT_EQ(edit()->text(), QString::fromLatin1(c.after)) << c.before << " by " << c.direction;
    }
}

TEST_F(SpinField, ArrowsAndArrowKeysStep)
{
    spin()->SetRange(0, 0, 1000, 10, true);
    edit()->setText(QStringLiteral("12"));
    // Each click or key moves by the step of 10: 12, 22, 12, 2, then up again to 12.
    QTest::mouseClick(spin()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(edit()->text(), QStringLiteral("22"));
    QTest::mouseClick(spin()->DownButton(), Qt::LeftButton);
    QTest::mouseClick(spin()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(edit()->text(), QStringLiteral("2"));
    QTest::keyClick(edit(), Qt::Key_Up);
    EXPECT_EQ(edit()->text(), QStringLiteral("12"));
}

struct ValueCase {
    const char* text;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t value;
};

// GetValue reads an optional leading space and sign, then decimal digits up to the first other
// character ("12abc" gives 12). Text with no number gives the minimum (5 in 5..10). A value
// outside the range is limited to it, and "99999999999" does not overflow but stops at the int32
// maximum.
const ValueCase kValues[] = {
    {"abc", 0, 1000, 0},     {"1500", 0, 1000, 1000}, {"abc", 5, 10, 5},     {"12abc", 0, 1000, 12},
    {" -7", -16, 16, -7},    {"-99", -16, 16, -16},   {"99999999999", 0, 2147483647, 2147483647},
};

TEST_F(SpinField, GetValueReadsADecimalIntegerLimitedToTheRange)
{
    for (const ValueCase& c : kValues) {
        spin()->SetRange(0, c.minimum, c.maximum, 1, true);
        edit()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(spin()->GetValue(), c.value) << c.text;
    }
    // A spin that was never given a buddy reads as 0.
    WSpinValue unattached;
    EXPECT_EQ(unattached.GetValue(), 0);
}

TEST_F(SpinField, SetRangeAndSetValue)
{
    // A maximum below the minimum is raised to it: 50..10 becomes 50..50, and the new maximum is
    // returned.
    EXPECT_EQ(spin()->SetRange(0, 50, 10, 1, true), 50); // maximum limited to the minimum
    EXPECT_EQ(spin()->Maximum(), 50);

    // The grid spin has had no SetRange, so it reports kNoRange. SetValue writes -5 as given but
    // sets the default range 0..100000000, so GetValue then limits -5 to 0.
    WSpinValue* fresh = form_->spin(kGridSpin);
    EXPECT_EQ(fresh->Minimum(), WSpinValue::kNoRange);
    EXPECT_EQ(fresh->SetValue(-5), -5);
    EXPECT_EQ(fresh->Buddy()->text(), QStringLiteral("-5"));
    EXPECT_EQ(fresh->Minimum(), 0); // the range that SetValue sets when none was set
    EXPECT_EQ(fresh->Maximum(), 100000000);
    EXPECT_EQ(fresh->GetValue(), 0);
}

TEST_F(SpinField, EditAndLabelFollowEnablingAndShowing)
{
    QWidget* label = form_->labelOf(kEdit);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(ControlLinks::Previous(spin()), edit());
    page_.show();

    spin()->setEnabled(false);
    EXPECT_FALSE(edit()->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    spin()->setEnabled(true);
    EXPECT_TRUE(edit()->isEnabled());
    EXPECT_TRUE(label->isEnabled());

    spin()->hide();
    EXPECT_TRUE(edit()->isHidden());
    EXPECT_TRUE(label->isHidden());
    spin()->show();
    EXPECT_FALSE(edit()->isHidden());
    EXPECT_FALSE(label->isHidden());

    // The last SetRange argument decides whether the label follows the spin; the edit keeps
    // following either way.
    spin()->SetRange(0, 0, 10, 1, false); // the label no longer follows
    spin()->setEnabled(false);
    EXPECT_FALSE(edit()->isEnabled());
    EXPECT_TRUE(label->isEnabled());
}

// Showing the page does not undo a hide made on the label alone.
TEST_F(SpinField, ALabelHiddenApartStaysHiddenWhenThePageShows)
{
    form_->labelOf(kEdit)->hide();
    page_.show();
    EXPECT_TRUE(form_->labelOf(kEdit)->isHidden());
    EXPECT_TRUE(spin()->isVisible());
}

TEST_F(SpinField, SetLabelTextReachesTheLabelBeforeTheEdit)
{
    ScopedMessageTable table({{1191, "Papierbreite:"}});
    // Message 1191 from the scoped table reaches the label only while the label follows the spin;
    // after SetRange with false, SetLabelText returns false.
    EXPECT_TRUE(spin()->SetLabelText(1191));
    EXPECT_EQ(static_cast<QLabel*>(form_->labelOf(kEdit))->text(), QStringLiteral("Papierbreite:"));
    spin()->SetRange(0, 0, 10, 1, false);
    EXPECT_FALSE(spin()->SetLabelText(1191));
}

TEST_F(SpinField, BindReadsTheKeyAndStoreWritesTheTypedNumber)
{
    TempDir folder;
    folder.Write("velmo.ini", "[PRINTERSETUP]\r\nPAPERWIDTH=500\r\n");
    IniFile document(folder.File("velmo.ini").c_str());
    document.SetSection("PRINTERSETUP");

    // Bind reads PAPERWIDTH=500, limits it to 10..300, writes 300 into the edit, takes 10..300 as
    // the range and returns 300.
    EXPECT_EQ(spin()->Bind(document, "PAPERWIDTH", 78, 10, 300, 1), 300);
    EXPECT_EQ(edit()->text(), QStringLiteral("300"));
    EXPECT_EQ(spin()->Minimum(), 10);
    EXPECT_EQ(spin()->Maximum(), 300);

    edit()->setText(QStringLiteral("500"));
    EXPECT_EQ(spin()->Store(), 500); // as typed: the range applies when the key is read again
    IniFile reread(folder.File("velmo.ini").c_str());
    EXPECT_EQ(reread.ReadInt("PRINTERSETUP", "PAPERWIDTH", 0, 0, 100000), 500);

    WSpinValue* height = form_->spin(kGridSpin);
    // PAPERHEIGHT is missing, so its default 64 is returned and written to the file as "64".
    EXPECT_EQ(height->Bind(document, "PAPERHEIGHT", 64, 10, 300, 1), 64); // missing: the default, written
    EXPECT_EQ(IniFile(folder.File("velmo.ini").c_str()).ReadString("PRINTERSETUP", "PAPERHEIGHT"), "64");
}

// Without Bind there is no key, and Store only returns the typed 42.
TEST_F(SpinField, StoreWithoutBindingWritesNothing)
{
    edit()->setText(QStringLiteral("42"));
    EXPECT_EQ(spin()->Store(), 42);
}

} // namespace
