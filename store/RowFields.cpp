/*
 * Splits a separator-delimited row into fields and reads unsigned numbers from them; Next moves
 * rest_ forward one field at a time, and Rest returns the unterminated tail once Next fails.
 */
#include "store/RowFields.h"

#include "support/GString.h"

#include <limits>

namespace {

// Skips white space and a sign; returns the magnitude of the digits that follow, saturated
// at limit, and whether a minus sign stood in front.
std::uint64_t Magnitude(std::string_view text, std::uint64_t limit, bool& negative)
{
    std::size_t pos = 0;
    while (pos < text.size() && GString::IsSpace(text[pos]))
        ++pos;
    negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    std::uint64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        // ToUnsigned passes one above the 32-bit maximum as limit, so value stays at most 2^32,
        // value * 10 cannot overflow 64 bits, and a saturated result still shows the overflow.
        if (value > limit)
            value = limit;
    }
    return value;
}

} // namespace

bool RowFields::Next(std::string_view& field)
{
    std::size_t end = rest_.find(separator_);
    if (end == std::string_view::npos) {
        field = {};
        // rest_ is left as it was, so for "255:12:G01" with ':' Next yields "255" and "12", then
        // fails and Rest gives "G01".
        return false;
    }
    field = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return true;
}

std::uint32_t RowFields::ToUnsigned(std::string_view text)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    bool negative = false;
    std::uint64_t magnitude = Magnitude(text, kMax + 1, negative);
    if (magnitude > kMax)
        return static_cast<std::uint32_t>(kMax);
    std::uint32_t value = static_cast<std::uint32_t>(magnitude);
    // Negation is modulo 2^32, so "-1" gives 4294967295; an out-of-range magnitude returns the
    // maximum before any sign is applied, so "-5000000000" gives the maximum too.
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}
