/*
 * Tests the syntax colorizer by rendering each coloured line as text. Every span is wrapped in
 * brackets together with its colour's name: a fixed role's short name or the user word's text. The
 * whole colouring of a line is then one string comparison. Settings builds the colour table from
 * user words, and a case can then change switches such as USE, INBLOCK or modal colours.
 * ColorLines feeds the lines through one colorizer in order, which matters for modal colours that
 * carry from line to line.
 */
#include "preview/GSyntaxColorizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Word {
    const char* text;
    std::uint32_t value; // colour and option bits
};

// Option bits are ORed into a word's value. For example, 1 | kDigits makes G also take the digits
// after it, so G2 is coloured as one word of G.
constexpr std::uint32_t kLetters = GSyntaxColorizer::kTrailingLetters;
constexpr std::uint32_t kDigits = GSyntaxColorizer::kTrailingDigits;
constexpr std::uint32_t kLine = GSyntaxColorizer::kEntireLine;

SyntaxColorSettings Settings(const std::vector<Word>& words)
{
    SyntaxColorSettings s;
    // Modal colours start off here, so only the case that turns them on sees colours carried
    // between lines.
    s.USEMODALCOLORS = false;
    // User entries take display indices after the fixed roles. Render tells a role from a user
    // word by comparing the entry with kFixedCount.
    std::int32_t display = ColorTable::kFixedCount;
    for (const Word& word : words)
        s.table.AddUser(std::int32_t(word.value), display++, word.text);
    // The table is sorted once, after all words are added, as the editor's table is.
    s.table.SortForEditor();
    return s;
}

// The line with every span in brackets and the name of its colour: a fixed role's short name or
// the user word's text.
std::string Render(const GSyntaxColorizer& colorizer, std::string_view line, const std::vector<GSyntaxColorizer::Span>& spans)
{
    // One short name per fixed role, in table order, indexed by span.entry for entries below
    // kFixedCount.
    static const char* const kRoles[] = {"TEXT", "BACK", "CUR", "BN", "NUM", "BS", "COM", "TOOL", "FS", "COL", "MARK", "ERR"};
    std::string out;
    std::size_t at = 0;
    for (const GSyntaxColorizer::Span& span : spans) {
        // Spans must come in order without overlap; the text between them is copied uncoloured.
        EXPECT_GE(span.begin, at) << "spans overlap or go backwards";
        out.append(line.substr(at, span.begin - at));
        out += '[';
        out.append(line.substr(span.begin, span.length));
        out += '|';
        out += span.entry < int(ColorTable::kFixedCount) ? kRoles[span.entry]
                                                          : colorizer.Settings().table.entries[std::size_t(span.entry)].text;
        out += ']';
        at = span.begin + span.length;
    }
    // at is clamped to the line size because string_view::substr throws when its start lies past
    // the end.
    out.append(line.substr(std::min(at, line.size())));
    return out;
}

std::vector<std::string> ColorLines(const SyntaxColorSettings& settings, const std::vector<std::string>& lines)
{
    // One colorizer and one span vector serve all lines, so modal state carries from each line to
    // the next.
    GSyntaxColorizer colorizer(settings);
    std::vector<GSyntaxColorizer::Span> spans;
    std::vector<std::string> rendered;
    for (const std::string& line : lines) {
        colorizer.ColorLine(line, spans);
        rendered.push_back(Render(colorizer, line, spans));
    }
    return rendered;
}

