#pragma once
// A colour in the HLS model on the byte scale of the backplot colours page: hue 0 to 255 for 0 to
// 360 degrees, lightness (max + min) / 2 of the three channels, saturation 0 to 255. The parts
// are kept unrounded so that moving one of them and converting back does not drift the others.

#include <cstdint>

struct HlsColor {
    double hue = 0;
    double lightness = 0;
    double saturation = 0;

    // The colour of the low 24 bits of value (0xAABBGGRR; the top byte is ignored).
    static HlsColor FromColor(std::uint32_t value);
    // The colour as red, green and blue, with the top byte of keep. A saturation of 0 gives a
    // grey of the lightness.
    std::uint32_t ToColor(std::uint32_t keep) const;

    // A part moved by percent: +p moves it p percent of the way towards 255, -p scales it to
    // 100 - p percent.
    static double Shifted(double value, int percent);
};
