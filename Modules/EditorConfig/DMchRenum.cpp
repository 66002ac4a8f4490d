/*
 * Binds the controls of the renumbering page to the RENUM record of the current machine type
 * through one table, kRows, in which each row ties a control to a key, a way of showing and
 * reading the text, a factory-default source and sometimes an enabling condition. LoadSettings
 * fills the controls from the record and creates the preview once. SaveSettings and ReadControls
 * run the same rows back, into the machine type or into a caller's record. Default values come
 * from "RENUM DEFAULT", read into a temporary Renum record and picked out row by row by
 * FromDefaultSection. The same control identifiers key the layout, the help table and kRows.
 */
#include "Modules/EditorConfig/DMchRenum.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WRenumberPreview.h"
#include "controls/DialogForm.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "support/GString.h"
#include "support/ParseInteger.h"

#include <cstdint>
#include <limits>
#include <span>

namespace {

// Control identifiers shared by kControls, kHelp and kRows. A row finds its control only by this
// number, so a changed value must change in all three places at once.
enum : int {
    kModeGroup = 1092,
    kAuto = 1095,
    kExistingOnly = 1015,
    kEmptyLines = 1011,
    kQuickSetup = 1012,
    kUndoLarge = 1010,
    kAutoIndent = 1008,
    kFormatGroup = 1014,
    kFormat = 1097,
    kInterval = 1032,
    kPrefix = 1100,
    kSpaces = 1110,
    kSpacesSpin = 1054,
    kSkipStarting = 1035,
    kSkipContaining = 1037,
    kStart = 1029,
    kRestart = 1030,
    kStartFrom = 1031,
    kStartFromSpin = 1055,
    kSkipOver = 1039,
    kSkipOverSpin = 1056,
    kAlternatePrefix = 1101,
    kFromLine = 1033,
    kToLine = 1034,
    kRestartTrigger = 1038,
    kStartTrigger = 1036,
    kStartNext = 1009,
    kCannedCycles = 1013,
};

// START uses this value both as the number shown as an empty field and as the number stored for an
// overlong text: a stored 2147483647 shows "", and a typed "2147483647" (ten characters) stores it
// again.
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLineLimit = 100000000; // what "Start from line" and "Skip" store at most
constexpr int kWordListChars = 4095; // typed; stored up to the key's length

// Labels of edits and lists lose their "&"; those of the spin fields and of 1037 keep it.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kModeGroup, "Block number mode").Caption(1315).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kAuto, "&Auto block numbering").Caption(1300).In(kModeGroup, 0, 0),
    Control(ControlKind::AutoCheckBox, kExistingOnly, "Skip lines without block numbers").Caption(1305).In(kModeGroup, 1, 0),
    Control(ControlKind::AutoCheckBox, kEmptyLines, "Renumber empty lines").Caption(1304).In(kModeGroup, 2, 0),
    Control(ControlKind::AutoCheckBox, kQuickSetup, "Show quick setup").Caption(1306).In(kModeGroup, 0, 1),
    Control(ControlKind::AutoCheckBox, kUndoLarge, "&Disable undo for large files").Caption(1299).In(kModeGroup, 1, 1),
    Control(ControlKind::AutoCheckBox, kAutoIndent, "Auto indent").Caption(1301).In(kModeGroup, 2, 1),

