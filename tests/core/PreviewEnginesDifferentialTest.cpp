// The colouring and renumbering engines against their first, plain implementations
// (tests/common/*Reference.h): the same spans for every line and the same renumbered text, on a
// generated lathe program and on random lines built from the characters the rules look at, under
// settings that switch every rule on and off.

#include "preview/GRenumber.h"
#include "preview/GSyntaxColorizer.h"
#include "preview/ProgramLines.h"
#include "tests/common/NcProgramGenerator.h"
#include "tests/common/RenumberReference.h"
#include "tests/common/SyntaxColorizerReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Short names for the user-word option bits; Colours() ORs them into the value it passes to
// AddUser for each word.
constexpr std::uint32_t kLetters = GSyntaxColorizer::kTrailingLetters;
constexpr std::uint32_t kDigits = GSyntaxColorizer::kTrailingDigits;
constexpr std::uint32_t kLine = GSyntaxColorizer::kEntireLine;

const std::string& Generated()
{
    // Function-local static, so the lathe program is generated once, on first use, and every
    // colour and renumber case reads the same text.
    static const std::string program = nc_program::GenerateLatheProgram(300000, 99);
    return program;
}

// Lines of random length from the characters the rules react to, Windows-1252 letters and CR LF
// among them; every few lines a long one.
std::string RandomLines(std::uint32_t seed, int lines)
{
    // The alphabet holds upper and lower case of the rule letters, the block-skip, comment, sign
    // and decimal characters, digits, three spaces and a tab, two high-bit bytes and a lone CR. A
    // random line can therefore hold a CR that is not a line end.
    static const std::string kAlphabet = std::string("NnGgXxZzFfSsTtMmOoPpLlA/;:()+-.,0123456789   \t#%=\"") + "\xe4\xc4\r";
    nc_program::Random random(seed);
    std::string text;
    for (int line = 0; line < lines; ++line) {
        const int length = line % 97 == 0 ? 300 + random.Below(5000) : random.Below(40);
        for (int i = 0; i < length; ++i)
            text += kAlphabet[std::size_t(random.Below(int(kAlphabet.size())))];
        // A line ends CR LF when Below(4) gives 0 and LF otherwise, so both endings occur, also
        // right after a lone CR picked from the alphabet.
        text += random.Below(4) == 0 ? "\r\n" : "\n";
    }
    return text;
}

// Lines of every length from 0 to 80 cut from NC text, so that numbers, words and comments end
// at the line end and around the 16-, 32- and 64-byte steps the engines read lines in.
std::string LinesOfEveryLength()
{
    static const char* const kTexts[] = {
        "N10 G1 X12.345 Z-6.789 F0.25 S1200 M3 (L\xe4NGS 1.5) T0101 X-.5 Z+0.125 ",
        "/N0020 G01X-0.5Z+.5(TEST 12.5)G2X1.R2.5 M30 ;12.5 N1 G0 X1234567890.123456789",
        "G96 S168 M3 G0 X66. Z2. M8 G1 Z-119.569 F0.3 G3 X61.624 Z-43.310 R7.4 G0 X100.",
        // Numbers across every 16-byte step, letters with trailing letters and digits.
        "N1 X0123456789.0123456789 Z-012345678901234567890123456789012345678 MABC12 ZA7 G1",
    };
    std::string text;
    // There are 81 prefixes per source, 324 lines in all. Lengths 0, 3, 6 and so on end CR LF, the
    // others LF. substr clamps a length past a source's end to the whole source.
    for (const char* source : kTexts)
        for (std::size_t length = 0; length <= 80; ++length)
            text += std::string(source).substr(0, length) + (length % 3 == 0 ? "\r\n" : "\n");
    return text;
}

const std::string& Programs()
{
    // Built once and shared by both suites. The closing "G0 X1" has no line end, so the last line
    // runs to the end of the buffer.
    static const std::string programs = Generated() + RandomLines(7, 20000) + LinesOfEveryLength() + "G0 X1";
    return programs;
}

// ---- colouring ---------------------------------------------------------------------------------

struct ColourCase {
    // The name generator keeps only its ASCII letters, so case names must still differ once blanks
    // and punctuation are dropped.
    const char* name;
    std::function<void(SyntaxColorSettings&)> set;
};

