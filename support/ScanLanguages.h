#pragma once
// The installed languages: one entry per message file "msg/msg_*.bin" below a folder.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct LanguageEntry {
    std::string code; // up to 2 characters, from text 312 of the file
    std::string name; // up to 64 characters, text 311: the language's own name
};

constexpr std::size_t kMaxLanguages = 32;
constexpr std::size_t kMaxLanguageCode = 2;
constexpr std::size_t kMaxLanguageName = 64;

// Lists the message files below folder in name order and returns at most 32 entries. A
// file that cannot be read, is not a sound message file (see MessageFile) or holds fewer
// than 313 texts is skipped. The marker text is not required here.
std::vector<LanguageEntry> ScanLanguages(std::string_view folder);
