#pragma once
// The backplot colours page: the named colours with which the backplot and the CNC calculator
// draw, each with an opacity. The page lists the colours of the settings record's table that
// carry a text, lets the user set red, green, blue, opacity and lightness with sliders or pick a
// colour, and on saving derives the table's further colours (background corners, copies, the
// bounding box sides) from the edited ones. The table is stored in INSPECTCOLOR of the global
// settings file, one key "COL%03d" per colour number.

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include "interface/EditorConfig.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

class DInspectColors : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1072;
    using ColorTable = std::array<EcInspectColor, std::extent_v<decltype(EcSettings::inspectColors)>>;

    DInspectColors();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;

    // The colours saving derives from the edited ones, in place. With noGradient the three
    // other background corners take the upper left one; otherwise they are lighter or darker
    // shades of it.
    static void DeriveColors(std::span<EcInspectColor> table, bool noGradient);
    // The entry called name (any letter case) up to the end of the table; null when missing.
    static EcInspectColor* Find(std::span<EcInspectColor> table, std::string_view name);

    // The settings record's table with the edits of the listed colours not yet saved (the
    // preview draws with it).
    ColorTable PageTable() const;

    // The colour of the selected row; 0 when none is selected.
    std::uint32_t SelectedColor() const;

private:
    // The binding of the selected row; null when none is selected.
    const SettingControl* SelectedSetting() const;
    void FillList();
    // value into the selected row (its image, and the swatch and sliders follow).
    void ShowColor(std::uint32_t value);
    // The row's image follows its value, and the selected row's swatch and sliders too.
    void OnColorChanged(int row);
    // The swatch, sliders and the enabling of the selected row.
    void OnSelectionChanged();
    void OnChannelSlider(int shift, int slider);
    void OnLightnessSlider();
    void ChooseColor();
    void RestoreSelectedDefault();

    EntryTable* colours_ = nullptr; // the listed colours' binding (owned by the base)
    bool showing_ = false;          // sliders being set by the page, not moved by the user
};
