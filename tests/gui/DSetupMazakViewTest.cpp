// The Mazatrol viewer page: its list, number, check box and font against the settings record and
// the global settings file.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DSetupMazakView.h"
#include "controls/AnsiText.h"
#include "controls/FontConversion.h"
#include "store/FontKeys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Control identifiers on the page's form as the tests use them: the language list, the decimals
// edit, the kShowTpc check box, the sample control whose font is checked, and the font button.
enum : int { kLanguageList = 1013, kDecimals = 1026, kShowTpc = 1128, kSample = 1111, kFontButton = 1018 };

class MazakViewPage : public SetupFixture {
protected:
    // Creates the page inside area_ and shows it. Only after ShowPage do the controls hold the
    // record's values, which is what every test then reads.
    DSetupMazakView& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return page_;
    }
    QComboBox* List() { return page_.Form()->combo(kLanguageList); }
    // Reads the whole settings file of the temporary installation as text, so a test can compare
    // it before and after a save.
    std::string SettingsFile() const { return temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"); }
    // Reads one key back from the file on disk, giving "(missing)" when the key is absent so that
    // an absent key is told apart from an empty one; values are cut to the 64-byte buffer.
    std::string Stored(const char* section, const char* key) const
    {
        char value[64] = {};
        ReadIniValue(section, key, "(missing)", value, sizeof value, (Install() + "/Cfg/VELMO.INI").c_str());
        return value;
    }

    // area_ is declared before page_, so page_ is destroyed first while its parent widget still
    // exists.
    QWidget area_;
    DSetupMazakView page_;
};

// The list has seven entries, and the last one takes its text from host message 1108 instead of a
// fixed name.
TEST_F(MazakViewPage, ListsTheViewerLanguagesWithTheHostsOwnName)
{
    Shown();
    ASSERT_EQ(List()->count(), 7);
    EXPECT_EQ(List()->itemText(0), "English");
    EXPECT_EQ(List()->itemText(2), "German");
    EXPECT_EQ(List()->itemText(6), AnsiText::Message(1108));
}

TEST_F(MazakViewPage, HostRunningInGermanShowsItsOwnNameForGerman)
{
    // A host table of 1200 slots with only four filled; every empty slot is passed as a null
    // pointer. Entry 3 therefore keeps its built-in name "French", while entries 2 and 6 take the
    // bound texts.
    std::vector<std::string> texts(1200);
    texts[311] = "Deutsch";
    texts[312] = "de";
    texts[687] = "***";
    texts[1108] = "Sprache des Editors";
    // The table holds c_str() pointers into texts, so texts must stay alive for as long as the
    // table is bound.
    std::vector<const char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(text.empty() ? nullptr : text.c_str());
    // Unbinding first makes this Bind replace whatever table the fixture had bound.
    MessageTable::Host().Unbind();
    MessageTable::Host().Bind(EcMessageTable{pointers.data(), static_cast<std::uint32_t>(pointers.size())});
    Shown();
    EXPECT_EQ(List()->itemText(2), "Deutsch");
    EXPECT_EQ(List()->itemText(3), "French");
    EXPECT_EQ(List()->itemText(6), "Sprache des Editors");
    page_.SaveSettings(); // before the table goes
    // The table is unbound while texts is still in scope, because the table points into it.
    MessageTable::Host().Unbind();
}

// One row per stored language value: the list index that value selects and the value that index
// writes back.
struct LanguageCase {
    std::int32_t stored;
    int selected;
    std::int32_t savedBack;
};

