#pragma once
// Colours the lines of an NC program as the editor does with a machine type's syntax colours.
// The result of a line is a list of spans, each naming the colour table entry it is drawn in
// (0 to 11 the fixed roles, 12 and up the user words); text outside the spans is normal text on
// the background. The rules:
// - "Use colours" off: no spans.
// - A line is read from the left. A block-skip text at the start (or right after the block
//   number) is "Block skip"; the prefix or alternate prefix with digits at the start is "Block
//   numbers"; from the comment start character to the comment end character (to the line end
//   when it is missing or both are one character, as ";") is "Comments", and nothing inside a
//   comment takes another colour.
// - At the start of a word (a letter that does not follow a letter, or any other character
//   but a blank) the user words are
//   tried through the letter index: from the slot's first entry on, the entries whose text
//   begins with that letter, in table order, which after saving is longest first. A word
//   matches in any case; a word of letters and a number matches the same number written with
//   other leading zeros (G1 matches G01, not G10). "Trailing letters" extends the match over the
//   letters that follow, "trailing digits" over a sign, digits and decimal points. "Entire line"
//   gives the whole line that word's colour and nothing else.
// - Otherwise the tool change word followed by a number is "Tool change", the feed or speed word
//   followed by a number "Feed and speed", and a number (sign, digits, decimal point) "Numbers".
// - "in blocks" off: only what colours a whole line stays: an entire-line word, a line that is
//   a comment from its start, a line that starts with the block-skip text.
// - "modal colours" on: a user word of one letter and a number (G0, M3) is modal: it stays in
//   force until another word of its letter follows, also on the following lines, and the
//   address words without a colour of their own (X10.5) take the colour of the modal word set
//   last that is still in force.

#include "preview/SyntaxColorSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GSyntaxColorizer {
public:
    enum Role : int {
        NormalText = 0, Background, CurrentLine, BlockNumbers, Numbers, BlockSkip, Comments,
        ToolChange, FeedAndSpeed, ColumnIndicator, Bookmarks, Errors,
    };
    static constexpr std::uint32_t kTrailingLetters = 0x1000000;
    static constexpr std::uint32_t kTrailingDigits = 0x2000000;
    static constexpr std::uint32_t kEntireLine = 0x4000000;

    struct Span {
        std::uint32_t begin = 0;
        std::uint32_t length = 0;
        int entry = 0;
        bool operator==(const Span&) const = default;
    };

    explicit GSyntaxColorizer(SyntaxColorSettings settings);

    // Colours line into spans (cleared first), in order and without overlap. The modal state
    // carries over to the next call; Reset starts a program afresh.
    void ColorLine(std::string_view line, std::vector<Span>& spans);
    void Reset();

    // The 24-bit colour 0x00BBGGRR of an entry.
    std::uint32_t ColorOf(int entry) const;
    const SyntaxColorSettings& Settings() const { return s_; }

