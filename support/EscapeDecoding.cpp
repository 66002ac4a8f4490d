#include "support/EscapeDecoding.h"

#include "support/GString.h"

namespace {

constexpr int kDefaultLimit = 256;
constexpr int kLargestLimit = 16383;
constexpr unsigned kLargestCode = 255;

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Step {
    std::string bytes;     // what the step yields (a backslash step may yield two bytes)
    std::size_t consumed;  // characters of the text it used
    bool escape;
};

// One letter after a backslash: the three C-style letters, else the letter itself.
char SingleLetterCode(char letter)
{
    switch (GString::ToUpper(letter)) {
    case 'N': return '\n';
    case 'R': return '\r';
    case 'T': return '\t';
    default: return letter;
    }
}

bool LookUpControlName(std::string_view name, unsigned char& code)
{
    for (const ControlCharacterName& entry : kControlCharacterNames) {
        if (GString::EqualNoCase(name, entry.name)) {
            code = entry.code;
            return true;
        }
    }
    return false;
}

// text[0] is the backslash, text[1] a letter.
Step DecodeLetters(std::string_view text)
{
    std::size_t run = 1;
    while (1 + run < text.size() && IsLetter(text[1 + run]))
        ++run;
    if (run == 1)
        return {std::string(1, SingleLetterCode(text[1])), 2, true};

    std::size_t nameLength = run;
    // "DC" is the only name that ends in a digit.
    if (run == 2 && GString::EqualNoCase(text.substr(1, 2), "DC") && text.size() > 3
        && text[3] >= '0' && text[3] <= '4')
        nameLength = 3;
    unsigned char code = 0;
    if (nameLength <= 4 && LookUpControlName(text.substr(1, nameLength), code))
        return {std::string(1, static_cast<char>(code)), 1 + nameLength, true};
    return {std::string(1, text[1]), 2, true};
}

// text[0] is the backslash, text[1] a digit. Takes the longest of the whole run, three or two
// digits whose value is a byte.
Step DecodeDigits(std::string_view text)
{
    std::size_t run = 0;
    unsigned value = 0;
    bool tooLarge = false;
    while (1 + run < text.size() && IsDigit(text[1 + run])) {
        value = value * 10 + unsigned(text[1 + run] - '0');
        if (value > kLargestCode) {
            tooLarge = true;
            value = kLargestCode + 1; // keeps the sum from overflowing on long runs
        }
        ++run;
    }
    if (tooLarge) {
        // The run has at least three digits here.
        unsigned three = unsigned(text[1] - '0') * 100 + unsigned(text[2] - '0') * 10
                         + unsigned(text[3] - '0');
        if (three <= kLargestCode) {
            run = 3;
            value = three;
        } else {
            run = 2;
            value = unsigned(text[1] - '0') * 10 + unsigned(text[2] - '0');
        }
    }
    return {std::string(1, static_cast<char>(value)), 1 + run, true};
}

Step DecodeBackslash(std::string_view text)
{
    if (text.size() == 1)
        return {"\\", 1, false};
    if (IsLetter(text[1]))
        return DecodeLetters(text);
    if (IsDigit(text[1]))
        return DecodeDigits(text);
    return {std::string{'\\', text[1]}, 2, false};
}

} // namespace

std::string DecodeEscapes(std::string_view text, bool keepSpaces, int size)
{
    const std::size_t limit = (size >= 1 && size <= kLargestLimit) ? std::size_t(size) : kDefaultLimit;
    const std::size_t room = limit - 1;
    std::string bytes;
    bool previousWasEscape = false;
    std::size_t pos = 0;
    while (pos < text.size() && bytes.size() < room) {
        const char c = text[pos];
        if (c == ' ') {
            if (keepSpaces && !previousWasEscape)
                bytes.push_back(' ');
            previousWasEscape = false;
            ++pos;
        } else if (c != '\\') {
            bytes.push_back(c);
            previousWasEscape = false;
            ++pos;
        } else {
            Step step = DecodeBackslash(text.substr(pos));
            bytes.append(step.bytes, 0, room - bytes.size());
            previousWasEscape = step.escape;
            pos += step.consumed;
        }
    }
    return bytes;
}
