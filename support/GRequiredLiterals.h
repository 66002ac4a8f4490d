#pragma once
// Derives from a POSIX extended regular expression literal strings that every match must
// contain. Lines that hold none of them can be rejected without running the expression, which
// is what makes scanning large programs with channel patterns fast.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GRequiredLiterals {
public:
    // Every text the expression matches holds at least one string of the clause.
    using Clause = std::vector<std::string>;

    static constexpr std::size_t kMaxClauses = 3;
    static constexpr std::size_t kMaxStrings = 32;  // per clause
    static constexpr std::size_t kMaxLength = 16;   // per string

    // The clauses of expression, read as the system's regcomp reads it in the C locale
    // (REG_EXTENDED, with or without REG_NEWLINE), the most selective first. Returns none when
    // the expression holds anything the analysis does not model exactly (it then gives up
    // rather than guess) or when no literal is required.
    static std::vector<Clause> Derive(std::string_view expression);
};
