#pragma once
// Fills the settings record from the global settings file, as the editor does at its start: the
// document is opened on Cfg/VELMO.INI of the configuration root and every field is read from its
// key, with the host's own defaults for keys that are missing (reading writes them).

#include "interface/EditorConfig.h"

#include <string>
#include <string_view>

class HostSettings {
public:
    // Opens the record's global settings document and reads every field. programFolder is the
    // installation folder, languageCode the code of the texts the host runs with.
    static void Load(EcSettings& settings, std::string_view programFolder, std::string_view languageCode);

    // The configuration password as SYSTEM/PASSWORD holds it (two hex digits per character), cut
    // to what the record holds; decoding stops at the first pair that is not two hex digits.
    static std::string DecodePassword(std::string_view hex);

    // The language named by GLOBAL/LANGUAGE of the global settings file ("" when none).
    static std::string StoredLanguage(EcSettings& settings);

    // The path of the global settings file below the configuration root.
    static std::string GlobalSettingsPath();

private:
    static void LoadFlagsAndNumbers(EcSettings& settings);
    static void LoadFonts(EcSettings& settings);
    static void LoadExternalCommands(EcSettings& settings);
    static void LoadInspectColors(EcSettings& settings);
};
