#include "Modules/EditorConfig/DPrinter.h"

#include "controls/DialogForm.h"
#include "controls/WAutoCheckbox.h"
#include "controls/WSpinValue.h"
#include "interface/EditorConfig.h"
#include "store/FontKeys.h"
#include "support/ParseDecimal.h"

#include <QLineEdit>

#include <algorithm>
#include <cstdio>

namespace {

enum : int {
    kOptionsGroup = 1042,
    kRaw = 1035,
    kUseColors = 1037,
    kSyntaxColors = 1036,
    kPrintHeader = 1008,
    kHeaderFirst = 1011,
    kPrintFooter = 1009,
    kEndless = 1051,
    kFormFeed = 1050,
    kFormFeedLast = 1053,
    kPaperWidth = 1115,
    kPaperWidthSpin = 1044,
    kPaperHeight = 1116,
    kPaperHeightSpin = 1043,
    kLeftMargin = 1113,
    kRightMargin = 1114,
    kHeaderGroup = 1010,
    kHeadLeft = 1031,
    kHeadCenter = 1039,
    kHeadRight = 1040,
    kFootLeft = 1034,
    kFootCenter = 1032,
    kFootRight = 1041,
    kFontGroup = 1052,
    kSample = 1111,
    kFontButton = 1006,
    kMultiSample = 1112,
    kMultiFontButton = 1007,
};

constexpr int kMaxTextChars = 253;
constexpr int kMaxMarginChars = 18;

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kOptionsGroup, "Print options").Caption(1172).At(0, 0),
    Control(ControlKind::AutoCheckBox, kUseColors, "&Use colors").Caption(1169).In(kOptionsGroup, 0, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kSyntaxColors, "&Syntax highlight").Caption(1171).In(kOptionsGroup, 1, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kPrintHeader, "Print &headers").Caption(1173).In(kOptionsGroup, 2, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kHeaderFirst, "Print header on first page").Caption(1174).In(kOptionsGroup, 3, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kPrintFooter, "Print &footers").Caption(1175).In(kOptionsGroup, 4, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kRaw, "&Raw print").Caption(1167).In(kOptionsGroup, 5, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kEndless, "Print on 'endless' paper").Caption(1190).In(kOptionsGroup, 6, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kFormFeed, "Send form feed:").Caption(1192).In(kOptionsGroup, 7, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kFormFeedLast, "Send form feed after last page").Caption(1193).In(kOptionsGroup, 8, 0, 1, 2),
    Control(ControlKind::Label, kNoControlId, "Paper Width:").Caption(1191).In(kOptionsGroup, 9, 0),
    Control(ControlKind::Edit, kPaperWidth).In(kOptionsGroup, 9, 1).MaxLength(4),
    Control(ControlKind::SpinValue, kPaperWidthSpin).Range(10, 300),
    Control(ControlKind::Label, kNoControlId, "Paper Height:").Caption(1189).In(kOptionsGroup, 10, 0),
    Control(ControlKind::Edit, kPaperHeight).In(kOptionsGroup, 10, 1).MaxLength(4),
    Control(ControlKind::SpinValue, kPaperHeightSpin).Range(10, 300),
    Control(ControlKind::Label, kNoControlId, "Left m&argin:").Caption(1187).In(kOptionsGroup, 11, 0),
    Control(ControlKind::Edit, kLeftMargin).In(kOptionsGroup, 11, 1).MaxLength(kMaxMarginChars),
    Control(ControlKind::Label, kNoControlId, "Right margin:").Caption(1188).In(kOptionsGroup, 12, 0),
    Control(ControlKind::Edit, kRightMargin).In(kOptionsGroup, 12, 1).MaxLength(kMaxMarginChars),
    Control(ControlKind::GroupBox, kHeaderGroup, "Header/Footer").Caption(1180).At(0, 1).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "&Left:").Caption(1177).In(kHeaderGroup, 0, 0),
    Control(ControlKind::Edit, kHeadLeft).In(kHeaderGroup, 0, 1).MaxLength(kMaxTextChars).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "&Center:").Caption(1181).In(kHeaderGroup, 1, 0),
    Control(ControlKind::Edit, kHeadCenter).In(kHeaderGroup, 1, 1).MaxLength(kMaxTextChars),
    Control(ControlKind::Label, kNoControlId, "Ri&ght").Caption(1176).In(kHeaderGroup, 2, 0),
    Control(ControlKind::Edit, kHeadRight).In(kHeaderGroup, 2, 1).MaxLength(kMaxTextChars),
    Control(ControlKind::Line).In(kHeaderGroup, 3, 0, 1, 2),
    Control(ControlKind::Label, kNoControlId, "L&eft:").Caption(1183).In(kHeaderGroup, 4, 0),
    Control(ControlKind::Edit, kFootLeft).In(kHeaderGroup, 4, 1).MaxLength(kMaxTextChars),
    Control(ControlKind::Label, kNoControlId, "Ce&nter:").Caption(1184).In(kHeaderGroup, 5, 0),
    Control(ControlKind::Edit, kFootCenter).In(kHeaderGroup, 5, 1).MaxLength(kMaxTextChars),
    Control(ControlKind::Label, kNoControlId, "R&ight:").Caption(1182).In(kHeaderGroup, 6, 0),
    Control(ControlKind::Edit, kFootRight).In(kHeaderGroup, 6, 1).MaxLength(kMaxTextChars),
    Control(ControlKind::Label).In(kHeaderGroup, 7, 0).Flags(kGrowRow),
    Control(ControlKind::GroupBox, kFontGroup).At(1, 0, 1, 2),
    Control(ControlKind::Label, kNoControlId, "Single column printing font:").Caption(1185).In(kFontGroup, 0, 0),
    Control(ControlKind::Edit, kSample, "G0 X100.0").In(kFontGroup, 0, 1).Flags(kReadOnly | kCentered | kGrowColumn),
    Control(ControlKind::IconButton, kFontButton).In(kFontGroup, 0, 2).Image(1040).Tip(1137),
    Control(ControlKind::Label, kNoControlId, "Multi column printing font:").Caption(1186).In(kFontGroup, 1, 0),
    Control(ControlKind::Edit, kMultiSample, "G1 Y100.0").In(kFontGroup, 1, 1).Flags(kReadOnly | kCentered),
    Control(ControlKind::IconButton, kMultiFontButton).In(kFontGroup, 1, 2).Image(1040).Tip(1137),
    Control(ControlKind::Label).At(2, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DPrinter::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 1195},           {kOptionsGroup, 1195}, {kRaw, 1196},          {kSyntaxColors, 1197}, {kUseColors, 1198},
    {kPrintHeader, 1199}, {kHeaderFirst, 1200}, {kPrintFooter, 1201},  {kFontButton, 1204},   {kMultiFontButton, 1205},
    {kFontGroup, 1206},  {kHeaderGroup, 1209},  {kHeadLeft, 1210},     {kHeadCenter, 1211},   {kHeadRight, 1212},
    {kFootLeft, 1213},   {kFootCenter, 1214},   {kFootRight, 1215},    {kEndless, 1222},      {kRightMargin, 1217},
    {kLeftMargin, 1216}, {kPaperWidth, 1207},   {kPaperHeight, 1208},  {kFormFeed, 1218},     {kMultiFontButton, 1220},
    {kSample, 1195},     {kFormFeedLast, 1221},
};