SyntaxColorSettings Colours()
{
    struct Word {
        const char* text;
        std::uint32_t options;
    };
    // The words share prefixes (G, G0, G01, G2; P0, P00; A1, A12; Z, ZA) and mix case. Some start
    // with '#', '%', '=', '(' or a high-bit byte. They carry different mixes of trailing-letter,
    // trailing-digit and whole-line options.
    static const Word kWords[] = {
        {"G0", 0},      {"G01", 0},     {"G2", kDigits}, {"G", kDigits},  {"M30", kLine}, {"M", kLetters | kDigits},
        {"X", kDigits}, {"Z", kDigits}, {"ZA", 0},       {"#", kDigits},  {"%", kLine},   {"TOOL", kLetters},
        {"F", 0},       {"o", kDigits}, {"P0", kDigits}, {"P00", 0},      {"=", 0},       {"\xe4", kDigits},
        {"N", kDigits}, {"L", 0},       {"(", 0},        {"S1", kLetters}, {"A12", 0},    {"A1", kDigits},
    };
    SyntaxColorSettings s;
    std::int32_t display = ColorTable::kFixedCount;
    for (const Word& word : kWords)
        s.table.AddUser(std::int32_t(0x123456 | word.options), display++, word.text);
    s.table.SortForEditor();
    return s;
}

const ColourCase kColourCases[] = {
    {"defaults", [](SyntaxColorSettings&) {}},
    {"unsorted table", [](SyntaxColorSettings& s) {
         // Swapping entries 13 and 20 leaves the sorted table out of order, and the letter index
         // is then rebuilt from the swapped table.
         std::swap(s.table.entries[13], s.table.entries[20]);
         s.table.RebuildLetterIndex();
     }},
    {"modal colours off", [](SyntaxColorSettings& s) { s.USEMODALCOLORS = false; }},
    {"in blocks off", [](SyntaxColorSettings& s) { s.INBLOCK = false; }},
    {"use colours off", [](SyntaxColorSettings& s) { s.USE = false; }},
    {"no user words", [](SyntaxColorSettings& s) { s.table = ColorTable(); }},
    {"semicolon comments, bare numbers, alternate prefix", [](SyntaxColorSettings& s) {
         // The same character opens and closes a comment, numbers need no prefix string, ':' is
         // the alternate prefix, and the tool-change text contains a blank.
         s.COMMENTSTART = s.COMMENTEND = ';';
         s.PRECEEDESTR = "";
         s.PRECEEDESTRALT = ":";
         s.TOOLCHANGE = "TOOL CALL";
     }},
    {"comment and decimal characters that are letters or blanks", [](SyntaxColorSettings& s) {
         // The comment start 'X' is also a user word and the comment end is a blank, while the
         // block-skip and feed texts are empty.
         s.COMMENTSTART = 'X';
         s.COMMENTEND = ' ';
         s.DECIMAL = ',';
         s.BLOCKSKIP = "";
         s.FEED = "";
         s.SPEED = "FS";
     }},
    {"blank comment start, letter decimal", [](SyntaxColorSettings& s) {
         s.COMMENTSTART = ' ';
         s.DECIMAL = 'Z';
         s.BLOCKSKIP = "//";
         s.PRECEEDESTR = "nG";
     }},
    // Numbers are read eight bytes at a time: a decimal character with the high bit set.
    {"Windows-1252 decimal character", [](SyntaxColorSettings& s) { s.DECIMAL = '\xc4'; }},
};

class ColourDifferential : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourDifferential, SameSpansAsTheReference)
{
    SyntaxColorSettings settings = Colours();
    GetParam().set(settings);
    GSyntaxColorizer engine(settings);
    reference::SyntaxColorizerReference plain(settings);
    std::vector<GSyntaxColorizer::Span> got;
    std::vector<GSyntaxColorizer::Span> expected;
    std::size_t differing = 0;
    std::size_t coloured = 0;
    // The second view passed by ForEach is not used. Each line is coloured by both engines and
    // their whole span vectors are compared.
    program_lines::ForEach(Programs(), [&](std::string_view line, std::string_view) {
        engine.ColorLine(line, got);
        plain.ColorLine(line, expected);
        coloured += expected.size();
        // The increment runs only when the spans differ, so differing counts every differing line
        // while only the first three are reported.
        if (got != expected && ++differing <= 3)
            ADD_FAILURE() << "spans differ on line \"" << line << "\"";
    });
    EXPECT_EQ(differing, 0u);
    // coloured sums the reference's spans. It must be zero exactly when USE is false, so the
    // use-colours-off case colours nothing and every other case colours something.
    EXPECT_EQ(coloured > 0, settings.USE); // the programs reach the rules at all
}

