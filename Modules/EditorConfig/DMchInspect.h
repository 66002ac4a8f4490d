#pragma once
// The backplot page of a machine type: the NC filter that turns programs into moves (chosen
// from the catalogue of basic machine types), the drawing options, the orientation of lathe
// programs, the five-axis machine and the host's tool library. Two of its values (mouse
// mapping and print quality) are program-wide and go to the global settings file at once.

#include "Modules/EditorConfig/Mch5AxisList.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <string>
#include <string_view>

struct BasicMachineType;

class DMchInspect : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1074;
    static constexpr std::size_t kMaxMapLetters = 1023;

    DMchInspect();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // MAPLETTERS as stored: every ';' removed, items trimmed, empty items dropped.
    static std::string TidyMapLetters(std::string_view text);
    // The five-axis machines listed (the entries of the list control).
    const Mch5AxisList& FiveAxisMachines() const { return fiveAxis_; }

private:
    // The catalogue entry selected in the converter list (the first when none is); null while
    // the catalogue is empty.
    const BasicMachineType* SelectedConverter() const;
    void SelectConverter(std::string_view uri, std::string_view internalName);
    void FillFiveAxisList(const std::string& fiveAxis);
    // CFG5AXIS from the machine chosen in the five-axis list, when it has one.
    void TakeFiveAxisSelection(MachineType& type);
    void OpenToolLibrary();
    void SetUpFiveAxis();

    Mch5AxisList fiveAxis_;
};
