/*
 * Tests the conversion between LogFont records and Qt fonts. A record becomes a QFont through
 * ToQFont. A font comes back as a record through FromQFont, which starts from the old record and
 * writes back only what the font changed, so fields a QFont cannot hold survive the round trip.
 * Heights turn between pixels and points at the screen resolution. ScriptedUiServices answers the
 * font dialog in place of a user, so ChooseFont can be checked for cancel, a changed choice and
 * the forced-upright case.
 */
#include "controls/FontConversion.h"
#include "controls/ScriptedUiServices.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fixes charSet, the precisions and quality, so each record differs only in what its caller sets
// afterwards.
LogFont MakeFont(std::int32_t height, std::int32_t weight, std::uint8_t italic, std::uint8_t pitchAndFamily,
                 const char* face)
{
    LogFont font;
    font.height = height;
    font.weight = weight;
    font.italic = italic;
    font.charSet = 0;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = pitchAndFamily;
    font.SetFaceName(face);
    return font;
}

// The editor's default font, and records only another system would write.
std::vector<LogFont> Records()
{
    // Fields like charSet, width, escapement, orientation and quality have no QFont counterpart.
    // The round-trip test still expects them back, so FromQFont has to take them from the old
    // record.
    LogFont greek = MakeFont(-13, 400, 1, 0x22, "Arial");
    greek.charSet = 161;
    greek.width = 7;
    greek.escapement = 900;
    greek.orientation = 900;
    greek.underline = 1;
    greek.quality = 5;
    // A positive height, zero weight and an empty face must also come back exactly as written.
    LogFont cell = MakeFont(20, 0, 0, 0, "");
    // The face name is exactly 31 characters long, the most SetFaceName keeps.
    LogFont longName = MakeFont(-16, 700, 0, 0x31, "A face name of exactly 31 chars");
    return {MakeFont(-16, 700, 0, 49, "Courier New"), greek, cell, longName};
}

TEST(LogFont, FaceNameIsCutTo31Characters)
{
    LogFont font;
    font.SetFaceName("A face name that is longer than thirty-one characters");
    EXPECT_EQ(font.FaceName().size(), 31u);
    // The cut keeps a terminator at index 31.
    EXPECT_EQ(font.faceName[31], '\0');
}

