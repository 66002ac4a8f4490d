#include "preview/GChannelTest.h"

#include "preview/ProgramLines.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr std::size_t kProgressBytes = 1u << 20; // report progress about once per megabyte
constexpr std::size_t kMaxDigits = 18;
// Lines are screened by the triggers' literals in pieces of about this size before each is read.
constexpr std::size_t kPieceBytes = 256;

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

namespace {

// Reads a program line by line into channels and their synchronisation points.
class ChannelReader {
public:
    ChannelReader(ChannelDetection& set, GChannelTest::Result& result) : set_(set), result_(result)
    {
        // The start trigger only says yes or no; the same pattern compiled to extract gives the name.
        if (!set.start.IsEmpty())
            naming_.Compile(set.start.Text(), GTrigger::ModeExtract);
    }

    // Whether some line of piece may start or end a channel or hold a synchronisation point;
    // when not, its lines only count (the triggers' literal screens rule them all out at once).
    bool MayMatter(std::string_view piece) const
    {
        return set_.start.MayMatch(piece) || (open_ != nullptr && (set_.sync.MayMatch(piece) || set_.end.MayMatch(piece)));
    }

    // Passes over lines that matter to no trigger: they stay in the channel open before them.
    void Skip(std::size_t lines)
    {
        lineNumber_ += lines;
        if (open_ != nullptr)
            open_->lastLine = lineNumber_;
    }

    void Read(std::string_view line)
    {
        ++lineNumber_;
        if (set_.start.Match(line.data(), line.size()))
            Open(line);
        if (open_ == nullptr)
            return;
        open_->lastLine = lineNumber_;
        const bool byNumbers = set_.syncByChannelNumbers;
        GChannelTest::ScanSync(set_, line, [&](std::string_view digits) {
            open_->syncs.push_back({GChannelTest::Value(digits), lineNumber_,
                                    byNumbers ? GChannelTest::NamedChannels(digits) : 0u, true});
            return byNumbers;
        });
        if (set_.end.Match(line.data(), line.size()))
            open_ = nullptr;
    }

    std::size_t Lines() const { return lineNumber_; }

private:
    void Open(std::string_view line)
    {
        if (open_ != nullptr)
            open_->lastLine = lineNumber_ - 1;
        GChannelTest::Channel channel;
        channel.number = int(result_.channels.size()) + 1;
        std::size_t at = 0;
        const std::size_t length = naming_.Find(line.data(), line.size(), at);
        channel.name = std::string(line.substr(at, length));
        channel.firstLine = lineNumber_;
        result_.channels.push_back(std::move(channel));
        open_ = &result_.channels.back();
    }

    ChannelDetection& set_;
    GChannelTest::Result& result_;
    GTrigger naming_;
    GChannelTest::Channel* open_ = nullptr;
    std::size_t lineNumber_ = 0;
};

// The end of the piece of whole lines that begins at from: about kPieceBytes, up to a line end.
std::size_t PieceEnd(std::string_view program, std::size_t from)
{
    if (program.size() - from <= kPieceBytes)
        return program.size();
    const std::size_t newline = program.find('\n', from + kPieceBytes - 1);
    return newline == std::string_view::npos ? program.size() : newline + 1;
}

// The lines of a piece as program_lines::ForEach counts them: a last line needs no line end.
std::size_t LineCount(std::string_view piece, bool last)
{
    const auto ends = std::size_t(std::count(piece.begin(), piece.end(), '\n'));
    return ends + (last && !piece.empty() && piece.back() != '\n' ? 1 : 0);
}

} // namespace

GChannelTest::Result GChannelTest::Run(ChannelDetection& set, std::string_view program, const Progress& progress)
{
    Result result;
    ChannelReader reader(set, result);
    std::size_t reported = 0;
    for (std::size_t from = 0; from < program.size();) {
        const std::size_t to = PieceEnd(program, from);
        if (progress && to - reported >= kProgressBytes) {
            reported = to;
            if (!progress(to, program.size())) {
                result.cancelled = true;
                break;
            }
        }
        const std::string_view piece = program.substr(from, to - from);
        if (reader.MayMatter(piece))
            program_lines::ForEach(piece, [&](std::string_view line, std::string_view) { reader.Read(line); });
        else
            reader.Skip(LineCount(piece, to == program.size()));
        from = to;
    }
    result.lines = reader.Lines();
    if (progress && !result.cancelled)
        progress(program.size(), program.size());
    MarkMissing(result, set.syncByChannelNumbers);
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
