/*
 * Tests the string helpers and the decimal parser: bounded copying, trimming, comma-separated list
 * items, ASCII-only case folding, and reading numbers with either decimal separator. Each test
 * pins exact results for edge inputs such as a one-byte buffer, an empty list item or a needle
 * longer than the text.
 */
#include "support/GString.h"
#include "support/ParseDecimal.h"

#include <gtest/gtest.h>

TEST(GString, BoundedCopyCutsAndTerminates)
{
    char buffer[5];
    EXPECT_EQ(GString::CopyBounded(buffer, "abcdefgh", sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(GString::CopyBounded(buffer, "ab", sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "ab");
    buffer[0] = 'x';
    // With a size of 1 only the terminator fits. Zero characters are copied, and the 'x' set
    // before is overwritten by the terminator.
    EXPECT_EQ(GString::CopyBounded(buffer, "ab", 1), 0u);
    EXPECT_STREQ(buffer, "");
}

TEST(GString, TrimAndListItems)
{
    EXPECT_EQ(GString::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(GString::Trim("   "), "");
    std::string text = "  x y  ";
    GString::TrimInPlace(text);
    EXPECT_EQ(text, "x y");

    // The empty item between the two commas comes back as an empty string rather than being
    // skipped, and every item is trimmed.
    std::string_view list = " NC , .H,,TAP ";
    EXPECT_EQ(GString::NextListItem(list), "NC");
    EXPECT_EQ(GString::NextListItem(list), ".H");
    EXPECT_EQ(GString::NextListItem(list), "");
    EXPECT_EQ(GString::NextListItem(list), "TAP");
    EXPECT_TRUE(list.empty());
}

TEST(GString, CaseFoldingIsAsciiOnly)
{
    EXPECT_TRUE(GString::EqualNoCase("Types", "TYPES"));
    EXPECT_FALSE(GString::EqualNoCase("\xe4", "\xc4")); // Windows-1252 letters are not folded
    EXPECT_LT(GString::CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(GString::CompareNoCase("b", "A"), 0);
    EXPECT_EQ(GString::CompareNoCase("ab", "AB"), 0);
    EXPECT_LT(GString::CompareNoCase("ab", "ABC"), 0);
    EXPECT_EQ(GString::FindNoCase("path\\TYPES\\x", "types"), 5u);
    EXPECT_EQ(GString::FindNoCase("abc", "abcd"), std::string_view::npos);
    EXPECT_EQ(GString::Upper("mill-1\xe4"), "MILL-1\xe4");
    EXPECT_EQ(GString::Clamp(75, 1, 64), 64);
}

TEST(ParseDecimal, ReadsBothSeparatorsAndIgnoresTheRest)
{
    struct Case {
        const char* text;
        double value;
    };
    // Parsing stops at the first character that cannot continue the number. The exponent of 1e5
    // and the second point of 12.5.6 are not read, and text without digits gives 0.
    const Case cases[] = {
        {"2.5", 2.5},     {"2,5", 2.5},     {"  -1,25mm", -1.25}, {"+3", 3.0},
        {"1e5", 1.0},     {"abc", 0.0},     {"", 0.0},            {".5", 0.5},
        {"-,25", -0.25},  {"7.", 7.0},      {"12.5.6", 12.5},     {"\t 100,000", 100.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(ParseDecimal, StopsAfter254Digits)
{
    // 300 ones would be about 1.1e299. Only 254 digits are read, which gives about 1.11e253, the
    // value the two bounds bracket.
    std::string digits(300, '1');
    double value = ParseDecimal(digits);
    EXPECT_GT(value, 1.1e253);
    EXPECT_LT(value, 1.2e253);
}
