/*
 * Turns required literal clauses into per-clause lookups and tests texts against them. Build
 * records each clause's strings, a table of their first bytes and the distinct first bytes.
 * MayMatch walks the clauses in order and stops at the first one that does not occur. Occurs
 * searches with memchr per first byte, or scans the table byte by byte when there are too many.
 */
#include "support/GLiteralPrefilter.h"

#include <cstring>

void GLiteralPrefilter::Build(const std::vector<std::vector<std::string>>& clauses)
{
    // Cleared first so a rebuild never keeps clauses from an earlier call.
    clauses_.clear();
    for (const std::vector<std::string>& strings : clauses) {
        Clause clause;
        for (const std::string& s : strings) {
            if (s.empty()) { // a clause any text satisfies says nothing: filter nothing
                Clear();
                return;
            }
            clause.strings.push_back(s);
            clause.startsString[static_cast<unsigned char>(s[0])] = true;
        }
        // A clause with no strings would reject every text, so the whole filter is dropped and
        // everything passes.
        if (clause.strings.empty()) {
            Clear();
            return;
        }
        // Collected in ascending byte order without repeats: "ab", "ac" and "x" give 'a' and 'x'.
        for (unsigned b = 0; b < clause.startsString.size(); ++b)
            if (clause.startsString[b])
                clause.firstBytes.push_back(static_cast<unsigned char>(b));
        clauses_.push_back(std::move(clause));
    }
}

bool GLiteralPrefilter::MayMatch(const char* bytes, std::size_t length) const
{
    if (clauses_.empty())
        return true;
    // An active filter rejects a null buffer whatever length says.
    if (bytes == nullptr)
        return false;
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = begin + length;
    for (const Clause& clause : clauses_)
        if (!Occurs(clause, begin, end))
            return false;
    return true;
}

bool GLiteralPrefilter::StringAt(const Clause& clause, const unsigned char* at, const unsigned char* end)
{
    const std::size_t room = static_cast<std::size_t>(end - at);
    for (const std::string& s : clause.strings)
        if (s.size() <= room && static_cast<unsigned char>(s[0]) == *at
            && std::memcmp(at, s.data(), s.size()) == 0)
            return true;
    return false;
}

// Whether a string of the clause starting with first occurs in [begin, end).
bool GLiteralPrefilter::OccursAfter(const Clause& clause, unsigned char first, const unsigned char* begin,
                                    const unsigned char* end)
{
    const unsigned char* at = begin;
    while (at < end) {
        const void* hit = std::memchr(at, first, static_cast<std::size_t>(end - at));
        if (hit == nullptr)
            return false;
        at = static_cast<const unsigned char*>(hit);
        if (StringAt(clause, at, end))
            return true;
        // Resumes one byte after a failed hit: in "aab" the string "ab" fails at 0 and is then
        // found at 1.
        ++at;
    }
    return false;
}

bool GLiteralPrefilter::Occurs(const Clause& clause, const unsigned char* begin, const unsigned char* end)
{
    // memchr skips the text between occurrences many bytes at a time.
    if (clause.firstBytes.size() <= kMaxSearchedFirstBytes) {
        for (unsigned char first : clause.firstBytes)
            if (OccursAfter(clause, first, begin, end))
                return true;
        return false;
    }
    for (const unsigned char* at = begin; at < end; ++at)
        if (clause.startsString[*at] && StringAt(clause, at, end))
            return true;
    return false;
}
