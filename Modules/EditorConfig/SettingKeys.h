#pragma once
// A setting's value as keys of a settings file: read with the factory default as the read
// default and the clamp as the read range, written with the writer of its kind. A setting with
// a key form (SettingControl::KeptAs) is read and written by that form instead.

#include "Modules/EditorConfig/SettingControl.h"

class IniFile;

class SettingKeys {
public:
    // The value the keys of setting hold in section (a missing key reads, and is written back,
    // as the factory default, as the document's reads do).
    static SettingValue Read(IniFile& document, const char* section, const SettingControl& setting);
    // value into the keys of setting in section.
    static void Write(IniFile& document, const char* section, const SettingControl& setting, const SettingValue& value);
};
