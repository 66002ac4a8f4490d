/*
 * Converts the packed settings colour, red in the low byte, to and from QColor, keeping the top
 * byte apart.
 */
#include "controls/ColorRef.h"

QColor ColorRef::ToQColor(std::uint32_t value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

std::uint32_t ColorRef::FromQColor(const QColor& color, std::uint32_t keep)
{
    const QColor rgb = color.toRgb();
    const auto channel = [](int value) { return static_cast<std::uint32_t>(value & 0xFF); };
    // Example: keep 0x80123456 with pure red gives 0x800000FF; only the top byte of keep survives.
    return (keep & ~kColorBits) | channel(rgb.red()) | channel(rgb.green()) << 8 | channel(rgb.blue()) << 16;
}

QString ColorRef::Name(std::uint32_t value)
{
    return ToQColor(value).name(QColor::HexRgb).toUpper();
}
