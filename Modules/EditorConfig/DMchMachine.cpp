/*
 * Builds the machine page: three groups of controls bound by one row set to keys of the current
 * type's MACHINETYPE section. Most factory defaults come from callbacks that look up the current
 * type's basic type in a table, so Default depends on it. LoadSettings fills the hidden arc-type
 * list, hooks the feed units and aligns the columns once, then loads the rows. UpdateControls
 * rewrites the rapid-rate label from the chosen feed unit and reruns the enabling, which ties the
 * multi-line comment texts to their check box. SaveSettings stores the rows and marks the type
 * changed.
 */
#include "Modules/EditorConfig/DMchMachine.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "controls/GridColumns.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "support/MessageTable.h"

#include <QComboBox>

#include <cstdint>

namespace {

// Control ids shared by the template, the help table and the rows below.
enum : int {
    kSyntaxGroup = 1028,
    kCommentStart = 1033,
    kCommentEnd = 1034,
    kBlockSkip = 1026,
    kDecimal = 1037,
    kMultiLineStart = 1036,
    kMultiLineEnd = 1041,
    kSkipAfterNumber = 1051,
    kKeypadDecimal = 1052,
    kMultiLineComments = 1053,
    kCodesGroup = 1029,
    kToolChange = 1035,
    kToolLoad = 1040,
    kFeed = 1038,
    kSpeed = 1039,
    kUnitsGroup = 1030,
    kPathUnits = 2016,
    kFeedUnits = 2015,
    kRapidLabel = 1050,
    kRapidRate = 1048,
    kRapidSpin = 1049,
    kDecimalsLabel = 1054,
    kDecimals = 1061,
    kDecimalsSpin = 1062,
    kArcType = 2014,
};

// Used both as the rapid-rate label's caption and as the format that UpdateControls fills with the
// feed unit.
constexpr std::uint32_t kRapidRateFormat = 1382;
// First and last caption of the arc-type list, inclusive: five items.
constexpr std::uint32_t kFirstArcTypeText = 2277;
constexpr std::uint32_t kLastArcTypeText = 2281;

// The arc-type row is hidden; its list is still filled and set to 0 by LoadSettings and
// SetDefaults.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kSyntaxGroup, "Machine type").Caption(1388).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "!Comment start").Caption(1375).In(kSyntaxGroup, 0, 0),
    Control(ControlKind::Edit, kCommentStart).In(kSyntaxGroup, 0, 1).MaxLength(1),
    Control(ControlKind::Label, kNoControlId, "!Comment end").Caption(1376).In(kSyntaxGroup, 0, 2),
    Control(ControlKind::Edit, kCommentEnd).In(kSyntaxGroup, 0, 3).MaxLength(1),
    Control(ControlKind::Label, kNoControlId, "!Block Skip").Caption(1377).In(kSyntaxGroup, 1, 0),
    Control(ControlKind::Edit, kBlockSkip).In(kSyntaxGroup, 1, 1).MaxLength(4),
    Control(ControlKind::Label, kNoControlId, "!Decimal point").Caption(1374).In(kSyntaxGroup, 1, 2),
    Control(ControlKind::Edit, kDecimal).In(kSyntaxGroup, 1, 3).MaxLength(1),
    Control(ControlKind::AutoCheckBox, kSkipAfterNumber, "Block skip after block number").Caption(1390).In(kSyntaxGroup, 2, 0, 1, 4),
    Control(ControlKind::AutoCheckBox, kKeypadDecimal, "Use decimal point on numeric keypad").Caption(1391).In(kSyntaxGroup, 3, 0, 1, 4),
    Control(ControlKind::AutoCheckBox, kMultiLineComments, "Enable multi line comments").Caption(1394).In(kSyntaxGroup, 4, 0, 1, 4),
    Control(ControlKind::Label, kNoControlId, "!Comment end").Caption(1392).In(kSyntaxGroup, 5, 0),
    Control(ControlKind::Edit, kMultiLineStart).In(kSyntaxGroup, 5, 1).MaxLength(63),
    Control(ControlKind::Label, kNoControlId, "!Comment end").Caption(1393).In(kSyntaxGroup, 5, 2),
    Control(ControlKind::Edit, kMultiLineEnd).In(kSyntaxGroup, 5, 3).MaxLength(63),

