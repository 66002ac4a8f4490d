/*
 * Builds the colour page: a list of the host's inspection colours that carry a caption, a swatch,
 * byte sliders for red, green, blue and opacity, a lightness slider and a no-gradient switch, all
 * backed by the colour table of the program-wide settings record. The list is the page's working
 * store: each row keeps its colour in the entry value role, and EntryTable loads and resets those
 * values. A dataChanged hook keeps each row's image and the swatch and sliders of the selected row
 * in step. Sliders, the colour dialog and the Default button change only rows, through ShowColor
 * or SettingControls. SaveSettings copies the rows into the host table, derives the dependent
 * colours and writes every used entry plus NOGRADIENT to section INSPECTCOLOR.
 */
#include "Modules/EditorConfig/DInspectColors.h"

#include "Modules/EditorConfig/HlsColor.h"
#include "Modules/EditorConfig/InspectColorImage.h"
#include "Modules/EditorConfig/KeyBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WBackplotPreview.h"
#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "controls/WColorSwatch.h"
#include "support/GString.h"

#include <QSlider>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

enum : int {
    kGroup = 1028,
    kList = 9112,
    kSwatch = 1067,
    kRedLabel = 1070,
    kRed = 1068,
    kGreenLabel = 1074,
    kGreen = 1071,
    kBlueLabel = 1075,
    kBlue = 1072,
    kOpacityLabel = 1076,
    kOpacity = 1069,
    kLightnessLabel = 1078,
    kLightness = 1077,
    kDefaultButton = 1066,
    kSelect = 1073,
    kNoGradient = 1127,
};

// The slider page step and the minimum sizes in pixels set on the first load.
constexpr int kSliderPage = 32;
constexpr int kSliderWidth = 160;
constexpr int kSwatchWidth = 96;
constexpr int kSwatchHeight = 40;

// The list spans nine rows of the group's first column. The swatch sits in row 0 across the label
// and slider columns, and each row below pairs a label with its slider.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kGroup, "!Color settings").Caption(1014).At(0, 0).Flags(kGrowColumn | kGrowRow),
    Control(ControlKind::ListView, kList).In(kGroup, 0, 0, 9, 1).Items("Name").Flags(kGrowColumn | kGrowRow),
    Control(ControlKind::ColorSwatch, kSwatch).In(kGroup, 0, 1, 1, 2).Flags(kReadOnly),
    Control(ControlKind::Label, kRedLabel, "Red:").Caption(2174).In(kGroup, 1, 1),
    Control(ControlKind::Slider, kRed).In(kGroup, 1, 2).Range(0, 255, 1, kSliderPage),
    Control(ControlKind::Label, kGreenLabel, "Green:").Caption(2172).In(kGroup, 2, 1),
    Control(ControlKind::Slider, kGreen).In(kGroup, 2, 2).Range(0, 255, 1, kSliderPage),
    Control(ControlKind::Label, kBlueLabel, "Blue:").Caption(2173).In(kGroup, 3, 1),
    Control(ControlKind::Slider, kBlue).In(kGroup, 3, 2).Range(0, 255, 1, kSliderPage),
    Control(ControlKind::Label, kOpacityLabel, "Transp:").Caption(2171).In(kGroup, 4, 1),
    Control(ControlKind::Slider, kOpacity).In(kGroup, 4, 2).Range(0, 255, 1, kSliderPage),
    Control(ControlKind::Label, kLightnessLabel, "Light:").Caption(2175).In(kGroup, 5, 1),
    Control(ControlKind::Slider, kLightness).In(kGroup, 5, 2).Range(0, 255, 1, kSliderPage),
    Control(ControlKind::PushButton, kDefaultButton, "Default").Caption(321).In(kGroup, 6, 1),
    Control(ControlKind::PushButton, kSelect, "Select").Caption(2170).In(kGroup, 6, 2),
    Control(ControlKind::AutoCheckBox, kNoGradient, "No gradient").Caption(2176).In(kGroup, 7, 1, 1, 2),
    Control(ControlKind::Label).In(kGroup, 8, 1).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DInspectColors::kTemplate, "", 0, kControls};

// Every control and the page show the same text.
constexpr std::uint32_t kPageHelp = 2183;
constexpr HelpEntry kHelp[] = {
    {0, kPageHelp},        {kGroup, kPageHelp},     {kList, kPageHelp},       {kSwatch, kPageHelp},
    {kRed, kPageHelp},     {kGreen, kPageHelp},     {kBlue, kPageHelp},       {kOpacity, kPageHelp},
    {kLightness, kPageHelp}, {kDefaultButton, kPageHelp}, {kSelect, kPageHelp},     {kNoGradient, kPageHelp},
};

