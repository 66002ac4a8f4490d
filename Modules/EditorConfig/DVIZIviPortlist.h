#pragma once
// The DNC port list page: how the DNC client's list of ports looks (state colours, groups, the
// columns shown) and after how many seconds an error state of a port is reset. It edits fields
// of the host's DNC settings block, which the host's DNC module keeps itself.

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <cstdint>

class DVIZIviPortlist : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1063;
    static constexpr std::int32_t kMaxResetSeconds = 100000000;

    DVIZIviPortlist();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;
};
