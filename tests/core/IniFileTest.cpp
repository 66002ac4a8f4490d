/*
 * Checks the exact bytes IniFile and the free functions ReadIniValue and WriteIniValue leave in a
 * file: the banner and header of new sections, the tabs after keys, where new keys go, how values
 * are read, quoted and written back, and what opening, deleting and locale changes do. Each test
 * writes a file into a TempDir, drives the library, then compares the file text or the values
 * read. An IniFile bound to a path appends kVersionText on opening when the version section is
 * missing, so most expected texts end with it. TearDown clears any armed fault so it cannot reach
 * the next test.
 */
#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "store/IniFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>

#include <clocale>
#include <cstdio>
#include <cstring>

#include <string>

namespace {

// The library's banner line for a section, built by hand: "## NAME " and '#' up to 79.
std::string Banner(const std::string& name, int hashes)
{
    // The length comes from the caller: "## " is 3 characters, so for GENERAL 3 + 7 + 1 + 68
    // hashes gives the 79 checked below.
    return "## " + name + " " + std::string(static_cast<std::size_t>(hashes), '#');
}

// A new section as the library appends it (names of up to 63 characters).
std::string Section(const std::string& name, const std::string& keyLines)
{
    // 75 minus the name length keeps every banner at 79 characters: "S" gets 74 hashes, a
    // 63-character name 12. The leading blank line and the blank line after the banner are part of
    // what gets appended.
    return "\r\n" + Banner(name, 75 - static_cast<int>(name.size())) + "\r\n\r\n[" + name + "]\r\n" +
           keyLines;
}

// INIFILEVERSION has 14 characters, so 61 hashes give 79; the VERSION key is short enough for two
// tabs.
const std::string kVersionText =
    "\r\n" + Banner("INIFILEVERSION", 61) + "\r\n\r\n[INIFILEVERSION]\r\nVERSION\t\t= 200\r\n";

class IniFileTest : public ::testing::Test {
protected:
    // Faults stay armed until reset, so without this a failing test would spill them into the
    // following ones.
    void TearDown() override { platform::FaultInjection::Reset(); }

    std::string Path(const char* name = "test.ini") const { return dir.File(name); }
    std::string Text(const char* name = "test.ini") const { return dir.Read(name); }

