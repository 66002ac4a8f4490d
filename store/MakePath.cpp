#include "store/MakePath.h"

#include "platform/FileSystem.h"
#include "store/DriveMap.h"
#include "store/IniFile.h"
#include "store/InstallPaths.h"
#include "store/NormalizePath.h"
#include "support/GString.h"

#include <cstdarg>
#include <cstdio>
#include <optional>

namespace {

constexpr std::string_view kTypesPrefix = "Types";
// The machine-type folder setting lives in this file below the configuration root,
// whatever the host's own settings file is called.
constexpr const char* kGlobalSettingsFile = "Cfg\\VELMO.INI";
constexpr std::size_t kTypesDirSize = 1024 + 1;

// For a path of the machine-type folder ("Types", "\Types\%s.MAC", "Types\User5Axis.cfg"):
// what follows the folder name (its separator is settled when the rest is joined on).
// Nothing for other paths.
std::optional<std::string_view> RestAfterTypesFolder(std::string_view path)
{
    std::size_t prefixLength = 0;
    if (GString::StartsWithNoCase(path, kTypesPrefix))
        prefixLength = kTypesPrefix.size();
    else if (!path.empty() && IsPathSeparator(path.front()) &&
             GString::StartsWithNoCase(path.substr(1), kTypesPrefix))
        prefixLength = kTypesPrefix.size() + 1;
    else
        return std::nullopt;

    return path.substr(prefixLength);
}

// The folder GLOBAL/TYPESDIR names, normalised and created when missing; empty when the
// setting is absent or the folder cannot be made. Read anew on every call, so a changed
// setting applies to the next path.
std::string RedirectedTypesFolder(const std::string& configRoot)
{
    const std::string settingsFile = JoinPath(configRoot, kGlobalSettingsFile);
    if (!platform::FileSystem::IsFile(settingsFile))
        return {};
    char value[kTypesDirSize] = {};
    ReadIniValue("GLOBAL", "TYPESDIR", "", value, sizeof value, settingsFile.c_str());
    // A folder written by the Windows program goes through the drive map; an unmapped one
    // counts as no setting.
    std::string folder = DriveMap::HostPath(value).value_or(std::string());
    if (folder.empty() || !platform::FileSystem::CreateDirectories(folder))
        return {};
    return folder;
}

} // namespace

std::string MakePath(std::string_view formatted)
{
    const std::string configRoot = InstallPaths::ConfigRoot();
    if (const auto rest = RestAfterTypesFolder(formatted)) {
        const std::string typesFolder = RedirectedTypesFolder(configRoot);
        if (!typesFolder.empty())
            return JoinPath(typesFolder, *rest);
    }
    return JoinPath(configRoot, formatted);
}

char* MakePath(char* out, const char* format, ...)
{
    // The prefix that selects the machine-type folder is plain text, so formatting the
    // whole format first gives the same rest as formatting only what follows it.
    char formatted[kMakePathFormattedMax + 1] = {};
    if (format) {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(formatted, sizeof formatted, format, arguments);
        va_end(arguments);
    }
    GString::CopyBounded(out, MakePath(std::string_view(formatted)), kMakePathSize);
    return out;
}
