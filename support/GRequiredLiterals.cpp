#include "support/GRequiredLiterals.h"

#include "support/BracketExpression.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

using StringSet = std::set<std::string>;

constexpr std::size_t kMaxNesting = 100;
constexpr std::size_t kMaxKeptFacts = 8;  // clauses carried while parsing
constexpr long kUnbounded = -1;
constexpr long kLargestRepeat = 0x7fff;   // the engine's RE_DUP_MAX

// What is known about the texts that one part of an expression can match. Each set is an
// over-approximation: every matched text is in exact, begins with a string of prefix, ends with
// a string of suffix and contains a string of every clause. A set holding "" says nothing.
struct Facts {
    std::optional<StringSet> exact;
    StringSet prefix{""};
    StringSet suffix{""};
    std::vector<StringSet> clauses;
};

Facts Exactly(StringSet texts)
{
    Facts facts;
    facts.exact = std::move(texts);
    return facts;
}

Facts Anything()
{
    return Facts{};
}

bool SaysNothing(const StringSet& set)
{
    return set.empty() || set.count("") > 0;
}

std::size_t ShortestLength(const StringSet& set)
{
    std::size_t shortest = std::string::npos;
    for (const std::string& s : set)
        shortest = std::min(shortest, s.size());
    return shortest;
}

std::size_t DifferentFirstBytes(const StringSet& set)
{
    std::set<char> firsts;
    for (const std::string& s : set)
        if (!s.empty())
            firsts.insert(s[0]);
    return firsts.size();
}

// Fewer different first bytes are quicker to scan for and leave fewer places to check (a set
// holding every digit passes nearly every line of a program); then longer strings select better,
// and fewer strings are cheaper to compare.
bool SelectsBetter(const StringSet& a, const StringSet& b)
{
    const std::size_t fa = DifferentFirstBytes(a);
    const std::size_t fb = DifferentFirstBytes(b);
    if (fa != fb)
        return fa < fb;
    const std::size_t la = ShortestLength(a);
    const std::size_t lb = ShortestLength(b);
    if (la != lb)
        return la > lb;
    return a.size() < b.size();
}

bool FitsExactly(const StringSet& set)
{
    if (set.size() > GRequiredLiterals::kMaxStrings)
        return false;
    return std::all_of(set.begin(), set.end(),
                       [](const std::string& s) { return s.size() <= GRequiredLiterals::kMaxLength; });
}

// Cuts every string to a common length until the set is small enough. Keeping the start of
// each string preserves prefix and substring facts, keeping the end preserves suffix facts.
StringSet Shorten(const StringSet& set, bool keepEnd)
{
    std::size_t length = GRequiredLiterals::kMaxLength;
    for (;;) {
        StringSet cut;
        for (const std::string& s : set)
            cut.insert(s.size() <= length ? s : keepEnd ? s.substr(s.size() - length) : s.substr(0, length));
        if (cut.size() <= GRequiredLiterals::kMaxStrings)
            return cut;
        --length; // length 0 leaves {""}, which always fits
    }
}

StringSet Cross(const StringSet& heads, const StringSet& tails)
{
    StringSet joined;
    for (const std::string& head : heads)
        for (const std::string& tail : tails)
            joined.insert(head + tail);
    return joined;
}

StringSet Union(const StringSet& a, const StringSet& b)
{
    StringSet joined = a;
    joined.insert(b.begin(), b.end());
    return joined;
}

const StringSet& PrefixOf(const Facts& facts)
{
    return facts.exact ? *facts.exact : facts.prefix;
}

const StringSet& SuffixOf(const Facts& facts)
{
    return facts.exact ? *facts.exact : facts.suffix;
}

void KeepBestClauses(std::vector<StringSet>& clauses)
{
    std::erase_if(clauses, SaysNothing);
    std::sort(clauses.begin(), clauses.end(), SelectsBetter);
    clauses.erase(std::unique(clauses.begin(), clauses.end()), clauses.end());
    if (clauses.size() > kMaxKeptFacts)
        clauses.resize(kMaxKeptFacts);
}

// Turns an exact set that grew too large into the weaker facts it implies.
void DropExactIfTooLarge(Facts& facts)
{
    if (!facts.exact || FitsExactly(*facts.exact))
        return;
    facts.prefix = Shorten(*facts.exact, false);
    facts.suffix = Shorten(*facts.exact, true);
    facts.clauses.push_back(Shorten(*facts.exact, false));
    facts.exact.reset();
    KeepBestClauses(facts.clauses);
}

std::optional<StringSet> BestClause(const Facts& facts)
{
    std::vector<StringSet> candidates = facts.clauses;
    if (facts.exact)
        candidates.push_back(*facts.exact);
    candidates.push_back(facts.prefix);
    candidates.push_back(facts.suffix);
    KeepBestClauses(candidates);
    if (candidates.empty())
        return std::nullopt;
    return candidates.front();
}

