/*
 * Runs GChannelTest over sample programs and checks the channels it finds and the sync points
 * inside each. Every Case builds a ChannelDetection from a mode, a by-numbers flag and start, sync
 * and end patterns through BuildChannelDetection, then calls Run. The parameterised test compares
 * each channel's name, line range and sync points field by field. Separate tests check how
 * NamedChannels maps digits to bits, and how Run reports progress and stops when its callback
 * returns false.
 */
#include "preview/GChannelTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExpectedSync {
    std::int64_t number;
    std::size_t line;
    bool inEveryChannel;
};
// The line range is 1-based and includes both ends. The name is empty when the start pattern
// carries no marker.
struct ExpectedChannel {
    std::string name;
    std::size_t firstLine;
    std::size_t lastLine;
    std::vector<ExpectedSync> syncs;
};
// Mode 0 uses the start, sync and end patterns given in the row, and only then is byNumbers read.
// Rows with other modes leave the patterns empty.
struct Case {
    const char* name;
    int mode;
    bool byNumbers; // user-defined modes only; presets force their own
    const char* start;
    const char* sync;
    const char* end;
    std::string program;
    std::vector<ExpectedChannel> channels;
};

// count motion lines that no channel pattern matches, each ended by ending.
std::string MotionLines(int count, const char* ending = "\n")
{
    // Each line is numbered N10, N20 and so on, and carries a move that no pattern in these cases
    // matches, so it only adds lines.
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += std::string("N") + std::to_string(10 * (i + 1)) + " G1 X10.5 Z-5.25" + ending;
    return lines;
}

const Case kCases[] = {
    {"two-channel lathe program, synchronised by channel numbers", 4, false, "", "", "",
     "%\r\nO1001 (CHANNEL 1)\r\nN10 M100 P12\r\nN20 G0 X10. (M101 P3 IN A COMMENT IS ONE TOO)\r\nM30\r\n"
     "O2001\r\nN10 M100 P12\r\nN20 M101 P3\r\nM30\r\n%\r\n",
     {{"1001", 2, 5, {{12, 3, true}, {3, 4, false}}}, {"2001", 6, 10, {{12, 7, true}, {3, 8, false}}}}},
    {"channels that disagree: a number missing and one twice", 2, false, "", "", "",
     "O1\nM300\nM301\nM300\nO2\nM300\nM302\n",
     {{"1", 1, 4, {{300, 2, true}, {301, 3, false}, {300, 4, false}}}, {"2", 5, 7, {{300, 6, true}, {302, 7, false}}}}},
    {"a number naming a channel that does not exist", 1, false, "", "", "",
     "$1\n!12\n!13\n$2\n!12\n",
     {{"1", 1, 3, {{12, 2, true}, {13, 3, false}}}, {"2", 4, 5, {{12, 5, true}}}}},
    {"user patterns with an end: lines between belong to no channel", 0, false, "1:O", "1:M", "1:M30",
     "%\nO1\nG0 M1\nM30\n(BETWEEN M1)\nO2 (SECOND)\nG1 M1\n",
     // M30 is a sync point too: the text M finds any M and a digit, and the number is read on.
     {{"1", 2, 4, {{1, 3, true}, {30, 4, false}}}, {"2", 6, 7, {{1, 7, true}}}}},
    {"without channel numbers only the first number of a line counts", 0, false, "1:O", "1:M", "",
     "O1\nM1 M2\nO2\nM1\n", {{"1", 1, 2, {{1, 2, true}}}, {"2", 3, 4, {{1, 4, true}}}}},
    {"with channel numbers every number of a line counts", 0, true, "1:O", "1:M", "",
     "O1\nM1 M2\nO2\nM1\n", {{"1", 1, 2, {{1, 2, true}, {2, 2, false}}}, {"2", 3, 4, {{1, 4, true}}}}},
    {"a start pattern without a marker names no channel", 3, false, "", "", "",
     "$FLANGE.MIN%\nG13\nN10 P1\nG14\nN10 P1\nN20 P0\n", {{"", 2, 3, {{1, 3, true}}}, {"", 4, 6, {{1, 5, true}}}}},
    {"no channel start: no channels", 2, false, "", "", "", "N10 G0\nN20 M300\n", {}},
    {"long runs of plain lines, a 5 KB comment and a last line without line end", 2, false, "", "", "",
     "O1\n" + MotionLines(40) + "(" + std::string(5000, 'X') + ")\nM300\n" + MotionLines(40) + "O2\r\n"
         + MotionLines(40, "\r\n") + "M300\r\n" + MotionLines(39) + "N9 G0 X0",
     {{"1", 1, 83, {{300, 43, true}}}, {"2", 84, 165, {{300, 125, true}}}}},
    {"long runs of plain lines after a channel end belong to no channel", 0, false, "1:O", "1:M", "1:M30",
     "O1\n" + MotionLines(40) + "M30\n" + MotionLines(40) + "O2\n" + MotionLines(40, "\r\n"),
     {{"1", 1, 42, {{30, 42, false}}}, {"2", 83, 123, {}}}},
    {"a pattern that does not compile finds nothing", 0, false, "2:O(", "1:M", "", "O1\nM1\n", {}},
};

