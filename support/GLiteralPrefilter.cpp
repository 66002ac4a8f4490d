#include "support/GLiteralPrefilter.h"

#include <cstring>

void GLiteralPrefilter::Build(const std::vector<std::vector<std::string>>& clauses)
{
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
        if (clause.strings.empty()) {
            Clear();
            return;
        }
        const unsigned char first = static_cast<unsigned char>(clause.strings[0][0]);
        bool shared = true;
        for (const std::string& s : clause.strings)
            shared = shared && static_cast<unsigned char>(s[0]) == first;
        clause.onlyFirstByte = shared ? first : -1;
        clauses_.push_back(std::move(clause));
    }
}

bool GLiteralPrefilter::MayMatch(const char* bytes, std::size_t length) const
{
    if (clauses_.empty())
        return true;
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

bool GLiteralPrefilter::Occurs(const Clause& clause, const unsigned char* begin, const unsigned char* end)
{
    if (clause.onlyFirstByte >= 0) {
        // One first byte: let memchr skip the text between its occurrences.
        const unsigned char* at = begin;
        while (at < end) {
            const void* hit = std::memchr(at, clause.onlyFirstByte, static_cast<std::size_t>(end - at));
            if (hit == nullptr)
                return false;
            at = static_cast<const unsigned char*>(hit);
            if (StringAt(clause, at, end))
                return true;
            ++at;
        }
        return false;
    }
    for (const unsigned char* at = begin; at < end; ++at)
        if (clause.startsString[*at] && StringAt(clause, at, end))
            return true;
    return false;
}
