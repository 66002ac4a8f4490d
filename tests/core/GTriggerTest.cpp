/*
 * Tests GTrigger, which compiles a pattern whose angle-bracket marker groups become ordinary
 * parenthesized groups in the expression handed to the engine. Compile(pattern, mode) records the
 * numbers of the first eight marker groups in Markers() and keeps the source in Text(). Match
 * reports whether the expression occurs anywhere in a byte range given by length. Find returns the
 * length and start of the earliest-starting listed marker that took part, and only in ModeExtract.
 * A failed Compile leaves the trigger empty, and an empty trigger matches nothing.
 */
#include "support/GTrigger.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Runs Find over the whole view and returns the marked text. Find returns length zero for no
// match, for a match without a participating marker and for a trigger outside extract mode, so
// this helper gives "" in all three cases.
std::string Extract(GTrigger& trigger, std::string_view text)
{
    std::size_t start = 0;
    const std::size_t length = trigger.Find(text.data(), text.size(), start);
    if (length == 0)
        return {};
    // Checked before substr, which would otherwise quietly clip a result running past the end, or
    // throw for a start beyond it.
    EXPECT_LE(start + length, text.size());
    return std::string(text.substr(start, length));
}

// A source pattern, the expression Compile must produce from it, and the group numbers of its
// marker groups. Groups are counted by opening parenthesis in the translated expression, plain
// groups included.
struct TranslationCase {
    const char* pattern;
    const char* expression;
    std::vector<int> markers;
};

TEST(GTrigger, TranslatesMarkerGroups)
{
    // "<" and ">" turn into group brackets only as a marker pair. Escaped angle brackets become
    // one-character bracket expressions such as "[<]", those inside a bracket expression stay as
    // they are, and a ">" with no open marker stays ordinary. In "(a<b>)<c>" the plain group is
    // number 1, so the markers are 2 and 3.
    const TranslationCase cases[] = {
        {"A<B>C", "A(B)C", {1}},
        {"\\<x\\>", "[<]x[>]", {}},
        {"(a>b)", "(a>b)", {}},
        {"a>b", "a>b", {}},
        {"<a(b)c>", "(a(b)c)", {1}},
        {"(a<b>)<c>", "(a(b))(c)", {2, 3}},
        {"<a<b>>", "(a(b))", {1, 2}},
        {"[<>]x", "[<>]x", {}},
        {"<[>]>", "([>])", {1}},
        {"<[]>]>", "([]>])", {1}},
        {"<[[:digit:]>]+>", "([[:digit:]>]+)", {1}},
        {"\\(<[^)]*>\\)", "\\(([^)]*)\\)", {1}},
        {"\\$<[0-9]+>", "\\$([0-9]+)", {1}},
        {"(^\\<.*\\>)", "(^[<].*[>])", {}},
        // Escapes the engine would read as operators become plain characters.
        {"\\bM\\w\\1\\`\\'", "bMw1`'", {}},
        {"\\.\\(\\[\\;", "\\.\\(\\[\\;", {}},
    };
    // A fresh trigger per case. Text() must return the pattern unchanged while Expression()
    // returns its translation.
    for (const TranslationCase& c : cases) {
        GTrigger trigger;
        ASSERT_TRUE(trigger.Compile(c.pattern, GTrigger::ModeExtract)) << c.pattern;
        EXPECT_EQ(trigger.Expression(), c.expression) << c.pattern;
        EXPECT_EQ(trigger.Markers(), c.markers) << c.pattern;
        EXPECT_EQ(trigger.Text(), c.pattern);
    }
}

