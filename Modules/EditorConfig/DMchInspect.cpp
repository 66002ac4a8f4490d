/*
 * Builds the backplot page of a machine type from a control template, a help table and binding
 * rows that tie controls to the INSPECT and MACHINETYPE sections of the current type and to two
 * values of EcSettings. LoadSettings fills the fixed lists and the converter list once and wires
 * the signals, then loads the three row sets, selects the stored converter and fills the five-axis
 * list. SaveSettings copies the selected converter's fields, the five-axis choice and the rows
 * back, writes the global rows to the global settings and rebuilds the backplot settings. Enabling
 * of many controls depends on the selected converter through small predicates, rerun by
 * UpdateControls when the converter, the five-axis box or diameter programming changes. fiveAxis_
 * holds the listed five-axis machines, in the same order as the five-axis combo entries.
 */
#include "Modules/EditorConfig/DMchInspect.h"

#include "Modules/EditorConfig/Mch5Axis.h"
#include "Modules/EditorConfig/Mch5AxisListFiles.h"
#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WInspect5Axis.h"
#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "support/GString.h"

#include <QComboBox>

namespace {

// Control ids of this page; each id is shared by the template, the help table, the binding rows
// and the enablers, so renumbering one means changing all of them.
enum : int {
    kToolGroup = 2027,
    kConverterList = 2001,
    kToolLibrary = 1085,
    kPrintQuality = 2033,
    kDiameterPrg = 2032,
    kDiameterArc = 2034,
    kZeroArcs = 2016,
    kShowCycles = 2035,
    kIgnoreM6 = 2037,
    kIgnoreTool0 = 2041,
    kArcTypeList = 2014,
    kFiveAxisPlot = 2040,
    kMilli = 2042,
    kNoRadiusComp = 2043,
    kShortAngle = 2044,
    kUvw = 2038,
    kOrientation = 2015,
    kFiveAxisList = 2002,
    kFiveAxisSetup = 1086,
    kMapping = 2039,
    kMapLetters = 1059,
};

// Everything sits in one group box; the empty label at row 1 with kGrowRow takes the spare height.
// The print-quality row is hidden, yet it is still filled and bound, so its global value still
// loads and stores.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kToolGroup, "Tool setup").Caption(2246).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Machine converter:").Caption(2273).In(kToolGroup, 0, 0),
    Control(ControlKind::ComboList, kConverterList).In(kToolGroup, 0, 1, 1, 2).Flags(kGrowColumn),
    Control(ControlKind::PushButton, kToolLibrary, "Tool Library").Caption(2289).In(kToolGroup, 0, 3),
    Control(ControlKind::Label, kNoControlId, "Print quality:").Caption(2250).In(kToolGroup, 1, 0).Flags(kHidden),
    Control(ControlKind::ComboList, kPrintQuality).In(kToolGroup, 1, 1).Flags(kHidden),
    Control(ControlKind::AutoCheckBox, kDiameterPrg, "Diameter programming").Caption(2235).In(kToolGroup, 2, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kDiameterArc, "Arc center is specified as diameter")
        .Caption(2237)
        .In(kToolGroup, 2, 2, 1, 2),
    Control(ControlKind::AutoCheckBox, kZeroArcs, "Draw 'zero' arcs").Caption(2225).In(kToolGroup, 3, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kShowCycles, "Show cycles").Caption(2238).In(kToolGroup, 3, 2, 1, 2),
    Control(ControlKind::AutoCheckBox, kIgnoreM6, "Ignore M6").Caption(2288).In(kToolGroup, 4, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kIgnoreTool0, "Ignore tool number 0").Caption(2290).In(kToolGroup, 4, 2, 1, 2),
    Control(ControlKind::AutoCheckBox, kMilli, "X100 = X0.100").Caption(2291).In(kToolGroup, 5, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kNoRadiusComp, "Disable radius compensation")
        .Caption(2293)
        .In(kToolGroup, 5, 2, 1, 2),
    Control(ControlKind::AutoCheckBox, kShortAngle, "Use shortest angle moves").Caption(2292).In(kToolGroup, 6, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kUvw, "Use U/V/W relative moves").Caption(2239).In(kToolGroup, 6, 2, 1, 2),
    Control(ControlKind::Label, kNoControlId, "ARC Type:").Caption(1386).In(kToolGroup, 7, 0),
    Control(ControlKind::ComboList, kArcTypeList).In(kToolGroup, 7, 1, 1, 3),
    Control(ControlKind::Label, kNoControlId, "Orientation:").Caption(2236).In(kToolGroup, 8, 0),
    Control(ControlKind::ComboList, kOrientation).In(kToolGroup, 8, 1, 1, 3),
    Control(ControlKind::AutoCheckBox, kFiveAxisPlot, "Enable 5-Axis plot").Caption(2243).In(kToolGroup, 9, 0, 1, 4),
    Control(ControlKind::Label, kNoControlId, "Machine converter:").Caption(2244).In(kToolGroup, 10, 0),
    Control(ControlKind::ComboList, kFiveAxisList).In(kToolGroup, 10, 1, 1, 2),
    Control(ControlKind::IconButton, kFiveAxisSetup).In(kToolGroup, 10, 3).Image(1040).Tip(2245),
    Control(ControlKind::Label, kNoControlId, "Keyboard / Mouse mapping:").Caption(2270).In(kToolGroup, 11, 0),
    Control(ControlKind::ComboList, kMapping).In(kToolGroup, 11, 1, 1, 3),
    Control(ControlKind::Label, kNoControlId, "Map letters (Ex. \"A=WB, B=WA, I=J, J=I\" ):")
        .Caption(2240)
        .In(kToolGroup, 12, 0, 1, 4),
    Control(ControlKind::Edit, kMapLetters).In(kToolGroup, 13, 0, 1, 4).MaxLength(4095),
    Control(ControlKind::Label).At(1, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DMchInspect::kTemplate, "", 0, kControls};

// Help text numbers per control id; id 0 is the page itself.
constexpr HelpEntry kHelp[] = {
    {0, 2294},           {kToolGroup, 2294},     {kArcTypeList, 1407},  {kZeroArcs, 2298},
    {kDiameterPrg, 2299}, {kDiameterArc, 2300},  {kShowCycles, 2301},   {kPrintQuality, 2306},
    {kIgnoreM6, 2314},   {kIgnoreTool0, 2315},   {kUvw, 2316},          {kMapping, 2311},
    {kToolLibrary, 2320}, {kFiveAxisList, 2322}, {kFiveAxisSetup, 2245}, {kMilli, 2323},
    {kShortAngle, 2324}, {kNoRadiusComp, 2325},  {kMapLetters, 2317},   {kFiveAxisPlot, 2318},
    {kOrientation, 2319},
};

// The converter the list selects (the first one while it selects none); null without a
// catalogue. Whether a control is used depends on what the converter reads.
const BasicMachineType* ConverterOf(const DialogForm& form)
{
    // Without settings or with an empty catalogue the result is null, which Turning reads as not
    // turning and NotHeidenhain as not Heidenhain, so the milling and non-Heidenhain controls stay
    // enabled.
    const EcSettings* settings = SetupState::Library().Settings();
    if (!settings || settings->basicTypes.Empty())
        return nullptr;
    const int selected = form.currentIndex(kConverterList);
    // A negative or too large index falls back to entry 0: with three entries and no selection
    // (-1) the first entry is used. The combo is filled in catalogue order, so a combo index is a
    // catalogue index.
    const std::size_t index = selected >= 0 && static_cast<std::size_t>(selected) < settings->basicTypes.Count()
                                  ? static_cast<std::size_t>(selected)
                                  : 0;
    return &settings->basicTypes[index];
}

bool Turning(const DialogForm& form)
{
    // Null counts as not turning, so Milling is true while there is no converter.
    const BasicMachineType* converter = ConverterOf(form);
    return converter && converter->turning;
}
bool TurningAndDiameter(const DialogForm& form)
{
    // Diameter arcs only make sense while turning with diameter programming checked; the click on
    // kDiameterPrg reruns the enablers.
    return Turning(form) && form.isChecked(kDiameterPrg);
}
bool Milling(const DialogForm& form)
{
    return !Turning(form);
}
bool MillingAndFiveAxis(const DialogForm& form)
{
    // The five-axis list and setup button need a milling converter and the checked five-axis box.
    return Milling(form) && form.isChecked(kFiveAxisPlot);
}
bool NotHeidenhain(const DialogForm& form)
{
    const BasicMachineType* converter = ConverterOf(form);
    // The prefix test ignores case: an internal name "HEIDENHAIN" or "heid..." disables zero arcs,
    // cycles, U/V/W, tool 0, X100 and the arc type.
    return !(converter && GString::StartsWithNoCase(converter->internalName, "HEID"));
}

// Map letters are stored tidied (DMchInspect::TidyMapLetters), read from all that was typed.
SettingValue TidiedMapLetters(std::string_view typed)
{
    // The number part is 0; only the tidied text matters for this key.
    return SettingValue{0, DMchInspect::TidyMapLetters(typed)};
}
constexpr SettingTextForm kMapLettersForm{nullptr, &TidiedMapLetters};

// The eleven check boxes, the orientation and the map letters; the last column is the Default
// button's value.
using Binding = RecordBinding<MachineType::Inspect>;
namespace keys = machinetypekeys;
constexpr Binding::Row kRows[] = {
    BindListIndex(kOrientation, &MachineType::Inspect::LATHEFLIP, "LATHEFLIP", 7, 0).EnabledWhen(&Turning),
    BindCheck(kDiameterPrg, &MachineType::Inspect::DIAPRG, "DIAPRG", true).EnabledWhen(&Turning),
    BindCheck(kDiameterArc, &MachineType::Inspect::DIAARC, "DIAARC", true).EnabledWhen(&TurningAndDiameter),
    BindCheck(kZeroArcs, &MachineType::Inspect::NULLARCS, "NULLARCS", true).EnabledWhen(&NotHeidenhain),
    BindCheck(kShowCycles, &MachineType::Inspect::SHOWCYCLES, "SHOWCYCLES", true).EnabledWhen(&NotHeidenhain),
    BindCheck(kIgnoreM6, &MachineType::Inspect::IGNORETOOLLOAD, "IGNORETOOLLOAD", true),
    BindCheck(kUvw, &MachineType::Inspect::USEUVW, "USEUVW", true).EnabledWhen(&NotHeidenhain),
    BindCheck(kFiveAxisPlot, &MachineType::Inspect::IS5AXIS, "IS5AXIS", true).EnabledWhen(&Milling),
    BindCheck(kIgnoreTool0, &MachineType::Inspect::IGNORETOOL0, "IGNORETOOL0", false).EnabledWhen(&NotHeidenhain),
    BindCheck(kMilli, &MachineType::Inspect::USEMILI, "USEMILI", false).EnabledWhen(&NotHeidenhain),
    BindCheck(kShortAngle, &MachineType::Inspect::USESHORTANGLE, "USESHORTANGLE", false),
    BindCheck(kNoRadiusComp, &MachineType::Inspect::NORADIUSCOMP, "NORADIUSCOMP", false).EnabledWhen(&Milling),
    BindKey(kMapLetters, keys::kInspect, "MAPLETTERS").ShownAs(&kMapLettersForm).ReadAsTyped(),
};
// The arc type is kept with the machine section; its factory default 0 is known only for the
// basic types 0 to 3 (other types keep theirs on Default).
using MachineBinding = RecordBinding<MachineType::Machine>;
constexpr MachineBinding::Row kMachineRows[] = {
    BindListIndex(kArcTypeList, &MachineType::Machine::ARCTPYE, "ARCTPYE", 4, 0)
        .FactoryBy(&NumberForKnownTypes<0>)
        .EnabledWhen(&NotHeidenhain),
};
using GlobalBinding = RecordBinding<EcSettings>;
constexpr GlobalBinding::Row kGlobalRows[] = {
    BindListIndex(kMapping, &EcSettings::MAPPING, "MAPPING", 1, 0),
    BindListIndex(kPrintQuality, &EcSettings::PRINTQUALITY, "PRINTQUALITY", 2, 1),
};
constexpr char kGlobalSection[] = "INSPECT";

// Controls that are no settings of the rows but follow the converter as well: the tool library
// button, the five-axis machine list and its setup button.
constexpr ControlEnabler kUnboundEnabling[] = {
    {kToolLibrary, &Milling},
    {kFiveAxisList, &MillingAndFiveAxis},
    {kFiveAxisSetup, &MillingAndFiveAxis},
};

// Fixed list items: the first text number and the count.
struct FixedItems {
    int control;
    // Caption number of item 0; item n takes firstText + n.
    std::uint32_t firstText;
    int count;
};
// The counts fix the number of entries: the arc-type list gets texts 2277 to 2281, five items, the
// same range the machine page uses.
constexpr FixedItems kFixedLists[] = {
    {kPrintQuality, 2253, 3},
    {kArcTypeList, 2277, 5},
    {kOrientation, 2327, 8},
    {kMapping, 2259, 2},
};

// Caption of the U/V/W box for milling converters, the same number as the template's caption;
// UpdateControls swaps in kUvwTurning for turning converters.
constexpr std::uint32_t kUvwMilling = 2239;
constexpr std::uint32_t kUvwTurning = 2241;

// The converter the Default button selects for each basic type (ISO, Heidenhain, APT, text).
struct DefaultConverter {
    const char* internalName;
    const char* uriPath;
};
// Basic types 0 and 3 share this ISO converter.
constexpr DefaultConverter kIsoConverter{"MILLFANUC", "/namespace/nc/format/iso/advanced"};
// Indexed by GENERAL.BASICTYPE; SetDefaults skips any basic type outside these four.
constexpr DefaultConverter kDefaultConverters[] = {
    kIsoConverter,
    {"HEIDENHAIN", "/namespace/nc/format/heidenhain"},
    {"APT", "/namespace/nc/format/apt/generic"},
    kIsoConverter,
};

// The five-axis setup button opens WInspect5Axis.
constexpr bool kFiveAxisDialogAvailable = true;

} // namespace

