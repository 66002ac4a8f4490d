#pragma once
// Paths below the configuration root. The first call decides the root (InstallPaths).

#include <cstddef>
#include <string>
#include <string_view>

// The formatted part of a path is cut to this many characters.
inline constexpr std::size_t kMakePathFormattedMax = 1024;
// Bytes the out buffer of MakePath must hold: a root of up to 1024 characters, a
// separator, the formatted part and the terminating NUL. A longer result is cut.
inline constexpr std::size_t kMakePathSize = 1024 + 1 + kMakePathFormattedMax + 1;

// Writes into out (kMakePathSize bytes) the path of format, formatted like printf, below
// the configuration root, and returns out. A format that starts with "Types" or with a
// separator and "Types" names the machine-type folder, which GLOBAL/TYPESDIR of the global
// settings file may move elsewhere.
char* MakePath(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The same for a path whose arguments are already filled in (no length limit).
std::string MakePath(std::string_view formatted);
