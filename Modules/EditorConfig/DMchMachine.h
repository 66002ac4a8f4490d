#pragma once
// The machine page of a machine type: the basic syntax of its control (comment, block-skip and
// decimal characters, multi-line comments), the words for tools, feeds and speeds, the units,
// the rapid rate and the number of decimals. The values live in section MACHINETYPE of the
// current machine type.

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <string>
#include <string_view>

class DMchMachine : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1049;

    DMchMachine();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // The rapid-rate label: format with its first "%s" replaced by unit. Only that one
    // placeholder is filled, so a translated text with other '%' signs shows them as they are.
    static std::string RapidRateLabel(std::string_view format, std::string_view unit);
};