    Control(ControlKind::GroupBox, kFormatGroup, "Block format").Caption(1323).At(1, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "&Format:").Caption(1324).In(kFormatGroup, 0, 0).Flags(kNoAmpersand),
    Control(ControlKind::ComboList, kFormat)
        .In(kFormatGroup, 0, 1)
        .Items("1\n01\n001\n0001\n00001\n000001\n0000001\n00000001\n000000001\n0000000001"),
    Control(ControlKind::Label, kNoControlId, "&Interval:").Caption(1316).In(kFormatGroup, 0, 2).Flags(kNoAmpersand),
    Control(ControlKind::ComboList, kInterval)
        .In(kFormatGroup, 0, 3)
        .Items("1\n2\n5\n10\n20\n100\n1000\nAuto 100\nAuto 1000\nAuto 10000\nAuto 100000\nAuto 1000000\n"
               "Auto 10000000\nAuto 100000000"),
    Control(ControlKind::Label, kNoControlId, "&Preceede lines with:").Caption(1312).In(kFormatGroup, 1, 0).Flags(kNoAmpersand),
    Control(ControlKind::Edit, kPrefix).In(kFormatGroup, 1, 1).MaxLength(31),
    Control(ControlKind::Label, kNoControlId, "Spaces after block number:").Caption(1317).In(kFormatGroup, 1, 2),
    Control(ControlKind::Edit, kSpaces).In(kFormatGroup, 1, 3).MaxLength(3),
    Control(ControlKind::SpinValue, kSpacesSpin).Range(-16, 16),
    Control(ControlKind::Label, kNoControlId, "&Start with:").Caption(1308).In(kFormatGroup, 2, 0).Flags(kNoAmpersand),
    Control(ControlKind::Edit, kStart).In(kFormatGroup, 2, 1).MaxLength(127),
    Control(ControlKind::Label, kNoControlId, "R&estart every:").Caption(1311).In(kFormatGroup, 2, 2).Flags(kNoAmpersand),
    Control(ControlKind::Edit, kRestart).In(kFormatGroup, 2, 3).MaxLength(127),
    Control(ControlKind::Label, kNoControlId, "Start from line:").Caption(1318).In(kFormatGroup, 3, 0),
    Control(ControlKind::Edit, kStartFrom).In(kFormatGroup, 3, 1).MaxLength(10),
    Control(ControlKind::SpinValue, kStartFromSpin).Range(1, 1000000000),
    Control(ControlKind::Label, kNoControlId, "Skip:").Caption(1319).In(kFormatGroup, 3, 2),
    Control(ControlKind::Edit, kSkipOver).In(kFormatGroup, 3, 3).MaxLength(10),
    Control(ControlKind::SpinValue, kSkipOverSpin).Range(0, 1000000000),
    Control(ControlKind::Label, kNoControlId, "&From line").Caption(1322).In(kFormatGroup, 4, 0).Flags(kNoAmpersand),
    Control(ControlKind::Edit, kFromLine).In(kFormatGroup, 4, 1).MaxLength(127),
    Control(ControlKind::Label, kNoControlId, "&To line").Caption(1307).In(kFormatGroup, 4, 2).Flags(kNoAmpersand),
    Control(ControlKind::Edit, kToLine).In(kFormatGroup, 4, 3).MaxLength(127),
    Control(ControlKind::Label, kNoControlId, "Alternate block number character:").Caption(1313).In(kFormatGroup, 5, 0),
    Control(ControlKind::Edit, kAlternatePrefix).In(kFormatGroup, 5, 1).MaxLength(31),
    Control(ControlKind::Label, kNoControlId, "Restart on lines starting with:").Caption(1314).In(kFormatGroup, 5, 2).Flags(kNoAmpersand),
    Control(ControlKind::Edit, kRestartTrigger).In(kFormatGroup, 5, 3).MaxLength(31),
    Control(ControlKind::Label, kNoControlId, "S&kip lines starting with:").Caption(1309).In(kFormatGroup, 6, 0).Flags(kNoAmpersand),
    Control(ControlKind::Edit, kSkipStarting).In(kFormatGroup, 6, 1, 1, 3).MaxLength(kWordListChars),
    Control(ControlKind::Label, kNoControlId, "Skip lines containing:").Caption(1321).In(kFormatGroup, 7, 0),
    Control(ControlKind::Edit, kSkipContaining).In(kFormatGroup, 7, 1, 1, 3).MaxLength(kWordListChars),
    Control(ControlKind::Label, kNoControlId, "Start renumbering from line containing:").Caption(1302).In(kFormatGroup, 8, 0).Flags(kNoAmpersand),
    Control(ControlKind::Edit, kStartTrigger).In(kFormatGroup, 8, 1, 1, 3).MaxLength(256),
    Control(ControlKind::AutoCheckBox, kStartNext, "Start at next block").Caption(1303).In(kFormatGroup, 9, 1, 1, 3),
    Control(ControlKind::AutoCheckBox, kCannedCycles, "!Handle canned cycles").Caption(1320).In(kFormatGroup, 10, 1).Flags(kHidden),
    Control(ControlKind::Label).At(2, 0).Flags(kGrowRow),
};

