/*
 * Checks DecodeEscapes, which turns backslash escapes into bytes: single letters,
 * control-character names, and decimal codes up to 255. It also drops or keeps spaces and cuts its
 * output to a buffer size. Every rule runs from one table through a single loop with a buffer of
 * 256. Separate tests cover buffer sizes and check that kControlCharacterNames lines up with the
 * codes its names decode to.
 */
#include "support/EscapeDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One table row: a label printed when the row fails, the input, the keepSpaces flag and the exact
// bytes expected.
struct DecodeCase {
    const char* what;
    std::string text;
    bool keepSpaces;
    // This is a std::string so that rows expecting a NUL byte can give an explicit length; a plain
    // C string would end at the NUL.
    std::string expected;
};

// The byte table of the decoder: every rule with the cases at its borders.
const DecodeCase kDecodeCases[] = {
    {"plain characters", "G1 X5", true, "G1 X5"},
    {"spaces dropped without keepSpaces", "A B", false, "AB"},
    {"spaces kept with keepSpaces", "A B", true, "A B"},
    {"space after an escape separates", "\\CR \\LF", true, "\r\n"},
    {"only the first space after an escape is dropped", "\\CR  X", true, "\r X"},
    {"space after a non-escape backslash pair stays", "\\; X", true, "\\; X"},
    {"n r t in either case", "\\n\\N\\r\\R\\t\\T", false, "\n\n\r\r\t\t"},
    {"other single letter yields itself", "\\q", false, "q"},
    {"single letter before a digit", "\\n5", false, "\n5"},
    {"names in any case", "\\nul\\Esc\\sPc\\del", false, std::string("\0\x1b \x7f", 4)},
    {"two-letter names", "\\BS\\ht\\LF", false, "\b\t\n"},
    {"DC with 1 to 4", "\\DC1\\dc3\\Dc4", false, "\x11\x13\x14"},
    {"DC0 is not a name", "\\DC0", false, "DC0"},
    {"DC5 is not a name", "\\DC5", false, "DC5"},
    {"unknown name yields its first letter", "\\XY", false, "XY"},
    {"run of five letters is no name", "\\CRLFX", false, "CRLFX"},
    {"run of letters not separated is no name", "\\CRLF", false, "CRLF"},
    {"decimal code", "\\65", false, "A"},
    {"decimal code with leading zeros", "\\0065", false, "A"},
    {"decimal code zero", "\\0", false, std::string(1, '\0')},
    {"largest decimal code", "\\255", false, "\xff"},
    {"too large: three digits taken", "\\2555", false, "\xff" "5"},
    {"too large: two digits taken", "\\300", false, "\x1e" "0"},
    {"too large: 999", "\\999", false, "\x63" "9"},
    {"very long digit run", "\\" + std::string(20, '9'), false, "c" + std::string(18, '9')},
    {"backslash before punctuation stays", "\\;", false, "\\;"},
    {"escaped dollar keeps its backslash", "^ *\\$<[0-9]+>", false, "^*\\$<[0-9]+>"},
    {"two backslashes stay two", "\\\\n", false, "\\\\n"},
    {"backslash at the end", "ab\\", false, "ab\\"},
    {"Windows-1252 letters pass", "L\xe4nge", true, "L\xe4nge"},
};

TEST(EscapeDecoding, DecodesEveryRule)
{
    // A buffer of 256 is larger than every row's output, so no row is cut here.
    for (const DecodeCase& c : kDecodeCases)
        EXPECT_EQ(DecodeEscapes(c.text, c.keepSpaces, 256), c.expected) << c.what;
}

TEST(EscapeDecoding, CutsToTheBufferSize)
{
    // The size counts room for a terminator, so the output keeps at most size - 1 characters: 4
    // gives "ABC".
    EXPECT_EQ(DecodeEscapes("ABCDEF", true, 4), "ABC");
    // A size of 1 leaves room only for the terminator, so nothing is decoded.
    EXPECT_EQ(DecodeEscapes("ABCDEF", true, 1), "");
    // A two-byte step at the border is cut, not dropped whole.
    EXPECT_EQ(DecodeEscapes("AB\\;", true, 4), "AB\\");
    // Sizes outside 1..16383 mean 256.
    const std::string longText(20000, 'x');
    // A 20000-character input shows the cut: 0, -5 and 16384 all fall back to 256 and keep 255
    // characters, while 16383, the largest accepted size, keeps 16382.
    EXPECT_EQ(DecodeEscapes(longText, true, 0).size(), 255u);
    EXPECT_EQ(DecodeEscapes(longText, true, -5).size(), 255u);
    EXPECT_EQ(DecodeEscapes(longText, true, 16384).size(), 255u);
    EXPECT_EQ(DecodeEscapes(longText, true, 16383).size(), 16382u);
}

TEST(EscapeDecoding, NameTableCoversCodesZeroToSpaceAndDelete)
{
    // The table holds 34 entries: codes 0 through 32 at the index equal to their code, then DEL
    // last.
    ASSERT_EQ(std::size(kControlCharacterNames), 34u);
    for (unsigned code = 0; code <= 32; ++code)
        EXPECT_EQ(kControlCharacterNames[code].code, code);
    EXPECT_STREQ(kControlCharacterNames[33].name, "DEL");
    // Every name decodes to its code after a backslash.
    for (const ControlCharacterName& entry : kControlCharacterNames)
        EXPECT_EQ(DecodeEscapes(std::string("\\") + entry.name, false, 256),
                  std::string(1, static_cast<char>(entry.code)))
            << entry.name;
}

} // namespace
