// Saving a machine type: what an unchanged record writes, what a page's change writes,
// the tool rows, colours and macros, and that a load of what was saved gives the record back.

#include "MachineTypeFixture.h"
#include "tests/common/MachineTypeCompare.h"

#include "platform/FileLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// One macro with one parameter, so the last-used values have a MACROINF and a 000 parameter to go
// to.
constexpr char kMacro[] = "[MACROINF]\r\nCOUNT = 1\r\n[MACRO000]\r\nNAME = Pocket\r\nTEXT = G1 X#1\r\nPARAMCOUNT = 1\r\n";

class MachineTypeSaveTest : public MachineTypeFixture {};

TEST_F(MachineTypeSaveTest, UnchangedRecordWritesOnlyMacroInformationAndLastUsedPaths)
{
    // The fixture's file for this type, which an untouched load and save must leave as it is.
    const std::string steady = SteadyStateType("MILL", kMacro);
    {
        MachineType type(TypePath("MILL").c_str());
        type.Save();
        // saved is set even though nothing new was written.
        EXPECT_TRUE(type.saved);
    }
    EXPECT_EQ(ReadType("MILL"), steady) << "nothing changed, nothing written";

    {
        // There is no Save call here: the release of the record at the end of the scope writes the
        // file.
        MachineType type(TypePath("MILL").c_str());
        // Settings of the pages, without the flags that would have them saved.
        type.RENUM.START = 500;
        type.MACHINETYPE.FEED = "E";
        type.tools.push_back(ToolRow::DefaultTool(true));
        type.macros[0].TEXT = "G0";
        // What is saved whatever the flags say.
        type.GENERAL.LASTLOADPATH = "/nc/in";
        type.GENERAL.LASTSAVEEXT = "NC";
        type.GENERAL.HIDEASSIST = true;
        type.MACROINF.CURRENT = 1;
        type.macros[0].parameters[0].LASTVAL = "12.5";
    }
    // Only these five lines differ, in the order the file holds them.
    EXPECT_EQ(ChangedLines(steady, ReadType("MILL")),
              (std::vector<std::string>{"LASTLOADPATH\t= /nc/in\r", "LASTSAVEEXT\t= NC\r", "HIDEASSIST\t= Yes\r",
                                        "CURRENT\t\t= 1\r", "000LASTVAL\t= 12.5\r"}));
}

TEST_F(MachineTypeSaveTest, SaveRunsOnceAndOnlyForALoadedRecord)
{
    const std::string steady = SteadyStateType("MILL");
    {
        MachineType type(TypePath("MILL").c_str());
        // The first Save writes nothing new, and neither the second one, after a change, nor the
        // release adds anything.
        type.Save();
        type.GENERAL.LASTLOADPATH = "/later";
        type.Save();
    }
    EXPECT_EQ(ReadType("MILL"), steady);

    // Only TYPENAME is given, so this file is not a machine type.
    WriteType("NOTYPE", "[GENERAL]\r\nTYPENAME = X\r\n");
    {
        MachineType type(TypePath("NOTYPE").c_str());
        // Taken after the load, so only what Save does is measured.
        const std::string afterLoad = ReadType("NOTYPE");
        type.changed = true;
        type.GENERAL.LASTLOADPATH = "/never";
        type.Save();
        // Even with changed and a last-used path set, a record that did not load is not saved.
        EXPECT_FALSE(type.saved);
        EXPECT_EQ(ReadType("NOTYPE"), afterLoad);
    }
}

// The host opens, loads and releases every machine type: for a record nobody changed, the file
// keeps its inode and times, and the release needs no lock (another program holds it here).
TEST_F(MachineTypeSaveTest, ReleaseOfAnUnchangedRecordLeavesTheFileAlone)
{
    const std::string steady = SteadyStateType("MILL", kMacro);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // past the clock tick of the last write
    struct stat before;
    ASSERT_EQ(::stat(TypePath("MILL").c_str(), &before), 0);
    {
        MachineType type(TypePath("MILL").c_str());
        // Another holder of the file's lock; a write that needed the lock could not take it.
        platform::FileLock otherProgram;
        ASSERT_TRUE(otherProgram.Acquire(TypePath("MILL"), {}));
        ASSERT_EQ(otherProgram.State(), platform::LockState::Locked);
        type.Save();
        // The save still counts as landed.
        EXPECT_TRUE(type.LastWriteLanded());
    }
    struct stat after;
    ASSERT_EQ(::stat(TypePath("MILL").c_str(), &after), 0);
    EXPECT_EQ(ReadType("MILL"), steady);
    // The same inode shows that the file was not replaced, and the equal mtime and ctime show that
    // neither its content nor its metadata changed.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
}

