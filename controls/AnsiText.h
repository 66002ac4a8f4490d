#pragma once
// The 8-bit boundary: settings, records and message texts hold Windows-1252 bytes; Qt holds
// QString. Every control converts here when it reads or writes its 8-bit value.
//
// The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// C1 control characters of the same value (U+0081 ...), as the system's own conversion does,
// so that every byte survives a round trip. A character the code page cannot hold becomes '?'.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class AnsiText {
public:
    static QString ToQString(std::string_view bytes);
    // At most maxBytes bytes (one per character, surrogate pairs give one '?').
    static std::string FromQString(const QString& text, std::size_t maxBytes = std::string::npos);

    // Text n of the host's message table; "" while no table is bound.
    static QString Message(std::uint32_t n);
    // Text n, or fallback while no table is bound or the table has no text n.
    static QString Message(std::uint32_t n, const char* fallback);

    // Removes the mnemonic marks of a window text: "&x" shows x, "&&" shows "&".
    static QString WithoutMnemonics(const QString& text);
    // Removes every "&", as the caption operations do when asked to.
    static QString WithoutAmpersands(QString text);
};
