#pragma once
// The renumbering page of a machine type: how block numbers look (format, interval, prefix,
// spaces), which lines are numbered, and where renumbering starts and stops. The values live in
// section RENUM of the current machine type; Default takes its values from the section
// "RENUM DEFAULT" of the same file, so that a machine-type template can bring its own defaults.

#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "store/MachineType.h"

#include <string>
#include <string_view>

class DMchRenum : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1038;
    static constexpr char kDefaultSection[] = "RENUM DEFAULT";

    DMchRenum();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // The settings the controls show now, as saving would store them (the preview reads them).
    void ReadControls(MachineType::Renum& renum) const;

    // A typed list of words "G0 , ,G1," as stored: items trimmed, empty items dropped, no
    // comma at the end; a comma at the very beginning stays (it stands for an empty word).
    static std::string NormalizeWordList(std::string_view text);
};
