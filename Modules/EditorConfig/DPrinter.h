#pragma once
// The Printer page: colours and syntax highlighting, headers and footers, raw printing to a
// character printer, the margins and the two printing fonts. Its switches, numbers, texts and
// margins are bound straight to keys of section PRINTERSETUP (KeyBinding); the fonts also go into
// the settings record.

#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "support/LogFont.h"

#include <string>
#include <string_view>

class DPrinter : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1034;

    DPrinter();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // A margin as the page shows it: two decimals with a point, " in" when in inches.
    static std::string MarginText(double margin, bool inches);
    // The factory printing font (the multi-column one is the same at height -13).
    static LogFont FactoryFont(std::int32_t height);
};