// Pairs the page's template number with the control table. The caption is empty and the third
// field is 0.
constexpr DialogTemplate kDialog{DMchRenum::kTemplate, "", 0, kControls};

// Maps control identifiers to help topics. Entry 0 is the page's own topic, and the spaces edit
// and its spin field share one topic.
constexpr HelpEntry kHelp[] = {
    {0, 1325},           {kUndoLarge, 1329},     {kToLine, 1330},       {kStart, 1331},
    {kSkipStarting, 1327}, {kRestart, 1333},     {kPrefix, 1334},       {kAlternatePrefix, 1335},
    {kModeGroup, 1337},  {kInterval, 1338},      {kFromLine, 1339},     {kFormat, 1341},
    {kAuto, 1342},       {kAutoIndent, 1343},    {kStartTrigger, 1345}, {kStartNext, 1346},
    {kEmptyLines, 1347}, {kQuickSetup, 1348},    {kSkipContaining, 1349}, {kSpacesSpin, 1350},
    {kSpaces, 1350},     {kCannedCycles, 1351},  {kExistingOnly, 1352}, {kRestartTrigger, 1336},
    {kStartFromSpin, 1353}, {kSkipOverSpin, 1354},
};

using Renum = MachineType::Renum;
using Binding = RecordBinding<Renum>;
namespace keys = machinetypekeys;

// The keys of "RENUM DEFAULT": those of RENUM without the alternate character, the restart
// trigger and the canned-cycle switch, which keep their values on Default.
constexpr std::span<const MachineTypeKey<Renum>> kDefaultKeys[] = {
    keyspec::Keys(keys::kRenum, "AUTO", "SHOWQUICK"),
    keyspec::Keys(keys::kRenum, "INSERTSPACE", "PRECEEDESTR"),
    keyspec::Keys(keys::kRenum, "STARTTRIG", "SKIPCONTAIN"),
};

// The section "RENUM DEFAULT" of type into defaults (its keys only).
void ReadDefaultSection(MachineType& type, Renum& defaults)
{
    // Each of the three spans is loaded in turn into defaults. A field whose key lies in none of
    // them keeps whatever defaults held before the call.
    for (std::span<const MachineTypeKey<Renum>> keys : kDefaultKeys)
        keyspec::Load(type, DMchRenum::kDefaultSection, defaults, keys);
}

// Declared ahead because kRows names it as a factory, while its body searches kRows. Without this
// declaration the two definitions could not refer to each other.
bool FromDefaultSection(const SettingControl& setting, SettingValue& value);

// Settings without a factory default: Default keeps them, and they are never marked.
bool KeepsItsValue(const SettingControl&, SettingValue&)
{
    // Returning false is the same answer FromDefaultSection gives when no machine type is current,
    // so these three rows never take a factory value.
    return false;
}

// The length read matches the edit's MaxLength(256). A trigger of only spaces trims to empty, so
// "Start at next block" stays disabled.
bool StartTriggerTyped(const DialogForm& form)
{
    return !GString::Trim(form.text(kStartTrigger, 256)).empty();
}

// Enables the empty-lines switch and the "Skip lines starting with" list only while "Skip lines
// without block numbers" is unchecked.
bool EveryLineNumbered(const DialogForm& form)
{
    return !form.isChecked(kExistingOnly);
}

// Number edits that show one value as an empty field. A text of ten characters or more is
// taken as overlong and stores its own value; an empty field stores 0.
constexpr std::size_t kOverlongChars = 10;

// The stored double is cast to int32 before the comparison. With ShownEmpty 0, RESTART 0 shows ""
// and RESTART 25 shows "25".
template <std::int32_t ShownEmpty>
std::string ShowEmptyFor(const SettingValue& value)
{
    const auto number = static_cast<std::int32_t>(value.number);
    return number == ShownEmpty ? std::string() : std::to_string(number);
}

// The ten-character test runs on the trimmed text, so surrounding spaces never make a text
// overlong. For FROM, TO and RESTART, Overlong is 0, so typing "12345678901" stores 0. For START,
// the same text stores kLargest.
template <std::int32_t Overlong>
SettingValue ReadOverlongAs(std::string_view typed)
{
    const std::string text = GString::TrimCopy(typed);
    return SettingValue{text.size() >= kOverlongChars ? Overlong : static_cast<double>(ParseInteger(text)), {}};
}