    TempDir dir;
};

// The first write creates the file; the free function appends no version section of its own, as
// the first expected text shows.
TEST_F(IniFileTest, WritesNewSectionsInTheLibraryLayout)
{
    IniFile file;
    // Unbound objects neither read nor write.
    EXPECT_EQ(file.ReadInt("A", "B", 7, 0, 10), 7);

    std::string path = Path();
    // Section and key names are stored in upper case, and the new file begins with a blank line
    // before the banner.
    WriteIniValue("GENERAL", "LANGUAGE", "English", path.c_str(), false);
    std::string general = Banner("GENERAL", 68);
    ASSERT_EQ(general.size(), 79u);
    EXPECT_EQ(Text(), "\r\n" + general + "\r\n\r\n[GENERAL]\r\nLANGUAGE\t= English\r\n");

    // The mixed-case names come out exactly as kVersionText, appended after GENERAL.
    WriteIniValue("IniFileVersion", "Version", "200", path.c_str(), false);
    EXPECT_EQ(Text(), "\r\n" + general + "\r\n\r\n[GENERAL]\r\nLANGUAGE\t= English\r\n" + kVersionText);
}

TEST_F(IniFileTest, KeySeparatorFollowsTheKeyLength)
{
    IniFile ini;
    ini.SetKeepInMemory(true);
    std::string path = Path();
    ini.Open(path.c_str());
    // Keys shorter than 8 characters get two tabs, 8 to 15 characters one tab, 16 or more none, so
    // "SIXTEENCHARSKEYS= d" has no gap.
    ini.WriteString("S", "k7chars", "a");
    ini.WriteString("S", "KEY8CHAR", "b");
    ini.WriteString("S", "FIFTEENCHARSKEY", "c");
    ini.WriteString("S", "SIXTEENCHARSKEYS", "d");
    // The probe in Open put the version section first, so the kept S section follows it.
    ini.Flush();
    EXPECT_EQ(Text(), kVersionText + Section("S",
                                             "K7CHARS\t\t= a\r\nKEY8CHAR\t= b\r\nFIFTEENCHARSKEY\t= c\r\n"
                                             "SIXTEENCHARSKEYS= d\r\n"));
}

TEST_F(IniFileTest, LongSectionNamesAreCutAndKeepTheBannerLength)
{
    std::string name63(63, 'N');
    std::string path = Path();
    IniFile ini(path.c_str());
    // The 67-character name is cut to 63 and the banner still reaches 79 with 12 hashes. Only the
    // tail is compared because the probe's version text comes first.
    ini.WriteInt((name63 + "TAIL").c_str(), "K", 1);
    std::string text = Text();
    std::string expected = "\r\n" + Banner(name63, 12) + "\r\n\r\n[" + name63 + "]\r\nK\t\t= 1\r\n";
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

TEST_F(IniFileTest, ReadingAMissingKeyFillsTheFile)
{
    std::string path = Path("new.ini");
    char value[64];
    IniFile bound(path.c_str());
    // The return value is the length of the string read, 7 for "English"; the missing key is
    // written back, after the version section the probe created.
    EXPECT_EQ(bound.ReadString("GLOBAL", "LANGUAGE", "English", value, sizeof value), 7);
    EXPECT_STREQ(value, "English");
    EXPECT_EQ(Text("new.ini"), kVersionText + Section("GLOBAL", "LANGUAGE\t= English\r\n"));
}

TEST_F(IniFileTest, ReaderRulesForQuotesAndBlanks)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // One pair of quotes is removed only when the value both starts and ends with one; a lone
    // quote reads as empty, "\"ab" stays as it is, and blanks around key and value are trimmed.
    const Case cases[] = {
        {"K=\" word \"", " word "},
        {"K = \"\"", ""},
        {"K = \"", ""},
        {"K =", ""},
        {"K\t=\tplain value \t", "plain value"},
        {"   K   =   x", "x"},
        {"k = lower key", "lower key"},
        {"K = \"ab", "\"ab"},
        {"K = \"a\"", "a"},
        {"K = a\0b", "a b"},
    };
    for (const Case& c : cases) {
        std::string line(c.line, c.line + std::char_traits<char>::length(c.line));
        // The table's literal ends at its NUL byte, so this line is rebuilt with an explicit
        // length of 7; the NUL is expected to read as a space.
        if (std::string(c.expected) == "a b")
            line = std::string("K = a\0b", 7);
        dir.Write("q.ini", "[S]\r\n" + line + "\r\n");
        std::string path = Path("q.ini");
        char value[64];
        ReadIniValue("S", "K", "default", value, sizeof value, path.c_str());
        EXPECT_STREQ(value, c.expected) << c.line;
    }
}

TEST_F(IniFileTest, KeysMatchAsWholeWordsAndOnlyTheirFirstLine)
{
    // KEY2 does not match KEY as a prefix, the indented lower-case key matches first, and the line
    // after it is never reached.
    dir.Write("k.ini", "[S]\r\nKEY2 = two\r\n  key = one\r\nKEY = second\r\n[S]\r\nOTHER = x\r\n");
    std::string path = Path("k.ini");
    char value[32];
    ReadIniValue("S", "KEY", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "one");
    ReadIniValue("s", "key2", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "two");
    // The second [S] is never read ...
    EXPECT_EQ(ReadIniValue("S", "OTHER", "none", value, sizeof value, path.c_str()), 4);
    EXPECT_STREQ(value, "none");
    // ... nor changed: the new key goes into the first one, an existing key keeps its case.
    WriteIniValue("S", "OTHER", "y", path.c_str(), false);
    // The changed line keeps its indent and lower-case key, while OTHER goes after the last line
    // of the first [S].
    WriteIniValue("S", "KEY", "1", path.c_str(), false);
    EXPECT_EQ(Text("k.ini"),
              "[S]\r\nKEY2 = two\r\n  key = 1\r\nKEY = second\r\nOTHER\t\t= y\r\n[S]\r\nOTHER = x\r\n");
}

TEST_F(IniFileTest, UnchangedValueLeavesTheFileUntouched)
{
    std::string original = "[S]\r\nK =   same  \r\n";
    dir.Write("u.ini", original);
    std::string path = Path("u.ini");
    struct stat before {};
    ::stat(path.c_str(), &before);
    // The trimmed stored value counts as unchanged, so nothing is rewritten.
    EXPECT_TRUE(WriteIniValue("S", "K", " same ", path.c_str(), false));
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(Text("u.ini"), original);
    // The same inode and modification nanoseconds show that the file was neither replaced nor
    // written.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST_F(IniFileTest, OpenProbesAndLeavesVersion200)
{
    std::string path = Path("probe.ini");
    dir.Write("probe.ini", "[A]\r\nX = 1\r\n");
    ::chmod(path.c_str(), 0444);
    // The read-only attribute is cleared and the version section appended; IsReadOnly stays false.
    IniFile ini(path.c_str());
    EXPECT_FALSE(ini.IsReadOnly());
    EXPECT_FALSE(platform::FileSystem::IsReadOnly(path)); // the attribute was cleared
    EXPECT_EQ(Text("probe.ini"), "[A]\r\nX = 1\r\n" + kVersionText);

    // Opening it again leaves it alone: same bytes, same file.
    struct stat before {};
    ::stat(path.c_str(), &before);
    // The version is already there, so this open writes nothing.
    IniFile again(path.c_str());
    EXPECT_FALSE(again.IsReadOnly());
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);

    // A file another program holds through all retries stays as it was, and is not taken for
    // a read-only file: later writes try again.
    platform::FileLock otherProgram;
    ASSERT_TRUE(otherProgram.Acquire(path, {}));
    // When the probe cannot take the lock, LastWriteError is EBUSY and the file is not marked
    // read-only.
    IniFile locked(path.c_str());
    EXPECT_FALSE(locked.IsReadOnly());
    EXPECT_FALSE(locked.LastWriteLanded());
    EXPECT_EQ(locked.LastWriteError(), EBUSY);
    EXPECT_EQ(Text("probe.ini"), "[A]\r\nX = 1\r\n" + kVersionText);
    otherProgram.Release();

    // A read-only file that already carries the version is made writable again.
    ::chmod(path.c_str(), 0444);
    // The version is present, yet the attribute is still cleared.
    IniFile cleared(path.c_str());
    EXPECT_FALSE(cleared.IsReadOnly());
    EXPECT_FALSE(platform::FileSystem::IsReadOnly(path));
    EXPECT_EQ(Text("probe.ini"), "[A]\r\nX = 1\r\n" + kVersionText);
}

TEST_F(IniFileTest, TypedReadsWriteCorrectionsBack)
{
    // A non-number is replaced by the default and out-of-range values are clamped, 99999 becoming
    // 100. "1,25" reads as 1.25 and "12abc" reads as 12, but both lines stay as they were. The
    // missing G is added after the last key of [N], before the version banner the probe appended.
    dir.Write("t.ini", "[N]\r\nA = abc\r\nB = 0\r\nC = -5\r\nD = 1,25\r\nE = 99999\r\nF = 12abc\r\n");
    IniFile ini;
    ini.Open(Path("t.ini").c_str());
    EXPECT_EQ(ini.ReadInt("N", "A", 42, 0, 100), 42);
    EXPECT_EQ(ini.ReadInt("N", "B", 42, 0, 100), 0);
    EXPECT_EQ(ini.ReadInt("N", "C", 42, 0, 100), 0);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("N", "D", 9.0, 0.0, 10.0), 1.25);
    EXPECT_EQ(ini.ReadInt("N", "E", 1, 0, 100), 100);
    EXPECT_EQ(ini.ReadInt("N", "F", 1, 0, 100), 12);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("N", "G", 2.5, 0.0, 10.0), 2.5);
    EXPECT_EQ(Text("t.ini"), "[N]\r\nA = 42\r\nB = 0\r\nC = 0\r\nD = 1,25\r\nE = 100\r\nF = 12abc\r\n"
                             "G\t\t= 2.500000\r\n" +
                                 kVersionText);
}

