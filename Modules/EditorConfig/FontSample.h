#pragma once
// A font setting's control: a read-only sample field that shows a logical font in itself and
// keeps it (whole, as the settings files hold it), and the platform's font dialog that changes
// it. The rows read and show a font through here (SettingKind::Font), so that a page holds no
// working font of its own.

#include "support/LogFont.h"

#include <string>

class DialogForm;
class QWidget;

class FontSample {
public:
    // Keeps font with the sample field control of form and shows the field in it.
    static void Put(DialogForm& form, int control, const LogFont& font);
    // The font the sample field keeps (a default font before the first Put).
    static LogFont Of(const DialogForm& form, int control);
    // The platform's font dialog on the sample's font; a chosen font is put into the sample
    // (with its italic byte 0 when forceItalicOff). False when cancelled.
    static bool Choose(DialogForm& form, int control, QWidget* parent, bool forceItalicOff);
    // The font as the user reads it: its face and its height ("Courier New, 16").
    static std::string Describe(const LogFont& font);
};
