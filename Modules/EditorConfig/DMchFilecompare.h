#pragma once
// The file compare page of a machine type: how the editor's comparison of two programs steps
// through them, which differences it ignores and what it prints. Twelve switches of section
// FILECOMPARE of the current machine type.

#include "Modules/EditorConfig/WEditorConfigBase.h"

class DMchFilecompare : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1048;

    DMchFilecompare();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;
};
