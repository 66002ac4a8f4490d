#include "store/DriveMap.h"

#include "platform/FileSystem.h"
#include "store/IniFile.h"
#include "store/InstallPaths.h"
#include "store/NormalizePath.h"
#include "support/GString.h"

namespace {

constexpr std::size_t kMappedSize = 1024 + 1;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct WindowsRoot {
    std::string key;       // "D:" or "\\server\share", as the map names it
    std::string_view rest; // what follows it
};

// The drive or share a stored path starts with (an empty key for a network path without
// a share); nothing for a Linux path.
std::optional<WindowsRoot> WindowsRootOf(std::string_view path)
{
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':' &&
        (path.size() == 2 || IsPathSeparator(path[2]))) {
        std::string key{static_cast<char>(GString::ToUpper(path[0])), ':'};
        return WindowsRoot{key, path.substr(2)};
    }
    // "\\server\share" (also written with '/'): server and share both present.
    if (path.size() > 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]) && !IsPathSeparator(path[2])) {
        std::size_t serverEnd = path.find_first_of("\\/", 2);
        if (serverEnd == std::string_view::npos || serverEnd + 1 >= path.size() ||
            IsPathSeparator(path[serverEnd + 1]))
            return WindowsRoot{}; // a server without a share: no key, never mapped
        std::size_t shareEnd = path.find_first_of("\\/", serverEnd + 1);
        if (shareEnd == std::string_view::npos)
            shareEnd = path.size();
        std::string key = "\\\\" + std::string(path.substr(2, serverEnd - 2)) + "\\" +
                          std::string(path.substr(serverEnd + 1, shareEnd - serverEnd - 1));
        return WindowsRoot{key, path.substr(shareEnd)};
    }
    return std::nullopt;
}

// The folder the map gives for key; the key may be written with '\' or '/'.
std::string MappedFolder(const std::string& key, const std::string& mapFile)
{
    std::string forward = key;
    for (char& c : forward)
        if (c == '\\')
            c = '/';
    for (const std::string& spelling : {key, forward}) {
        char value[kMappedSize] = {};
        ReadIniValue(DriveMap::kSection, spelling.c_str(), "", value, sizeof value, mapFile.c_str());
        std::string folder = NormalizePath(value);
        if (!folder.empty())
            return folder;
    }
    return {};
}

} // namespace

std::optional<std::string> DriveMap::HostPath(std::string_view stored, const std::string& mapFile,
                                              const std::string& installFolder)
{
    std::string_view text = GString::Trim(stored);
    // Quotes around a path are no part of it (NormalizePath drops them too).
    while (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    if (std::optional<WindowsRoot> root = WindowsRootOf(text)) {
        std::string folder = root->key.empty() ? std::string() : MappedFolder(root->key, mapFile);
        if (folder.empty())
            return std::nullopt;
        return JoinPath(folder, root->rest);
    }
    if (IsPathSeparator(text.front()))
        return NormalizePath(text);
    return JoinPath(installFolder, text);
}

std::optional<std::string> DriveMap::HostPath(std::string_view stored)
{
    const std::string installFolder = InstallPaths::InstallFolder();
    return HostPath(stored, JoinPath(installFolder, InstallPaths::SettingsFileName()), installFolder);
}

std::optional<std::string> DriveMap::OnDisk(std::string_view stored)
{
    std::optional<std::string> path = HostPath(stored);
    if (path)
        *path = platform::FileSystem::Resolve(*path);
    return path;
}
