/*
 * Records the offset of each '[' that stands first on its line, so Find tests only those, in file
 * order, and returns the body start a full scan would give.
 */
#include "store/IniHeaderList.h"

#include <cstring>

void IniHeaderList::Build(const std::string& buffer)
{
    brackets_.clear();
    built_ = true;
    const char* text = buffer.data();
    // ContentSize keeps the search off the two trailing NULs.
    std::size_t size = IniText::ContentSize(buffer);
    for (std::size_t from = 0; from < size;) {
        const void* hit = std::memchr(text + from, '[', size - from);
        if (hit == nullptr)
            break;
        std::size_t pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        if (IniText::StartsLine(text, pos))
            brackets_.push_back(static_cast<std::uint32_t>(pos));
        // Each search resumes one byte past the previous '[', so every bracket is examined once.
        from = pos + 1;
    }
}

std::size_t IniHeaderList::Find(const std::string& buffer, std::string_view name) const
{
    for (std::uint32_t bracket : brackets_) {
        std::size_t bodyStart = IniText::HeaderBodyStart(buffer, bracket, name);
        if (bodyStart != IniText::npos)
            return bodyStart;
    }
    return IniText::npos;
}