// Each page's change: its fields set, the record marked changed, and the lines that change.
struct PageEdit {
    // Name used in failure messages.
    const char* page;
    // Sets the page's fields on a loaded record.
    std::function<void(MachineType&)> edit;
    // The lines expected to differ from the steady file, in file order.
    std::vector<std::string> lines;
};

TEST_F(MachineTypeSaveTest, PageChangeWritesExactlyItsLines)
{
    // Lines come out in file order, not edit order: the renumbering page writes RENUMCANNED first
    // even though it was set last.
    const std::vector<PageEdit> edits = {
        {"renumbering",
         [](MachineType& t) {
             t.RENUM.START = 10;
             t.RENUM.INTERVAL = 3;
             t.RENUM.SKIP = "G0,G1";
             t.RENUM.RENUMCANNED = true;
         },
         {"RENUMCANNED\t= Yes\r", "INTERVAL\t= 3\r", "START\t\t= 10\r", "SKIP\t\t= G0,G1\r"}},
        {"load and save",
         [](MachineType& t) {
             t.LOADSAVE.LOADEXT = MachineType::ParseLoadExtensions(".nc, , iso");
             // SAVEEXT is written as set, Nc, while LOADEXT is joined from the parsed list as
             // NC,ISO.
             t.LOADSAVE.SAVEEXT = "Nc";
             t.LOADSAVE.SAVEPATH = "/nc out";
         },
         {"SAVEPATH\t= /nc out\r", "SAVEEXT\t\t= Nc\r", "LOADEXT\t\t= NC,ISO\r"}},
        {"machine",
         [](MachineType& t) {
             t.MACHINETYPE.COMMENTSTART = ';';
             t.MACHINETYPE.DECIMAL = '\0'; // stored empty: the next load reads "."
             // The surrounding spaces make the value be written in quotes.
             t.MACHINETYPE.RAPIDRATE = " 5000 ";
         },
         {"COMMENTSTART\t= ;\r", "DECIMAL\t\t= \r", "RAPIDRATE\t= \" 5000 \"\r"}},
        {"general",
         [](MachineType& t) {
             t.GENERAL.PRINTCOL = 4;
             t.GENERAL.DESCRIPTION = "Lathe";
         },
         {"DESCRIPTION = Lathe\r", "PRINTCOL\t= 4\r"}},
        {"CNC calculator",
         [](MachineType& t) {
             // A double is written with six decimals, 2.500000.
             t.CNCCALC.GRIDSIZE = 2.5;
             t.CNCCALC.ROTARYAXIS = "A";
         },
         {"GRIDSIZE\t= 2.500000\r", "ROTARYAXIS\t= A\r"}},
        {"backplot",
         [](MachineType& t) {
             t.INSPECT.STATEWCSZ7 = -1.25;
             t.INSPECT.FILTERTYPE = "TURNFANUCA";
         },
         {"STATEWCSZ7\t= -1.250000\r", "FILTERTYPE\t= TURNFANUCA\r"}},
    };
    const std::string steady = SteadyStateType("MILL");
    for (const PageEdit& page : edits) {
        // Each edit starts from the steady file, so one page's lines never show up in another's.
        WriteType("MILL", steady);
        {
            MachineType type(TypePath("MILL").c_str());
            page.edit(type);
            // Without this flag the page fields would not be written, as the first test shows.
            type.changed = true;
        }
        EXPECT_EQ(ChangedLines(steady, ReadType("MILL")), page.lines) << page.page;
    }
}

TEST_F(MachineTypeSaveTest, ChangedToolTableWritesCountAndRows)
{
    SteadyStateType("MILL");
    std::vector<ToolRow> tools;
    {
        MachineType type(TypePath("MILL").c_str());
        // A loaded type without tool rows gets the default tool.
        ASSERT_EQ(type.tools.size(), 1u) << "the default tool";
        // The new row has a | in its first text.
        type.tools.push_back({1, 2, "T2|x", "Drill 6", {"6", "0", "", "", "", "", ""}, 255});
        type.toolsChanged = true;
        tools = type.tools;
    }
    const std::string text = ReadType("MILL");
    EXPECT_NE(text.find("TOOLCOUNT\t= 2\r\n"), std::string::npos);
    // The | is stored as #, giving T2#x.
    EXPECT_NE(text.find("TOOL001\t\t= 2|1|2|T2#x|Drill 6|6|0||||||255|\r\n"), std::string::npos);
    // The reread text keeps the #, so the expected row does too.
    tools[1].secondText = "T2#x";
    MachineType reread(TypePath("MILL").c_str());
    EXPECT_EQ(reread.tools, tools);
}

