/*
 * Implements the Editor settings page through one binding table. kRows ties each check box and the
 * font sample to a field of EcSettings, its key in section EDITOR and its factory default.
 * LoadSettings, UpdateControls, SetDefaults and SaveSettings each hand the form and that table to
 * RecordBinding. The table alone therefore decides what is loaded, enabled, defaulted, stored and
 * written. The font button is connected on the first load and opens the font chooser on the sample
 * field.
 */
#include "Modules/EditorConfig/DEditor.h"

#include "Modules/EditorConfig/DSetupMazakView.h"
#include "Modules/EditorConfig/FontSample.h"
#include "Modules/EditorConfig/RecordBinding.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"

namespace {

// Control ids shared by the control template, the help table and the binding rows; each must be
// unique on the page.
enum : int {
    kEditorGroup = 1005,
    kKeyboardAccel = 1003,
    kPromptUndo = 1002,
    kVerticalScroll = 1000,
    kHorizontalScroll = 1001,
    kBackspace = 1107,
    kReplaceTop = 1108,
    kTabsToSpaces = 1019,
    kLineNumbers = 1027,
    kShowReplaced = 1023,
    kVirtualSpace = 1020,
    kPadTabs = 1021,
    kRemoveAscii0 = 1022,
    kWrapSearch = 1024,
    kAlwaysUpper = 1025,
    kRememberMath = 1026,
    kBlockGroup = 1007,
    kDragBlocks = 1109,
    kCopyWithout = 1110,
    kPasteDontMove = 1114,
    kMarkToEol = 1012,
    kFontGroup = 1006,
    kSample = 1111,
    kFontButton = 1018,
};

// A grid: the editor switches fill two columns of the top group, block mode and the font sit side
// by side below, and an empty growing label keeps the groups at the top.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kEditorGroup, "Editor settings").Caption(1130).At(0, 0, 1, 2).Flags(kGrowColumn),
    Control(ControlKind::CheckBox, kKeyboardAccel, "&Keyboard acceleration").Caption(1114).In(kEditorGroup, 0, 0),
    Control(ControlKind::CheckBox, kPromptUndo, "&Prompt when unable to undo").Caption(1122).In(kEditorGroup, 1, 0),
    Control(ControlKind::CheckBox, kVerticalScroll, "&Vertical scroll bar").Caption(1113).In(kEditorGroup, 2, 0),
    Control(ControlKind::CheckBox, kHorizontalScroll, "Hori&zontal scroll bar").Caption(1126).In(kEditorGroup, 3, 0),
    Control(ControlKind::CheckBox, kBackspace, "&Backspace at start of line").Caption(1138).In(kEditorGroup, 4, 0),
    Control(ControlKind::CheckBox, kReplaceTop, "Replace from t&op").Caption(1117).In(kEditorGroup, 5, 0),
    Control(ControlKind::CheckBox, kTabsToSpaces, "&Replace tabs with spaces").Caption(1116).In(kEditorGroup, 6, 0),
    Control(ControlKind::CheckBox, kLineNumbers, "Show line numbers").Caption(1119).In(kEditorGroup, 7, 0),
    Control(ControlKind::CheckBox, kShowReplaced, "&Show replaced count").Caption(1124).In(kEditorGroup, 0, 1),
    Control(ControlKind::CheckBox, kVirtualSpace, "&Use virtual space").Caption(1115).In(kEditorGroup, 1, 1),
    Control(ControlKind::CheckBox, kPadTabs, "P&ad with tabs").Caption(1123).In(kEditorGroup, 2, 1),
    Control(ControlKind::CheckBox, kRemoveAscii0, "Remove ASCII 0's").Caption(1135).In(kEditorGroup, 3, 1),
    Control(ControlKind::CheckBox, kWrapSearch, "Wrap searches").Caption(1118).In(kEditorGroup, 4, 1),
    Control(ControlKind::CheckBox, kAlwaysUpper, "Allways UPPER CASE").Caption(1120).In(kEditorGroup, 5, 1),
    Control(ControlKind::CheckBox, kRememberMath, "Remember math values").Caption(1121).In(kEditorGroup, 6, 1),
    Control(ControlKind::GroupBox, kBlockGroup, "Block mode").Caption(1133).At(1, 0),
    Control(ControlKind::CheckBox, kDragBlocks, "Dra&g blocks").Caption(1131).In(kBlockGroup, 0, 0),
    Control(ControlKind::CheckBox, kCopyWithout, "&Copy without selection").Caption(1132).In(kBlockGroup, 1, 0),
    Control(ControlKind::CheckBox, kPasteDontMove, "Don't move cursor after paste").Caption(1134).In(kBlockGroup, 2, 0),
    Control(ControlKind::CheckBox, kMarkToEol, "&Mark to end of line").Caption(1125).In(kBlockGroup, 3, 0),
    Control(ControlKind::GroupBox, kFontGroup, "Font settings").Caption(1129).At(1, 1).Flags(kGrowColumn),
    Control(ControlKind::Edit, kSample).Caption(1127).In(kFontGroup, 0, 0).Flags(kReadOnly | kCentered | kGrowColumn),
    Control(ControlKind::IconButton, kFontButton).In(kFontGroup, 0, 1).Image(1040).Tip(1137),
    Control(ControlKind::Label).At(2, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DEditor::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 1139},              {kVerticalScroll, 1140}, {kKeyboardAccel, 1141}, {kVirtualSpace, 1142},
    {kTabsToSpaces, 1143},  {kReplaceTop, 1144},     {kPromptUndo, 1145},    {kPadTabs, 1146},
    {kShowReplaced, 1147},  {kMarkToEol, 1149},      {kHorizontalScroll, 1150}, {kSample, 1151},
    {kFontButton, 1152},    {kFontGroup, 1153},      {kEditorGroup, 1154},   {kDragBlocks, 1155},
    {kCopyWithout, 1156},   {kBlockGroup, 1157},     {kBackspace, 1158},     {kPasteDontMove, 1160},
    {kRemoveAscii0, 1161},  {kWrapSearch, 1163},     {kAlwaysUpper, 1164},   {kRememberMath, 1165},
    {kLineNumbers, 1166},
};

