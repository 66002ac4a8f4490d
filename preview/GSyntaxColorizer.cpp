#include "preview/GSyntaxColorizer.h"

#include "preview/NcText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace {

using namespace nc_text;

int LetterOf(char c)
{
    return Upper(c) - 'A';
}

unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}

std::string_view WithoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

std::string UpperCopy(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = Upper(c);
    return upper;
}

// The letter-index slot of every byte, as ColorTable::LetterSlot gives it: A to Z in any case 0
// to 25, anything else the last slot. A table, because it is asked at every word of every line.
constexpr std::array<std::uint8_t, 256> kSlots = [] {
    std::array<std::uint8_t, 256> slots{};
    for (int c = 0; c < 256; ++c)
        slots[std::size_t(c)] = std::uint8_t(c >= 'A' && c <= 'Z'   ? c - 'A'
                                              : c >= 'a' && c <= 'z' ? c - 'a'
                                                                     : int(ColorTable::kLetterSlots) - 1);
    return slots;
}();

inline std::size_t SlotOf(char c)
{
    return kSlots[Byte(c)];
}

// Numbers are read eight bytes at a time: each byte that belongs to the number is marked in its
// high bit and the first unmarked byte ends it. A loop byte by byte would leave at a place the
// processor cannot foresee, which costs more than the arithmetic.
static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kEachByte = 0x0101010101010101ull;

// The high bit of each byte that is an ASCII digit (0x30 to 0x39). The high bits are taken off
// before adding, so no carry crosses into the next byte.
inline std::uint64_t DigitBytes(std::uint64_t bytes)
{
    const std::uint64_t low = bytes & kLowBits;
    return (low + 0x50 * kEachByte) & ~(low + 0x46 * kEachByte) & ~bytes & kHighBits;
}

// The high bit of each byte that is c.
inline std::uint64_t BytesEqual(std::uint64_t bytes, unsigned char c)
{
    const std::uint64_t other = bytes ^ (c * kEachByte);
    return ~(((other & kLowBits) + kLowBits) | other) & kHighBits;
}

#if defined(__SSE2__)
// The bytes of the 16 at at that are digits or decimal, one bit each, the first byte lowest.
inline std::uint32_t NumberBits16(const char* at, __m128i decimal)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Signed compares: the bytes from 0x80 on are below '0'.
    const __m128i digits = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
    return std::uint32_t(_mm_movemask_epi8(_mm_or_si128(digits, _mm_cmpeq_epi8(bytes, decimal))));
}
#endif

} // namespace

// A number's end was the last thing the scan waited for at every number: loading its bytes,
// marking them and finding the first unmarked one before the next token could begin. For the
// usual line (16 to 63 bytes) its digits and decimal characters are marked once, 16 bytes a step
// and off that path, so that a number's end is one shift and bit scan from its start.
inline void GSyntaxColorizer::MarkNumberBytes(std::string_view line)
{
    const std::size_t n = line.size();
#if defined(__SSE2__)
    lineMarked_ = n >= 16 && n < 64;
    if (!lineMarked_)
        return;
    const __m128i decimal = _mm_set1_epi8(s_.DECIMAL);
    // The first 16 and the last 16, which end at the line end so that no bit is set past it,
    // cover the most lines (up to 32 bytes) without a loop; longer ones add the middle.
    const char* const bytes = line.data();
    const std::size_t last = n - 16;
    std::uint64_t bits = NumberBits16(bytes, decimal) | std::uint64_t(NumberBits16(bytes + last, decimal)) << last;
    if (n > 32) {
        bits |= std::uint64_t(NumberBits16(bytes + 16, decimal)) << 16;
        if (n > 48)
            bits |= std::uint64_t(NumberBits16(bytes + 32, decimal)) << 32;
    }
    numberBytes_ = bits;
#else
    (void)n;
    lineMarked_ = false;
#endif
}

