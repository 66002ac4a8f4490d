/*
 * Describes the CNC calculator page's controls and binds each one to a key of the machine type's
 * CNCCALC record through a table of rows. Each row carries its control, key, factory default,
 * stored format and, where one applies, an enabling condition. The constructor hands the rows and
 * an accessor for the record to the base class. LoadSettings fills the numbered combo lists once,
 * then loads the record into the controls, and SaveSettings stores the controls back and marks the
 * type as changed. Toggling Turning runs UpdateControls, which re-evaluates every enabling
 * condition and switches the caption of the modal-values box between X/Y and X/Z.
 */
#include "Modules/EditorConfig/DMchCNCCalc.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"

#include <QComboBox>

namespace {

// Control ids of the page. The two group ids also serve as parents in the layout.
enum : int {
    kToolGroup = 1063,
    kTurning = 22001,
    kDiameterPrg = 2032,
    kDiameterArc = 2034,
    kAlwaysSign = 2039,
    kModalXY = 2040,
    kShowGrid = 2037,
    kG0x = 2045,
    kFmax = 2044,
    kPlusZ = 2043,
    kMetricImperial = 2015,
    kControlType = 1028,
    kArcType = 2014,
    kDecimals = 1061,
    kDecimalsSpin = 1062,
    kTrailingZeros = 2016,
    kMaxArcAngle = 2019,
    kRotaryAxis = 2017,
    kTolerance = 1064,
    kGridGroup = 2013,
    kGridSize = 1059,
    kGridSpin = 1060,
    kSubGrid = 2038,
    kOrigin = 2042,
};

// The +Z programming box and the metric/imperial pair are hidden but still bound, so the values
// loaded into them are stored again on saving.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kToolGroup, "Tool setup").Caption(2337).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kTurning, "Turning").Caption(2283).In(kToolGroup, 0, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kDiameterPrg, "Diameter programming").Caption(2235).In(kToolGroup, 1, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kDiameterArc, "Arc center is specified as diameter")
        .Caption(2237)
        .In(kToolGroup, 2, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kAlwaysSign, "Always add sign").Caption(2352).In(kToolGroup, 3, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kModalXY, "Modal X/Y values").Caption(2345).In(kToolGroup, 4, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kG0x, "Output G0x").Caption(2339).In(kToolGroup, 5, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kFmax, "Output FMAX as F9999").Caption(2340).In(kToolGroup, 6, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kPlusZ, "+Z Programming").Caption(2361).In(kToolGroup, 7, 0, 1, 2).Flags(kHidden),
    Control(ControlKind::Label, kNoControlId, "Metric / Imperial:").Caption(2347).In(kToolGroup, 8, 0).Flags(kHidden),
    Control(ControlKind::ComboList, kMetricImperial).In(kToolGroup, 8, 1).Flags(kHidden).Items("mm\ninch\nauto"),
    Control(ControlKind::Label, kNoControlId, "Machine type:").Caption(2355).In(kToolGroup, 9, 0),
    Control(ControlKind::ComboList, kControlType)
        .In(kToolGroup, 9, 1)
        .Flags(kGrowColumn)
        .Items("ISO NC-Code\nHeidenhain\nFanuc ISO\nSiemens ISO\nMaho Horizontal (X=-X, Y<->Z)\n"
               "Maho Horizontal (Y=-Z, Z=Y)\nDeckel 4"),
    Control(ControlKind::Label, kNoControlId, "Decimals:").Caption(2351).In(kToolGroup, 10, 0),
    Control(ControlKind::Edit, kDecimals).In(kToolGroup, 10, 1).MaxLength(1),
    Control(ControlKind::SpinValue, kDecimalsSpin).Range(0, 8),
    Control(ControlKind::Label, kNoControlId, "Trailing 0's:").Caption(2338).In(kToolGroup, 11, 0),
    Control(ControlKind::ComboList, kTrailingZeros).In(kToolGroup, 11, 1).Items("X123.000\nX123.0\nX123."),
    Control(ControlKind::Label, kNoControlId, "Rorary axis:").Caption(2353).In(kToolGroup, 12, 0),
    Control(ControlKind::ComboEdit, kRotaryAxis).In(kToolGroup, 12, 1).MaxLength(31).Items("A\nB\nC"),
    Control(ControlKind::Label, kNoControlId, "Rotary axis linearization tolerance:").Caption(2354).In(kToolGroup, 13, 0),
    Control(ControlKind::Edit, kTolerance).In(kToolGroup, 13, 1).MaxLength(255),
    Control(ControlKind::GroupBox, kGridGroup, "Arc Configuration").Caption(2336).At(1, 0),
    Control(ControlKind::Label, kNoControlId, "ARC Type:").Caption(1386).In(kGridGroup, 0, 0),
    Control(ControlKind::ComboList, kArcType).In(kGridGroup, 0, 1).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Maximum arc output angle:").Caption(2356).In(kGridGroup, 1, 0),
    Control(ControlKind::ComboList, kMaxArcAngle).In(kGridGroup, 1, 1),
    Control(ControlKind::AutoCheckBox, kShowGrid, "Show grid").Caption(2343).In(kGridGroup, 2, 0, 1, 2),
    Control(ControlKind::Label, kNoControlId, "Grid size:").Caption(2350).In(kGridGroup, 3, 0),
    Control(ControlKind::Edit, kGridSize).In(kGridGroup, 3, 1).MaxLength(255),
    Control(ControlKind::SpinValue, kGridSpin).Range(0, 10000000, 10).Flags(kNoBuddyWrite),
    Control(ControlKind::AutoCheckBox, kSubGrid, "Auto sub-grid").Caption(2341).In(kGridGroup, 4, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kOrigin, "Show origin").Caption(2342).In(kGridGroup, 5, 0, 1, 2),
    Control(ControlKind::Label).At(2, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DMchCNCCalc::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 2365},           {kToolGroup, 2365},  {kGridGroup, 2365},      {kArcType, 1407},   {kDiameterPrg, 2299},
    {kTurning, 2304},    {kDiameterArc, 2300}, {kTrailingZeros, 2366}, {kSubGrid, 2367},   {kOrigin, 2368},
    {kShowGrid, 2369},   {kModalXY, 2371},    {kMetricImperial, 2372}, {kRotaryAxis, 2374}, {kGridSpin, 2375},
    {kDecimalsSpin, 2376}, {kAlwaysSign, 2377}, {kControlType, 2378},
    {kMaxArcAngle, 2380}, {kPlusZ, 2381},     {kTolerance, 2382},      {kG0x, 2384},       {kFmax, 2385},
};

