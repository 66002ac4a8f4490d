#pragma once
// Conversion between UTF-8 and the 8-bit code page the settings and message texts use
// (Windows-1252), and the code page's letter case.

#include <string>
#include <string_view>

namespace platform {

class Windows1252 {
public:
    // What the five bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D) are in UTF-8.
    enum class Unassigned {
        Replaced, // U+FFFD, for text shown to people
        Kept,     // the control character of the same number, so that the bytes come back
                  // unchanged (file names)
    };

    // Converts UTF-8 text; false (out unspecified) when the text is not valid UTF-8 or
    // holds a character the code page cannot represent.
    static bool FromUtf8(std::string_view utf8, std::string& out,
                         Unassigned unassigned = Unassigned::Replaced);
    static std::string ToUtf8(std::string_view text, Unassigned unassigned = Unassigned::Replaced);
    // Whether text is well-formed UTF-8 (plain ASCII is).
    static bool IsUtf8(std::string_view text);

    // The code page's upper case: a to z, the accented letters (ä to Ä, š to Š, œ to Œ,
    // ž to Ž, ÿ to Ÿ); ß, µ and ƒ have no upper case in the code page and stay.
    static char ToUpper(char c);
    static std::string Upper(std::string_view text);
    // Equal when upper-cased as above.
    static bool EqualNoCase(std::string_view a, std::string_view b);
};

} // namespace platform
