#pragma once
// Colours as the settings store them: one 32-bit value with red in the low byte, then green
// and blue; the top byte belongs to the setting (option bits, opacity) and is not a colour.

#include <QColor>

#include <cstdint>

class ColorRef {
public:
    static constexpr std::uint32_t kColorBits = 0x00FFFFFF;

    // The colour of the low 24 bits, opaque.
    static QColor ToQColor(std::uint32_t value);
    // color in the low 24 bits, the top byte taken from keep.
    static std::uint32_t FromQColor(const QColor& color, std::uint32_t keep = 0);
    // The colour of the low 24 bits as the user reads it: "#RRGGBB".
    static QString Name(std::uint32_t value);
};