// Captions of the modal-values box: the X/Y text for milling and the X/Z text for turning.
constexpr std::uint32_t kModalXYText = 2345;
constexpr std::uint32_t kModalXZText = 2346;
// ItemsStandFor pairs item i with kArcAngles[i], so item 0 stores 90 and item 2 stores 360.
constexpr std::int32_t kArcAngles[] = {90, 180, 360}; // MAXARCANGLE of the items; others show 180

// These enabling conditions read the check boxes on the form, not the stored record, so the
// enabling follows edits that are not yet saved.
bool Turning(const DialogForm& form)
{
    return form.isChecked(kTurning);
}

bool Milling(const DialogForm& form)
{
    return !Turning(form);
}

// Both boxes must be checked: unchecking Turning disables the arc-diameter box even while diameter
// programming stays checked.
bool TurningInDiameters(const DialogForm& form)
{
    return Turning(form) && form.isChecked(kDiameterPrg);
}

bool GridShown(const DialogForm& form)
{
    return form.isChecked(kShowGrid);
}

// Keys, types and ranges are the key table's; the factory defaults are the page's (Default
// keeps the arc angle; the arc type has a default for the known basic types only).
using C = MachineType::CncCalc;
using Binding = RecordBinding<C>;
namespace keys = machinetypekeys;
// Kept apart from kRows because ArcAngleItem and ArcAngleOfItem map through this row's setting,
// the same setting Load and Store use.
constexpr Binding::Row kArcAngleRow = BindKey(kMaxArcAngle, keys::kCncCalc, "MAXARCANGLE").ItemsStandFor(kArcAngles, 1).Factory(180);
// The enabling conditions chain: the diameter boxes need Turning, and the arc-diameter box needs
// diameter programming as well. FMAX, the rotary axis and its tolerance apply to milling only, and
// the grid size and sub-grid need Show grid. The tolerance and the grid size give their factory
// value both as a number and as text.
constexpr Binding::Row kRows[] = {
    BindKey(kTurning, keys::kCncCalc, "ISTURN").Factory(0.0),
    BindKey(kDiameterPrg, keys::kCncCalc, "TURNDIAMETERPRG").Factory(1.0).EnabledWhen(&Turning),
    BindKey(kDiameterArc, keys::kCncCalc, "TURNDIAMETERARC").Factory(1.0).EnabledWhen(&TurningInDiameters),
    BindKey(kAlwaysSign, keys::kCncCalc, "ALWAYSSIGN").Factory(0.0),
    BindKey(kModalXY, keys::kCncCalc, "MODALXY").Factory(1.0),
    BindKey(kG0x, keys::kCncCalc, "USEG0X").Factory(0.0),
    BindKey(kFmax, keys::kCncCalc, "FMAX9999").Factory(0.0).EnabledWhen(&Milling),
    BindKey(kPlusZ, keys::kCncCalc, "TURNNEGATIVEZ").Factory(0.0).EnabledWhen(&Turning),
    BindKey(kMetricImperial, keys::kCncCalc, "METRICIMPERIAL").List(2).Factory(0.0),
    BindKey(kControlType, keys::kCncCalc, "MACHINETYPE").List(6).Factory(0.0),
    BindKey(kDecimals, keys::kCncCalc, "DECIMALS").Factory(3),
    BindKey(kTrailingZeros, keys::kCncCalc, "TRAILZEROS").List(2).Factory(1),
    BindKey(kRotaryAxis, keys::kCncCalc, "ROTARYAXIS").EditableList().Factory("C").EnabledWhen(&Milling),
    BindKey(kTolerance, keys::kCncCalc, "ROTARYLINTOL").Format("%.4f").Factory(0.01).Factory("0.01").EnabledWhen(&Milling),
    BindKey(kArcType, keys::kCncCalc, "ARCTYPE").List(2).FactoryBy(&NumberForKnownTypes<0>),
    kArcAngleRow,
    BindKey(kShowGrid, keys::kCncCalc, "GRIDON").Factory(1.0),
    BindKey(kGridSize, keys::kCncCalc, "GRIDSIZE").Format("%.2f").Factory(10.0).Factory("10.0").EnabledWhen(&GridShown),
    BindKey(kSubGrid, keys::kCncCalc, "SHOWSUBGRID").Factory(1.0).EnabledWhen(&GridShown),
    BindKey(kOrigin, keys::kCncCalc, "AXISON").Factory(1.0),
};

