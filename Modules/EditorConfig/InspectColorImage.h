#pragma once
// The 16×16 row image of a backplot colour: a 2×2 checker of 7×7 squares inside a black frame.
// An opaque colour fills all four squares; a translucent one shows laid over black in two
// squares and over white in the other two, so that its opacity can be seen.

#include <QImage>

#include <cstdint>

class InspectColorImage {
public:
    static constexpr int kSize = 16;
    static constexpr int kSquare = 7;

    // value is 0xAABBGGRR, the top byte the opacity (255 opaque).
    static QImage Make(std::uint32_t value);
    // The colour value shows as over black and over white (opaque, 0xFFBBGGRR).
    static std::uint32_t OverBlack(std::uint32_t value);
    static std::uint32_t OverWhite(std::uint32_t value);
};
