/*
 * Compiles trigger patterns into POSIX extended expressions and runs them against text. Compile
 * empties the trigger, lets Translate turn marker groups into ordinary groups while noting their
 * group numbers, compiles the result, and builds a literal prefilter from it. Both Match and Find
 * go through Run, which lets the prefilter rule the text out first and uses the single-line engine
 * for text without a line end. Find fills positions_, which Compile sizes to one slot per group,
 * so Find is not const and every call overwrites the previous results.
 */
#include "support/GTrigger.h"

#include "support/BracketExpression.h"
#include "support/GRequiredLiterals.h"

#include <cstring>

namespace {

// Only ASCII digits and letters count, so an escaped byte above 127 stays a backslash pair in the
// expression.
bool IsAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

GTrigger::GTrigger() = default;
GTrigger::~GTrigger() = default;
GTrigger::GTrigger(GTrigger&&) noexcept = default;
GTrigger& GTrigger::operator=(GTrigger&&) noexcept = default;

void GTrigger::Clear()
{
    mode_ = ModeEmpty;
    text_.clear();
    expression_.clear();
    markers_.clear();
    regex_.Clear();
    singleLine_.Clear();
    prefilter_.Clear();
    positions_.clear();
}

// Each "(" or "<" outside brackets and escapes raises the group count, matching how the engine
// numbers groups, so markers hold engine group numbers: "a(b)<c>" becomes "a(b)(c)" with markers
// {2}.
bool GTrigger::Translate(std::string_view pattern, std::string& expression, std::vector<int>& markers)
{
    expression.clear();
    markers.clear();
    // This lets ">" close a group only when "<" opened the innermost one, so in "(a>b)" the ">"
    // stays a plain character.
    std::vector<bool> openedByMarker; // the open groups, innermost last
    int groups = 0;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        if (c == '\\' && pos + 1 < pattern.size()) {
            const char escaped = pattern[pos + 1];
            // A backslash makes the next character ordinary. The engine gives some escapes a
            // meaning of its own (word boundaries "\<" "\b", classes "\w", back-references "\1"),
            // so those are spelled as the plain character instead.
            if (escaped == '<' || escaped == '>')
                expression += std::string{'[', escaped, ']'};
            else if (IsAlphanumeric(escaped) || escaped == '`' || escaped == '\'')
                expression += escaped;
            else
                expression += std::string{'\\', escaped};
            pos += 2;
            continue;
        }
        if (c == '[') {
            const std::size_t end = BracketExpressionEnd(pattern, pos);
            // An unterminated bracket expression takes the rest of the pattern, and the engine
            // judges it.
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            expression.append(pattern.substr(pos, stop - pos)); // left to the engine as it is
            pos = stop;
            continue;
        }
        if (c == '(' || c == '<') {
            ++groups;
            openedByMarker.push_back(c == '<');
            // Marker groups past kMaxMarkers still become groups and are still counted, so the
            // group numbers of later markers stay right; they are just not listed.
            if (c == '<' && markers.size() < kMaxMarkers)
                markers.push_back(groups);
            expression += '(';
        } else if (c == '>' && !openedByMarker.empty() && openedByMarker.back()) {
            openedByMarker.pop_back();
            expression += ')';
        } else if (c == ')' && !openedByMarker.empty()) {
            if (openedByMarker.back())
                return false; // ")" cannot close a marker group
            openedByMarker.pop_back();
            expression += ')';
        } else {
            expression += c;
        }
        ++pos;
    }
    return true;
}

bool GTrigger::Compile(const char* pattern, std::size_t length, int mode)
{
    // Clearing first and assigning the members only after every step succeeds is what leaves the
    // trigger empty on any failure.
    Clear();
    if (pattern == nullptr || length == 0 || (mode != ModeMatch && mode != ModeExtract))
        return false;
    std::string expression;
    std::vector<int> markers;
    if (!Translate(std::string_view(pattern, length), expression, markers))
        return false;
    // Yes/no matching needs no group positions, so REG_NOSUB is set in that mode.
    const int flags = REG_EXTENDED | (mode == ModeMatch ? REG_NOSUB : 0);
    if (!regex_.Compile(expression, flags | REG_NEWLINE))
        return false;
    // A "^" anywhere, even inside brackets, triggers the second compile; if that compile fails,
    // singleLine_ stays uncompiled and Run uses regex_.
    if (expression.find('^') != std::string::npos)
        singleLine_.Compile(expression, flags);
    prefilter_.Build(GRequiredLiterals::Derive(expression));
    if (mode == ModeExtract)
        positions_.resize(regex_.GroupCount() + 1);
    mode_ = mode;
    text_.assign(pattern, length);
    expression_ = std::move(expression);
    markers_ = std::move(markers);
    return true;
}

bool GTrigger::Run(const char* bytes, std::size_t length, regmatch_t* groups, std::size_t groupCount) const
{
    // A null buffer is treated as empty text, so neither the prefilter nor memchr reads through
    // it.
    if (bytes == nullptr)
        length = 0;
    if (!prefilter_.MayMatch(bytes, length))
        return false;
    // Empty text counts as a single line.
    const bool oneLine = singleLine_.IsCompiled() && (length == 0 || std::memchr(bytes, '\n', length) == nullptr);
    return (oneLine ? singleLine_ : regex_).Exec(bytes, length, groups, groupCount);
}

bool GTrigger::Match(const char* bytes, std::size_t length) const
{
    if (mode_ == ModeEmpty)
        return false;
    return Run(bytes, length, nullptr, 0);
}

std::size_t GTrigger::Find(const char* bytes, std::size_t length, std::size_t& start)
{
    if (mode_ != ModeExtract || !Run(bytes, length, positions_.data(), positions_.size()))
        return 0;
    // Groups that took no part in the match have rm_so -1 and are skipped; the strict "<" keeps
    // the first listed marker when two starts are equal.
    const regmatch_t* part = nullptr;
    for (int group : markers_) {
        // This guards the index in case a listed group number lies beyond the slots the engine
        // reported.
        if (static_cast<std::size_t>(group) >= positions_.size())
            continue;
        const regmatch_t& candidate = positions_[static_cast<std::size_t>(group)];
        if (candidate.rm_so >= 0 && (part == nullptr || candidate.rm_so < part->rm_so))
            part = &candidate;
    }
    if (part == nullptr)
        return 0;
    start = static_cast<std::size_t>(part->rm_so);
    return static_cast<std::size_t>(part->rm_eo - part->rm_so);
}
