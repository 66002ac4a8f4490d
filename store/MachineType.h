#pragma once
// The settings of one machine type: its INI file ("\Types\%s.MAC"), which this record is,
// followed by every setting in typed fields. The fields are grouped by the file's sections
// and named after their keys (type.RENUM.STARTFROM is key STARTFROM of section RENUM); the
// types, defaults and ranges of the keys are the tables of MachineTypeKeys.h.
//
// Loading reads every key in a fixed order; a key that is missing is written with its
// default, so a new file fills itself in that order, in one write. Saving writes the keys
// the pages may have changed, according to the changed flags.

#include "store/ColorTable.h"
#include "store/FormulaMacro.h"
#include "store/IniFile.h"
#include "store/ToolRow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ChannelDetection;

class MachineType : public IniFile {
public:
    static constexpr std::int32_t kCurrentVersion = 60136;
    static constexpr std::size_t kMaxLoadExtensions = 16;
    static constexpr std::size_t kMaxLoadExtensionLength = 32;
    static constexpr std::size_t kMaxTools = 1024;
    static constexpr std::size_t kMaxMacros = 1024;

    // The four basic kinds of NC text (BASICTYPE).
    enum BasicType : std::int32_t { kIso = 0, kHeidenhain = 1, kApt = 2, kText = 3 };
    // One of the four kinds: the pages' factory defaults are known for these only.
    static constexpr bool IsKnownBasicType(std::int32_t basicType) { return basicType >= kIso && basicType <= kText; }

    // Translates an English literal in place (buffer of size bytes); TranslateText by default.
    using Translator = char* (*)(char* buffer, std::size_t size);

    struct General {
        std::string LANGUAGE;
        std::int32_t VERSION = 0;
        std::string DESCRIPTION; // the display name
        std::string TYPENAME;    // the internal name
        std::int32_t BASICTYPE = 0;
        std::int32_t LOADORDER = 0;
        std::int32_t PRINTCOL = 0;
        std::int32_t COLINDICATOR = 0;
        bool LOADINSERTWS = false;
        std::string LASTLOADPATH;
        std::string LASTSAVEPATH;
        std::string LASTLOADEXT;
        std::string LASTSAVEEXT;
        bool HIDEASSIST = false;
        bool operator==(const General&) const = default;
    };

    // The switches of section GLOBALCOLORLIST; the colours are the colour table.
    struct GlobalColorList {
        bool USE = false;
        bool INBLOCK = false;
        bool USEMODALCOLORS = false;
        bool operator==(const GlobalColorList&) const = default;
    };

    struct Renum {
        bool AUTO = false;
        bool AUTOINDENT = false;
        bool UNDOLARGE = false;
        bool STARTNEXT = false;
        bool RENUMEMPTY = false;
        bool RENUMEXISTONLY = false;
        bool SHOWQUICK = false;
        bool RENUMCANNED = false;
        std::int32_t INSERTSPACE = 0;
        std::int32_t FORMAT = 0;
        std::int32_t INTERVAL = 0;
        std::int32_t START = 0;
        std::int32_t FROM = 0;
        std::int32_t TO = 0;
        std::int32_t RESTART = 0;
        std::int32_t SKIPOVER = 0;
        std::int32_t STARTFROM = 0;
        std::string PRECEEDESTR;
        std::string PRECEEDESTRALT;
        std::string RENUMRESTARTTRIG;
        std::string STARTTRIG;
        std::string SKIP;
        std::string SKIPCONTAIN;
        bool operator==(const Renum&) const = default;
    };

    struct FileCompare {
        bool SINGLESTEP = false;
        bool IGNORECASE = false;
        bool IGNOREBLOCK = false;
        bool IGNORETNUMERIC = false;
        bool IGNORECOMMENTS = false;
        bool IGNOREWHITESPACE = false;
        bool MARKCHANGEONLY = false;
        bool TABSWITCH = false;
        bool SMARTMARK = false;
        bool AUTONEXT = false;
        bool PRNDIFFONLY = false;
        bool SHOWALL = false;
        bool operator==(const FileCompare&) const = default;
    };

    struct LoadSave {
        std::int32_t AUTOSAVETIME = 0;
        std::int32_t LINEFEEDTYPE = 0;
        bool DIFFLOADSAVE = false;
        bool REGDEFAULTEXT = false;
        bool REGOTHEREXT = false;
        std::string LOADPATH;
        std::string SAVEPATH;
        std::string SAVEEXT;
        // The load extensions: up to 16, upper case, without a leading '.'.
        std::vector<std::string> LOADEXT;
        bool UNIMSG = false;
        bool UNIPROMPT = false;
        bool UNINEVER = false;
        bool UNIALWAYS = false;
        bool operator==(const LoadSave&) const = default;
    };