// The sliders of the three colour bytes and the opacity byte.
struct ByteSlider {
    // The bit position of the slider's byte in a colour: red is the low byte and opacity the high
    // one.
    int slider;
    int shift;
};
constexpr ByteSlider kByteSliders[] = {{kRed, 0}, {kGreen, 8}, {kBlue, 16}, {kOpacity, 24}};

constexpr char kSection[] = "INSPECTCOLOR";

// The page's one switch, kept straight in its key. Default leaves it (it sets the colours only);
// "Reset to default" clears it.
constexpr SettingControl kRows[] = {
    SettingControl{SettingKind::Check, kNoGradient, "NOGRADIENT"}.Factory(0.0),
};

// The one record every helper here reads. It may be null, and each caller checks for that.
EcSettings* HostSettings()
{
    return SetupState::Library().Settings();
}

// NOGRADIENT lives in that record's global settings file, whatever machine is asked.
IniFile* GlobalSettings(MachineType*)
{
    EcSettings* settings = HostSettings();
    return settings ? &settings->globalSettings : nullptr;
}
// ColorOf gives kMissingColor for a name not in the table: colour bytes zero under a full top
// byte. kColorBits keeps the three colour bytes and drops opacity.
constexpr char kBackgroundName[] = "background upper left";
constexpr std::uint32_t kMissingColor = 0xFF000000;
constexpr std::uint32_t kColorBits = 0x00FFFFFF;

// The other background corners as shades of the upper left one (percent moves of the HLS parts).
struct BackgroundCorner {
    const char* name;
    int lightnessPercent;
    int saturationPercent;
};
// Each corner is the upper-left colour shaded by its percents. For example, lower right moves
// lightness by 40 and saturation by 25 percent. With no gradient, every corner takes the
// upper-left colour unchanged.
constexpr BackgroundCorner kBackgroundCorners[] = {
    {"background lower left", 20, 12},
    {"background lower right", 40, 25},
    {"background upper right", -10, -7},
};

// Colours that follow another one. The shaft collision colour is not among them: the page
// lists it, so it is the user's.
struct ColorCopy {
    const char* target;
    const char* source;
};
// No target here is also a source, so the order of these copies does not change the result.
constexpr ColorCopy kCopies[] = {
    {"toolpath cutting", "toolpath linear move"},
    {"current tool direction", "current tool position"},
    {"highlighted toolpath entity linear", "highlighted toolpath entity"},
    {"highlighted toolpath entity circular", "highlighted toolpath entity"},
    {"highlighted toolpath entity helical", "highlighted toolpath entity"},
    {"solid verification lead collision", "solid verification rapid collision"},
};

// The bounding box's sides and corner: its frame's colour with their own opacity.
struct OpacityCopy {
    const char* target;
    const char* source;
    std::uint32_t opacity;
};
constexpr OpacityCopy kOpacityCopies[] = {
    {"bounding box side", "bounding box frame", 0x26},
    {"bounding box upper left front corner", "bounding box frame", 0xBF},
};

// The used part of a table: up to the first entry without a name.
std::span<EcInspectColor> Used(std::span<EcInspectColor> table)
{
    // A table with no empty name is used whole.
    const auto end = std::find_if(table.begin(), table.end(), [](const EcInspectColor& entry) { return !entry.name[0]; });
    return table.first(static_cast<std::size_t>(end - table.begin()));
}

// The key a colour is stored under.
std::string KeyOf(const EcInspectColor& entry)
{
    char key[16];
    // COL plus the id in at least three digits: id 7 gives COL007 and id 1234 gives COL1234.
    std::snprintf(key, sizeof key, "COL%03u", entry.id);
    return key;
}

// The listed colours (those with a text) are settings of their own: an entry of the list each,
// with the host's default colour as factory default.
std::vector<EntryTable::Entry> ListedColours()
{
    std::vector<EntryTable::Entry> entries;
    EcSettings* settings = HostSettings();
    if (!settings)
        return entries;
    const std::span<EcInspectColor> used = Used(settings->inspectColors);
    // Rows are numbered by the entries kept, not by table position. index keeps the table position
    // for HostEntry, so each skipped entry without text moves later rows down by one.
    for (std::size_t index = 0; index < used.size(); ++index) {
        const EcInspectColor& entry = used[index];
        if (entry.text == 0)
            continue;
        const SettingControl setting = SettingControl{SettingKind::Colour, kList, ""}
                                           .Entry(static_cast<int>(entries.size()))
                                           .Factory(static_cast<double>(entry.defaultColour));
        entries.push_back({setting, KeyOf(entry), entry.text, entry.name, index});
    }
    return entries;
}

