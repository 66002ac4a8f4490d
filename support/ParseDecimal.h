#pragma once
#include <string_view>

// Reads a decimal number that may use '.' or ',' as the decimal separator:
// optional white space, an optional sign, up to 254 digits in all (before and after
// the separator). Anything after that, an exponent included, is ignored. Text that
// holds no number reads as 0. The result does not depend on the process locale.
double ParseDecimal(std::string_view text);
