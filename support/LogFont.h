#pragma once
// A logical font as the settings files store it: the fourteen "FONT..." keys, in the field
// order of the record the host shares. Kept whole so that a font written on another system
// survives a load and save unchanged, whatever this system can make of it.

#include "support/GString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct LogFont {
    static constexpr std::size_t kFaceNameSize = 32; // 31 characters and the terminator

    // Pitch in the low two bits of pitchAndFamily, family in the high four.
    static constexpr std::uint8_t kDefaultPitch = 0;
    static constexpr std::uint8_t kFixedPitch = 1;
    static constexpr std::uint8_t kVariablePitch = 2;
    static constexpr std::uint8_t kFamilyDontCare = 0x00;
    static constexpr std::uint8_t kFamilyRoman = 0x10;
    static constexpr std::uint8_t kFamilySwiss = 0x20;
    static constexpr std::uint8_t kFamilyModern = 0x30;
    static constexpr std::uint8_t kFamilyScript = 0x40;
    static constexpr std::uint8_t kFamilyDecorative = 0x50;

    static constexpr std::int32_t kNormalWeight = 400;
    static constexpr std::int32_t kBoldWeight = 700;

    std::int32_t height = 0; // below 0: character height in pixels; above 0: cell height
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0; // 0 means the default weight
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    char faceName[kFaceNameSize] = {};

    std::string_view FaceName() const { return std::string_view(faceName, std::char_traits<char>::length(faceName)); }
    // Cut to 31 characters.
    void SetFaceName(std::string_view name) { GString::CopyBounded(faceName, name, kFaceNameSize); }

    bool operator==(const LogFont&) const = default;
};
