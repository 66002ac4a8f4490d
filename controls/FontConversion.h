#pragma once
// The one conversion between the settings' logical font record and QFont.
//
// QFont cannot hold every field of the record (character set, precisions, width, rotation),
// so a font goes out with ToQFont and comes back with FromQFont against the record it came
// from: only what differs from the font that was offered is written back, every other field
// keeps its stored value.

#include "support/LogFont.h"

#include <QFont>

class FontConversion {
public:
    // Sizes in the record are screen pixels; without a screen one inch has 96 of them.
    static constexpr double kDefaultDpi = 96.0;

    static QFont ToQFont(const LogFont& record);
    // original with the fields in which chosen differs from offered replaced; offered is the
    // font that was handed to whoever chose (ToQFont(original) when it was not changed).
    static LogFont FromQFont(const QFont& chosen, const QFont& offered, const LogFont& original);
    static LogFont FromQFont(const QFont& chosen, const LogFont& original);

    // The record's height for font: minus its character height in pixels.
    static std::int32_t HeightOf(const QFont& font);
    // The font with its size in whole points, as a font dialog offers sizes.
    static QFont InWholePoints(QFont font);
    static double ScreenDpi();
    // Pitch and family bits of font, as a font dialog reports them for a newly chosen face.
    static std::uint8_t PitchAndFamilyOf(const QFont& font);
};