TEST(GTrigger, RejectsWhatDoesNotCompile)
{
    // Built with an explicit length so that the string keeps all three bytes, the NUL included.
    const std::string withNul("a\0b", 3);
    const struct {
        std::string pattern;
        int mode;
    } cases[] = {
        {"", GTrigger::ModeMatch},
        {"abc", GTrigger::ModeEmpty},
        {"abc", 5},
        {"<a)", GTrigger::ModeExtract},   // ")" may not close a marker group
        {"(a<b)>", GTrigger::ModeMatch},
        {"<a", GTrigger::ModeMatch},      // unbalanced
        {"(a", GTrigger::ModeMatch},
        {"[a", GTrigger::ModeMatch},
        {"a\\", GTrigger::ModeMatch},
        {"*a", GTrigger::ModeMatch},
        {withNul, GTrigger::ModeMatch},   // the engine could only see "a"
    };
    // Each case starts from a trigger that already holds a working pattern. The checks below
    // therefore show that a failed Compile clears the earlier pattern instead of leaving it in
    // use.
    for (const auto& c : cases) {
        GTrigger trigger;
        ASSERT_TRUE(trigger.Compile("x", GTrigger::ModeExtract));
        EXPECT_FALSE(trigger.Compile(c.pattern, c.mode)) << c.pattern;
        EXPECT_TRUE(trigger.IsEmpty()) << c.pattern;
        EXPECT_EQ(trigger.GetMode(), GTrigger::ModeEmpty);
        EXPECT_FALSE(trigger.Match("x"));
        std::size_t start = 99;
        EXPECT_EQ(trigger.Find("x", 1, start), 0u);
    }
    // A default-constructed trigger is empty too, and it matches neither a text nor the empty
    // range.
    GTrigger never;
    EXPECT_FALSE(never.Match("anything"));
    EXPECT_FALSE(never.Match("", 0));
}

TEST(GTrigger, RefusesPatternsThatWouldExhaustTheEngine)
{
    // The engine copies the repeated part for every "+" and interval count, and deeply nested
    // repetitions make it exponential: each of these short patterns would take it minutes,
    // gigabytes of memory, or crash it by recursion.
    std::string nested = "x";
    // Thirty levels of "(…+)" around "x"; after two rounds the pattern is "((x+)+)".
    for (int i = 0; i < 30; ++i)
        nested = "(" + nested + "+)";
    // "a" followed by sixteen "{0,2}" intervals, each of which repeats everything before it.
    std::string optional = "a";
    for (int i = 0; i < 16; ++i)
        optional += "{0,2}";
    // Every refused pattern is short: thirty "+" stacked on one letter, stacked optional and
    // interval operators, a 200 by 200 nested count, or a single count of up to 32767.
    const std::string refused[] = {"M" + std::string(30, '+'), nested, optional, "b?*{,9}{,9}", "b{,2}*{,2}{,2}{,2}{,2}{,2}",
                                   "(((b?c?)*d?)*e?)*", "(x{200}){200}", "x{0,32767}"};
    for (const std::string& pattern : refused) {
        GTrigger trigger;
        EXPECT_FALSE(trigger.Compile(pattern, GTrigger::ModeMatch)) << pattern;
        EXPECT_TRUE(trigger.IsEmpty());
    }
    // Sane repetitions and long plain patterns still compile.
    std::string longList;
    // Appends "|(O1001)" and so on, eight characters each, after the seven-character "(O1000)"
    // while the length is under 1012. The loop ends at 7 + 8 × 126 = 1015 characters, giving 127
    // plain alternatives.
    for (int program = 1000; longList.size() + 10 < 1022; ++program)
        longList += (longList.empty() ? "(O" : "|(O") + std::to_string(program) + ")";
    for (const std::string& pattern : {std::string("(x{20}){20}"), std::string("(M[0-9]+)+"), std::string("[0-9]{1,10}"),
                                       std::string("x{1000}"), std::string("(ab|c){3,}"), std::string("(( *[0-9]+)+,)*"),
                                       longList}) {
        GTrigger trigger;
        EXPECT_TRUE(trigger.Compile(pattern, GTrigger::ModeMatch)) << pattern;
    }
}

TEST(GTrigger, MarkersExtractAndEscapedBracketsMatchThemselves)
{
    GTrigger trigger;
    // Find locates the match anywhere in the text, not only at its start.
    ASSERT_TRUE(trigger.Compile("A<B>C", GTrigger::ModeExtract));
    EXPECT_EQ(Extract(trigger, "ABC"), "B");
    EXPECT_EQ(Extract(trigger, "xxABCyy"), "B");
    EXPECT_EQ(Extract(trigger, "AC"), "");

    ASSERT_TRUE(trigger.Compile("\\<x\\>", GTrigger::ModeMatch));
    EXPECT_TRUE(trigger.Match("<x>"));
    EXPECT_FALSE(trigger.Match("x"));

    ASSERT_TRUE(trigger.Compile("(a>b)", GTrigger::ModeMatch));
    EXPECT_TRUE(trigger.Match("a>b"));
    EXPECT_FALSE(trigger.Match("ab"));

    // A backslash makes any character ordinary: no word boundaries, classes or back-references.
    ASSERT_TRUE(trigger.Compile("<a>\\1", GTrigger::ModeMatch));
    EXPECT_TRUE(trigger.Match("a1"));
    EXPECT_FALSE(trigger.Match("aa"));
    ASSERT_TRUE(trigger.Compile("\\bM\\w", GTrigger::ModeMatch));
    EXPECT_TRUE(trigger.Match("bMw"));
    EXPECT_FALSE(trigger.Match("M5"));
}

