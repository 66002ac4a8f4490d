/*
 * Builds the Printer settings page from a control template and ties its controls to the
 * program-wide settings document. Switches, paper sizes and header/footer texts are bound to keys
 * of PRINTERSETUP, and the margins are bound as two keys each. The two fonts live in the settings
 * record and are also written to PRINTERSETUP. Loading and saving both go rows, then fonts, then
 * margins, so the keys are written in that order. The enablers grey controls from the raw,
 * endless, form-feed, header and footer switches, and they rerun whenever one of those is clicked.
 */
#include "Modules/EditorConfig/DPrinter.h"

#include "Modules/EditorConfig/FontSample.h"
#include "Modules/EditorConfig/KeyBinding.h"
#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "support/ParseDecimal.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Control ids; the template, the help table, the bindings and the enablers all refer to controls
// by these values.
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

// kMaxTextChars caps both the header/footer edits and the stored texts; kMaxMarginChars caps only
// what can be typed into a margin edit.
constexpr int kMaxTextChars = 253;
constexpr int kMaxMarginChars = 18;

// Two groups sit side by side with the font group spanning below them; each paper edit is followed
// by a spin control whose 10..300 range matches kPaperMinimum and kPaperMaximum.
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

// Every key this page writes goes to this section, the font keys included.
constexpr char kSection[] = "PRINTERSETUP";

constexpr std::int32_t kPaperMinimum = 10;
constexpr std::int32_t kPaperMaximum = 300;
// kDefaultMargin is used when a margin key is missing; a stored value outside ±kMarginLimit is
// limited to it on reading.
constexpr double kDefaultMargin = 2.0;
constexpr double kMarginLimit = 1e100;
// FactoryFontOf gives the multi-column sample the second height and the single-column sample the
// first.
constexpr std::int32_t kFontHeight = -16;
constexpr std::int32_t kMultiColumnFontHeight = -13;

// Two decimals with a point, whatever the locale's separator.
std::string TwoDecimals(double value)
{
    // %.2f rounds to two places, so 1.5 becomes "1.50"; under a locale that prints "1,50" the
    // comma is turned back into a point.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string result = text;
    std::replace(result.begin(), result.end(), ',', '.');
    return result;
}

bool InInches(std::string_view text)
{
    // Any letter i in either case marks inches: "1.50 in" and "2i" are inches, while "2.00" is
    // not.
    return text.find_first_of("iI") != std::string_view::npos;
}

// A margin is kept as a number and an inch flag ("LEFTMARGIN", "LEFTMARGININCH") and shown as
// "1.50 in"; what is typed is read as that text, so that "1,5 in" and "1.50 in" are one value.
std::string InchKey(const SettingControl& setting)
{
    // For example, "LEFTMARGIN" gives "LEFTMARGININCH".
    return std::string(setting.key) + "INCH";
}

SettingValue ReadMarginKeys(IniFile& document, const char* section, const SettingControl& setting)
{
    // A stored 1.5 with the inch flag set comes back as the text "1.50 in"; with no keys at all it
    // comes back as "2.00".
    const double margin = document.ReadDouble(section, setting.key, kDefaultMargin, -kMarginLimit, kMarginLimit);
    const bool inches = document.ReadBool(section, InchKey(setting).c_str(), false);
    return {0, DPrinter::MarginText(margin, inches)};
}

void WriteMarginKeys(IniFile& document, const char* section, const SettingControl& setting, const SettingValue& value)
{
    // "1.50 in" is written as LEFTMARGIN "1.50" with LEFTMARGININCH true; the flag comes from the
    // text, not the number.
    document.WriteString(section, setting.key, TwoDecimals(ParseDecimal(value.text)).c_str());
    document.WriteBool(section, InchKey(setting).c_str(), InInches(value.text));
}

SettingValue ReadTypedMargin(std::string_view typed)
{
    const std::string text(typed);
    // What is typed is rewritten into the same shown form that reading the keys produces, so the
    // edit always holds the text that will be written.
    return {0, DPrinter::MarginText(ParseDecimal(text), InInches(text))};
}

// kMarginKeys reads and writes the pair of keys; kMarginText supplies only its second function,
// the one for typed text.
constexpr SettingKeyForm kMarginKeys{&ReadMarginKeys, &WriteMarginKeys};
constexpr SettingTextForm kMarginText{nullptr, &ReadTypedMargin};