// The two parameters are independent: one is the number shown as empty, the other is what an
// overlong text stores.
template <std::int32_t ShownEmpty, std::int32_t Overlong>
constexpr SettingTextForm kNumberOrEmpty{&ShowEmptyFor<ShownEmpty>, &ReadOverlongAs<Overlong>, true};

// Word lists carry no number, only the normalized text. For example, typing " G0 , ,G1," stores
// "G0,G1".
SettingValue ReadWordList(std::string_view typed)
{
    return SettingValue{0, DMchRenum::NormalizeWordList(typed)};
}
constexpr SettingTextForm kWordList{nullptr, &ReadWordList};

// Keys, types, stored lengths and ranges are the key table's; a number is never stored below 0
// (the next load would correct it anyway). The factory defaults are the machine type's own
// section "RENUM DEFAULT".
constexpr Binding::Row kRows[] = {
    BindKey(kAuto, keys::kRenum, "AUTO").FactoryBy(&FromDefaultSection),
    BindKey(kExistingOnly, keys::kRenum, "RENUMEXISTONLY").FactoryBy(&FromDefaultSection),
    BindKey(kEmptyLines, keys::kRenum, "RENUMEMPTY").FactoryBy(&FromDefaultSection).EnabledWhen(&EveryLineNumbered),
    BindKey(kQuickSetup, keys::kRenum, "SHOWQUICK").FactoryBy(&FromDefaultSection),
    BindKey(kUndoLarge, keys::kRenum, "UNDOLARGE").FactoryBy(&FromDefaultSection),
    BindKey(kAutoIndent, keys::kRenum, "AUTOINDENT").FactoryBy(&FromDefaultSection),
    BindKey(kFormat, keys::kRenum, "FORMAT").List(9).FactoryBy(&FromDefaultSection),
    BindKey(kInterval, keys::kRenum, "INTERVAL").List(13).FactoryBy(&FromDefaultSection),
    BindKey(kPrefix, keys::kRenum, "PRECEEDESTR").FactoryBy(&FromDefaultSection),
    BindKey(kSpaces, keys::kRenum, "INSERTSPACE").FactoryBy(&FromDefaultSection),
    BindKey(kStart, keys::kRenum, "START").ShownAs(&kNumberOrEmpty<kLargest, kLargest>).FactoryBy(&FromDefaultSection),
    BindKey(kRestart, keys::kRenum, "RESTART").ShownAs(&kNumberOrEmpty<0, 0>).FactoryBy(&FromDefaultSection),
    BindKey(kStartFrom, keys::kRenum, "STARTFROM").Clamp(1, kLineLimit).FactoryBy(&FromDefaultSection),
    BindKey(kSkipOver, keys::kRenum, "SKIPOVER").Clamp(0, kLineLimit).FactoryBy(&FromDefaultSection),
    BindKey(kFromLine, keys::kRenum, "FROM").ShownAs(&kNumberOrEmpty<0, 0>).FactoryBy(&FromDefaultSection),
    BindKey(kToLine, keys::kRenum, "TO").ShownAs(&kNumberOrEmpty<0, 0>).FactoryBy(&FromDefaultSection),
    BindKey(kAlternatePrefix, keys::kRenum, "PRECEEDESTRALT").FactoryBy(&KeepsItsValue),
    BindKey(kRestartTrigger, keys::kRenum, "RENUMRESTARTTRIG").FactoryBy(&KeepsItsValue),
    BindKey(kSkipStarting, keys::kRenum, "SKIP").ShownAs(&kWordList).FactoryBy(&FromDefaultSection).EnabledWhen(&EveryLineNumbered),
    BindKey(kSkipContaining, keys::kRenum, "SKIPCONTAIN").ShownAs(&kWordList).FactoryBy(&FromDefaultSection),
    BindKey(kStartTrigger, keys::kRenum, "STARTTRIG").FactoryBy(&FromDefaultSection),
    BindKey(kStartNext, keys::kRenum, "STARTNEXT").FactoryBy(&FromDefaultSection).EnabledWhen(&StartTriggerTyped),
    BindKey(kCannedCycles, keys::kRenum, "RENUMCANNED").FactoryBy(&KeepsItsValue),
};

