#include "store/InstallPaths.h"

#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/HostEnvironment.h"
#include "platform/LogSink.h"
#include "store/DriveMap.h"
#include "store/IniFile.h"
#include "store/NormalizePath.h"
#include "support/GString.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace {

using platform::FileSystem;
using platform::HostEnvironment;

constexpr std::string_view kDefaultSettingsFile = "Cfg\\VELMO.INI";
constexpr std::string_view kMakerFolder = "VELMO Integration";
constexpr const char* kVersionSection = "INIFILEVERSION";
constexpr std::size_t kFolderValueSize = 1024 + 1;

// A new settings file starts with the banner and header of INIFILEVERSION and its VERSION
// key, laid out as the INI writer lays out a new section.
constexpr std::string_view kInitialSettingsText =
    "\r\n## INIFILEVERSION #############################################################\r\n"
    "\r\n[INIFILEVERSION]\r\nVERSION\t\t= 200\r\n";
static_assert(kInitialSettingsText.size() == 119);
// Shorter than this, a settings file cannot hold even one section.
constexpr std::uint64_t kMinimumSettingsFileSize = 11;

enum class NameMatch {
    Prefix,    // the executable's name starts with the pattern
    WholeName, // the name is the pattern, with or without ".exe"
};

struct HostRule {
    NameMatch match;
    std::string_view pattern;
    std::string_view fixedTitle; // empty: the title is the name of the executable's folder
    std::string_view settingsFile;
};

// Hosts this library serves, first match wins. Names compare without regard to case.
constexpr HostRule kHostRules[] = {
    {NameMatch::Prefix, "Tallyx", {}, "Cfg\\Tallyx.INI"},
    {NameMatch::Prefix, "DAZAvado", {}, "Cfg\\VIZIvi.INI"},
    {NameMatch::WholeName, "VELMOEdit", {}, "Cfg\\VELMO.INI"},
    // Rebranded editions keep their settings under their own product title.
    {NameMatch::WholeName, "VELMOEditOEM", "VELMO OEM Edition", "Cfg\\VELMO.INI"},
};

struct HostDecision {
    std::string installFolder;
    std::string productTitle;
    std::string settingsFileName;
};

struct Decisions {
    std::optional<HostDecision> host;
    std::optional<std::string> configRoot;
};

std::mutex decisionsMutex;
Decisions decisions; // guarded by decisionsMutex
std::atomic<bool> leaveNoTrace{false};

bool NameMatches(const HostRule& rule, std::string_view name)
{
    if (rule.match == NameMatch::Prefix)
        return GString::StartsWithNoCase(name, rule.pattern);
    constexpr std::string_view kExe = ".exe";
    if (name.size() > kExe.size() && GString::EqualNoCase(name.substr(name.size() - kExe.size()), kExe))
        name.remove_suffix(kExe.size());
    return GString::EqualNoCase(name, rule.pattern);
}

const HostRule* FindHostRule(std::string_view executableName)
{
    for (const HostRule& rule : kHostRules)
        if (NameMatches(rule, executableName))
            return &rule;
    return nullptr;
}

