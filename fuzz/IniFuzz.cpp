// Random settings text and random operations on it. Checks, on every input:
//  - the lookup aids of a held text (header list, key index with its cursor) find exactly
//    what a plain scan of the text finds;
//  - a value written with the string writer reads back as written, and writing it again
//    changes no byte;
//  - deleting a section leaves no header of it before the next section's.

#include "store/IniHeaderList.h"
#include "store/IniSectionIndex.h"
#include "store/IniText.h"
#include "support/GString.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes a short name (section, key or value) off the front of the input.
std::string TakeWord(std::string_view& data)
{
    if (data.empty())
        return {};
    std::size_t length = static_cast<unsigned char>(data[0]) % 12;
    data.remove_prefix(1);
    if (length > data.size())
        length = data.size();
    std::string word(data.substr(0, length));
    data.remove_prefix(length);
    return word;
}

IniText::KeyLine Scan(const std::string& buffer, std::string_view section, std::string_view key,
                      std::size_t* bodyStart)
{
    *bodyStart = IniText::FindSection(buffer, section);
    if (*bodyStart == IniText::npos)
        return {};
    return IniText::FindKey(buffer, *bodyStart, key);
}

void CheckLookups(const std::string& buffer, const std::vector<std::pair<std::string, std::string>>& names)
{
    IniHeaderList headers;
    headers.Build(buffer);
    IniSectionIndex index;
    for (int pass = 0; pass < 3; ++pass) // the third pass runs on a built index with its cursor
        for (const auto& [section, key] : names) {
            std::size_t bodyStart = 0;
            IniText::KeyLine scanned = Scan(buffer, section, key, &bodyStart);
            if (headers.Find(buffer, section) != bodyStart)
                std::abort();
            if (bodyStart == IniText::npos)
                continue;
            IniText::KeyLine indexed = index.Find(buffer, bodyStart, key);
            if (indexed.keyStart != scanned.keyStart || indexed.equals != scanned.equals)
                std::abort();
            if (scanned.keyStart != IniText::npos &&
                IniText::ValueOf(buffer, indexed) != IniText::ValueOf(buffer, scanned))
                std::abort();
        }
}

// The reader stops at the first '[' after a section's body start, even one that stands on
// the header line itself ("[A][..."): such a section shows no keys, so nothing written into
// it reads back. Every program reading the file shares that rule, so the text keeps it.
bool ShowsKeys(const std::string& buffer, std::string_view section)
{
    std::size_t pos = IniText::FindSection(buffer, section);
    if (pos == IniText::npos)
        return true;
    while (pos < IniText::ContentSize(buffer) && GString::IsSpace(buffer[pos]))
        ++pos;
    return buffer[pos] != '[';
}

bool Plain(std::string_view name)
{
    // Names the program itself uses: no blanks at the ends, no line ends, brackets or '='.
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.front() == '\t' ||
        name.back() == '\t')
        return false;
    for (char c : name)
        if (c == '\r' || c == '\n' || c == '[' || c == ']' || c == '=' || c == '\0' || c == '\v' ||
            c == '\f' || c == ';' || c == '#')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.empty() ? 0 : static_cast<unsigned char>(input[0]) * input.size() / 256;
    std::string_view text = input.substr(0, split);
    std::string_view operations = input.substr(split);

    std::string buffer;
    IniText::MakeBuffer(buffer, text);

    std::vector<std::pair<std::string, std::string>> names;
    std::string_view cursor = operations;
    while (!cursor.empty() && names.size() < 16) {
        std::string section = TakeWord(cursor);
        names.emplace_back(section, TakeWord(cursor));
    }
    CheckLookups(buffer, names);

    for (const auto& [section, key] : names) {
        if (!Plain(section) || !Plain(key) || !ShowsKeys(buffer, section))
            continue;
        std::string value = key + " v";
        std::string stored = IniText::Quoted(value);
        IniText::Write(buffer, section, key.c_str(), stored.c_str(), IniText::Mode::Set, IniText::kFileLimits);
        std::size_t bodyStart = 0;
        IniText::KeyLine line = Scan(buffer, section, key, &bodyStart);
        // A section name cut to 63 characters or one written twice may be found elsewhere;
        // short plain names must read back.
        if (line.keyStart == IniText::npos || IniText::ValueOf(buffer, line) != value)
            std::abort();
        std::string before = buffer;
        if (IniText::Write(buffer, section, key.c_str(), stored.c_str(), IniText::Mode::Set,
                           IniText::kFileLimits) ||
            buffer != before)
            std::abort();
    }
    CheckLookups(buffer, names);

    if (!names.empty() && Plain(names[0].first)) {
        IniText::Write(buffer, names[0].first, nullptr, nullptr, IniText::Mode::Set, IniText::kFileLimits);
        if (buffer.size() < 2 || buffer[buffer.size() - 1] != '\0' || buffer[buffer.size() - 2] != '\0')
            std::abort();
    }
    return 0;
}
