/*
 * Walks a row table in order and passes each SettingControl between the settings file
 * (SettingKeys) and the page's controls (SettingControls).
 */
#include "Modules/EditorConfig/KeyBinding.h"

#include "Modules/EditorConfig/SettingKeys.h"

void KeyBinding::Load(DialogForm& form, IniFile& document, const char* section, std::span<const SettingControl> rows)
{
    for (const SettingControl& setting : rows) {
        // The key is read before the control is checked, so a row whose control is missing still
        // has its key read; only showing the value is skipped.
        const SettingValue value = SettingKeys::Read(document, section, setting);
        if (SettingControls::Check(form, setting))
            SettingControls::Show(form, setting, value);
    }
}

void KeyBinding::Write(const DialogForm& form, IniFile& document, const char* section,
                       std::span<const SettingControl> rows)
{
    for (const SettingControl& setting : rows)
        SettingKeys::Write(document, section, setting, SettingControls::Read(form, setting));
}

void KeyBinding::SetDefaults(DialogForm& form, std::span<const SettingControl> rows)
{
    for (const SettingControl& setting : rows)
        SettingControls::Reset(form, setting);
}

void KeyBinding::Enable(DialogForm& form, std::span<const SettingControl> rows)
{
    for (const SettingControl& setting : rows)
        SettingControls::Enable(form, setting);
}
