/*
 * Builds the machine type's file compare page: twelve check boxes in three groups, each bound to
 * one switch of section FILECOMPARE. LoadSettings prepares the page and copies the record into the
 * boxes, and SaveSettings copies them back and flags the type as changed. The only dependency
 * between the boxes is that smart marking is enabled only while "mark changes only" is checked,
 * which UpdateControls applies through the binding rows.
 */
#include "Modules/EditorConfig/DMchFilecompare.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "controls/DialogForm.h"
#include "store/MachineType.h"

namespace {

// The ids tie each box to its layout entry, its help text and its binding row.
enum : int {
    kCompareGroup = 1028,
    kSingleStep = 1117,
    kShowAll = 1017,
    kAutoNext = 1015,
    kTabSwitch = 1014,
    kMarkChangesOnly = 1116,
    kSmartMarking = 1119,
    kIgnoreGroup = 1030,
    kIgnoreBlock = 1096,
    kIgnoreWhiteSpace = 1097,
    kIgnoreComments = 1098,
    kIgnoreCase = 1012,
    kIgnoreZeros = 1013,
    kPrintGroup = 1031,
    kPrintDifferencesOnly = 1099,
};

// The three group boxes stack in rows 0 to 2, and the empty label in row 3 is given kGrowRow.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kCompareGroup, "File compare settings").Caption(1423).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kSingleStep, "Single line step").Caption(1421).In(kCompareGroup, 0, 0),
    Control(ControlKind::AutoCheckBox, kShowAll, "Show all differences").Caption(1432).In(kCompareGroup, 1, 0),
    Control(ControlKind::AutoCheckBox, kAutoNext, "Jump to next difference after sync.").Caption(1419).In(kCompareGroup, 2, 0),
    Control(ControlKind::AutoCheckBox, kTabSwitch, "Use tab to switch window").Caption(1416).In(kCompareGroup, 3, 0),
    Control(ControlKind::AutoCheckBox, kMarkChangesOnly, "Mark changes only").Caption(1422).In(kCompareGroup, 4, 0),
    Control(ControlKind::AutoCheckBox, kSmartMarking, "Use smart marking").Caption(1418).In(kCompareGroup, 5, 0),
    Control(ControlKind::GroupBox, kIgnoreGroup, "Ignore options").Caption(1426).At(1, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kIgnoreBlock, "Ignore block numbers").Caption(1429).In(kIgnoreGroup, 0, 0),
    Control(ControlKind::AutoCheckBox, kIgnoreWhiteSpace, "&Ignore white spaces").Caption(1425).In(kIgnoreGroup, 1, 0),
    Control(ControlKind::AutoCheckBox, kIgnoreComments, "Ignore Comments").Caption(1427).In(kIgnoreGroup, 2, 0),
    Control(ControlKind::AutoCheckBox, kIgnoreCase, "Ignore case").Caption(1428).In(kIgnoreGroup, 3, 0),
    Control(ControlKind::AutoCheckBox, kIgnoreZeros, "Ignore leading/trailing zeros").Caption(1424).In(kIgnoreGroup, 4, 0),
    Control(ControlKind::GroupBox, kPrintGroup, "Printing").Caption(1430).At(2, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kPrintDifferencesOnly, "Print only differences").Caption(1433).In(kPrintGroup, 0, 0),
    Control(ControlKind::Label).At(3, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DMchFilecompare::kTemplate, "", 0, kControls};

// Entry 0 covers the page itself. The printing group and its single box share one text.
constexpr HelpEntry kHelp[] = {
    {0, 1434},           {kIgnoreGroup, 1447},      {kTabSwitch, 1436},      {kSmartMarking, 1438},
    {kAutoNext, 1439},   {kSingleStep, 1441},       {kMarkChangesOnly, 1442}, {kIgnoreZeros, 1445},
    {kIgnoreWhiteSpace, 1446}, {kIgnoreComments, 1448}, {kIgnoreCase, 1449}, {kIgnoreBlock, 1450},
    {kShowAll, 1454},    {kPrintGroup, 1455},       {kPrintDifferencesOnly, 1455},
};

// In record order; Default checks all twelve (the file's own default for a missing SHOWALL is No).
using FileCompare = MachineType::FileCompare;
using Binding = RecordBinding<FileCompare>;
// Smart marking applies only to marked changes; its state is kept and stored either way.
bool MarkingChangesOnly(const DialogForm& form)
{
    // Read through SMARTMARK's EnabledWhen each time Binding::Enable runs.
    return form.isChecked(kMarkChangesOnly);
}

// The last argument of each row is its factory default, so Default checks every box.
constexpr Binding::Row kRows[] = {
    BindCheck(kSingleStep, &FileCompare::SINGLESTEP, "SINGLESTEP", true),
    BindCheck(kIgnoreCase, &FileCompare::IGNORECASE, "IGNORECASE", true),
    BindCheck(kIgnoreBlock, &FileCompare::IGNOREBLOCK, "IGNOREBLOCK", true),
    BindCheck(kIgnoreZeros, &FileCompare::IGNORETNUMERIC, "IGNORETNUMERIC", true),
    BindCheck(kIgnoreComments, &FileCompare::IGNORECOMMENTS, "IGNORECOMMENTS", true),
    BindCheck(kIgnoreWhiteSpace, &FileCompare::IGNOREWHITESPACE, "IGNOREWHITESPACE", true),
    BindCheck(kMarkChangesOnly, &FileCompare::MARKCHANGEONLY, "MARKCHANGEONLY", true),
    BindCheck(kTabSwitch, &FileCompare::TABSWITCH, "TABSWITCH", true),
    BindCheck(kSmartMarking, &FileCompare::SMARTMARK, "SMARTMARK", true).EnabledWhen(&MarkingChangesOnly),
    BindCheck(kAutoNext, &FileCompare::AUTONEXT, "AUTONEXT", true),
    BindCheck(kShowAll, &FileCompare::SHOWALL, "SHOWALL", true),
    BindCheck(kPrintDifferencesOnly, &FileCompare::PRNDIFFONLY, "PRNDIFFONLY", true),
};

} // namespace

// The accessor gives BindSettings the FILECOMPARE record, or null without a machine type.
DMchFilecompare::DMchFilecompare()
    : WEditorConfigBase({&kDialog, 1009, kHelp, "edit_setup_filecompare", PageKind::MachineAlwaysReload})
{
    BindSettings<FileCompare>(kRows, [](MachineType* type) { return type ? &type->FILECOMPARE : nullptr; });
}

void DMchFilecompare::LoadSettings()
{
    DialogForm& form = *Form();
    PrepareOnce(); // captions; the enablers follow every change from then on
    // With no load target, the boxes keep their current state.
    if (const MachineType* type = LoadTarget())
        Binding::Load(form, type->FILECOMPARE, kRows);
}

bool DMchFilecompare::SaveSettings()
{
    MachineType* type = StoreTarget();
    // Having no target to store into still counts as success.
    if (!type)
        return true;
    Binding::Store(*Form(), type->FILECOMPARE, kRows);
    // Marks the machine type so the change is kept.
    type->changed = true;
    return true;
}

void DMchFilecompare::SetDefaults()
{
    Binding::SetDefaults(*Form(), kRows);
}

void DMchFilecompare::UpdateControls()
{
    // Enables or disables smart marking according to the current "mark changes only" box.
    Binding::Enable(*Form(), kRows);
}