struct Case {
    const char* name;
    std::vector<Word> words;
    std::function<void(SyntaxColorSettings&)> set;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

void Plain(SyntaxColorSettings&) {}

// In the first case, G0's value 0xFF has no option bits, so only G0 itself is coloured; N10 takes
// the block-number role, 1.5 the number role and (C) the comment role. In the modal case, G0's
// colour spreads to X1 and Y2 until M3 starts its own. M5, a word of the same letter that is no
// user word, ends M's colour, so Z2 shows G0's colour again.
const Case kCases[] = {
    {"a block: number, word, address, comment", {{"G0", 0xFF}}, Plain,
     {"N10 G0 X1.5 (C)"}, {"[N10|BN] [G0|G0] X[1.5|NUM] [(C)|COM]"}},
    {"leading zeros match, other numbers do not", {{"G0", 1}, {"G1", 2}}, Plain,
     {"G00 G01 G10 G001"}, {"[G00|G0] [G01|G1] G[10|NUM] [G001|G1]"}},
    {"the longest word of a letter first", {{"G", 1 | kDigits}, {"G01", 2}}, Plain,
     {"G01 G2 G-1"}, {"[G01|G01] [G2|G] [G-1|G]"}},
    {"numbers of any length found by their value, the first word of a value wins",
     {{"M3", 1}, {"M300", 2}, {"M1234567890", 3}, {"M00099", 4}, {"G1", 5}, {"G01", 6}}, Plain,
     {"M3 M0003 M300 M30 M1234567890 M01234567890 M99 M12345678901", "G1 G001"},
     {"[M3|M3] [M0003|M3] [M300|M300] M[30|NUM] [M1234567890|M1234567890] [M01234567890|M1234567890] [M99|M00099] "
      "M[12345678901|NUM]",
      "[G1|G01] [G001|G01]"}},
    {"trailing letters", {{"M", 1 | kLetters}}, Plain,
     {"MSG(\"HI\") M3"}, {"[MSG|M][(\"HI\")|COM] [M|M][3|NUM]"}},
    {"trailing digits take sign and decimals", {{"X", 1 | kDigits}}, Plain,
     {"X-10.5 X.5 XA"}, {"[X-10.5|X] [X.5|X] [X|X]A"}},
    {"an entire-line word colours all of the line", {{"M30", 1 | kLine}, {"N", 2}}, Plain,
     {"N99 M30 (END)", "N98 M3"}, {"[N99 M30 (END)|M30]", "[N98|BN] M[3|NUM]"}},
    {"a word at the end of a line", {{"G1", 1}}, Plain,
     {"N20 G1", "N30 G"}, {"[N20|BN] [G1|G1]", "[N30|BN] G"}},
    {"nothing inside a comment takes another colour", {{"G0", 1}}, Plain,
     {"G0 (G0 X1) X2", "G0 (OPEN G0"}, {"[G0|G0] [(G0 X1)|COM] X[2|NUM]", "[G0|G0] [(OPEN G0|COM]"}},
    {"block skip at the start and after the block number", {{"G0", 1}}, Plain,
     {"/N10 G0", "N10 /G0", " / G0"}, {"[/|BS][N10|BN] [G0|G0]", "[N10|BN] [/|BS][G0|G0]", " [/|BS] [G0|G0]"}},
    {"tool change, feed and speed", {}, Plain,
     {"T0101 S200 F0.25 M3 FMAX"}, {"[T0101|TOOL] [S200|FS] [F0.25|FS] M[3|NUM] FMAX"}},
    {"a user word before the machine words", {{"T", 1 | kDigits}}, Plain,
     {"T0101"}, {"[T0101|T]"}},
    {"lower-case programs", {{"G0", 1}}, Plain,
     {"n10 g0 x1"}, {"[n10|BN] [g0|G0] x[1|NUM]"}},
    {"a word inside another word is none", {{"X", 1 | kDigits}}, Plain,
     {"MAX1 G0X1"}, {"MAX[1|NUM] G[0|NUM][X1|X]"}},
    {"Windows-1252 letters are no letters", {{"X", 1 | kDigits}}, Plain,
     {"(L\xe4NGS) \xe4X1"}, {"[(L\xe4NGS)|COM] \xe4[X1|X]"}},
    {"words of other characters", {{"#", 1 | kDigits}}, Plain,
     {"#1=5 A#2"}, {"[#1|#]=[5|NUM] A[#2|#]"}},
    {"use colours off", {{"G0", 1}}, [](SyntaxColorSettings& s) { s.USE = false; },
     {"N10 G0 (C)"}, {"N10 G0 (C)"}},
    {"in blocks off keeps whole-line colours only", {{"G0", 1}, {"M30", 2 | kLine}},
     [](SyntaxColorSettings& s) { s.INBLOCK = false; },
     {"N10 G0 X1", "(HEAD) G0", "/G0 X1", "N20 M30"}, {"N10 G0 X1", "[(HEAD) G0|COM]", "[/G0 X1|BS]", "[N20 M30|M30]"}},
    {"modal colours carry over lines until a word of the letter", {{"G0", 1}, {"M3", 2}},
     [](SyntaxColorSettings& s) { s.USEMODALCOLORS = true; },
     {"G0 X1", "Y2 (C)", "M3 Z1", "M5 Z2", "G1 X3", "Z4"},
     {"[G0|G0] [X1|G0]", "[Y2|G0] [(C)|COM]", "[M3|M3] [Z1|M3]", "M[5|NUM] [Z2|G0]", "G[1|NUM] X[3|NUM]", "Z[4|NUM]"}},
    {"modal colours off", {{"G0", 1}}, Plain,
     {"G0 X1", "Y2"}, {"[G0|G0] X[1|NUM]", "Y[2|NUM]"}},
    {"semicolon comments and bare block numbers", {{"L", 1}},
     [](SyntaxColorSettings& s) { s.COMMENTSTART = s.COMMENTEND = ';'; s.PRECEEDESTR = ""; s.TOOLCHANGE = "TOOL CALL"; },
     {"5 L X+10 ; REST; MORE", "9 TOOL CALL 12 Z"}, {"[5|BN] [L|L] X[+10|NUM] [; REST; MORE|COM]", "[9|BN] [TOOL CALL 12|TOOL] Z"}},
    {"alternate block number character", {}, [](SyntaxColorSettings& s) { s.PRECEEDESTRALT = ":"; },
     {":100 G0", "N5"}, {"[:100|BN] G[0|NUM]", "[N5|BN]"}},
};

class GSyntaxColorizerCase : public testing::TestWithParam<Case> {};

TEST_P(GSyntaxColorizerCase, ColoursLines)
{
    SyntaxColorSettings settings = Settings(GetParam().words);
    // The case's switches are applied after the table is built and sorted, so they change settings
    // but not the words.
    GetParam().set(settings);
    EXPECT_EQ(ColorLines(settings, GetParam().lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, GSyntaxColorizerCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             // Unlike the renumber suite, only letters are kept and no index is
                             // appended, so every case name must reduce to a distinct letter
                             // string.
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))
                                     name += *c;
                             return name;
                         });