// x followed by y.
Facts Concatenate(const Facts& x, const Facts& y)
{
    Facts joined;
    joined.clauses = x.clauses;
    joined.clauses.insert(joined.clauses.end(), y.clauses.begin(), y.clauses.end());
    if (x.exact && y.exact) {
        joined.exact = Cross(*x.exact, *y.exact);
        DropExactIfTooLarge(joined);
        return joined;
    }
    // Where the two parts meet, the end of x's text runs into the start of y's.
    joined.clauses.push_back(Shorten(Cross(SuffixOf(x), PrefixOf(y)), false));
    joined.prefix = x.exact ? Shorten(Cross(*x.exact, PrefixOf(y)), false) : x.prefix;
    joined.suffix = y.exact ? Shorten(Cross(SuffixOf(x), *y.exact), true) : y.suffix;
    KeepBestClauses(joined.clauses);
    return joined;
}

// x or y.
Facts Alternate(const Facts& x, const Facts& y)
{
    if (x.exact && y.exact) {
        Facts either = Exactly(Union(*x.exact, *y.exact));
        if (FitsExactly(*either.exact))
            return either;
    }
    Facts either;
    either.prefix = Shorten(Union(PrefixOf(x), PrefixOf(y)), false);
    either.suffix = Shorten(Union(SuffixOf(x), SuffixOf(y)), true);
    std::optional<StringSet> bestX = BestClause(x);
    std::optional<StringSet> bestY = BestClause(y);
    if (bestX && bestY)
        either.clauses.push_back(Shorten(Union(*bestX, *bestY), false));
    return either;
}

Facts Repeat(const Facts& part, long least, long most)
{
    if (least == 0) {
        if (most == 0)
            return Exactly({""});
        if (most == 1 && part.exact) {
            Facts optional = Exactly(Union(*part.exact, {""}));
            if (FitsExactly(*optional.exact))
                return optional;
        }
        return Anything();
    }
    if (least == 1 && most == 1)
        return part;
    // Every repetition begins, ends and contains a text of the part itself.
    Facts repeated;
    repeated.prefix = PrefixOf(part);
    repeated.suffix = SuffixOf(part);
    repeated.clauses = part.clauses;
    if (part.exact)
        repeated.clauses.push_back(*part.exact);
    KeepBestClauses(repeated.clauses);
    return repeated;
}