// entry.index comes from the used part of the same table, so it lies within inspectColors.
EcInspectColor* HostEntry(const EntryTable::Entry& entry)
{
    EcSettings* settings = HostSettings();
    return settings ? &settings->inspectColors[entry.index] : nullptr;
}

// This tells EntryTable how to list the entries, read a stored colour and write one back, and
// which record they belong to. Reading and writing return false when there is no record.
constexpr EntryTable::Source kColourSource{
    &ListedColours,
    [](MachineType*, const EntryTable::Entry& entry, SettingValue& value) {
        const EcInspectColor* colour = HostEntry(entry);
        if (colour)
            value = SettingValue{static_cast<double>(colour->colour)};
        return colour != nullptr;
    },
    [](MachineType*, const EntryTable::Entry& entry, const SettingValue& value) {
        EcInspectColor* colour = HostEntry(entry);
        if (colour)
            colour->colour = static_cast<std::uint32_t>(value.number);
        return colour != nullptr;
    },
    [](MachineType*) -> const void* { return HostSettings(); },
};

std::uint32_t ColorOf(std::span<EcInspectColor> table, const char* name)
{
    const EcInspectColor* entry = DInspectColors::Find(table, name);
    return entry ? entry->colour : kMissingColor;
}

void SetColor(std::span<EcInspectColor> table, const char* name, std::uint32_t value)
{
    if (EcInspectColor* entry = DInspectColors::Find(table, name))
        entry->colour = value;
}

// Lightness and saturation move by the given percents in HLS form. ToColor is given the original
// value as well.
std::uint32_t Shade(std::uint32_t value, int lightnessPercent, int saturationPercent)
{
    HlsColor hls = HlsColor::FromColor(value);
    hls.lightness = HlsColor::Shifted(hls.lightness, lightnessPercent);
    hls.saturation = HlsColor::Shifted(hls.saturation, saturationPercent);
    return hls.ToColor(value);
}

} // namespace

DInspectColors::DInspectColors()
    : WEditorConfigBase({&kDialog, 1014, kHelp, "index", PageKind::ProgramWide})
{
    BindKeys(kRows, kSection, &GlobalSettings);
    // Every list row is looked up through colours_: its setting, its caption and its host entry.
    colours_ = &BindEntries(kColourSource);
}

EcInspectColor* DInspectColors::Find(std::span<EcInspectColor> table, std::string_view name)
{
    // Case-insensitive match over the used part only. The first match wins, and null means the
    // name is absent.
    for (EcInspectColor& entry : Used(table))
        if (GString::EqualNoCase(entry.name, name))
            return &entry;
    return nullptr;
}

void DInspectColors::DeriveColors(std::span<EcInspectColor> table, bool noGradient)
{
    // This works on the given table alone, so SaveSettings can run it on a copy before the host
    // table changes. The upper-left colour is read once, before any corner is set.
    const std::uint32_t background = ColorOf(table, kBackgroundName);
    for (const BackgroundCorner& corner : kBackgroundCorners)
        SetColor(table, corner.name,
                 noGradient ? background : Shade(background, corner.lightnessPercent, corner.saturationPercent));
    for (const ColorCopy& copy : kCopies)
        SetColor(table, copy.target, ColorOf(table, copy.source));
    for (const OpacityCopy& copy : kOpacityCopies)
        SetColor(table, copy.target, (ColorOf(table, copy.source) & kColorBits) | (copy.opacity << 24));
}

const SettingControl* DInspectColors::SelectedSetting() const
{
    const int row = Form() ? Form()->currentIndex(kList) : -1;
    // A row counts only when it is both an entry of colours_ and an item of the list. Before
    // FillList, or after Relist changed the count, such rows give null.
    if (row < 0 || static_cast<std::size_t>(row) >= colours_->Size() || !Form()->list(kList)->topLevelItem(row))
        return nullptr;
    return &colours_->Setting(static_cast<std::size_t>(row));
}

std::uint32_t DInspectColors::SelectedColor() const
{
    const SettingControl* setting = SelectedSetting();
    // 0 when nothing is selected, so callers that need a real colour check SelectedSetting first.
    return setting ? static_cast<std::uint32_t>(SettingControls::Read(*Form(), *setting).number) : 0;
}

