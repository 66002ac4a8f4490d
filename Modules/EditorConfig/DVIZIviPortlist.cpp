/*
 * Builds the DNC port list page and binds all of its controls through one table, kRows, to fields
 * of the host's DNC settings block. LoadSettings narrows the seconds field once and then fills the
 * form from the block. SaveSettings writes the form back, and SetDefaults resets the form from
 * each row's default. The progress-background switch carries an enable rule tied to the
 * state-colours box, and UpdateControls applies it through RunEnablers. Load and Save skip the
 * block when it is null.
 */
#include "Modules/EditorConfig/DVIZIviPortlist.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"

#include <QLineEdit>

#include <type_traits>

namespace {

enum : int {
    kGroup = 11174,
    kStateColours = 2244,
    kProgressBackground = 2245,
    kDragDropBetweenGroups = 2246,
    kGroupsInFullScreen = 7246,
    kGroupsWhenDocked = 7247,
    kCollapseGroups = 2248,
    kColumn1 = 7230,
    kColumn2 = 7232,
    kColumn3 = 7235,
    kColumn4 = 7236,
    kColumn5 = 7237,
    kColumn6 = 7238,
    kColumn7 = 7239,
    kColumn8 = 7242,
    kColumn9 = 7240,
    kColumn10 = 7243,
    kResetSeconds = 11100,
    kResetSpin = 11192,
};

// The spin control moves the seconds in steps of five, within 0 to kMaxResetSeconds.
constexpr int kResetStep = 5;
// Multiplied by the font's average character width to cap the width of the seconds field;
// LoadSettings applies it once.
constexpr int kResetFieldChars = 14; // nine digits, the arrows and the frame

// The group switches span columns 0 and 1, and the ten column switches sit in column 2. All column
// boxes share one fallback text; caption ids 3633 to 3642 tell them apart. MaxLength(9) fits
// kMaxResetSeconds, 100000000, which has nine digits.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kGroup, "!Client Configuration").Caption(3613).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kStateColours, "Show Send/Recv/Error colors").Caption(3627).In(kGroup, 0, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kProgressBackground, "Show progress background").Caption(3626)
        .In(kGroup, 1, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kDragDropBetweenGroups, "Drag'n'drop between groups").Caption(3628)
        .In(kGroup, 2, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kGroupsInFullScreen, "Show groups in fullscreen mode").Caption(3624)
        .In(kGroup, 3, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kGroupsWhenDocked, "Show groups when docked").Caption(3625).In(kGroup, 4, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kCollapseGroups, "Collapse port groups on startup").Caption(3631)
        .In(kGroup, 5, 0, 1, 2),
    Control(ControlKind::Label, kNoControlId, "Reset errors after (secs):").Caption(3632).In(kGroup, 7, 0),
    Control(ControlKind::Edit, kResetSeconds).In(kGroup, 7, 1).MaxLength(9),
    Control(ControlKind::SpinValue, kResetSpin).Range(0, DVIZIviPortlist::kMaxResetSeconds, kResetStep),
    Control(ControlKind::AutoCheckBox, kColumn1, "Show col 1").Caption(3633).In(kGroup, 0, 2),
    Control(ControlKind::AutoCheckBox, kColumn2, "Show col 1").Caption(3634).In(kGroup, 1, 2),
    Control(ControlKind::AutoCheckBox, kColumn3, "Show col 1").Caption(3635).In(kGroup, 2, 2),
    Control(ControlKind::AutoCheckBox, kColumn4, "Show col 1").Caption(3636).In(kGroup, 3, 2),
    Control(ControlKind::AutoCheckBox, kColumn5, "Show col 1").Caption(3637).In(kGroup, 4, 2),
    Control(ControlKind::AutoCheckBox, kColumn6, "Show col 1").Caption(3638).In(kGroup, 5, 2),
    Control(ControlKind::AutoCheckBox, kColumn7, "Show col 1").Caption(3639).In(kGroup, 6, 2),
    Control(ControlKind::AutoCheckBox, kColumn8, "Show col 1").Caption(3640).In(kGroup, 7, 2),
    Control(ControlKind::AutoCheckBox, kColumn9, "Show col 1").Caption(3641).In(kGroup, 8, 2),
    Control(ControlKind::AutoCheckBox, kColumn10, "Show col 1").Caption(3642).In(kGroup, 9, 2),
    // Spare width goes to the right of the columns, not between the two lists of switches.
    Control(ControlKind::Label).In(kGroup, 0, 3).Flags(kGrowColumn),
    Control(ControlKind::Label).At(1, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DVIZIviPortlist::kTemplate, "", 0, kControls};

// All ten column switches share one help topic, and the seconds field's help is keyed to its spin
// control.
constexpr HelpEntry kHelp[] = {
    {0, 3644},          {kColumn1, 3662},       {kColumn2, 3662},      {kColumn3, 3662},
    {kColumn4, 3662},   {kColumn5, 3662},   {kColumn6, 3662},       {kColumn7, 3662},      {kColumn8, 3662},      {kColumn9, 3662},
    {kColumn10, 3662},  {kGroupsInFullScreen, 3660}, {kGroupsWhenDocked, 3661}, {kProgressBackground, 3668},
    {kStateColours, 3669}, {kDragDropBetweenGroups, 3671}, {kCollapseGroups, 3674}, {kResetSpin, 3675},
};

// The progress background is drawn only with the state colours.
bool StateColoursOn(const DialogForm& form)
{
    // Reads the check state straight from the form, so the rule follows what is on screen rather
    // than what is stored in the block.
    return form.isChecked(kStateColours);
}

// The block's fields, the ten port-list columns last in the order of the block's array; the last
// column is the factory default of the Default button.
using Binding = RecordBinding<EcDncSettings>;
using Dnc = EcDncSettings;
// The column rows follow the array index, not the control ids: kColumn9 (7240) binds
// showColumn[8], although its id is below kColumn8's 7242. The seconds row is bound with limits 0
// to kMaxResetSeconds and a default of 60. Only the first three columns default to on.
constexpr Binding::Row kRows[] = {
    BindCheck(kStateColours, &Dnc::showStateColours, nullptr, true),
    BindCheck(kProgressBackground, &Dnc::showProgressBackground, nullptr, true).EnabledWhen(&StateColoursOn),
    BindCheck(kDragDropBetweenGroups, &Dnc::dragDropBetweenGroups, nullptr, true),
    BindCheck(kGroupsInFullScreen, &Dnc::groupsInFullScreen, nullptr, true),
    BindCheck(kGroupsWhenDocked, &Dnc::groupsWhenDocked, nullptr, false),
    BindCheck(kCollapseGroups, &Dnc::collapseGroupsAtStart, nullptr, false),
    BindNumber(kResetSeconds, &Dnc::resetErrorsSeconds, nullptr, 0, DVIZIviPortlist::kMaxResetSeconds, 60),
    BindCheck(kColumn1, ArrayElement<&Dnc::showColumn, 0>(), nullptr, true),
    BindCheck(kColumn2, ArrayElement<&Dnc::showColumn, 1>(), nullptr, true),
    BindCheck(kColumn3, ArrayElement<&Dnc::showColumn, 2>(), nullptr, true),
    BindCheck(kColumn4, ArrayElement<&Dnc::showColumn, 3>(), nullptr, false),
    BindCheck(kColumn5, ArrayElement<&Dnc::showColumn, 4>(), nullptr, false),
    BindCheck(kColumn6, ArrayElement<&Dnc::showColumn, 5>(), nullptr, false),
    BindCheck(kColumn7, ArrayElement<&Dnc::showColumn, 6>(), nullptr, false),
    BindCheck(kColumn8, ArrayElement<&Dnc::showColumn, 7>(), nullptr, false),
    BindCheck(kColumn9, ArrayElement<&Dnc::showColumn, 8>(), nullptr, false),
    BindCheck(kColumn10, ArrayElement<&Dnc::showColumn, 9>(), nullptr, false),
};

// Looked up again on each call; it may return null.
EcDncSettings* DncBlock()
{
    return SetupState::Library().Dnc();
}

} // namespace