TEST_F(IniFileTest, QuietReadsGiveWhatReadingGivesAndLeaveTheFile)
{
    const std::string text = "[N]\r\nA = abc\r\nC = -5\r\nE = 99999\r\nS = kept\r\n";
    dir.Write("t.ini", text);
    IniFile ini;
    ini.Open(Path("t.ini").c_str());
    const std::string opened = Text("t.ini"); // the open probe's version section
    char value[16];
    {
        // Inside this scope the same values come back but nothing is written; after it,
        // KeepInMemory is false and writing back resumes.
        IniFile::QuietReads quiet(ini);
        EXPECT_EQ(ini.ReadInt("N", "A", 42, 0, 100), 42);
        EXPECT_EQ(ini.ReadInt("N", "C", 42, 0, 100), 0);
        EXPECT_EQ(ini.ReadInt("N", "E", 1, 0, 100), 100);
        EXPECT_DOUBLE_EQ(ini.ReadDouble("N", "G", 2.5, 0.0, 10.0), 2.5);
        EXPECT_TRUE(ini.ReadBool("N", "H", true));
        ini.ReadString("N", "S", "", value, sizeof value);
        EXPECT_STREQ(value, "kept");
        ini.ReadString("OTHER", "MISSING", "default", value, sizeof value);
        EXPECT_STREQ(value, "default");
    }
    EXPECT_FALSE(ini.KeepInMemory());
    EXPECT_EQ(Text("t.ini"), opened);
    // After the scope, reads write back again.
    EXPECT_EQ(ini.ReadInt("N", "A", 42, 0, 100), 42);
    EXPECT_NE(Text("t.ini").find("A = 42"), std::string::npos);
}

