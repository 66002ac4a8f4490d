/*
 * Returns the build's folders and tool paths from compile-time definitions, each an empty string
 * when the test program is built without that definition, and copies the build's sample
 * installation for a test to start from.
 */
#include "tests/common/TestPaths.h"

#include <filesystem>

// Each test program is compiled with the definitions it needs; the others stay empty.
#ifndef EC_SOURCE_DIR
#define EC_SOURCE_DIR ""
#endif
#ifndef EC_BUILD_INSTALL_DIR
#define EC_BUILD_INSTALL_DIR ""
#endif
#ifndef EC_SHARED_DATA_DIR
#define EC_SHARED_DATA_DIR ""
#endif
#ifndef EC_TEST_PLUGIN_DIR
#define EC_TEST_PLUGIN_DIR ""
#endif
#ifndef EC_MSGC_PATH
#define EC_MSGC_PATH ""
#endif
#ifndef EC_INI_PATH
#define EC_INI_PATH ""
#endif
#ifndef EC_FILEDIRSELECTOR_PATH
#define EC_FILEDIRSELECTOR_PATH ""
#endif

namespace test_paths {

// Each call builds a new string from the macro, so an empty result always means the definition was
// absent for this program.
std::string SourceDir() { return EC_SOURCE_DIR; }
std::string BuildInstallDir() { return EC_BUILD_INSTALL_DIR; }
std::string SharedDataDir() { return EC_SHARED_DATA_DIR; }
std::string PluginDir() { return EC_TEST_PLUGIN_DIR; }
std::string MsgcPath() { return EC_MSGC_PATH; }
std::string IniToolPath() { return EC_INI_PATH; }
std::string FileDirSelectorPath() { return EC_FILEDIRSELECTOR_PATH; }

void CopyFreshInstallation(const std::string& target)
{
    namespace fs = std::filesystem;
    // Without an overwrite option, a file already present under target makes this throw
    // std::filesystem::filesystem_error.
    fs::copy(BuildInstallDir(), target, fs::copy_options::recursive);
    // Cfg is removed from the copy only, after copying, so the build tree keeps its own settings;
    // remove_all does nothing when no Cfg was copied.
    fs::remove_all(fs::path(target) / "Cfg");
}

} // namespace test_paths
