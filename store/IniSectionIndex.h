#pragma once
// The key lines of one section body, looked up by hash. Bulk loads of a record read a few
// hundred keys from a text held in memory; scanning the section for each of them would
// cost a pass over its lines per key. The index finds exactly the line that a scan from the
// body start would find (the first line of the key), for keys without blanks at their ends,
// '=' or line ends; other keys take the scan.

#include "store/IniText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct IniSectionIndex {
    static bool Handles(std::string_view key);

    void Build(const std::string& buffer, std::size_t bodyStart);
    bool IsBuiltFor(std::size_t bodyStart) const { return built_ && bodyStart_ == bodyStart; }
    void Clear() { built_ = false; }
    IniText::KeyLine Find(const std::string& buffer, std::string_view key) const;

private:
    struct Entry {
        std::uint32_t hash;
        std::uint32_t keyStart;
        std::uint32_t keyLength;
        std::uint32_t equals;
    };
    static std::uint32_t Hash(const char* key, std::size_t length);

    std::vector<Entry> entries_; // sorted by hash, then by position
    std::size_t bodyStart_ = 0;
    bool built_ = false;
};
