#pragma once
// Conversion between UTF-8 and the 8-bit code page the settings and message texts use
// (Windows-1252).

#include <string>
#include <string_view>

class Windows1252 {
public:
    // Converts UTF-8 text; false (out unspecified) when the text is not valid UTF-8 or
    // holds a character the code page cannot represent.
    static bool FromUtf8(std::string_view utf8, std::string& out);
    // Every byte has a character except the five unassigned ones (0x81, 0x8D, 0x8F,
    // 0x90, 0x9D), which become U+FFFD.
    static std::string ToUtf8(std::string_view text);
};