TEST(GTrigger, ExtractsTheEarliestListedMarkerThatTookPart)
{
    GTrigger trigger;
    // Group 1 does not take part in "b", group 2 does.
    ASSERT_TRUE(trigger.Compile("(<a>)?<b>", GTrigger::ModeExtract));
    EXPECT_EQ(Extract(trigger, "ab"), "a");
    EXPECT_EQ(Extract(trigger, "b"), "b");
    // Equal starts: the group listed first (the outer one opens first).
    ASSERT_TRUE(trigger.Compile("<<a>b>", GTrigger::ModeExtract));
    EXPECT_EQ(Extract(trigger, "ab"), "ab");
    // Later start loses even when listed first.
    ASSERT_TRUE(trigger.Compile("x<c>|<a>c", GTrigger::ModeExtract));
    EXPECT_EQ(Extract(trigger, "ac"), "a");
    EXPECT_EQ(Extract(trigger, "xc"), "c");
    // A match without any marker group extracts nothing.
    ASSERT_TRUE(trigger.Compile("<a>|b", GTrigger::ModeExtract));
    EXPECT_TRUE(trigger.Match("b"));
    EXPECT_EQ(Extract(trigger, "b"), "");
    // Plain groups are never extracted.
    ASSERT_TRUE(trigger.Compile("(a)<b>", GTrigger::ModeExtract));
    EXPECT_EQ(Extract(trigger, "ab"), "b");
}

TEST(GTrigger, ListsOnlyTheFirstEightMarkers)
{
    GTrigger trigger;
    // Nine marker groups, one per alternative; Markers() keeps only the first eight numbers.
    ASSERT_TRUE(trigger.Compile("<a>|<b>|<c>|<d>|<e>|<f>|<g>|<h>|<i>", GTrigger::ModeExtract));
    EXPECT_EQ(trigger.Markers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Extract(trigger, "h"), "h");
    EXPECT_TRUE(trigger.Match("i"));
    EXPECT_EQ(Extract(trigger, "i"), ""); // the ninth still groups but is not listed
}

TEST(GTrigger, FindWorksInExtractModeOnly)
{
    GTrigger trigger;
    // In match mode Find reports nothing even though Match finds "M30".
    ASSERT_TRUE(trigger.Compile("M<[0-9]+>", GTrigger::ModeMatch));
    EXPECT_TRUE(trigger.Match("N10 M30"));
    std::size_t start = 0;
    EXPECT_EQ(trigger.Find("N10 M30", 7, start), 0u);
    ASSERT_TRUE(trigger.Compile("M<[0-9]+>", GTrigger::ModeExtract));
    EXPECT_TRUE(trigger.Match("N10 M30"));
    // "M" sits at index 4 of "N10 M30", so the marker "30" gives start 5 and length 2.
    EXPECT_EQ(trigger.Find("N10 M30", 7, start), 2u);
    EXPECT_EQ(start, 5u);
}

TEST(GTrigger, LinesEndsAreBoundaries)
{
    GTrigger trigger;
    // "^" matches after the newline, so "b" at index 2 is found. "$" matches before a newline,
    // while "." and "[^x]" do not cross it.
    ASSERT_TRUE(trigger.Compile("^<b>", GTrigger::ModeExtract));
    EXPECT_EQ(Extract(trigger, "a\nb"), "b");
    std::size_t start = 0;
    EXPECT_EQ(trigger.Find("a\nb", 3, start), 1u);
    EXPECT_EQ(start, 2u);
    ASSERT_TRUE(trigger.Compile("a$", GTrigger::ModeMatch));
    EXPECT_TRUE(trigger.Match("a\nb"));
    ASSERT_TRUE(trigger.Compile("a.b", GTrigger::ModeMatch));
    EXPECT_FALSE(trigger.Match("a\nb"));
    ASSERT_TRUE(trigger.Compile("a[^x]b", GTrigger::ModeMatch));
    EXPECT_FALSE(trigger.Match("a\nb"));
    EXPECT_TRUE(trigger.Match("a-b"));
}

