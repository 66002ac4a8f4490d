#pragma once
// The Editor page: the switches of text editing (scroll bars, keyboard, undo prompt, tabs and
// virtual space, search and replace, block mode) and the editor's screen font. The values live
// in the settings record and in section EDITOR of the global settings file.

#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "support/LogFont.h"

class DEditor : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1029;

    DEditor();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // The factory font of the Default button: bold 16-pixel Courier New.
    static LogFont FactoryFont();

private:
    void ChooseFont();
};
