// Loading a machine type: which files count as machine types, migrations of older files,
// corrected values, locale and basic-type defaults, the NC filter, multi-channel patterns,
// macros and translation.

#include "MachineTypeFixture.h"
#include "platform/FaultInjection.h"
#include "store/BasicMachineTypes.h"
#include "support/ChannelDetection.h"

#include <gtest/gtest.h>

namespace {

// Tests build on the fixture's WriteType, TypePath and ReadType; CurrentFile adds a file that
// holds both names, so it loads as a machine type, and the VERSION that the migration test below
// expects to be written back.
class MachineTypeLoadTest : public MachineTypeFixture {
protected:
    // A machine type of the current version, written under English, with more text.
    static std::string CurrentFile(const std::string& general = {}, const std::string& rest = {})
    {
        // general lands inside [GENERAL] after DESCRIPTION, and rest comes after it and may open
        // further sections, so each test changes only the keys it is about.
        return "[GENERAL]\r\nLANGUAGE = us\r\nVERSION = 60136\r\nTYPENAME = M1\r\nDESCRIPTION = Mill\r\n" + general +
               rest;
    }
};

TEST_F(MachineTypeLoadTest, OnlyFilesWithBothNamesAreMachineTypes)
{
    // One [GENERAL] body per case, with the expected loaded flag and the TYPENAME the record ends
    // up with, even when it does not load.
    struct Case {
        const char* general;
        bool loaded;
        const char* typeName;
    };
    // A TYPENAME without DESCRIPTION is read, yet the record is not loaded. BASICTYPE stands in
    // for an absent or empty TYPENAME, and the twelve characters 0123456789AB come out as the nine
    // characters 012345678.
    const Case cases[] = {
        {"TYPENAME = M1\r\nDESCRIPTION = Mill\r\n", true, "M1"},
        {"TYPENAME = M1\r\n", false, "M1"},
        {"DESCRIPTION = Mill\r\n", false, ""},
        // Older files kept the internal name in BASICTYPE.
        {"BASICTYPE = OLDMILL\r\nDESCRIPTION = Mill\r\n", true, "OLDMILL"},
        {"TYPENAME = \r\nBASICTYPE = 0123456789AB\r\nDESCRIPTION = Mill\r\n", true, "012345678"},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same file with only a [GENERAL] section, so no earlier case
        // leaves keys behind.
        WriteType("T", std::string("[GENERAL]\r\n") + c.general);
        MachineType type(TypePath("T").c_str());
        EXPECT_EQ(type.loaded, c.loaded) << c.general;
        EXPECT_EQ(type.GENERAL.TYPENAME, c.typeName) << c.general;
    }
}

TEST_F(MachineTypeLoadTest, FileThatIsNotAMachineTypeKeepsOnlyTheNamesItWasAskedFor)
{
    WriteType("T", "[GENERAL]\r\nDESCRIPTION = Mill\r\n");
    {
        MachineType type(TypePath("T").c_str());
        EXPECT_FALSE(type.loaded);
    }
    std::string text = ReadType("T");
    // Both names come back empty in the tab-aligned form, and no section after them is written.
    EXPECT_NE(text.find("TYPENAME\t= \r\nBASICTYPE\t= \r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("RENUM"), std::string::npos) << "nothing past the names is read or saved";
}

TEST_F(MachineTypeLoadTest, UnreadableFileGivesARecordThatIsNotLoaded)
{
    WriteType("T", CurrentFile());
    // Open reads the file first, and Load is called on its own afterwards so that the read failure
    // reaches Load alone.
    MachineType type;
    type.Open(TypePath("T").c_str());
    // Rewritten by another program since Open read it: the load has to read the file.
    WriteType("T", CurrentFile());
    std::string before = ReadType("T");
    // Read opens fail from here until Reset, so Load finds the rewritten file unreadable.
    platform::FaultInjection::FailNextReadOpens(100);
    type.Load();
    // Reset comes before the ReadType below, so that read is not among the failed opens.
    platform::FaultInjection::Reset();
    EXPECT_FALSE(type.loaded);
    // A failed load leaves the file byte for byte as it was.
    EXPECT_EQ(ReadType("T"), before);
}

TEST_F(MachineTypeLoadTest, Version51143LosesTheCalculatorDefaultsAndIsTranslated)
{
    // The file carries LANGUAGE = us, like CurrentFile, which the test below shows is not
    // translated, so the translation here comes from the migration.
    translations()["Mill"] = "Fraese";
    WriteType("T", "[GENERAL]\r\nLANGUAGE = us\r\nVERSION = 51143\r\nTYPENAME = M1\r\nDESCRIPTION = Mill\r\n"
                   "[CNCCALCDEF]\r\nDECIMALS = 4\r\n[COLORS]\r\nCOUNT = 0\r\n");
    {
        MachineType type(TypePath("T").c_str());
        EXPECT_TRUE(type.languageChanged);
        // The older VERSION is raised to kCurrentVersion, which the file then holds as 60136.
        EXPECT_EQ(type.GENERAL.VERSION, MachineType::kCurrentVersion);
        EXPECT_EQ(type.GENERAL.DESCRIPTION, "Fraese");
    }
    std::string text = ReadType("T");
    // The migration removes the calculator-defaults section from the file, not only from the
    // record.
    EXPECT_EQ(text.find("CNCCALCDEF"), std::string::npos);
    EXPECT_NE(text.find("VERSION = 60136\r\n"), std::string::npos);
    EXPECT_NE(text.find("DESCRIPTION = Fraese\r\n"), std::string::npos);
    EXPECT_NE(text.find("[COLORS]"), std::string::npos) << "only files before 51000 lose it";
}

TEST_F(MachineTypeLoadTest, VersionBefore51000GetsTheColourSwitchesOfItsBasicType)
{
    // The file holds a [COLORS] section and the switches USE = No and USEMODALCOLORS = Yes; basic
    // type 3 is the one the case table below gives no modal colours.
    WriteType("T", "[GENERAL]\r\nVERSION = 50000\r\nTYPENAME = M1\r\nDESCRIPTION = Text\r\nBASICTYPE = 3\r\n"
                   "[COLORS]\r\nCOUNT = 2\r\nCOLOR30 = 255\r\n[GLOBALCOLORLIST]\r\nUSE = No\r\nUSEMODALCOLORS = Yes\r\n");
    MachineType type(TypePath("T").c_str());
    // The file's switches give way to those of basic type 3: USE and INBLOCK on, USEMODALCOLORS
    // off.
    EXPECT_TRUE(type.GLOBALCOLORLIST.USE);
    EXPECT_TRUE(type.GLOBALCOLORLIST.INBLOCK);
    EXPECT_FALSE(type.GLOBALCOLORLIST.USEMODALCOLORS);
    // Unlike the version 51143 file, this one loses its [COLORS] section.
    EXPECT_EQ(ReadType("T").find("[COLORS]"), std::string::npos);
}

TEST_F(MachineTypeLoadTest, CurrentFileUnderTheSameLanguageIsNotTranslated)
{
    translations()["Mill"] = "Fraese";
    WriteType("T", CurrentFile());
    MachineType type(TypePath("T").c_str());
    // With the same language and a current VERSION, the description stays as written even though a
    // translation exists.
    EXPECT_FALSE(type.languageChanged);
    EXPECT_EQ(type.GENERAL.DESCRIPTION, "Mill");
}

TEST_F(MachineTypeLoadTest, FileOfAnotherLanguageIsTranslatedIntoTheHostsOne)
{
    // The host language now differs from the file's, and that difference is what starts the
    // translation.
    UseLanguage("de");
    translations()["Mill"] = std::string(200, 'F'); // cut to the 129 characters of a description
    translations()["Depth"] = "Tiefe";
    translations()["Drill"] = "Bohren";
    // One macro whose NAME and single parameter DESC both have translations, so the macro list is
    // translated along with the general section.
    WriteType("T", CurrentFile({}, "[MACROINF]\r\nCOUNT = 1\r\n[MACRO000]\r\nNAME = Drill\r\nPARAMCOUNT = 1\r\n"
                                   "000DESC = Depth\r\n"));
    {
        MachineType type(TypePath("T").c_str());
        EXPECT_TRUE(type.languageChanged);
        // 200 translated characters are cut to 129.
        EXPECT_EQ(type.GENERAL.DESCRIPTION, std::string(129, 'F'));
        ASSERT_EQ(type.macros.size(), 1u);
        EXPECT_EQ(type.macros[0].NAME, "Bohren");
        EXPECT_EQ(type.macros[0].parameters.at(0).DESC, "Tiefe");
    }
    // The translated texts are written back to the file, not only kept in the record.
    std::string text = ReadType("T");
    EXPECT_NE(text.find("NAME = Bohren\r\n"), std::string::npos);
    EXPECT_NE(text.find("000DESC = Tiefe\r\n"), std::string::npos);
}

TEST_F(MachineTypeLoadTest, OutOfRangeAndUnreadableNumbersAreCorrectedInTheFile)
{
    // Worked values: the unreadable PRINTCOL abc gives 2, STARTFROM 0 gives 1, INSERTSPACE -40
    // gives -16, MAXARCANGLE 45 gives 90, and ROTARYLINTOL 0,00001 gives 0.0001, while GRIDSIZE
    // 2,5 shows a comma read as a decimal point. The complete filter keeps the basic type's filter
    // out, as in the APT test below.
    WriteType("T", CurrentFile("PRINTCOL = abc\r\n", "[RENUM]\r\nSTARTFROM = 0\r\nINSERTSPACE = -40\r\n"
                                                       "[CNCCALC]\r\nMAXARCANGLE = 45\r\nROTARYLINTOL = 0,00001\r\n"
                                                       "GRIDSIZE = 2,5\r\n[INSPECT]\r\nFILTERURI = urn:x\r\n"
                                                       "FILTERTYPE = MILLISO\r\n"));
    {
        MachineType type(TypePath("T").c_str());
        EXPECT_EQ(type.GENERAL.PRINTCOL, 2);
        EXPECT_EQ(type.RENUM.STARTFROM, 1);
        EXPECT_EQ(type.RENUM.INSERTSPACE, -16);
        EXPECT_EQ(type.CNCCALC.MAXARCANGLE, 90);
        EXPECT_DOUBLE_EQ(type.CNCCALC.ROTARYLINTOL, 0.0001);
        EXPECT_DOUBLE_EQ(type.CNCCALC.GRIDSIZE, 2.5);
    }
    std::string text = ReadType("T");
    // Corrected lines keep the ' = ' form, and ROTARYLINTOL is written with six decimals; GRIDSIZE
    // needed no correction and keeps its comma.
    for (const char* line : {"PRINTCOL = 2\r\n", "STARTFROM = 1\r\n", "INSERTSPACE = -16\r\n", "MAXARCANGLE = 90\r\n",
                             "ROTARYLINTOL = 0.000100\r\n", "GRIDSIZE = 2,5\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(MachineTypeLoadTest, EmptyValuesOfTheSyntaxCharactersReadAsTheirDefaults)
{
    // Empty BLOCKSKIP, COMMENTSTART and DECIMAL values, a two-character COMMENTEND, an empty FEED,
    // and a ROTARYAXIS padded with spaces.
    WriteType("T", CurrentFile({}, "[MACHINETYPE]\r\nBLOCKSKIP = \r\nCOMMENTSTART = \r\nCOMMENTEND = ]]\r\n"
                                   "DECIMAL = \r\nFEED = \r\n[CNCCALC]\r\nROTARYAXIS =    B axis is long   \r\n"));
    MachineType type(TypePath("T").c_str());
    EXPECT_EQ(type.MACHINETYPE.BLOCKSKIP, "/");
    EXPECT_EQ(type.MACHINETYPE.COMMENTSTART, '(');
    // Only the first character of ]] is kept.
    EXPECT_EQ(type.MACHINETYPE.COMMENTEND, ']');
    EXPECT_EQ(type.MACHINETYPE.DECIMAL, '.');
    EXPECT_EQ(type.MACHINETYPE.FEED, "") << "an empty word is a value";
    // Spaces at both ends are trimmed, while those inside are kept.
    EXPECT_EQ(type.CNCCALC.ROTARYAXIS, "B axis is long");
}

TEST_F(MachineTypeLoadTest, InchLocaleDefaults)
{
    // The host reports an inch locale before the load, so the defaults filled in for keys that
    // CurrentFile lacks are the inch ones.
    platform::HostEnvironment::SetLocaleIsInch(1);
    WriteType("T", CurrentFile());
    MachineType type(TypePath("T").c_str());
    EXPECT_EQ(type.MACHINETYPE.PATHUNITS, 4);
    EXPECT_EQ(type.MACHINETYPE.FEEDUNITS, 4);
    EXPECT_EQ(type.MACHINETYPE.DECIMALCOUNT, 4);
    EXPECT_DOUBLE_EQ(type.CNCCALC.ROTARYLINTOL, 0.0005);
    EXPECT_DOUBLE_EQ(type.INSPECT.STATESYSZ, 5);
    ASSERT_EQ(type.tools.size(), 1u);
    // With no tool rows in the file, one default tool is added, and it is the inch variant.
    EXPECT_EQ(type.tools[0], ToolRow::DefaultTool(true));
    // The filled-in default also reaches the file, tab-aligned and with six decimals.
    EXPECT_NE(ReadType("T").find("ROTARYLINTOL\t= 0.000500\r\n"), std::string::npos);
}

TEST_F(MachineTypeLoadTest, BasicTypeDecidesExtensionsFilterAndModalColours)
{
    // For each basic type: the save extension, the load extensions, the filter plug-in and type,
    // the calculator machine number, and whether modal colours are used.
    struct Case {
        int basicType;
        const char* saveExt;
        std::vector<std::string> loadExt;
        const char* filterDll;
        const char* filterType;
        int calculatorMachine;
        bool modalColors;
    };
    const Case cases[] = {
        {0, "NC", {"NCL", "ISO"}, "ncfilter_iso", "MILLISO", 0, true},
        {1, "H", {"HH", "HNC"}, "", "HEIDENHAIN", 1, true},
        {2, "APT", {"A"}, "ncfilter_iso", "MILLISO", 0, true},
        {3, "TXT", {"TEXT"}, "ncfilter_iso", "MILLISO", 0, false},
    };
    for (const Case& c : cases) {
        // BASICTYPE alone decides these values, because CurrentFile has no [LOADSAVE], [INSPECT]
        // or [CNCCALC] section.
        WriteType("T", CurrentFile("BASICTYPE = " + std::to_string(c.basicType) + "\r\n"));
        MachineType type(TypePath("T").c_str());
        EXPECT_EQ(type.LOADSAVE.SAVEEXT, c.saveExt) << c.basicType;
        EXPECT_EQ(type.LOADSAVE.LOADEXT, c.loadExt) << c.basicType;
        EXPECT_EQ(type.INSPECT.FILTERDLL, c.filterDll) << c.basicType;
        EXPECT_EQ(type.INSPECT.FILTERTYPE, c.filterType) << c.basicType;
        EXPECT_EQ(type.CNCCALC.MACHINETYPE, c.calculatorMachine) << c.basicType;
        EXPECT_EQ(type.GLOBALCOLORLIST.USEMODALCOLORS, c.modalColors) << c.basicType;
        // With no [INSPECT] section the filter is filled in for each basic type, and that marks
        // the record changed; the APT test below shows that a complete filter does not.
        EXPECT_TRUE(type.changed) << "the filter was filled in";
    }
}

TEST_F(MachineTypeLoadTest, APTFileWithoutFilterKeepsItsOwnPlugInUntilTheFilterIsFilledIn)
{
    // Only a missing URI or type brings in the filter of the basic type; a complete filter stays.
    WriteType("T", CurrentFile("BASICTYPE = 2\r\n", "[INSPECT]\r\nFILTERDLL = ncfilter_apt\r\nFILTERURI = urn:x\r\n"
                                                     "FILTERTYPE = MILLTURNAPT\r\n"));
    MachineType type(TypePath("T").c_str());
    EXPECT_EQ(type.INSPECT.FILTERDLL, "ncfilter_apt");
    EXPECT_EQ(type.INSPECT.FILTERTYPE, "MILLTURNAPT");
    // Nothing was filled in, so the load leaves the record unchanged, unlike every case of the
    // table above.
    EXPECT_FALSE(type.changed);
}

TEST_F(MachineTypeLoadTest, LatheWithoutFilterGetsTheTurningFilterOnItsFirstLoad)
{
    // An empty FILTERTYPE together with ISTURN = Yes and TURNPRG = No: the turning case of a
    // missing filter.
    WriteType("T", CurrentFile({}, "[INSPECT]\r\nFILTERTYPE = \r\nTURNPRG = No\r\n[CNCCALC]\r\nISTURN = Yes\r\n"));
    MachineType type(TypePath("T").c_str());
    EXPECT_EQ(type.INSPECT.FILTERTYPE, "TURNISO");
    EXPECT_EQ(type.INSPECT.FILTERURI, BasicMachineTypes::NamespaceUri("/namespace/nc/format/iso/advanced"));
    // TURNPRG is switched on along with the turning filter, overriding the file's No.
    EXPECT_TRUE(type.INSPECT.TURNPRG);
    // The backplot text names TURNISO, so it is built after the filter is filled in.
    EXPECT_NE(type.backplotSettings.find("PLOTTYPE=TURNISO;"), std::string::npos);
    // The forced TURNPRG reaches the file.
    EXPECT_NE(ReadType("T").find("TURNPRG = Yes\r\n"), std::string::npos);
}

TEST_F(MachineTypeLoadTest, ColourRowsAndToolRowsAreRead)
{
    // COUNT 4 lists four rows, but 1:G1 has only two fields and 2:1: has an empty text. So only
    // 255:0:G and 16711680:3:M are added, giving 12 fixed entries plus 2 user entries. FIXCOLOR3 =
    // 16777216 is one past 24 bits.
    WriteType("T", CurrentFile({}, "[GLOBALCOLORLIST]\r\nCOUNT = 4\r\nUSRCOLOR0 = 255:0:G\r\nUSRCOLOR1 = 1:G1\r\n"
                                   "USRCOLOR2 = 2:1:\r\nUSRCOLOR3 = 16711680:3:M\r\nFIXCOLOR3 = 16777216\r\n"
                                   "[INSPECT]\r\nTOOLCOUNT = 2\r\nTOOL000 = 1|5|6|T5|Drill|||||||\r\n"
                                   "TOOL001 = 2|1|0|THEDEFAULTTOOL||1|2|3|4|5|6|7|17|\r\n"));
    MachineType type(TypePath("T").c_str());
    ASSERT_EQ(type.colorTable.entries.size(), 14u);
    EXPECT_EQ(type.colorTable.entries[12], (ColorTable::Entry{255, 0, "G"}));
    EXPECT_EQ(type.colorTable.entries[13], (ColorTable::Entry{16711680, 3, "M"}));
    // letterIndex holds an entry's position plus one: G at entries[12] gives 13, and M at
    // entries[13] gives 14.
    EXPECT_EQ(type.colorTable.letterIndex[ColorTable::LetterSlot('G')], 13);
    EXPECT_EQ(type.colorTable.letterIndex[ColorTable::LetterSlot('M')], 14);
    // 16777216 is not wrapped to 0; it is held at 0xFFFFFF.
    EXPECT_EQ(type.colorTable.entries[3].value, 0xFFFFFF) << "a fixed colour has 24 bits";
    ASSERT_EQ(type.tools.size(), 2u) << "the table has its default tool: none is added";
    // TOOL000 is a version 1 row, which carries no colour; TOOL001 is a version 2 row and keeps
    // its colour 17.
    EXPECT_EQ(type.tools[0].color, ToolRow::kColorBeforeVersion2);
    EXPECT_EQ(type.tools[1].color, 17u);
}

TEST_F(MachineTypeLoadTest, MultiChannelPatternsAreReadAndCompiledOnlyWhileEnabled)
{
    // Enabled with MODE = 2 and no pattern keys, so the patterns compiled are the defaults.
    WriteType("T", CurrentFile({}, "[MULTICHANNEL]\r\nENABLE = Yes\r\nMODE = 2\r\n"));
    {
        MachineType type(TypePath("T").c_str());
        ASSERT_NE(type.Channels(), nullptr);
        EXPECT_EQ(type.Channels()->mode, 2);
        // The default start pattern matches O1000.
        EXPECT_TRUE(type.Channels()->start.Match("O1000"));
        EXPECT_EQ(type.MULTICHANNEL.PRGTRIG, "");
    }
    // The empty patterns are written back as empty keys.
    EXPECT_NE(ReadType("T").find("SYNCTRIG\t= \r\nENDTRIG\t\t= \r\n"), std::string::npos);

    // Disabled, with both a MODE and a PRGTRIG in the file.
    WriteType("T", CurrentFile({}, "[MULTICHANNEL]\r\nENABLE = No\r\nMODE = 0\r\nPRGTRIG = 1:O\r\n"));
    MachineType type(TypePath("T").c_str());
    EXPECT_EQ(type.Channels(), nullptr);
    // MODE keeps the record's starting value of 100, because nothing is read from the section
    // while it is disabled.
    EXPECT_EQ(type.MULTICHANNEL.MODE, 100) << "not read while disabled";
    // Keys of the disabled section are not added to the file.
    EXPECT_EQ(ReadType("T").find("AUTOSTART"), std::string::npos);

    // After the fields are changed in memory, RebuildChannelDetection is what builds the detection
    // from them.
    type.MULTICHANNEL.ENABLE = true;
    type.MULTICHANNEL.MODE = 0;
    type.MULTICHANNEL.PRGTRIG = "1:O";
    type.RebuildChannelDetection();
    ASSERT_NE(type.Channels(), nullptr);
    // The start pattern from PRGTRIG now matches N10 O2000, where the O word is not at the start
    // of the line.
    EXPECT_TRUE(type.Channels()->start.Match("N10 O2000"));
}

TEST_F(MachineTypeLoadTest, MacroSectionsWithoutNameAreSkipped)
{
    // COUNT 3 and CURRENT 7; MACRO001 has an empty NAME, MACRO000 has a DECIMALS of -9, and
    // MACRO002 has a lower-case yes.
    WriteType("T", CurrentFile({}, "[MACROINF]\r\nCOUNT = 3\r\nCURRENT = 7\r\n"
                                   "[MACRO000]\r\nNAME = Pocket\r\nTEXT = G1 X#1\r\nPARAMCOUNT = 2\r\n000DESC = Width\r\n"
                                   "000DECIMALS = -9\r\n001REQUIRED = Yes\r\n001LASTVAL = 12.5\r\n"
                                   "[MACRO001]\r\nNAME = \r\nPARAMCOUNT = 1\r\n"
                                   "[MACRO002]\r\nNAME = Slot\r\nHIDEFORMULAS = yes\r\n"));
    MachineType type(TypePath("T").c_str());
    // The nameless MACRO001 is dropped, so two macros remain.
    ASSERT_EQ(type.macros.size(), 2u);
    const FormulaMacro& pocket = type.macros[0];
    EXPECT_EQ(pocket.TEXT, "G1 X#1");
    ASSERT_EQ(pocket.parameters.size(), 2u);
    EXPECT_EQ(pocket.parameters[0].DESC, "Width");
    // -9 is raised to -2.
    EXPECT_EQ(pocket.parameters[0].DECIMALS, -2);
    EXPECT_TRUE(pocket.parameters[1].REQUIRED);
    EXPECT_EQ(pocket.parameters[1].LASTVAL, "12.5");
    EXPECT_EQ(type.macros[1].NAME, "Slot");
    // Slot keeps the number of the section it was read from, 2, not its list position of 1.
    EXPECT_EQ(type.macros[1].section, 2);
    // A lower-case yes reads as true.
    EXPECT_TRUE(type.macros[1].HIDEFORMULAS);
    // CURRENT 7 is cut to 2, the number of macros loaded.
    EXPECT_EQ(type.MACROINF.CURRENT, 2) << "at most the number of macros loaded";
}

TEST_F(MachineTypeLoadTest, LoadingAgainStartsFromAnEmptyRecord)
{
    WriteType("T", CurrentFile({}, "[GLOBALCOLORLIST]\r\nCOUNT = 1\r\nUSRCOLOR0 = 255:0:G\r\n"
                                   "[MACROINF]\r\nCOUNT = 1\r\n[MACRO000]\r\nNAME = Pocket\r\n"));
    MachineType type(TypePath("T").c_str());
    // The constructor has already loaded the file, and a second Load must not add to what the
    // first one read.
    type.Load();
    EXPECT_EQ(type.colorTable.UserCount(), 1u);
    // One default tool, added once rather than twice.
    EXPECT_EQ(type.tools.size(), 1u);
    EXPECT_EQ(type.macros.size(), 1u);
}

} // namespace