TEST(GSyntaxColorizer, LongLineColouredToItsEnd)
{
    const std::string comment = "(" + std::string(5000, 'G') + ")";
    // The 5000 G bytes inside the comment must stay part of the comment span however long it is.
    // The 4000-digit number checks that the last span reaches the very end of the line.
    const std::string line = "N1 " + comment + " G0 X" + std::string(4000, '1');
    const std::vector<std::string> got = ColorLines(Settings({{"G0", 1}}), {line});
    EXPECT_EQ(got[0], "[N1|BN] [" + comment + "|COM] [G0|G0] X[" + std::string(4000, '1') + "|NUM]");
}

TEST(GSyntaxColorizer, ColourOfAnEntryDropsOptionBits)
{
    // The entry's value holds colour 0x123456 with two option bits set; ColorOf must return the
    // colour alone.
    SyntaxColorSettings settings = Settings({{"G0", 0x123456 | kLine | kDigits}});
    settings.table.entries[GSyntaxColorizer::Comments].value = 0x00FF00;
    const GSyntaxColorizer colorizer(settings);
    EXPECT_EQ(colorizer.ColorOf(12), 0x123456u);
    EXPECT_EQ(colorizer.ColorOf(GSyntaxColorizer::Comments), 0x00FF00u);
    // An index beyond the table's entries yields 0.
    EXPECT_EQ(colorizer.ColorOf(99), 0u);
}

} // namespace