TEST_F(IniFileTest, BooleansReadYesOrOneAsTrue)
{
    struct Case {
        const char* stored;
        bool expected;
    };
    // The default passed is the opposite of the expected result, so only the stored text can
    // produce a pass. A value starting with YES in any case, or "1", reads as true.
    const Case cases[] = {{"YES", true},  {"yes", true}, {"1", true},   {"Yes please", true},
                          {"true", false}, {"Y", false},  {"2", false},  {"", false}};
    for (const Case& c : cases) {
        dir.Write("b.ini", std::string("[B]\r\nV = ") + c.stored + "\r\n");
        IniFile ini;
        ini.SetKeepInMemory(true);
        ini.Open(Path("b.ini").c_str());
        EXPECT_EQ(ini.ReadBool("B", "V", !c.expected), c.expected) << c.stored;
    }
    IniFile ini(Path("b.ini").c_str());
    EXPECT_TRUE(ini.ReadBool("B", "MISSING", true));
    char value[8];
    // A missing boolean is written back as "Yes".
    ReadIniValue("B", "MISSING", "", value, sizeof value, Path("b.ini").c_str());
    EXPECT_STREQ(value, "Yes");
}

TEST_F(IniFileTest, StringWriterQuotesWhereTheReaderWouldLoseText)
{
    struct Case {
        const char* text;
        const char* stored;
    };
    // Quotes are added where the reader would otherwise trim blanks or strip a pair of quotes. CR
    // and LF are dropped, and an empty value leaves nothing after "K = ".
    const Case cases[] = {
        {" word ", "\" word \""}, {"\"q\"", "\"\"q\"\""}, {"plain", "plain"},
        {"a\r\nb", "ab"},         {"", ""},               {"tab\t", "\"tab\t\""},
    };
    for (const Case& c : cases) {
        dir.Write("s.ini", "[S]\r\nK = old\r\n");
        std::string path = Path("s.ini");
        IniFile ini(path.c_str());
        ini.WriteString("S", "K", c.text);
        char stored[64];
        EXPECT_STREQ(ini.ReadString("S", "K", stored, "", sizeof stored), std::string(c.text) == "a\r\nb" ? "ab" : c.text)
            << c.text;
        std::string expectedLine = std::string("K = ") + c.stored;
        if (*c.stored == '\0')
            expectedLine = "K = ";
        // The existing " = " spacing is kept, and the probe's version section follows.
        EXPECT_EQ(Text("s.ini"), "[S]\r\n" + expectedLine + "\r\n" + kVersionText) << c.text;
    }
}

TEST_F(IniFileTest, QuotedDefaultIsWrittenBackAsItIs)
{
    IniFile ini(Path("d.ini").c_str());
    char value[32];
    // The quoted default is returned as given and stored as it is, so the next read strips the
    // quotes and gives x y.
    ini.ReadString("S", "K", "\"x y\"", value, sizeof value);
    EXPECT_STREQ(value, "\"x y\"");
    ini.ReadString("S", "K", "other", value, sizeof value);
    EXPECT_STREQ(value, "x y");
}

