/*
 * Edits a machine type's multi-channel settings. The mode list, check boxes and three trigger
 * patterns are bound to the MULTICHANNEL record. The test line is a plain key in the MULTICHANNEL
 * section of the machine-type file. LoadSettings builds the controls once and routes every edit or
 * click to UpdateControls, which reruns the enablers. It then builds a channel detection from the
 * unsaved field values and shows what it finds in the test line. SaveSettings stores the record,
 * rebuilds the type's detection from it, writes the test line and marks the type changed.
 */
#include "Modules/EditorConfig/WMchMultiChannel.h"

#include "Modules/EditorConfig/KeyBinding.h"
#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/WChannelTestPreview.h"
#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "controls/WEditAscii.h"
#include "preview/GChannelTest.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "support/ChannelDetection.h"
#include "support/MessageTable.h"

#include <QComboBox>

#include <string_view>


namespace {

enum : int {
    kViewGroup = 1041,
    kEnable = 1130,
    kAutoStart = 1131,
    kModeList = 1059,
    kSyncByNumbers = 1132,
    kStartField = 1060,
    kEndField = 1063,
    kSyncField = 1061,
    kTestLine = 1062,
    kStartEndLabel = 1135,
    kStartEndResult = 1133,
    kSyncLabel = 1136,
    kSyncResult = 1134,
};

namespace keys = machinetypekeys;

// The pattern fields keep their mode in the stored trigger: "2:" before a regular expression,
// "1:" before text; a stored trigger without either shows its whole value as text.
constexpr SettingModeMarks kTriggerMarks{"1:", "2:", /*textUnmarked*/ false, /*emptyUnmarked*/ false};

// A trigger is read back up to its key's length, mark included: a pattern longer than what is left
// would come back short.
constexpr int kPatternChars = int(keys::Keys(keys::kMultiChannel, "PRGTRIG").front().length -
                                  std::string_view(kTriggerMarks.textMark).size());
// Both marks must be the same length, because kPatternChars subtracts only the text mark's length
// from the key's length.
static_assert(std::string_view(kTriggerMarks.textMark).size() == std::string_view(kTriggerMarks.patternMark).size());

// Each pattern field is capped at kPatternChars, so a typed pattern plus its two-character mark
// still fits the stored key.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kViewGroup, "Multi channel view").Caption(1523).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kEnable, "Enable multi channel view").Caption(1529).In(kViewGroup, 0, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kAutoStart, "Autmatically show multi channel view")
        .Caption(1530)
        .In(kViewGroup, 1, 0, 1, 2),
    Control(ControlKind::Label, kNoControlId, "Multi channel mode:").Caption(1528).In(kViewGroup, 2, 0),
    Control(ControlKind::ComboList, kModeList).In(kViewGroup, 2, 1).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kSyncByNumbers, "Synchonization using channel numbers")
        .Caption(1525)
        .In(kViewGroup, 3, 0, 1, 2),
    Control(ControlKind::Label, kNoControlId, "Channel start:").Caption(1526).In(kViewGroup, 4, 0),
    Control(ControlKind::EditAscii, kStartField).In(kViewGroup, 4, 1).MaxLength(kPatternChars),
    Control(ControlKind::Label, kNoControlId, "Channel end:").Caption(1527).In(kViewGroup, 5, 0),
    Control(ControlKind::EditAscii, kEndField).In(kViewGroup, 5, 1).MaxLength(kPatternChars),
    Control(ControlKind::Label, kNoControlId, "Syncronization command:").Caption(1524).In(kViewGroup, 6, 0),
    Control(ControlKind::EditAscii, kSyncField).In(kViewGroup, 6, 1).MaxLength(kPatternChars),
    Control(ControlKind::Label, kNoControlId, "Test field:").Caption(1534).In(kViewGroup, 7, 0),
    Control(ControlKind::Edit, kTestLine).In(kViewGroup, 7, 1).MaxLength(1023),
    Control(ControlKind::Label, kStartEndLabel, "Prg./Channel:").Caption(1532).In(kViewGroup, 8, 0),
    Control(ControlKind::Edit, kStartEndResult).In(kViewGroup, 8, 1).Flags(kReadOnly),
    Control(ControlKind::Label, kSyncLabel, "Sync. Cmd.:").Caption(1533).In(kViewGroup, 9, 0),
    Control(ControlKind::Edit, kSyncResult).In(kViewGroup, 9, 1).Flags(kReadOnly),
    Control(ControlKind::Label).At(1, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{WMchMultiChannel::kTemplate, "", 0, kControls};

// The test line and both result labels and fields share one help topic, since they all belong to
// the live test.
constexpr HelpEntry kHelp[] = {
    {0, 1540},          {kSyncField, 1535},     {kSyncByNumbers, 1536}, {kStartField, 1537},
    {kEndField, 1538},  {kModeList, 1539},      {kViewGroup, 1540},     {kEnable, 1540},
    {kAutoStart, 1541}, {kStartEndLabel, 1542}, {kStartEndResult, 1542}, {kSyncLabel, 1542},
    {kSyncResult, 1542}, {kTestLine, 1542},
};

// Detection on, and on with the user-defined mode (item 0).
bool DetectionOn(const DialogForm& form)
{
    return form.isChecked(kEnable);
}
bool UserDefined(const DialogForm& form)
{
    // Any index below 1 counts as user-defined, including -1 when nothing is selected yet.
    return DetectionOn(form) && form.currentIndex(kModeList) < 1;
}

using Binding = RecordBinding<MachineType::MultiChannel>;
// ENABLE is always editable. MODE and AUTOSTART need detection on. The sync check and the three
// triggers also need the user-defined mode.
constexpr Binding::Row kRows[] = {
    BindListIndex(kModeList, &MachineType::MultiChannel::MODE, "MODE", 7, 0).EnabledWhen(&DetectionOn),
    BindCheck(kSyncByNumbers, &MachineType::MultiChannel::SYNCUSINGCHNO, "SYNCUSINGCHNO", false).EnabledWhen(&UserDefined),
    BindCheck(kEnable, &MachineType::MultiChannel::ENABLE, "ENABLE", false),
    BindCheck(kAutoStart, &MachineType::MultiChannel::AUTOSTART, "AUTOSTART", false).EnabledWhen(&DetectionOn),
    BindKey(kStartField, keys::kMultiChannel, "PRGTRIG")
        .MarkedByMode(&kTriggerMarks)
        .Stored(kPatternChars)
        .EnabledWhen(&UserDefined),
    BindKey(kEndField, keys::kMultiChannel, "ENDTRIG")
        .MarkedByMode(&kTriggerMarks)
        .Stored(kPatternChars)
        .EnabledWhen(&UserDefined),
    BindKey(kSyncField, keys::kMultiChannel, "SYNCTRIG")
        .MarkedByMode(&kTriggerMarks)
        .Stored(kPatternChars)
        .EnabledWhen(&UserDefined),
};
// The fields whose accepted characters are widened once in LoadSettings.
constexpr int kTriggerFields[] = {kStartField, kEndField, kSyncField};

constexpr char kSection[] = "MULTICHANNEL";
// The test line is kept straight in the machine-type file, outside the record.
constexpr SettingControl kTestRows[] = {
    SettingControl{SettingKind::Text, kTestLine, "TESTVALUE"}.Stored(1023).Factory("O1000 P100").EnabledWhen(&DetectionOn),
};

// The results are no settings; they follow the same enabler.
constexpr ControlEnabler kUnboundEnabling[] = {
    {kStartEndLabel, &DetectionOn}, {kStartEndResult, &DetectionOn}, {kSyncLabel, &DetectionOn},
    {kSyncResult, &DetectionOn},
};

// Message numbers for the mode list's first item and for the three test results.
constexpr std::uint32_t kUserDefinedText = 1531;
constexpr std::uint32_t kStartFound = 350;
constexpr std::uint32_t kEndFound = 351;
constexpr std::uint32_t kSyncFound = 315;

} // namespace

