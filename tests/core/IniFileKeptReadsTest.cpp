// Reads of a text kept in memory take values found in it without copying them through the
// typed readers' buffers. Every read must give what the same read gives on a file that is read
// from disk each time, and leave the same bytes behind: one table of awkward lines and reads,
// run both ways.

#include "store/IniFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A file with the lines the reader rules single out.
std::string AwkwardFile()
{
    // Covers blanks around keys and values and a repeated key of which only the first line counts.
    // It also has a key sharing a prefix and quoted values. Further lines hold a lone CR inside a
    // value, an LF-only line end, Windows-1252 bytes in values and keys, and numbers a typed
    // reader cuts short. A second section differs from the first only in case, and the last line
    // has no line end.
    std::string text = "; comment\r\n# another comment\r\n"
                       "[General]\r\n"
                       "  Name  \t =   Alpha beta  \r\n"
                       "NAME = the second line of a key is never read\r\n"
                       "NAMEX = not the line of NAME\r\n"
                       "Quoted = \" padded \"\r\n"
                       "One = \"\r\n"
                       "Two = \"\"\r\n"
                       "Empty =\r\n"
                       "Count = 42\r\n"
                       "Negative = -5\r\n"
                       "Word = abc\r\n"
                       "Zero = 0\r\n"
                       "Dash = -\r\n"
                       "Huge = 99999999999\r\n"
                       "Comma = 1,25\r\n"
                       "Point = 2.5e3\r\n"
                       "YesUpper = YES\r\n"
                       "YesPadded =   yes   \r\n"
                       "OneBool = 1\r\n"
                       "TrueBool = true\r\n"
                       "Y = Y\r\n"
                       "YesCut = yes!\r\n"
                       "OneCut = 1x\r\n"
                       "Lone = a\rb\r\n"
                       "Bare = line feed only\n"
                       "Ansi = Gr\xF6\xDF" "e \xC4\r\n"
                       "\xC4KEY = key of a Windows-1252 letter\r\n";
    // The explicit length keeps the NUL inside the line; a plain literal would stop at it. The
    // eleven bytes are "Nul = a", the NUL, "b" and CR LF.
    text += std::string("Nul = a\0b\r\n", 11);
    // 1100 digits, beyond the 1023 characters a typed read sees. The eight-byte text read returns
    // seven of them.
    text += "Long = " + std::string(1100, '7') + "\r\n";
    // A typed read of 1023 characters sees only zeros, so it gives 0 and never reaches the
    // trailing 5.
    text += "Zeros = " + std::string(1023, '0') + "5\r\n"; // a typed read sees 1023 characters
    // 20000 characters for the growable read, which is expected to return 16383 of them.
    text += "LongText = " + std::string(20000, 'x') + "\r\n";
    // Reads of "General" never reach this lower-case section, so OnlyInTheSecond comes back as its
    // default 5. "Last" ends the file without CR LF.
    text += "[general]\r\nCount = 7\r\nOnlyInTheSecond = 1\r\n"
            "[Other]\r\nCount = 3\r\nLast = no line end";
    return text;
}

// Selects which reader Perform calls.
enum class Kind { Text, Int, Double, Bool, Growable, KeepingDefault };

// The arguments of one read. defaultNumber serves as the int, double and bool default, with
// nonzero meaning true. min and max default to the whole int32 range, and size is the buffer size
// for text reads.
struct Read {
    Kind kind;
    const char* section;
    const char* key;
    const char* defaultText = "";
    double defaultNumber = 0;
    double min = -2147483648.0;
    double max = 2147483647.0;
    std::size_t size = 64;
};

// Performed in this order on one file. Reads that write back a missing value, such as Other/Added,
// change the text later entries see; Other/Last is read both before and after that.
const Read kReads[] = {
    {Kind::Text, "General", "Name"},
    {Kind::Text, "GENERAL", "name"},
    {Kind::Text, "General", "NAMEX"},
    {Kind::Text, "General", "Quoted"},
    {Kind::Text, "General", "One", "d"},
    {Kind::Text, "General", "Two", "d"},
    {Kind::Text, "General", "Empty", "not taken"},
    {Kind::Int, "General", "Count", "", 1, 0, 100},
    {Kind::Int, "General", "OnlyInTheSecond", "", 5, 0, 100}, // missing: written back
    {Kind::Int, "General", "Negative", "", 1, 0, 100},
    {Kind::Int, "General", "Word", "", 9, 0, 100},
    {Kind::Int, "General", "Zero", "", 9, 0, 100},
    {Kind::Int, "General", "Dash", "", 4, 0, 100},
    {Kind::Int, "General", "Huge", "", 1, 0, 1000},
    {Kind::Int, "General", "Long", "", 1},
    {Kind::Double, "General", "Comma", "", 0, -1e100, 1e100},
    {Kind::Double, "General", "Point", "", 0, -1e100, 1e100},
    {Kind::Double, "General", "Count", "", 0, 50, 60},
    {Kind::Bool, "General", "YesUpper"},
    {Kind::Bool, "General", "YesPadded"},
    {Kind::Bool, "General", "OneBool"},
    {Kind::Bool, "General", "TrueBool", "", 1},
    {Kind::Bool, "General", "Y", "", 1},
    {Kind::Bool, "General", "NoSuchBool", "", 1},
    {Kind::Bool, "General", "YesCut"},
    {Kind::Bool, "General", "OneCut", "", 1},
    {Kind::Int, "General", "Zeros", "", 9},
    {Kind::Text, "General", "Lone"},
    {Kind::Text, "General", "Bare"},
    {Kind::Text, "General", "Ansi"},
    {Kind::Text, "General", "\xC4key"},
    {Kind::Text, "General", "\xE4KEY", "ASCII case only"},
    {Kind::Text, "General", "Nul"},
    {Kind::Text, "General", "Long", "", 0, 0, 0, 8},
    {Kind::Growable, "General", "LongText"},
    {Kind::Text, "General", "Missing", " spaced "},
    {Kind::KeepingDefault, "General", "Kept", " spaced "},
    {Kind::Text, "Other", "Count"},
    {Kind::Text, "Other", "Last"},
    {Kind::Int, "Other", "Added", "", 12},
    {Kind::Text, "Other", "Last"},
    {Kind::Text, "New section", "Key", "v"},
    {Kind::Int, "General", "Count", "", 1, 0, 10}, // corrected after the text changed
    {Kind::Text, "General", "Name"},
};