GSyntaxColorizer::GSyntaxColorizer(SyntaxColorSettings settings) : s_(std::move(settings))
{
    const std::size_t count = s_.table.entries.size();
    words_.resize(count);
    std::vector<std::size_t> slots(count);
    for (std::size_t e = 0; e < count; ++e) {
        const std::string_view text = s_.table.entries[e].text;
        Word& word = words_[e];
        std::size_t head = 0;
        while (head < text.size() && !IsDigit(text[head]))
            ++head;
        word.numberTail = head > 0 && head < text.size() && SkipDigits(text, head) == text.size();
        const std::string_view headText = word.numberTail ? text.substr(0, head) : text;
        word.head = std::uint32_t(folded_.size());
        word.headLength = std::uint32_t(headText.size());
        word.compareFrom = !text.empty() && IsLetter(text.front()) ? 1 : 0;
        folded_ += UpperCopy(headText);
        if (word.numberTail) {
            const std::string_view number = WithoutLeadingZeros(text.substr(head));
            word.number = std::uint32_t(folded_.size());
            word.numberLength = std::uint32_t(number.size());
            folded_ += number;
        }
        word.modal = word.numberTail && head == 1 && IsLetter(text[0]);
        word.options = std::uint32_t(s_.table.entries[e].value);
        slots[e] = text.empty() ? ColorTable::kLetterSlots : SlotOf(text.front());
    }
    BuildSlotLookups(slots);

    blockSkip_ = UpperCopy(s_.BLOCKSKIP);
    prefix_ = UpperCopy(s_.PRECEEDESTR);
    prefixAlt_ = UpperCopy(s_.PRECEEDESTRALT);
    const std::pair<const std::string*, int> fixedWords[] = {
        {&s_.TOOLCHANGE, ToolChange}, {&s_.FEED, FeedAndSpeed}, {&s_.SPEED, FeedAndSpeed}};
    for (const auto& [word, role] : fixedWords) {
        if (word->empty())
            continue;
        fixedWords_.push_back({UpperCopy(*word), role});
        startTry_[Byte(Upper(word->front()))] |= kTryFixed;
        startTry_[Byte(Lower(word->front()))] |= kTryFixed;
    }
    BuildActions();
    Reset();
}

void GSyntaxColorizer::BuildSlotLookups(const std::vector<std::size_t>& slotOfEntry)
{
    const std::size_t count = words_.size();
    bareOnly_.fill({});
    for (std::size_t slot = 0; slot < ColorTable::kLetterSlots; ++slot) {
        SlotLookup& lookup = slots_[slot];
        lookup.numberedBegin = lookup.numberedEnd = std::uint32_t(numbered_.size());
        lookup.othersBegin = lookup.othersEnd = std::uint32_t(others_.size());
        const std::int32_t first = s_.table.letterIndex[slot];
        if (first <= 0)
            continue;
        const bool letterSlot = slot + 1 < ColorTable::kLetterSlots;
        for (std::size_t e = std::size_t(first - 1); e < count && slotOfEntry[e] == slot; ++e) {
            const Word& word = words_[e];
            if (letterSlot && word.headLength == 1 && !word.numberTail) {
                lookup.bare = std::min(lookup.bare, std::uint32_t(e));
            } else if (letterSlot && word.modal && word.numberLength <= kMaxKeyDigits) {
                std::uint32_t value = 0;
                for (std::size_t k = 0; k < word.numberLength; ++k)
                    value = value * 10 + std::uint32_t(folded_[word.number + k] - '0');
                const auto begin = numbered_.begin() + lookup.numberedBegin;
                const bool known = std::any_of(begin, numbered_.end(), [&](const NumberedWord& w) { return w.value == value; });
                if (!known) // an earlier entry of the same value wins wherever this one would match
                    numbered_.push_back({value, std::uint32_t(e)});
            } else {
                others_.push_back(std::uint32_t(e));
                // A word start tries the words at its byte: any case of a letter, a symbol as it is.
                const char front = s_.table.entries[e].text.front();
                startTry_[Byte(Upper(front))] |= kTryWords;
                startTry_[Byte(Lower(front))] |= kTryWords;
            }
        }
        std::sort(numbered_.begin() + lookup.numberedBegin, numbered_.end(),
                  [](const NumberedWord& a, const NumberedWord& b) { return a.value < b.value; });
        lookup.numberedEnd = std::uint32_t(numbered_.size());
        lookup.othersEnd = std::uint32_t(others_.size());
        lookup.numbered = lookup.numberedEnd != lookup.numberedBegin;
        lookup.others = lookup.othersEnd != lookup.othersBegin;
        if (lookup.numbered) {
            lookup.direct = std::uint32_t(direct_.size());
            direct_.resize(direct_.size() + kDirectValues, kNoEntry);
            for (std::uint32_t k = lookup.numberedBegin; k < lookup.numberedEnd; ++k)
                if (numbered_[k].value < kDirectValues)
                    direct_[lookup.direct + numbered_[k].value] = numbered_[k].entry;
        }
        if (letterSlot && (lookup.bare != kNoEntry || lookup.numbered)) {
            startTry_[std::size_t('A' + slot)] |= kTryWords;
            startTry_[std::size_t('a' + slot)] |= kTryWords;
        }
        if (letterSlot && lookup.bare != kNoEntry && !lookup.numbered && !lookup.others &&
            !(words_[lookup.bare].options & kEntireLine)) {
            const BareOnly bare{lookup.bare, words_[lookup.bare].options};
            bareOnly_[std::size_t('A' + slot)] = bare;
            bareOnly_[std::size_t('a' + slot)] = bare;
        }
    }
}

