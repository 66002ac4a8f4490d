#pragma once
// The DNC client administration page: what the DNC client window shows, what its users may do and
// which server it connects to. It edits the host's DNC settings block, whose fields the host's
// DNC module keeps itself, and two keys of the block's own settings document (the overwrite
// confirmation and the fixed server).

#include "Modules/EditorConfig/WEditorConfigBase.h"

class DVIZIvi : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1052;
    // Longest server name written to the block's settings document.
    static constexpr std::size_t kServerLength = 4094;

    DVIZIvi();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;
};
