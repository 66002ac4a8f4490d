#pragma once
// The Mazatrol viewer page: the language in which the editor's viewer of Mazatrol programs shows
// its texts, the decimals it shows, whether it shows TPC data, and its font. The values live in
// the settings record and in the global settings file (SYSTEM and MAZAKVIEW).

#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "support/LogFont.h"

#include <cstdint>

class DSetupMazakView : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1103;
    // MAZAKLANG of the last list item ("Editor language").
    static constexpr std::int32_t kLastItemValue = 100;

    DSetupMazakView();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;

    // The list index MAZAKLANG selects, and the value a list index stores.
    static int ListIndexOf(std::int32_t mazakLang);
    static std::int32_t ValueOfListIndex(int index);
    // The factory font: bold 16-pixel Courier New, or MS UI Gothic for a host running in "jp".
    static LogFont FactoryFont(const char* languageCode);

private:
    void FillLanguageList();
    void ChooseFont();
};