void GSyntaxColorizer::BuildActions()
{
    for (int c = 0; c < 256; ++c) {
        const char byte = char(c);
        const std::size_t at = std::size_t(c);
        const bool tries = startTry_[at] != 0;
        const bool numberStart = IsDigit(byte) || byte == '+' || byte == '-' || byte == s_.DECIMAL;
        action_[at] = IsBlank(byte)                ? kBlank
                      : byte == s_.COMMENTSTART    ? kCommentStart
                      : IsLetter(byte)             ? (bareOnly_[at].entry != kNoEntry ? kBareLetter : tries ? kTryLetter : kPlainLetter)
                      : tries                      ? kTryOther
                      : numberStart                ? kNumberStart
                                                   : kSkip;
        letter_[at] = IsLetter(byte);
        const std::pair<const std::string*, std::uint8_t> lineStarts[] = {
            {&blockSkip_, kStartsBlockSkip}, {&prefix_, kStartsPrefix}, {&prefixAlt_, kStartsPrefixAlt}};
        for (const auto& [word, flag] : lineStarts)
            if (!word->empty() && Upper(byte) == word->front())
                lineStart_[at] |= flag;
        inNumber_[at] = IsDigit(byte) || byte == s_.DECIMAL;
    }
}

void GSyntaxColorizer::Reset()
{
    modal_.fill(-1);
    modalSince_.fill(0);
    modalClock_ = 0;
    lastModalLetter_ = -1;
}

std::uint32_t GSyntaxColorizer::ColorOf(int entry) const
{
    if (entry < 0 || std::size_t(entry) >= s_.table.entries.size())
        return 0;
    return std::uint32_t(s_.table.entries[std::size_t(entry)].value) & 0xFFFFFFu;
}

// Whether line continues at at with upperWord, ASCII letters in any case.
inline bool GSyntaxColorizer::StartsWith(std::string_view line, std::size_t at, const std::string& upperWord) const
{
    if (upperWord.size() > line.size() - at)
        return false;
    for (std::size_t k = 0; k < upperWord.size(); ++k)
        if (Upper(line[at + k]) != upperWord[k])
            return false;
    return true;
}

inline bool GSyntaxColorizer::IsNumberStart(std::string_view line, std::size_t at) const
{
    if (at >= line.size())
        return false;
    if (IsDigit(line[at]))
        return true;
    std::size_t next = at + 1;
    if (line[at] == '+' || line[at] == '-') {
        if (next < line.size() && line[next] == s_.DECIMAL)
            ++next;
    } else if (line[at] != s_.DECIMAL) {
        return false;
    }
    return next < line.size() && IsDigit(line[next]);
}