TEST_F(MazakViewPage, LanguageIndexAndTheValueOneHundred)
{
    // Values 0 to 5 map straight to indices 0 to 5. Index 6 stands for 100, so 6, 100 and 250 all
    // select 6, and ValueOfListIndex(6) gives 100. Negative values and 42 fall back to index 0,
    // which writes 0.
    const LanguageCase cases[] = {{0, 0, 0}, {3, 3, 3}, {5, 5, 5}, {6, 6, 100}, {100, 6, 100}, {250, 6, 100},
                                  {-1, 0, 0}, {42, 0, 0}};
    for (const LanguageCase& c : cases) {
        EXPECT_EQ(DSetupMazakView::ListIndexOf(c.stored), c.selected) << c.stored;
        EXPECT_EQ(DSetupMazakView::ValueOfListIndex(c.selected), c.savedBack) << c.stored;
    }
    // With 100 stored, the list shows its last entry, and a save keeps 100 in both the record and
    // the file.
    Settings().MAZAKLANG = 100;
    Shown();
    EXPECT_EQ(List()->currentIndex(), 6);
    page_.SaveSettings();
    EXPECT_EQ(Settings().MAZAKLANG, 100);
    EXPECT_EQ(Stored("SYSTEM", "MAZAKLANG"), "100");
}

TEST_F(MazakViewPage, LanguageAboveOneHundredIsStoredAgainUntilAnotherIsChosen)
{
    // 150 shows as index 6 and counts as differing from the default. Saving without touching the
    // list writes 150 again rather than 100. Only choosing another entry replaces it, for example
    // index 2 storing 2.
    Settings().MAZAKLANG = 150;
    Shown();
    EXPECT_EQ(List()->currentIndex(), 6);
    EXPECT_TRUE(page_.SettingDiffers(kLanguageList));
    page_.SaveSettings();
    EXPECT_EQ(Settings().MAZAKLANG, 150);
    EXPECT_EQ(Stored("SYSTEM", "MAZAKLANG"), "150");
    List()->setCurrentIndex(2);
    page_.SaveSettings();
    EXPECT_EQ(Settings().MAZAKLANG, 2);
    // Resetting returns the list to index 0, which no longer differs and is saved as "0".
    ASSERT_TRUE(page_.ResetSetting(kLanguageList));
    EXPECT_EQ(List()->currentIndex(), 0);
    EXPECT_FALSE(page_.SettingDiffers(kLanguageList));
    page_.SaveSettings();
    EXPECT_EQ(Stored("SYSTEM", "MAZAKLANG"), "0");
}

TEST_F(MazakViewPage, SavingStoresTheRecordAndWritesTheKeys)
{
    Settings().MAZAKDECIMALS = 2;
    Settings().MAZAKSHOWTPC = 0;
    Settings().mazakViewFont.SetFaceName("Lucida Console");
    Settings().mazakViewFont.height = -15;
    Shown();
    EXPECT_EQ(page_.Form()->text(kDecimals), "2");
    EXPECT_FALSE(page_.Form()->isChecked(kShowTpc));
    // Typing 9 is stored as 4, the top of the field's range. The check box saves as 1 in the
    // record and as "Yes" in the file.
    page_.Form()->setText(kDecimals, "9");
    page_.Form()->setChecked(kShowTpc, true);
    page_.Form()->setCurrentIndex(kLanguageList, 3);
    page_.SaveSettings();
    EXPECT_EQ(Settings().MAZAKDECIMALS, 4); // limited to the range
    EXPECT_EQ(Settings().MAZAKSHOWTPC, 1);
    EXPECT_EQ(Settings().MAZAKLANG, 3);
    EXPECT_EQ(Stored("SYSTEM", "MAZAKDECIMALS"), "4");
    EXPECT_EQ(Stored("SYSTEM", "MAZAKLANG"), "3");
    EXPECT_EQ(Stored("SYSTEM", "MAZAKSHOWTPC"), "Yes");
    EXPECT_EQ(Stored("MAZAKVIEW", "FONTFACENAME"), "Lucida Console");
    // Reading the font keys from a freshly opened file shows that the font reached disk and not
    // only the record.
    IniFile document((Install() + "/Cfg/VELMO.INI").c_str());
    EXPECT_EQ(FontKeys::Read(document, "MAZAKVIEW", "", LogFont{}), Settings().mazakViewFont);
}