DInspectColors::ColorTable DInspectColors::PageTable() const
{
    // The copy starts from the host table, so entries without a caption keep their stored colours.
    ColorTable table{};
    if (const EcSettings* settings = HostSettings())
        std::copy(std::begin(settings->inspectColors), std::end(settings->inspectColors), table.begin());
    // The listed colours as the list holds them, once it was filled.
    const QTreeWidget* list = Form() ? Form()->list(kList) : nullptr;
    // A row missing from the list leaves the host's value for its entry.
    for (std::size_t row = 0; list && row < colours_->Size(); ++row)
        if (list->topLevelItem(static_cast<int>(row)))
            table[colours_->At(row).index].colour =
                static_cast<std::uint32_t>(SettingControls::Read(*Form(), colours_->Setting(row)).number);
    return table;
}

void DInspectColors::LoadSettings()
{
    DialogForm& form = *Form();
    // The handlers below are connected only in this once-guarded block, so later loads do not
    // connect them twice.
    if (PrepareOnce()) {
        Captions::SetColumnTitle(form.list(kList), 0, 426);
        form.list(kList)->setMinimumWidth(form.list(kList)->fontMetrics().averageCharWidth() * 36);
        // A swatch big enough to judge the colour, sliders long enough to set a byte by hand.
        form.swatch(kSwatch)->setMinimumSize(kSwatchWidth, kSwatchHeight);
        for (int slider : {kRed, kGreen, kBlue, kOpacity, kLightness})
            form.slider(slider)->setMinimumWidth(kSliderWidth);
        form.onChanged(kList, [this] { OnSelectionChanged(); });
        form.onDoubleClicked(kList, [this] { ChooseColor(); });
        for (const ByteSlider& byteSlider : kByteSliders)
            form.onChanged(byteSlider.slider, [this, byteSlider] { OnChannelSlider(byteSlider.shift, byteSlider.slider); });
        form.onChanged(kLightness, [this] { OnLightnessSlider(); });
        form.onClicked(kSelect, [this] { ChooseColor(); });
        form.onClicked(kDefaultButton, [this] { RestoreSelectedDefault(); });
        // A row's image, and the swatch and sliders of the selected row, follow its value
        // however it was set (the sliders, the colour dialog, a reset).
        connect(form.list(kList)->model(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                    // Only value changes count. The icon that OnColorChanged sets also raises
                    // dataChanged, and without this filter it would call back into itself.
                    if (roles.contains(SettingControls::kEntryValueRole))
                        for (int row = first.row(); row <= last.row(); ++row)
                            OnColorChanged(row);
                });
        new WBackplotPreview(*this); // a child of the page's controls
    }
    EcSettings* settings = Settings();
    if (!settings)
        return;
    // Relist rereads which colours have captions before FillList builds one row per entry.
    colours_->Relist();
    FillList();
    KeyBinding::Load(form, settings->globalSettings, kSection, kRows);
    MarkSettings();
}

void DInspectColors::FillList()
{
    QTreeWidget* list = Form()->list(kList);
    // The list's signals are held while it is rebuilt, so clearing it and selecting the first row
    // call no handler. OnSelectionChanged is called by hand at the end instead.
    const QSignalBlocker quiet(list);
    list->clear();
    for (std::size_t row = 0; row < colours_->Size(); ++row) {
        SettingValue value;
        // Each row starts from the stored host colour.
        colours_->Stored(row, nullptr, value);
        // Filled before it joins the list: a row being added is no change of a value.
        auto* item = new QTreeWidgetItem;
        item->setText(0, colours_->EntryCaption(row));
        item->setData(0, SettingControls::kEntryValueRole, QVariant::fromValue(static_cast<std::uint32_t>(value.number)));
        item->setIcon(0, QPixmap::fromImage(InspectColorImage::Make(static_cast<std::uint32_t>(value.number))));
        list->addTopLevelItem(item); // owns it
    }
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    OnSelectionChanged();
}

void DInspectColors::OnColorChanged(int row)
{
    QTreeWidgetItem* item = Form()->list(kList)->topLevelItem(row);
    if (!item)
        return;
    // The image is rebuilt from the value the row now holds.
    item->setIcon(0, QPixmap::fromImage(InspectColorImage::Make(item->data(0, SettingControls::kEntryValueRole).toUInt())));
    if (row == Form()->currentIndex(kList))
        OnSelectionChanged();
}

