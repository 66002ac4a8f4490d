#include "platform/HostEnvironment.h"

#include "platform/FileSystem.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string executableOverride; // empty: /proc/self/exe
std::string appDataOverride;    // empty: from the environment
int localeOverride = -1;        // 1 inch, 0 metric, -1 from the locale
int localeDecided = -1;         // the locale's answer once computed

std::string ReadProcSelfExe()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2); // may have been cut off
    }
}

const char* NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// Territories (ISO 3166 codes as they appear in locale names) that measure in inches:
// the United States, Liberia and Myanmar (the three countries that never adopted the metric
// system for everyday use), and the inhabited and minor outlying US territories that follow
// US usage: Puerto Rico, Guam, the US Virgin Islands, American Samoa, the Northern Mariana
// Islands and the US Minor Outlying Islands. Everything else, "C" and "POSIX" is metric.
constexpr std::string_view kInchTerritories[] = {"US", "LR", "MM", "PR", "GU",
                                                 "VI", "AS", "MP", "UM"};

} // namespace

std::string HostEnvironment::ExecutablePath()
{
    if (!executableOverride.empty())
        return executableOverride;
    static const std::string fromProc = ReadProcSelfExe();
    return fromProc;
}

void HostEnvironment::SetExecutablePath(std::string_view path)
{
    executableOverride = std::string(path);
}

std::string HostEnvironment::ExecutableFolder()
{
    std::string path = ExecutablePath();
    auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return {};
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string HostEnvironment::ExecutableName()
{
    std::string path = ExecutablePath();
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string HostEnvironment::AppDataFolder()
{
    std::string folder;
    if (!appDataOverride.empty()) {
        folder = appDataOverride;
    } else if (const char* xdg = NonEmptyEnv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        folder = xdg; // the XDG spec says to ignore a relative value
    } else if (const char* home = NonEmptyEnv("HOME")) {
        folder = std::string(home) + "/.config";
    } else {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && found->pw_dir[0])
            folder = std::string(found->pw_dir) + "/.config";
    }
    if (folder.empty())
        return {};
    folder = FileSystem::Resolve(folder); // one '/' between components, none at the end
    if (!FileSystem::CreateDirectories(folder))
        return {};
    return folder;
}

void HostEnvironment::SetAppDataFolder(std::string_view path)
{
    appDataOverride = std::string(path);
}

bool HostEnvironment::LocaleIsInch()
{
    if (localeOverride >= 0)
        return localeOverride != 0;
    if (localeDecided < 0) {
        const char* name = NonEmptyEnv("LC_ALL");
        if (!name)
            name = NonEmptyEnv("LC_MEASUREMENT");
        if (!name)
            name = NonEmptyEnv("LANG");
        localeDecided = name && LocaleNameIsInch(name) ? 1 : 0;
    }
    return localeDecided != 0;
}

void HostEnvironment::SetLocaleIsInch(int value)
{
    localeOverride = value < 0 ? -1 : (value != 0 ? 1 : 0);
}

bool HostEnvironment::LocaleNameIsInch(std::string_view localeName)
{
    // language[_territory][.codeset][@modifier]
    std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    auto underscore = name.find('_');
    if (underscore == std::string_view::npos)
        return false; // "C", "POSIX", "" or a bare language: metric
    std::string_view territory = name.substr(underscore + 1);
    for (std::string_view inch : kInchTerritories)
        if (AsciiEqualNoCase(territory, inch))
            return true;
    return false;
}

} // namespace platform