TEST(GTrigger, MatchesByLength)
{
    GTrigger trigger;
    ASSERT_TRUE(trigger.Compile("b<c>", GTrigger::ModeExtract));
    // A NUL at index 1 and an 'X' beyond the range. The length bounds the text, so the NUL does
    // not end it and the byte past the length is not seen.
    const char bytes[] = {'a', '\0', 'b', 'c', 'X'};
    EXPECT_TRUE(trigger.Match(bytes, 4));   // past the NUL
    EXPECT_FALSE(trigger.Match(bytes, 3));  // the c lies outside
    std::size_t start = 0;
    // "bc" occupies indices 2 and 3, so the marker "c" gives start 3 and length 1.
    EXPECT_EQ(trigger.Find(bytes, 4, start), 1u);
    EXPECT_EQ(start, 3u);
    ASSERT_TRUE(trigger.Compile("c$", GTrigger::ModeMatch));
    EXPECT_TRUE(trigger.Match(bytes, 4));   // the end of the range is the end of the text
    EXPECT_FALSE(trigger.Match(bytes, 5));
    ASSERT_TRUE(trigger.Compile("^$", GTrigger::ModeMatch));
    // A null pointer with length zero is the empty text, which "^$" matches.
    EXPECT_TRUE(trigger.Match(nullptr, 0));
}

// Sets the process locale for one test and restores it afterwards.
class ProcessLocale {
public:
    // Querying with a null name returns the current locale. It is copied at once because a later
    // setlocale call may overwrite the buffer that result points to.
    explicit ProcessLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr))
    {
        // setlocale returns null for an unknown name and leaves the locale as it was, so active_
        // tells whether the switch took place.
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    // Restores the queried locale when the test's scope ends, whether the test passed or failed.
    ~ProcessLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

TEST(GTrigger, WindowsLettersMatchUnderAUtf8ProcessLocale)
{
    // The test depends on a UTF-8 process locale and is skipped where the system lacks one.
    ProcessLocale utf8("C.UTF-8");
    if (!utf8.Active())
        GTEST_SKIP() << "no C.UTF-8 locale on this system";
    GTrigger comment;
    // 0xC4 and 0xFC are not valid UTF-8 sequences. The trigger must still treat each as a single
    // character under the UTF-8 locale: in ".*", in a bracket expression and in ".".
    ASSERT_TRUE(comment.Compile("\\(<.*>\\)", GTrigger::ModeExtract));
    // "(LÄNGE prüfen)" in Windows-1252: not valid UTF-8.
    EXPECT_EQ(Extract(comment, "N20 (L\xc4NGE pr\xfc" "fen)"), "L\xc4NGE pr\xfc" "fen");
    GTrigger letter;
    ASSERT_TRUE(letter.Compile("L[\xc4\xe4]NGE", GTrigger::ModeMatch));
    EXPECT_TRUE(letter.Match("(L\xc4NGE)"));
    GTrigger anyByte;
    ASSERT_TRUE(anyByte.Compile("^L.NGE$", GTrigger::ModeMatch));
    EXPECT_TRUE(anyByte.Match("L\xe4NGE"));
    // The process locale is left as it was.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
}

TEST(GTrigger, MovesKeepTheCompiledPattern)
{
    GTrigger original;
    ASSERT_TRUE(original.Compile("T<[0-9][0-9]>", GTrigger::ModeExtract));
    // The moved-to trigger must extract with the pattern compiled into the original.
    GTrigger moved = std::move(original);
    EXPECT_EQ(Extract(moved, "N20 T0101"), "01");
    std::vector<GTrigger> triggers;
    triggers.push_back(std::move(moved));
    // The two further emplace_back calls may reallocate the vector and move the stored trigger
    // again. triggers[0] must still extract afterwards.
    triggers.emplace_back();
    triggers.emplace_back();
    EXPECT_EQ(Extract(triggers[0], "T12"), "12");
}

} // namespace
