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

} // namespace test_paths
