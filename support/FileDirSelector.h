#pragma once
// The contract of the folder-selection plug-in "FileDirSelector", shared by the library
// that loads it (GDll::SelectFolder) and the plug-in itself. Free of Qt.

#include <cstddef>

extern "C" {

// Shows a folder picker that starts at the folder in path and writes the chosen folder
// back into path (a buffer of kSelectDirectoryBufferSize bytes). Returns 1 when a folder
// was chosen; any other value leaves path unchanged. The three integers are reserved
// (the callers pass 0, 1, 0).
typedef int (*EcSelectDirectoryFunction)(char* path, int reserved1, int reserved2, int reserved3);

} // extern "C"

constexpr char kFileDirSelectorLibrary[] = "FileDirSelector.dll";
constexpr char kSelectDirectoryFunction[] = "SelectDirectory";
constexpr std::size_t kSelectDirectoryBufferSize = 1025;