// Each accessor returns the section the rows act on, or null without a type; the global rows
// ignore the type and act on Settings(). EnableAlso adds the converter-dependent controls that
// have no setting.
DMchInspect::DMchInspect()
    : WEditorConfigBase({&kDialog, 1010, kHelp, "edit_setup_backplot", PageKind::MachineReloadOnShow})
{
    BindSettings<MachineType::Inspect>(kRows, [](MachineType* type) { return type ? &type->INSPECT : nullptr; });
    BindSettings<MachineType::Machine>(kMachineRows, [](MachineType* type) { return type ? &type->MACHINETYPE : nullptr; });
    BindSettings<EcSettings>(kGlobalRows, [](MachineType*) { return Settings(); });
    EnableAlso(kUnboundEnabling);
}

void DMchInspect::LoadSettings()
{
    DialogForm& form = *Form();
    EcSettings* settings = Settings();
    // Items and signal hooks are added only on the first load, so reloading on show does not
    // duplicate list entries or connections.
    if (PrepareOnce()) {
        // A caption that cannot be added is replaced by the item's number, so every list still has
        // its full count of entries for the index bindings.
        for (const FixedItems& list : kFixedLists)
            for (int item = 0; item < list.count; ++item)
                if (!Captions::AddItem(form.combo(list.control), list.firstText + item))
                    form.combo(list.control)->addItem(QString::number(item));
        if (settings) {
            // The catalogue is built before its names are listed, and listed in catalogue order so
            // ConverterOf can map combo index to entry.
            settings->basicTypes.BuildBasicTypes();
            for (const BasicMachineType& entry : settings->basicTypes.Entries())
                form.combo(kConverterList)->addItem(AnsiText::ToQString(entry.displayName));
        }
        form.onChanged(kConverterList, [this] { UpdateControls(); });
        for (int control : {kFiveAxisPlot, kDiameterPrg})
            form.onClicked(control, [this] { UpdateControls(); });
        form.onClicked(kToolLibrary, [this] { OpenToolLibrary(); });
        form.onClicked(kFiveAxisSetup, [this] { SetUpFiveAxis(); });
        // Keeps the selection inside fiveAxis_ in step with the combo, which TakeFiveAxisSelection
        // later reads.
        form.onChanged(kFiveAxisList, [this] { fiveAxis_.Select(Form()->currentIndex(kFiveAxisList)); });
    }
    // Without a type to load from, the controls keep whatever they show.
    MachineType* type = LoadTarget();
    if (!type)
        return;
    MachineBinding::Load(form, type->MACHINETYPE, kMachineRows);
    Binding::Load(form, type->INSPECT, kRows);
    if (settings)
        GlobalBinding::Load(form, *settings, kGlobalRows);
    // Selected after the rows are loaded; if no catalogue entry matches both the stored URI and
    // type, the list keeps its previous selection.
    SelectConverter(type->INSPECT.FILTERURI, type->INSPECT.FILTERTYPE);
    // Rebuilt on every load, since CFG5AXIS belongs to the current machine type.
    FillFiveAxisList(type->INSPECT.CFG5AXIS);
}