// A combo list filled from consecutive message texts: count items, starting at the text firstText.
struct FixedItems {
    int control;
    std::uint32_t firstText;
    int count;
};
// The arc type takes texts 2362 to 2364, and the arc angle takes texts 2357 to 2359.
constexpr FixedItems kNumberedLists[] = {{kArcType, 2362, 3}, {kMaxArcAngle, 2357, 3}};

} // namespace

DMchCNCCalc::DMchCNCCalc()
    : WEditorConfigBase({&kDialog, 2335, kHelp, "edit_setup_backplot", PageKind::MachineReloadOnShow})
{
    // The accessor gives null when there is no machine type.
    BindSettings<MachineType::CncCalc>(kRows, [](MachineType* type) { return type ? &type->CNCCALC : nullptr; });
}

// Both directions go through the arc-angle row's item table. A stored value found nowhere in the
// table maps to the item for 180, as that row declares.
int DMchCNCCalc::ArcAngleItem(std::int32_t maxArcAngle)
{
    return SettingControls::ItemOf(kArcAngleRow.setting, maxArcAngle);
}

std::int32_t DMchCNCCalc::ArcAngleOfItem(int item)
{
    return static_cast<std::int32_t>(SettingControls::ValueOfItem(kArcAngleRow.setting, item));
}

void DMchCNCCalc::LoadSettings()
{
    DialogForm& form = *Form();
    if (PrepareOnce()) {
        // When a message text is missing, the item shows its own index instead. Each list still
        // gets count items, so item numbers keep matching the stored values.
        for (const FixedItems& list : kNumberedLists)
            for (int item = 0; item < list.count; ++item)
                if (!Captions::AddItem(form.combo(list.control), list.firstText + static_cast<std::uint32_t>(item)))
                    form.combo(list.control)->addItem(QString::number(item));
        form.onClicked(kTurning, [this] { UpdateControls(); }); // the caption of 2040
    }
    // Without a machine type to load from, the controls keep what they already show.
    if (const MachineType* type = LoadTarget())
        Binding::Load(form, type->CNCCALC, kRows);
}

// With no target nothing is written, yet true is returned. The changed flag is set on every save,
// even when no value differs from before.
bool DMchCNCCalc::SaveSettings()
{
    MachineType* type = StoreTarget();
    if (!type)
        return true;
    Binding::Store(*Form(), type->CNCCALC, kRows);
    type->changed = true;
    return true;
}

void DMchCNCCalc::SetDefaults()
{
    DialogForm& form = *Form();
    const int arcAngle = form.currentIndex(kMaxArcAngle); // Default keeps it
    Binding::SetDefaults(form, kRows);
    // Restoring the index undoes the row's factory default of 180, so Default never alters the arc
    // angle.
    form.setCurrentIndex(kMaxArcAngle, arcAngle);
}

// Does nothing while the page has no form yet.
void DMchCNCCalc::UpdateControls()
{
    DialogForm* form = Form();
    if (!form)
        return;
    Binding::Enable(*form, kRows);
    Captions::SetText(form->control(kModalXY), Turning(*form) ? kModalXZText : kModalXYText);
}
