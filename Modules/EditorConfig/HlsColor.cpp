/*
 * Converts packed colours, with red in the low byte, then green, then blue, to hue, lightness and
 * saturation, each on a 0 to 255 scale, and back again. The way back keeps the top byte of a given
 * value. Shifted moves a component toward 255 or toward 0 by a percentage.
 */
#include "Modules/EditorConfig/HlsColor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kByteMax = 255.0;
constexpr std::uint32_t kTopByte = 0xFF000000;

double Channel(std::uint32_t value, int shift)
{
    return static_cast<double>((value >> shift) & 0xFF);
}

std::uint32_t ToByte(double unit)
{
    // Clamps a 0 to 1 value into range, scales it to a byte and rounds to the nearest integer.
    return static_cast<std::uint32_t>(std::lround(std::clamp(unit, 0.0, 1.0) * kByteMax));
}

// One channel of the HLS-to-RGB conversion; hue in sixths of the circle (0 to 6).
double HueToChannel(double p, double q, double hue)
{
    if (hue < 0)
        hue += 6;
    if (hue >= 6)
        hue -= 6;
    if (hue < 1)
        return p + (q - p) * hue;
    if (hue < 3)
        return q;
    if (hue < 4)
        return p + (q - p) * (4 - hue);
    return p;
}

} // namespace

HlsColor HlsColor::FromColor(std::uint32_t value)
{
    const double red = Channel(value, 0);
    const double green = Channel(value, 8);
    const double blue = Channel(value, 16);
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    HlsColor hls;
    hls.lightness = (high + low) / 2;
    const double range = high - low;
    // A grey returns with only lightness set.
    if (range == 0)
        return hls;
    // Example: pure red 0x0000FF gives high 255, low 0 and lightness 127.5. The first divisor,
    // high + low, applies, so saturation is 255·255/255 = 255, and hue stays 0.
    hls.saturation = kByteMax * range / (hls.lightness <= kByteMax / 2 ? high + low : 2 * kByteMax - high - low);
    double sixths = 0;
    if (high == red)
        sixths = (green - blue) / range;
    else if (high == green)
        sixths = 2 + (blue - red) / range;
    else
        sixths = 4 + (red - green) / range;
    // Hues on the magenta side come out negative from the red case and are wrapped into 0 to 6.
    if (sixths < 0)
        sixths += 6;
    hls.hue = sixths * kByteMax / 6;
    return hls;
}

std::uint32_t HlsColor::ToColor(std::uint32_t keep) const
{
    const double l = std::clamp(lightness, 0.0, kByteMax) / kByteMax;
    const double s = std::clamp(saturation, 0.0, kByteMax) / kByteMax;
    double red = l;
    double green = l;
    double blue = l;
    if (s > 0) {
        // Example: pure red has l 0.5 and s 1, giving q 1 and p 0. Red reads hue 2, which gives q,
        // so 255; green reads hue 0, which gives p, so 0; blue reads −2, wrapped to 4, which gives
        // p, so 0.
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        const double sixths = std::clamp(hue, 0.0, kByteMax) * 6 / kByteMax;
        red = HueToChannel(p, q, sixths + 2);
        green = HueToChannel(p, q, sixths);
        blue = HueToChannel(p, q, sixths - 2);
    }
    // Only the top byte of keep survives; the three colour bytes are rebuilt.
    return (keep & kTopByte) | ToByte(red) | (ToByte(green) << 8) | (ToByte(blue) << 16);
}

double HlsColor::Shifted(double value, int percent)
{
    // Example: value 100 with 50 gives 100 + 155·50/100 = 177.5; with −50 it gives 100·50/100 =
    // 50.
    if (percent >= 0)
        return value + (kByteMax - value) * percent / 100;
    return value * (100 + percent) / 100;
}
