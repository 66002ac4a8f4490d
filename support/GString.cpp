/*
 * Byte-wise string helpers: bounded C-string copies, whitespace trimming, comma-list splitting,
 * case-insensitive comparison and search, upper-casing and fixed-point formatting. The
 * case-insensitive functions compare byte by byte through ToUpper. StartsWithNoCase and FindNoCase
 * build on EqualNoCase.
 */
#include "support/GString.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

std::size_t GString::CopyBounded(char* dest, std::string_view src, std::size_t size)
{
    // A zero size leaves no room even for the terminator, so nothing is written.
    if (size == 0 || dest == nullptr)
        return 0;
    // One byte is kept for the NUL: "hello" with size 4 copies "hel" and returns 3. memmove lets
    // dest and src overlap.
    std::size_t n = src.size() < size - 1 ? src.size() : size - 1;
    if (n > 0)
        std::memmove(dest, src.data(), n);
    dest[n] = '\0';
    return n;
}

std::string_view GString::Trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

void GString::TrimInPlace(std::string& text)
{
    std::string_view trimmed = Trim(text);
    // The tail is erased before the head so that offset still points at the kept text: "  ab "
    // gives offset 2, erasing from 4 leaves "  ab", then erasing the head leaves "ab".
    std::size_t offset = static_cast<std::size_t>(trimmed.data() - text.data());
    text.erase(offset + trimmed.size());
    text.erase(0, offset);
}

std::string_view GString::NextListItem(std::string_view& list)
{
    std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    // Without a comma the whole rest is the item and list becomes empty: "a, b" yields "a", then
    // "b".
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    return Trim(item);
}

bool GString::EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0)
        return true; // names are mostly written in the same case they are asked for
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpper(a[i]) != ToUpper(b[i]))
            return false;
    return true;
}

int GString::CompareNoCase(std::string_view a, std::string_view b)
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned char so that bytes from 0x80 up order after ASCII.
        unsigned char ca = static_cast<unsigned char>(ToUpper(a[i]));
        unsigned char cb = static_cast<unsigned char>(ToUpper(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // A proper prefix orders first: "ab" comes before "abc".
    return a.size() < b.size() ? -1 : 1;
}

bool GString::StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

std::size_t GString::FindNoCase(std::string_view haystack, std::string_view needle)
{
    // An empty needle is found at the start, even in an empty haystack.
    if (needle.empty())
        return 0;
    if (needle.size() > haystack.size())
        return std::string_view::npos;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (EqualNoCase(haystack.substr(i, needle.size()), needle))
            return i;
    return std::string_view::npos;
}

void GString::UpperInPlace(std::string& text)
{
    for (char& c : text)
        c = ToUpper(c);
}

void GString::UpperInPlace(char* text)
{
    // A null pointer is treated as an empty string.
    for (; text != nullptr && *text != '\0'; ++text)
        *text = ToUpper(*text);
}

std::string GString::Upper(std::string_view text)
{
    std::string result(text);
    UpperInPlace(result);
    return result;
}

std::string GString::FormatFixed(double value, int decimals)
{
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // to_chars does not terminate its output, so the text is taken up to result.ptr;
    // FormatFixed(2.5, 2) gives "2.50".
    return std::string(text, result.ptr);
}