INSTANTIATE_TEST_SUITE_P(Settings, ColourDifferential, testing::ValuesIn(kColourCases),
                         [](const testing::TestParamInfo<ColourCase>& info) {
                             std::string name;
                             // gtest names may hold only letters, digits and underscores; keeping
                             // the letters turns "in blocks off" into "inblocksoff".
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))
                                     name += *c;
                             return name;
                         });

// ---- renumbering -------------------------------------------------------------------------------

struct RenumberCase {
    const char* name;
    std::function<void(RenumberSettings&)> set;
};

const RenumberCase kRenumberCases[] = {
    {"tens with skips and a restart text", [](RenumberSettings& s) {
         s.INTERVAL = 3;
         s.START = 10;
         s.SKIP = "%,O,(,<";
         s.RENUMRESTARTTRIG = "O";
     }},
    {"keep first number, format, no space", [](RenumberSettings& s) {
         s.START = 0;
         s.FORMAT = 4;
         s.INSERTSPACE = 0;
     }},
    {"own spacing, alternate character, block skip", [](RenumberSettings& s) {
         s.INSERTSPACE = -3;
         s.PRECEEDESTRALT = ":";
         s.blockSkip = "/";
         s.SKIPCONTAIN = "m30,(TOOL";
     }},
    {"empty lines, restart every, range", [](RenumberSettings& s) {
         s.RENUMEMPTY = true;
         s.RESTART = 7;
         s.FROM = 100;
         s.TO = 20000;
         s.STARTFROM = 150;
         s.SKIPOVER = 3;
     }},
    {"existing numbers only, start trigger on the next block", [](RenumberSettings& s) {
         s.RENUMEXISTONLY = true;
         s.STARTTRIG = "T0505";
         s.STARTNEXT = true;
         s.INTERVAL = 9; // Auto 10000
     }},
    {"bare numbers, wide spacing", [](RenumberSettings& s) {
         s.PRECEEDESTR = "";
         s.INSERTSPACE = 16;
         // The start is INT32_MAX (2147483647), so both engines must agree at the top of the
         // 32-bit signed range.
         s.START = 2147483647;
         s.SKIP = " ,n";
     }},
    // Past eight digits the numbers are written another way.
    {"numbers growing past eight digits", [](RenumberSettings& s) {
         // 99990000 lies 10000 below 100000000, so numbering passes from eight to nine digits once
         // it has counted that far.
         s.START = 99990000;
         s.INTERVAL = 4; // 20
         s.FORMAT = 7;
     }},
    {"a format of ten digits", [](RenumberSettings& s) {
         s.FORMAT = 9;
         s.blockSkip = "//";
     }},
    {"longer prefix", [](RenumberSettings& s) {
         s.PRECEEDESTR = "nG";
         s.INSERTSPACE = -1;
         s.RESTART = 1;
     }},
};

class RenumberDifferential : public testing::TestWithParam<RenumberCase> {};

TEST_P(RenumberDifferential, SameTextAsTheReference)
{
    RenumberSettings settings;
    GetParam().set(settings);
    const GRenumber::Result got = GRenumber(settings).Run(Programs());
    const GRenumber::Result expected = reference::RenumberReference(settings).Run(Programs());
    // This guards against a case whose settings number no line, where matching texts would prove
    // little.
    EXPECT_GT(expected.numbered, 0u); // the settings number something
    EXPECT_EQ(got.numbered, expected.numbered);
    // Sizes are compared first, and the test stops on a difference, because std::mismatch with
    // three iterators reads the second text as far as the first.
    ASSERT_EQ(got.text.size(), expected.text.size());
    const auto mismatch = std::mismatch(got.text.begin(), got.text.end(), expected.text.begin());
    // The message gives the byte offset and up to 40 bytes from it in each text; substr shortens
    // the excerpt near the end.
    EXPECT_TRUE(mismatch.first == got.text.end())
        << "first difference at byte " << (mismatch.first - got.text.begin()) << ": \""
        << std::string_view(got.text).substr(std::size_t(mismatch.first - got.text.begin()), 40) << "\" instead of \""
        << std::string_view(expected.text).substr(std::size_t(mismatch.second - expected.text.begin()), 40) << "\"";
}

INSTANTIATE_TEST_SUITE_P(Settings, RenumberDifferential, testing::ValuesIn(kRenumberCases),
                         [](const testing::TestParamInfo<RenumberCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))
                                     name += *c;
                             return name;
                         });

} // namespace