// The switches and the font in the order their keys are written; the last column is the
// factory default.
using Binding = RecordBinding<EcSettings>;
// Pad with tabs is enabled only while Use virtual space is checked; Binding::Enable evaluates this
// on UpdateControls and after SetDefaults.
bool VirtualSpaceOn(const DialogForm& form)
{
    return form.isChecked(kVirtualSpace);
}

// Default source for the font row: the Default button puts the factory font into the sample, and
// it always succeeds.
bool FactoryFontOf(const SettingControl&, SettingValue& value)
{
    value.font = DEditor::FactoryFont();
    return true;
}

// Example: VIRTUAL defaults to off, so after Default the PADTABS box is disabled as well.
constexpr Binding::Row kRows[] = {
    BindCheck(kKeyboardAccel, &EcSettings::KBDACCEL, "KBDACCEL", true),
    BindCheck(kVirtualSpace, &EcSettings::VIRTUAL, "VIRTUAL", false),
    BindCheck(kTabsToSpaces, &EcSettings::TABSTOSPACE, "TABSTOSPACE", false),
    BindCheck(kReplaceTop, &EcSettings::REPLACETOP, "REPLACETOP", false),
    BindCheck(kWrapSearch, &EcSettings::WRAPSEARCH, "WRAPSEARCH", true),
    BindCheck(kAlwaysUpper, &EcSettings::ALWAYSUPPER, "ALWAYSUPPER", false),
    BindCheck(kRememberMath, &EcSettings::REMEBERMATH, "REMEBERMATH", false),
    BindCheck(kPromptUndo, &EcSettings::PROMPTUNDO, "PROMPTUNDO", true),
    BindCheck(kPadTabs, &EcSettings::PADTABS, "PADTABS", false).EnabledWhen(&VirtualSpaceOn),
    BindCheck(kMarkToEol, &EcSettings::MARKEOL, "MARKEOL", false),
    BindCheck(kVerticalScroll, &EcSettings::VSCROLL, "VSCROLL", true),
    BindCheck(kHorizontalScroll, &EcSettings::HSCROLL, "HSCROLL", false),
    BindCheck(kDragBlocks, &EcSettings::DRAGBLOCKS, "DRAGBLOCKS", true),
    BindCheck(kCopyWithout, &EcSettings::COPYWITHOUT, "COPYWITHOUT", false),
    BindCheck(kBackspace, &EcSettings::BACKSPACE, "BACKSPACE", false),
    BindCheck(kShowReplaced, &EcSettings::SHOWREPLACE, "SHOWREPLACE", true),
    BindCheck(kPasteDontMove, &EcSettings::PASTEDONTMOVE, "PASTEDONTMOVE", false),
    BindCheck(kRemoveAscii0, &EcSettings::REMOVEASCII0, "REMOVEASCII0", false),
    BindCheck(kLineNumbers, &EcSettings::LINENUMBERS, "LINENUMBERS", true),
    BindFont(kSample, &EcSettings::editorFont, "FONT", &FactoryFontOf),
};
// The section of the global settings file that SaveSettings writes.
constexpr char kSection[] = "EDITOR";

} // namespace

DEditor::DEditor()
    : WEditorConfigBase({&kDialog, 1003, kHelp, "edit_setup_editor", PageKind::ProgramWide})
{
    // The lambda ignores the machine type it is given, so the page always binds to the one
    // program-wide settings record.
    BindSettings<EcSettings>(kRows, [](MachineType*) { return Settings(); });
}

LogFont DEditor::FactoryFont()
{
    // The viewer's factory font outside Japanese hosts is the editor's own.
    return DSetupMazakView::FactoryFont("");
}

void DEditor::LoadSettings()
{
    DialogForm& form = *Form();
    // The font button is connected only when PrepareOnce returns true, so a later load does not
    // connect it again.
    if (PrepareOnce()) {
        form.onClicked(kFontButton, [this] { ChooseFont(); });
    }
    const EcSettings* settings = Settings();
    // Without a settings record the controls keep whatever they showed before.
    if (!settings)
        return;
    Binding::Load(form, *settings, kRows);
}

void DEditor::UpdateControls()
{
    // Before the page has loaded, there are no values to enable against.
    if (NotLoaded())
        return;
    Binding::Enable(*Form(), kRows);
}

void DEditor::SetDefaults()
{
    DialogForm& form = *Form();
    Binding::SetDefaults(form, kRows);
    // Enable runs after the defaults, so Pad with tabs follows the restored virtual-space switch.
    Binding::Enable(form, kRows);
}

bool DEditor::SaveSettings()
{
    EcSettings* settings = StoreSettingsTarget();
    // Having no record to store into is not a failure: the save reports success and writes
    // nothing.
    if (!settings)
        return true;
    // Store copies the controls into the record first; Write then writes the record, not the
    // controls, to section EDITOR of globalSettings.
    Binding::Store(*Form(), *settings, kRows);
    IniFile& document = settings->globalSettings;
    Binding::Write(document, kSection, *settings, kRows);
    settings->tabCharsCompanion = 0;
    return true;
}

void DEditor::ChooseFont()
{
    // The chosen font lands in the sample field, which Store reads for the font row on save.
    FontSample::Choose(*Form(), kSample, this, true);
}
