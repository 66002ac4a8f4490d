#pragma once
// The CNC calculator page of a machine type: turning or milling, diameter programming, the
// output format of numbers and arcs, the rotary axis and the drawing grid (section CNCCALC).

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <cstdint>

class DMchCNCCalc : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1069;

    DMchCNCCalc();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // MAXARCANGLE and the item of the arc-angle list that shows it.
    static int ArcAngleItem(std::int32_t maxArcAngle);
    static std::int32_t ArcAngleOfItem(int item);
};
