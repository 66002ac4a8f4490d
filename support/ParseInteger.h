#pragma once
#include <cstdint>
#include <string_view>

// Reads a decimal integer the way the C library's atoi does: leading white space, an
// optional sign, then digits up to the first other character. Text that holds no number
// reads as 0. Unlike atoi it saturates at the 32-bit bounds instead of overflowing.
std::int32_t ParseInteger(std::string_view text);
