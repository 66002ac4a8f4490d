#pragma once
// String helpers used throughout the settings code. Text is 8-bit (Windows-1252);
// every comparison here folds ASCII letters only, as the settings files do.

#include <cstddef>
#include <string>
#include <string_view>

class GString {
public:
    // Copies at most size - 1 bytes of src into dest and always terminates (when size > 0).
    // Returns the number of bytes copied.
    static std::size_t CopyBounded(char* dest, std::string_view src, std::size_t size);

    static bool IsSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }
    static char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

    // White space removed at both ends.
    static std::string_view Trim(std::string_view text);
    static std::string TrimCopy(std::string_view text) { return std::string(Trim(text)); }
    static void TrimInPlace(std::string& text);

    // Splits off the next item of a comma-separated list: returns it trimmed and
    // advances list past the comma (to empty after the last item).
    static std::string_view NextListItem(std::string_view& list);

    static bool EqualNoCase(std::string_view a, std::string_view b);
    // <0, 0, >0 like strcmp, ASCII case folded.
    static int CompareNoCase(std::string_view a, std::string_view b);
    static bool StartsWithNoCase(std::string_view text, std::string_view prefix);
    // Position of the first occurrence of needle in haystack, or npos.
    static std::size_t FindNoCase(std::string_view haystack, std::string_view needle);

    static void UpperInPlace(std::string& text);
    static void UpperInPlace(char* text);
    static std::string Upper(std::string_view text);

    // Locale-independent "%.*f" (a full stop whatever the process locale).
    static std::string FormatFixed(double value, int decimals);

    template <typename T>
    static T Clamp(T value, T low, T high)
    {
        return value < low ? low : (value > high ? high : value);
    }
};
