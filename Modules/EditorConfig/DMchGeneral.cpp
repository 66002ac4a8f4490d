/*
 * Builds the machine type's general page and binds three controls to section GENERAL: the print
 * column count, the column indicator and the insert-spaces switch. LoadSettings prepares the page
 * and copies the record in, and SaveSettings copies it back and flags the type as changed. The
 * print column list goes through a form that maps stored numbers to list items and back.
 */
#include "Modules/EditorConfig/DMchGeneral.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "controls/DialogForm.h"
#include "store/MachineType.h"

#include <algorithm>

namespace {

// The spin control and the column indicator's binding share the range 0 to 1000, and the edit's
// four characters hold its largest value.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, DMchGeneral::kGroup, "General Settings").Caption(1518).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Print Columns:").Caption(1515).In(DMchGeneral::kGroup, 0, 0),
    Control(ControlKind::ComboList, DMchGeneral::kPrintColumns).In(DMchGeneral::kGroup, 0, 1).Items("1\n2\n3\n4"),
    Control(ControlKind::Label, kNoControlId, "Max column indicator:").Caption(1516).In(DMchGeneral::kGroup, 1, 0),
    Control(ControlKind::Edit, DMchGeneral::kColumnIndicator).In(DMchGeneral::kGroup, 1, 1).MaxLength(4),
    Control(ControlKind::SpinValue, DMchGeneral::kColumnIndicatorSpin).Range(0, 1000, 10),
    Control(ControlKind::AutoCheckBox, DMchGeneral::kInsertSpaces, "Insert spaces when opening file")
        .Caption(1517).In(DMchGeneral::kGroup, 2, 0, 1, 2),
    Control(ControlKind::Label).In(DMchGeneral::kGroup, 0, 2).Flags(kGrowColumn),
    Control(ControlKind::Label).At(1, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DMchGeneral::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 1519}, {DMchGeneral::kGroup, 1519}, {DMchGeneral::kPrintColumns, 1520},
    {DMchGeneral::kColumnIndicatorSpin, 1521}, {DMchGeneral::kInsertSpaces, 1522},
};

// The print column items "1" to "4" store their number; a stored value outside shows the
// nearest item (and is stored as that item's number).
constexpr int kLastPrintColumnIndex = 3;
// Worked examples: a stored 2 shows item 1 ("2"), a stored 7 clamps to item 3 ("4"), a stored 0
// clamps to item 0 ("1"), and a stored 2.5 becomes 1.5 and truncates to item 1. Storing item 3
// writes 4.
constexpr SettingListForm kPrintColumnsForm{
    [](double value) { return static_cast<int>(std::clamp(value - 1, 0.0, double{kLastPrintColumnIndex})); },
    [](int item) { return static_cast<double>(std::clamp(item, 0, kLastPrintColumnIndex) + 1); },
};
// The last column is the factory default.
using Binding = RecordBinding<MachineType::General>;
// The column indicator defaults to 0 and the insert-spaces box to unchecked.
constexpr Binding::Row kRows[] = {
    BindListIndex(DMchGeneral::kPrintColumns, &MachineType::General::PRINTCOL, "PRINTCOL", 0, 2).ListedAs(&kPrintColumnsForm),
    BindNumber(DMchGeneral::kColumnIndicator, &MachineType::General::COLINDICATOR, "COLINDICATOR", 0, 1000, 0),
    BindCheck(DMchGeneral::kInsertSpaces, &MachineType::General::LOADINSERTWS, "LOADINSERTWS", false),
};

} // namespace

// The accessor gives BindSettings the GENERAL record, or null without a machine type.
DMchGeneral::DMchGeneral()
    : WEditorConfigBase({&kDialog, 1514, kHelp, "index", PageKind::MachineAlwaysReload})
{
    BindSettings<MachineType::General>(kRows, [](MachineType* type) { return type ? &type->GENERAL : nullptr; });
}

void DMchGeneral::LoadSettings()
{
    // The page has no handlers to wire, so whether this is the first preparation does not matter
    // here.
    PrepareOnce();
    const MachineType* type = LoadTarget();
    // Without a load target, the form keeps what it shows.
    if (!type)
        return;
    DialogForm& form = *Form();
    Binding::Load(form, type->GENERAL, kRows);
}

bool DMchGeneral::SaveSettings()
{
    MachineType* type = StoreTarget();
    // Having no target to store into still counts as success.
    if (!type)
        return true;
    const DialogForm& form = *Form();
    Binding::Store(form, type->GENERAL, kRows);
    // Marks the machine type so the change is kept.
    type->changed = true;
    return true;
}

void DMchGeneral::SetDefaults()
{
    // Puts each control back to its factory default from kRows.
    Binding::SetDefaults(*Form(), kRows);
}