// The members of a bracket expression, when it is a plain list of bytes and ranges.
Facts BracketFacts(std::string_view bracket)
{
    const std::size_t close = bracket.size() - 1;
    std::size_t pos = 1;
    if (bracket[pos] == '^')
        return Anything();
    std::set<unsigned char> members;
    bool first = true;
    while (pos < close) {
        const unsigned char c = static_cast<unsigned char>(bracket[pos]);
        if (c == '[' && pos + 1 < close
            && (bracket[pos + 1] == ':' || bracket[pos + 1] == '=' || bracket[pos + 1] == '.'))
            return Anything(); // classes and collating elements are not modelled
        if (c == '-' && !first && pos + 1 != close)
            return Anything(); // a hyphen the engine would read as part of a range or reject
        if (c != '-' && pos + 2 < close && bracket[pos + 1] == '-') {
            const unsigned char last = static_cast<unsigned char>(bracket[pos + 2]);
            // Ranges follow byte order in the C locale; leave anything unusual to the engine.
            if (last == '[' || c >= 0x80 || last >= 0x80 || c > last)
                return Anything();
            for (unsigned b = c; b <= last; ++b)
                members.insert(static_cast<unsigned char>(b));
            pos += 3;
        } else {
            members.insert(c);
            ++pos;
        }
        first = false;
    }
    if (members.empty() || members.size() > GRequiredLiterals::kMaxStrings)
        return Anything();
    StringSet texts;
    for (unsigned char b : members)
        texts.insert(std::string(1, static_cast<char>(b)));
    return Exactly(std::move(texts));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Escapes that the engine gives a meaning beyond the character itself (back-references and
// word, buffer and class operators): letters, digits and a few signs.
bool IsOperatorEscape(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '<' || c == '>'
           || c == '`' || c == '\'';
}

// A recursive-descent reading of the expression that yields its Facts.
class Analysis {
public:
    explicit Analysis(std::string_view expression) : expression_(expression) {}

    std::optional<Facts> Run()
    {
        std::optional<Facts> facts = Alternation(0);
        if (!facts || pos_ != expression_.size())
            return std::nullopt; // an unmatched ')' among others
        return facts;
    }

private:
    bool AtEnd() const { return pos_ >= expression_.size(); }
    char Peek() const { return expression_[pos_]; }

    std::optional<Facts> Alternation(std::size_t depth)
    {
        std::optional<Facts> facts = Branch(depth);
        while (facts && !AtEnd() && Peek() == '|') {
            ++pos_;
            std::optional<Facts> next = Branch(depth);
            if (!next)
                return std::nullopt;
            facts = Alternate(*facts, *next);
        }
        return facts;
    }

    std::optional<Facts> Branch(std::size_t depth)
    {
        Facts facts = Exactly({""});
        while (!AtEnd() && Peek() != '|' && Peek() != ')') {
            bool anchor = false;
            std::optional<Facts> atom = Atom(depth, anchor);
            if (!atom || !Repetitions(*atom, anchor))
                return std::nullopt;
            facts = Concatenate(facts, *atom);
        }
        return facts;
    }

    std::optional<Facts> Atom(std::size_t depth, bool& anchor)
    {
        const char c = Peek();
        switch (c) {
        case '(': {
            if (depth + 1 > kMaxNesting)
                return std::nullopt;
            ++pos_;
            std::optional<Facts> group = Alternation(depth + 1);
            if (!group || AtEnd() || Peek() != ')')
                return std::nullopt;
            ++pos_;
            return group;
        }
        case '^':
        case '$':
            ++pos_;
            anchor = true;
            return Exactly({""});
        case '.':
            ++pos_;
            return Anything();
        case '[': {
            const std::size_t end = BracketExpressionEnd(expression_, pos_);
            if (end == std::string_view::npos)
                return std::nullopt;
            Facts facts = BracketFacts(expression_.substr(pos_, end - pos_));
            pos_ = end;
            return facts;
        }
        case '\\': {
            if (pos_ + 1 >= expression_.size())
                return std::nullopt;
            const char escaped = expression_[pos_ + 1];
            pos_ += 2;
            if (IsOperatorEscape(escaped))
                return Anything();
            return Exactly({std::string(1, escaped)});
        }
        case '*':
        case '+':
        case '?':
        case '{':
            return std::nullopt; // a repetition with nothing to repeat
        default:
            ++pos_;
            return Exactly({std::string(1, c)});
        }
    }

    // Applies the repetition operators that follow an atom.
    bool Repetitions(Facts& facts, bool anchor)
    {
        while (!AtEnd()) {
            long least = 0;
            long most = kUnbounded;
            const char c = Peek();
            if (c == '*') {
                ++pos_;
            } else if (c == '+') {
                least = 1;
                ++pos_;
            } else if (c == '?') {
                most = 1;
                ++pos_;
            } else if (c == '{') {
                if (!Interval(least, most))
                    return false;
            } else {
                break;
            }
            if (anchor)
                return false; // the engine rejects a repeated anchor
            facts = Repeat(facts, least, most);
        }
        return true;
    }

    long Number()
    {
        long value = kUnbounded;
        while (!AtEnd() && IsDigit(Peek())) {
            value = std::min((value == kUnbounded ? 0 : value) * 10 + (Peek() - '0'), kLargestRepeat + 1);
            ++pos_;
        }
        return value;
    }

    // "{m}", "{m,}", "{m,n}" or "{,n}".
    bool Interval(long& least, long& most)
    {
        ++pos_;
        least = Number();
        if (!AtEnd() && Peek() == ',') {
            ++pos_;
            most = Number();
            if (least == kUnbounded)
                least = 0;
        } else {
            if (least == kUnbounded)
                return false;
            most = least;
        }
        if (AtEnd() || Peek() != '}')
            return false;
        ++pos_;
        return least <= kLargestRepeat && most <= kLargestRepeat && (most == kUnbounded || least <= most);
    }

    std::string_view expression_;
    std::size_t pos_ = 0;
};

// Whether every string of strong contains a string of weak, so that weak adds nothing.
bool Implies(const StringSet& strong, const StringSet& weak)
{
    return std::all_of(strong.begin(), strong.end(), [&](const std::string& s) {
        return std::any_of(weak.begin(), weak.end(),
                           [&](const std::string& w) { return s.find(w) != std::string::npos; });
    });
}

} // namespace

std::vector<GRequiredLiterals::Clause> GRequiredLiterals::Derive(std::string_view expression)
{
    std::optional<Facts> facts = Analysis(expression).Run();
    if (!facts)
        return {};
    std::vector<StringSet> candidates = facts->clauses;
    if (facts->exact)
        candidates.push_back(*facts->exact);
    candidates.push_back(facts->prefix);
    candidates.push_back(facts->suffix);
    KeepBestClauses(candidates);

    std::vector<StringSet> kept;
    for (const StringSet& candidate : candidates) {
        if (kept.size() == kMaxClauses)
            break;
        if (std::none_of(kept.begin(), kept.end(),
                         [&](const StringSet& strong) { return Implies(strong, candidate); }))
            kept.push_back(candidate);
    }
    std::vector<Clause> clauses;
    for (const StringSet& set : kept)
        clauses.emplace_back(set.begin(), set.end());
    return clauses;
}