// The page is program-wide, so the getter ignores the machine type.
DVIZIviPortlist::DVIZIviPortlist()
    : WEditorConfigBase({&kDialog, 3613, kHelp, "index", PageKind::ProgramWide})
{
    BindSettings<EcDncSettings>(kRows, [](MachineType*) { return SetupState::Library().Dnc(); });
}

void DVIZIviPortlist::LoadSettings()
{
    DialogForm& form = *Form();
    // The width cap is set only once; 14 average characters leaves room for nine digits plus the
    // spin arrows and frame.
    if (PrepareOnce()) {
        QLineEdit* seconds = form.edit(kResetSeconds);
        seconds->setMaximumWidth(seconds->fontMetrics().averageCharWidth() * kResetFieldChars);
    }
    const EcDncSettings* dnc = DncBlock();
    // Without a block the form is left as it was.
    if (!dnc)
        return;
    Binding::Load(form, *dnc, kRows);
}

void DVIZIviPortlist::UpdateControls()
{
    // Delegates to the base's enablers. The only enable rule among kRows is the progress
    // background's EnabledWhen.
    RunEnablers();
}

void DVIZIviPortlist::SetDefaults()
{
    // Resets only the form; the block changes on the next save.
    Binding::SetDefaults(*Form(), kRows);
}

bool DVIZIviPortlist::SaveSettings()
{
    EcDncSettings* dnc = DncBlock();
    // Nothing is written when the page never loaded or no block exists, and the save still reports
    // true.
    if (NotLoaded() || !dnc)
        return true;
    const DialogForm& form = *Form();
    Binding::Store(form, *dnc, kRows);
    return true;
}