bool DMchInspect::SaveSettings()
{
    // Nothing to store is not a failure, so the page still reports success.
    MachineType* type = StoreTarget();
    if (!type)
        return true;
    const DialogForm& form = *Form();
    MachineType::Inspect& inspect = type->INSPECT;
    MachineBinding::Store(form, type->MACHINETYPE, kMachineRows);
    if (const BasicMachineType* converter = SelectedConverter()) {
        // Each converter field is cut to its stored length: 1024 characters for URI and filter,
        // kMaxInternalNameLength for the type name.
        inspect.FILTERURI = converter->uri.substr(0, 1024);
        inspect.FILTERDLL = converter->filter.substr(0, 1024);
        inspect.FILTERTYPE = converter->internalName.substr(0, BasicMachineType::kMaxInternalNameLength);
        // The lathe flag follows the chosen converter, the same way UpdateControls sets it while
        // the page is shown.
        inspect.TURNPRG = converter->turning;
    }
    // Taken before the rows are stored; the backplot settings rebuilt below read CFG5AXIS along
    // with the rest.
    TakeFiveAxisSelection(*type);
    Binding::Store(form, inspect, kRows);

    if (EcSettings* settings = Settings()) {
        // Stored into EcSettings and written at once to the INSPECT section of the global
        // settings, independent of the machine type being saved.
        GlobalBinding::Store(form, *settings, kGlobalRows);
        GlobalBinding::Write(settings->globalSettings, kGlobalSection, *settings, kGlobalRows);
    }
    // Rebuilt only after every field above is set, so the backplot settings see the new filter and
    // options.
    type->BuildBackplotSettings();
    type->changed = true;
    return true;
}

