/*
 * Converts between the settings' LogFont record and QFont. ToQFont maps each field QFont can hold,
 * and reads family bits and output quality through the kFamilyHints table and StrategyOf.
 * FromQFont starts from a copy of the original record and overwrites only the fields in which the
 * chosen font differs from the offered one, so fields QFont lacks keep their stored values. Sizes
 * become record heights through HeightOf and the primary screen's DPI.
 */
#include "controls/FontConversion.h"

#include "controls/AnsiText.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

struct FamilyHint {
    std::uint8_t family;
    QFont::StyleHint hint;
};

// Family bits of the record and the style hints that stand for them.
constexpr FamilyHint kFamilyHints[] = {
    {LogFont::kFamilyRoman, QFont::Serif},
    {LogFont::kFamilySwiss, QFont::SansSerif},
    {LogFont::kFamilyModern, QFont::TypeWriter},
    {LogFont::kFamilyScript, QFont::Cursive},
    {LogFont::kFamilyDecorative, QFont::Decorative},
};

// The family sits in the high four bits of pitchAndFamily and the pitch in the low two.
constexpr std::uint8_t kFamilyMask = 0xF0;
constexpr std::uint8_t kPitchMask = 0x03;

// Output quality values of the record that say how glyph edges are drawn.
constexpr std::uint8_t kNonAntialiasedQuality = 3;
constexpr std::uint8_t kAntialiasedQuality = 4;
constexpr std::uint8_t kLargestAntialiasedQuality = 6;

// AntialiasOf masks with both strategy bits, so other strategy flags never make two fonts look
// different.
constexpr int kAntialiasStrategies = QFont::PreferAntialias | QFont::NoAntialias;

QFont::StyleHint HintOf(std::uint8_t pitchAndFamily)
{
    for (const FamilyHint& entry : kFamilyHints)
        if (entry.family == (pitchAndFamily & kFamilyMask))
            return entry.hint;
    // A record with no listed family gets no style hint.
    return QFont::AnyStyle;
}

QFont::StyleStrategy StrategyOf(std::uint8_t quality)
{
    // Example: quality 3 gives NoAntialias, 5 gives PreferAntialias, and 0 or 7 leave the choice
    // to Qt.
    if (quality == kNonAntialiasedQuality)
        return QFont::NoAntialias;
    if (quality >= kAntialiasedQuality && quality <= kLargestAntialiasedQuality)
        return QFont::PreferAntialias;
    return QFont::PreferDefault;
}

int AntialiasOf(const QFont& font)
{
    return font.styleStrategy() & kAntialiasStrategies;
}

std::uint8_t Flag(bool on)
{
    return on ? 1 : 0;
}

} // namespace

QFont FontConversion::ToQFont(const LogFont& record)
{
    QFont font;
    if (!record.FaceName().empty())
        font.setFamily(AnsiText::ToQString(record.FaceName()));
    // A height of 0 keeps QFont's default size; -13 and 13 both give 13 pixels.
    if (record.height != 0)
        font.setPixelSize(std::abs(record.height)); // a cell height is taken as the character height
    // Zero or negative weights keep the default; anything above 1000 is clamped to 1000.
    if (record.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::min(record.weight, 1000)));
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    font.setFixedPitch((record.pitchAndFamily & kPitchMask) == LogFont::kFixedPitch);
    font.setStyleHint(HintOf(record.pitchAndFamily), StrategyOf(record.quality));
    return font;
}

LogFont FontConversion::FromQFont(const QFont& chosen, const LogFont& original)
{
    return FromQFont(chosen, ToQFont(original), original);
}

LogFont FontConversion::FromQFont(const QFont& chosen, const QFont& shown, const LogFont& original)
{
    LogFont record = original;
    // Comparing record heights means a point size and a pixel size that round to the same height
    // count as unchanged: at 96 DPI, 10 pt gives -13, the same as 13 pixels.
    if (HeightOf(chosen) != HeightOf(shown))
        record.height = HeightOf(chosen);
    if (chosen.weight() != shown.weight())
        record.weight = chosen.weight();
    if (chosen.italic() != shown.italic())
        record.italic = Flag(chosen.italic());
    if (chosen.underline() != shown.underline())
        record.underline = Flag(chosen.underline());
    if (chosen.strikeOut() != shown.strikeOut())
        record.strikeOut = Flag(chosen.strikeOut());
    // A new face rewrites the pitch and family bits as well, and is cut to kFaceNameSize - 1
    // characters.
    if (chosen.family() != shown.family()) {
        record.SetFaceName(AnsiText::FromQString(chosen.family(), LogFont::kFaceNameSize - 1));
        record.pitchAndFamily = PitchAndFamilyOf(chosen);
    }
    if (AntialiasOf(chosen) != AntialiasOf(shown))
        record.quality = AntialiasOf(chosen) == QFont::NoAntialias ? kNonAntialiasedQuality : kAntialiasedQuality;
    return record;
}

std::int32_t FontConversion::HeightOf(const QFont& font)
{
    // Example: 12 pt at 96 DPI gives 16 pixels and a height of -16; a font with neither size set
    // gives 0.
    if (font.pixelSize() > 0)
        return -font.pixelSize();
    if (font.pointSizeF() > 0)
        return -static_cast<std::int32_t>(std::lround(font.pointSizeF() * ScreenDpi() / 72.0));
    return 0;
}

QFont FontConversion::InWholePoints(QFont font)
{
    // Example: 13 pixels at 96 DPI is 9.75 pt, which becomes 10; the max keeps tiny fonts at 1 pt
    // at least.
    if (font.pixelSize() > 0)
        font.setPointSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * 72.0 / ScreenDpi()))));
    else if (font.pointSizeF() > 0)
        font.setPointSize(std::max(1, static_cast<int>(std::lround(font.pointSizeF()))));
    return font;
}

double FontConversion::ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the 96 DPI default is used.
    return screen ? screen->logicalDotsPerInchY() : kDefaultDpi;
}

std::uint8_t FontConversion::PitchAndFamilyOf(const QFont& font)
{
    // QFontInfo reports the pitch of the font actually matched, not the fixed-pitch flag that was
    // requested.
    const bool fixed = QFontInfo(font).fixedPitch();
    std::uint8_t family = fixed ? LogFont::kFamilyModern : LogFont::kFamilyDontCare;
    // A style hint in the table replaces the default family; AnyStyle is not in the table, so it
    // keeps Modern or DontCare.
    for (const FamilyHint& entry : kFamilyHints)
        if (entry.hint == font.styleHint())
            family = entry.family;
    return static_cast<std::uint8_t>(family | (fixed ? LogFont::kFixedPitch : LogFont::kVariablePitch));
}