    // Section MACHINETYPE.
    struct Machine {
        std::string BLOCKSKIP;
        char COMMENTSTART = '\0';
        char COMMENTEND = '\0';
        char DECIMAL = '\0';
        std::string FEED;
        std::string SPEED;
        std::string TOOLCHANGE;
        std::string TOOLLOAD;
        std::int32_t FILTERDLLINDEX = 0;
        bool DECIMALGRAYKEY = false;
        std::int32_t ARCTPYE = 0;
        std::int32_t PATHUNITS = 0;
        std::int32_t FEEDUNITS = 0;
        bool BLOCKSKIPAFTER = false;
        bool IGNORETOOLREG = false;
        bool MLCENABLED = false;
        std::string MLCSTART;
        std::string MLCEND;
        std::string RAPIDRATE;
        std::string TOOLCHANGETIME;
        std::int32_t DECIMALCOUNT = 0;
        bool operator==(const Machine&) const = default;
    };

    struct ToolList {
        std::string TEMPLATE;
        std::string PREFIX;
        std::string TRIGGER1;
        std::string TRIGGER2;
        bool SORT = false;
        bool IGNORE0 = false;
        bool IGNOREDUP = false;
        bool TWOLINE = false;
        bool NEXTLINE = false;
        bool operator==(const ToolList&) const = default;
    };

    // Section INSPECT (the backplot); its tool rows are the tool list.
    struct Inspect {
        bool TURNPRG = false;
        bool DIAARC = false;
        bool USEMILI = false;
        bool USESHORTANGLE = false;
        bool DIAPRG = false;
        bool AUTOX = false;
        bool SHOWCYCLES = false;
        bool NULLARCS = false;
        bool IS5AXIS = false;
        bool NORADIUSCOMP = false;
        bool IGNORETOOLLOAD = false;
        bool IGNORETOOL0 = false;
        bool USEUVW = false;
        std::int32_t LATHEFLIP = 0;
        std::int32_t SPEEDQUALITY = 0;
        std::int32_t POINTSIZE = 0;
        std::int32_t PATHWIDTH = 0;
        std::int32_t BITMAPQUALITY = 0;
        std::string MAPLETTERS;
        double STATEWCSX = 0, STATEWCSY = 0, STATEWCSZ = 0;
        double STATEWCSX2 = 0, STATEWCSY2 = 0, STATEWCSZ2 = 0;
        double STATEWCSX3 = 0, STATEWCSY3 = 0, STATEWCSZ3 = 0;
        double STATEWCSX4 = 0, STATEWCSY4 = 0, STATEWCSZ4 = 0;
        double STATEWCSX5 = 0, STATEWCSY5 = 0, STATEWCSZ5 = 0;
        double STATEWCSX6 = 0, STATEWCSY6 = 0, STATEWCSZ6 = 0;
        double STATEWCSX7 = 0, STATEWCSY7 = 0, STATEWCSZ7 = 0;
        double STATESYSX = 0, STATESYSY = 0, STATESYSZ = 0;
        std::int32_t STATESYSUSE = 0;
        std::int32_t STATETOOLMODE = 0;
        std::int32_t STATESIMMODE = 0;
        std::int32_t STATESIMFEED = 0;
        double STATETOOLLEN = 0;
        std::string CFG5AXIS;
        std::string FILTERDLL;
        std::string FILTERURI;
        std::string FILTERTYPE;
        bool operator==(const Inspect&) const = default;
    };

    struct CncCalc {
        bool ISTURN = false;
        bool TURNNEGATIVEX = false;
        bool TURNNEGATIVEZ = false;
        bool MODALXY = false;
        bool ALWAYSSIGN = false;
        bool USEG0X = false;
        bool FMAX9999 = false;
        bool TURNDIAMETERPRG = false;
        bool TURNDIAMETERARC = false;
        bool GRIDON = false;
        bool AXISON = false;
        bool MODALZ = false;
        bool SHOWSUBGRID = false;
        std::int32_t DECIMALS = 0;
        std::int32_t ARCTYPE = 0;
        std::int32_t TRAILZEROS = 0;
        std::int32_t METRICIMPERIAL = 0;
        double GRIDSIZE = 0;
        std::int32_t MACHINETYPE = 0;
        std::int32_t MAXARCANGLE = 0;
        std::string ROTARYAXIS;
        double ROTARYLINTOL = 0;
        std::string DRAWDIR;
        std::string MACROHEAD;
        std::string MACROTAIL;
        bool operator==(const CncCalc&) const = default;
    };

    struct Vaultra {
        std::string GROUPS;
        bool STORE = false; // store the machine type in the database
        std::int32_t ID = 0;
        bool operator==(const Vaultra&) const = default;
    };

