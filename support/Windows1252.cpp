/*
 * Converts between UTF-8 and Windows-1252 one character at a time. Bytes 0x80 to 0x9F go through
 * kHighControls and every other byte stands for the character of its own value. ByteOf inverts
 * that mapping. FromUtf8 stops at the first malformed sequence or character that has no byte.
 * ToUtf8 cannot fail, because CharacterOf gives a character for every byte.
 */
#include "support/Windows1252.h"

#include <cstdint>
#include <optional>

namespace {

// ByteOf never maps this value back, so U+FFFD in UTF-8 input is refused.
constexpr char32_t kUnassigned = 0xFFFD;

// Bytes 0x80 to 0x9F; the other bytes are the Unicode characters of the same value.
constexpr char32_t kHighControls[32] = {
    0x20AC, kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned, // 88-8F
    kUnassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178, // 98-9F
};

char32_t CharacterOf(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

std::optional<unsigned char> ByteOf(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (unsigned i = 0; i < 32; ++i)
        if (kHighControls[i] == character && character != kUnassigned)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at pos and advances pos; nullopt on malformed input.
std::optional<char32_t> NextCharacter(std::string_view utf8, std::size_t& pos)
{
    auto lead = static_cast<unsigned char>(utf8[pos]);
    // A lead of 110xxxxx gives length 2, 1110xxxx gives 3 and 11110xxx gives 4. A continuation
    // byte, or a byte from 0xF8 up, gives 0 and fails. The caller must keep pos below utf8.size().
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + static_cast<std::size_t>(length) > utf8.size())
        return std::nullopt;
    // Example: for C3 A9 the length is 2 and the value starts as 0xC3 & 0x1F = 0x03. The next byte
    // makes it 0x03 << 6 | 0x29 = 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(utf8[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = value << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000}; // no overlong forms
    // This rejects overlong forms such as C0 80 (value 0, below 0x80), values above 0x10FFFF, and
    // surrogate halves.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += static_cast<std::size_t>(length);
    return value;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

bool Windows1252::FromUtf8(std::string_view utf8, std::string& out)
{
    out.clear();
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        auto character = NextCharacter(utf8, pos);
        // On failure, out keeps the bytes converted before the bad character.
        if (!character)
            return false;
        auto byte = ByteOf(*character);
        if (!byte)
            return false;
        out.push_back(static_cast<char>(*byte));
    }
    return true;
}

std::string Windows1252::ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, CharacterOf(static_cast<unsigned char>(c)));
    return out;
}
