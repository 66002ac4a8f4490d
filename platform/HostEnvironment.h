#pragma once
// What the settings code asks of the system about the running program and its user.

#include <string>
#include <string_view>

namespace platform {

class HostEnvironment {
public:
    // Full path of the host executable ("/opt/velmo/VELMOEdit"). Defaults to
    // /proc/self/exe; the host and tests may set another.
    static std::string ExecutablePath();
    static void SetExecutablePath(std::string_view path);
    // The executable's folder without a trailing separator.
    static std::string ExecutableFolder();
    // The executable's file name only.
    static std::string ExecutableName();

    // Per-user application-data folder: $XDG_CONFIG_HOME, else $HOME/.config. Created when
    // missing. Empty when neither can be found or created. Tests may override it.
    static std::string AppDataFolder();
    static void SetAppDataFolder(std::string_view path); // empty: back to the environment

    // True when the user's locale measures in inches (decided from LC_ALL,
    // LC_MEASUREMENT, LANG in that order; once per process unless overridden).
    static bool LocaleIsInch();
    static void SetLocaleIsInch(int value); // 1 inch, 0 metric, -1 back to the locale
    // The decision for one locale name such as "en_US.UTF-8"; exposed for tests.
    static bool LocaleNameIsInch(std::string_view localeName);
};

} // namespace platform
