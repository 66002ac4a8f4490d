#pragma once
// A trigger pattern: a POSIX extended regular expression, compiled newline-sensitively, with
// marker groups. Outside a bracket expression "<" opens a group like "(" and marks it; ">"
// closes the innermost group when "<" opened it (anywhere else ">" is an ordinary character);
// a backslash makes the next character ordinary, so "\<" and "\>" are the plain characters.
// Find returns the text of a marker group, which is how channel and synchronisation numbers are
// taken from a line of an NC program.

#include "support/GLiteralPrefilter.h"
#include "support/GRegex.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GTrigger {
public:
    enum Mode : int {
        ModeEmpty = 0,   // matches nothing
        ModeMatch = 3,   // yes/no matching
        ModeExtract = 4, // matching that extracts a marker group
    };
    static constexpr std::size_t kMaxMarkers = 8;

    GTrigger();
    ~GTrigger();
    GTrigger(GTrigger&&) noexcept;
    GTrigger& operator=(GTrigger&&) noexcept;

    // Empties the trigger, then compiles pattern[0, length) in mode 3 or 4. On failure (an
    // empty pattern, a bad expression, a ")" closing a marker group, a NUL byte, another
    // mode) the trigger stays empty.
    bool Compile(const char* pattern, std::size_t length, int mode);
    bool Compile(std::string_view pattern, int mode) { return Compile(pattern.data(), pattern.size(), mode); }
    void Clear();

    // Whether the expression matches anywhere in bytes[0, length). An empty trigger never matches.
    bool Match(const char* bytes, std::size_t length) const;
    bool Match(std::string_view text) const { return Match(text.data(), text.size()); }
    // False only when no part of bytes[0, length) can hold a match (the literal screen alone), so
    // many lines can be ruled out at once before each is matched. An empty trigger never matches.
    bool MayMatch(std::string_view text) const { return mode_ != ModeEmpty && prefilter_.MayMatch(text.data(), text.size()); }

    // In mode 4: matches once and returns the length of the extracted part, its offset in start.
    // The part is the listed marker group that took part in the match with the smallest start
    // (on equal starts the one listed first). Returns 0 when nothing matched, when no listed
    // marker group took part, and in other modes.
    std::size_t Find(const char* bytes, std::size_t length, std::size_t& start);

    int GetMode() const { return mode_; }
    bool IsEmpty() const { return mode_ == ModeEmpty; }
    const std::string& Text() const { return text_; }
    // The expression handed to the engine, markers turned into groups.
    const std::string& Expression() const { return expression_; }
    // Group numbers of the first kMaxMarkers marker groups, in the order they open.
    const std::vector<int>& Markers() const { return markers_; }
    // Whether lines are screened by required literals before the engine runs.
    bool HasPrefilter() const { return prefilter_.IsActive(); }

private:
    static bool Translate(std::string_view pattern, std::string& expression, std::vector<int>& markers);
    // The engine run behind the literal screen; groups as for GRegex::Exec.
    bool Run(const char* bytes, std::size_t length, regmatch_t* groups, std::size_t groupCount) const;

    int mode_ = ModeEmpty;
    std::string text_;
    std::string expression_;
    std::vector<int> markers_;
    GRegex regex_;
    // The same expression without REG_NEWLINE, for texts that hold no line end: the results
    // are equal there, and the engine handles a leading "^" much faster without it.
    GRegex singleLine_;
    GLiteralPrefilter prefilter_;
    std::vector<regmatch_t> positions_; // one pair per group, filled by Find
};
