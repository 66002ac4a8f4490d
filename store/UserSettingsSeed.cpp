/*
 * Copies the installation's machine-type files and global settings file into the user's
 * configuration root, each at most once. SeedsOf lists the candidates with their remembered name,
 * source and target. Run skips names already in the seeded list, copies what is missing, and
 * appends the newly remembered names in one write at the end. A source that is not a file is
 * neither copied nor remembered, so it is tried again on a later run.
 */
#include "store/UserSettingsSeed.h"

#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "store/NormalizePath.h"
#include "support/GString.h"

#include <algorithm>
#include <cerrno>

namespace {

using platform::FileSystem;

struct Seed {
    std::string name;   // as remembered: "Types/<file>" or the settings file name
    std::string source; // in the installation
    std::string target; // below the user's root
};

std::vector<std::string> ReadSeededList(const std::string& listFile)
{
    std::string content;
    std::vector<std::string> names;
    // A missing or unreadable list yields no names, so every candidate is considered.
    if (FileSystem::ReadWhole(listFile, content) != platform::ReadStatus::Ok)
        return names;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = GString::TrimCopy(std::string_view(content).substr(start, end - start));
        if (!line.empty())
            names.push_back(std::move(line));
        // Steps past the newline; an unterminated last line ends the loop because end is then the
        // content size.
        start = end + 1;
    }
    return names;
}

bool WasSeeded(const std::vector<std::string>& seeded, const std::string& name)
{
    // Compares without case, so "types/mill.mac" in the list matches "Types/MILL.MAC".
    return std::any_of(seeded.begin(), seeded.end(),
                       [&](const std::string& s) { return GString::EqualNoCase(s, name); });
}

std::vector<Seed> SeedsOf(const UserSettingsSeed::Folders& folders)
{
    std::vector<Seed> seeds;
    const std::string installTypes = JoinPath(folders.installFolder, "Types");
    for (const platform::FoundEntry& entry : FileSystem::Find(JoinPath(installTypes, "*"))) {
        // The length test requires at least one character before the extension, so a file named
        // only ".MAC" is not taken.
        bool isMachineType = entry.name.size() > 4 &&
                             GString::EqualNoCase(std::string_view(entry.name).substr(entry.name.size() - 4), ".MAC");
        if (entry.isDirectory || !(isMachineType || GString::EqualNoCase(entry.name, "User5Axis.cfg")))
            continue;
        seeds.push_back({"Types/" + entry.name, JoinPath(installTypes, entry.name),
                         JoinPath(folders.typesFolder, entry.name)});
    }
    // Normalised so the remembered name uses '/' and matches the names that earlier runs wrote.
    const std::string settings = NormalizePath(folders.settingsFileName);
    seeds.push_back({settings, JoinPath(folders.installFolder, settings), JoinPath(folders.configRoot, settings)});
    return seeds;
}

} // namespace

std::vector<std::string> UserSettingsSeed::Run(const Folders& folders)
{
    std::vector<std::string> placed;
    // Both sides are normalised, so spellings that differ only in separators, quotes or trailing
    // separators count as the same folder.
    if (NormalizePath(folders.configRoot) == NormalizePath(folders.installFolder))
        return placed;
    const std::string listFile = JoinPath(folders.configRoot, kSeededList);
    const std::vector<std::string> seeded = ReadSeededList(listFile);
    std::string remember;
    for (const Seed& seed : SeedsOf(folders)) {
        if (WasSeeded(seeded, seed.name) || !FileSystem::IsFile(seed.source))
            continue;
        // Remembered also when the user had a file of that name already: it is theirs, and
        // removing it later must not bring the installation's back.
        remember += seed.name + "\n";
        if (FileSystem::Exists(seed.target))
            continue;
        FileSystem::CreateDirectories(FileSystem::FolderOf(seed.target));
        int error = FileSystem::Copy(seed.source, seed.target, true);
        if (error != 0) {
            platform::LogSink::Report("cannot seed the user's settings", seed.target, error);
            // Cuts off the name and newline just appended, so a failed copy is not remembered and
            // is tried again on the next run.
            remember.erase(remember.size() - seed.name.size() - 1);
            continue;
        }
        FileSystem::SetReadOnly(seed.target, false); // the user's own copy
        placed.push_back(seed.name);
    }
    // Names are written only here, after the loop; a file copied before an interrupted run already
    // exists on the next run and is then remembered without being copied.
    if (!remember.empty()) {
        FileSystem::CreateDirectories(FileSystem::FolderOf(listFile));
        if (!FileSystem::Append(listFile, remember))
            platform::LogSink::Report("cannot remember the seeded settings", listFile, errno);
    }
    return placed;
}