private:
    struct Match {
        int entry = -1;
        std::size_t end = 0;
    };
    Match MatchUserWord(std::string_view line, std::size_t at) const;
    // A user word taken apart once: its letters before a number and the number without its
    // leading zeros, when the word is letters and a number (G01); otherwise compared whole.
    // Both are kept upper-cased in folded_, by offset, so that a copy of the engine stays whole.
    struct Word {
        std::uint32_t head = 0;
        std::uint32_t headLength = 0;
        std::uint32_t compareFrom = 0;  // 1 when the head begins with its slot's letter
        std::uint32_t number = 0;       // numberTail only
        std::uint32_t numberLength = 0;
        bool numberTail = false;
        bool modal = false;      // one letter and a number
        std::uint32_t options = 0;
    };
    // The digits after a word's head, read once per place in the line for all the words of a
    // letter that end their head there.
    struct Digits {
        std::size_t at = std::string_view::npos;
        std::size_t end = 0;
        std::size_t significant = 0; // the first digit after the leading zeros
    };
    std::size_t MatchWord(std::string_view line, std::size_t at, const Word& word, Digits& digits) const;
    std::size_t NumberEnd(std::string_view line, std::size_t at) const;
    std::size_t NumberSpan(std::string_view line, std::size_t at, std::vector<Span>& spans) const;
    bool IsNumberStart(std::string_view line, std::size_t at) const;
    bool StartsWith(std::string_view line, std::size_t at, const std::string& upperWord) const;
    void SetModal(std::string_view line, std::size_t at, int entry);
    void SetModal(std::size_t letter, int entry);
    std::size_t FixedWord(std::string_view line, std::size_t at, std::vector<Span>& spans);
    void ColorInBlock(std::string_view line, std::vector<Span>& spans);

    // What the scanner does at a byte, so that one table lookup picks the path: a blank wins over
    // the comment start, the comment start over a letter or digit. Letters are told apart by what
    // a word start of theirs tries: only their bare entry, the user or fixed words, or nothing;
    // other bytes by whether they try words and whether they can start a number.
    enum Action : std::uint8_t {
        kSkip, kBlank, kCommentStart, kBareLetter, kTryLetter, kPlainLetter, kTryOther, kNumberStart,
    };
    std::size_t LetterWord(std::string_view line, std::size_t at, bool wordStart, std::vector<Span>& spans);
    std::size_t TriedWord(std::string_view line, std::size_t at, std::uint8_t tries, std::vector<Span>& spans,
                          bool& entireLine);
    std::size_t BlockStart(std::string_view line, std::vector<Span>& spans) const;

    SyntaxColorSettings s_;
    std::vector<Word> words_; // per entry of the table (fixed entries unused)
    std::string folded_;      // the upper-cased heads and numbers of words_
    // What a word start of a letter slot tries, so that most starts take one lookup. The slot's
    // entries are those from the letter index on, as long as they begin with that letter; of
    // them the first in table order that matches wins (after saving, the longest first). A
    // letter alone matches at every start of its letter; a letter and a number (G01) matches
    // where the line's number has the same value; the rest are compared one by one.
    static constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
    static constexpr std::size_t kMaxKeyDigits = 9; // longer numbers are compared one by one
    struct NumberedWord {
        std::uint32_t value = 0; // the word's number
        std::uint32_t entry = 0; // the first entry in table order with that letter and value
    };
    static constexpr std::uint32_t kDirectValues = 100; // numbers below it found by index
    struct SlotLookup {
        std::uint32_t bare = kNoEntry; // the first entry that is the letter alone
        std::uint32_t numberedBegin = 0, numberedEnd = 0; // in numbered_, sorted by value
        std::uint32_t direct = 0;                         // in direct_: kDirectValues entries
        std::uint32_t othersBegin = 0, othersEnd = 0;     // in others_, in table order
        bool numbered = false;
        bool others = false;
    };
    std::array<SlotLookup, ColorTable::kLetterSlots> slots_{};
    std::vector<NumberedWord> numbered_;
    std::vector<std::uint32_t> direct_; // per slot with numbered words: the entry of each small value
    std::vector<std::uint32_t> others_;
    // Per byte whether a word start there tries the user words (kTryWords) or the tool change,
    // feed and speed words (kTryFixed).
    enum StartTry : std::uint8_t { kTryWords = 1, kTryFixed = 2 };
    std::array<std::uint8_t, 256> startTry_{};
    // Per letter whose slot holds only the letter alone (X) and that without "entire line": that
    // entry, which then matches without a lookup, and its options; kNoEntry for the others.
    struct BareOnly {
        std::uint32_t entry = kNoEntry;
        std::uint32_t options = 0;
    };
    std::array<BareOnly, 256> bareOnly_{};
    void BuildSlotLookups(const std::vector<std::size_t>& slotOfEntry);
    void BuildActions();
    std::uint32_t NumberedEntry(const SlotLookup& lookup, std::string_view line, std::size_t at,
                                std::size_t& end) const;
    void MatchOtherWords(const SlotLookup& lookup, std::string_view line, std::size_t at, std::uint32_t& best,
                         std::size_t& bestEnd) const;
    std::size_t TrailingEnd(std::string_view line, std::size_t end, std::uint32_t options) const;
    std::array<std::uint8_t, 256> action_{};
    std::array<bool, 256> letter_{};
    // Per byte which of the block skip and the two block-number prefixes begin with it, any case.
    enum LineStart : std::uint8_t { kStartsBlockSkip = 1, kStartsPrefix = 2, kStartsPrefixAlt = 4 };
    std::array<std::uint8_t, 256> lineStart_{};
    std::array<bool, 256> inNumber_{}; // digits and the decimal character
    // Of the line being coloured, when lineMarked_: a bit for each byte that is a digit or the
    // decimal character (NumberEnd reads it).
    void MarkNumberBytes(std::string_view line);
    bool lineMarked_ = false;
    std::uint64_t numberBytes_ = 0;
    // The machine's words upper-cased (block skip, prefixes, tool change, feed, speed).
    std::string blockSkip_;
    std::string prefix_;
    std::string prefixAlt_;
    struct FixedRole {
        std::string word;
        int role = 0;
    };
    std::vector<FixedRole> fixedWords_; // the ones that are not empty, in the order they are tried
    std::array<int, 26> modal_{};  // per letter the modal entry in force, -1 none
    std::array<std::uint64_t, 26> modalSince_{}; // when each letter's modal word was set
    std::uint64_t modalClock_ = 0;
    int lastModalLetter_ = -1;
};