inline std::size_t GSyntaxColorizer::NumberEnd(std::string_view line, std::size_t at) const
{
    if (at < line.size() && (line[at] == '+' || line[at] == '-'))
        ++at;
    if (lineMarked_) // the bits past the line end are clear: a number ends there at the latest
        return at + std::size_t(std::countr_zero(~numberBytes_ >> at));
    const std::size_t n = line.size();
    const unsigned char decimal = Byte(s_.DECIMAL);
    if (n >= 8 && decimal != 0) {
        while (at < n) {
            // Near the line end the last eight bytes are read and shifted down: the zero bytes
            // shifted in are no digits, so the number ends at the line end at the latest.
            std::uint64_t bytes = 0;
            if (at + 8 <= n) {
                std::memcpy(&bytes, line.data() + at, 8);
            } else {
                std::memcpy(&bytes, line.data() + n - 8, 8);
                bytes >>= 8 * (at + 8 - n);
            }
            const std::uint64_t stop = ~(DigitBytes(bytes) | BytesEqual(bytes, decimal)) & kHighBits;
            if (stop != 0)
                return at + std::size_t(std::countr_zero(stop) / 8);
            at += 8;
        }
        return at;
    }
    while (at < n && inNumber_[Byte(line[at])])
        ++at;
    return at;
}

// The end of word at line[at], or 0 when it does not stand there. A word of letters and a number
// compares the number without its leading zeros and takes all the digits of the line.
inline std::size_t GSyntaxColorizer::MatchWord(std::string_view line, std::size_t at, const Word& word,
                                               Digits& digits) const
{
    const char* head = folded_.data() + word.head;
    if (word.headLength > line.size() - at)
        return 0;
    // A word of a letter's slot begins with the letter the line has at at.
    for (std::size_t k = word.compareFrom; k < word.headLength; ++k)
        if (Upper(line[at + k]) != head[k])
            return 0;
    const std::size_t afterHead = at + word.headLength;
    if (!word.numberTail)
        return afterHead;
    if (digits.at != afterHead) {
        digits.at = afterHead;
        digits.end = SkipDigits(line, afterHead);
        digits.significant = afterHead;
        while (digits.significant < digits.end && line[digits.significant] == '0')
            ++digits.significant;
    }
    if (digits.end == afterHead || digits.end - digits.significant != word.numberLength)
        return 0;
    const char* number = folded_.data() + word.number;
    for (std::size_t k = 0; k < word.numberLength; ++k)
        if (line[digits.significant + k] != number[k])
            return 0;
    return digits.end;
}

// The entry of a letter and a number whose number has the value of the digits after the letter
// at line[at] (end: where they end), or kNoEntry.
[[gnu::always_inline]] inline std::uint32_t GSyntaxColorizer::NumberedEntry(const SlotLookup& lookup, std::string_view line, std::size_t at,
                                                     std::size_t& end) const
{
    const std::size_t n = line.size();
    std::size_t significant = at + 1;
    while (significant < n && line[significant] == '0')
        ++significant;
    // Wraps harmlessly past kMaxKeyDigits digits, which are ruled out below.
    std::uint64_t value = 0;
    end = significant;
    while (end < n && IsDigit(line[end]))
        value = value * 10 + std::uint64_t(line[end++] - '0');
    if (end == at + 1 || end - significant > kMaxKeyDigits)
        return kNoEntry;
    if (value < kDirectValues)
        return direct_[lookup.direct + value];
    const auto first = numbered_.begin() + lookup.numberedBegin;
    const auto last = numbered_.begin() + lookup.numberedEnd;
    const auto found = std::lower_bound(first, last, std::uint32_t(value), [](const NumberedWord& w, std::uint32_t v) { return w.value < v; });
    return found != last && found->value == std::uint32_t(value) ? found->entry : kNoEntry;
}

