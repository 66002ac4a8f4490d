/*
 * Finds the message files in a folder's "msg" subfolder and reads each usable file's language name
 * and code, cut to their maximum lengths. Files that fail any check are skipped.
 */
#include "support/ScanLanguages.h"

#include "platform/FileSystem.h"
#include "support/MessageFile.h"
#include "support/MessageTable.h"

namespace {

bool ReadLanguage(const std::string& path, LanguageEntry& entry)
{
    auto size = platform::FileSystem::Size(path);
    // The size is checked before reading, so an oversized file is never loaded.
    if (!size || *size > MessageFile::kMaxFileSize)
        return false;
    std::string content;
    MessageFile file;
    if (platform::FileSystem::ReadWhole(path, content) != platform::ReadStatus::Ok ||
        !file.Parse(content) || file.Count() <= MessageTable::kLanguageCode)
        return false;
    entry.name = std::string(file.Text(MessageTable::kLanguageName)).substr(0, kMaxLanguageName);
    entry.code = std::string(file.Text(MessageTable::kLanguageCode)).substr(0, kMaxLanguageCode);
    return true;
}

} // namespace

std::vector<LanguageEntry> ScanLanguages(std::string_view folder)
{
    std::vector<LanguageEntry> languages;
    const std::string messageFolder = std::string(folder) + "/msg/";
    for (const platform::FoundEntry& found : platform::FileSystem::Find(messageFolder + "msg_*.bin")) {
        // Only accepted entries count toward kMaxLanguages; directories and skipped files do not.
        if (languages.size() == kMaxLanguages)
            break;
        LanguageEntry entry;
        if (!found.isDirectory && ReadLanguage(messageFolder + found.name, entry))
            languages.push_back(std::move(entry));
    }
    return languages;
}
