// The values a machine-type file keeps in one key: colour rows, tool rows, the load
// extensions, and the backplot settings text built from the record.

#include "MachineTypeFixture.h"
#include "store/ColorTable.h"
#include "store/ToolRow.h"

#include <gtest/gtest.h>

namespace {

// ---- colour rows ------------------------------------------------------------------------

TEST(ColorTableTest, ValidRowsBecomeUserEntriesAfterTheFixedColours)
{
    // A new table holds 12 fixed colours, so the first user row lands at entries[12].
    ColorTable table;
    EXPECT_TRUE(table.AddUserRow("255:0:G"));
    ASSERT_EQ(table.entries.size(), 13u);
    EXPECT_EQ(table.entries[12], (ColorTable::Entry{255, 0, "G"}));
    // letterIndex stores the position plus one, 13, and is keyed by the first letter of the text.
    EXPECT_EQ(table.letterIndex[ColorTable::LetterSlot('G')], 13);

    // A negative value is accepted, and G01 shares the G slot, which still points at the first G.
    EXPECT_TRUE(table.AddUserRow("-16776961:14:G01"));
    EXPECT_EQ(table.entries[13], (ColorTable::Entry{-16776961, 14, "G01"}));
    EXPECT_EQ(table.letterIndex[ColorTable::LetterSlot('G')], 13) << "the first entry of a letter keeps its slot";
}

TEST(ColorTableTest, MalformedRowsAreSkipped)
{
    // In turn: a missing field, an empty text, an empty row, no colons at all, and only two
    // fields.
    for (const char* row : {"255:G", "255:0:", "", "G01", "1:2"}) {
        ColorTable table;
        EXPECT_FALSE(table.AddUserRow(row)) << row;
        EXPECT_EQ(table.UserCount(), 0u) << row;
    }
}

TEST(ColorTableTest, LetterSlotsFoldCaseAndShareOneSlotForOtherCharacters)
{
    ColorTable table;
    // The lower-case m keys the M slot, while # and ( both fall into the last slot.
    table.AddUserRow("1:0:m30");
    table.AddUserRow("2:0:#1");
    table.AddUserRow("3:0:(");
    EXPECT_EQ(table.letterIndex[ColorTable::LetterSlot('M')], 13);
    // #1 took the last slot first, so the later ( leaves it at 14.
    EXPECT_EQ(table.letterIndex[ColorTable::kLetterSlots - 1], 14);
    // A non-ASCII character such as \xC4 maps to the same slot as (.
    EXPECT_EQ(ColorTable::LetterSlot('('), ColorTable::LetterSlot('\xC4'));
}

TEST(ColorTableTest, RowsRoundTripAndTheTableStopsAtItsLimit)
{
    ColorTable table;
    // Fills every user entry, all with colour index 12 and a text padded with spaces.
    for (std::size_t i = 0; i < ColorTable::kMaxUserEntries; ++i)
        ASSERT_TRUE(table.AddUser(static_cast<std::int32_t>(i), 12, " X "));
    // The table is full, so the next row is refused.
    EXPECT_FALSE(table.AddUserRow("1:2:Y"));
    // UserRow takes a position in entries, so 12 + 5 is the sixth user entry, whose value is 5;
    // the spaces of its text are kept.
    EXPECT_EQ(table.UserRow(12 + 5), "5:12: X ");

    ColorTable reread;
    // Reading the row back gives an equal entry.
    reread.AddUserRow(table.UserRow(12 + 5));
    EXPECT_EQ(reread.entries[12], table.entries[12 + 5]);
}

TEST(ColorTableTest, LongTextsAreCutSoThatTheirRowStillReadsBack)
{
    ColorTable table;
    // A 1024-character row with empty value and index fields; its text is cut to kMaxTextLength.
    table.AddUserRow("::" + std::string(1022, 'A'));
    EXPECT_EQ(table.entries[12].text.size(), ColorTable::kMaxTextLength);
    ColorTable most;
    // Both numbers at the int32 minimum take 11 characters each, and with the two colons that
    // makes 24, so the cut text must still leave the row within 1024 characters.
    most.AddUser(-2147483647 - 1, -2147483647 - 1, table.entries[12].text);
    EXPECT_LE(most.UserRow(12).size(), 1024u);
}

// ---- tool rows --------------------------------------------------------------------------

TEST(ToolRowTest, RowsReadTheirFieldsInOrder)
{
    struct Case {
        const char* row;
        ToolRow expected;
    };
    // A version 2 row with every field set; its colour needs all 32 unsigned bits.
    const ToolRow full{3, 7, "T1", "End mill", {"a", "b", "c", "d", "e", "f", "g"}, 4278190335u};
    const Case cases[] = {
        {"2|3|7|T1|End mill|a|b|c|d|e|f|g|4278190335|", full},
        // Version 1 carries no colour.
        {"1|3|7|T1|End mill|a|b|c|d|e|f|g|12|", {3, 7, "T1", "End mill", {"a", "b", "c", "d", "e", "f", "g"}, ToolRow::kColorBeforeVersion2}},
        // Broken off: the fields read so far stay, the rest is empty or zero.
        {"2|3|7|T1|End", {3, 7, "T1", "", {}, 0}},
        {"", {0, 0, "", "", {}, ToolRow::kColorBeforeVersion2}},
        // Numbers as atoi reads them, out-of-range ones saturated.
        {"2| +3x|99999999999|||||||||| -1|", {3, 2147483647, "", "", {}, 4294967295u}},
    };
    // The empty row has version 0, which is below 2, so it too gets kColorBeforeVersion2; the
    // broken-off version 2 row gets colour 0 and loses its unterminated End.
    for (const Case& c : cases)
        EXPECT_EQ(ToolRow::Parse(c.row), c.expected) << c.row;
}

TEST(ToolRowTest, TextsAreCutToTheirFields)
{
    // 300 characters for each of the two texts, and 70 for the first of the further texts.
    std::string row = "2|0|0|" + std::string(300, 'n') + "|" + std::string(300, 'f') + "|" + std::string(70, 'x') + "|";
    ToolRow tool = ToolRow::Parse(row);
    // The first text of the row lands in secondText, and the second lands in firstText.
    EXPECT_EQ(tool.secondText.size(), ToolRow::kTextLength);
    EXPECT_EQ(tool.firstText.size(), ToolRow::kTextLength);
    EXPECT_EQ(tool.furtherTexts[0].size(), ToolRow::kFurtherLength);
}

TEST(ToolRowTest, FormatWritesVersionTwoAndKeepsEveryTextInItsField)
{
    ToolRow tool{-4, 9, "A|B", "C|D", {"1", "2", "3|4", "", "", "", "7"}, 0xFF653D00u};
    // Each | inside a text becomes #, so the fields stay aligned, and the colour 0xFF653D00 is
    // written as the unsigned decimal 4284824832.
    EXPECT_EQ(tool.Format(), "2|-4|9|A#B|C#D|1|2|3#4||||7|4284824832|");
    ToolRow reread = ToolRow::Parse(tool.Format());
    // The last further text is still in its own field, because 3|4 did not split.
    EXPECT_EQ(reread.furtherTexts[6], "7");
    EXPECT_EQ(reread.color, tool.color);
}

TEST(ToolRowTest, DefaultToolFollowsTheLocale)
{
    ToolRow inch = ToolRow::DefaultTool(true);
    // The inch and metric defaults share their version, texts and colour, and differ in the second
    // number and the further values.
    EXPECT_EQ(inch.Format(), "2|2|1|THEDEFAULTTOOL||2|0|2.5|1/32|1/8|3|1/8|4284824832|");
    ToolRow metric = ToolRow::DefaultTool(false);
    EXPECT_EQ(metric.Format(), "2|2|0|THEDEFAULTTOOL||30|0|40|1|4|50|4|4284824832|");
}

// ---- load extensions --------------------------------------------------------------------

TEST(LoadExtensionsTest, ItemsAreTrimmedUpperCasedAndClearedOfFileNameCharacters)
{
    struct Case {
        std::string text;
        std::vector<std::string> extensions;
        const char* saved;
    };
    // A leading dot is dropped, blank items vanish, items are upper-cased, characters such as *,
    // <, > and control codes are removed, and items are cut to 32 characters.
    const Case cases[] = {
        {".nc, , iso", {"NC", "ISO"}, "NC,ISO"},
        {"NCL, ISO", {"NCL", "ISO"}, "NCL,ISO"},
        {"", {}, ""},
        {",,.,", {}, ""},
        {"a*b, <h>, x\x01y, \x7fz", {"AB", "H", "XY", "Z"}, "AB,H,XY,Z"},
        {std::string(40, 'e'), {std::string(32, 'E')}, ""},
        {"." + std::string(32, 'e'), {std::string(32, 'E')}, ""}, // the '.' goes before the cut
        {"\xe4nc", {"\xe4NC"}, "\xe4NC"}, // Windows-1252 letters stay
        {"*, h", {"", "H"}, "H"},         // emptied by the clean-up: not saved
    };
    for (const Case& c : cases) {
        // An item emptied by the clean-up stays in the parsed list as an empty string, and
        // JoinLoadExtensions leaves it out.
        EXPECT_EQ(MachineType::ParseLoadExtensions(c.text), c.extensions) << c.text;
        // Cases whose saved text is empty skip the join check.
        if (*c.saved) {
            EXPECT_EQ(MachineType::JoinLoadExtensions(c.extensions), c.saved) << c.text;
        }
    }
}

TEST(LoadExtensionsTest, AtMostSixteenAreKept)
{
    std::string text;
    for (int i = 0; i < 17; ++i)
        text += "e" + std::to_string(i) + ", ,";
    auto extensions = MachineType::ParseLoadExtensions(text);
    // Blank items do not count, so the first sixteen real items, E0 to E15, are kept.
    ASSERT_EQ(extensions.size(), MachineType::kMaxLoadExtensions);
    EXPECT_EQ(extensions.back(), "E15");
}

// ---- backplot settings ------------------------------------------------------------------

class BackplotSettingsTest : public MachineTypeFixture {};

TEST_F(BackplotSettingsTest, NewMachineTypeDescribesTheIsoMillingBackplot)
{
    // Only the two names are given, so every backplot item comes from defaults.
    WriteType("MILL", "[GENERAL]\r\nTYPENAME = M\r\nDESCRIPTION = Mill\r\n");
    MachineType type(TypePath("MILL").c_str());
    EXPECT_EQ(type.backplotSettings,
              "PLOTTYPE=MILLISO;ARCMODE=0;POSITIVEX=1;LATHEFLIP=0;DIAMETERPRG=1;DIAMETERARC=0;SHOWCYCLES=1;"
              "DRAWNULLARCS=1;IGNOREM6=1;IGNORET0=1;USEUVW=1;IS5AXIS=1;USEMILI=0;TOOLPREFIX='T';"
              "COMMENTSTART=40;COMMENTEND=41;TOOLLOAD=;UNITS=mm;RAPIDUNITS=mm/min;RAPIDRATE=10000;MAPLETTER=;");
}

TEST_F(BackplotSettingsTest, ItemsFollowTheFields)
{
    // A record not loaded from a file, with its fields set directly.
    MachineType type;
    type.INSPECT.FILTERTYPE = "TURNFANUCA";
    type.MACHINETYPE.ARCTPYE = 3;
    type.INSPECT.LATHEFLIP = 5;
    type.INSPECT.USEMILI = true;
    type.MACHINETYPE.TOOLCHANGE = "D";
    type.MACHINETYPE.COMMENTSTART = ';';
    type.MACHINETYPE.COMMENTEND = '\xA7'; // outside 1 to 127: left out
    type.MACHINETYPE.TOOLLOAD = "M6;T\\";
    type.MACHINETYPE.PATHUNITS = 5;
    type.MACHINETYPE.FEEDUNITS = 9; // unknown: the first unit
    type.MACHINETYPE.RAPIDRATE = "2;0000";
    type.INSPECT.MAPLETTERS = "A=WB; B=WA, , I=J,";
    // The settings text changes only on this call, so each later change to the fields needs the
    // call again.
    type.BuildBackplotSettings();
    // Worked items: ARCTPYE 3 gives ARCMODE=3, the ';' gives COMMENTSTART=59 while COMMENTEND is
    // absent, TOOLLOAD escapes ';' and the backslash with a backslash, PATHUNITS 5 gives
    // inches/1000, RAPIDRATE drops the ';' to read 20000, and MAPLETTER loses the ';' and the
    // blank item.
    EXPECT_EQ(type.backplotSettings,
              "PLOTTYPE=TURNFANUCA;ARCMODE=3;POSITIVEX=0;LATHEFLIP=5;DIAMETERPRG=0;DIAMETERARC=0;SHOWCYCLES=0;"
              "DRAWNULLARCS=0;IGNOREM6=0;IGNORET0=0;USEUVW=0;IS5AXIS=0;USEMILI=1;TOOLPREFIX='D';"
              "COMMENTSTART=59;TOOLLOAD=M6\\;T\\\\;UNITS=inches/1000;RAPIDUNITS=mm/min;RAPIDRATE=20000;"
              "MAPLETTER=A=WB B=WA,I=J;");

    type.INSPECT.IGNORETOOLLOAD = true;
    type.BuildBackplotSettings();
    // IGNORETOOLLOAD empties the TOOLLOAD item whatever the field holds.
    EXPECT_NE(type.backplotSettings.find(";TOOLLOAD=;"), std::string::npos);
}

} // namespace