std::string LastComponent(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ParentFolder(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

HostDecision DecideHost()
{
    HostDecision host;
    host.installFolder = NormalizePath(HostEnvironment::ExecutableFolder());
    host.settingsFileName = NormalizePath(kDefaultSettingsFile);
    if (const HostRule* rule = FindHostRule(HostEnvironment::ExecutableName())) {
        host.settingsFileName = NormalizePath(rule->settingsFile);
        host.productTitle = rule->fixedTitle.empty() ? LastComponent(host.installFolder)
                                                     : std::string(rule->fixedTitle);
    }
    return host;
}

const HostDecision& HostLocked()
{
    if (!decisions.host)
        decisions.host = DecideHost();
    return *decisions.host;
}

std::string ReadVersionValue(const std::string& settingsFile, const char* key,
                             const char* defaultValue)
{
    char value[kFolderValueSize] = {};
    ReadIniValue(kVersionSection, key, defaultValue, value, sizeof value, settingsFile.c_str());
    return GString::TrimCopy(value);
}

bool IsYes(std::string_view value) { return GString::EqualNoCase(value, "yes") || value == "1"; }

// "<application data>/VELMO Integration/<title>", created when missing; empty when there
// is no application-data folder or the folder cannot be made.
std::string MakePerUserFolder(const std::string& title)
{
    const std::string appData = HostEnvironment::AppDataFolder();
    if (appData.empty())
        return {};
    std::string folder = JoinPath(JoinPath(appData, kMakerFolder), title);
    return FileSystem::CreateDirectories(folder) ? folder : std::string();
}

// The administrator's folder INIFILEVERSION/PATHCFG of the shared file, followed by the
// title, when the settings file there passes the writability test.
std::optional<std::string> AdministratorFolder(const std::string& sharedFile,
                                               const HostDecision& host)
{
    const std::string pathCfg = ReadVersionValue(sharedFile, "PATHCFG", "");
    // Written back as read, so that the key shows in the file for the administrator.
    WriteIniValue(kVersionSection, "PATHCFG", pathCfg.c_str(), sharedFile.c_str(), true);
    if (pathCfg.empty())
        return std::nullopt;
    // A Windows drive or share goes through the drive map; an unmapped one counts as empty.
    const std::optional<std::string> hostFolder =
        DriveMap::HostPath(pathCfg, sharedFile, host.installFolder);
    if (!hostFolder) {
        platform::LogSink::Report("the administrator's settings folder (PATHCFG) is not in the drive map, "
                                  "settings kept per user", pathCfg);
        return std::nullopt;
    }
    std::string folder = JoinPath(*hostFolder, host.productTitle);
    if (!InstallPaths::IsSettingsFileWritable(JoinPath(folder, host.settingsFileName))) {
        platform::LogSink::Report("the administrator's settings folder (PATHCFG) cannot be written, "
                                  "settings kept per user", folder);
        return std::nullopt;
    }
    return folder;
}

std::string DecideConfigRoot(const HostDecision& host)
{
    if (host.productTitle.empty())
        return host.installFolder;
    const std::string perUserFolder = MakePerUserFolder(host.productTitle);
    if (perUserFolder.empty())
        return host.installFolder;

    // The shared file carries the switch even when the settings live elsewhere.
    const std::string sharedFile = JoinPath(host.installFolder, host.settingsFileName);
    if (!IsYes(ReadVersionValue(sharedFile, "USERCFG", "No"))) {
        if (InstallPaths::IsSettingsFileWritable(sharedFile))
            return host.installFolder;
        platform::LogSink::Report("shared settings cannot be written, settings kept per user in " +
                                      perUserFolder, sharedFile);
        return perUserFolder;
    }
    return AdministratorFolder(sharedFile, host).value_or(perUserFolder);
}

bool RewriteUnchanged(const std::string& file)
{
    std::string content;
    if (FileSystem::ReadWhole(file, content) != platform::ReadStatus::Ok)
        return false;
    if (FileSystem::ReplaceAtomically(file, content))
        return true;
    // A read-only attribute is what usually stops the write: clear it and try once more.
    FileSystem::SetReadOnly(file, false);
    return FileSystem::ReplaceAtomically(file, content);
}

bool AppendInitialText(const std::string& file)
{
    // A write that stops part way (a full disk) counts as a failure even when some
    // bytes arrived.
    return FileSystem::Append(file, kInitialSettingsText) && FileSystem::IsFile(file) &&
           FileSystem::Size(file).value_or(0) >= kMinimumSettingsFileSize;
}

// The outermost folder of path that is missing (empty when the folder exists).
std::string FirstMissingFolder(std::string folder)
{
    std::string missing;
    while (!folder.empty() && !FileSystem::Exists(folder)) {
        missing = folder;
        folder = ParentFolder(folder);
    }
    return missing;
}

// Takes back the writability test's initial text: the file as it was (missing or empty), and
// the folders made for it from folder up to made, with the lock file the test left there.
void TakeBackInitialText(const std::string& file, bool existed, const std::string& folder, const std::string& made)
{
    if (existed)
        FileSystem::ReplaceAtomically(file, {});
    else
        FileSystem::Delete(file);
    if (made.empty())
        return;
    for (std::string current = folder; current.size() >= made.size(); current = ParentFolder(current)) {
        FileSystem::Delete(JoinPath(current, platform::FileLock::kLockFileName));
        FileSystem::RemoveDirectory(current);
        if (current == made)
            break;
    }
}

} // namespace

std::string InstallPaths::InstallFolder()
{
    std::lock_guard lock(decisionsMutex);
    return HostLocked().installFolder;
}

std::string InstallPaths::ProductTitle()
{
    std::lock_guard lock(decisionsMutex);
    return HostLocked().productTitle;
}

std::string InstallPaths::SettingsFileName()
{
    std::lock_guard lock(decisionsMutex);
    return HostLocked().settingsFileName;
}

std::string InstallPaths::ConfigRoot()
{
    std::lock_guard lock(decisionsMutex);
    if (!decisions.configRoot)
        decisions.configRoot = DecideConfigRoot(HostLocked());
    return *decisions.configRoot;
}

std::string InstallPaths::PerUserFolder()
{
    const std::string title = ProductTitle();
    return title.empty() ? std::string() : MakePerUserFolder(title);
}

std::string InstallPaths::BelowInstallFolder(std::string_view relative)
{
    return JoinPath(InstallFolder(), relative);
}

bool InstallPaths::IsSettingsFileWritable(std::string_view path)
{
    const std::string file = NormalizePath(path);
    const std::string folder = ParentFolder(file);
    const std::string made = folder.empty() ? std::string() : FirstMissingFolder(folder);
    if (!folder.empty())
        FileSystem::CreateDirectories(folder);
    bool writable = false;
    bool existed = false;
    {
        // Another program rewriting the file between our read and our write would lose its
        // change; the lock keeps such writers out for the length of the test.
        platform::FileLock lock;
        if (!lock.Acquire(file, platform::kIniRetryDelays))
            return false;
        existed = FileSystem::IsFile(file);
        if (existed && FileSystem::Size(file).value_or(0) > 0)
            return RewriteUnchanged(file);
        writable = AppendInitialText(file);
    }
    if (leaveNoTrace)
        TakeBackInitialText(file, existed, folder, made);
    return writable;
}

void InstallPaths::SetWritabilityTestLeavesNoTrace(bool on)
{
    leaveNoTrace = on;
}

void InstallPaths::Reset()
{
    std::lock_guard lock(decisionsMutex);
    decisions = Decisions{};
    leaveNoTrace = false;
}
