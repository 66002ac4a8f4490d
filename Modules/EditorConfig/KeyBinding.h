#pragma once
// The binding of settings that a page keeps straight in keys of a section of a settings file
// rather than in a record: each row is the setting's control with its key (SettingControl), and
// the factory default is also the default the key is read with.
//
//   constexpr SettingControl kRows[] = {
//       SettingControl{SettingKind::Check, 1035, "RAW"}.Factory(0),
//       SettingControl{SettingKind::Number, 1115, "PAPERWIDTH"}.Clamp(10, 300).ClampedWhenRead().Factory(78),
//   };
//
// Load reads the keys into the controls, Write writes the controls into the keys (in table
// order), SetDefaults and Enable are those of the rows. A page registers the rows with
// BindKeys (BoundSettings.h: KeyTable) for markers, reset and Find.

#include "Modules/EditorConfig/SettingControl.h"

#include <span>

class DialogForm;
class IniFile;

class KeyBinding {
public:
    // The keys of rows in section into the controls (a missing key is written back as the
    // document's reads do; a row whose control is missing is reported).
    static void Load(DialogForm& form, IniFile& document, const char* section, std::span<const SettingControl> rows);
    // What the controls of rows store into their keys in section, in table order.
    static void Write(const DialogForm& form, IniFile& document, const char* section,
                      std::span<const SettingControl> rows);
    // The factory defaults of rows into the controls.
    static void SetDefaults(DialogForm& form, std::span<const SettingControl> rows);
    // Runs the enablers of rows.
    static void Enable(DialogForm& form, std::span<const SettingControl> rows);
};
