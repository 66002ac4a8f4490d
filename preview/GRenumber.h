#pragma once
// Renumbers the blocks of a whole NC program with a machine type's renumbering settings: the
// piece the editor calls for "renumber" and the renumbering page shows as a preview.
//
// The rules, in the words of the page:
// - Range: lines FROM to TO (0 = first / last line). Numbering starts at the later of FROM and
//   "Start from line"; when "Start renumbering from line containing" is set, at the first line
//   from there that contains the text (with "Start at next block", the line after it); then
//   "Skip" passes over that many candidate lines. Lines outside stay as they are.
// - A candidate is a line in that part that is not skipped: lines starting with an item of
//   "Skip lines starting with" (after indentation, any case) and lines containing an item of
//   "Skip lines containing" stay as they are and use no number; empty lines are numbered only
//   with "Renumber empty lines"; with "Skip lines without block numbers" only lines that have
//   a number are renumbered (the starting-with list and empty lines do not apply then).
// - A line's block number is, after its indentation and an optional block-skip text, the
//   prefix ("Precede lines with", any case) or the alternate character followed by digits; an
//   empty prefix means a bare number. The number is replaced in place; an alternate character
//   stays. A line without a number gets the prefix and number after its indentation and block
//   skip. The number has FORMAT + 1 digits at least; INSERTSPACE spaces follow it (none when
//   nothing follows; a negative value keeps the spacing the line had, and puts -INSERTSPACE
//   spaces after a new number).
// - Numbers: the first is "Start with"; 0 (an empty field) or 2147483647 keeps the first block
//   number found among the candidates, or uses the interval when there is none. Each further
//   candidate adds the interval. An "Auto N" interval is the largest of 1, 2, 5, 10, 20, 50, ...
//   with which all candidates fit below N. "Restart every" starts the numbers again after that
//   many blocks; a line starting with the restart text starts them again at that line.
// - Line ends (LF or CR LF) and all other bytes are kept.

#include "preview/RenumberSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GRenumber {
public:
    explicit GRenumber(const RenumberSettings& settings);

    // The step of interval index (0 to 13) for count candidate blocks.
    static std::int64_t Step(int interval, std::size_t count);

    struct Result {
        std::string text;
        std::size_t numbered = 0; // lines that got a number
    };
    Result Run(std::string_view program) const;
    // The same into result, reusing the buffer its text already has: a caller that renumbers
    // again and again (a preview after every edit) pays for a buffer the program's size once,
    // not for fresh memory each time.
    void Run(std::string_view program, Result& result) const;

private:
    struct Candidates {
        std::size_t count = 0;
        std::int64_t firstNumber = -1;
    };

    Candidates Count(std::string_view program) const;
    // Where a line's block number sits: the prefix or alternate character from insertAt to
    // prefixEnd, the digits from prefixEnd to digitsEnd (all equal to insertAt when none).
    struct NumberPlace {
        std::size_t insertAt = 0; // after indentation and block skip
        std::size_t prefixEnd = 0;
        std::size_t digitsEnd = 0;
        bool has = false;
        bool alternate = false;
    };
    // indent: where the line's first non-blank byte is.
    NumberPlace FindNumber(std::string_view line, std::size_t indent) const;
    bool Skipped(std::string_view line, std::size_t indent, const NumberPlace& place) const;
    // The renumbered text, written through a pointer into text's own buffer rather than
    // appended piece by piece; text grows in steps and is cut to what was written at the end.
    class Output {
    public:
        explicit Output(std::string& text);
        // Where the next bytes go, with room for count of them.
        char* Room(std::size_t count)
        {
            if (std::size_t(end_ - at_) < count)
                Grow(count);
            return at_;
        }
        // The bytes up to to are written.
        void Advance(char* to) { at_ = to; }
        void Finish();

    private:
        void Grow(std::size_t count);
        std::string& text_;
        char* at_ = nullptr;
        char* end_ = nullptr;
    };
    // Writes the program's bytes from copied up to the line's number, then the new number and
    // its spaces, and returns where the unchanged bytes go on: the output is mostly the
    // program's own bytes, copied in long runs across lines rather than piece by piece.
    const char* Write(Output& out, const char* copied, std::string_view line, const NumberPlace& place,
                      std::int64_t number) const;

    template <typename OnLine>
    void Walk(std::string_view program, OnLine&& onLine) const;

    RenumberSettings s_;
    std::vector<std::string> skip_;
    // Whether an item of skip_ begins with the byte (letters upper case): most lines begin with
    // none, and are then told apart without comparing every item.
    std::array<bool, 256> skipFirst_{};
    // The first bytes (both cases) the prefix, the alternate character, the block-skip text and
    // the restart text can begin with: a line is compared with them only when they can match.
    std::array<bool, 256> prefixFirst_{};
    std::array<bool, 256> alternateFirst_{};
    std::array<bool, 256> restartFirst_{};
    std::array<bool, 256> blockSkipFirst_{}; // the block-skip text's first byte, as it stands
    std::array<char, 16> prefixBlock_{}; // the prefix, when it fits, padded to a fixed size
    std::vector<std::string> contain_;
};
