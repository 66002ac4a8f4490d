#pragma once
// Path text rules of the settings code. Inside the program a path uses '/'; the settings
// files and the format strings of the program may use '\' as well, so both count as a
// separator.

#include <string>
#include <string_view>

// The path with every '\' or '/' turned into '/'; trailing white space, separators and
// double quotes removed; leading white space and double quotes removed; every run of
// separators collapsed into one, except that a leading run stays a pair (a network path
// on the system these files come from; on POSIX the file layer reads it as one '/').
std::string NormalizePath(std::string_view path);

// base and relative joined with exactly one separator between them (a relative part that
// already starts with a separator is appended directly), normalised. An empty relative
// part gives the normalised base.
std::string JoinPath(std::string_view base, std::string_view relative);

inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }
