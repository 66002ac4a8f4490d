#include "preview/GChannelTest.h"

#include "preview/ProgramLines.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr std::size_t kProgressBytes = 1u << 20; // report progress about once per megabyte
constexpr std::size_t kMaxDigits = 18;

} // namespace

std::uint32_t GChannelTest::NamedChannels(std::string_view digits)
{
    const std::int64_t value = Value(digits);
    std::uint32_t channels = 0;
    if (value <= 0)
        return 0;
    if (value < 9)
        return 1u << value;
    for (char c : digits)
        if (c > '0' && c <= '9')
            channels |= 1u << (c - '0');
    return channels;
}

std::int64_t GChannelTest::Value(std::string_view digits)
{
    std::int64_t value = 0;
    for (char c : digits.substr(0, kMaxDigits))
        value = value * 10 + (c - '0');
    return value;
}

GChannelTest::Result GChannelTest::Run(ChannelDetection& set, std::string_view program, const Progress& progress)
{
    Result result;
    // The start trigger only says yes or no; the same pattern compiled to extract gives the name.
    GTrigger naming;
    if (!set.start.IsEmpty())
        naming.Compile(set.start.Text(), GTrigger::ModeExtract);
    const bool byNumbers = set.syncByChannelNumbers;
    Channel* open = nullptr;
    std::size_t lineNumber = 0;
    std::size_t done = 0;
    std::size_t reported = 0;
    program_lines::ForEach(program, [&](std::string_view line, std::string_view ending) {
        ++lineNumber;
        done += line.size() + ending.size();
        if (progress && done - reported >= kProgressBytes) {
            reported = done;
            if (!progress(done, program.size())) {
                result.cancelled = true;
                return false;
            }
        }
        if (set.start.Match(line.data(), line.size())) {
            if (open != nullptr)
                open->lastLine = lineNumber - 1;
            Channel channel;
            channel.number = int(result.channels.size()) + 1;
            std::size_t at = 0;
            const std::size_t length = naming.Find(line.data(), line.size(), at);
            channel.name = std::string(line.substr(at, length));
            channel.firstLine = lineNumber;
            result.channels.push_back(std::move(channel));
            open = &result.channels.back();
        }
        if (open == nullptr)
            return true;
        open->lastLine = lineNumber;
        ScanSync(set, line, [&](std::string_view digits) {
            open->syncs.push_back({Value(digits), lineNumber, byNumbers ? NamedChannels(digits) : 0u, true});
            return byNumbers;
        });
        if (set.end.Match(line.data(), line.size()))
            open = nullptr;
        return true;
    });
    result.lines = lineNumber;
    if (progress && !result.cancelled)
        progress(program.size(), program.size());
    MarkMissing(result, byNumbers);
    return result;
}

void GChannelTest::MarkMissing(Result& result, bool byChannelNumbers)
{
    // Per channel, how often each number occurs.
    std::vector<std::map<std::int64_t, std::size_t>> counts(result.channels.size());
    for (std::size_t c = 0; c < result.channels.size(); ++c)
        for (const SyncPoint& point : result.channels[c].syncs)
            ++counts[c][point.number];
    auto countIn = [&](std::size_t channel, std::int64_t number) {
        auto it = counts[channel].find(number);
        return it == counts[channel].end() ? std::size_t(0) : it->second;
    };
    for (std::size_t c = 0; c < result.channels.size(); ++c) {
        std::map<std::int64_t, std::size_t> seen;
        for (SyncPoint& point : result.channels[c].syncs) {
            const std::size_t occurrence = ++seen[point.number];
            for (int other = 1; other <= kHighestChannel; ++other) {
                const bool concerned = byChannelNumbers ? (point.channels >> other & 1u) != 0
                                                        : std::size_t(other) <= result.channels.size();
                if (!concerned)
                    continue;
                if (std::size_t(other) > result.channels.size() || countIn(std::size_t(other - 1), point.number) < occurrence) {
                    point.inEveryChannel = false;
                    break;
                }
            }
        }
    }
}