// The record accessor gives null when there is no type, so binding then has nothing to reach. The
// result controls join the enablers without being stored.
WMchMultiChannel::WMchMultiChannel()
    : WEditorConfigBase({&kDialog, 1038, kHelp, "edit_setup_multichannel", PageKind::MachineAlwaysReload})
{
    BindSettings<MachineType::MultiChannel>(kRows, [](MachineType* type) { return type ? &type->MULTICHANNEL : nullptr; });
    BindKeys(kTestRows, kSection, [](MachineType* type) -> IniFile* { return type; });
    EnableAlso(kUnboundEnabling);
}

void WMchMultiChannel::LoadSettings()
{
    DialogForm& form = *Form();
    // Done only the first time, so reloading a machine neither duplicates the list items nor the
    // handlers.
    if (PrepareOnce()) {
        QComboBox* modes = form.combo(kModeList);
        // If the caption is missing, an empty item still takes position 0, so the presets keep
        // their positions after it.
        if (!Captions::AddItem(modes, kUserDefinedText))
            modes->addItem(QString());
        for (const ChannelDetection::Preset& preset : ChannelDetection::kPresets)
            modes->addItem(AnsiText::ToQString(preset.listText));
        for (int field : kTriggerFields)
            form.editAscii(field)->SetKind(WEditAscii::kKindAll, true);
        for (int control : {kModeList, kStartField, kEndField, kSyncField, kTestLine})
            form.onChanged(control, [this] { UpdateControls(); });
        for (int control : {kEnable, kSyncByNumbers})
            form.onClicked(control, [this] { UpdateControls(); });
        // Created once per page with the other one-time setup.
        new WChannelTestPreview(*this); // a child of the page's controls
    }
    // Without a machine type the controls keep whatever they last showed.
    MachineType* type = LoadTarget();
    if (!type)
        return;
    // Works on a copy, so an unknown mode is only shown as user-defined. The type's stored record
    // keeps its value until the page is saved.
    MachineType::MultiChannel values = type->MULTICHANNEL;
    // A mode that names no preset works as user-defined.
    if (!ChannelDetection::FindPreset(values.MODE))
        values.MODE = 0;
    Binding::Load(form, values, kRows);
    KeyBinding::Load(form, *type, kSection, kTestRows);
}