constexpr char kSection[] = "PRINTERSETUP";

// Keys bound to controls, with their read defaults (which are also the factory defaults).
struct SwitchRow {
    int control;
    const char* key;
    bool byDefault;
};
constexpr SwitchRow kSwitches[] = {
    {kRaw, "RAW", false},
    {kUseColors, "USECOLORS", true},
    {kSyntaxColors, "USESYNTAXCOLORS", true},
    {kPrintHeader, "PRINTHEADER", true},
    {kHeaderFirst, "PRINTHEADERFIRST", true},
    {kPrintFooter, "PRINTFOOTER", true},
    {kFormFeed, "SENDFORMFEED", false},
    {kFormFeedLast, "FORMFEEDLAST", false},
    {kEndless, "ENDLESSPAPER", false},
};
struct NumberRow {
    int spin;
    const char* key;
    std::int32_t byDefault;
};
constexpr std::int32_t kPaperMinimum = 10;
constexpr std::int32_t kPaperMaximum = 300;
constexpr NumberRow kNumbers[] = {
    {kPaperWidthSpin, "PAPERWIDTH", 78},
    {kPaperHeightSpin, "PAPERHEIGHT", 64},
};
struct TextRow {
    int control;
    const char* key;
    const char* byDefault;
};
constexpr TextRow kTexts[] = {
    {kHeadLeft, "HEADLEFT", "%F"},  {kHeadCenter, "HEADCENTER", ""}, {kHeadRight, "HEADRIGHT", "%t / %d"},
    {kFootLeft, "FOOTLEFT", "%c"},  {kFootCenter, "FOOTCENTER", ""}, {kFootRight, "FOOTRIGHT", "%p / %P"},
};
struct MarginRow {
    int control;
    const char* key;
    const char* inchKey;
};
constexpr MarginRow kMargins[] = {
    {kLeftMargin, "LEFTMARGIN", "LEFTMARGININCH"},
    {kRightMargin, "RIGHTMARGIN", "RIGHTMARGININCH"},
};
constexpr double kDefaultMargin = 2.0;
constexpr double kMarginLimit = 1e100;
constexpr std::int32_t kFontHeight = -16;
constexpr std::int32_t kMultiColumnFontHeight = -13;

