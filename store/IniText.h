#pragma once
// The text algorithms of the INI files, on a buffer that holds the file's content followed
// by two NUL bytes (the NULs stop every scan without bounds checks at each step).
// IniFile adds the file handling around them; WriteIniValue uses them with its own limits.

#include <cstddef>
#include <string>
#include <string_view>

enum class IniWriteMode {
    Set,          // write the value
    SetIfMissing, // write only when the key line is missing (a default being written back)
    SetInSection, // write the value, but only into a section that exists (a write without a value)
    Correct,      // replace the value only while it still reads as the value the caller
                  // found (a typed read correcting it); insert it when the line is missing
};

class IniText {
public:
    static constexpr std::size_t npos = std::string::npos;
    static constexpr std::size_t kBannerLength = 79;

    // How long names may get when written.
    struct Limits {
        std::size_t sectionName; // cut for the banner and the header
        std::size_t keyName;     // cut for a new key line
    };
    static constexpr Limits kFileLimits{63, 1017};
    static constexpr Limits kValueLimits{127, 123};

    using Mode = IniWriteMode;
    // Typed reads see at most this much of a value.
    static constexpr std::size_t kTypedReadLimit = 1023;
    static constexpr std::size_t kQuotedLimit = 16383;

    struct KeyLine {
        std::size_t keyStart = npos; // first byte of the key
        std::size_t equals = npos;   // the '='
        std::size_t valueEnd = npos; // the first CR or LF after the '=' (or the end), when known
    };

    // Turns raw file bytes into a buffer: NULs become spaces, two NULs are appended.
    // A file of fewer than 2 bytes counts as empty.
    static void MakeBuffer(std::string& buffer, std::string_view content);
    // The same in place, on raw file bytes read into buffer.
    static void MakeBuffer(std::string& buffer);
    static std::size_t ContentSize(const std::string& buffer) { return buffer.size() - 2; }

    // Offset of the first byte after the ']' of the first header of the section, or npos.
    static std::size_t FindSection(const std::string& buffer, std::string_view name);
    // The body start when the '[' at bracket opens a header of the section, else npos
    // (whether the bracket stands first on its line is the caller's check).
    static std::size_t HeaderBodyStart(const std::string& buffer, std::size_t bracket,
                                       std::string_view name);
    // The first line of key in the section body starting at bodyStart.
    static KeyLine FindKey(const std::string& buffer, std::size_t bodyStart, std::string_view key);
    // The value of a key line with the reader's rules (trimmed, outer quotes removed).
    static std::string_view ValueOf(const std::string& buffer, const KeyLine& line);
    // What stands after the '=' up to the line end, trimmed: what a write compares with.
    static std::string_view StoredValue(const std::string& buffer, const KeyLine& line);

    // Applies one write. key == nullptr deletes the section; value == nullptr with a missing
    // section does nothing. Returns whether the text changed; bodyStartOut receives the body
    // start of the section when a key was written into a section that already existed
    // (npos otherwise), so the caller can remember it. knownBodyStart, when given, is the
    // section's body start as found before on the same text (saves the scan).
    static bool Write(std::string& buffer, std::string_view section, const char* key,
                      const char* value, Mode mode, const Limits& limits,
                      std::size_t* bodyStartOut = nullptr, std::string_view expected = {},
                      std::size_t knownBodyStart = npos);

    // The text as the string writer stores it: CR and LF removed, and enclosed in double
    // quotes when it begins or ends with white space or a quote, so that the reader's
    // quote rule gives it back (the quoted form cut to 16383 characters).
    static std::string Quoted(std::string_view text);

    // The banner, header and key line that a new section gets (without the leading CR LF).
    static std::string NewSectionText(std::string_view section, std::string_view key,
                                      std::string_view value, const Limits& limits);
    static std::string NewKeyLine(std::string_view key, std::string_view value,
                                  const Limits& limits);

    // True when the character at pos is preceded only by white space back to the previous
    // LF (or the start of the text).
    static bool StartsLine(const char* text, std::size_t pos);
};