bool WMchMultiChannel::SaveSettings()
{
    MachineType* type = StoreTarget();
    // With no target there is nothing to store, and the page still accepts.
    if (!type)
        return true;
    const DialogForm& form = *Form();
    MachineType::MultiChannel& values = type->MULTICHANNEL;
    Binding::Store(form, values, kRows);
    // Must follow Store, so the type's detection is rebuilt from the values just written.
    type->RebuildChannelDetection();
    KeyBinding::Write(form, *type, kSection, kTestRows);
    type->changed = true;
    return true;
}

void WMchMultiChannel::UpdateControls()
{
    DialogForm* form = Form();
    // UpdateControls can be reached before the form exists; it then does nothing.
    if (!form)
        return;
    RunEnablers();

    ChannelDetection set;
    // Triggers are read as they would be stored, mark included, so the preview tests exactly what
    // saving would keep. Note the order: start, sync, end.
    BuildChannelDetection(set, form->currentIndex(kModeList), form->isChecked(kSyncByNumbers),
                          StoredTrigger(kStartField), StoredTrigger(kSyncField), StoredTrigger(kEndField));
    const std::string line = SettingControls::Read(*form, kTestRows[0]).text;
    form->setText(kStartEndResult, StartEndResult(set, line));
    form->setText(kSyncResult, SyncResult(set, line));
}

// Joins whichever texts apply. Example: a line matching both start and end gives the start text, "
// / ", then the end text. A line matching neither gives an empty string.
std::string WMchMultiChannel::StartEndResult(const ChannelDetection& set, std::string_view line)
{
    std::string result;
    if (set.start.Match(line.data(), line.size()))
        result = MessageTable::Host().Text(kStartFound);
    if (set.end.Match(line.data(), line.size())) {
        if (!result.empty())
            result += " / ";
        result += MessageTable::Host().Text(kEndFound);
    }
    return result;
}

// Without channel-number sync, any sync command gives the fixed found text. With it, the named
// channels are collected as bits and listed in order. Example: bits 1 and 3 set give "1,3".
// Nothing found gives an empty string. Bit 0 is never listed.
std::string WMchMultiChannel::SyncResult(ChannelDetection& set, std::string_view line)
{
    std::uint32_t channels = 0;
    bool found = false;
    GChannelTest::ScanSync(set, line, [&](std::string_view digits) {
        found = true;
        channels |= GChannelTest::NamedChannels(digits);
        return set.syncByChannelNumbers; // without channel numbers the first one is enough
    });
    if (found && !set.syncByChannelNumbers)
        return MessageTable::Host().Text(kSyncFound);
    std::string result;
    for (int channel = 1; channel <= GChannelTest::kHighestChannel; ++channel) {
        if ((channels >> channel & 1u) == 0)
            continue;
        if (!result.empty())
            result += ',';
        result += std::to_string(channel);
    }
    return result;
}

// The same five values UpdateControls passes to BuildChannelDetection, in the same order.
WMchMultiChannel::Detection WMchMultiChannel::CurrentDetection() const
{
    const DialogForm& form = *Form();
    return {form.currentIndex(kModeList), form.isChecked(kSyncByNumbers), StoredTrigger(kStartField),
            StoredTrigger(kSyncField), StoredTrigger(kEndField)};
}

// A control with no bound setting gives an empty trigger rather than failing.
std::string WMchMultiChannel::StoredTrigger(int control) const
{
    const SettingControl* trigger = BoundSetting(control);
    return trigger ? SettingControls::Read(*Form(), *trigger).text : std::string();
}
