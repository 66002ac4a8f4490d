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
    explicit IniSectionIndex(std::size_t bodyStart = 0) : bodyStart_(bodyStart) {}
    static bool Handles(std::string_view key);
    std::size_t BodyStart() const { return bodyStart_; }

    // Finds the key line, scanning the first time a section is asked for since the last
    // change and building the index at the second: a text that changes after every lookup
    // (a new file filling itself with defaults) then costs no index builds.
    IniText::KeyLine Find(const std::string& buffer, std::size_t bodyStart, std::string_view key);
    void Clear()
    {
        built_ = false;
        scanned_ = false;
    }
    // Makes the index one of the section at bodyStart, keeping its storage.
    void Reset(std::size_t bodyStart)
    {
        Clear();
        bodyStart_ = bodyStart;
    }

private:
    struct Entry {
        std::uint32_t hash;
        std::uint32_t keyStart;
        std::uint32_t keyLength;
        std::uint32_t equals;
        std::uint32_t valueEnd; // the first CR or LF after the '=', or the end of the text
    };
    static std::uint32_t Hash(const char* key, std::size_t length);
    void Build(const std::string& buffer, std::size_t bodyStart);
    IniText::KeyLine Lookup(const std::string& buffer, std::string_view key);

    static std::string_view KeyOf(const std::string& buffer, const Entry& entry);
    static bool SameKey(const std::string& buffer, const Entry& entry, std::string_view key);

    std::vector<Entry> entries_;        // in line order
    std::vector<std::uint32_t> slots_;  // hash table of entries_ indices + 1 (0 = free)
    std::size_t next_ = 0;              // the entry after the last one found
    bool distinct_ = true;              // no key has two lines in the section
    std::size_t bodyStart_ = 0;
    bool built_ = false;
    bool scanned_ = false; // bodyStart_ was scanned once since the last change
};
