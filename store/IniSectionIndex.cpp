#include "store/IniSectionIndex.h"

#include "support/GString.h"

#include <algorithm>
#include <cstring>

bool IniSectionIndex::Handles(std::string_view key)
{
    if (key.empty() || GString::IsSpace(key.front()) || key.back() == ' ' || key.back() == '\t')
        return false;
    for (char c : key)
        if (c == '=' || c == '\r' || c == '\n')
            return false;
    return true;
}

std::uint32_t IniSectionIndex::Hash(const char* key, std::size_t length)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= static_cast<unsigned char>(GString::ToUpper(key[i]));
        hash *= 16777619u;
    }
    return hash;
}

void IniSectionIndex::Build(const std::string& buffer, std::size_t bodyStart)
{
    entries_.clear();
    bodyStart_ = bodyStart;
    built_ = true;
    const char* text = buffer.data();
    std::size_t size = IniText::ContentSize(buffer);
    std::size_t pos = bodyStart;
    while (pos < size) {
        while (GString::IsSpace(text[pos]))
            ++pos;
        if (pos >= size || text[pos] == '[')
            break;
        // The line's key candidate runs to its first '=' (a key of the index holds none),
        // less the blanks and TABs in front of the '='.
        std::size_t end = pos;
        while (text[end] != '=' && text[end] != '\n' && text[end] != '\0')
            ++end;
        if (text[end] == '=') {
            std::size_t keyEnd = end;
            while (keyEnd > pos && (text[keyEnd - 1] == ' ' || text[keyEnd - 1] == '\t'))
                --keyEnd;
            if (keyEnd > pos)
                entries_.push_back({Hash(text + pos, keyEnd - pos), static_cast<std::uint32_t>(pos),
                                    static_cast<std::uint32_t>(keyEnd - pos),
                                    static_cast<std::uint32_t>(end)});
        }
        const void* lf = std::memchr(text + end, '\n', size - end);
        if (lf == nullptr)
            break;
        pos = static_cast<std::size_t>(static_cast<const char*>(lf) - text) + 1;
    }
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
}

IniText::KeyLine IniSectionIndex::Find(const std::string& buffer, std::string_view key) const
{
    std::uint32_t hash = Hash(key.data(), key.size());
    auto it = std::lower_bound(entries_.begin(), entries_.end(), hash,
                               [](const Entry& entry, std::uint32_t value) { return entry.hash < value; });
    for (; it != entries_.end() && it->hash == hash; ++it)
        if (it->keyLength == key.size() &&
            GString::EqualNoCase(std::string_view(buffer.data() + it->keyStart, it->keyLength), key))
            return {it->keyStart, it->equals};
    return {};
}