// The enabling rules: each control with the state it needs.
struct PrintState {
    bool raw;
    bool endless; // raw printing on endless paper
    bool headers;
    bool footers;
    bool formFeed;
};
using EnableRule = bool (*)(const PrintState&);
struct EnableRow {
    int control;
    EnableRule enabled;
};
constexpr EnableRule kNotRaw = [](const PrintState& s) { return !s.raw; };
constexpr EnableRule kRawOnly = [](const PrintState& s) { return s.raw; };
constexpr EnableRule kPagedRaw = [](const PrintState& s) { return s.raw && !s.endless; };
constexpr EnableRule kLastFormFeed = [](const PrintState& s) { return s.raw && (s.endless || !s.formFeed); };
constexpr EnableRule kNotEndless = [](const PrintState& s) { return !s.endless; };
constexpr EnableRule kHeaderText = [](const PrintState& s) { return !s.endless && s.headers; };
constexpr EnableRule kFooterText = [](const PrintState& s) { return !s.endless && s.footers; };
constexpr EnableRow kEnableRules[] = {
    {kUseColors, kNotRaw},         {kSyntaxColors, kNotRaw},      {kHeaderFirst, kNotRaw},
    {kFontButton, kNotRaw},        {kMultiFontButton, kNotRaw},   {kSample, kNotRaw},
    {kMultiSample, kNotRaw},       {kEndless, kRawOnly},          {kPaperHeight, kPagedRaw},
    {kPaperHeightSpin, kPagedRaw}, {kFormFeed, kPagedRaw},        {kFormFeedLast, kLastFormFeed},
    {kPrintHeader, kNotEndless},   {kPrintFooter, kNotEndless},   {kHeadLeft, kHeaderText},
    {kHeadCenter, kHeaderText},    {kHeadRight, kHeaderText},     {kFootLeft, kFooterText},
    {kFootCenter, kFooterText},    {kFootRight, kFooterText},
};

// Two decimals with a point, whatever the locale's separator.
std::string TwoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string result = text;
    std::replace(result.begin(), result.end(), ',', '.');
    return result;
}

} // namespace

DPrinter::DPrinter()
    : WEditorConfigBase({&kDialog, 1007, kHelp, "edit_setup_printer", PageKind::ProgramWide})
    , font_(kSample)
    , multiColumnFont_(kMultiSample)
{
}

std::string DPrinter::MarginText(double margin, bool inches)
{
    return TwoDecimals(margin) + (inches ? " in" : "");
}

LogFont DPrinter::FactoryFont(std::int32_t height)
{
    LogFont font;
    font.height = height;
    font.outPrecision = 1;
    font.clipPrecision = 2;
    font.quality = 3;
    font.pitchAndFamily = LogFont::kFixedPitch | LogFont::kFamilyModern;
    font.SetFaceName("Courier New");
    return font;
}

