// Number fields marked while typed: what is accepted, the red frame and the tooltip that names
// the range, and the field's own tooltip once the text is good again.
#include "controls/NumberInputCheck.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Bounds are inclusive: 50 and 100 pass, 51 and 100.01 fail. Blanks around the number and a
// leading plus are allowed, and both '.' and ',' work as the decimal separator, even at either end
// of the number. A lone separator, an exponent, or a fraction in an integer range is refused.
// Empty text passes only with AnyDecimal(true), and blanks alone fail with AnyDecimal(false).
TEST(NumberInputCheck, AcceptsNumbersOfTheRangeOnly)
{
    struct Case {
        const char* text;
        NumberRange range;
        bool accepted;
    };
    const NumberRange tabs = NumberRange::Integer(1, 50);
    const NumberRange grid = NumberRange::Decimal(0, 100);
    const Case cases[] = {
        {"8", tabs, true},          {" 50 ", tabs, true},       {"+1", tabs, true},         {"51", tabs, false},
        {"0", tabs, false},         {"abc", tabs, false},       {"8x", tabs, false},        {"", tabs, false},
        {"1.5", tabs, false},       {"-3", NumberRange::Integer(-5, 5), true},              {"12.5", grid, true},
        {"12,5", grid, true},       {",5", grid, true},         {"3.", grid, true},         {"1e3", grid, false},
        {"100.01", grid, false},    {"-0.5", grid, false},      {".", grid, false},         {"", NumberRange::AnyDecimal(true), true},
        {"  ", NumberRange::AnyDecimal(false), false},          {"-99999.5", NumberRange::AnyDecimal(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberInputCheck::Accepts(QString::fromLatin1(c.text), c.range), c.accepted) << c.text;
}

TEST(NumberInputCheck, MarksWhileTypedAndGivesTheOwnTooltipBack)
{
    QLineEdit field;
    field.setToolTip(QStringLiteral("Tab width"));
    field.setText(QStringLiteral("8"));
    NumberInputCheck::Attach(&field, NumberRange::Integer(1, 50));
    EXPECT_FALSE(NumberInputCheck::IsMarked(&field));

    // keyClicks types at the cursor, which setText left at the end, so the text becomes "89",
    // which is above 50.
    QTest::keyClicks(&field, QStringLiteral("9")); // 89
    EXPECT_TRUE(NumberInputCheck::IsMarked(&field));
    EXPECT_EQ(field.toolTip(), QStringLiteral("Allowed: a whole number from 1 to 50"));
    EXPECT_TRUE(field.styleSheet().contains(QStringLiteral("border")));

    field.setText(QStringLiteral("abc"));
    EXPECT_TRUE(NumberInputCheck::IsMarked(&field));
    // A valid text clears the mark, gives the field back the tooltip it had before, and empties
    // the style sheet.
    field.setText(QStringLiteral("12"));
    EXPECT_FALSE(NumberInputCheck::IsMarked(&field));
    EXPECT_EQ(field.toolTip(), QStringLiteral("Tab width"));
    EXPECT_TRUE(field.styleSheet().isEmpty());
}

TEST(NumberInputCheck, AttachingAgainChangesTheRangeAndChecksAtOnce)
{
    QLineEdit field;
    field.setText(QStringLiteral("20"));
    NumberInputCheck::Attach(&field, NumberRange::Integer(0, 100));
    EXPECT_FALSE(NumberInputCheck::IsMarked(&field));
    // Attaching again reuses the one checker on the field and checks the current "20" against the
    // new range at once.
    NumberInputCheck::Attach(&field, NumberRange::Integer(0, 10));
    EXPECT_TRUE(NumberInputCheck::IsMarked(&field));
    EXPECT_EQ(field.findChildren<NumberInputCheck*>().size(), 1);
}

TEST(NumberInputCheck, TooltipNamesUnboundedAndEmptyAllowedFields)
{
    // Each range describes itself: no bounds for AnyDecimal, ", or nothing" when empty text is
    // allowed, and decimal bounds as given.
    EXPECT_EQ(NumberInputCheck::AllowedText(NumberRange::AnyDecimal()), QStringLiteral("Allowed: a number"));
    EXPECT_EQ(NumberInputCheck::AllowedText(NumberRange::AnyDecimal(true)), QStringLiteral("Allowed: a number, or nothing"));
    EXPECT_EQ(NumberInputCheck::AllowedText(NumberRange::Decimal(0.5, 2.25)), QStringLiteral("Allowed: a number from 0.5 to 2.25"));
}

} // namespace
