/*
 * Copies the sign, digits and separator into a fixed buffer in the one form std::from_chars
 * accepts, then converts it there, so the process locale never takes part. Digits beyond the cap
 * and any trailing text are dropped.
 */
#include "support/ParseDecimal.h"

#include "support/GString.h"

#include <charconv>

namespace {
constexpr int kMaxDigits = 254;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

double ParseDecimal(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && GString::IsSpace(text[pos]))
        ++pos;

    // Normalised copy: sign, digits, '.', digits. Plain std::from_chars then reads it
    // without consulting the locale.
    char number[kMaxDigits + 4];
    // The buffer has room for a sign, 254 digits, the dot and one spare byte.
    std::size_t length = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        if (text[pos] == '-')
            number[length++] = '-';
        ++pos;
    }
    int digits = 0;
    // The digit count is shared with the fraction, so the cap covers all digits together; the copy
    // stops at the cap and the rest of the text is ignored.
    while (pos < text.size() && IsDigit(text[pos]) && digits < kMaxDigits) {
        number[length++] = text[pos++];
        ++digits;
    }
    // A comma is taken as the separator but written as '.', which is all from_chars understands.
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        number[length++] = '.';
        while (pos < text.size() && IsDigit(text[pos]) && digits < kMaxDigits) {
            number[length++] = text[pos++];
            ++digits;
        }
    }
    // A lone sign or separator, such as "-" or ",", has no digits and reads as 0.
    if (digits == 0)
        return 0.0;

    double value = 0.0;
    const char* begin = number;
    // from_chars accepts no leading '+' and needs a digit before '.'.
    std::string_view view(number, length);
    std::string fixed;
    std::size_t dot = view.find('.');
    bool negative = !view.empty() && view[0] == '-';
    // This fires only when the dot comes straight after the optional sign: ".5" becomes "0.5" and
    // "-,25" becomes "-0.25".
    if (dot == (negative ? 1u : 0u)) {
        fixed.assign(view.substr(0, dot));
        fixed += '0';
        fixed.append(view.substr(dot));
        view = fixed;
        begin = fixed.data();
    }
    // At most 254 digits stay well inside the double range, so the conversion result is not
    // checked.
    std::from_chars(begin, begin + view.size(), value, std::chars_format::fixed);
    return value;
}
