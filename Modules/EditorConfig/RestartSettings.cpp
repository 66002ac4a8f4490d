#include "Modules/EditorConfig/RestartSettings.h"

#include "interface/EditorConfig.h"
#include "store/InstallPaths.h"
#include "support/GString.h"

#include <cstdio>
#include <cstring>

namespace {

struct StoredKey {
    const char* section;
    const char* key;
    bool isSwitch; // "Yes"/"1" is on, anything else off
};

// The module switches and the types folder of the global settings file.
constexpr StoredKey kGlobalKeys[] = {
    {"SYSTEM", "DISABLEVAULTRA", true}, {"SYSTEM", "DISABLEVIZIVI", true},  {"SYSTEM", "DISABLEBACKPLOT", true},
    {"SYSTEM", "DISABLESOLID", true},   {"SYSTEM", "DISABLEFILECOMP", true}, {"SYSTEM", "DISABLEMATHFUNC", true},
    {"SYSTEM", "DISABLEDNC", true},     {"SYSTEM", "DISABLEMINICAD", true},  {"SYSTEM", "DISABLEMAZAKVIEW", true},
    {"GLOBAL", "TYPESDIR", false},
};
constexpr int kExternalCommands = 2;

std::string Stored(const std::string& path, const char* section, const char* key)
{
    char value[4096] = {};
    ReadIniValue(section, key, "", value, sizeof value, path.c_str());
    return GString::TrimCopy(value);
}

bool IsOn(const std::string& value)
{
    return GString::EqualNoCase(value, "yes") || value == "1";
}

} // namespace

void RestartSettings::Add(const char* name, std::string value)
{
    values_.push_back(std::string(name) + "=" + value);
}

RestartSettings RestartSettings::Read(const EcSettings& settings, const EcDncSettings* dnc)
{
    RestartSettings read;
    const std::string global = settings.globalSettings.Path();

    // No stored language means the one the host runs with.
    std::string language = Stored(global, "GLOBAL", "LANGUAGE");
    if (language.empty())
        language.assign(settings.currentLanguage, strnlen(settings.currentLanguage, sizeof settings.currentLanguage));
    read.Add("LANGUAGE", GString::Upper(language)); // letter case does not matter

    const std::string shared = InstallPaths::BelowInstallFolder(InstallPaths::SettingsFileName());
    read.Add("USERCFG", IsOn(Stored(shared, "INIFILEVERSION", "USERCFG")) ? "1" : "0");

    for (const StoredKey& key : kGlobalKeys) {
        const std::string value = Stored(global, key.section, key.key);
        read.Add(key.key, key.isSwitch ? (IsOn(value) ? "1" : "0") : value);
    }

    // A command is in the host's menu with its title when it has a title and a program.
    for (int n = 0; n < kExternalCommands; ++n) {
        char title[16];
        char program[16];
        std::snprintf(title, sizeof title, "TITLE%02d", n);
        std::snprintf(program, sizeof program, "EXE%02d", n);
        const std::string text = Stored(global, "EXTCMD", title);
        const bool offered = !text.empty() && !Stored(global, "EXTCMD", program).empty();
        read.Add(title, offered ? text : "");
    }

    if (dnc) {
        read.Add("localServerOnly", std::to_string(dnc->localServerOnly));
        read.Add("allowLocalFiles", std::to_string(dnc->allowLocalFiles));
    }
    return read;
}
