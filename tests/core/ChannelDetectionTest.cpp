/*
 * Tests how BuildChannelDetection turns a mode, a sync flag and three stored triggers into the
 * start, sync and end GTrigger patterns of a ChannelDetection, and how ParseStoredTrigger reads
 * one stored trigger. Modes 1 to 7 take a preset whose start pattern matches a line and whose sync
 * pattern extracts a number; mode 0 builds the patterns from the stored triggers, where a 1:
 * prefix marks the plain text form and 2: a regular expression. Extract runs GTrigger::Find and
 * returns the found part of the line, or an empty string when nothing is found.
 */
#include "support/ChannelDetection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Find writes the offset of the found part into start and returns its length; a length of zero
// means no match.
std::string Extract(GTrigger& trigger, std::string_view line)
{
    std::size_t start = 0;
    const std::size_t length = trigger.Find(line.data(), line.size(), start);
    return length == 0 ? std::string() : std::string(line.substr(start, length));
}

struct PresetLine {
    int mode;
    const char* line;
    bool starts;      // the start pattern matches
    const char* sync; // what the sync pattern extracts ("" nothing)
};

// For each preset, which lines start a channel and which number the sync pattern pulls out; e.g.
// in mode 2 M300 and M301 give their number while M3000 gives nothing, and in mode 4 the P value
// is taken after M101 or M300 but not after M1.
const PresetLine kPresetLines[] = {
    {1, "$1", true, ""},
    {1, "N10 $2", true, ""},
    {1, "N10 G1 X20. $1", false, ""},
    {1, "N50 !12", false, "12"},
    {1, "!1", false, "1"},
    {1, "N60 M300 P2", false, ""},
    {2, "O1000 (WELLE KANAL 1)", true, ""},
    {2, "N10 O1234", true, ""},
    {2, ":2000", true, ""},
    {2, "N20 G0 X50. Z2. (TOOL O1)", false, ""},
    {2, "N200 M300 P2", false, "300"},
    {2, "N210 M301", false, "301"},
    {2, "N30 G96 S180 M3", false, ""},
    {2, "N220 M3000", false, ""},
    {3, "N10 G13", true, ""},
    {3, "G14 P101", true, "101"},
    {3, "N10 G130", false, ""},
    {3, "N10 G1 X13.", false, ""},
    {3, "N20 G4 P500", false, "500"},
    {4, "O1000", true, ""},
    {4, "<PART1_K1.MPF>", true, ""},
    {4, "N10 G0 X<5>", false, ""},
    {4, "N100 M101 P2", false, "2"},
    {4, "N100 M300P12", false, "12"},
    {4, "N100 M1 P2", false, ""},
    {4, "N100 M101 P", false, ""},
    {5, "N10 O2", true, ""},
    {5, "N100 M101", false, "101"},
    {5, "N100 M201", false, ""},
    {5, "N100 M1", false, ""},
    {6, "N100 M201", false, "201"},
    {6, "N100 M101", false, ""},
    {7, "N100 M101", false, "101"},
    {7, "N100 M401 (\xdc" "BERGABE)", false, "401"},
    {7, "N100 M501", false, ""},
    {7, "N100 M30", false, ""},
};

TEST(ChannelDetection, PresetsRecogniseRealLines)
{
    for (const PresetLine& c : kPresetLines) {
        ChannelDetection set;
        // The stored triggers are given as 1:ignored, so a passing result shows that a preset mode
        // does not use them.
        BuildChannelDetection(set, c.mode, false, "1:ignored", "1:ignored", "1:ignored");
        ASSERT_FALSE(set.start.IsEmpty()) << c.mode;
        ASSERT_EQ(set.sync.GetMode(), GTrigger::ModeExtract) << c.mode;
        EXPECT_EQ(set.start.Match(c.line), c.starts) << "mode " << c.mode << ": " << c.line;
        EXPECT_EQ(Extract(set.sync, c.line), c.sync) << "mode " << c.mode << ": " << c.line;
        // Presets leave the end pattern empty, and an empty pattern matches no line.
        EXPECT_TRUE(set.end.IsEmpty()); // presets have no end pattern
        EXPECT_FALSE(set.end.Match(c.line));
    }
}