// Each Case becomes one instance of the test below.
class GChannelTestCase : public testing::TestWithParam<Case> {};

TEST_P(GChannelTestCase, FindsChannelsAndSyncPoints)
{
    const Case& c = GetParam();
    ChannelDetection set;
    BuildChannelDetection(set, c.mode, c.byNumbers, c.start, c.sync, c.end);
    const GChannelTest::Result result = GChannelTest::Run(set, c.program);
    // Run is called without a progress callback, so nothing can cancel it.
    EXPECT_FALSE(result.cancelled);
    ASSERT_EQ(result.channels.size(), c.channels.size());
    for (std::size_t i = 0; i < c.channels.size(); ++i) {
        const GChannelTest::Channel& got = result.channels[i];
        const ExpectedChannel& want = c.channels[i];
        SCOPED_TRACE("channel " + std::to_string(i + 1));
        // Channel numbers are 1-based positions in the result, whatever the channel is named.
        EXPECT_EQ(got.number, int(i) + 1);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.firstLine, want.firstLine);
        EXPECT_EQ(got.lastLine, want.lastLine);
        EXPECT_EQ(got.LineCount(), want.lastLine - want.firstLine + 1);
        ASSERT_EQ(got.syncs.size(), want.syncs.size());
        for (std::size_t s = 0; s < want.syncs.size(); ++s) {
            EXPECT_EQ(got.syncs[s].number, want.syncs[s].number) << "sync " << s;
            EXPECT_EQ(got.syncs[s].line, want.syncs[s].line) << "sync " << s;
            EXPECT_EQ(got.syncs[s].inEveryChannel, want.syncs[s].inEveryChannel) << "sync " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, GChannelTestCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // gtest needs each instance name to be unique and made only of
                             // letters, digits and underscores. The label keeps just its ASCII
                             // letters, so "no channel start: no channels" becomes
                             // "nochannelstartnochannels".
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))
                                     name += *c;
                             return name;
                         });

TEST(GChannelTest, NamedChannels)
{
    // Each digit sets the bit of that channel number. A 0 digit sets nothing, so "102" gives bits
    // 1 and 2, "007" gives bit 7 only, and bit 0 is never set.
    const struct {
        const char* digits;
        std::uint32_t channels;
    } cases[] = {
        {"1", 1u << 1}, {"8", 1u << 8}, {"9", 1u << 9}, {"12", (1u << 1) | (1u << 2)},
        {"102", (1u << 1) | (1u << 2)}, {"0", 0}, {"007", 1u << 7}, {"31", (1u << 3) | (1u << 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GChannelTest::NamedChannels(c.digits), c.channels) << c.digits;
}

TEST(GChannelTest, ProgressReportsAndCancels)
{
    // Channels of about 1 KB each, as real programs have them: the test runs under the sanitizers too,
    // where a channel per 30 bytes made it take minutes.
    std::string body;
    // Sixty lines of 16 bytes give a body of about 960 bytes, so each channel is close to 1 KB.
    for (int line = 0; line < 60; ++line)
        body += "N20 G1 X10. Y5.\n";
    std::string program;
    // Repeats the pair of channels until the program reaches at least 3 << 20 = 3,145,728 bytes,
    // enough for several progress reports.
    while (program.size() < (3u << 20))
        program += "O1\nN10 G1 X10. M300\n" + body + "O2\nN10 M300\n" + body;
    ChannelDetection set;
    BuildChannelDetection(set, 2, false, "", "", "");

    std::size_t calls = 0;
    std::size_t last = 0;
    // The callback must always receive the full size as total, a done value that never falls, and
    // finally done equal to the size. Returning true lets Run continue.
    const GChannelTest::Result whole = GChannelTest::Run(set, program, [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, program.size());
        EXPECT_GE(done, last);
        last = done;
        ++calls;
        return true;
    });
    EXPECT_FALSE(whole.cancelled);
    EXPECT_GT(calls, 1u);
    EXPECT_EQ(last, program.size());

    // A callback that returns false at once stops the run early. The result is marked cancelled
    // and holds fewer channels than the full run.
    const GChannelTest::Result stopped = GChannelTest::Run(set, program, [](std::size_t, std::size_t) { return false; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_LT(stopped.channels.size(), whole.channels.size());
}

} // namespace
