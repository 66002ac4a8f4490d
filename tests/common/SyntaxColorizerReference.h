/*
 * Builds a Word view of every colour-table entry once, then colours each line left to right. The
 * order of checks is: the block skip and block number at the front, then comments, user words
 * found through the letter index, the fixed tool, feed and speed words, letter addresses with
 * numbers, and bare numbers. Between lines only the modal table changes: per letter it holds the
 * entry in force and when it was set, plus the letter set last. SetModal maintains that table and
 * address colouring reads it.
 */
#pragma once
// The colouring engine as it was first written: plain per-word lookups, no byte tables. The
// differential test holds the fast engine (preview/GSyntaxColorizer) to the spans this one
// gives, line by line, on generated programs and random lines.

#include "preview/GSyntaxColorizer.h"
#include "preview/NcText.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace reference {

class SyntaxColorizerReference {
public:
    // Role values are used as span entries beside user entry indices. ColorLine treats entries
    // from ColorTable::kFixedCount up as user entries.
    enum Role : int {
        NormalText = 0, Background, CurrentLine, BlockNumbers, Numbers, BlockSkip, Comments,
        ToolChange, FeedAndSpeed, ColumnIndicator, Bookmarks, Errors,
    };
    // These are option bits of an entry's value. They stretch a match over following letters or
    // over a following number, or colour the whole line with the entry.
    static constexpr std::uint32_t kTrailingLetters = 0x1000000;
    static constexpr std::uint32_t kTrailingDigits = 0x2000000;
    static constexpr std::uint32_t kEntireLine = 0x4000000;

    using Span = GSyntaxColorizer::Span;

    explicit SyntaxColorizerReference(SyntaxColorSettings settings);

    // Colours line into spans (cleared first), in order and without overlap. The modal state
    // carries over to the next call; Reset starts a program afresh.
    void ColorLine(std::string_view line, std::vector<Span>& spans);
    void Reset();


private:
    struct Match {
        int entry = -1;
        std::size_t end = 0;
    };
    Match MatchUserWord(std::string_view line, std::size_t at) const;
    // A user word taken apart once: its letters before a number and the number without its
    // leading zeros, when the word is letters and a number (G01); otherwise compared whole.
    struct Word {
        std::string_view head;
        std::string_view number; // numberTail only
        bool numberTail = false;
        bool modal = false;      // one letter and a number
        std::uint32_t options = 0;
        std::size_t slot = 0;
    };
    std::size_t MatchWord(std::string_view line, std::size_t at, const Word& word) const;
    std::size_t NumberEnd(std::string_view line, std::size_t at) const;
    bool IsNumberStart(std::string_view line, std::size_t at) const;
    void SetModal(std::string_view line, std::size_t at, int entry);
    void ColorInBlock(std::string_view line, std::vector<Span>& spans);

    SyntaxColorSettings s_;
    std::vector<Word> words_; // per entry of the table (fixed entries unused)
    std::array<int, 26> modal_{};  // per letter the modal entry in force, -1 none
    std::array<std::uint64_t, 26> modalSince_{}; // when each letter's modal word was set
    std::uint64_t modalClock_ = 0;
    // This is the letter whose modal word was set most recently and is still in force, or -1 when
    // there is none.
    int lastModalLetter_ = -1;
};

using namespace nc_text;

inline int LetterOf(char c)
{
    return Upper(c) - 'A';
}

inline bool StartsNoCase(std::string_view line, std::size_t at, std::string_view word)
{
    return nc_text::StartsNoCase(line.substr(at), word);
}

// All zeros give an empty view, so "00" and "0" compare equal.
inline std::string_view WithoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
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
    return kSlots[static_cast<unsigned char>(c)];
}

// Each entry's text is split at its first digit. "G01" becomes head "G" and number "1", and it is
// modal because its head is one letter. "M30X" and "123" are compared whole: in the first the
// digits do not reach the end, and in the second nothing comes before them. An empty text gets
// slot kLetterSlots, which SlotOf never returns, so no line reaches that entry.
inline SyntaxColorizerReference::SyntaxColorizerReference(SyntaxColorSettings settings) : s_(std::move(settings))
{
    words_.resize(s_.table.entries.size());
    for (std::size_t e = 0; e < words_.size(); ++e) {
        const std::string& text = s_.table.entries[e].text;
        Word& word = words_[e];
        std::size_t head = 0;
        while (head < text.size() && !IsDigit(text[head]))
            ++head;
        word.numberTail = head > 0 && head < text.size() && SkipDigits(text, head) == text.size();
        word.head = word.numberTail ? std::string_view(text).substr(0, head) : std::string_view(text);
        if (word.numberTail)
            word.number = WithoutLeadingZeros(std::string_view(text).substr(head));
        word.modal = word.numberTail && head == 1 && IsLetter(text[0]);
        word.options = std::uint32_t(s_.table.entries[e].value);
        word.slot = text.empty() ? ColorTable::kLetterSlots : SlotOf(text.front());
    }
    Reset();
}