void DPrinter::LoadSettings()
{
    DialogForm& form = *Form();
    if (!PrepareOnce())
        return; // bound once; the keys are the page's state from here on
    for (int id : {kRaw, kPrintHeader, kPrintFooter, kFormFeed, kEndless})
        form.onClicked(id, [this] { UpdateControls(); });
    form.onChanged(kPaperHeight, [this] { UpdateControls(); });
    form.onClicked(kFontButton, [this] { font_.Choose(*Form(), this, false); });
    form.onClicked(kMultiFontButton, [this] { multiColumnFont_.Choose(*Form(), this, false); });

    EcSettings* settings = Settings();
    if (!settings)
        return;
    IniFile& document = settings->globalSettings;
    document.SetSection(kSection);
    for (const SwitchRow& row : kSwitches)
        form.autoCheckbox(row.control)->Bind(document, row.key, row.byDefault);
    for (const NumberRow& row : kNumbers)
        form.spin(row.spin)->Bind(document, row.key, row.byDefault, kPaperMinimum, kPaperMaximum, 1);
    for (const TextRow& row : kTexts) {
        char text[kMaxTextChars + 1] = {};
        document.ReadString(kSection, row.key, row.byDefault, text, sizeof text);
        form.setText(row.control, text);
    }
    font_.SetFont(form, settings->printerFont);
    multiColumnFont_.SetFont(form, settings->printerFontMulti);
    LoadMargins();
}

void DPrinter::LoadMargins()
{
    IniFile& document = Settings()->globalSettings;
    for (const MarginRow& row : kMargins) {
        const double margin = document.ReadDouble(kSection, row.key, kDefaultMargin, -kMarginLimit, kMarginLimit);
        const bool inches = document.ReadBool(kSection, row.inchKey, false);
        Form()->setText(row.control, MarginText(margin, inches));
    }
}

void DPrinter::UpdateControls()
{
    if (NotLoaded())
        return;
    DialogForm& form = *Form();
    PrintState state{};
    state.raw = form.isChecked(kRaw);
    state.endless = state.raw && form.isChecked(kEndless);
    state.headers = form.isChecked(kPrintHeader);
    state.footers = form.isChecked(kPrintFooter);
    state.formFeed = form.isChecked(kFormFeed);
    for (const EnableRow& row : kEnableRules)
        form.setEnabled(row.control, row.enabled(state));
}

void DPrinter::SetDefaults()
{
    DialogForm& form = *Form();
    for (const SwitchRow& row : kSwitches)
        form.setChecked(row.control, row.byDefault);
    for (const NumberRow& row : kNumbers)
        form.spin(row.spin)->SetValue(row.byDefault);
    for (const TextRow& row : kTexts)
        form.setText(row.control, row.byDefault);
    for (const MarginRow& row : kMargins)
        form.setText(row.control, MarginText(kDefaultMargin, false));
    font_.SetFont(form, FactoryFont(kFontHeight));
    multiColumnFont_.SetFont(form, FactoryFont(kMultiColumnFontHeight));
}

bool DPrinter::SaveSettings()
{
    EcSettings* settings = StoreSettingsTarget();
    if (!settings)
        return true;
    DialogForm& form = *Form();
    IniFile& document = settings->globalSettings;
    document.SetSection(kSection);
    for (const SwitchRow& row : kSwitches)
        form.autoCheckbox(row.control)->Store();
    for (const NumberRow& row : kNumbers)
        form.spin(row.spin)->Store();
    for (const TextRow& row : kTexts)
        document.WriteString(kSection, row.key, form.text(row.control, kMaxTextChars).c_str());

    settings->printerFont = font_.Font();
    FontKeys::Write(document, kSection, "", settings->printerFont);
    settings->printerFontMulti = multiColumnFont_.Font();
    FontKeys::Write(document, kSection, "M", settings->printerFontMulti);
    SaveMargins();
    return true;
}

void DPrinter::SaveMargins()
{
    IniFile& document = Settings()->globalSettings;
    for (const MarginRow& row : kMargins) {
        const std::string typed = Form()->text(row.control, kMaxMarginChars);
        document.WriteString(kSection, row.key, TwoDecimals(ParseDecimal(typed)).c_str());
        document.WriteBool(kSection, row.inchKey, typed.find_first_of("iI") != std::string::npos);
    }
}
