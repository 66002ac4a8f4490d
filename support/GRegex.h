#pragma once
// One compiled POSIX regular expression of the system library. Compiling and matching run in
// the C locale; matching works on a byte range (embedded NULs and unterminated buffers are fine).

#include <regex.h>

#include <cstddef>
#include <memory>
#include <string>

class GRegex {
public:
    GRegex();
    ~GRegex();
    GRegex(GRegex&&) noexcept;
    GRegex& operator=(GRegex&&) noexcept;

    // Limits on how an expression may grow inside the engine (see RegexGrowth): the size after
    // expansion of repeated parts may reach kMinExpandedBudget or twice the expression's length,
    // whichever is more, so long plain patterns are fine; repetitions may nest three deep
    // ("(a?)*" is two, "((a?)*){2}" three). Past these the engine takes exponential time,
    // gigabytes of memory or overflows its stack.
    static constexpr std::size_t kMinExpandedBudget = 1024;
    static constexpr int kMaxRepetitionDepth = 3;

    // flags as for regcomp. An expression holding a NUL byte cannot be compiled, nor one that
    // would grow past the limits above.
    bool Compile(const std::string& expression, int flags);
    void Clear();
    bool IsCompiled() const { return compiled_ != nullptr; }
    // Number of parenthesised groups of the expression.
    std::size_t GroupCount() const;

    // Whether the expression matches in bytes[0, length). When groupCount > 0, groups receives
    // the whole match and the first groupCount - 1 groups as offsets from bytes (-1: no part).
    bool Exec(const char* bytes, std::size_t length, regmatch_t* groups, std::size_t groupCount) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};
