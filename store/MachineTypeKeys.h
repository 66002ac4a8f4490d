/*
 * Describes every key of a machine-type file as constant tables of MachineTypeKey rows, one table
 * per section, built at compile time by the keyspec helpers. Load, Save and ApplyDefaults walk a
 * whole table, or a span that Keys cuts from it between two key names, so row order is the order
 * in which keys are read and written. A default is either a fixed number or text, chosen per
 * locale where a row gives two, or comes from a function declared here that reads the record or
 * the installation. Numbered sections and keys are named from NumberedName pairs instead of table
 * rows.
 */
#pragma once
// The keys of a machine-type file, one table per section: each key's field, type, default
// and range. Rows stand in the order in which loading reads them, which is the order a new
// file is filled in. The pages name the keys they edit; their own factory defaults are
// theirs and may differ from the loading defaults here.
//
// Defaults written "a / b" are for inch and metric locales.

#include "store/FormulaMacro.h"
#include "store/MachineType.h"
#include "store/MachineTypeKey.h"

#include <string>

namespace machinetypekeys {

using namespace keyspec;

// Section names.
inline constexpr char kGeneralSection[] = "GENERAL";
inline constexpr char kColorSection[] = "GLOBALCOLORLIST";
inline constexpr char kOldColorSection[] = "COLORS";
inline constexpr char kRenumSection[] = "RENUM";
inline constexpr char kFileCompareSection[] = "FILECOMPARE";
inline constexpr char kLoadSaveSection[] = "LOADSAVE";
inline constexpr char kMachineSection[] = "MACHINETYPE";
inline constexpr char kToolListSection[] = "TOOLLIST";
inline constexpr char kInspectSection[] = "INSPECT";
inline constexpr char kCncCalcSection[] = "CNCCALC";
inline constexpr char kOldCncCalcDefaultsSection[] = "CNCCALCDEF";
inline constexpr char kVaultraSection[] = "VAULTRA";
inline constexpr char kMultiChannelSection[] = "MULTICHANNEL";
inline constexpr char kMacroInfoSection[] = "MACROINF";
// Numbered names: a prefix and the number, zero-padded to a width ("MACRO%03d").
struct NumberedName {
    const char* prefix;
    int width;
};
inline constexpr NumberedName kMacroSection{"MACRO", 3};
// An empty prefix makes a parameter's name just its number, which goes in front of every
// kParameter key, so parameter 12's description is the key "012DESC".
inline constexpr NumberedName kParameterPrefix{"", 3};

// Defaults that depend on the record or on the installation.
std::string LanguageCode(const MachineType&);     // of the loaded message texts
// These are called with the record each time a key using them is loaded or reset, so results can
// differ between records and installations; a moved installation gives new SamplesFolder and
// ToolListTemplate paths.
std::string SamplesFolder(const MachineType&);    // the installation folder's "Samples"
std::string ToolListTemplate(const MachineType&); // the installation folder's "Sys/Toollist.txt"
std::string ToolPrefix(const MachineType&);       // TOOLCHANGE, "T" when that is empty
std::string SaveExtension(const MachineType&);    // by basic type
std::string LoadExtensions(const MachineType&);   // by basic type
std::string FilterDll(const MachineType&);        // by basic type
std::string FilterType(const MachineType&);       // "HEIDENHAIN" for basic type 1, else empty
double ModalColors(const MachineType&);           // No for basic type 3, else Yes
double CalculatorMachine(const MachineType&);     // 1 for basic type 1, else 0

// The five-axis machine of a new machine type: the DMU-70.
inline constexpr char kDefaultFiveAxis[] =
    "1$DMU-70$1$1$1$0.0000000$1.0000000$-1.0000000$0.0000000$0.0000000$-155.0000000$180.0000000$"
    "0.0000000$1$1$2$0.0000000$0.0000000$1.0000000$0.0000000$0.0000000$0.0000000$-99999.0000000$"
    "99999.0000000$0.0000000$0.0000000$1.0000000$0";

using General = MachineType::General;
// LASTLOADPATH and LASTSAVEPATH start in the installation's Samples folder, and LANGUAGE starts as
// the loaded message texts' code. BASICTYPE's range of 0 to 3 matches the four kBasicTypes rows.
// The basic-type defaults of the other tables read the BASICTYPE the record holds when they are
// evaluated.
inline constexpr MachineTypeKey<General> kGeneral[] = {
    TextBy("LANGUAGE", &General::LANGUAGE, 31, &LanguageCode),
    Int("VERSION", &General::VERSION, 0),
    Text("DESCRIPTION", &General::DESCRIPTION, 129),
    Text("TYPENAME", &General::TYPENAME, 9),
    Int("BASICTYPE", &General::BASICTYPE, 0, 0, 3),
    Int("LOADORDER", &General::LOADORDER, 0, 0, kIntMax),
    Int("PRINTCOL", &General::PRINTCOL, 2, 1, 4),
    Int("COLINDICATOR", &General::COLINDICATOR, 0, 0, 1000),
    Bool("LOADINSERTWS", &General::LOADINSERTWS, false),
    TextBy("LASTLOADPATH", &General::LASTLOADPATH, 1024, &SamplesFolder),
    TextBy("LASTSAVEPATH", &General::LASTSAVEPATH, 1024, &SamplesFolder),
    Text("LASTLOADEXT", &General::LASTLOADEXT, 1024),
    Text("LASTSAVEEXT", &General::LASTSAVEEXT, 1024),
    Bool("HIDEASSIST", &General::HIDEASSIST, false),
};

// The switches; the fixed colours and the user rows follow them (see kFixedColors).
using GlobalColorList = MachineType::GlobalColorList;
// USEMODALCOLORS has no fixed default: ModalColors gives 0 for the text basic type and 1 for the
// others, so a new text machine type starts without modal colours.
inline constexpr MachineTypeKey<GlobalColorList> kGlobalColorList[] = {
    Bool("USE", &GlobalColorList::USE, true),
    Bool("INBLOCK", &GlobalColorList::INBLOCK, true),
    BoolBy("USEMODALCOLORS", &GlobalColorList::USEMODALCOLORS, &ModalColors),
};
// Names of the fixed and user colour rows, formed from these prefixes and the row number.
inline constexpr NumberedName kFixedColorKey{"FIXCOLOR", 0};
inline constexpr NumberedName kUserColorKey{"USRCOLOR", 0};
// 24 bits, each of them set.
inline constexpr std::int32_t kMaxColor = 0xFFFFFF;
// One default per fixed ColorTable slot: more initialisers than kFixedCount stop compilation, and
// fewer leave the remaining slots 0.
inline constexpr std::int32_t kFixedColors[ColorTable::kFixedCount] = {
    0x000000, 0xFFFFFF, 0x00FFFF, 0xC00000, 0x800000, 0x0000C0,
    0x00C000, 0xC00000, 0xC00000, 0xE0E0E0, 0xFF00FF, 0x0000FF};
// Longest text read for one colour row.
inline constexpr std::size_t kMaxColorRowLength = 1024;

using Renum = MachineType::Renum;
// The ranges let Load correct stored numbers: a STARTFROM of 0 lies below its minimum of 1, and an
// INSERTSPACE of 20 lies above 16, so both are corrected on load. SKIP and SKIPCONTAIN allow 8447
// characters.
inline constexpr MachineTypeKey<Renum> kRenum[] = {
    Bool("AUTO", &Renum::AUTO, true),
    Bool("AUTOINDENT", &Renum::AUTOINDENT, true),
    Bool("UNDOLARGE", &Renum::UNDOLARGE, false),
    Bool("STARTNEXT", &Renum::STARTNEXT, false),
    Bool("RENUMEMPTY", &Renum::RENUMEMPTY, false),
    Bool("RENUMEXISTONLY", &Renum::RENUMEXISTONLY, false),
    Bool("SHOWQUICK", &Renum::SHOWQUICK, false),
    Bool("RENUMCANNED", &Renum::RENUMCANNED, false),
    Int("INSERTSPACE", &Renum::INSERTSPACE, 1, -16, 16),
    Int("FORMAT", &Renum::FORMAT, 0, 0, 9),
    Int("INTERVAL", &Renum::INTERVAL, 0, 0, 13),
    Int("START", &Renum::START, 0, 0, kIntMax),
    Int("FROM", &Renum::FROM, 0, 0, kIntMax),
    Int("TO", &Renum::TO, 0, 0, kIntMax),
    Int("RESTART", &Renum::RESTART, 0, 0, kIntMax),
    Int("SKIPOVER", &Renum::SKIPOVER, 0, 0, kIntMax),
    Int("STARTFROM", &Renum::STARTFROM, 1, 1, kIntMax),
    Text("PRECEEDESTR", &Renum::PRECEEDESTR, 32, "N"),
    Text("PRECEEDESTRALT", &Renum::PRECEEDESTRALT, 32),
    Text("RENUMRESTARTTRIG", &Renum::RENUMRESTARTTRIG, 32),
    Text("STARTTRIG", &Renum::STARTTRIG, 256),
    Text("SKIP", &Renum::SKIP, 8447),
    Text("SKIPCONTAIN", &Renum::SKIPCONTAIN, 8447),
};

using FileCompare = MachineType::FileCompare;
// Every switch starts as Yes except SHOWALL; Bool gives one default for both inch and metric
// locales.
inline constexpr MachineTypeKey<FileCompare> kFileCompare[] = {
    Bool("SINGLESTEP", &FileCompare::SINGLESTEP, true),
    Bool("IGNORECASE", &FileCompare::IGNORECASE, true),
    Bool("IGNOREBLOCK", &FileCompare::IGNOREBLOCK, true),
    Bool("IGNORETNUMERIC", &FileCompare::IGNORETNUMERIC, true),
    Bool("IGNORECOMMENTS", &FileCompare::IGNORECOMMENTS, true),
    Bool("IGNOREWHITESPACE", &FileCompare::IGNOREWHITESPACE, true),
    Bool("MARKCHANGEONLY", &FileCompare::MARKCHANGEONLY, true),
    Bool("TABSWITCH", &FileCompare::TABSWITCH, true),
    Bool("SMARTMARK", &FileCompare::SMARTMARK, true),
    Bool("AUTONEXT", &FileCompare::AUTONEXT, true),
    Bool("PRNDIFFONLY", &FileCompare::PRNDIFFONLY, true),
    Bool("SHOWALL", &FileCompare::SHOWALL, false),
};

// Loading reads GENERAL's last-used paths between SAVEPATH and SAVEEXT; UNINEVER and
// UNIALWAYS only while UNIPROMPT is off.
using LoadSave = MachineType::LoadSave;
// SAVEEXT and LOADEXT take their defaults from the record's basic type; for example, the ISO row
// gives "NC" and "NCL, ISO". LOADEXT fills a vector of strings rather than one text, with 1023 as
// its length.
inline constexpr MachineTypeKey<LoadSave> kLoadSave[] = {
    Int("AUTOSAVETIME", &LoadSave::AUTOSAVETIME, 0, 0, 10000),
    Int("LINEFEEDTYPE", &LoadSave::LINEFEEDTYPE, 0, 0, 6),
    Bool("DIFFLOADSAVE", &LoadSave::DIFFLOADSAVE, false),
    Bool("REGDEFAULTEXT", &LoadSave::REGDEFAULTEXT, true),
    Bool("REGOTHEREXT", &LoadSave::REGOTHEREXT, true),
    Text("LOADPATH", &LoadSave::LOADPATH, 1023),
    Text("SAVEPATH", &LoadSave::SAVEPATH, 1023),
    TextBy("SAVEEXT", &LoadSave::SAVEEXT, 31, &SaveExtension),
    List("LOADEXT", &LoadSave::LOADEXT, 1023, &LoadExtensions),
    Bool("UNIMSG", &LoadSave::UNIMSG, true),
    Bool("UNIPROMPT", &LoadSave::UNIPROMPT, false),
    Bool("UNINEVER", &LoadSave::UNINEVER, false),
    Bool("UNIALWAYS", &LoadSave::UNIALWAYS, false),
};

// Loading reads INSPECT/FILTERDLL (and for basic type 1 INSPECT/FILTERTYPE and
// CNCCALC/MACHINETYPE) between TOOLLOAD and FILTERDLLINDEX.
using Machine = MachineType::Machine;
// COMMENTSTART, COMMENTEND and DECIMAL are single characters read as texts of up to nine
// characters; only the first character is kept, and an empty value takes the default. PATHUNITS,
// FEEDUNITS and DECIMALCOUNT depend on locale; for example, DECIMALCOUNT starts at 4 for inch and
// 3 for metric, within 0 to 10.
inline constexpr MachineTypeKey<Machine> kMachine[] = {
    TextNotEmpty("BLOCKSKIP", &Machine::BLOCKSKIP, 63, "/"),
    Character("COMMENTSTART", &Machine::COMMENTSTART, "("),
    Character("COMMENTEND", &Machine::COMMENTEND, ")"),
    Character("DECIMAL", &Machine::DECIMAL, "."),
    Text("FEED", &Machine::FEED, 63, "F"),
    Text("SPEED", &Machine::SPEED, 63, "S"),
    Text("TOOLCHANGE", &Machine::TOOLCHANGE, 63, "T"),
    Text("TOOLLOAD", &Machine::TOOLLOAD, 63, "M6"),
    Int("FILTERDLLINDEX", &Machine::FILTERDLLINDEX, 0),
    Bool("DECIMALGRAYKEY", &Machine::DECIMALGRAYKEY, true),
    Int("ARCTPYE", &Machine::ARCTPYE, 0, 0, 4),
    IntByLocale("PATHUNITS", &Machine::PATHUNITS, 4, 0, 0, 5),
    IntByLocale("FEEDUNITS", &Machine::FEEDUNITS, 4, 0, 0, 7),
    Bool("BLOCKSKIPAFTER", &Machine::BLOCKSKIPAFTER, true),
    Bool("IGNORETOOLREG", &Machine::IGNORETOOLREG, true),
    Bool("MLCENABLED", &Machine::MLCENABLED, false),
    Text("MLCSTART", &Machine::MLCSTART, 63, "/*"),
    Text("MLCEND", &Machine::MLCEND, 63, "*/"),
    Text("RAPIDRATE", &Machine::RAPIDRATE, 31, "10000"),
    Text("TOOLCHANGETIME", &Machine::TOOLCHANGETIME, 31, "10"),
    IntByLocale("DECIMALCOUNT", &Machine::DECIMALCOUNT, 4, 3, 0, 10),
};

using ToolList = MachineType::ToolList;
// PREFIX copies the record's tool-change text at the time of evaluation, or "T" when that text is
// empty; TEMPLATE points into the installation's Sys folder.
inline constexpr MachineTypeKey<ToolList> kToolList[] = {
    TextBy("TEMPLATE", &ToolList::TEMPLATE, 1023, &ToolListTemplate),
    TextBy("PREFIX", &ToolList::PREFIX, 1023, &ToolPrefix),
    Text("TRIGGER1", &ToolList::TRIGGER1, 1023),
    Text("TRIGGER2", &ToolList::TRIGGER2, 1023),
    Bool("SORT", &ToolList::SORT, true),
    Bool("IGNORE0", &ToolList::IGNORE0, true),
    Bool("IGNOREDUP", &ToolList::IGNOREDUP, true),
    Bool("TWOLINE", &ToolList::TWOLINE, false),
    Bool("NEXTLINE", &ToolList::NEXTLINE, false),
};

// TOOLCOUNT and the tool rows follow CFG5AXIS; the filter keys are read last.
using Inspect = MachineType::Inspect;
// Only STATESYSZ differs by locale, at 5 for inch and 100 for metric; the other doubles start at 0
// and are read within plus or minus 1e100. The filter keys follow the basic type: the Heidenhain
// row gives an empty FILTERDLL and a FILTERTYPE of "HEIDENHAIN", while the ISO row gives
// "ncfilter_iso" and an empty type.
inline constexpr MachineTypeKey<Inspect> kInspect[] = {
    Bool("TURNPRG", &Inspect::TURNPRG, false),
    Bool("DIAARC", &Inspect::DIAARC, false),
    Bool("USEMILI", &Inspect::USEMILI, false),
    Bool("USESHORTANGLE", &Inspect::USESHORTANGLE, false),
    Bool("DIAPRG", &Inspect::DIAPRG, true),
    Bool("AUTOX", &Inspect::AUTOX, true),
    Bool("SHOWCYCLES", &Inspect::SHOWCYCLES, true),
    Bool("NULLARCS", &Inspect::NULLARCS, true),
    Bool("IS5AXIS", &Inspect::IS5AXIS, true),
    Bool("NORADIUSCOMP", &Inspect::NORADIUSCOMP, true),
    Bool("IGNORETOOLLOAD", &Inspect::IGNORETOOLLOAD, true),
    Bool("IGNORETOOL0", &Inspect::IGNORETOOL0, true),
    Bool("USEUVW", &Inspect::USEUVW, true),
    Int("LATHEFLIP", &Inspect::LATHEFLIP, 0, 0, 7),
    Int("SPEEDQUALITY", &Inspect::SPEEDQUALITY, 0, 0, 2),
    Int("POINTSIZE", &Inspect::POINTSIZE, 1, 0, 2),
    Int("PATHWIDTH", &Inspect::PATHWIDTH, 1, 0, 2),
    Int("BITMAPQUALITY", &Inspect::BITMAPQUALITY, 1, 0, 2),
    Text("MAPLETTERS", &Inspect::MAPLETTERS, 1023),
    Real("STATEWCSX", &Inspect::STATEWCSX, 0),
    Real("STATEWCSY", &Inspect::STATEWCSY, 0),
    Real("STATEWCSZ", &Inspect::STATEWCSZ, 0),
    Real("STATEWCSX2", &Inspect::STATEWCSX2, 0),
    Real("STATEWCSY2", &Inspect::STATEWCSY2, 0),
    Real("STATEWCSZ2", &Inspect::STATEWCSZ2, 0),
    Real("STATEWCSX3", &Inspect::STATEWCSX3, 0),
    Real("STATEWCSY3", &Inspect::STATEWCSY3, 0),
    Real("STATEWCSZ3", &Inspect::STATEWCSZ3, 0),
    Real("STATEWCSX4", &Inspect::STATEWCSX4, 0),
    Real("STATEWCSY4", &Inspect::STATEWCSY4, 0),
    Real("STATEWCSZ4", &Inspect::STATEWCSZ4, 0),
    Real("STATEWCSX5", &Inspect::STATEWCSX5, 0),
    Real("STATEWCSY5", &Inspect::STATEWCSY5, 0),
    Real("STATEWCSZ5", &Inspect::STATEWCSZ5, 0),
    Real("STATEWCSX6", &Inspect::STATEWCSX6, 0),
    Real("STATEWCSY6", &Inspect::STATEWCSY6, 0),
    Real("STATEWCSZ6", &Inspect::STATEWCSZ6, 0),
    Real("STATEWCSX7", &Inspect::STATEWCSX7, 0),
    Real("STATEWCSY7", &Inspect::STATEWCSY7, 0),
    Real("STATEWCSZ7", &Inspect::STATEWCSZ7, 0),
    Real("STATESYSX", &Inspect::STATESYSX, 0),
    Real("STATESYSY", &Inspect::STATESYSY, 0),
    RealByLocale("STATESYSZ", &Inspect::STATESYSZ, 5, 100),
    Int("STATESYSUSE", &Inspect::STATESYSUSE, 0),
    Int("STATETOOLMODE", &Inspect::STATETOOLMODE, 0),
    Int("STATESIMMODE", &Inspect::STATESIMMODE, 0),
    Int("STATESIMFEED", &Inspect::STATESIMFEED, 0),
    Real("STATETOOLLEN", &Inspect::STATETOOLLEN, 0),
    Text("CFG5AXIS", &Inspect::CFG5AXIS, 4095, kDefaultFiveAxis),
    TextBy("FILTERDLL", &Inspect::FILTERDLL, 1024, &FilterDll),
    Text("FILTERURI", &Inspect::FILTERURI, 1024),
    TextBy("FILTERTYPE", &Inspect::FILTERTYPE, 63, &FilterType),
};
inline constexpr char kToolCountKey[] = "TOOLCOUNT";
// Tool rows carry a three-digit number, so tool 12 is "TOOL012".
inline constexpr NumberedName kToolKey{"TOOL", 3};
// Longest text read for one tool row.
inline constexpr std::size_t kMaxToolRowLength = 16383;

using CncCalc = MachineType::CncCalc;
// MACHINETYPE starts at 1 for the Heidenhain basic type and at 0 otherwise, across the full int
// range. GRIDSIZE has no range of its own, so it is read within plus or minus 1e100.
inline constexpr MachineTypeKey<CncCalc> kCncCalc[] = {
    Bool("ISTURN", &CncCalc::ISTURN, false),
    Bool("TURNNEGATIVEX", &CncCalc::TURNNEGATIVEX, false),
    Bool("TURNNEGATIVEZ", &CncCalc::TURNNEGATIVEZ, false),
    Bool("MODALXY", &CncCalc::MODALXY, false),
    Bool("ALWAYSSIGN", &CncCalc::ALWAYSSIGN, false),
    Bool("USEG0X", &CncCalc::USEG0X, false),
    Bool("FMAX9999", &CncCalc::FMAX9999, false),
    Bool("TURNDIAMETERPRG", &CncCalc::TURNDIAMETERPRG, true),
    Bool("TURNDIAMETERARC", &CncCalc::TURNDIAMETERARC, true),
    Bool("GRIDON", &CncCalc::GRIDON, true),
    Bool("AXISON", &CncCalc::AXISON, true),
    Bool("MODALZ", &CncCalc::MODALZ, true),
    Bool("SHOWSUBGRID", &CncCalc::SHOWSUBGRID, true),
    Int("DECIMALS", &CncCalc::DECIMALS, 3, 0, 8),
    Int("ARCTYPE", &CncCalc::ARCTYPE, 0, 0, 2),
    Int("TRAILZEROS", &CncCalc::TRAILZEROS, 0, 0, 2),
    Int("METRICIMPERIAL", &CncCalc::METRICIMPERIAL, 0, 0, 2),
    Real("GRIDSIZE", &CncCalc::GRIDSIZE, 10),
    IntBy("MACHINETYPE", &CncCalc::MACHINETYPE, &CalculatorMachine),
    Int("MAXARCANGLE", &CncCalc::MAXARCANGLE, 180, 90, 360),
    [] {
        // No helper takes readLength, so this row is built by a lambda that is called in place and
        // remains a constant expression; it sets readLength after TextNotEmpty.
        auto key = TextNotEmpty("ROTARYAXIS", &CncCalc::ROTARYAXIS, 31, "C");
        // A stored value of up to 199 characters is read whole and trimmed, and only then cut to
        // 31, so trimming happens before the cut; an empty value still reads as "C".
        key.readLength = 199; // longer values are trimmed before they are cut
        return key;
    }(),
    RealByLocale("ROTARYLINTOL", &CncCalc::ROTARYLINTOL, 0.0005, 0.01, 0.0001, 1e100),
    Text("DRAWDIR", &CncCalc::DRAWDIR, 1023),
    Text("MACROHEAD", &CncCalc::MACROHEAD, 255),
    Text("MACROTAIL", &CncCalc::MACROTAIL, 255),
};

using Vaultra = MachineType::Vaultra;
// ID ranges from 0 up to the largest int; GROUPS holds up to 1023 characters.
inline constexpr MachineTypeKey<Vaultra> kVaultra[] = {
    Text("GROUPS", &Vaultra::GROUPS, 1023),
    Bool("STORE", &Vaultra::STORE, false),
    Int("ID", &Vaultra::ID, 0, 0, kIntMax),
};

// The keys after ENABLE are read only while it is on.
using MultiChannel = MachineType::MultiChannel;
// MODE starts at 100 and, with Int's default bounds, accepts any 32-bit int.
inline constexpr MachineTypeKey<MultiChannel> kMultiChannel[] = {
    Bool("ENABLE", &MultiChannel::ENABLE, false),
    Bool("AUTOSTART", &MultiChannel::AUTOSTART, false),
    Int("MODE", &MultiChannel::MODE, 100),
    Bool("SYNCUSINGCHNO", &MultiChannel::SYNCUSINGCHNO, false),
    Text("PRGTRIG", &MultiChannel::PRGTRIG, 1023),
    Text("SYNCTRIG", &MultiChannel::SYNCTRIG, 1023),
    Text("ENDTRIG", &MultiChannel::ENDTRIG, 1023),
};

// MACROINF: COUNT is read before the macro sections, CURRENT after them (its range is the
// number of macros loaded).
inline constexpr char kMacroCountKey[] = "COUNT";
// CURRENT has no table row because its upper bound is the number of macros actually loaded, which
// is known only after the macro sections are read.
inline constexpr char kCurrentMacroKey[] = "CURRENT";
inline constexpr char kParameterCountKey[] = "PARAMCOUNT";

// A macro section: NAME first (a section with an empty name is not loaded), PARAMCOUNT and
// the parameters after TEXT.
inline constexpr MachineTypeKey<FormulaMacro> kMacro[] = {
    Text("NAME", &FormulaMacro::NAME, 63),
    Text("PICTURE", &FormulaMacro::PICTURE, kUnlimitedText),
    Bool("HIDEFORMULAS", &FormulaMacro::HIDEFORMULAS, false),
    Text("TEXT", &FormulaMacro::TEXT, 32767),
};

// The keys of one parameter, each behind the parameter's number ("%03d").
using Parameter = FormulaMacro::Parameter;
// Each parameter is read with this table and its number as key prefix, as in "003MIN" for
// parameter 3. MIN and MAX stay texts of up to 31 characters, not numbers, and DECIMALS runs from
// -2 to 5.
inline constexpr MachineTypeKey<Parameter> kParameter[] = {
    Text("DESC", &Parameter::DESC, 255),
    Bool("REQUIRED", &Parameter::REQUIRED, false),
    Bool("ISFUNC", &Parameter::ISFUNC, false),
    Bool("USESIGN", &Parameter::USESIGN, false),
    Bool("UPPERCASE", &Parameter::UPPERCASE, false),
    Bool("ALLOWNEG", &Parameter::ALLOWNEG, false),
    Bool("NOEMPTYLINE", &Parameter::NOEMPTYLINE, false),
    Bool("ALLOWALPHA", &Parameter::ALLOWALPHA, false),
    Bool("REMEBER", &Parameter::REMEBER, false),
    Text("DEFAULT", &Parameter::DEFAULT, 255),
    Text("PREFIX", &Parameter::PREFIX, 255),
    Text("SUFFIX", &Parameter::SUFFIX, 255),
    Text("MIN", &Parameter::MIN, 31),
    Text("MAX", &Parameter::MAX, 31),
    Int("DECIMALS", &Parameter::DECIMALS, 0, -2, 5),
    Int("DIGITS", &Parameter::DIGITS, 0, 0, 9),
    Text("LASTVAL", &Parameter::LASTVAL, 255),
};

} // namespace machinetypekeys