// Each preset's start and sync texts must compile in their modes, and the sync pattern needs at
// least one marker, the part that Extract returns.
TEST(ChannelDetection, PresetTableCoversModesOneToSeven)
{
    for (int mode = 1; mode <= 7; ++mode) {
        const ChannelDetection::Preset* preset = ChannelDetection::FindPreset(mode);
        ASSERT_NE(preset, nullptr) << mode;
        EXPECT_EQ(preset->mode, mode);
        GTrigger start;
        GTrigger sync;
        EXPECT_TRUE(start.Compile(preset->start, GTrigger::ModeMatch)) << preset->listText;
        EXPECT_TRUE(sync.Compile(preset->sync, GTrigger::ModeExtract)) << preset->listText;
        EXPECT_FALSE(sync.Markers().empty()) << preset->listText;
    }
    // Modes outside 1 to 7 have no preset.
    EXPECT_EQ(ChannelDetection::FindPreset(0), nullptr);
    EXPECT_EQ(ChannelDetection::FindPreset(8), nullptr);
}

// A preset mode sets syncByChannelNumbers itself, whatever flag is passed: mode 1 and mode 4 give
// true from false, mode 2 gives false from true.
TEST(ChannelDetection, PresetForcesSyncByChannelNumbers)
{
    ChannelDetection set;
    BuildChannelDetection(set, 1, false, "", "", "");
    EXPECT_TRUE(set.syncByChannelNumbers);
    EXPECT_EQ(set.mode, 1);
    BuildChannelDetection(set, 2, true, "", "", "");
    EXPECT_FALSE(set.syncByChannelNumbers);
    BuildChannelDetection(set, 4, false, "", "", "");
    EXPECT_TRUE(set.syncByChannelNumbers);
    // A user-defined mode keeps the flag it is given.
    BuildChannelDetection(set, 0, true, "1:O", "1:M", "");
    EXPECT_TRUE(set.syncByChannelNumbers);
    EXPECT_EQ(set.mode, 0);
}

