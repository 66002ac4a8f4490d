#pragma once
// The general page of a machine type: how many columns are printed side by side, the column of
// the editor's column indicator, and whether spaces are inserted when a file is opened
// (section GENERAL of the current machine type).

#include "Modules/EditorConfig/WEditorConfigBase.h"

class DMchGeneral : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1067;
    enum : int { kGroup = 1040, kPrintColumns = 1056, kColumnIndicator = 1057, kColumnIndicatorSpin = 1058,
                 kInsertSpaces = 1129 };

    DMchGeneral();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
};