inline void SyntaxColorizerReference::Reset()
{
    modal_.fill(-1);
    modalSince_.fill(0);
    modalClock_ = 0;
    lastModalLetter_ = -1;
}

// Examples: "-.5" and ".5" start numbers, but "-" and "." alone do not.
inline bool SyntaxColorizerReference::IsNumberStart(std::string_view line, std::size_t at) const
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

// A sign is taken first, then every digit and decimal character, without checking that a digit was
// seen; callers ask IsNumberStart first. "1.2.3" is taken whole.
inline std::size_t SyntaxColorizerReference::NumberEnd(std::string_view line, std::size_t at) const
{
    if (at < line.size() && (line[at] == '+' || line[at] == '-'))
        ++at;
    while (at < line.size() && (IsDigit(line[at]) || line[at] == s_.DECIMAL))
        ++at;
    return at;
}

// The end of word at line[at], or 0 when it does not stand there. A word of letters and a number
// compares the number without its leading zeros and takes all the digits of the line.
inline std::size_t SyntaxColorizerReference::MatchWord(std::string_view line, std::size_t at, const Word& word) const
{
    // Example: for the entry "G01", the texts "G1", "G01" and "G001" match up to the end of their
    // digits. "G10" does not match, and neither does "G" with no digit after it.
    if (!StartsNoCase(line, at, word.head))
        return 0;
    if (!word.numberTail)
        return at + word.head.size();
    const std::size_t digits = at + word.head.size();
    const std::size_t end = SkipDigits(line, digits);
    if (end == digits || WithoutLeadingZeros(line.substr(digits, end - digits)) != word.number)
        return 0;
    return end;
}

// letterIndex holds the 1-based position of the slot's first entry, or 0 or less when the slot has
// none. The scan stops at the first entry of another slot, so entries of one slot must stand
// together. The first entry in table order that matches wins.
inline SyntaxColorizerReference::Match SyntaxColorizerReference::MatchUserWord(std::string_view line, std::size_t at) const
{
    const std::size_t slot = SlotOf(line[at]);
    const std::int32_t first = s_.table.letterIndex[slot];
    if (first <= 0)
        return {};
    for (std::size_t e = std::size_t(first - 1); e < words_.size(); ++e) {
        const Word& word = words_[e];
        if (word.slot != slot)
            break;
        std::size_t end = MatchWord(line, at, word);
        if (end == 0)
            continue;
        const std::uint32_t options = word.options;
        if (options & kTrailingLetters)
            while (end < line.size() && IsLetter(line[end]))
                ++end;
        if ((options & kTrailingDigits) && IsNumberStart(line, end))
            end = NumberEnd(line, end);
        return {int(e), end};
    }
    return {};
}

// Only a letter carries modal state. A modal entry stamps its letter with the next clock value and
// makes it the last modal letter. A value of -1 ends that letter's modal word.
inline void SyntaxColorizerReference::SetModal(std::string_view line, std::size_t at, int entry)
{
    if (!IsLetter(line[at]))
        return;
    const std::size_t letter = std::size_t(LetterOf(line[at]));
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
    // Example: G set at stamp 1 and M at stamp 2 make M the last modal letter. Ending M then picks
    // G. Ending a letter that is not the last leaves the last one unchanged.
    for (std::size_t other = 0; other < modal_.size(); ++other)
        if (modal_[other] >= 0 && (lastModalLetter_ < 0 || modalSince_[other] > modalSince_[std::size_t(lastModalLetter_)]))
            lastModalLetter_ = int(other);
}

// With INBLOCK off, the in-block spans survive only as one user-entry span over the whole line.
// Otherwise the line gets one Comments span if its first non-blank is the comment start, or one
// BlockSkip span if it begins with the block skip. Any other line gets no spans.
inline void SyntaxColorizerReference::ColorLine(std::string_view line, std::vector<Span>& spans)
{
    spans.clear();
    if (!s_.USE)
        return;
    // This runs even when its spans are discarded, so the modal state still follows every line.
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
    else if (!s_.BLOCKSKIP.empty() && StartsNoCase(line, start, s_.BLOCKSKIP))
        spans.push_back({0, std::uint32_t(line.size()), BlockSkip});
}