TEST_F(MachineTypeSaveTest, ColourListIsWrittenAnewWithRowsNumberedFromZero)
{
    // USRCOLOR1 lacks a text and is skipped, and the value of USRCOLOR2, 33554432, is wider than
    // 24 bits.
    SteadyStateType("MILL", "[GLOBALCOLORLIST]\r\nCOUNT = 3\r\nUSRCOLOR0 = 1:12:G\r\nUSRCOLOR1 = 2:13\r\n"
                            "USRCOLOR2 = 33554432:14:M\r\n");
    ColorTable colours;
    {
        MachineType type(TypePath("MILL").c_str());
        ASSERT_EQ(type.colorTable.UserCount(), 2u) << "the row without a text was skipped";
        // entries[12] is the first user entry, G.
        type.colorTable.entries.erase(type.colorTable.entries.begin() + 12); // G removed on the page
        type.colorTable.AddUser(3, 14, "X");
        // The entries were edited directly, so the letter index has to be rebuilt by hand.
        type.colorTable.RebuildLetterIndex();
        type.GLOBALCOLORLIST.INBLOCK = false;
        type.changed = true;
        colours = type.colorTable;
    }
    const std::string text = ReadType("MILL");
    // The section is written whole, tab-aligned, with its switches as 1 and 0, COUNT 2, and the
    // fixed colours first.
    const std::string expected = "[GLOBALCOLORLIST]\r\nUSE\t\t= 1\r\nINBLOCK\t\t= 0\r\nUSEMODALCOLORS\t= 1\r\n"
                                 "COUNT\t\t= 2\r\nFIXCOLOR0\t= 0\r\n";
    const std::size_t section = text.find(expected);
    ASSERT_NE(section, std::string::npos) << text;
    // The user rows follow FIXCOLOR11 and are renumbered from 0; the user value 33554432 is kept
    // past 24 bits, unlike a fixed colour.
    EXPECT_NE(text.find("FIXCOLOR11\t= 255\r\nUSRCOLOR0\t= 33554432:14:M\r\nUSRCOLOR1\t= 3:14:X\r\n", section),
              std::string::npos);
    // The old third row does not survive.
    EXPECT_EQ(text.find("USRCOLOR2"), std::string::npos);
    MachineType reread(TypePath("MILL").c_str());
    EXPECT_EQ(reread.colorTable, colours);
}

TEST_F(MachineTypeSaveTest, EditedMacrosAreWrittenAnewInListOrder)
{
    // MACRO000 is nameless and skipped, so Pocket is the first macro loaded, and its DESC belongs
    // to parameter 001.
    SteadyStateType("MILL", "[MACROINF]\r\nCOUNT = 3\r\n[MACRO000]\r\nNAME = \r\n[MACRO001]\r\nNAME = Pocket\r\n"
                            "PARAMCOUNT = 2\r\n001DESC = Depth\r\n[MACRO002]\r\nNAME = Slot\r\n");
    std::vector<FormulaMacro> macros;
    {
        MachineType type(TypePath("MILL").c_str());
        ASSERT_EQ(type.macros.size(), 2u);
        // Pocket has two parameters, since its PARAMCOUNT is 2.
        type.macros[0].parameters[1].MIN = "0";
        type.macros[1].TEXT = "G1 X#1";
        type.macrosChanged = true;
        macros = type.macros;
    }
    const std::string text = ReadType("MILL");
    // Macros are renumbered by list position, so Pocket moves from MACRO001 to MACRO000.
    EXPECT_NE(text.find("[MACRO000]\r\nNAME\t\t= Pocket\r\n"), std::string::npos);
    EXPECT_NE(text.find("[MACRO001]\r\nNAME\t\t= Slot\r\n"), std::string::npos);
    // COUNT becomes 2 and keeps the ' = ' form of its line.
    EXPECT_NE(text.find("[MACROINF]\r\nCOUNT = 2\r\n"), std::string::npos);
    MachineType reread(TypePath("MILL").c_str());
    EXPECT_EQ(reread.macros, macros);
}

