// The Printer page: keys bound to PRINTERSETUP, margins with inch marks and decimal commas, the
// two printing fonts and the enabling rules.
#include "SetupFixture.h"
#include "GlobalPageTestSupport.h"

#include "Modules/EditorConfig/DPrinter.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "store/FontKeys.h"

#include <QAbstractButton>

namespace {

// Control ids of the Printer page; kPaperHeightSpin is the arrow control that belongs to the paper
// height edit.
enum : int {
    kRaw = 1035, kUseColors = 1037, kSyntaxColors = 1036, kPrintHeader = 1008, kHeaderFirst = 1011,
    kPrintFooter = 1009, kEndless = 1051, kFormFeed = 1050, kFormFeedLast = 1053, kPaperWidth = 1115,
    kPaperHeight = 1116, kLeftMargin = 1113, kRightMargin = 1114, kHeadLeft = 1031, kHeadCenter = 1039,
    kHeadRight = 1040, kFootLeft = 1034, kFootCenter = 1032, kFootRight = 1041, kSample = 1111,
    kFontButton = 1006, kMultiSample = 1112, kMultiFontButton = 1007, kPaperHeightSpin = 1043,
};

// The Shown overload takes any DPrinter, so a test can load a second page from the file the first
// one saved.
class PrinterPage : public SetupFixture {
protected:
    DPrinter& Shown(DPrinter& page)
    {
        page.Create(&area_);
        page.ShowPage(true);
        return page;
    }
    DPrinter& Shown() { return Shown(page_); }
    // Whole text of the global settings file, used to prove that a step wrote nothing.
    std::string SettingsFile() const { return temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"); }
    std::string Value(const char* key) const
    {
        char value[64] = {};
        ReadIniValue("PRINTERSETUP", key, "(missing)", value, sizeof value, (Install() + "/Cfg/VELMO.INI").c_str());
        return value;
    }
    // Asks only page_, not a second page created in the test.
    bool Enabled(int id) { return page_.Form()->control(id)->isEnabled(); }

    QWidget area_;
    DPrinter page_;
};

// Loading fills the form with read defaults, such as width "78" and left margin "2.00". A decimal
// comma and a trailing "in" are accepted: "1,5 in" is saved as "1.50" with LEFTMARGININCH "Yes",
// and "25" as "25.00" with "No".
TEST_F(PrinterPage, LoadingFillsTheReadDefaultsAndSavingWritesEveryKey)
{
    Settings().printerFont = DPrinter::FactoryFont(-16);
    Settings().printerFontMulti = DPrinter::FactoryFont(-13);
    Shown();
    EXPECT_TRUE(page_.Form()->isChecked(kUseColors));
    EXPECT_FALSE(page_.Form()->isChecked(kRaw));
    EXPECT_EQ(page_.Form()->text(kPaperWidth), "78");
    EXPECT_EQ(page_.Form()->text(kHeadRight), "%t / %d");
    EXPECT_EQ(page_.Form()->text(kLeftMargin), "2.00");
    page_.Form()->setChecked(kSyntaxColors, false);
    page_.Form()->setText(kFootCenter, "Page %p");
    page_.Form()->setText(kLeftMargin, "1,5 in");
    page_.Form()->setText(kRightMargin, "25");
    page_.SaveSettings();

    // The key of each PRINTERSETUP line is the text before '='. Each listed key must appear
    // exactly once, and the section must hold 49 keys in all.
    std::vector<std::string> keys;
    for (const std::string& line : SectionLines(SettingsFile(), "PRINTERSETUP"))
        keys.push_back(line.substr(0, line.find('=')));
    for (const char* key : {"RAW", "USECOLORS", "USESYNTAXCOLORS", "PRINTHEADER", "PRINTHEADERFIRST", "PRINTFOOTER",
                            "SENDFORMFEED", "FORMFEEDLAST", "ENDLESSPAPER", "PAPERWIDTH", "PAPERHEIGHT", "HEADLEFT",
                            "HEADCENTER", "HEADRIGHT", "FOOTLEFT", "FOOTCENTER", "FOOTRIGHT", "FONTHEIGHT",
                            "FONTFACENAME", "MFONTHEIGHT", "MFONTFACENAME", "LEFTMARGIN", "LEFTMARGININCH",
                            "RIGHTMARGIN", "RIGHTMARGININCH"})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << key;
    EXPECT_EQ(keys.size(), 9u + 2u + 6u + 28u + 4u);
    EXPECT_EQ(Value("USESYNTAXCOLORS"), "No");
    EXPECT_EQ(Value("FOOTCENTER"), "Page %p");
    EXPECT_EQ(Value("LEFTMARGIN"), "1.50");
    EXPECT_EQ(Value("LEFTMARGININCH"), "Yes");
    EXPECT_EQ(Value("RIGHTMARGIN"), "25.00");
    EXPECT_EQ(Value("RIGHTMARGININCH"), "No");
    EXPECT_EQ(Value("MFONTHEIGHT"), "-13");

    // A second page reads the saved file: the inch flag comes back as the " in" suffix of the
    // margin.
    DPrinter again;
    Shown(again);
    EXPECT_EQ(again.Form()->text(kLeftMargin), "1.50 in");
    EXPECT_EQ(again.Form()->text(kRightMargin), "25.00");
}

// Saving writes the width as typed, "500". Reading it again limits it to "300", and that load
// writes the limited value back to the file.
TEST_F(PrinterPage, PaperWidthIsWrittenAsTypedAndLimitedWhenReadAgain)
{
    Shown();
    page_.Form()->setText(kPaperWidth, "500");
    page_.SaveSettings();
    EXPECT_EQ(Value("PAPERWIDTH"), "500");
    DPrinter again;
    Shown(again);
    EXPECT_EQ(again.Form()->text(kPaperWidth), "300");
    EXPECT_EQ(Value("PAPERWIDTH"), "300");
}

// Starting states for one case, and the controls that must then be enabled or disabled.
struct EnableCase {
    bool raw, endless, formFeed, headers, footers;
    std::vector<int> enabled;
    std::vector<int> disabled;
};

TEST_F(PrinterPage, EnablingRules)
{
    Shown();
    const EnableCase cases[] = {
        {false, true, false, true, false, {kUseColors, kSyntaxColors, kHeaderFirst, kFontButton, kSample, kPrintHeader,
                                           kHeadLeft, kPaperWidth, kLeftMargin},
         {kEndless, kPaperHeight, kFormFeed, kFormFeedLast, kFootLeft}},
        {true, false, false, true, true, {kEndless, kPaperHeight, kFormFeed, kFormFeedLast, kHeadRight, kFootRight},
         {kUseColors, kSyntaxColors, kHeaderFirst, kFontButton, kMultiFontButton, kSample, kMultiSample}},
        {true, false, true, true, true, {kFormFeed, kPaperHeight}, {kFormFeedLast}},
        {true, true, true, true, true, {kFormFeedLast, kPaperWidth, kRightMargin},
         {kPaperHeight, kFormFeed, kPrintHeader, kPrintFooter, kHeadLeft, kHeadCenter, kFootLeft, kFootRight}},
    };
    for (const EnableCase& c : cases) {
        page_.Form()->setChecked(kEndless, c.endless);
        page_.Form()->setChecked(kFormFeed, c.formFeed);
        page_.Form()->setChecked(kPrintHeader, c.headers);
        page_.Form()->setChecked(kPrintFooter, c.footers);
        page_.Form()->setChecked(kRaw, !c.raw);
        page_.Form()->button(kRaw)->click(); // the click runs the rules
        for (int id : c.enabled)
            EXPECT_TRUE(Enabled(id)) << id << " raw " << c.raw << " endless " << c.endless;
        for (int id : c.disabled)
            EXPECT_FALSE(Enabled(id)) << id << " raw " << c.raw << " endless " << c.endless;
    }
}

// Endless paper counts only in raw mode. Paper height, its arrows and form feed need raw without
// endless, and form feed last needs raw with endless or without form feed; for example raw, not
// endless, form feed on disables it. The header and footer texts also need their own switch, while
// width and margins stay enabled.
TEST_F(PrinterPage, EnablersFollowEveryChange)
{
    struct Case {
        bool raw, endless, formFeed, headers, footers;
    };
    const Case cases[] = {
        {false, false, false, true, true}, {false, true, true, false, true}, {true, false, false, true, false},
        {true, false, true, false, true},  {true, true, false, true, true},   {true, true, true, false, false},
    };
    DialogForm& form = *Shown().Form();
    for (const Case& c : cases) {
        // No clicks: the changes alone run the enablers.
        form.setChecked(kRaw, c.raw);
        form.setChecked(kEndless, c.endless);
        form.setChecked(kFormFeed, c.formFeed);
        form.setChecked(kPrintHeader, c.headers);
        form.setChecked(kPrintFooter, c.footers);
        const bool endless = c.raw && c.endless;
        const auto where = [&c] {
            return ::testing::Message() << "raw " << c.raw << " endless " << c.endless << " form feed " << c.formFeed
                                        << " headers " << c.headers << " footers " << c.footers;
        };
        for (int id : {kUseColors, kSyntaxColors, kHeaderFirst, kFontButton, kMultiFontButton, kSample, kMultiSample})
            EXPECT_EQ(Enabled(id), !c.raw) << id << where();
        EXPECT_EQ(Enabled(kEndless), c.raw) << where();
        for (int id : {kPaperHeight, kPaperHeightSpin, kFormFeed}) // the arrows go with their edit
            EXPECT_EQ(Enabled(id), c.raw && !c.endless) << id << where();
        EXPECT_EQ(Enabled(kFormFeedLast), c.raw && (c.endless || !c.formFeed)) << where();
        for (int id : {kPrintHeader, kPrintFooter})
            EXPECT_EQ(Enabled(id), !endless) << id << where();
        for (int id : {kHeadLeft, kHeadCenter, kHeadRight})
            EXPECT_EQ(Enabled(id), !endless && c.headers) << id << where();
        for (int id : {kFootLeft, kFootCenter, kFootRight})
            EXPECT_EQ(Enabled(id), !endless && c.footers) << id << where();
        for (int id : {kPaperWidth, kLeftMargin, kRightMargin})
            EXPECT_TRUE(Enabled(id)) << id << where();
    }
}

TEST_F(PrinterPage, MarkersAndResetOfMarginsTextsAndPaperSize)
{
    // Stores a left margin of 1.50 inch and a custom right header, so both are marked, while the
    // right margin and the width stay unmarked. The left margin's tooltip gives the default as
    // shown.
    Settings().globalSettings.WriteString("PRINTERSETUP", "LEFTMARGIN", "1.50");
    Settings().globalSettings.WriteBool("PRINTERSETUP", "LEFTMARGININCH", true);
    Settings().globalSettings.WriteString("PRINTERSETUP", "HEADRIGHT", "mine");
    DialogForm& form = *Shown().Form();
    const SettingMarker* left = SettingMarker::Of(form.control(kLeftMargin));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->toolTip(), QStringLiteral("Default: \"2.00\""));
    EXPECT_NE(SettingMarker::Of(form.control(kHeadRight)), nullptr);
    EXPECT_EQ(SettingMarker::Of(form.control(kRightMargin)), nullptr);
    EXPECT_EQ(SettingMarker::Of(form.control(kPaperWidth)), nullptr);