// The value of the current machine type's "RENUM DEFAULT" for setting, read without writing
// missing keys into the file (the markers ask for it at every change).
bool FromDefaultSection(const SettingControl& setting, SettingValue& value)
{
    // With no current machine type there is nothing to read, and the control gets no factory
    // value.
    MachineType* type = SetupState::Library().Current();
    if (!type)
        return false;
    // A fresh record on every call, so each marker check sees what the section holds now.
    Renum defaults;
    {
        // The inner braces limit the quiet-read guard to the read itself; the lookup below does
        // not need it.
        IniFile::QuietReads quiet(*type);
        ReadDefaultSection(*type, defaults);
    }
    // Linear search for the first row bound to the same control. A control missing from kRows gets
    // no default, and false is returned.
    for (const Binding::Row& row : kRows) {
        if (row.setting.control == setting.control) {
            // Converts the row's field of the default record into the SettingValue form the
            // controls use.
            value = Binding::Get(defaults, row.field);
            return true;
        }
    }
    return false;
}

} // namespace

// The page reloads its values from the machine type each time it is shown.
DMchRenum::DMchRenum()
    : WEditorConfigBase({&kDialog, 1004, kHelp, "edit_setup_renum", PageKind::MachineReloadOnShow})
{
    // Maps a machine type to its RENUM record, or null when there is none, so the binding has no
    // target without a current type.
    BindSettings<Renum>(kRows, [](MachineType* type) { return type ? &type->RENUM : nullptr; });
}

std::string DMchRenum::NormalizeWordList(std::string_view text)
{
    // The leading-comma test runs on the trimmed text, so " ,G0" also keeps its comma.
    std::string_view rest = GString::Trim(text);
    std::string list = !rest.empty() && rest.front() == ',' ? "," : "";
    // A comma is written before each item after the first one kept, so a dropped empty item never
    // leaves a doubled or trailing comma. For example, "G0,,G1," gives "G0,G1".
    bool itemWritten = false;
    while (!rest.empty()) {
        const std::string_view item = GString::NextListItem(rest);
        // Skipping relies on NextListItem having consumed text from rest, so each pass shortens it
        // and the loop ends.
        if (item.empty())
            continue;
        if (itemWritten)
            list += ',';
        list += item;
        itemWritten = true;
    }
    return list; // a list of commas alone keeps its leading one
}

void DMchRenum::LoadSettings()
{
    DialogForm& form = *Form();
    // PrepareOnce is true only on the first load, so only one preview is ever created, however
    // often the page is shown.
    if (PrepareOnce())
        new WRenumberPreview(*this); // a child of the page's controls
    // Without a target the controls keep what they showed.
    if (const MachineType* type = LoadTarget())
        Binding::Load(form, type->RENUM, kRows);
    // Runs after loading, so the enabled state follows the switches just loaded.
    UpdateControls();
}

// Stores into the caller's record instead of the machine type, so the preview sees unsaved edits
// without changing the type.
void DMchRenum::ReadControls(MachineType::Renum& renum) const
{
    Binding::Store(*Form(), renum, kRows);
}

bool DMchRenum::SaveSettings()
{
    MachineType* type = StoreTarget();
    // With no target there is nothing to store. Returning true still lets the save go on.
    if (!type)
        return true;
    Binding::Store(*Form(), type->RENUM, kRows);
    // Marks the machine type as modified after its RENUM record is overwritten.
    type->changed = true;
    return true;
}

void DMchRenum::SetDefaults()
{
    // Only the controls take the defaults: the machine type keeps its values until OK. Default
    // reads the section as every settings read does, filling its missing keys into the file.
    MachineType* type = LoadTarget();
    if (!type)
        return;
    Renum defaults;
    // This record is not used after the read; the read only fills missing keys into the file. Each
    // row's factory then reads the section again, quietly, and SetDefaults puts the result in the
    // controls.
    ReadDefaultSection(*type, defaults);
    Binding::SetDefaults(*Form(), kRows);
}

void DMchRenum::UpdateControls()
{
    // Re-evaluates each row's EnabledWhen condition against the form. For example, checking "Skip
    // lines without block numbers" disables the empty-lines switch and the skip-starting list.
    Binding::Enable(*Form(), kRows);
}
