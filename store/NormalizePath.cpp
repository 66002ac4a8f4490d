/*
 * Cleans path text so that paths from settings files and format strings compare and join alike:
 * NormalizePath trims the ends, turns both separators into '/' and collapses runs, and JoinPath
 * glues two parts and passes the result through NormalizePath.
 */
#include "store/NormalizePath.h"

#include "support/GString.h"

namespace {

bool IsLeadingJunk(char c) { return GString::IsSpace(c) || c == '"'; }
bool IsTrailingJunk(char c) { return IsLeadingJunk(c) || IsPathSeparator(c); }

} // namespace

std::string NormalizePath(std::string_view path)
{
    std::size_t begin = 0;
    while (begin < path.size() && IsLeadingJunk(path[begin]))
        ++begin;
    std::size_t end = path.size();
    // Trailing junk includes separators, so a path made only of separators and blanks normalises
    // to an empty string.
    while (end > begin && IsTrailingJunk(path[end - 1]))
        --end;

    std::string result;
    result.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (!IsPathSeparator(path[i])) {
            result.push_back(path[i]);
            continue;
        }
        // A separator joins the result unless one precedes it; only the second
        // separator of a leading pair is let through.
        const bool afterSeparator = !result.empty() && result.back() == '/';
        // True only while the result is exactly "/", so a leading "///x" gives "//x" while "a//b"
        // gives "a/b".
        const bool secondOfLeadingPair = result == "/";
        if (!afterSeparator || secondOfLeadingPair)
            result.push_back('/');
    }
    return result;
}

std::string JoinPath(std::string_view base, std::string_view relative)
{
    std::string joined(base);
    if (!relative.empty()) {
        if (!IsPathSeparator(relative.front()))
            joined.push_back('/');
        joined.append(relative);
    }
    // Normalising also merges a separator that base ends with and the one added here: "a/" and "b"
    // give "a//b", then "a/b".
    return NormalizePath(joined);
}
