#pragma once
// A quick test that rejects texts which cannot hold a match of a regular expression, built
// from the literal clauses that every match must satisfy (GRequiredLiterals). A text passes
// only when it contains a string of every clause; the expression itself decides the rest.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class GLiteralPrefilter {
public:
    // Takes the clauses; none leaves the filter inactive (everything passes).
    void Build(const std::vector<std::vector<std::string>>& clauses);
    void Clear() { clauses_.clear(); }
    bool IsActive() const { return !clauses_.empty(); }

    // False only when bytes[0, length) cannot hold a match.
    bool MayMatch(const char* bytes, std::size_t length) const;

private:
    // Up to this many different first bytes are looked for with memchr, one after the other;
    // more are looked up in a table byte by byte.
    static constexpr std::size_t kMaxSearchedFirstBytes = 3;

    struct Clause {
        std::vector<std::string> strings;
        std::array<bool, 256> startsString{}; // first bytes of the strings
        std::vector<unsigned char> firstBytes; // the different first bytes
    };

    static bool Occurs(const Clause& clause, const unsigned char* begin, const unsigned char* end);
    static bool OccursAfter(const Clause& clause, unsigned char first, const unsigned char* begin,
                            const unsigned char* end);
    static bool StringAt(const Clause& clause, const unsigned char* at, const unsigned char* end);

    std::vector<Clause> clauses_;
};
