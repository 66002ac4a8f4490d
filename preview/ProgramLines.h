#pragma once
// Splits an NC program into lines for the preview engines. A line ends at LF; a CR right
// before the LF belongs to the line end, not to the line, so CR LF and LF programs give the
// same lines. The last line needs no line end. Bytes are taken as they are (Windows-1252).

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace program_lines {

// Calls onLine(line, ending) for each line; ending is "", "\n" or "\r\n". onLine may return
// false to stop early (a void callback runs to the end). Returns the number of lines seen.
template <typename OnLine>
std::size_t ForEach(std::string_view text, OnLine&& onLine)
{
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* newline = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        const char* lineEnd = newline != nullptr ? newline : end;
        const char* textEnd = lineEnd;
        if (newline != nullptr && textEnd > at && textEnd[-1] == '\r')
            --textEnd;
        const std::string_view line(at, std::size_t(textEnd - at));
        const std::string_view ending(textEnd, std::size_t((newline != nullptr ? lineEnd + 1 : lineEnd) - textEnd));
        ++count;
        if constexpr (std::is_same_v<decltype(onLine(line, ending)), bool>) {
            if (!onLine(line, ending))
                return count;
        } else {
            onLine(line, ending);
        }
        at = lineEnd + 1;
    }
    return count;
}

} // namespace program_lines
