#pragma once
// The font group of a settings section: the fourteen keys "FONTHEIGHT" .. "FONTFACENAME" (with
// an optional prefix, "MFONTHEIGHT" ...) that hold one logical font, in the record's field order.

#include "support/LogFont.h"

class IniFile;

class FontKeys {
public:
    static constexpr int kKeyCount = 14;

    // Writes font into section: the integers with WriteInt (the byte fields as 0 .. 255), the
    // face name with WriteString. prefix goes in front of every key ("" or "M").
    static void Write(IniFile& document, const char* section, const char* prefix, const LogFont& font);
    // Reads the keys of section into a font; a missing key takes its field of defaults (and is
    // written with it, as every read does).
    static LogFont Read(IniFile& document, const char* section, const char* prefix, const LogFont& defaults);
};
