// The Editor page: its switches and the virtual-space rule, the editor font and its sample.
#include "SetupFixture.h"
#include "GlobalPageTestSupport.h"

#include "Modules/EditorConfig/DEditor.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "controls/FontConversion.h"
#include "store/FontKeys.h"

#include <QAbstractButton>

namespace {

// Ids of the page's controls, as the tests pass them to Form(), ResetSetting and SettingDiffers;
// kSample is the font sample, which also carries the font's marker and is the id the font is reset
// by.
enum : int { kKeyboardAccel = 1003, kVirtualSpace = 1020, kPadTabs = 1021, kLineNumbers = 1027, kSample = 1111,
             kFontButton = 1018 };

// Each test gets a fresh page and a parent widget for it; Settings(), temp_, ui_, kTitle and
// SectionLines come from the fixture and its support header.
class EditorPage : public SetupFixture {
protected:
    // Create alone does not load the page: the test of a never shown page saves after Create only
    // and expects no EDITOR lines, so tests that edit controls call ShowPage(true) first.
    DEditor& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return page_;
    }
    // The whole settings file as text, so a test can compare it before and after and prove nothing
    // was written.
    std::string SettingsFile() const { return temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"); }

    QWidget area_;
    DEditor page_;
};

// Saving copies the form back into Settings() and writes the EDITOR section as the switches in a
// fixed order, then the font keys; SectionLines keeps the file's order, so a reordered write fails
// here.
TEST_F(EditorPage, SavingWritesTheSwitchesAndTheFontInOrder)
{
    Settings().KBDACCEL = 1;
    Settings().VIRTUAL = 1;
    Settings().PADTABS = 1;
    // Set to 5 before showing and expected as 0 after the save: saving the page overwrites it.
    Settings().tabCharsCompanion = 5;
    Settings().editorFont = DEditor::FactoryFont();
    Settings().editorFont.SetFaceName("Lucida Console");
    Settings().editorFont.charSet = 204; // a font of another system survives unchanged
    Shown();
    EXPECT_TRUE(page_.Form()->isChecked(kKeyboardAccel));
    // Enabled only because VIRTUAL is 1 when the page loads.
    EXPECT_TRUE(page_.Form()->control(kPadTabs)->isEnabled());
    page_.Form()->setChecked(kKeyboardAccel, false);
    page_.Form()->setChecked(kLineNumbers, true);
    page_.SaveSettings();

    EXPECT_EQ(Settings().KBDACCEL, 0);
    EXPECT_EQ(Settings().LINENUMBERS, 1);
    EXPECT_EQ(Settings().tabCharsCompanion, 0);
    // Switches the test did not touch read No; the two it changed follow the form, and the font
    // keys come from the face name and charset set above on top of the factory font.
    const std::vector<std::string> expected = {
        "KBDACCEL=No",      "VIRTUAL=Yes",     "TABSTOSPACE=No",  "REPLACETOP=No",     "WRAPSEARCH=No",
        "ALWAYSUPPER=No",   "REMEBERMATH=No",  "PROMPTUNDO=No",   "PADTABS=Yes",       "MARKEOL=No",
        "VSCROLL=No",       "HSCROLL=No",      "DRAGBLOCKS=No",   "COPYWITHOUT=No",    "BACKSPACE=No",
        "SHOWREPLACE=No",   "PASTEDONTMOVE=No", "REMOVEASCII0=No", "LINENUMBERS=Yes",
        "FONTHEIGHT=-16",   "FONTWIDTH=0",     "FONTESCAPEMENT=0", "FONTORIENTATION=0", "FONTWEIGHT=700",
        "FONTITALIC=0",     "FONTUNDERLINE=0", "FONTSTRIKEOUT=0", "FONTCHARSET=204",   "FONTOUTPREC=3",
        "FONTCLIPPREC=2",   "FONTQUALITY=1",   "FONTPITCHFAMILY=49", "FONTFACENAME=Lucida Console",
    };
    EXPECT_EQ(SectionLines(SettingsFile(), "EDITOR"), expected);
}

// Starts disabled because VIRTUAL is 0; each click on virtual space flips the pad switch's enabled
// state with it.
TEST_F(EditorPage, PadWithTabsFollowsVirtualSpace)
{
    Settings().VIRTUAL = 0;
    Shown();
    EXPECT_FALSE(page_.Form()->control(kPadTabs)->isEnabled());
    page_.Form()->button(kVirtualSpace)->click();
    EXPECT_TRUE(page_.Form()->control(kPadTabs)->isEnabled());
    page_.Form()->button(kVirtualSpace)->click();
    EXPECT_FALSE(page_.Form()->control(kPadTabs)->isEnabled());
}

// The enabler table of the page: pad with tabs follows virtual space, whatever changes it (an
// edit without a click, "Reset to default", Default); every other switch stays enabled.
TEST_F(EditorPage, EnablersFollowEveryChange)
{
    Settings().VIRTUAL = 1;
    DialogForm& form = *Shown().Form();
    // One change to the page and the enabled state the pad switch must have after it; the steps
    // run in order on one page, each from the state the one before left.
    struct Step {
        const char* what;
        void (*apply)(DEditor& page);
        bool padTabs;
    };
    // Resetting virtual space and Default both end with it off here, since the defaults test shows
    // virtual space unchecked after RestoreDefaults.
    const Step steps[] = {
        {"loaded with virtual space", [](DEditor&) {}, true},
        {"virtual space cleared", [](DEditor& page) { page.Form()->setChecked(kVirtualSpace, false); }, false},
        {"virtual space set", [](DEditor& page) { page.Form()->setChecked(kVirtualSpace, true); }, true},
        {"virtual space reset", [](DEditor& page) { page.ResetSetting(kVirtualSpace); }, false},
        {"virtual space set again", [](DEditor& page) { page.Form()->setChecked(kVirtualSpace, true); }, true},
        {"Default", [](DEditor& page) { page.RestoreDefaults(); }, false},
    };
    for (const Step& step : steps) {
        step.apply(page_);
        EXPECT_EQ(form.control(kPadTabs)->isEnabled(), step.padTabs) << step.what;
        // After every step the other switches, the sample and the font button must stay enabled.
        for (int id : {kKeyboardAccel, kVirtualSpace, kLineNumbers, kSample, kFontButton})
            EXPECT_TRUE(form.control(id)->isEnabled()) << id << ' ' << step.what;
    }
}

TEST_F(EditorPage, DefaultsDisablePadTabsAndShowBoldCourierThenCancelStoresNothing)
{
    Settings().VIRTUAL = 1;
    Settings().KBDACCEL = 0;
    const std::string before = SettingsFile();
    {
        DEditor page;
        page.Create(&area_);
        page.ShowPage(true);
        EXPECT_TRUE(page.Form()->control(kPadTabs)->isEnabled());
        page.RestoreDefaults();
        EXPECT_FALSE(page.Form()->isChecked(kVirtualSpace));
        EXPECT_FALSE(page.Form()->control(kPadTabs)->isEnabled());
        // Settings had KBDACCEL at 0, so the checked box comes from the defaults and not from what
        // was stored.
        EXPECT_TRUE(page.Form()->isChecked(kKeyboardAccel));
        const QFont shown = page.Form()->control(kSample)->font();
        EXPECT_TRUE(shown.bold());
        EXPECT_EQ(shown.pixelSize(), 16);
        EXPECT_EQ(shown.family(), "Courier New");
    }
    EXPECT_EQ(Settings().VIRTUAL, 1);
    EXPECT_EQ(Settings().KBDACCEL, 0);
    EXPECT_EQ(SettingsFile(), before);
}

TEST_F(EditorPage, NeverShownPageWritesNothing)
{
    const std::string before = SettingsFile();
    page_.Create(&area_);
    page_.SaveSettings();
    EXPECT_EQ(SettingsFile(), before);
    EXPECT_TRUE(SectionLines(SettingsFile(), "EDITOR").empty());
}

// The scripted font dialog answers twice: first with an italic font, which the sample shows
// upright, then with no font, the dialog's cancel, which must keep the first choice.
TEST_F(EditorPage, ChosenItalicFontIsStoredUprightAndCancelKeepsIt)
{
    Shown();
    QFont chosen("DejaVu Sans Mono");
    chosen.setPixelSize(18);
    chosen.setItalic(true);
    ui_.AnswerFont(chosen);
    page_.Form()->button(kFontButton)->click();
    EXPECT_EQ(page_.Form()->control(kSample)->font().family(), "DejaVu Sans Mono");
    EXPECT_FALSE(page_.Form()->control(kSample)->font().italic());
    ui_.AnswerFont(std::nullopt);
    page_.Form()->button(kFontButton)->click();
    page_.SaveSettings();
    EXPECT_EQ(Settings().editorFont.FaceName(), "DejaVu Sans Mono");
    EXPECT_EQ(Settings().editorFont.italic, 0);
    // A pixel size of 18 is stored as height -18, as the factory font's 16 pixels appear as
    // FONTHEIGHT=-16 above.
    EXPECT_EQ(Settings().editorFont.height, -18);
    IniFile document((Install() + "/Cfg/VELMO.INI").c_str());
    // Reading the EDITOR section back through FontKeys gives the same font Settings() holds, so
    // the file and memory agree after the save.
    EXPECT_EQ(FontKeys::Read(document, "EDITOR", "", LogFont{}), Settings().editorFont);
}

// The font is one setting: marked while it differs from the factory font, named in the marker,
// reset alone, and the marker follows a font chosen in the dialog.
TEST_F(EditorPage, FontIsOneSettingWithMarkerAndReset)
{
    Settings().editorFont = DEditor::FactoryFont();
    Settings().editorFont.SetFaceName("Lucida Console");
    Settings().KBDACCEL = 0;
    Shown();
    DialogForm& form = *page_.Form();
    const SettingMarker* marker = SettingMarker::Of(form.control(kSample));
    ASSERT_NE(marker, nullptr);
    // The marker's tip names the factory font by family and pixel size.
    EXPECT_EQ(marker->toolTip(), QStringLiteral("Default: Courier New, 16"));

    // Resetting the sample returns the factory font and removes its marker, while the keyboard
    // switch, also off against its default, is left as loaded.
    ASSERT_TRUE(page_.ResetSetting(kSample));
    EXPECT_EQ(form.control(kSample)->font().family(), "Courier New");
    EXPECT_EQ(SettingMarker::Of(form.control(kSample)), nullptr);
    EXPECT_FALSE(form.isChecked(kKeyboardAccel)) << "only that setting";

    QFont chosen("DejaVu Sans Mono");
    chosen.setPixelSize(18);
    ui_.AnswerFont(chosen);
    form.button(kFontButton)->click();
    // A font chosen in the dialog marks the sample again and counts as differing, but reaches
    // Settings() only with SaveSettings.
    EXPECT_NE(SettingMarker::Of(form.control(kSample)), nullptr);
    EXPECT_TRUE(page_.SettingDiffers(kSample));
    EXPECT_EQ(Settings().editorFont.FaceName(), "Lucida Console") << "nothing stored before OK";
    page_.SaveSettings();
    EXPECT_EQ(Settings().editorFont.FaceName(), "DejaVu Sans Mono");
}

} // namespace