void DMchInspect::SetDefaults()
{
    DialogForm& form = *Form();
    const MachineType* type = CurrentType();
    // Without a current type the defaults of basic type 0 apply.
    const std::int32_t basicType = type ? type->GENERAL.BASICTYPE : 0;
    MachineBinding::SetDefaults(form, kMachineRows); // other basic types keep their arc type
    // Example: basic type 1 selects the HEIDENHAIN converter; a basic type of 4 or more, or
    // negative, leaves the converter list as it is.
    if (basicType >= 0 && basicType < static_cast<std::int32_t>(std::size(kDefaultConverters))) {
        const DefaultConverter& converter = kDefaultConverters[basicType];
        SelectConverter(BasicMachineTypes::NamespaceUri(converter.uriPath), converter.internalName);
    }
    // Inspect and global rows go back to their defaults whatever the basic type.
    Binding::SetDefaults(form, kRows);
    GlobalBinding::SetDefaults(form, kGlobalRows);
}

void DMchInspect::UpdateControls()
{
    DialogForm* form = Form();
    // The hooks can fire before the form exists; then there is nothing to update.
    if (!form)
        return;
    const BasicMachineType* converter = SelectedConverter();
    const bool turning = converter && converter->turning;
    // The lathe switch follows the choice at once, before the page stores.
    if (MachineType* type = CurrentType(); type && converter && shown)
        type->INSPECT.TURNPRG = turning;
    // Uses the selection just read: predicates such as Turning and NotHeidenhain call ConverterOf
    // on the same form.
    RunEnablers();
    Captions::SetText(form->control(kUvw), turning ? kUvwTurning : kUvwMilling);
}

