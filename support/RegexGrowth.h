#pragma once
// How a POSIX extended regular expression grows inside the system's regcomp. The engine copies
// the repeated part for every "+" and every count of an interval ("x++++" holds 16 copies of x,
// "(x{99}){99}" 9801), and its closure computation turns exponential when repetitions nest
// deeply over parts that may match nothing ("b?*{,9}{,9}" runs for minutes, "x{0,2}" stacked
// sixteen times overflows its stack). Expressions that would grow like that are refused before
// they reach the engine.

#include <cstddef>
#include <string_view>

struct RegexGrowth {
    std::size_t expandedSize = 0; // estimated nodes after expansion, saturating at a large value
    int repetitionDepth = 0;      // most repetition operators applied one over another
};

RegexGrowth MeasureRegexGrowth(std::string_view expression);
