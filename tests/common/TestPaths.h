#pragma once
// Folders and programs of the build the tests run in. Only TestPaths.cpp is compiled with
// them, so every other test object is the same in every checkout and build cache hits
// carry over between checkouts.

#include <string>

namespace test_paths {

std::string SourceDir();
std::string BuildInstallDir();
std::string SharedDataDir();
std::string PluginDir();
std::string MsgcPath();
std::string IniToolPath();
// Empty when the build has no file-selector library.
std::string FileDirSelectorPath();

// Copies the build's sample installation to target (a folder that does not exist yet) as it is
// laid out, without the settings a run of the host leaves in it (Cfg): running the setup from
// the build tree must not change what the tests start from.
void CopyFreshInstallation(const std::string& target);

} // namespace test_paths
