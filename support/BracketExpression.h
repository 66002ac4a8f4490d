#pragma once
// Bracket expressions of POSIX extended regular expressions, scanned the way the system's
// regcomp reads them, so that code rewriting or analysing an expression agrees with the engine
// on where a bracket expression ends.

#include <cstddef>
#include <string_view>

// expression[open] is '['. Returns the index just past the closing ']', or npos when the
// bracket expression does not close. A ']' right after "[" or "[^" is a member; "[:", "[="
// and "[." open a class, equivalence class or collating element that runs to ":]", "=]" or ".]".
std::size_t BracketExpressionEnd(std::string_view expression, std::size_t open);
