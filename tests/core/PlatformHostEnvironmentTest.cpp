/*
 * Tests the static HostEnvironment queries: the executable path and its split into folder and
 * name, the application data folder taken from XDG_CONFIG_HOME and then HOME and created on
 * demand, and the test that decides whether a locale measures in inches. These settings are
 * process-wide, so tests clear overrides with SetExecutablePath("") or SetAppDataFolder("") before
 * relying on the value derived from the environment. ScopedEnv puts back every variable a test
 * changes, so later tests see the original environment.
 */
#include "platform/HostEnvironment.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using platform::HostEnvironment;

namespace {

// Sets or clears an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    // The previous value is saved before anything changes. A null value unsets the variable, while
    // an empty string sets it to empty; the tests treat these two cases differently.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restores the state seen at construction: a variable that was absent is unset again, not left
    // empty.
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the caller's pointer is kept, so the name must outlive the object; string literals are
    // passed here.
    const char* name_;
    std::optional<std::string> old_;
};

bool IsDirectory(const std::string& path)
{
    struct stat st {};
    // A missing path or a regular file gives false.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

TEST(PlatformHostEnvironment, ExecutablePathDefaultsToProcSelfExe)
{
    // An empty path clears any override, so the value falls back to the link target of
    // /proc/self/exe.
    HostEnvironment::SetExecutablePath("");
    char buffer[4096];
    // readlink does not add a terminating NUL, so exactly n bytes form the string.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    const std::string self(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(HostEnvironment::ExecutablePath(), self);
    EXPECT_EQ(HostEnvironment::ExecutableFolder() + "/" + HostEnvironment::ExecutableName(), self);
    // This holds only while the test binary is built under the name core_tests.
    EXPECT_EQ(HostEnvironment::ExecutableName(), "core_tests");
}

TEST(PlatformHostEnvironment, ExecutablePathCanBeSet)
{
    HostEnvironment::SetExecutablePath("/opt/velmo/VELMOEdit");
    EXPECT_EQ(HostEnvironment::ExecutablePath(), "/opt/velmo/VELMOEdit");
    EXPECT_EQ(HostEnvironment::ExecutableFolder(), "/opt/velmo");
    EXPECT_EQ(HostEnvironment::ExecutableName(), "VELMOEdit");
    // For a path directly under the root, the folder is "/" rather than an empty string.
    HostEnvironment::SetExecutablePath("/VELMOEdit");
    EXPECT_EQ(HostEnvironment::ExecutableFolder(), "/");
    EXPECT_EQ(HostEnvironment::ExecutableName(), "VELMOEdit");
    HostEnvironment::SetExecutablePath("");
    // Clearing the override brings back the process's real path.
    EXPECT_NE(HostEnvironment::ExecutablePath(), "/VELMOEdit");
}

TEST(PlatformHostEnvironment, AppDataFolderComesFromXdgThenHomeAndIsCreated)
{
    TempDir dir;
    // With the override cleared, each AppDataFolder call below reads the current environment.
    HostEnvironment::SetAppDataFolder("");
    {
        // An absolute XDG_CONFIG_HOME is used as given and created, together with its missing
        // parent "xdg".
        ScopedEnv xdg("XDG_CONFIG_HOME", (dir.path() + "/xdg/config").c_str());
        EXPECT_EQ(HostEnvironment::AppDataFolder(), dir.path() + "/xdg/config");
        EXPECT_TRUE(IsDirectory(dir.path() + "/xdg/config"));
    }
    {
        // A relative XDG_CONFIG_HOME is ignored, and HOME + "/.config" is used instead.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", (dir.path() + "/home").c_str());
        EXPECT_EQ(HostEnvironment::AppDataFolder(), dir.path() + "/home/.config");
        EXPECT_TRUE(IsDirectory(dir.path() + "/home/.config"));
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "");
        // A trailing slash on HOME gives no doubled slash: "<dir>/home2/" yields
        // "<dir>/home2/.config".
        ScopedEnv home("HOME", (dir.path() + "/home2/").c_str());
        EXPECT_EQ(HostEnvironment::AppDataFolder(), dir.path() + "/home2/.config");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        std::string folder = HostEnvironment::AppDataFolder(); // from the password database
        // The password database may have no home folder, so only a nonempty result is checked;
        // substr(size - 8) takes the eight characters of "/.config".
        if (!folder.empty()) {
            EXPECT_EQ(folder.substr(folder.size() - 8), "/.config");
        }
    }
    {
        // A regular file stands where a parent folder is needed, so creation fails and the result
        // is empty.
        dir.Write("file", "not a folder");
        ScopedEnv xdg("XDG_CONFIG_HOME", (dir.path() + "/file/config").c_str());
        EXPECT_EQ(HostEnvironment::AppDataFolder(), "");
    }
}

TEST(PlatformHostEnvironment, AppDataFolderOverride)
{
    TempDir dir;
    ScopedEnv xdg("XDG_CONFIG_HOME", (dir.path() + "/xdg").c_str());
    // The override takes precedence over XDG_CONFIG_HOME and is also created.
    HostEnvironment::SetAppDataFolder(dir.path() + "/override");
    EXPECT_EQ(HostEnvironment::AppDataFolder(), dir.path() + "/override");
    EXPECT_TRUE(IsDirectory(dir.path() + "/override"));
    HostEnvironment::SetAppDataFolder("");
    EXPECT_EQ(HostEnvironment::AppDataFolder(), dir.path() + "/xdg");
}

TEST(PlatformHostEnvironment, LocaleNamesThatMeasureInInches)
{
    // Only the region after the underscore decides. The match ignores case ("en_us"), the codeset
    // and an "@" modifier, and the language ("my", "ch").
    for (const char* name : {"en_US.UTF-8", "en_US", "es_US.utf8", "en_us", "en_US@euro",
                             "en_LR.UTF-8", "my_MM.UTF-8", "es_PR.UTF-8", "en_GU", "en_VI",
                             "en_AS", "en_MP", "en_UM", "ch_GU.ISO-8859-1"})
        EXPECT_TRUE(HostEnvironment::LocaleNameIsInch(name)) << name;
    // These are rejected: no region, a region not in the list, a three-letter region ("en_USA"),
    // and an empty language or region.
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "en", "de_DE.UTF-8", "en_GB.UTF-8",
                             "en_CA.UTF-8", "fr_FR@euro", "en_AU", "en_USA", "_", "en_"})
        EXPECT_FALSE(HostEnvironment::LocaleNameIsInch(name)) << name;
}

TEST(PlatformHostEnvironment, LocaleIsInchCanBeOverridden)
{
    // The answer derived from the locale is captured before any override is set.
    const bool fromLocale = HostEnvironment::LocaleIsInch();
    // 1 forces inches, 0 forces metric, and -1 removes the override.
    HostEnvironment::SetLocaleIsInch(1);
    EXPECT_TRUE(HostEnvironment::LocaleIsInch());
    HostEnvironment::SetLocaleIsInch(0);
    EXPECT_FALSE(HostEnvironment::LocaleIsInch());
    HostEnvironment::SetLocaleIsInch(-1);
    EXPECT_EQ(HostEnvironment::LocaleIsInch(), fromLocale);
    // Decided once per process: changing the environment later does not change it.
    ScopedEnv all("LC_ALL", fromLocale ? "de_DE.UTF-8" : "en_US.UTF-8");
    EXPECT_EQ(HostEnvironment::LocaleIsInch(), fromLocale);
}