TEST_F(IniFileTest, DefaultKeptByTheStringWriterReadsBackAsItself)
{
    const char* defaults[] = {"\"$PATH\\$FILE\" \"$OUTFILE\"", "\"x\"", " padded ", "plain", ""};
    for (const char* defaultValue : defaults) {
        // Removing the file gives each default a fresh one.
        std::remove(Path("k.ini").c_str());
        IniFile ini(Path("k.ini").c_str());
        char value[64];
        // The return value is the length of the default, which is stored so that it reads back
        // unchanged.
        EXPECT_EQ(ini.ReadStringKeepingDefault("S", "K", defaultValue, value, sizeof value),
                  static_cast<int>(std::strlen(defaultValue)));
        EXPECT_STREQ(value, defaultValue);
        ini.ReadString("S", "K", "other", value, sizeof value);
        EXPECT_STREQ(value, defaultValue) << "read again";
    }
    dir.Write("s.ini", "[S]\r\nK = stored\r\n");
    IniFile stored(Path("s.ini").c_str());
    char value[64];
    // A stored value wins over the default.
    stored.ReadStringKeepingDefault("S", "K", "\"d\"", value, sizeof value);
    EXPECT_STREQ(value, "stored");
}

TEST_F(IniFileTest, ReadCutsToTheBufferAndGrowableReadsAreLong)
{
    std::string longValue(20000, 'v');
    dir.Write("l.ini", "[S]\r\nK = " + longValue + "\r\n");
    IniFile ini(Path("l.ini").c_str());
    char small[5];
    // A 5-byte buffer holds 4 characters and the NUL, and 4 is returned; the growable read stops
    // at 16383 of the 20000 characters.
    EXPECT_EQ(ini.ReadString("S", "K", "", small, sizeof small), 4);
    EXPECT_STREQ(small, "vvvv");
    EXPECT_EQ(ini.ReadString("S", "K").size(), 16383u);
}

TEST_F(IniFileTest, NewKeysGoAfterTheLastLineOfTheirSection)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const std::string bannerB = "\r\n" + Banner("B", 74) + "\r\n\r\n[B]\r\nY = 2\r\n";
    // In every layout the new key follows the last line that holds text, before any blank lines,
    // banner or next header; a bracket inside a value does not start a section.
    const Case cases[] = {
        {"library layout", "\r\n" + Banner("A", 74) + "\r\n\r\n[A]\r\nX = 1\r\n" + bannerB,
         "\r\n" + Banner("A", 74) + "\r\n\r\n[A]\r\nX = 1\r\nNEW\t\t= v\r\n" + bannerB},
        {"blank lines before the next section", "[A]\r\nX = 1\r\n\r\n\r\n[B]\r\n",
         "[A]\r\nX = 1\r\nNEW\t\t= v\r\n\r\n\r\n[B]\r\n"},
        {"next section directly", "[A]\r\nX = 1\r\n[B]\r\n", "[A]\r\nX = 1\r\nNEW\t\t= v\r\n[B]\r\n"},
        {"last line without line end", "[A]\r\nX = 1", "[A]\r\nX = 1\r\nNEW\t\t= v\r\n"},
        {"trailing blank lines", "[A]\r\nX = 1\r\n\r\n\r\n", "[A]\r\nX = 1\r\nNEW\t\t= v\r\n\r\n\r\n"},
        // The point is the next header's bracket itself, so its indent goes before the new key.
        {"indented next header", "[A]\r\nX = 1\r\n  [B]\r\n", "[A]\r\nX = 1\r\n  NEW\t\t= v\r\n[B]\r\n"},
        {"bracket inside a value", "[A]\r\nX = [1]\r\n", "[A]\r\nX = [1]\r\nNEW\t\t= v\r\n"},
    };
    for (const Case& c : cases) {
        dir.Write("i.ini", c.before);
        WriteIniValue("A", "new", "v", Path("i.ini").c_str(), false);
        EXPECT_EQ(Text("i.ini"), c.after) << c.name;
    }
}