void DInspectColors::ShowColor(std::uint32_t value)
{
    const SettingControl* setting = SelectedSetting();
    if (!setting)
        return;
    if (value == SelectedColor())
        OnSelectionChanged(); // no change of the list: the sliders show the value again
    else
        SettingControls::Show(*Form(), *setting, SettingValue{static_cast<double>(value)}); // the list's change shows it
}

void DInspectColors::OnSelectionChanged()
{
    const SettingControl* setting = SelectedSetting();
    if (!setting)
        return;
    const std::uint32_t value = SelectedColor();
    DialogForm& form = *Form();
    const int row = setting->entry;
    const EcInspectColor* entry = HostEntry(colours_->At(static_cast<std::size_t>(row)));
    form.swatch(kSwatch)->SetColor(value);

    // showing_ marks these setValue calls as the page's own. The slider handlers return at once
    // while it is set, so showing a colour never writes it back.
    showing_ = true;
    for (const ByteSlider& byteSlider : kByteSliders)
        form.slider(byteSlider.slider)->setValue(static_cast<int>((value >> byteSlider.shift) & 0xFF));
    // The lightness slider shows HLS lightness, which is not one of the bytes.
    form.slider(kLightness)->setValue(static_cast<int>(HlsColor::FromColor(value).lightness));
    showing_ = false;

    // The background has no opacity but a gradient; every other colour an opacity, editable
    // where the table allows it.
    const bool background = row == 0;
    form.setVisible(kNoGradient, background);
    form.setVisible(kOpacity, !background);
    form.setVisible(kOpacityLabel, !background);
    // Opacity is editable only when the host entry is flagged transparent. Without a host entry it
    // is disabled.
    const bool transparent = entry && entry->transparent != 0;
    form.setEnabled(kOpacity, transparent);
    form.setEnabled(kOpacityLabel, transparent);
}

void DInspectColors::OnChannelSlider(int shift, int slider)
{
    if (showing_ || !SelectedSetting())
        return;
    const auto byte = static_cast<std::uint32_t>(Form()->slider(slider)->value()) & 0xFF;
    // For example, 0x80112233 with green (shift 8) at 0x55 becomes 0x80115533.
    ShowColor((SelectedColor() & ~(0xFFu << shift)) | (byte << shift));
}

void DInspectColors::OnLightnessSlider()
{
    if (showing_ || !SelectedSetting())
        return;
    const std::uint32_t value = SelectedColor();
    HlsColor hls = HlsColor::FromColor(value);
    // Only lightness is replaced. Hue and saturation come from the current colour, and ToColor is
    // given that colour too.
    hls.lightness = Form()->slider(kLightness)->value();
    ShowColor(hls.ToColor(value));
}

void DInspectColors::ChooseColor()
{
    if (!SelectedSetting())
        return;
    std::uint32_t value = SelectedColor();
    // The chosen value is shown only when the dialog call returns true. Otherwise the row is left
    // as it is.
    if (UiServices::Current().ChooseColor(this, value))
        ShowColor(value);
}

void DInspectColors::RestoreSelectedDefault()
{
    if (const SettingControl* setting = SelectedSetting())
        SettingControls::Reset(*Form(), *setting);
}

void DInspectColors::SetDefaults()
{
    for (std::size_t row = 0; row < colours_->Size(); ++row)
        SettingControls::Reset(*Form(), colours_->Setting(row));
    OnSelectionChanged();
}

bool DInspectColors::SaveSettings()
{
    EcSettings* settings = StoreSettingsTarget();
    if (!settings)
        return true;
    // The corners follow the box as shown on screen, not the stored key.
    const bool noGradient = Form()->isChecked(kNoGradient);
    ColorTable table = PageTable();
    // The colours are derived on the copy, and the host table is replaced in one step afterwards.
    DeriveColors(table, noGradient);
    std::copy(table.begin(), table.end(), std::begin(settings->inspectColors));

    IniFile& document = settings->globalSettings;
    const bool keptInMemory = document.SetKeepInMemory(true); // one write of the file for all keys
    // Every used entry is written, captioned or not, so the derived colours reach the file too.
    for (const EcInspectColor& entry : Used(std::span(settings->inspectColors)))
        document.WriteUnsigned(kSection, KeyOf(entry).c_str(), entry.colour);
    KeyBinding::Write(*Form(), document, kSection, kRows);
    // This restores the document's earlier mode, whatever it was, not simply false.
    document.SetKeepInMemory(keptInMemory);
    return true;
}