// Only a leading 1: or 2: is taken as the form and stripped, 2: marking a regular expression; any
// other text, such as 3:x or a bare 1, is kept whole as plain text.
TEST(ChannelDetection, ParsesStoredTriggers)
{
    const struct {
        const char* stored;
        bool regularExpression;
        const char* text;
    } cases[] = {
        {"1:O1, O2", false, "O1, O2"},
        {"2:^%<[0-9]+>", true, "^%<[0-9]+>"},
        {"O1, O2", false, "O1, O2"},
        {"3:x", false, "3:x"},
        {"2:", true, ""},
        {"1", false, "1"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        ChannelDetection::StoredTrigger trigger = ChannelDetection::ParseStoredTrigger(c.stored);
        EXPECT_EQ(trigger.regularExpression, c.regularExpression) << c.stored;
        EXPECT_EQ(trigger.text, c.text) << c.stored;
    }
    // Text longer than kMaxTriggerText, here 1100 characters, is cut to that length.
    const std::string stored = "2:" + std::string(1100, 'a');
    EXPECT_EQ(ChannelDetection::ParseStoredTrigger(stored).text.size(), ChannelDetection::kMaxTriggerText);
}

// In plain form a comma-separated list becomes parenthesised alternatives, items trimmed and empty
// ones dropped, so 1:O1, O2 gives (O1)|(O2); a text without a comma stays as it stands, except
// that exactly O or : becomes a line-start pattern with an optional block number. Each item is cut
// to 255 characters, as the 300-character case shows.
TEST(ChannelDetection, RewritesUserStartTextForm)
{
    const std::string longItem(300, 'x');
    const struct {
        std::string stored;
        std::string pattern;
    } cases[] = {
        {"1:O1, O2", "(O1)|(O2)"},
        {"O1,O2", "(O1)|(O2)"},
        {"1: O1 ,, O2 , ", "(O1)|(O2)"},
        {"1:O", "^ *N*[0-9]* *O<[0-9]+>"},
        {"1::", "^ *N*[0-9]* *:<[0-9]+>"},
        {"1:G13", "G13"},
        {"1:O ", "O "},                   // only the exact text "O" is the preset form
        {"2:O", "O"},                     // regular-expression form is taken as it stands
        {"2:(O1), (O2)", "(O1), (O2)"},
        {"1:A," + longItem, "(A)|(" + longItem.substr(0, 255) + ")"},
    };
    for (const auto& c : cases) {
        ChannelDetection set;
        BuildChannelDetection(set, 0, false, c.stored, "1:M", "");
        EXPECT_EQ(set.start.Text(), c.pattern) << c.stored;
        EXPECT_EQ(set.start.GetMode(), GTrigger::ModeMatch) << c.stored;
    }
}

TEST(ChannelDetection, UserPatternsFindChannelsAndSyncNumbers)
{
    ChannelDetection set;
    BuildChannelDetection(set, 0, false, "1:O1, O2", "1:M", "1:M30");
    EXPECT_TRUE(set.start.Match("O1 (KANAL 1)"));
    EXPECT_TRUE(set.start.Match("N10 O2"));
    EXPECT_FALSE(set.start.Match("N10 G1 X3."));
    // The plain sync text M becomes M followed by one marked digit.
    EXPECT_EQ(set.sync.Text(), "M<[0-9]>");
    EXPECT_EQ(Extract(set.sync, "N20 M5"), "5");
    EXPECT_TRUE(set.end.Match("N90 M30"));
    EXPECT_FALSE(set.end.Match("N90 M3"));

    // Building again on the same set replaces all three patterns.
    BuildChannelDetection(set, 0, false, "1:O", "2:SYNC<[0-9]+>", "");
    EXPECT_TRUE(set.start.Match("N10 O1000"));
    // The O form is anchored to the line start, so an O inside a comment does not start a channel.
    EXPECT_FALSE(set.start.Match("N10 G1 (O1000)"));
    EXPECT_EQ(Extract(set.sync, "SYNC12"), "12");
    // The empty end trigger of the second build replaced the first one's.
    EXPECT_TRUE(set.end.IsEmpty());
    EXPECT_FALSE(set.end.Match("N90 M30"));
    EXPECT_FALSE(set.end.Match(""));
}

// Empty texts, lists of bare separators and regular expressions that do not compile all leave the
// pattern empty, and an empty pattern matches nothing and extracts nothing, even from an empty
// line.
TEST(ChannelDetection, EmptyOrBrokenUserPatternsNeverMatch)
{
    const struct {
        const char* start;
        const char* sync;
        const char* end;
    } cases[] = {
        {"", "", ""},
        {"1:", "1:", "1:"},
        {"2:", "2:", "2:"},
        {"2:(", "2:<[0-9]", "2:[a"},
        {"1:, ,", "1:", "1: , "},
    };
    for (const auto& c : cases) {
        ChannelDetection set;
        BuildChannelDetection(set, 0, false, c.start, c.sync, c.end);
        EXPECT_TRUE(set.start.IsEmpty()) << c.start;
        EXPECT_TRUE(set.sync.IsEmpty()) << c.sync;
        EXPECT_TRUE(set.end.IsEmpty()) << c.end;
        for (const char* line : {"", "N10 M5", "O1000", "0123456789"}) {
            EXPECT_FALSE(set.start.Match(line));
            EXPECT_FALSE(set.end.Match(line));
            EXPECT_EQ(Extract(set.sync, line), "") << c.sync << " on " << line;
        }
    }
}

} // namespace