// "%a" writes the exact binary value in hexadecimal, so doubles compare to the last bit instead of
// through decimal rounding.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Turns one read into a string for comparison. Text reads give the returned length and then that
// many bytes, so truncated results and embedded NULs stay visible.
std::string Perform(IniFile& file, const Read& read)
{
    switch (read.kind) {
    case Kind::Text: {
        std::string out(read.size, '\0');
        int length = file.ReadString(read.section, read.key, read.defaultText, out.data(), out.size());
        return std::to_string(length) + ":" + out.substr(0, static_cast<std::size_t>(length));
    }
    case Kind::Int:
        // The int32 casts are exact for the defaults -2147483648.0 and 2147483647.0.
        return std::to_string(file.ReadInt(read.section, read.key, static_cast<std::int32_t>(read.defaultNumber),
                                           static_cast<std::int32_t>(read.min), static_cast<std::int32_t>(read.max)));
    case Kind::Double:
        return Number(file.ReadDouble(read.section, read.key, read.defaultNumber, read.min, read.max));
    case Kind::Bool:
        return file.ReadBool(read.section, read.key, read.defaultNumber != 0) ? "true" : "false";
    case Kind::Growable:
        return file.ReadString(read.section, read.key);
    case Kind::KeepingDefault: {
        std::string out(read.size, '\0');
        int length = file.ReadStringKeepingDefault(read.section, read.key, read.defaultText, out.data(), out.size());
        return out.substr(0, static_cast<std::size_t>(length));
    }
    }
    return {};
}

TEST(IniFileKeptReadsTest, KeptTextReadsAsTheFileReadEachTime)
{
    // Two identical files; only kept keeps its text in memory.
    TempDir dir;
    dir.Write("disk.ini", AwkwardFile());
    dir.Write("kept.ini", AwkwardFile());
    IniFile disk(dir.File("disk.ini").c_str());
    IniFile kept(dir.File("kept.ini").c_str());
    ASSERT_FALSE(disk.IsReadOnly());
    kept.SetKeepInMemory(true);

    for (const Read& read : kReads) {
        SCOPED_TRACE(std::string(read.section) + "/" + read.key);
        const std::string fromDisk = Perform(disk, read);
        // Each read runs on disk first, then on kept, so both see the file as it stood before this
        // entry.
        EXPECT_EQ(Perform(kept, read), fromDisk);
        // Asked again (the kept text now indexed, the file maybe filled in), still the same.
        EXPECT_EQ(Perform(kept, read), Perform(disk, read));
    }
    // After keep-in-memory is turned off, the kept file's bytes must equal the disk file's,
    // including every value written back along the way.
    kept.SetKeepInMemory(false);
    EXPECT_EQ(dir.Read("kept.ini"), dir.Read("disk.ini"));
}

// The readers' rules on the same table, so that both ways above are known to be right too.
TEST(IniFileKeptReadsTest, AwkwardLinesReadByTheReaderRules)
{
    TempDir dir;
    dir.Write("kept.ini", AwkwardFile());
    IniFile kept(dir.File("kept.ini").c_str());
    kept.SetKeepInMemory(true);
    // Name loses the blanks around key and value, giving 10 characters, and matches in any letter
    // case. Quoted loses only its quotes. A lone quote, an empty pair and an empty value all read
    // as empty, not as the default.
    const struct {
        Read read;
        std::string expected;
    } cases[] = {
        {kReads[0], "10:Alpha beta"},
        {kReads[1], "10:Alpha beta"},
        {kReads[3], "8: padded "},
        {kReads[4], "0:"},
        {kReads[5], "0:"},
        {kReads[6], "0:"},
        {kReads[7], "42"},
        {kReads[8], "5"},   // only in the second [general], which is never read
        {kReads[9], "0"},   // clamped
        {kReads[10], "9"},  // default
        {kReads[11], "0"},
        {kReads[12], "4"},
        {kReads[13], "1000"},
        {kReads[14], "2147483647"},
        {kReads[15], Number(1.25)},
        {kReads[16], Number(2.5)},
        {kReads[17], Number(50)},
        {kReads[18], "true"},
        {kReads[19], "true"},
        {kReads[20], "true"},
        {kReads[21], "false"},
        {kReads[22], "false"},
        {kReads[23], "true"},
        {kReads[24], "true"},  // "yes" of yes!
        {kReads[25], "false"}, // "1x"
        {kReads[26], "0"},
        {kReads[27], "1:a"},
        {kReads[28], "14:line feed only"},
        {kReads[29], "7:Gr\xF6\xDF" "e \xC4"},
        {kReads[30], "28:key of a Windows-1252 letter"},
        {kReads[31], "15:ASCII case only"},
        {kReads[32], "3:a b"},
        {kReads[33], "7:7777777"},
        {kReads[34], std::string(16383, 'x')},
        {kReads[38], "11:no line end"},
    };
    // Run only against kept text, so these expectations pin down the reader rules themselves.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.read.section) + "/" + c.read.key);
        EXPECT_EQ(Perform(kept, c.read), c.expected);
    }
}

} // namespace
