/*
 * Maps a LogFont to and from its settings keys through a table of member pointers. Each row names
 * either a 32-bit field or a byte field, and Write and Read walk the same table, so both handle
 * the keys in one order, followed by the face name. An optional prefix lets one section hold more
 * than one font group.
 */
#include "store/FontKeys.h"

#include "store/IniFile.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// The integer keys in the record's field order; the byte fields read as 0 .. 255.
struct IntKey {
    const char* key;
    // In each row exactly one of wide and narrow is set, and the other is null; Write and Read
    // choose the field by testing wide.
    std::int32_t LogFont::*wide;
    std::uint8_t LogFont::*narrow;
};

constexpr IntKey kIntKeys[] = {
    {"FONTHEIGHT", &LogFont::height, nullptr},
    {"FONTWIDTH", &LogFont::width, nullptr},
    {"FONTESCAPEMENT", &LogFont::escapement, nullptr},
    {"FONTORIENTATION", &LogFont::orientation, nullptr},
    {"FONTWEIGHT", &LogFont::weight, nullptr},
    {"FONTITALIC", nullptr, &LogFont::italic},
    {"FONTUNDERLINE", nullptr, &LogFont::underline},
    {"FONTSTRIKEOUT", nullptr, &LogFont::strikeOut},
    {"FONTCHARSET", nullptr, &LogFont::charSet},
    {"FONTOUTPREC", nullptr, &LogFont::outPrecision},
    {"FONTCLIPPREC", nullptr, &LogFont::clipPrecision},
    {"FONTQUALITY", nullptr, &LogFont::quality},
    {"FONTPITCHFAMILY", nullptr, &LogFont::pitchAndFamily},
};
constexpr char kFaceNameKey[] = "FONTFACENAME";
// Ties the table plus the face-name key to kKeyCount, so a row added or removed without updating
// the count does not compile.
static_assert(std::size(kIntKeys) + 1 == FontKeys::kKeyCount);

std::string Prefixed(const char* prefix, const char* key)
{
    // A null prefix is treated as an empty one.
    return std::string(prefix ? prefix : "") + key;
}

} // namespace

void FontKeys::Write(IniFile& document, const char* section, const char* prefix, const LogFont& font)
{
    for (const IntKey& entry : kIntKeys) {
        // A byte field is widened to int32, so it is written as 0 to 255.
        const std::int32_t value = entry.wide ? font.*entry.wide : static_cast<std::int32_t>(font.*entry.narrow);
        document.WriteInt(section, Prefixed(prefix, entry.key).c_str(), value);
    }
    document.WriteString(section, Prefixed(prefix, kFaceNameKey).c_str(), std::string(font.FaceName()).c_str());
}

LogFont FontKeys::Read(IniFile& document, const char* section, const char* prefix, const LogFont& defaults)
{
    LogFont font = defaults;
    for (const IntKey& entry : kIntKeys) {
        const std::string key = Prefixed(prefix, entry.key);
        if (entry.wide)
            font.*entry.wide = document.ReadInt(section, key.c_str(), defaults.*entry.wide, kIntMin, kIntMax);
        else
            font.*entry.narrow = static_cast<std::uint8_t>(
                document.ReadInt(section, key.c_str(), defaults.*entry.narrow, 0, 255));
    }
    // The zeroed buffer and sizeof face bound the face name to the record's field size.
    char face[LogFont::kFaceNameSize] = {};
    document.ReadString(section, Prefixed(prefix, kFaceNameKey).c_str(), defaults.faceName, face, sizeof face);
    font.SetFaceName(face);
    return font;
}
