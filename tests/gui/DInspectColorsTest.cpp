// The backplot colours page: its rows and row images, the sliders, the colour dialog, Default,
// and the colours derived and written on saving.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DInspectColors.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "Modules/EditorConfig/HlsColor.h"
#include "Modules/EditorConfig/InspectColorImage.h"
#include "controls/AnsiText.h"
#include "controls/WColorSwatch.h"
#include "host/InspectColorTable.h"

#include <QAbstractButton>
#include <QSlider>
#include <QTreeWidget>

#include <cstring>
#include <vector>

namespace {

// Control ids of the colours page's form: the row list, swatch, sliders and buttons.
enum : int {
    kList = 9112,
    kSwatch = 1067,
    kRed = 1068,
    kGreen = 1071,
    kBlue = 1072,
    kOpacity = 1069,
    kOpacityLabel = 1076,
    kLightness = 1077,
    kDefaultButton = 1066,
    kSelect = 1073,
    kNoGradient = 1127,
};

// A part of the host's table: listed rows (text != 0) and the colours derived from them.
struct TableRow {
    // Row name that Find looks records up by, and that derivation uses to locate sources and
    // targets.
    const char* name;
    // Colour with alpha in the high byte and red in the low byte. For example, 0xFFD83F3F gives
    // red 0x3F, blue 0xD8 and full opacity, as the slider checks show.
    std::uint32_t colour;
    // Number used in the stored key: id 2 is written as COL002 and id 500 as COL500.
    std::uint32_t id;
    // Nonzero makes the opacity slider and its label editable when the row is selected.
    std::uint32_t transparent;
    // Message number of the row's label. With 0 the row is not listed, and its colour is only
    // derived on saving.
    std::uint32_t text;
};
// The first ten rows have texts and appear on the page in this order. The rest are targets that
// saving derives from them.
constexpr TableRow kTable[] = {
    {"background upper left", 0xFFD83F3F, 2, 0, 2037},
    {"toolpath rapid", 0xC000F0F0, 24, 1, 2038},
    {"toolpath linear move", 0xE0E5E5E5, 29, 1, 2039},
    {"highlighted toolpath entity", 0xC000FFFF, 32, 1, 2042},
    {"bounding box frame", 0x7FFFFFFF, 53, 1, 2043},
    {"tool holder", 0xFF7F3F3F, 62, 1, 2047},
    {"solid verification rapid collision", 0xFF0000DE, 76, 0, 2049},
    {"solid verification shoulder collision", 0xFF0000DE, 78, 0, 2050},
    {"solid verification shaft collision", 0xFF0000DE, 79, 0, 2051},
    {"cnccalc backgroundColor", 0xFFE04040, 500, 0, 1274},
    {"background lower left", 0xFFD83F3F, 3, 0, 0},
    {"background lower right", 0xFFD83F3F, 4, 0, 0},
    {"background upper right", 0xFFD83F3F, 5, 0, 0},
    {"toolpath cutting", 0xE0E5E5E5, 25, 1, 0},
    {"highlighted toolpath entity linear", 0xC000FFFF, 33, 1, 0},
    {"highlighted toolpath entity circular", 0xC000FFFF, 34, 1, 0},
    {"highlighted toolpath entity helical", 0xC000FFFF, 35, 1, 0},
    {"current tool position", 0xFF808080, 36, 0, 0},
    {"current tool direction", 0xFF808080, 37, 0, 0},
    {"bounding box side", 0x26FFFFFF, 54, 1, 0},
    {"bounding box upper left front corner", 0xBFFFFFFF, 55, 1, 0},
    {"solid verification lead collision", 0xFF0000DE, 77, 0, 0},
};
// Row indexes into the page list, which follows the order of kTable above.
constexpr int kListedRows = 10;
constexpr int kRapidRow = 1;
constexpr int kHolderRow = 5;
constexpr int kShaftRow = 8;

class InspectColorsPage : public SetupFixture {
protected:
    // Copies kTable into the settings record with colour and default equal, so every row starts at
    // its default value.
    void SetUp() override
    {
        SetupFixture::SetUp();
        EcInspectColor* out = Settings().inspectColors;
        for (const TableRow& row : kTable) {
            GString::CopyBounded(out->name, row.name, sizeof out->name);
            out->colour = out->defaultColour = row.colour;
            out->id = row.id;
            out->transparent = row.transparent;
            out->text = row.text;
            ++out;
        }
    }
    DInspectColors& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return page_;
    }
    DialogForm& Form() { return *page_.Form(); }
    // Selecting a row loads its colour into the sliders and the swatch.
    void Select(int row) { Form().list(kList)->setCurrentItem(Form().list(kList)->topLevelItem(row)); }
    void Slide(int slider, int value) { Form().slider(slider)->setValue(value); }
    int Slider(int slider) { return Form().slider(slider)->value(); }
    // Find's result is dereferenced without a check, so each name passed here must exist in
    // kTable.
    EcInspectColor& Record(const char* name) { return *DInspectColors::Find(Settings().inspectColors, name); }
    std::string Stored(const char* key) const
    {
        char value[64] = {};
        ReadIniValue("INSPECTCOLOR", key, "(missing)", value, sizeof value, (Install() + "/Cfg/VELMO.INI").c_str());
        return value;
    }
    // Renders the row icon at 16x16 and drops its alpha, so pixels compare as the colour actually
    // drawn.
    QImage RowImage(int row)
    {
        return Form().list(kList)->topLevelItem(row)->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Repacks a pixel into the record's layout: red in the low byte, then green and blue, with
    // alpha forced to 0xFF.
    static std::uint32_t Pixel(const QImage& image, int x, int y)
    {
        const QRgb rgb = image.pixel(x, y);
        return 0xFF000000u | static_cast<std::uint32_t>(qRed(rgb)) | (static_cast<std::uint32_t>(qGreen(rgb)) << 8) |
               (static_cast<std::uint32_t>(qBlue(rgb)) << 16);
    }

    QWidget area_;
    DInspectColors page_;
};

TEST_F(InspectColorsPage, ListsTheColoursWithATextInTableOrder)
{
    Shown();
    QTreeWidget* list = Form().list(kList);
    ASSERT_EQ(list->topLevelItemCount(), kListedRows);
    EXPECT_EQ(list->topLevelItem(0)->text(0), AnsiText::Message(2037));
    EXPECT_EQ(list->topLevelItem(kHolderRow)->text(0), AnsiText::Message(2047));
    EXPECT_EQ(list->headerItem()->text(0), AnsiText::Message(426));
    EXPECT_EQ(Form().currentIndex(kList), 0);
    // 0xFFD83F3F splits into red slider 0x3F and blue slider 0xD8.
    EXPECT_EQ(page_.SelectedColor(), 0xFFD83F3Fu);
    EXPECT_EQ(Slider(kRed), 0x3F);
    EXPECT_EQ(Slider(kBlue), 0xD8);
    // The background shows "No gradient" and no opacity; other rows the other way round.
    EXPECT_FALSE(Form().control(kNoGradient)->isHidden());
    EXPECT_TRUE(Form().control(kOpacity)->isHidden());
    Select(kRapidRow);
    EXPECT_TRUE(Form().control(kNoGradient)->isHidden());
    EXPECT_FALSE(Form().control(kOpacity)->isHidden());
    EXPECT_TRUE(Form().control(kOpacity)->isEnabled());
    // The opacity slider shows the alpha byte 0xC0 of the rapid colour 0xC000F0F0.
    EXPECT_EQ(Slider(kOpacity), 0xC0);
    Select(kShaftRow); // not transparent: the opacity is shown but cannot be edited
    EXPECT_FALSE(Form().control(kOpacity)->isEnabled());
    EXPECT_FALSE(Form().control(kOpacityLabel)->isEnabled());
}

TEST_F(InspectColorsPage, RowImageIsACheckerUnlessOpaque)
{
    // Alpha 0x80 is about half, so over black the channels 0x40, 0x80 and 0xFF become 0x20, 0x40
    // and 0x80. Over white they become 0x9F, 0xBF and 0xFF instead.
    EXPECT_EQ(InspectColorImage::OverBlack(0x80FF8040), 0xFF804020u);
    EXPECT_EQ(InspectColorImage::OverWhite(0x80FF8040), 0xFFFFBF9Fu);
    Shown();
    Select(kRapidRow);
    // At full opacity the whole inside is the colour, within a one-pixel black frame. At opacity 0
    // a black and white checker shows through, with the squares switching between x=1 and x=8.
    Slide(kOpacity, 255);
    EXPECT_EQ(page_.SelectedColor(), 0xFF00F0F0u);
    QImage image = RowImage(kRapidRow);
    for (const auto& [x, y] : {std::pair{1, 1}, {8, 1}, {1, 8}, {14, 14}})
        EXPECT_EQ(Pixel(image, x, y), 0xFF00F0F0u) << x << "," << y;
    EXPECT_EQ(Pixel(image, 0, 0), 0xFF000000u); // the frame
    EXPECT_EQ(Pixel(image, 15, 15), 0xFF000000u);

    Slide(kOpacity, 0);
    image = RowImage(kRapidRow);
    EXPECT_EQ(Pixel(image, 1, 1), 0xFF000000u);  // over black
    EXPECT_EQ(Pixel(image, 8, 1), 0xFFFFFFFFu);  // over white
    EXPECT_EQ(Pixel(image, 1, 8), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(image, 14, 14), 0xFF000000u);
}

TEST_F(InspectColorsPage, ChannelAndLightnessSliders)
{
    Shown();
    Select(kHolderRow);
    // Green replaces only the middle byte: 0xFF7F3F3F becomes 0xFF7F103F, and the swatch follows.
    Slide(kGreen, 0x10);
    EXPECT_EQ(page_.SelectedColor(), 0xFF7F103Fu);
    EXPECT_EQ(Form().swatch(kSwatch)->Color(), 0xFF7F103Fu);

    // Lightness 255 turns the colour white and lightness 0 turns it black, and the channel sliders
    // follow the result.
    Slide(kLightness, 255);
    EXPECT_EQ(page_.SelectedColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Slider(kRed), 255);
    EXPECT_EQ(Slider(kGreen), 255);
    EXPECT_EQ(Slider(kBlue), 255);
    Slide(kLightness, 0);
    EXPECT_EQ(page_.SelectedColor(), 0xFF000000u);
    EXPECT_EQ(Slider(kRed), 0);

    // Lightness keeps hue, saturation and the opacity.
    Select(kRapidRow);
    const HlsColor before = HlsColor::FromColor(page_.SelectedColor());
    Slide(kLightness, 60);
    const HlsColor after = HlsColor::FromColor(page_.SelectedColor());
    EXPECT_EQ(page_.SelectedColor() >> 24, 0xC0u);
    EXPECT_NEAR(after.hue, before.hue, 1.5);
    EXPECT_NEAR(after.saturation, before.saturation, 3);
    EXPECT_NEAR(after.lightness, 60, 1);
}

TEST_F(InspectColorsPage, HlsRoundTripAndGreys)
{
    // The round trip is exact for these values, including alpha 0x12, which ToColor takes from its
    // argument.
    for (std::uint32_t value : {0xFF000000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFD83F3Fu,
                                0x12345678u, 0xFF808080u})
        EXPECT_EQ(HlsColor::FromColor(value).ToColor(value), value) << std::hex << value;
    // With saturation 0 the colour is grey at lightness 128, with alpha taken from the argument.
    EXPECT_EQ((HlsColor{100, 128, 0}).ToColor(0xFF000000), 0xFF808080u);
    // Shifted is not plain addition upward: 100 raised by 20 gives 131, while 100 lowered by 10
    // gives 90.
    EXPECT_DOUBLE_EQ(HlsColor::Shifted(100, 20), 131);
    EXPECT_DOUBLE_EQ(HlsColor::Shifted(100, -10), 90);
}

TEST_F(InspectColorsPage, ColourDialogReplacesTheColourAndKeepsTheOpacity)
{
    Shown();
    Select(kRapidRow);
    // The dialog's answer replaces the red, green and blue but keeps alpha 0xC0, giving
    // 0xC0332211. A cancelled dialog (nullopt) leaves the colour as it was.
    ui_.AnswerColor(QColor(0x11, 0x22, 0x33));
    Form().button(kSelect)->click();
    EXPECT_EQ(page_.SelectedColor(), 0xC0332211u);
    ui_.AnswerColor(std::nullopt);
    Form().button(kSelect)->click();
    EXPECT_EQ(page_.SelectedColor(), 0xC0332211u);
    // The last colour request carries the current colour as the dialog's starting value.
    EXPECT_EQ(ui_.RequestsOf(ScriptedUiServices::Kind::Color).back().color, QColor(0x11, 0x22, 0x33));
}

TEST_F(InspectColorsPage, RowDefaultRestoresOnlyThatRow)
{
    Shown();
    Select(kRapidRow);
    Slide(kRed, 1);
    Select(kHolderRow);
    Slide(kRed, 2);
    // The row Default only touches the selected holder row, so the rapid row keeps its red of 1,
    // giving 0xC000F001.
    Form().button(kDefaultButton)->click();
    EXPECT_EQ(page_.SelectedColor(), 0xFF7F3F3Fu);
    Select(kRapidRow);
    EXPECT_EQ(page_.SelectedColor(), 0xC000F001u);
}

TEST_F(InspectColorsPage, PageDefaultThenCancelStoresNothing)
{
    Record("tool holder").colour = 0xFF010203;
    Shown();
    const std::string before = temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI");
    // Default changes only the page's copy: the record and the file stay unchanged until
    // SaveSettings.
    page_.RestoreDefaults();
    Select(kHolderRow);
    EXPECT_EQ(page_.SelectedColor(), 0xFF7F3F3Fu);
    EXPECT_EQ(Record("tool holder").colour, 0xFF010203u);
    EXPECT_EQ(temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"), before);
}

TEST_F(InspectColorsPage, SavingDerivesTheColoursAndWritesEveryKey)
{
    Record("solid verification shaft collision").colour = 0xFF00FF00;
    Shown();
    Select(2); // toolpath linear move
    Slide(kRed, 0x11);
    Select(4); // bounding box frame
    Slide(kBlue, 0x22);
    page_.SaveSettings();

    // The three other background corners are derived from the upper-left one: each is opaque and
    // all differ. Lower right is lighter than lower left, and upper right is darker than the
    // source.
    const std::uint32_t background = Record("background upper left").colour;
    EXPECT_EQ(background, 0xFFD83F3Fu);
    const std::uint32_t corners[] = {Record("background lower left").colour, Record("background lower right").colour,
                                     Record("background upper right").colour};
    EXPECT_NE(corners[0], background);
    EXPECT_NE(corners[1], background);
    EXPECT_NE(corners[2], background);
    EXPECT_NE(corners[0], corners[1]);
    for (std::uint32_t corner : corners)
        EXPECT_EQ(corner >> 24, 0xFFu);
    EXPECT_GT(HlsColor::FromColor(corners[1]).lightness, HlsColor::FromColor(corners[0]).lightness);
    EXPECT_LT(HlsColor::FromColor(corners[2]).lightness, HlsColor::FromColor(background).lightness);

    // Toolpath cutting takes linear move's edited red 0x11. Bounding box side and corner take the
    // frame's colour with blue 0x22 but keep their own alphas, 0x26 and 0xBF.
    EXPECT_EQ(Record("toolpath cutting").colour, 0xE0E5E511u);
    EXPECT_EQ(Record("highlighted toolpath entity helical").colour, 0xC000FFFFu);
    EXPECT_EQ(Record("bounding box side").colour, 0x2622FFFFu);
    EXPECT_EQ(Record("bounding box upper left front corner").colour, 0xBF22FFFFu);
    // The shaft collision colour is listed on the page: the user's value survives saving.
    EXPECT_EQ(Record("solid verification shaft collision").colour, 0xFF00FF00u);

    // Each key is COL plus the three-digit id, and its value is the colour as an unsigned decimal.
    EXPECT_EQ(Stored("COL002"), std::to_string(0xFFD83F3Fu));
    EXPECT_EQ(Stored("COL500"), std::to_string(0xFFE04040u));
    EXPECT_EQ(Stored("COL025"), std::to_string(0xE0E5E511u));
    EXPECT_EQ(Stored("COL079"), std::to_string(0xFF00FF00u));
    EXPECT_EQ(Stored("NOGRADIENT"), "No");
}

TEST(InspectColorTable, HostsFirstColoursAreTheirOwnDerivation)
{
    // The page derives some colours from others on saving; the host's first values must agree,
    // or saving the page unchanged rewrites them.
    const std::span<const EcInspectColor> host = InspectColorTable();
    std::vector<EcInspectColor> derived(host.begin(), host.end());
    // DeriveColors finds the end of the table by a nameless entry, so one is appended after the
    // host's rows.
    derived.push_back(EcInspectColor{}); // the end of the table
    DInspectColors::DeriveColors(derived, false);
    for (std::size_t i = 0; i < host.size(); ++i)
        EXPECT_EQ(derived[i].colour, host[i].colour) << host[i].name;
}

// What the selected row enables: the opacity slider and its label follow the entry's
// transparency, the first row shows "No gradient" instead of them.
TEST_F(InspectColorsPage, SelectedRowEnablesItsControls)
{
    // One selection to check: the row, whether it is the background row, and whether its opacity
    // should be editable.
    struct Case {
        int row;
        bool background;
        bool opacityEditable;
    };
    // The shaft row is selected twice, after different rows, to show that the controls depend only
    // on the row now selected.
    const Case cases[] = {{kRapidRow, false, true}, {kShaftRow, false, false}, {0, true, false},
                          {kHolderRow, false, true}, {kShaftRow, false, false}};
    Shown();
    for (const Case& c : cases) {
        Select(c.row);
        EXPECT_EQ(Form().control(kNoGradient)->isHidden(), !c.background) << c.row;
        for (int id : {kOpacity, kOpacityLabel}) {
            EXPECT_EQ(Form().control(id)->isHidden(), c.background) << id << ' ' << c.row;
            if (c.background)
                continue;
            EXPECT_EQ(Form().control(id)->isEnabled(), c.opacityEditable) << id << ' ' << c.row;
        }
    }
}

TEST_F(InspectColorsPage, NoGradientIsOneSettingWithMarkerAndReset)
{
    // NOGRADIENT is read at Create, so AnySettingDiffers is already true before the page is shown.
    Settings().globalSettings.WriteBool("INSPECTCOLOR", "NOGRADIENT", true);
    page_.Create(&area_);
    EXPECT_TRUE(page_.AnySettingDiffers()) << "read from the file before the page is shown";
    Shown();
    EXPECT_TRUE(Form().isChecked(kNoGradient));
    EXPECT_NE(SettingMarker::Of(Form().control(kNoGradient)), nullptr);
    // Page Default leaves the switch alone; ResetSetting clears it and its marker. The file keeps
    // "Yes" until SaveSettings writes "No".
    page_.RestoreDefaults();
    EXPECT_TRUE(Form().isChecked(kNoGradient)) << "Default sets the colours only";
    ASSERT_TRUE(page_.ResetSetting(kNoGradient));
    EXPECT_FALSE(Form().isChecked(kNoGradient));
    EXPECT_EQ(SettingMarker::Of(Form().control(kNoGradient)), nullptr);
    EXPECT_EQ(Stored("NOGRADIENT"), "Yes") << "nothing stored before OK";
    page_.SaveSettings();
    EXPECT_EQ(Stored("NOGRADIENT"), "No");
}

// With No gradient checked, all three corners get the upper-left colour exactly, and COL005 is
// written with it.
TEST_F(InspectColorsPage, NoGradientMakesAllCornersEqual)
{
    Shown();
    Form().setChecked(kNoGradient, true);
    page_.SaveSettings();
    for (const char* corner : {"background lower left", "background lower right", "background upper right"})
        EXPECT_EQ(Record(corner).colour, 0xFFD83F3Fu) << corner;
    EXPECT_EQ(Stored("NOGRADIENT"), "Yes");
    EXPECT_EQ(Stored("COL005"), std::to_string(0xFFD83F3Fu));
}

TEST_F(InspectColorsPage, MissingSourceReadsAsOpaqueBlackAndAMissingTargetIsNotWritten)
{
    // table[0] is a target whose source "toolpath linear move" is absent, so it reads as opaque
    // black. table[3] lies after the nameless entry and keeps 7. The background corner targets are
    // missing, so nothing is written for them.
    EcInspectColor table[4] = {};
    GString::CopyBounded(table[0].name, "Toolpath Cutting", sizeof table[0].name);
    table[0].colour = 0x12345678;
    GString::CopyBounded(table[1].name, "BACKGROUND UPPER LEFT", sizeof table[1].name);
    table[1].colour = 0xFF102030;
    // table[2] has no name: it ends the table, so table[3] is not part of it.
    GString::CopyBounded(table[3].name, "background lower left", sizeof table[3].name);
    table[3].colour = 7;
    DInspectColors::DeriveColors(table, true);
    EXPECT_EQ(table[0].colour, 0xFF000000u); // "toolpath linear move" is missing
    EXPECT_EQ(table[3].colour, 7u);
}

// Created but never shown: saving writes no colour key, so COL002 stays missing.
TEST_F(InspectColorsPage, NeverShownPageWritesNothing)
{
    page_.Create(&area_);
    page_.SaveSettings();
    EXPECT_EQ(Stored("COL002"), "(missing)");
}

} // namespace