    // The margin as typed and as shown are one value: "2" and "2,0" are the default.
    for (const char* typed : {"2", "2,0", "2.00"}) {
        form.setText(kRightMargin, typed);
        EXPECT_EQ(SettingMarker::Of(form.control(kRightMargin)), nullptr) << typed;
    }
    form.setText(kRightMargin, "2 in");
    EXPECT_NE(SettingMarker::Of(form.control(kRightMargin)), nullptr);
    // The width differs although a later load would limit "500" to "300".
    form.setText(kPaperWidth, "500"); // stored as typed, so it differs
    EXPECT_NE(SettingMarker::Of(form.control(kPaperWidth)), nullptr);

    // Resets change only the form: the file keeps "mine" until SaveSettings, which then also
    // stores the right margin's inch flag from "2 in".
    ASSERT_TRUE(page_.ResetSetting(kLeftMargin));
    EXPECT_EQ(form.text(kLeftMargin), "2.00");
    ASSERT_TRUE(page_.ResetSetting(kHeadRight));
    EXPECT_EQ(form.text(kHeadRight), "%t / %d");
    EXPECT_EQ(SettingMarker::Of(form.control(kHeadRight)), nullptr);
    EXPECT_EQ(Value("HEADRIGHT"), "mine") << "nothing is stored before OK";
    page_.SaveSettings();
    EXPECT_EQ(Value("LEFTMARGIN"), "2.00");
    EXPECT_EQ(Value("LEFTMARGININCH"), "No");
    EXPECT_EQ(Value("RIGHTMARGININCH"), "Yes");
    EXPECT_EQ(Value("HEADRIGHT"), "%t / %d");
}

// The page is created but never shown. Each bound table reads every row's stored value, including
// the right margin's "3.25"; AnySettingDiffers sees the difference, and the file stays as it was
// because reading does not fill in missing keys.
TEST_F(PrinterPage, TheTablesReadTheStoredKeysWithoutWritingThem)
{
    Settings().globalSettings.WriteString("PRINTERSETUP", "RIGHTMARGIN", "3.25");
    page_.Create(&area_);
    const std::string before = SettingsFile();
    bool found = false;
    for (const auto& table : page_.BoundTables())
        for (std::size_t row = 0; row < table->Size(); ++row) {
            SettingValue stored;
            ASSERT_TRUE(table->Stored(row, nullptr, stored));
            if (table->Setting(row).control == kRightMargin) {
                EXPECT_EQ(stored.text, "3.25");
                found = true;
            }
        }
    EXPECT_TRUE(found);
    EXPECT_TRUE(page_.AnySettingDiffers());
    EXPECT_EQ(SettingsFile(), before) << "missing keys are not filled in by looking";
}

// Both fonts at -20 differ from the factory fonts, so both samples are marked. Resetting the multi
// sample restores -13 for it alone, and saving keeps the main font at -20.
TEST_F(PrinterPage, ResettingOneFontLeavesTheOther)
{
    Settings().printerFont = DPrinter::FactoryFont(-20);
    Settings().printerFontMulti = DPrinter::FactoryFont(-20);
    DialogForm& form = *Shown().Form();
    for (int sample : {kSample, kMultiSample})
        EXPECT_NE(SettingMarker::Of(form.control(sample)), nullptr) << sample;
    ASSERT_TRUE(page_.ResetSetting(kMultiSample));
    EXPECT_EQ(SettingMarker::Of(form.control(kMultiSample)), nullptr);
    EXPECT_NE(SettingMarker::Of(form.control(kSample)), nullptr);
    page_.SaveSettings();
    EXPECT_EQ(Settings().printerFontMulti, DPrinter::FactoryFont(-13));
    EXPECT_EQ(Settings().printerFont, DPrinter::FactoryFont(-20));
    EXPECT_EQ(Value("MFONTHEIGHT"), "-13");
    EXPECT_EQ(Value("FONTHEIGHT"), "-20");
}

// The scripted font answer has a pixel size of 11, which is stored as height -11 for the multi
// font only. FontKeys::Read with prefix "M" reads the M keys back from the file and must match the
// record.
TEST_F(PrinterPage, ChoosingOneFontLeavesTheOther)
{
    Settings().printerFont = DPrinter::FactoryFont(-16);
    Settings().printerFontMulti = DPrinter::FactoryFont(-13);
    Shown();
    QFont chosen("DejaVu Sans Mono");
    chosen.setPixelSize(11);
    ui_.AnswerFont(chosen);
    page_.Form()->button(kMultiFontButton)->click();
    page_.SaveSettings();
    EXPECT_EQ(Settings().printerFontMulti.FaceName(), "DejaVu Sans Mono");
    EXPECT_EQ(Settings().printerFontMulti.height, -11);
    EXPECT_EQ(Settings().printerFont, DPrinter::FactoryFont(-16));
    IniFile document((Install() + "/Cfg/VELMO.INI").c_str());
    EXPECT_EQ(FontKeys::Read(document, "PRINTERSETUP", "M", LogFont{}), Settings().printerFontMulti);
}

// The page lives only inside the braces and is never saved. The snapshot is taken after showing,
// since loading fills in missing keys, and RestoreDefaults then changes only the form. After the
// page is gone, the file still holds "mine" and raw "Yes".
TEST_F(PrinterPage, DefaultsThenCancelStoreNothing)
{
    Settings().globalSettings.WriteString("PRINTERSETUP", "HEADLEFT", "mine");
    Settings().globalSettings.WriteBool("PRINTERSETUP", "RAW", true);
    {
        DPrinter page;
        Shown(page);
        const std::string before = SettingsFile(); // loading fills in the missing keys
        page.RestoreDefaults();
        EXPECT_FALSE(page.Form()->isChecked(kRaw));
        EXPECT_EQ(page.Form()->text(kHeadLeft), "%F");
        EXPECT_EQ(page.Form()->text(kFootRight), "%p / %P");
        EXPECT_EQ(page.Form()->text(kPaperHeight), "64");
        EXPECT_EQ(page.Form()->text(kRightMargin), "2.00");
        // The factory multi font shows at 13 pixels, matching FactoryFont(-13).
        EXPECT_EQ(page.Form()->control(kMultiSample)->font().pixelSize(), 13);
        EXPECT_EQ(SettingsFile(), before);
    }
    EXPECT_EQ(Value("HEADLEFT"), "mine");
    EXPECT_EQ(Value("RAW"), "Yes");
}

// With only Create called, SaveSettings leaves the whole settings file byte for byte as it was.
TEST_F(PrinterPage, NeverShownPageWritesNothing)
{
    const std::string before = SettingsFile();
    page_.Create(&area_);
    page_.SaveSettings();
    EXPECT_EQ(SettingsFile(), before);
}

} // namespace