inline void SyntaxColorizerReference::ColorInBlock(std::string_view line, std::vector<Span>& spans)
{
    const std::size_t n = line.size();
    auto add = [&](std::size_t begin, std::size_t end, int entry) {
        if (end > begin)
            spans.push_back({std::uint32_t(begin), std::uint32_t(end - begin), entry});
    };
    auto blockSkipAt = [&](std::size_t at) { return !s_.BLOCKSKIP.empty() && StartsNoCase(line, at, s_.BLOCKSKIP); };

    std::size_t i = SkipBlanks(line, 0);
    if (blockSkipAt(i)) {
        add(i, i + s_.BLOCKSKIP.size(), BlockSkip);
        i = SkipBlanks(line, i + s_.BLOCKSKIP.size());
    }
    // PRECEEDESTR is tried before PRECEEDESTRALT. An empty PRECEEDESTR makes bare leading digits a
    // block number, but an empty alternative never matches. Example: with prefix "N" and block
    // skip "/", "N10 /G1" gets "N10" as BlockNumbers and "/" as BlockSkip.
    for (const std::string* prefix : {&s_.PRECEEDESTR, &s_.PRECEEDESTRALT}) {
        const bool bare = prefix == &s_.PRECEEDESTR && prefix->empty();
        if ((bare || (!prefix->empty() && StartsNoCase(line, i, *prefix))) && i + prefix->size() < n &&
            IsDigit(line[i + prefix->size()])) {
            const std::size_t end = SkipDigits(line, i + prefix->size());
            add(i, end, BlockNumbers);
            i = SkipBlanks(line, end);
            if (blockSkipAt(i)) {
                add(i, i + s_.BLOCKSKIP.size(), BlockSkip);
                i += s_.BLOCKSKIP.size();
            }
            break;
        }
    }

    // A fixed word is coloured together with the number after it, and blanks may stand between
    // them. With FEED "F", "F 0.2" becomes one FeedAndSpeed span.
    const std::pair<const std::string*, int> fixedWords[] = {
        {&s_.TOOLCHANGE, ToolChange}, {&s_.FEED, FeedAndSpeed}, {&s_.SPEED, FeedAndSpeed}};
    while (i < n) {
        const char c = line[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        // When COMMENTEND equals COMMENTSTART, the comment runs to the line end. Otherwise it ends
        // just after the first closing character, so in "(A) G1" only "(A)" is a comment.
        if (c == s_.COMMENTSTART) {
            std::size_t end = n;
            if (s_.COMMENTEND != s_.COMMENTSTART) {
                const std::size_t close = line.find(s_.COMMENTEND, i + 1);
                end = close == std::string_view::npos ? n : close + 1;
            }
            add(i, end, Comments);
            i = end;
            continue;
        }
        // Letters start a word after anything but a letter; other characters start one anywhere.
        const bool wordStart = !IsLetter(c) || i == 0 || !IsLetter(line[i - 1]);
        // A matching user entry wins over a fixed word at the same place.
        if (wordStart) {
            const Match match = MatchUserWord(line, i);
            if (match.entry >= 0) {
                // An entire-line entry drops the spans found so far and ends the line. Nothing
                // after it changes the modal state.
                if (words_[std::size_t(match.entry)].options & kEntireLine) {
                    spans.clear();
                    add(0, n, match.entry);
                    return;
                }
                add(i, match.end, match.entry);
                // A modal word sets its letter's modal entry. Any other user word ends the modal
                // word of its first letter.
                SetModal(line, i, words_[std::size_t(match.entry)].modal ? match.entry : -1);
                i = match.end;
                continue;
            }
            bool fixed = false;
            for (const auto& [word, role] : fixedWords) {
                if (word->empty() || !StartsNoCase(line, i, *word))
                    continue;
                const std::size_t number = SkipBlanks(line, i + word->size());
                if (!IsNumberStart(line, number))
                    continue;
                const std::size_t end = NumberEnd(line, number);
                add(i, end, role);
                SetModal(line, i, -1);
                i = end;
                fixed = true;
                break;
            }
            if (fixed)
                continue;
        }
        if (IsLetter(c)) {
            std::size_t letters = i;
            while (letters < n && IsLetter(line[letters]))
                ++letters;
            if (!IsNumberStart(line, letters)) {
                i = letters;
                continue;
            }
            const std::size_t end = NumberEnd(line, letters);
            const int modal = lastModalLetter_ >= 0 ? modal_[std::size_t(lastModalLetter_)] : -1;
            // An address other than the last modal letter takes the modal entry over both its
            // letters and its number. Otherwise only the number is coloured, as Numbers. Example:
            // after "G01" sets G, "X10." is coloured as G01. A later "G5" that is no user word
            // colours only "5" and ends G's modal word.
            if (s_.USEMODALCOLORS && wordStart && modal >= 0 && LetterOf(c) != lastModalLetter_)
                add(i, end, modal);
            else
                add(letters, end, Numbers);
            // A letter reached inside a word leaves the modal state alone. This happens after a
            // match that stopped partway through a run of letters.
            if (wordStart)
                SetModal(line, i, -1);
            i = end;
            continue;
        }
        if (IsNumberStart(line, i)) {
            const std::size_t end = NumberEnd(line, i);
            add(i, end, Numbers);
            i = end;
            continue;
        }
        ++i;
    }
}

} // namespace reference