// The words of the slot compared one by one, those before best only: the first that matches
// becomes best.
void GSyntaxColorizer::MatchOtherWords(const SlotLookup& lookup, std::string_view line, std::size_t at,
                                       std::uint32_t& best, std::size_t& bestEnd) const
{
    Digits digits;
    for (std::uint32_t k = lookup.othersBegin; k < lookup.othersEnd && others_[k] < best; ++k) {
        const std::size_t end = MatchWord(line, at, words_[others_[k]], digits);
        if (end != 0) {
            best = others_[k];
            bestEnd = end;
            return;
        }
    }
}

// Where a match ending at end ends with the trailing letters and digits its options take.
inline std::size_t GSyntaxColorizer::TrailingEnd(std::string_view line, std::size_t end, std::uint32_t options) const
{
    if (options & kTrailingLetters)
        while (end < line.size() && IsLetter(line[end]))
            ++end;
    if ((options & kTrailingDigits) && IsNumberStart(line, end))
        end = NumberEnd(line, end);
    return end;
}

[[gnu::always_inline]] inline GSyntaxColorizer::Match GSyntaxColorizer::MatchUserWord(std::string_view line, std::size_t at) const
{
    const SlotLookup& lookup = slots_[SlotOf(line[at])];
    std::uint32_t best = lookup.bare;
    std::size_t bestEnd = at + 1;
    if (lookup.numbered) {
        std::size_t end = 0;
        const std::uint32_t entry = NumberedEntry(lookup, line, at, end);
        if (entry < best) {
            best = entry;
            bestEnd = end;
        }
    }
    if (lookup.others && others_[lookup.othersBegin] < best)
        MatchOtherWords(lookup, line, at, best, bestEnd);
    if (best == kNoEntry)
        return {};
    const std::uint32_t options = words_[best].options;
    if (options & (kTrailingLetters | kTrailingDigits))
        bestEnd = TrailingEnd(line, bestEnd, options);
    return {int(best), bestEnd};
}

inline void GSyntaxColorizer::SetModal(std::string_view line, std::size_t at, int entry)
{
    if (IsLetter(line[at]))
        SetModal(std::size_t(LetterOf(line[at])), entry);
}

inline void GSyntaxColorizer::SetModal(std::size_t letter, int entry)
{
    if (entry < 0 && modal_[letter] < 0 && lastModalLetter_ != int(letter))
        return; // a word of a letter without a modal word in force changes nothing
    modal_[letter] = entry;
    if (entry >= 0) {
        modalSince_[letter] = ++modalClock_;
        lastModalLetter_ = int(letter);
        return;
    }
    if (lastModalLetter_ != int(letter))
        return;
    // The modal word set last has ended: the one set before it that is still in force rules.
    lastModalLetter_ = -1;
    for (std::size_t other = 0; other < modal_.size(); ++other)
        if (modal_[other] >= 0 && (lastModalLetter_ < 0 || modalSince_[other] > modalSince_[std::size_t(lastModalLetter_)]))
            lastModalLetter_ = int(other);
}

// The tool change, feed or speed word with its number at line[at]: its span is added and the
// end returned, or 0 when none stands there.
std::size_t GSyntaxColorizer::FixedWord(std::string_view line, std::size_t at, std::vector<Span>& spans)
{
    for (const FixedRole& fixed : fixedWords_) {
        if (!StartsWith(line, at, fixed.word))
            continue;
        const std::size_t number = SkipBlanks(line, at + fixed.word.size());
        if (!IsNumberStart(line, number))
            continue;
        const std::size_t end = NumberEnd(line, number);
        spans.push_back({std::uint32_t(at), std::uint32_t(end - at), fixed.role});
        SetModal(line, at, -1);
        return end;
    }
    return 0;
}