std::string DMchInspect::TidyMapLetters(std::string_view text)
{
    std::string withoutSemicolons;
    // Semicolons are dropped before splitting, so "A=WB;,B=WA" reads like "A=WB,B=WA".
    for (char c : text)
        if (c != ';')
            withoutSemicolons += c;
    std::string_view rest = withoutSemicolons;
    std::string tidy;
    // Relies on NextListItem shortening rest on each call; empty items are skipped without adding
    // a comma, so "A=WB,,B=WA" becomes "A=WB,B=WA".
    while (!rest.empty()) {
        const std::string_view item = GString::NextListItem(rest);
        if (item.empty())
            continue;
        if (!tidy.empty())
            tidy += ',';
        tidy += item;
    }
    // The cut at kMaxMapLetters characters can end the text inside an item.
    return tidy.substr(0, kMaxMapLetters);
}

const BasicMachineType* DMchInspect::SelectedConverter() const
{
    return ConverterOf(*Form());
}

void DMchInspect::SelectConverter(std::string_view uri, std::string_view internalName)
{
    const EcSettings* settings = Settings();
    if (!settings)
        return;
    const auto& entries = settings->basicTypes.Entries();
    // Both URI and internal name must match, ignoring case; the first match wins and no match
    // changes nothing.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (GString::EqualNoCase(entries[index].uri, uri) &&
            GString::EqualNoCase(entries[index].internalName, internalName)) {
            Form()->setCurrentIndex(kConverterList, static_cast<int>(index));
            return;
        }
    }
}