    Control(ControlKind::GroupBox, kCodesGroup, "NC Codes").Caption(1389).At(1, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Tool change:").Caption(1379).In(kCodesGroup, 0, 0),
    Control(ControlKind::Edit, kToolChange).In(kCodesGroup, 0, 1).MaxLength(63),
    Control(ControlKind::Label, kNoControlId, "Tool load:").Caption(1378).In(kCodesGroup, 0, 2),
    Control(ControlKind::Edit, kToolLoad).In(kCodesGroup, 0, 3).MaxLength(63),
    Control(ControlKind::Label, kNoControlId, "Feed rate:").Caption(1381).In(kCodesGroup, 1, 0),
    Control(ControlKind::Edit, kFeed).In(kCodesGroup, 1, 1).MaxLength(63),
    Control(ControlKind::Label, kNoControlId, "Spindle speed:").Caption(1380).In(kCodesGroup, 1, 2),
    Control(ControlKind::Edit, kSpeed).In(kCodesGroup, 1, 3).MaxLength(63),

    Control(ControlKind::GroupBox, kUnitsGroup, "NC Codes").Caption(1387).At(2, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Toolpath unit:").Caption(1384).In(kUnitsGroup, 0, 0),
    Control(ControlKind::ComboList, kPathUnits).In(kUnitsGroup, 0, 1).Items("mm\nmm / 100\nmm / 1000\nm\ninches\ninches / 1000"),
    Control(ControlKind::Label, kNoControlId, "Feed rate:").Caption(1385).In(kUnitsGroup, 0, 2),
    Control(ControlKind::ComboList, kFeedUnits)
        .In(kUnitsGroup, 0, 3)
        .Items("mm / min\nm / min\nmm / s\nm / s\nfeet / min\ninch / min\nfeet / s\ninch / s"),
    Control(ControlKind::Label, kRapidLabel, "Raid rate:").Caption(kRapidRateFormat).In(kUnitsGroup, 1, 0),
    Control(ControlKind::Edit, kRapidRate).In(kUnitsGroup, 1, 1).MaxLength(31),
    Control(ControlKind::SpinValue, kRapidSpin).Range(0, 100000000, 1000),
    Control(ControlKind::Label, kDecimalsLabel, "Decimals:").Caption(1383).In(kUnitsGroup, 1, 2),
    Control(ControlKind::Edit, kDecimals).In(kUnitsGroup, 1, 3).MaxLength(2),
    Control(ControlKind::SpinValue, kDecimalsSpin).Range(0, 10),
    Control(ControlKind::Label, kNoControlId, "ARC Type:").Caption(1386).In(kUnitsGroup, 2, 0).Flags(kHidden),
    Control(ControlKind::ComboList, kArcType).In(kUnitsGroup, 2, 1).Flags(kHidden),
    Control(ControlKind::Label).At(3, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DMchMachine::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 1395},          {kCodesGroup, 1395},    {kUnitsGroup, 1395},     {kSyntaxGroup, 1395},
    {kDecimal, 1399},   {kCommentStart, 1397},  {kCommentEnd, 1398},     {kBlockSkip, 1396},
    {kToolLoad, 1400},  {kToolChange, 1401},    {kSpeed, 1402},          {kRapidSpin, 1404},
    {kPathUnits, 1405}, {kFeedUnits, 1406},     {kFeed, 1403},           {kArcType, 1407},
    {kSkipAfterNumber, 1408}, {kKeypadDecimal, 1409}, {kMultiLineStart, 1410}, {kMultiLineEnd, 1411},
    {kMultiLineComments, 1412}, {kDecimalsLabel, 1413}, {kDecimals, 1413}, {kDecimalsSpin, 1413},
};

using Machine = MachineType::Machine;
using Binding = RecordBinding<Machine>;
namespace keys = machinetypekeys;

// Factory defaults that depend on the basic type (index 0 ISO, 1 Heidenhain, 2 APT, 3 text).
// Basic types beyond these have none: Default leaves those controls as they are.
struct BasicTypeDefaults {
    const char* blockSkip;
    const char* toolLoad;
    const char* toolChange;
    const char* speed;
    const char* feed;
    bool skipAfterNumber;
};
// Row index is the basic type. Only row 1 differs in its words; rows 2 and 3 match row 0 except
// for skipAfterNumber.
constexpr BasicTypeDefaults kByBasicType[] = {
    {"/", "M6", "T", "S", "F", true},
    {";", "", "TOOL CALL", "F", "R", false},
    {"/", "M6", "T", "S", "F", false},
    {"/", "M6", "T", "S", "F", false},
};
// Arrays rather than pointers so they can serve as template arguments to TextForKnownTypes.
constexpr char kFactoryRapidRate[] = "1000";
constexpr char kFactoryDecimal[] = ".";
constexpr char kFactoryCommentStart[] = "(";
constexpr char kFactoryCommentEnd[] = ")";

// No current type counts as basic type 0; the table is indexed only when IsKnownBasicType accepts
// the value, else the result is null.
const BasicTypeDefaults* CurrentBasicTypeDefaults()
{
    const MachineType* type = SetupState::Library().Current();
    const std::int32_t basicType = type ? type->GENERAL.BASICTYPE : 0;
    return MachineType::IsKnownBasicType(basicType) ? &kByBasicType[basicType] : nullptr;
}

// One function per table field, chosen by the member pointer; the result tells the binding whether
// a default exists, so unknown basic types keep their value on Default.
template <const char* BasicTypeDefaults::*Text>
bool TextByBasicType(const SettingControl&, SettingValue& value)
{
    const BasicTypeDefaults* defaults = CurrentBasicTypeDefaults();
    if (defaults)
        value.text = defaults->*Text;
    return defaults != nullptr;
}

// The flag becomes the number 1 or 0.
bool SkipAfterNumberByBasicType(const SettingControl&, SettingValue& value)
{
    const BasicTypeDefaults* defaults = CurrentBasicTypeDefaults();
    if (defaults)
        value.number = defaults->skipAfterNumber ? 1 : 0;
    return defaults != nullptr;
}

// The same default for every known basic type.
template <const char* Text>
bool TextForKnownTypes(const SettingControl&, SettingValue& value)
{
    // The text is set in every case, but the false result for unknown basic types marks it as no
    // default.
    value.text = Text;
    return CurrentBasicTypeDefaults() != nullptr;
}

bool MultiLineCommentsOn(const DialogForm& form)
{
    return form.isChecked(kMultiLineComments);
}

// Texts are stored as typed (BLOCKSKIP trimmed) up to the key's length; a one-character field
// keeps the first character of its trimmed text, and an empty one stores nothing, which loading
// turns back into the key's default.
constexpr Binding::Row kRows[] = {
    BindKey(kCommentStart, keys::kMachine, "COMMENTSTART").FactoryBy(&TextForKnownTypes<kFactoryCommentStart>),
    BindKey(kCommentEnd, keys::kMachine, "COMMENTEND").FactoryBy(&TextForKnownTypes<kFactoryCommentEnd>),
    BindKey(kBlockSkip, keys::kMachine, "BLOCKSKIP").Trimmed().FactoryBy(&TextByBasicType<&BasicTypeDefaults::blockSkip>),
    BindKey(kDecimal, keys::kMachine, "DECIMAL").FactoryBy(&TextForKnownTypes<kFactoryDecimal>),
    BindKey(kSkipAfterNumber, keys::kMachine, "BLOCKSKIPAFTER").FactoryBy(&SkipAfterNumberByBasicType),
    BindKey(kKeypadDecimal, keys::kMachine, "DECIMALGRAYKEY").FactoryBy(&NumberForKnownTypes<1>),
    BindKey(kMultiLineComments, keys::kMachine, "MLCENABLED").Factory(0.0),
    BindKey(kMultiLineStart, keys::kMachine, "MLCSTART").Factory("/*").EnabledWhen(&MultiLineCommentsOn),
    BindKey(kMultiLineEnd, keys::kMachine, "MLCEND").Factory("*/").EnabledWhen(&MultiLineCommentsOn),
    BindKey(kToolChange, keys::kMachine, "TOOLCHANGE").FactoryBy(&TextByBasicType<&BasicTypeDefaults::toolChange>),
    BindKey(kToolLoad, keys::kMachine, "TOOLLOAD").FactoryBy(&TextByBasicType<&BasicTypeDefaults::toolLoad>),
    BindKey(kFeed, keys::kMachine, "FEED").FactoryBy(&TextByBasicType<&BasicTypeDefaults::feed>),
    BindKey(kSpeed, keys::kMachine, "SPEED").FactoryBy(&TextByBasicType<&BasicTypeDefaults::speed>),
    BindKey(kPathUnits, keys::kMachine, "PATHUNITS").List(5).FactoryBy(&NumberForKnownTypes<0>),
    BindKey(kFeedUnits, keys::kMachine, "FEEDUNITS").List(7).FactoryBy(&NumberForKnownTypes<0>),
    BindKey(kRapidRate, keys::kMachine, "RAPIDRATE").FactoryBy(&TextForKnownTypes<kFactoryRapidRate>),
    BindKey(kDecimals, keys::kMachine, "DECIMALCOUNT").Clamp(0, 10).FactoryBy(&NumberForKnownTypes<3>),
};

} // namespace

// The accessor returns the MACHINETYPE section, or null without a type.
DMchMachine::DMchMachine()
    : WEditorConfigBase({&kDialog, 1008, kHelp, "edit_setup_machine", PageKind::MachineReloadOnShow})
{
    BindSettings<Machine>(kRows, [](MachineType* type) { return type ? &type->MACHINETYPE : nullptr; });
}

// Example: format "Rapid rate (%s):" and unit "mm / min" give "Rapid rate (mm / min):"; a format
// without "%s" comes back unchanged.
std::string DMchMachine::RapidRateLabel(std::string_view format, std::string_view unit)
{
    std::string label(format);
    const std::size_t placeholder = label.find("%s");
    if (placeholder != std::string::npos)
        label.replace(placeholder, 2, unit);
    return label;
}

void DMchMachine::LoadSettings()
{
    DialogForm& form = *Form();
    // Done on the first load only, so items and the feed-unit hook are not added twice.
    if (PrepareOnce()) {
        QComboBox* arcTypes = form.combo(kArcType);
        // Adds texts 2277 to 2281 in order, so item n is text 2277 + n.
        for (std::uint32_t text = kFirstArcTypeText; text <= kLastArcTypeText; ++text)
            Captions::AddItem(arcTypes, text);
        form.setCurrentIndex(kArcType, 0);
        form.onChanged(kFeedUnits, [this] { UpdateControls(); });
        // Lines up the grid columns of the three groups so their fields start at the same offsets.
        GridColumns::Align(form, {kSyntaxGroup, kCodesGroup, kUnitsGroup});
    }
    // Without a type the controls keep what they show.
    if (const MachineType* type = LoadTarget())
        Binding::Load(form, type->MACHINETYPE, kRows);
}

bool DMchMachine::SaveSettings()
{
    MachineType* type = StoreTarget();
    // No target to store into still counts as a successful save.
    if (!type)
        return true;
    Binding::Store(*Form(), type->MACHINETYPE, kRows);
    type->changed = true;
    return true;
}

void DMchMachine::SetDefaults()
{
    DialogForm& form = *Form();
    // Row defaults come first; the arc type is reset only when the basic type has defaults,
    // matching the rows that leave other types unchanged.
    Binding::SetDefaults(form, kRows);
    if (CurrentBasicTypeDefaults())
        form.setCurrentIndex(kArcType, 0);
}

void DMchMachine::UpdateControls()
{
    DialogForm& form = *Form();
    // A missing message text becomes an empty format, and so an empty label.
    const char* format = MessageTable::Host().Text(kRapidRateFormat);
    // Uses the shown text of the feed-unit list, so the label follows the unit just picked.
    form.setText(kRapidLabel, RapidRateLabel(format ? format : "", form.text(kFeedUnits)));
    Binding::Enable(form, kRows);
}
