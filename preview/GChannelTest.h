#pragma once
// Runs a channel-detection set over a whole NC program: the channels it finds (number, first
// and last line, line count) and per channel its synchronisation points, each marked when its
// number does not appear in every channel it concerns. The multi-channel page shows this for
// "Test on a program...", and the editor splits its multi-channel view by the same rules:
// - A line the start pattern matches begins a channel (and ends the one before it, at the line
//   above). A line the end pattern matches ends the current channel, itself included. Lines
//   before the first start or between an end and the next start belong to no channel.
// - A channel's name is what the start pattern's marker group takes from its first line (the
//   program number of "O1001"), empty when the pattern has no marker group.
// - A line of a channel is scanned for synchronisation numbers as the page's test line is:
//   each Find of the sync pattern, the number at the first digit of the extracted part, numbers
//   of 0 passed over. Without "synchronisation using channel numbers" the first number of a
//   line is its sync point; with it every number is one, naming its channels (below 9 one
//   channel, from 9 one channel per decimal digit, 0 naming none).
// - The k-th sync point with number N of a channel waits for the k-th one with number N in
//   every other channel it concerns: all channels, or with channel numbers the channels it
//   names. A point whose partner is missing in one of them is marked.

#include "support/ChannelDetection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class GChannelTest {
public:
    static constexpr int kHighestChannel = 31;

    struct SyncPoint {
        std::int64_t number = 0;
        std::size_t line = 0;        // from 1
        std::uint32_t channels = 0;  // bit c: names channel c (with channel numbers only)
        bool inEveryChannel = true;
    };
    struct Channel {
        int number = 0;              // 1, 2, ... in program order
        std::string name;            // the start line's marker text, e.g. "1001"
        std::size_t firstLine = 0;   // from 1
        std::size_t lastLine = 0;
        std::size_t LineCount() const { return lastLine - firstLine + 1; }
        std::vector<SyncPoint> syncs;
    };
    struct Result {
        std::vector<Channel> channels;
        std::size_t lines = 0;
        bool cancelled = false;
    };
    // Called now and then with the bytes done and the bytes in all; returning false cancels.
    using Progress = std::function<bool(std::size_t done, std::size_t total)>;

    // The set's Find keeps match positions, so the set is not shared while this runs.
    static Result Run(ChannelDetection& set, std::string_view program, const Progress& progress = {});

    // Calls onNumber(digits, extractEnd) for each synchronisation number above 0 in line, as the
    // page's test line shows them; onNumber returns false to stop scanning the line.
    template <typename OnNumber>
    static void ScanSync(ChannelDetection& set, std::string_view line, OnNumber&& onNumber);

    // The channels a number names (bit c for channel c, 1 to 31).
    static std::uint32_t NamedChannels(std::string_view digits);
    // The decimal value of digits (at most 18 of them).
    static std::int64_t Value(std::string_view digits);

private:
    static void MarkMissing(Result& result, bool byChannelNumbers);
};

template <typename OnNumber>
void GChannelTest::ScanSync(ChannelDetection& set, std::string_view line, OnNumber&& onNumber)
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t start = 0;
        const std::size_t length = set.sync.Find(line.data() + position, line.size() - position, start);
        if (length < 1)
            return;
        std::size_t digit = position + start;
        while (digit < line.size() && !isDigit(line[digit]))
            ++digit;
        std::size_t end = digit;
        while (end < line.size() && isDigit(line[end]))
            ++end;
        const std::string_view number = line.substr(digit, end - digit);
        position += start + length;
        if (number.find_first_not_of('0') != std::string_view::npos && !onNumber(number))
            return;
    }
}