TEST_F(IniFileTest, DeletingASectionTakesItsBannerAndKeepsTheNeighbours)
{
    std::string a = Section("A", "X\t\t= 1\r\n");
    std::string b = Section("B", "Y\t\t= 2\r\n");
    std::string c = Section("C", "Z\t\t= 3\r\n");
    struct Case {
        const char* name;
        const char* section;
        std::string after;
    };
    const Case cases[] = {
        {"first", "A", b + c}, {"middle", "b", a + c}, {"last", "C", a + b}, {"missing", "D", a + b + c}};
    for (const Case& cs : cases) {
        dir.Write("del.ini", a + b + c);
        std::string path = Path("del.ini");
        // A null key and null value delete the whole section. Names match in any case ("b"), and a
        // missing section leaves the file unchanged.
        WriteIniValue(cs.section, nullptr, nullptr, path.c_str(), false);
        EXPECT_EQ(Text("del.ini"), cs.after) << cs.name;
    }
    // Hand-edited files: the next section's header must still stand first on its line.
    const std::string tail = "\r\n\r\n[B]\r\nX = 2\r\n[C]\r\nY = 3\r\n";
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } edited[] = {
        {"banner follows the previous line directly", "[A]\r\nK = 1\r\n" + Banner("B", 74) + tail,
         "[A]\r\nK = 1\r\n[C]\r\nY = 3\r\n"},
        {"banner behind other text on its line", "[A]\r\nK = 1\r\nxx" + Banner("B", 74) + tail,
         "[A]\r\nK = 1\r\nxx" + Banner("B", 74) + "\r\n\r\n[C]\r\nY = 3\r\n"},
    };
    for (const auto& cs : edited) {
        dir.Write("edited.ini", cs.before);
        WriteIniValue("B", nullptr, nullptr, Path("edited.ini").c_str(), false);
        EXPECT_EQ(Text("edited.ini"), cs.after) << cs.name;
    }

    dir.Write("plain.ini", "[A]\r\nX = 1\r\n[B]\r\nY = 2\r\n");
    IniFile ini(Path("plain.ini").c_str());
    // The probe added the version section at the end when the object was opened.
    ini.DeleteSection("A");
    EXPECT_EQ(Text("plain.ini"), "[B]\r\nY = 2\r\n" + kVersionText);
}

TEST_F(IniFileTest, ShortFormsNeedACurrentSection)
{
    IniFile ini(Path("short.ini").c_str());
    std::string before = Text("short.ini");
    char value[16];
    // Before SetSection, the short forms return their defaults (1 is the length of "d") and write
    // nothing.
    EXPECT_EQ(ini.ReadInt("K", 5, 0, 10), 5);
    EXPECT_EQ(ini.ReadString("K", "d", value, sizeof value), 1);
    ini.WriteString("K", "x");
    ini.WriteBool("B", true);
    EXPECT_EQ(Text("short.ini"), before);

    ini.SetSection("RENUM");
    ini.WriteInt("STEP", 10);
    EXPECT_EQ(ini.ReadInt("STEP", 1, 0, 100), 10);
    EXPECT_TRUE(ini.WriteBool("ON", true));
    // WriteBool stores true as "Yes".
    EXPECT_EQ(Text("short.ini"), before + Section("RENUM", "STEP\t\t= 10\r\nON\t\t= Yes\r\n"));
}

TEST_F(IniFileTest, NumberAndHexWriters)
{
    IniFile ini(Path("n.ini").c_str());
    ini.SetKeepInMemory(true);
    ini.WriteInt("W", "I", -17);
    ini.WriteUnsigned("W", "U", 4294967295u);
    ini.WriteDouble("W", "D", 2.0);
    // Each byte becomes two upper-case hex digits, with 0xff written as FF.
    ini.WriteHexString("W", "PASSWORD", "Ab\xff");
    ini.WriteHexString("W", "LONG", std::string(200, 'a').c_str());
    ini.SetKeepInMemory(false);
    char value[300];
    ReadIniValue("W", "LONG", "", value, sizeof value, Path("n.ini").c_str());
    std::string expectedHex;
    // The 200 bytes are cut to 127, which gives 254 digits; the 300-byte buffer holds them all.
    for (int i = 0; i < 127; ++i) // only the first 127 bytes are written
        expectedHex += "61";
    EXPECT_EQ(std::string(value), expectedHex);
    std::string text = Text("n.ini");
    EXPECT_NE(text.find("I\t\t= -17\r\nU\t\t= 4294967295\r\nD\t\t= 2.000000\r\nPASSWORD\t= 4162FF\r\n"),
              std::string::npos);
}

TEST_F(IniFileTest, DoublesUseAFullStopInAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The string setlocale returns may be overwritten by the next call, so it is copied before
    // switching.
    std::string saved = previous ? previous : "C";
    // scripts/install-deps.sh generates the locale.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // That locale uses a decimal comma, yet the value must be written with a full stop and read
    // back as 1.5.
    IniFile ini(Path("loc.ini").c_str());
    ini.WriteDouble("P", "MARGIN", 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("P", "MARGIN", 0.0, 0.0, 10.0), 1.5);
    // The locale is restored before the final check so that a failing assertion does not leave it
    // set for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(Text("loc.ini").find("MARGIN\t\t= 1.500000\r\n"), std::string::npos);
}

} // namespace
