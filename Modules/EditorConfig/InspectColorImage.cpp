/*
 * Draws the row image of a backplot colour and works out the two opaque colours a translucent
 * value shows as. Make fills the image black. It then paints the four checker squares with the
 * value itself when its top byte is 255, else with OverBlack and OverWhite, which both pass each
 * channel through MapChannels.
 */
#include "Modules/EditorConfig/InspectColorImage.h"

#include <QPainter>

namespace {

constexpr std::uint32_t kOpaque = 0xFF;

std::uint32_t Opacity(std::uint32_t value)
{
    return value >> 24;
}

// Each of the three channels of value through blend, as an opaque colour.
template <typename Blend>
std::uint32_t MapChannels(std::uint32_t value, Blend blend)
{
    // The result's top byte is always opaque, and the loop rebuilds only the low three channels.
    std::uint32_t result = kOpaque << 24;
    for (int shift = 0; shift < 24; shift += 8)
        result |= (blend((value >> shift) & 0xFF) & 0xFF) << shift;
    return result;
}

QColor ToQColor(std::uint32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

std::uint32_t InspectColorImage::OverBlack(std::uint32_t value)
{
    const std::uint32_t opacity = Opacity(value);
    return MapChannels(value, [opacity](std::uint32_t channel) { return channel * opacity / 255; });
}

std::uint32_t InspectColorImage::OverWhite(std::uint32_t value)
{
    const std::uint32_t clear = 255 - Opacity(value);
    // Example: channel 100 at opacity 128 gives clear 127 and 100 + 155 * 127 / 255 = 177 over
    // white, while OverBlack gives 100 * 128 / 255 = 50.
    return MapChannels(value, [clear](std::uint32_t channel) { return channel + (255 - channel) * clear / 255; });
}

QImage InspectColorImage::Make(std::uint32_t value)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::black); // the frame
    const bool opaque = Opacity(value) == kOpaque;
    const QColor dark = ToQColor(opaque ? value : OverBlack(value));
    const QColor light = ToQColor(opaque ? value : OverWhite(value));
    QPainter painter(&image);
    constexpr int kFirst = 1;
    // Squares start at 1 and 8 and each is 7 wide, so columns and rows 0 and 15 stay black as the
    // one-pixel frame.
    constexpr int kSecond = kFirst + kSquare;
    painter.fillRect(kFirst, kFirst, kSquare, kSquare, dark);
    painter.fillRect(kSecond, kSecond, kSquare, kSquare, dark);
    painter.fillRect(kSecond, kFirst, kSquare, kSquare, light);
    painter.fillRect(kFirst, kSecond, kSquare, kSquare, light);
    return image;
}