// The enablers. Endless paper counts only while raw printing is on.
bool NotRaw(const DialogForm& form)
{
    return !form.isChecked(kRaw);
}
bool RawOnly(const DialogForm& form)
{
    return form.isChecked(kRaw);
}
bool Endless(const DialogForm& form)
{
    return form.isChecked(kRaw) && form.isChecked(kEndless);
}
bool NotEndless(const DialogForm& form)
{
    return !Endless(form);
}
bool PagedRaw(const DialogForm& form)
{
    return form.isChecked(kRaw) && !form.isChecked(kEndless);
}
bool LastFormFeed(const DialogForm& form)
{
    // Allowed only with raw printing on, and then either on endless paper or while form feed per
    // page is off; raw on, endless off and form feed on gives false.
    return form.isChecked(kRaw) && (form.isChecked(kEndless) || !form.isChecked(kFormFeed));
}
bool HeaderText(const DialogForm& form)
{
    // Header texts stay editable unless printing raw on endless paper, and only while headers are
    // switched on; FooterText does the same for footers.
    return !Endless(form) && form.isChecked(kPrintHeader);
}
bool FooterText(const DialogForm& form)
{
    return !Endless(form) && form.isChecked(kPrintFooter);
}

constexpr SettingControl Switch(int control, const char* key, bool byDefault)
{
    // The factory value is 1.0 for on and 0.0 for off.
    return SettingControl{SettingKind::Check, control, key}.Factory(byDefault ? 1.0 : 0.0);
}
// Written as typed; the range limits the key when it is read again.
constexpr SettingControl PaperSize(int control, const char* key, std::int32_t byDefault)
{
    return SettingControl{SettingKind::Number, control, key}.Clamp(kPaperMinimum, kPaperMaximum).ClampedWhenRead().Factory(byDefault);
}
constexpr SettingControl PrintText(int control, const char* key, const char* byDefault)
{
    // Texts longer than kMaxTextChars are not stored whole.
    return SettingControl{SettingKind::Text, control, key}.Stored(kMaxTextChars).Factory(byDefault);
}
constexpr SettingControl Margin(int control, const char* key)
{
    // The factory text "2.00" is kDefaultMargin in the form TwoDecimals gives it, so a reset and a
    // missing key show the same margin.
    return SettingControl{SettingKind::Text, control, key}.Factory("2.00").ShownAs(&kMarginText).KeptAs(&kMarginKeys);
}

// The keys of PRINTERSETUP in the order they are written; the factory defaults are also the
// defaults the keys are read with. The fonts are written between these and the margins.
constexpr SettingControl kRows[] = {
    Switch(kRaw, "RAW", false),
    Switch(kUseColors, "USECOLORS", true).EnabledWhen(&NotRaw),
    Switch(kSyntaxColors, "USESYNTAXCOLORS", true).EnabledWhen(&NotRaw),
    Switch(kPrintHeader, "PRINTHEADER", true).EnabledWhen(&NotEndless),
    Switch(kHeaderFirst, "PRINTHEADERFIRST", true).EnabledWhen(&NotRaw),
    Switch(kPrintFooter, "PRINTFOOTER", true).EnabledWhen(&NotEndless),
    Switch(kFormFeed, "SENDFORMFEED", false).EnabledWhen(&PagedRaw),
    Switch(kFormFeedLast, "FORMFEEDLAST", false).EnabledWhen(&LastFormFeed),
    Switch(kEndless, "ENDLESSPAPER", false).EnabledWhen(&RawOnly),
    PaperSize(kPaperWidth, "PAPERWIDTH", 78),
    PaperSize(kPaperHeight, "PAPERHEIGHT", 64).EnabledWhen(&PagedRaw),
    PrintText(kHeadLeft, "HEADLEFT", "%F").EnabledWhen(&HeaderText),
    PrintText(kHeadCenter, "HEADCENTER", "").EnabledWhen(&HeaderText),
    PrintText(kHeadRight, "HEADRIGHT", "%t / %d").EnabledWhen(&HeaderText),
    PrintText(kFootLeft, "FOOTLEFT", "%c").EnabledWhen(&FooterText),
    PrintText(kFootCenter, "FOOTCENTER", "").EnabledWhen(&FooterText),
    PrintText(kFootRight, "FOOTRIGHT", "%p / %P").EnabledWhen(&FooterText),
};
// Kept apart from kRows so the margins can be loaded and written after the fonts; each row reads
// and writes two keys through kMarginKeys.
constexpr SettingControl kMargins[] = {
    Margin(kLeftMargin, "LEFTMARGIN"),
    Margin(kRightMargin, "RIGHTMARGIN"),
};

