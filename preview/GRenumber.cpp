#include "preview/GRenumber.h"

#include "preview/NcText.h"
#include "preview/ProgramLines.h"
#include "support/GString.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace {

using namespace nc_text;

constexpr std::array<std::int64_t, 7> kFixedSteps = {1, 2, 5, 10, 20, 100, 1000};
constexpr std::array<std::int64_t, 7> kAutoLimits = {100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
constexpr std::size_t kMaxNumberDigits = 18; // a longer number is read as its first 18 digits

std::vector<std::string> SplitList(std::string_view list)
{
    std::vector<std::string> items;
    while (!list.empty()) {
        std::string_view item = GString::NextListItem(list);
        if (!item.empty())
            items.emplace_back(item);
    }
    return items;
}

bool StartsWithAny(std::string_view text, const std::vector<std::string>& items)
{
    return std::any_of(items.begin(), items.end(), [&](const std::string& item) { return StartsNoCase(text, item); });
}

// Room enough for a number: the digits of a 64-bit number, then at most 16 spaces.
constexpr std::size_t kNumberDigits = 20;
constexpr std::size_t kNumberRoom = kNumberDigits + 16;
constexpr std::size_t kCopyBlock = 32; // the bytes up to a number, copied as one block when they fit
constexpr std::uint64_t kPowersOfTen[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
                                          100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
                                          1000000000000ull, 10000000000000ull, 100000000000000ull,
                                          1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
                                          1000000000000000000ull, 10000000000000000000ull};

// The count of decimal digits of value (1 for 0). The bit width gives the count to within one,
// one comparison decides: no loop whose end the processor would have to guess.
int DecimalDigits(std::uint64_t value)
{
    const std::uint64_t odd = value | 1; // 0 counts as 1; no power of ten above 1 lies between
    const int floorLog = (std::bit_width(odd) * 1233) >> 12; // 1233 / 4096 is just below log10(2)
    return floorLog + (odd >= kPowersOfTen[floorLog] ? 1 : 0);
}

// The eight decimal digits of value (below 10^8, leading zeros included) as ASCII, the first digit
// in the lowest byte. Each step splits every lane in two (four digits, two, one) by multiplying
// with a reciprocal, so all digits come out at once: no loop, no division, no table.
std::uint64_t EightDigits(std::uint32_t value)
{
    const std::uint64_t high = value / 10000, low = value % 10000;
    const std::uint64_t fours = high | (low << 32);
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Full; // each lane / 100
    const std::uint64_t pairs = ((fours - 100 * hundreds) << 16) | hundreds;
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full; // each lane / 10
    const std::uint64_t singles = ((pairs - 10 * tens) << 8) | tens;
    return singles + 0x3030303030303030ull;
}

// Writes the decimal digits of number, at least minDigits (at most 10) of them, at at, which has
// kNumberDigits bytes of room; returns their end.
char* WriteNumber(char* at, std::int64_t number, int minDigits)
{
    const std::uint64_t value = number < 0 ? 0 : std::uint64_t(number);
    const int digits = DecimalDigits(value);
    const int width = std::max(minDigits, digits);
    if (width <= 8) { // the last width of eight digits, written as one block
        const std::uint64_t text = EightDigits(std::uint32_t(value)) >> (8 * (8 - width));
        std::memcpy(at, &text, 8);
        return at + width;
    }
    // Zeros in a fixed-size block, the digits over them: no call for a handful of bytes.
    std::memcpy(at, "0000000000", 10);
    char* const end = at + width;
    // Two digits a step, from a table of "00" to "99".
    static constexpr auto kPairs = [] {
        std::array<char, 200> pairs{};
        for (int k = 0; k < 100; ++k) {
            pairs[std::size_t(2 * k)] = char('0' + k / 10);
            pairs[std::size_t(2 * k + 1)] = char('0' + k % 10);
        }
        return pairs;
    }();
    char* digit = end;
    std::uint64_t rest = value;
    while (rest >= 10) {
        digit -= 2;
        std::memcpy(digit, &kPairs[std::size_t(rest % 100) * 2], 2);
        rest /= 100;
    }
    if (digit != end - digits) // an odd count: the first digit alone
        *--digit = char('0' + rest);
    return end;
}

// The bytes that can begin items, both cases of a letter.
void MarkFirstBytes(std::array<bool, 256>& first, std::string_view item)
{
    if (item.empty())
        return;
    first[static_cast<unsigned char>(Upper(item.front()))] = true;
    first[static_cast<unsigned char>(Lower(item.front()))] = true;
}

bool ContainsAny(std::string_view text, const std::vector<std::string>& items)
{
    return std::any_of(items.begin(), items.end(),
                       [&](const std::string& item) { return GString::FindNoCase(text, item) != std::string_view::npos; });
}

std::int64_t ReadNumber(std::string_view digits)
{
    std::int64_t value = 0;
    for (char c : digits.substr(0, kMaxNumberDigits))
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

GRenumber::GRenumber(const RenumberSettings& settings) : s_(settings)
{
    s_.FORMAT = std::clamp(s_.FORMAT, 0, 9);
    s_.INTERVAL = std::clamp(s_.INTERVAL, 0, 13);
    s_.INSERTSPACE = std::clamp(s_.INSERTSPACE, -16, 16);
    s_.STARTTRIG = GString::TrimCopy(s_.STARTTRIG);
    s_.RENUMRESTARTTRIG = GString::TrimCopy(s_.RENUMRESTARTTRIG);
    skip_ = SplitList(s_.SKIP);
    for (const std::string& item : skip_)
        skipFirst_[static_cast<unsigned char>(Upper(item.front()))] = true;
    contain_ = SplitList(s_.SKIPCONTAIN);
    s_.PRECEEDESTR.copy(prefixBlock_.data(), prefixBlock_.size());
    MarkFirstBytes(prefixFirst_, s_.PRECEEDESTR);
    MarkFirstBytes(alternateFirst_, s_.PRECEEDESTRALT);
    MarkFirstBytes(restartFirst_, s_.RENUMRESTARTTRIG);
    if (!s_.blockSkip.empty())
        blockSkipFirst_[static_cast<unsigned char>(s_.blockSkip.front())] = true;
}

GRenumber::Output::Output(std::string& text) : text_(text)
{
    // The text a caller passes again is overwritten in place: its size is room already made.
    at_ = text_.data();
    end_ = at_ + text_.size();
}

void GRenumber::Output::Grow(std::size_t count)
{
    // In steps that stay in the cache: the zeros resize writes are overwritten while still there.
    constexpr std::size_t kStep = 256 * 1024;
    const std::size_t written = std::size_t(at_ - text_.data());
    text_.resize(written + std::max(count, kStep));
    at_ = text_.data() + written;
    end_ = text_.data() + text_.size();
}

void GRenumber::Output::Finish()
{
    text_.resize(std::size_t(at_ - text_.data()));
}

std::int64_t GRenumber::Step(int interval, std::size_t count)
{
    if (interval < 0)
        interval = 0;
    if (std::size_t(interval) < kFixedSteps.size())
        return kFixedSteps[std::size_t(interval)];
    const std::size_t autoIndex = std::min(std::size_t(interval) - kFixedSteps.size(), kAutoLimits.size() - 1);
    const std::int64_t limit = kAutoLimits[autoIndex];
    const std::int64_t blocks = std::max<std::int64_t>(std::int64_t(count), 1);
    // The series 1, 2, 5, 10, 20, 50, ...: the largest step with which every block fits.
    std::int64_t best = 1;
    for (std::int64_t decade = 1; decade <= limit; decade *= 10)
        for (std::int64_t factor : {1, 2, 5})
            if (blocks * decade * factor <= limit)
                best = std::max(best, decade * factor);
    return best;
}

inline GRenumber::NumberPlace GRenumber::FindNumber(std::string_view line, std::size_t indent) const
{
    NumberPlace place;
    const std::size_t n = line.size();
    std::size_t at = indent;
    if (at < n && blockSkipFirst_[static_cast<unsigned char>(line[at])] && line.substr(at).starts_with(s_.blockSkip))
        at = SkipBlanks(line, at + s_.blockSkip.size());
    place.insertAt = place.prefixEnd = place.digitsEnd = at;
    if (at == n)
        return place;
    auto numberAfter = [&](std::size_t letters, bool alternate) {
        const std::size_t digits = at + letters;
        if (digits < n && IsDigit(line[digits])) {
            place.has = true;
            place.alternate = alternate;
            place.prefixEnd = digits;
            place.digitsEnd = SkipDigits(line, digits + 1);
            return true;
        }
        return false;
    };
    const std::string_view rest(line.data() + at, n - at);
    const unsigned char first = static_cast<unsigned char>(rest.front());
    // A prefix of one byte matches wherever its first byte does: both cases are marked.
    if (prefixFirst_[first] && (s_.PRECEEDESTR.size() == 1 || StartsNoCase(rest, s_.PRECEEDESTR)) &&
        numberAfter(s_.PRECEEDESTR.size(), false))
        return place;
    if (alternateFirst_[first] && StartsNoCase(rest, s_.PRECEEDESTRALT) && numberAfter(s_.PRECEEDESTRALT.size(), true))
        return place;
    if (s_.PRECEEDESTR.empty())
        numberAfter(0, false);
    return place;
}

inline bool GRenumber::Skipped(std::string_view line, std::size_t indent, const NumberPlace& place) const
{
    if (!contain_.empty() && ContainsAny(line, contain_))
        return true;
    if (s_.RENUMEXISTONLY)
        return !place.has;
    if (indent == line.size())
        return !s_.RENUMEMPTY;
    return skipFirst_[static_cast<unsigned char>(Upper(line[indent]))] && StartsWithAny(line.substr(indent), skip_);
}

// Calls onLine(line, ending, place, numbered, restart) for every line: numbered says whether the
// line takes the next number, restart whether the numbers start again at it.
template <typename OnLine>
void GRenumber::Walk(std::string_view program, OnLine&& onLine) const
{
    const std::int64_t first = std::max<std::int64_t>({s_.FROM, s_.STARTFROM, 1});
    const std::int64_t last = s_.TO > 0 ? s_.TO : INT64_MAX;
    bool triggered = s_.STARTTRIG.empty();
    bool startNextLine = false;
    std::int64_t passOver = std::max<std::int32_t>(s_.SKIPOVER, 0);
    std::int64_t lineNumber = 0;
    program_lines::ForEach(program, [&](std::string_view line, std::string_view ending) {
        ++lineNumber;
        NumberPlace place;
        bool numbered = false;
        bool restart = false;
        if (lineNumber >= first && lineNumber <= last) {
            if (startNextLine) {
                triggered = true;
                startNextLine = false;
            }
            if (!triggered && GString::FindNoCase(line, s_.STARTTRIG) != std::string_view::npos) {
                triggered = !s_.STARTNEXT;
                startNextLine = s_.STARTNEXT;
            }
            if (triggered) {
                const std::size_t indent = SkipBlanks(line, 0);
                place = FindNumber(line, indent);
                if (!Skipped(line, indent, place)) {
                    if (passOver > 0)
                        --passOver;
                    else
                        numbered = true;
                }
                restart = indent < line.size() && restartFirst_[static_cast<unsigned char>(line[indent])] &&
                          StartsNoCase(line.substr(indent), s_.RENUMRESTARTTRIG);
            }
        }
        onLine(line, ending, place, numbered, restart);
    });
}

GRenumber::Candidates GRenumber::Count(std::string_view program) const
{
    Candidates candidates;
    Walk(program, [&](std::string_view line, std::string_view, const NumberPlace& place, bool numbered, bool) {
        if (!numbered)
            return;
        ++candidates.count;
        if (candidates.firstNumber < 0 && place.has)
            candidates.firstNumber = ReadNumber(line.substr(place.prefixEnd, place.digitsEnd - place.prefixEnd));
    });
    return candidates;
}

// Inlined into the walk: as a call of its own, the output's position went through memory from
// line to line, which cost more than all the rest of the renumbering.
[[gnu::always_inline]] inline const char* GRenumber::Write(Output& out, const char* copied, std::string_view line,
                                                          const NumberPlace& place, std::int64_t number) const
{
    // An alternate character stays: it is copied with the bytes in front of the number.
    const std::size_t kept = place.alternate ? place.prefixEnd : place.insertAt;
    const std::size_t run = std::size_t(line.data() + kept - copied);
    const std::size_t prefix = s_.PRECEEDESTR.size();
    char* at = out.Room(std::max(run, kCopyBlock) + std::max(prefix, prefixBlock_.size()) + kNumberRoom);
    // Mostly the rest of the line before and this line's indentation, a few dozen bytes: a fixed
    // block, when the bytes read stay inside the line, costs no call and no guess at the length.
    if (run <= kCopyBlock && copied + kCopyBlock <= line.data() + line.size())
        std::memcpy(at, copied, kCopyBlock);
    else
        std::memcpy(at, copied, run);
    at += run;
    if (!place.alternate) {
        if (prefix <= prefixBlock_.size()) // a fixed-size copy, no call
            std::memcpy(at, prefixBlock_.data(), prefixBlock_.size());
        else
            std::memcpy(at, s_.PRECEEDESTR.data(), prefix);
        at += prefix;
    }
    at = WriteNumber(at, number, s_.FORMAT + 1);
    std::string_view rest = line.substr(place.digitsEnd);
    std::size_t spaces = 0;
    if (s_.INSERTSPACE >= 0) {
        rest = rest.substr(std::min(SkipBlanks(rest, 0), rest.size()));
        spaces = std::size_t(s_.INSERTSPACE);
    } else if (!place.has) {
        spaces = std::size_t(-s_.INSERTSPACE);
    }
    if (rest.empty()) { // nothing follows the number: no spaces either
        out.Advance(at);
        return line.data() + line.size();
    }
    std::memcpy(at, "                ", 16); // as the zeros: a fixed block, advanced over as needed
    out.Advance(at + spaces);
    return rest.data();
}

GRenumber::Result GRenumber::Run(std::string_view program) const
{
    Result result;
    Run(program, result);
    return result;
}

void GRenumber::Run(std::string_view program, Result& result) const
{
    const bool keepFirst = s_.START == 0 || s_.START == RenumberSettings::kKeepFirstNumber;
    const bool autoStep = s_.INTERVAL >= int(kFixedSteps.size());
    Candidates candidates;
    if (keepFirst || autoStep)
        candidates = Count(program);
    const std::int64_t step = Step(s_.INTERVAL, candidates.count);
    std::int64_t start = s_.START;
    if (keepFirst)
        start = candidates.firstNumber >= 0 ? candidates.firstNumber : step;

    result.numbered = 0;
    result.text.reserve(program.size() + program.size() / 8);
    Output out(result.text);
    std::int64_t sinceRestart = 0;
    const char* copied = program.data(); // the program's bytes before this are written
    Walk(program, [&](std::string_view line, std::string_view, const NumberPlace& place, bool numbered, bool restart) {
        if (restart)
            sinceRestart = 0;
        if (!numbered)
            return;
        if (s_.RESTART > 0 && sinceRestart >= s_.RESTART)
            sinceRestart = 0;
        copied = Write(out, copied, line, place, start + step * sinceRestart);
        ++sinceRestart;
        ++result.numbered;
    });
    const std::size_t tail = std::size_t(program.data() + program.size() - copied);
    char* at = out.Room(tail);
    std::memcpy(at, copied, tail);
    out.Advance(at + tail);
    out.Finish();
}