    struct MultiChannel {
        bool ENABLE = false;
        bool AUTOSTART = false;
        std::int32_t MODE = 0;
        bool SYNCUSINGCHNO = false;
        std::string PRGTRIG; // stored triggers ("1:" text form, "2:" regular expression)
        std::string SYNCTRIG;
        std::string ENDTRIG;
        bool operator==(const MultiChannel&) const = default;
    };

    // Section MACROINF; its COUNT is the size of the macro list.
    struct MacroInfo {
        std::int32_t CURRENT = 0; // the selected macro
        bool operator==(const MacroInfo&) const = default;
    };

    // All fields zero, bound to no file.
    MachineType();
    // Opens the file at path (the writability probe) and loads the record from it.
    explicit MachineType(const char* path);
    // Saves the record when it was loaded, then writes the file.
    ~MachineType();
    MachineType(const MachineType&) = delete;
    MachineType& operator=(const MachineType&) = delete;

    // The file of the machine type called name: "\Types\%s.MAC" below the configuration root
    // or in the machine-type folder.
    static std::string FilePath(std::string_view name);

    // Reads the whole record, writing every missing key with its default. Sets loaded when
    // the file holds a usable machine type (TYPENAME and DESCRIPTION not empty).
    void Load();
    // Writes the record: once per record and only when it was loaded.
    void Save();
    // Rebuilds backplotSettings from the fields.
    void BuildBackplotSettings();
    // Makes the channel-detection set anew from the MULTICHANNEL fields (none while
    // multi-channel programs are not enabled). The patterns are compiled when the set is
    // first asked for: compiling costs far more than loading the whole record, and most
    // machine types are loaded without their set ever being used.
    void RebuildChannelDetection();
    // The channel-detection set, or null while multi-channel programs are not enabled.
    ChannelDetection* Channels();
    const ChannelDetection* Channels() const;

    // Step 10 of loading: LOADEXT split at commas into at most 16 extensions, each trimmed,
    // without a leading '.', upper-cased, cut to 32 characters and cleared of characters
    // that may not stand in a file name. Empty items are skipped.
    static std::vector<std::string> ParseLoadExtensions(std::string_view text);
    // The non-empty extensions, trimmed and upper-cased, joined with ",".
    static std::string JoinLoadExtensions(const std::vector<std::string>& extensions);
    // Removes the characters that may not stand in a file name: control characters, DEL and
    // " * / : < > ? \ |.
    static void RemoveFileNameForbidden(std::string& text);

    // For tests: the translation of descriptions and macro texts. Returns the previous one.
    static Translator SetTranslator(Translator translator);

    // The record's state.
    bool loaded = false;          // the file held a usable machine type
    bool saved = false;           // Save has run
    bool changed = false;         // a page changed a setting: write the bulk of the record
    bool toolsChanged = false;    // the tool table changed: write the tool rows
    bool macrosChanged = false;   // the macro definitions were edited: rewrite their sections
    bool languageChanged = false; // the file was written under another language or version
    bool toolLibraryRequested = false; // a page asked the host for its tool library for this type

    General GENERAL;
    GlobalColorList GLOBALCOLORLIST;
    ColorTable colorTable;
    Renum RENUM;
    FileCompare FILECOMPARE;
    LoadSave LOADSAVE;
    Machine MACHINETYPE;
    ToolList TOOLLIST;
    Inspect INSPECT;
    std::vector<ToolRow> tools;
    CncCalc CNCCALC;
    Vaultra VAULTRA;
    MultiChannel MULTICHANNEL;
    MacroInfo MACROINF;
    std::vector<FormulaMacro> macros;
    // "PLOTTYPE=...;ARCMODE=...;..." for the host's backplot.
    std::string backplotSettings;

private:
    // The steps of Load; each reads its keys in the order a new file is filled in.
    std::int32_t LoadIdentity();
    void LoadColors(std::int32_t fileVersion);
    void LoadFileHandling();
    void LoadMachineAndBackplot();
    void LoadTools();
    void LoadFilter();
    void LoadCalculatorAndChannels();
    void LoadMacros();
    bool LoadMacro(int section, FormulaMacro& macro);

    void SaveMacros();
    void SaveTools();
    void SaveSettings();
    void SaveColors();
    // Text translated into the host's language through the translator, cut to size - 1.
    std::string Translated(const std::string& text, std::size_t size) const;

    // The channel-detection set; built from the fields on first use after a rebuild.
    mutable std::unique_ptr<ChannelDetection> channels_;
    mutable bool channelsStale_ = false;
    // The MULTICHANNEL keys after ENABLE were read from the file (they are read only while
    // enabled; saving leaves them alone otherwise so that disabling keeps them).
    bool multiChannelLoaded_ = false;
};