// The two printing fonts, kept in the settings record and written between the keys above and the
// margins; the multi-column font is the printing font at another height.
bool FactoryFontOf(const SettingControl& setting, SettingValue& value)
{
    // The sample's control id picks the height: kMultiSample gets kMultiColumnFontHeight and
    // kSample gets kFontHeight. Every call succeeds.
    value.font = DPrinter::FactoryFont(setting.control == kMultiSample ? kMultiColumnFontHeight : kFontHeight);
    return true;
}
using FontBinding = RecordBinding<EcSettings>;
// The fonts are stored in the record fields and written under FONT and MFONT; the samples are
// greyed while raw printing is on.
constexpr FontBinding::Row kFonts[] = {
    BindFont(kSample, &EcSettings::printerFont, "FONT", &FactoryFontOf).EnabledWhen(&NotRaw),
    BindFont(kMultiSample, &EcSettings::printerFontMulti, "MFONT", &FactoryFontOf).EnabledWhen(&NotRaw),
};

// The font choosers are no settings: they follow raw printing as their samples do.
constexpr ControlEnabler kFontButtons[] = {{kFontButton, &NotRaw}, {kMultiFontButton, &NotRaw}};

IniFile* PrinterSettings(MachineType*)
{
    // The machine type is ignored because the page is program-wide; without a loaded settings
    // record there is no document, and the result is null.
    EcSettings* settings = SetupState::Library().Settings();
    return settings ? &settings->globalSettings : nullptr;
}

} // namespace

// The order of binding decides the order of the enablers and bindings: rows, then fonts, then
// margins. EnableAlso adds the font buttons, which are not settings, to the enablers.
DPrinter::DPrinter()
    : WEditorConfigBase({&kDialog, 1007, kHelp, "edit_setup_printer", PageKind::ProgramWide})
{
    BindKeys(kRows, kSection, &PrinterSettings);
    BindSettings<EcSettings>(kFonts, [](MachineType*) { return Settings(); });
    BindKeys(kMargins, kSection, &PrinterSettings);
    EnableAlso(kFontButtons);
}

std::string DPrinter::MarginText(double margin, bool inches)
{
    // (2.0, false) gives "2.00"; (1.5, true) gives "1.50 in".
    return TwoDecimals(margin) + (inches ? " in" : "");
}

LogFont DPrinter::FactoryFont(std::int32_t height)
{
    // Courier New with a fixed pitch; the fields not set here keep LogFont's own defaults.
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
    // The handlers below are connected only once, on the first pass that fills the page; later
    // calls end here.
    if (!PrepareOnce())
        return; // filled once; the keys are the page's state from here on
    // These switches feed the enablers, so clicking any of them refreshes which controls are
    // enabled.
    for (int id : {kRaw, kPrintHeader, kPrintFooter, kFormFeed, kEndless})
        form.onClicked(id, [this] { UpdateControls(); });
    form.onChanged(kPaperHeight, [this] { UpdateControls(); });
    form.onClicked(kFontButton, [this] { FontSample::Choose(*Form(), kSample, this, false); });
    form.onClicked(kMultiFontButton, [this] { FontSample::Choose(*Form(), kMultiSample, this, false); });

    EcSettings* settings = Settings();
    // Without a settings record the controls stay as the template made them.
    if (!settings)
        return;
    IniFile& document = settings->globalSettings;
    KeyBinding::Load(form, document, kSection, kRows);
    FontBinding::Load(form, *settings, kFonts);
    KeyBinding::Load(form, document, kSection, kMargins);
}

void DPrinter::UpdateControls()
{
    // Enablers run only once the page has been loaded, so clicks made before then change nothing.
    if (NotLoaded())
        return;
    RunEnablers();
}

void DPrinter::SetDefaults()
{
    DialogForm& form = *Form();
    // Only the controls change here; nothing reaches the document until SaveSettings.
    KeyBinding::SetDefaults(form, kRows);
    KeyBinding::SetDefaults(form, kMargins);
    FontBinding::SetDefaults(form, kFonts);
}

bool DPrinter::SaveSettings()
{
    EcSettings* settings = StoreSettingsTarget();
    // With no record to save into, the page reports success so it does not block the others; it
    // never returns false.
    if (!settings)
        return true;
    const DialogForm& form = *Form();
    IniFile& document = settings->globalSettings;
    KeyBinding::Write(form, document, kSection, kRows);
    // The fonts are first copied from the samples into the record and then written from the
    // record, between the rows and the margins.
    FontBinding::Store(form, *settings, kFonts);
    FontBinding::Write(document, kSection, *settings, kFonts);
    KeyBinding::Write(form, document, kSection, kMargins);
    return true;
}
