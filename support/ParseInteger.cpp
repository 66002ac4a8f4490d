/*
 * Skips leading white space, reads an optional sign and the following digits into a wider integer,
 * and saturates to the 32-bit range.
 */
#include "support/ParseInteger.h"

#include "support/GString.h"

#include <climits>

std::int32_t ParseInteger(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && GString::IsSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    constexpr long long kLargestMagnitude = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = GString::Clamp<long long>(value * 10 + (text[pos] - '0'), 0, kLargestMagnitude);
    if (negative)
        value = -value;
    return static_cast<std::int32_t>(GString::Clamp<long long>(value, INT_MIN, INT_MAX));
}