void DMchInspect::FillFiveAxisList(const std::string& fiveAxis)
{
    Mch5Axis current;
    current.FromString(fiveAxis, false);
    Fill5AxisList(fiveAxis_, current);
    QComboBox* list = Form()->combo(kFiveAxisList);
    // Blocks the combo's signals while it is cleared and refilled, so the change hook does not
    // push passing indexes into fiveAxis_.
    const QSignalBlocker quiet(list);
    list->clear();
    for (int index = 0; index < fiveAxis_.Count(); ++index)
        list->addItem(AnsiText::ToQString(fiveAxis_.Text(index)));
    // The combo shows the entry fiveAxis_ chose when it was filled from the stored record.
    list->setCurrentIndex(fiveAxis_.Selection());
}

void DMchInspect::TakeFiveAxisSelection(MachineType& type)
{
    // With no machine chosen, CFG5AXIS keeps its stored text.
    if (Mch5Axis* machine = fiveAxis_.SelectedRecord())
        type.INSPECT.CFG5AXIS = machine->ToString();
}

void DMchInspect::OpenToolLibrary()
{
    MachineType* type = CurrentType();
    EcSettings* settings = Settings();
    if (!type || !settings)
        return;
    // The host callback is optional; both request flags are set even when it is absent.
    if (settings->host.toolLibrary)
        settings->host.toolLibrary(settings->host.context, type, window());
    type->toolLibraryRequested = true;
    settings->toolLibraryRequested = 1;
}

void DMchInspect::SetUpFiveAxis()
{
    MachineType* type = CurrentType();
    if (!type)
        return;
    // The dialog opens on the machine chosen in the list; on OK the list is filled again. A
    // string that does not read still opens the dialog, on the record as far as it was filled.
    TakeFiveAxisSelection(*type);
    Mch5Axis machine;
    machine.FromString(type->INSPECT.CFG5AXIS, false);
    WInspect5Axis dialog(window());
    // On cancel, CFG5AXIS keeps the value taken from the list above and the list is not refilled.
    if (dialog.Run(machine) != WInspect5Axis::kResultOk)
        return;
    // An empty result does not replace the stored record.
    if (std::string text = machine.ToString(); !text.empty()) {
        type->INSPECT.CFG5AXIS = std::move(text);
        FillFiveAxisList(type->INSPECT.CFG5AXIS);
    }
}
