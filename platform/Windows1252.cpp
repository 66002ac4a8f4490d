/*
 * Converts between UTF-8 and the single-byte code page and maps its letter case through fixed
 * tables. Bytes outside 0x80–0x9F stand for the code point of the same value. The 32 bytes in that
 * range are looked up in kHighControls, and Unassigned decides whether the empty slots read as
 * U+FFFD or as their own control code. FromUtf8 decodes with NextCharacter and encodes with
 * ByteOf; ToUtf8 goes the other way through CharacterOf and AppendUtf8. The case functions share
 * one upper-case table built at compile time.
 */
#include "platform/Windows1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

// ByteOf never matches this value, so a U+FFFD in UTF-8 input has no byte in either mode.
constexpr char32_t kUnassigned = 0xFFFD;

// Bytes 0x80 to 0x9F; the other bytes are the Unicode characters of the same value.
constexpr char32_t kHighControls[32] = {
    0x20AC, kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned, // 88-8F
    kUnassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178, // 98-9F
};

using Unassigned = Windows1252::Unassigned;

char32_t CharacterOf(unsigned char byte, Unassigned unassigned)
{
    // Example: 0xE9 gives U+00E9; 0x81 gives U+FFFD, or U+0081 under Kept.
    if (byte < 0x80 || byte > 0x9F)
        return byte;
    const char32_t character = kHighControls[byte - 0x80];
    return character == kUnassigned && unassigned == Unassigned::Kept ? byte : character;
}

std::optional<unsigned char> ByteOf(char32_t character, Unassigned unassigned)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (unsigned i = 0; i < 32; ++i) {
        const bool kept = kHighControls[i] == kUnassigned && unassigned == Unassigned::Kept;
        // Under Kept, U+0081 finds slot 0x81 through its own code; under Replaced it finds nothing
        // and FromUtf8 fails.
        if ((kHighControls[i] == character && character != kUnassigned) || (kept && character == 0x80 + i))
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// Letters whose upper case is not 0x20 below them.
struct CasePair {
    unsigned char lower;
    unsigned char upper;
};
constexpr CasePair kOtherLetters[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};

constexpr std::array<char, 256> MakeUpperTable()
{
    std::array<char, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        // Bytes a to z and 0xE0 to 0xFE, except 0xF7, sit 0x20 above their capitals, so 0xE4 gives
        // 0xC4; other bytes map to themselves unless kOtherLetters overrides them.
        const bool shifted = (byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7);
        table[byte] = static_cast<char>(shifted ? byte - 0x20 : byte);
    }
    for (const CasePair& pair : kOtherLetters)
        table[pair.lower] = static_cast<char>(pair.upper);
    return table;
}

// Built at compile time, so ToUpper is a single table lookup.
constexpr std::array<char, 256> kUpper = MakeUpperTable();

// Decodes one UTF-8 sequence at pos and advances pos; nullopt on malformed input.
std::optional<char32_t> NextCharacter(std::string_view utf8, std::size_t& pos)
{
    // Requires pos < utf8.size(). A continuation byte (10xxxxxx) or a lead byte from 0xF8 up gives
    // length 0 and fails.
    auto lead = static_cast<unsigned char>(utf8[pos]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + static_cast<std::size_t>(length) > utf8.size())
        return std::nullopt;
    // Example: for C3 A9 the length is 2, the mask 0x7F >> 2 = 0x1F keeps 0x03, and 0x03 << 6 |
    // 0x29 gives 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(utf8[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = value << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000}; // no overlong forms
    // Rejects overlong forms such as C0 80 (0 < 0x80), code points beyond 0x10FFFF and UTF-16
    // surrogates; pos moves only on success.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += static_cast<std::size_t>(length);
    return value;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // At most three bytes are written, enough for every value CharacterOf returns, since none
    // exceeds U+FFFD.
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

bool Windows1252::FromUtf8(std::string_view utf8, std::string& out, Unassigned unassigned)
{
    // On failure, out keeps the bytes converted before the bad character.
    out.clear();
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        auto character = NextCharacter(utf8, pos);
        if (!character)
            return false;
        auto byte = ByteOf(*character, unassigned);
        if (!byte)
            return false;
        out.push_back(static_cast<char>(*byte));
    }
    return true;
}

std::string Windows1252::ToUtf8(std::string_view text, Unassigned unassigned)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, CharacterOf(static_cast<unsigned char>(c), unassigned));
    return out;
}

bool Windows1252::IsUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        // ASCII bytes skip the decoder; any other sequence must decode in full.
        if (static_cast<unsigned char>(text[pos]) < 0x80)
            ++pos;
        else if (!NextCharacter(text, pos))
            return false;
    }
    return true;
}

char Windows1252::ToUpper(char c)
{
    return kUpper[static_cast<unsigned char>(c)];
}

std::string Windows1252::Upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = ToUpper(c);
    return result;
}

bool Windows1252::EqualNoCase(std::string_view a, std::string_view b)
{
    // Case mapping keeps one byte per byte, so different lengths can never compare equal.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpper(a[i]) != ToUpper(b[i]))
            return false;
    return true;
}

} // namespace platform