// The block skip and block number at the start of line, their spans added; returns where the
// words begin. The first byte of the line's first word rules out the words it cannot start.
[[gnu::always_inline]] inline std::size_t GSyntaxColorizer::BlockStart(std::string_view line, std::vector<Span>& spans) const
{
    const std::size_t n = line.size();
    std::size_t i = SkipBlanks(line, 0);
    if (i == n)
        return n;
    std::uint8_t starts = lineStart_[Byte(line[i])];
    if ((starts & kStartsBlockSkip) && StartsWith(line, i, blockSkip_)) {
        spans.push_back({std::uint32_t(i), std::uint32_t(blockSkip_.size()), BlockSkip});
        i = SkipBlanks(line, i + blockSkip_.size());
        if (i == n)
            return n;
        starts = lineStart_[Byte(line[i])];
    }
    // Where the digits of the block number begin, n when none stand there.
    auto digitsAt = [&](std::size_t digits) { return digits < n && IsDigit(line[digits]) ? digits : n; };
    std::size_t digits = n;
    if (prefix_.empty())
        digits = digitsAt(i);
    else if ((starts & kStartsPrefix) && StartsWith(line, i, prefix_))
        digits = digitsAt(i + prefix_.size());
    if (digits == n && (starts & kStartsPrefixAlt) && StartsWith(line, i, prefixAlt_))
        digits = digitsAt(i + prefixAlt_.size());
    if (digits == n)
        return i;
    const std::size_t end = SkipDigits(line, digits + 1);
    spans.push_back({std::uint32_t(i), std::uint32_t(end - i), BlockNumbers});
    i = SkipBlanks(line, end);
    if (i < n && (lineStart_[Byte(line[i])] & kStartsBlockSkip) && StartsWith(line, i, blockSkip_)) {
        spans.push_back({std::uint32_t(i), std::uint32_t(blockSkip_.size()), BlockSkip});
        i += blockSkip_.size();
    }
    return i;
}

// The number that starts at line[at] as a "Numbers" span; returns its end.
[[gnu::always_inline]] inline std::size_t GSyntaxColorizer::NumberSpan(std::string_view line, std::size_t at,
                                                                       std::vector<Span>& spans) const
{
    const std::size_t end = NumberEnd(line, at);
    spans.push_back({std::uint32_t(at), std::uint32_t(end - at), Numbers});
    return end;
}

// A word of letters at line[at]: a number right after its letters is "Numbers", or with modal
// colours on the whole word takes the modal colour in force. Returns where the word ends.
inline std::size_t GSyntaxColorizer::LetterWord(std::string_view line, std::size_t at, bool wordStart,
                                                std::vector<Span>& spans)
{
    const std::size_t n = line.size();
    std::size_t letters = at + 1;
    while (letters < n && letter_[Byte(line[letters])])
        ++letters;
    if (!IsNumberStart(line, letters))
        return letters;
    const std::size_t end = NumberEnd(line, letters);
    const int modal = lastModalLetter_ >= 0 ? modal_[std::size_t(lastModalLetter_)] : -1;
    if (s_.USEMODALCOLORS && wordStart && modal >= 0 && LetterOf(line[at]) != lastModalLetter_)
        spans.push_back({std::uint32_t(at), std::uint32_t(end - at), modal});
    else
        spans.push_back({std::uint32_t(letters), std::uint32_t(end - letters), Numbers});
    if (wordStart)
        SetModal(line, at, -1);
    return end;
}

// The user word, else the tool change, feed or speed word, at the word start line[at]: its span
// is added and its end returned, or 0 when none stands there. entireLine: the word coloured the
// whole line, which is then the only span.
[[gnu::always_inline]] inline std::size_t GSyntaxColorizer::TriedWord(std::string_view line, std::size_t at, std::uint8_t tries,
                                               std::vector<Span>& spans, bool& entireLine)
{
    const Match match = (tries & kTryWords) ? MatchUserWord(line, at) : Match{};
    if (match.entry >= 0) {
        const Word& word = words_[std::size_t(match.entry)];
        if (word.options & kEntireLine) {
            spans.clear();
            if (!line.empty())
                spans.push_back({0, std::uint32_t(line.size()), match.entry});
            entireLine = true;
            return line.size();
        }
        if (match.end > at)
            spans.push_back({std::uint32_t(at), std::uint32_t(match.end - at), match.entry});
        SetModal(line, at, word.modal ? match.entry : -1);
        return match.end;
    }
    return (tries & kTryFixed) ? FixedWord(line, at, spans) : 0;
}

