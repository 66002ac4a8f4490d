#pragma once
// How large a POSIX extended regular expression grows inside the system's regcomp, which copies
// the repeated part for every "+" and every count of an interval: "x++++" holds 16 copies of x,
// "(x{99}){99}" 9801. Stacked repetitions grow without bound (a 30-character pattern can take
// gigabytes), so expressions past a sane size are refused before they reach the engine.

#include <cstddef>
#include <string_view>

// An estimate of the number of nodes after expansion, saturating at a large value.
std::size_t ExpandedRegexSize(std::string_view expression);