TEST_F(MazakViewPage, NeverShownPageWritesNothing)
{
    // A page that was created but never shown leaves the file unchanged and the record's decimals
    // at the fixture value 3.
    const std::string before = SettingsFile();
    page_.Create(&area_);
    page_.SaveSettings();
    EXPECT_EQ(SettingsFile(), before);
    EXPECT_EQ(Settings().MAZAKDECIMALS, 3);
}

TEST_F(MazakViewPage, DefaultsAreTheFactoryValuesAndTheFontFollowsTheLanguage)
{
    // Runs once for each language code. The record starts away from the defaults so that
    // RestoreDefaults visibly sets decimals to 3, the check box on and the list to 0. Only the
    // face name depends on the code; every other font field is the same for both.
    for (const char* code : {"us", "JP"}) {
        GString::CopyBounded(Settings().currentLanguage, code, sizeof Settings().currentLanguage);
        Settings().MAZAKDECIMALS = 1;
        Settings().MAZAKSHOWTPC = 0;
        Settings().MAZAKLANG = 4;
        // A fresh page per pass, so each pass loads from that pass's record.
        DSetupMazakView page;
        page.Create(&area_);
        page.ShowPage(true);
        page.RestoreDefaults();
        EXPECT_EQ(page.Form()->text(kDecimals), "3");
        EXPECT_TRUE(page.Form()->isChecked(kShowTpc));
        EXPECT_EQ(page.Form()->currentIndex(kLanguageList), 0);
        EXPECT_EQ(Settings().MAZAKDECIMALS, 1); // nothing stored before OK
        page.SaveSettings();
        const LogFont& font = Settings().mazakViewFont;
        EXPECT_EQ(font.FaceName(), std::string(code) == "JP" ? "MS UI Gothic" : "Courier New");
        EXPECT_EQ(font.height, -16);
        EXPECT_EQ(font.weight, 700);
        EXPECT_EQ(font.pitchAndFamily, 49);
        EXPECT_EQ(font.outPrecision, 3);
        EXPECT_EQ(font.clipPrecision, 2);
        EXPECT_EQ(font.quality, 1);
        // The default weight 700 reaches the sample control as a bold QFont.
        const QFont shown = page.Form()->control(kSample)->font();
        EXPECT_TRUE(shown.bold());
    }
}

TEST_F(MazakViewPage, ChosenFontLosesItsItalicAndCancelChangesNothing)
{
    Shown();
    // The first font request is answered with an italic 20-pixel font, the second with no font,
    // which acts as Cancel. The save keeps the face and height -20 from the first answer with
    // italic cleared, and the request count of 2 shows that both clicks opened the chooser.
    QFont chosen("DejaVu Sans Mono");
    chosen.setPixelSize(20);
    chosen.setItalic(true);
    ui_.AnswerFont(chosen);
    page_.Form()->button(kFontButton)->click();
    ui_.AnswerFont(std::nullopt);
    page_.Form()->button(kFontButton)->click();
    page_.SaveSettings();
    EXPECT_EQ(Settings().mazakViewFont.FaceName(), "DejaVu Sans Mono");
    EXPECT_EQ(Settings().mazakViewFont.italic, 0);
    EXPECT_EQ(Settings().mazakViewFont.height, -20);
    EXPECT_EQ(ui_.RequestsOf(ScriptedUiServices::Kind::Font).size(), 2u);
}

TEST_F(MazakViewPage, HelpOfTheDecimalsFieldIsTheTextOfItsArrows)
{
    Shown();
    // Help asked for at a point inside the decimals field produces exactly one popup, whose text
    // is message 1109.
    HelpRequest request = ContextHelp::ControlRequest(page_.Form()->control(kDecimals), &page_, QPoint(1, 1));
    page_.OnHelp(request);
    const auto popups = ui_.RequestsOf(ScriptedUiServices::Kind::HelpPopup);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, AnsiText::Message(1109));
}

} // namespace
