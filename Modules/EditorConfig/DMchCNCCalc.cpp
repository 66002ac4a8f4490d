#include "Modules/EditorConfig/DMchCNCCalc.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "controls/NumberInputCheck.h"
#include "store/MachineType.h"
#include "support/GString.h"
#include "support/ParseDecimal.h"

#include <QComboBox>

#include <cstdio>

namespace {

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

// The controls bound straight to CNCCALC; the last column is the Default button's value.
using Binding = RecordBinding<MachineType::CncCalc>;
using C = MachineType::CncCalc;
constexpr Binding::Row kRows[] = {
    BindNumber(kDecimals, &C::DECIMALS, "DECIMALS", 0, 8, 3),
    BindCheck(kShowGrid, &C::GRIDON, "GRIDON", true),
    BindCheck(kOrigin, &C::AXISON, "AXISON", true),
    BindCheck(kModalXY, &C::MODALXY, "MODALXY", true),
    BindCheck(kSubGrid, &C::SHOWSUBGRID, "SHOWSUBGRID", true),
    BindCheck(kDiameterPrg, &C::TURNDIAMETERPRG, "TURNDIAMETERPRG", true),
    BindCheck(kDiameterArc, &C::TURNDIAMETERARC, "TURNDIAMETERARC", true),
    BindCheck(kAlwaysSign, &C::ALWAYSSIGN, "ALWAYSSIGN", false),
    BindCheck(kTurning, &C::ISTURN, "ISTURN", false),
    BindCheck(kPlusZ, &C::TURNNEGATIVEZ, "TURNNEGATIVEZ", false),
    BindCheck(kG0x, &C::USEG0X, "USEG0X", false),
    BindCheck(kFmax, &C::FMAX9999, "FMAX9999", false),
    BindListIndex(kTrailingZeros, &C::TRAILZEROS, "TRAILZEROS", 2, 1),
    BindListIndex(kArcType, &C::ARCTYPE, "ARCTYPE", 2, 0),
    BindListIndex(kMetricImperial, &C::METRICIMPERIAL, "METRICIMPERIAL", 2, 0),
    BindListIndex(kControlType, &C::MACHINETYPE, "MACHINETYPE", 6, 0),
};

struct FixedItems {
    int control;
    std::uint32_t firstText;
    int count;
};
constexpr FixedItems kNumberedLists[] = {{kArcType, 2362, 3}, {kMaxArcAngle, 2357, 3}};

enum class Needs { Turning, TurningAndDiameter, Milling, Grid };
struct EnablingRule {
    int control;
    Needs needs;
};
constexpr EnablingRule kEnabling[] = {
    {kDiameterPrg, Needs::Turning}, {kPlusZ, Needs::Turning},  {kDiameterArc, Needs::TurningAndDiameter},
    {kSubGrid, Needs::Grid},        {kGridSize, Needs::Grid},  {kGridSpin, Needs::Grid},
    {kTolerance, Needs::Milling},   {kRotaryAxis, Needs::Milling}, {kFmax, Needs::Milling},
};
constexpr std::uint32_t kModalXYText = 2345;
constexpr std::uint32_t kModalXZText = 2346;
constexpr std::int32_t kArcAngles[] = {90, 180, 360};
constexpr std::size_t kMaxRotaryAxis = 31;

std::string Formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

DMchCNCCalc::DMchCNCCalc()
    : WEditorConfigBase({&kDialog, 2335, kHelp, "edit_setup_backplot", PageKind::MachineReloadOnShow})
{
    BindSettings<MachineType::CncCalc>(kRows, [](MachineType* type) { return type ? &type->CNCCALC : nullptr; });
}

int DMchCNCCalc::ArcAngleItem(std::int32_t maxArcAngle)
{
    return maxArcAngle == 90 ? 0 : maxArcAngle == 360 ? 2 : 1;
}

std::int32_t DMchCNCCalc::ArcAngleOfItem(int item)
{
    return item == 0 || item == 2 ? kArcAngles[item] : kArcAngles[1];
}

void DMchCNCCalc::LoadSettings()
{
    DialogForm& form = *Form();
    if (PrepareOnce()) {
        for (const FixedItems& list : kNumberedLists)
            for (int item = 0; item < list.count; ++item)
                if (!Captions::AddItem(form.combo(list.control), list.firstText + static_cast<std::uint32_t>(item)))
                    form.combo(list.control)->addItem(QString::number(item));
        for (int control : {kTurning, kDiameterPrg, kShowGrid})
            form.onClicked(control, [this] { UpdateControls(); });
        for (int control : {kGridSize, kTolerance})
            NumberInputCheck::Attach(form.edit(control), NumberRange::AnyDecimal());
    }
    const MachineType* type = LoadTarget();
    if (!type)
        return;
    const MachineType::CncCalc& calc = type->CNCCALC;
    Binding::Load(form, calc, kRows);
    form.setText(kGridSize, Formatted("%.2f", calc.GRIDSIZE));
    ShowRotaryAxis(calc.ROTARYAXIS);
    form.setText(kTolerance, Formatted("%.4f", calc.ROTARYLINTOL));
    form.setCurrentIndex(kMaxArcAngle, ArcAngleItem(calc.MAXARCANGLE));
}

bool DMchCNCCalc::SaveSettings()
{
    MachineType* type = StoreTarget();
    if (!type)
        return true;
    const DialogForm& form = *Form();
    MachineType::CncCalc& calc = type->CNCCALC;
    Binding::Store(form, calc, kRows);
    calc.GRIDSIZE = ParseDecimal(form.text(kGridSize, 255));
    calc.ROTARYAXIS = form.text(kRotaryAxis, kMaxRotaryAxis);
    calc.ROTARYLINTOL = ParseDecimal(form.text(kTolerance, 255));
    calc.MAXARCANGLE = ArcAngleOfItem(form.currentIndex(kMaxArcAngle));
    type->changed = true;
    return true;
}

void DMchCNCCalc::SetDefaults()
{
    DialogForm& form = *Form();
    const int arcType = form.currentIndex(kArcType);
    Binding::SetDefaults(form, kRows);
    const MachineType* type = CurrentType();
    if (type && !MachineType::IsKnownBasicType(type->GENERAL.BASICTYPE))
        form.setCurrentIndex(kArcType, arcType); // other basic types keep their arc type
    form.setText(kGridSize, "10.0");
    ShowRotaryAxis("C");
    form.setText(kTolerance, "0.01");
}

void DMchCNCCalc::UpdateControls()
{
    DialogForm* form = Form();
    if (!form)
        return;
    const bool turning = form->isChecked(kTurning);
    const bool diameter = form->isChecked(kDiameterPrg);
    const bool grid = form->isChecked(kShowGrid);
    for (const EnablingRule& rule : kEnabling) {
        bool enabled = false;
        switch (rule.needs) {
        case Needs::Turning:
            enabled = turning;
            break;
        case Needs::TurningAndDiameter:
            enabled = turning && diameter;
            break;
        case Needs::Milling:
            enabled = !turning;
            break;
        case Needs::Grid:
            enabled = grid;
            break;
        }
        form->setEnabled(rule.control, enabled);
    }
    Captions::SetText(form->control(kModalXY), turning ? kModalXZText : kModalXYText);
}

void DMchCNCCalc::ShowRotaryAxis(const std::string& axis)
{
    QComboBox* list = Form()->combo(kRotaryAxis);
    const QString shown = AnsiText::ToQString(axis);
    int index = list->findText(shown, Qt::MatchFixedString); // without regard to case
    if (index < 0) {
        // A value the list does not hold joins it as its first item.
        list->insertItem(0, shown);
        index = 0;
    }
    list->setCurrentIndex(index);
}