TEST(FontConversion, RecordsMapToTheirQtFonts)
{
    // The negative height -16 comes out as pixel size 16, and weight 700 comes out as QFont::Bold.
    const QFont courier = FontConversion::ToQFont(MakeFont(-16, 700, 1, 49, "Courier New"));
    EXPECT_EQ(courier.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(courier.pixelSize(), 16);
    EXPECT_EQ(courier.weight(), QFont::Bold);
    EXPECT_TRUE(courier.italic());
    EXPECT_TRUE(courier.fixedPitch());
    EXPECT_EQ(courier.styleHint(), QFont::TypeWriter);

    // Weight 0 is read as Normal.
    const QFont plain = FontConversion::ToQFont(MakeFont(0, 0, 0, 0x22, ""));
    EXPECT_EQ(plain.weight(), QFont::Normal);
    EXPECT_FALSE(plain.fixedPitch());
    EXPECT_EQ(plain.styleHint(), QFont::SansSerif);
}

TEST(FontConversion, AnUnchangedFontGivesTheRecordBackWhole)
{
    for (const LogFont& record : Records()) {
        const QFont offered = FontConversion::InWholePoints(FontConversion::ToQFont(record));
        // Rebuilt only from what a font dialog shows, so every other property comes from QFont
        // defaults. The three-argument FromQFont must still see this as unchanged against offered.
        QFont chosen(offered.family(), offered.pointSize(), offered.weight(), offered.italic());
        chosen.setUnderline(offered.underline());
        chosen.setStyleStrategy(offered.styleStrategy());
        chosen.setStyleHint(offered.styleHint(), offered.styleStrategy());
        EXPECT_EQ(FontConversion::FromQFont(chosen, offered, record), record) << record.faceName;
        // The two-argument form takes the converted font directly, with no offered font to compare
        // against.
        EXPECT_EQ(FontConversion::FromQFont(FontConversion::ToQFont(record), record), record) << record.faceName;
    }
}

TEST(FontConversion, OnlyWhatChangedIsWrittenBack)
{
    // Uses the record with the extra fields set, so each write-back below must leave those fields
    // alone.
    const LogFont record = Records()[1];
    QFont chosen = FontConversion::ToQFont(record);

    QFont bolder = chosen;
    bolder.setWeight(QFont::Bold);
    LogFont expected = record;
    expected.weight = 700;
    EXPECT_EQ(FontConversion::FromQFont(bolder, record), expected);

    QFont larger = chosen;
    larger.setPixelSize(20);
    expected = record;
    // The pixel size 20 is written back as the negative height -20.
    expected.height = -20;
    EXPECT_EQ(FontConversion::FromQFont(larger, record), expected);

    QFont upright = chosen;
    upright.setItalic(false);
    upright.setUnderline(false);
    expected = record;
    expected.italic = 0;
    expected.underline = 0;
    EXPECT_EQ(FontConversion::FromQFont(upright, record), expected);
}

TEST(FontConversion, AnotherFaceTakesItsOwnPitchAndFamily)
{
    const LogFont record = Records()[0];
    QFont other = FontConversion::ToQFont(record);
    other.setFamily(QStringLiteral("Some Serif Face"));
    other.setStyleHint(QFont::Serif);
    const LogFont changed = FontConversion::FromQFont(other, record);
    EXPECT_EQ(changed.FaceName(), "Some Serif Face");
    // The expected family bits depend on the font the system actually resolves: 0x11 when it is
    // fixed pitch, 0x12 otherwise.
    const bool fixed = QFontInfo(other).fixedPitch();
    EXPECT_EQ(changed.pitchAndFamily, (fixed ? 0x11 : 0x12));
    EXPECT_EQ(changed.charSet, record.charSet);
    EXPECT_EQ(changed.height, record.height);
}

TEST(FontConversion, PointSizesConvertAtTheScreenResolution)
{
    QFont font;
    font.setPointSizeF(12.0);
    // At 96 dpi, 12 pt gives 12 × 96 / 72 = 16, so the height is -16.
    EXPECT_EQ(FontConversion::HeightOf(font), -std::lround(12.0 * FontConversion::ScreenDpi() / 72.0));
    font.setPixelSize(13);
    EXPECT_EQ(FontConversion::HeightOf(font), -13);
    // The result is sized in points, so Qt reports its pixel size as -1.
    EXPECT_EQ(FontConversion::InWholePoints(font).pixelSize(), -1);
}

TEST(UiServicesFont, TheFontDialogChangesOnlyWhatTheUserChose)
{
    ScriptedUiServices ui;
    LogFont record = Records()[1];
    record.italic = 0;
    const LogFont before = record;

    // The user keeps everything but asks for italic and strike-out, which has no control.
    ui.AnswerFont(std::nullopt);
    // An empty answer means the dialog was cancelled: ChooseFont returns false and leaves the
    // record untouched.
    EXPECT_FALSE(UiServices::Current().ChooseFont(nullptr, record));
    EXPECT_EQ(record, before);

    const QFont offered = FontConversion::InWholePoints(FontConversion::ToQFont(record));
    QFont italic = offered;
    italic.setItalic(true);
    italic.setStrikeOut(true);
    // One answer for each of the two ChooseFont calls below.
    ui.AnswerFont(italic);
    ui.AnswerFont(italic);
    ASSERT_TRUE(UiServices::Current().ChooseFont(nullptr, record));
    LogFont expected = before;
    expected.italic = 1;
    // Strike-out is dropped, so italic is the only field that changes.
    EXPECT_EQ(record, expected);

    // Even though the dialog answers italic, the flag turns italic off again, so the record
    // returns to before.
    ASSERT_TRUE(UiServices::Current().ChooseFont(nullptr, record, true)); // the editor forces upright
    EXPECT_EQ(record, before);
    // The dialog was still offered the record's size in whole points.
    EXPECT_EQ(ui.RequestsOf(ScriptedUiServices::Kind::Font).back().font.pointSize(), offered.pointSize());
}

} // namespace