[[gnu::always_inline]] inline void GSyntaxColorizer::ColorInBlock(std::string_view line, std::vector<Span>& spans)
{
    const std::size_t n = line.size();
    MarkNumberBytes(line);
    std::size_t i = BlockStart(line, spans);
    while (i < n) {
        const unsigned char c = Byte(line[i]);
        switch (action_[c]) {
        case kBlank:
            ++i;
            break;
        case kCommentStart: {
            std::size_t end = n;
            if (s_.COMMENTEND != s_.COMMENTSTART) {
                const std::size_t close = line.find(s_.COMMENTEND, i + 1);
                end = close == std::string_view::npos ? n : close + 1;
            }
            spans.push_back({std::uint32_t(i), std::uint32_t(end - i), Comments});
            i = end;
            break;
        }
        case kBareLetter: {
            // Letters start a word after anything but a letter.
            if (i != 0 && letter_[Byte(line[i - 1])]) {
                i = LetterWord(line, i, false, spans);
                break;
            }
            // A slot that holds only the letter alone matches without a lookup.
            const std::uint32_t bare = bareOnly_[c].entry;
            const std::uint32_t options = bareOnly_[c].options;
            const std::size_t end = (options & (kTrailingLetters | kTrailingDigits)) ? TrailingEnd(line, i + 1, options) : i + 1;
            spans.push_back({std::uint32_t(i), std::uint32_t(end - i), int(bare)});
            SetModal(std::size_t((c | 0x20) - 'a'), -1);
            i = end;
            // An address letter is mostly followed by its number (X12.5): taken here, as the
            // next pass through the table would take it.
            if (i < n && action_[Byte(line[i])] == kNumberStart && IsNumberStart(line, i))
                i = NumberSpan(line, i, spans);
            break;
        }
        case kTryLetter: {
            const bool wordStart = i == 0 || !letter_[Byte(line[i - 1])];
            if (wordStart) {
                bool entireLine = false;
                const std::size_t end = TriedWord(line, i, startTry_[c], spans, entireLine);
                if (entireLine)
                    return;
                if (end != 0) {
                    i = end;
                    break;
                }
            }
            i = LetterWord(line, i, wordStart, spans);
            break;
        }
        case kPlainLetter:
            i = LetterWord(line, i, i == 0 || !letter_[Byte(line[i - 1])], spans);
            break;
        case kTryOther: {
            bool entireLine = false;
            const std::size_t end = TriedWord(line, i, startTry_[c], spans, entireLine);
            if (entireLine)
                return;
            if (end != 0) {
                i = end;
                break;
            }
            [[fallthrough]];
        }
        case kNumberStart:
            i = IsNumberStart(line, i) ? NumberSpan(line, i, spans) : i + 1;
            break;
        default:
            ++i;
            break;
        }
        // Words are mostly parted by one blank: stepping over it here spares a pass through the
        // table lookup and the jump, longer runs go through kBlank.
        if (i < n && line[i] == ' ')
            ++i;
    }
}

void GSyntaxColorizer::ColorLine(std::string_view line, std::vector<Span>& spans)
{
    spans.clear();
    if (!s_.USE)
        return;
    ColorInBlock(line, spans);
    if (s_.INBLOCK)
        return;
    const bool wholeLine = spans.size() == 1 && spans[0].begin == 0 && spans[0].length == line.size() && spans[0].entry >= int(ColorTable::kFixedCount);
    if (wholeLine)
        return;
    spans.clear();
    const std::size_t start = SkipBlanks(line, 0);
    if (start < line.size() && line[start] == s_.COMMENTSTART)
        spans.push_back({0, std::uint32_t(line.size()), Comments});
    else if (!blockSkip_.empty() && StartsWith(line, start, blockSkip_))
        spans.push_back({0, std::uint32_t(line.size()), BlockSkip});
}