TEST_F(MachineTypeSaveTest, DatabaseSwitchReachesTheFileWithoutTheChangedFlag)
{
    SteadyStateType("MILL");
    {
        MachineType type(TypePath("MILL").c_str());
        // Set with no flag at all.
        type.VAULTRA.STORE = true;
    }
    MachineType reread(TypePath("MILL").c_str());
    EXPECT_TRUE(reread.VAULTRA.STORE);
}

TEST_F(MachineTypeSaveTest, DisabledMultiChannelKeepsItsStoredPatterns)
{
    // Stored patterns of a disabled section, which load does not read.
    const std::string patterns = "MODE = 0\r\nPRGTRIG = 2:^%<[0-9]+>\r\n";
    WriteType("MILL", "[GENERAL]\r\nTYPENAME = M\r\nDESCRIPTION = M\r\n[MULTICHANNEL]\r\nENABLE = No\r\n" + patterns);
    {
        MachineType type(TypePath("MILL").c_str());
        // changed forces a save, and the section must still not be replaced by the record's unread
        // values.
        type.changed = true;
    }
    // The disabled section's lines are still there as written.
    EXPECT_NE(ReadType("MILL").find("ENABLE = No\r\n" + patterns), std::string::npos);
}

TEST_F(MachineTypeSaveTest, LoadOfWhatWasSavedGivesTheRecordBack)
{
    SteadyStateType("MILL", kMacro);
    // Built by hand from copies of each section, to compare against a fresh load.
    MachineType original;
    {
        MachineType type(TypePath("MILL").c_str());
        // Leading and trailing spaces, a comma and quotes, all in one text.
        type.GENERAL.DESCRIPTION = " Mill, \"quoted\" ";
        type.RENUM.STARTTRIG = "(START)";
        type.LOADSAVE.UNIPROMPT = true;
        type.MACHINETYPE.COMMENTEND = '"';
        type.INSPECT.STATESYSX = 123.4567891;
        type.INSPECT.CFG5AXIS = "1$X$1$1$1$0$0$1$0$0$0$0$0$1$1$2$0$0$1$0$0$0$0$0$0$0$1$0";
        type.CNCCALC.ROTARYLINTOL = 0.5;
        type.MULTICHANNEL.ENABLE = true;
        type.MULTICHANNEL.SYNCTRIG = "1:M";
        // A user value past 24 bits.
        type.colorTable.AddUser(0x4000000 | 255, 12, "G0");
        type.tools.push_back({7, 8, "T7", "Tap", {"M6", "", "", "", "", "", "x"}, 1});
        type.macros[0].parameters.push_back({});
        type.macros[0].parameters[1].DECIMALS = -2;
        // Derived data is rebuilt so that the copy below carries what a load would compute.
        type.BuildBackplotSettings();
        type.RebuildChannelDetection();
        // All three flags are set so that every part is written.
        type.changed = type.toolsChanged = type.macrosChanged = true;

        original.GENERAL = type.GENERAL;
        original.GLOBALCOLORLIST = type.GLOBALCOLORLIST;
        original.colorTable = type.colorTable;
        original.RENUM = type.RENUM;
        original.FILECOMPARE = type.FILECOMPARE;
        original.LOADSAVE = type.LOADSAVE;
        original.MACHINETYPE = type.MACHINETYPE;
        original.TOOLLIST = type.TOOLLIST;
        original.INSPECT = type.INSPECT;
        original.tools = type.tools;
        original.CNCCALC = type.CNCCALC;
        original.VAULTRA = type.VAULTRA;
        original.MULTICHANNEL = type.MULTICHANNEL;
        original.MACROINF = type.MACROINF;
        original.macros = type.macros;
        original.backplotSettings = type.backplotSettings;
        // The compiled detection is not among the copied sections, so the copy builds its own.
        original.RebuildChannelDetection();
        // Marked as loaded to match the reread record.
        original.loaded = true;
    }
    MachineType reread(TypePath("MILL").c_str());
    EXPECT_EQ(machinetypetest::FirstDifference(original, reread), "");
    // Save runs only for a loaded record, so clearing the flag keeps this copy's release from
    // writing over the file.
    original.loaded = false; // a copy: never saved
}

} // namespace
