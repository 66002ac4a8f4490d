/*
 * EditorConfig: the public host header of the settings library (libEditorConfig.so).
 *
 * A host loads the library (dlopen), looks up the five exported functions by name and calls them
 * on its user-interface thread, one at a time:
 *
 *   DllInit(table)        binds the host's message table (first call wins); 0 ok, 11 refused
 *   DllVersion()          60136
 *   RunSetup(...)         the setup window; reports the new machine-type list
 *   CheckCfgPass(pw)      the configuration password prompt
 *   Run5AxisMchSetup(...) the five-axis machine setup on a five-axis string
 *
 * The five functions are plain C. From C the settings record, the DNC settings block and the
 * machine-type records are opaque pointers; a C host can bind texts, ask for the version and the
 * password and run the five-axis setup. A C++ host sees the full records below and fills them.
 *
 * Nothing the library does throws across these functions. When the library needs a user
 * interface and the host has no Qt application object, the library makes one and keeps it until
 * the process ends.
 */
#ifndef EDITORCONFIG_INTERFACE_H
#define EDITORCONFIG_INTERFACE_H

#if defined(EC_BUILDING_LIBRARY)
#define EC_API __attribute__((visibility("default")))
#else
#define EC_API
#endif

/* ---- What C and C++ hosts share ------------------------------------------------------------ */

#ifdef __cplusplus
#include "support/MessageTable.h" /* struct EcMessageTable */
#include <cstdint>
class MachineType;
struct EcSettings;
class EcDncSettings;
#else
#include <stdbool.h>
#include <stdint.h>
/* The message table as it crosses the boundary: texts[n] is text n (null when the host has
 * none), count the number of entries. The C++ view is the same struct (support/MessageTable.h). */
typedef struct EcMessageTable {
    const char* const* texts;
    uint32_t count;
} EcMessageTable;
typedef struct MachineType MachineType;
typedef struct EcSettings EcSettings;
typedef struct EcDncSettings EcDncSettings;
#endif

/* The value DllVersion returns; also the machine-type file version the library writes. */
#define EC_DLL_VERSION 60136
/* DllInit results. */
#define EC_INIT_ACCEPTED 0
#define EC_INIT_REFUSED 11
/* Every host passes a message table of at least this many entries (text 0 .. 13352; entries the
 * host has no text for are null). Entry 687 must be present; entry 312 is the language code. */
#define EC_MESSAGE_TABLE_SIZE 13353
/* Room of the machine-type list: the record's list and RunSetup's result list. */
#define EC_MACHINE_TYPE_LIST_SIZE 256
/* Bytes of the buffer Run5AxisMchSetup reads and writes (the longest five-axis string + NUL). */
#define EC_FIVE_AXIS_STRING_SIZE 4096
/* RunSetup's result count when the machine-type list did not change. */
#define EC_LIST_UNCHANGED (-1)

#ifdef __cplusplus
extern "C" {
#endif

/* Binds table (the first call with a non-null table binds it; later calls keep the first one).
 * Returns 0 when the bound table has entry 687, else 11. */
EC_API int32_t DllInit(const EcMessageTable* table);

/* 60136. May be called at any time, also before DllInit. */
EC_API int32_t DllVersion(void);

/* Shows the setup window modally and returns 0.
 *   startPage    >= 1: ask for the configuration password first (when one is set), then show
 *                page startPage; <= 0: no prompt, show page -startPage.
 *   resultList   room for 256 machine-type references; receives the new list.
 *   resultCount  receives -1 when the list did not change, else the number of entries written.
 *                Left as it was when the password was refused or the arguments are unusable.
 *   settings     the host's settings record (required; its recordSize and recordVersion must
 *                match this header).
 *   dnc          the host's DNC settings block, or null when the host has no DNC module. */
EC_API int32_t RunSetup(int32_t startPage, MachineType** resultList, int32_t* resultCount, EcSettings* settings,
                        EcDncSettings* dnc);

/* Asks for the configuration password. True when the user typed password (letter case and outer
 * blanks do not matter), false when the user cancelled or password is null. */
EC_API bool CheckCfgPass(const char* password);

/* Runs the five-axis machine setup on fiveAxis, a NUL-terminated five-axis string in a buffer of
 * EC_FIVE_AXIS_STRING_SIZE bytes. On OK the buffer receives the edited machine and the result is
 * true; otherwise (password refused, string not a machine, dialog cancelled) the buffer is left
 * unchanged and the result is false. settings may be null; it is used for the password only. */
EC_API bool Run5AxisMchSetup(char* fiveAxis, EcSettings* settings);

/* The exports as function pointer types, for dlsym. */
typedef int32_t (*EcDllInitExport)(const EcMessageTable*);
typedef int32_t (*EcDllVersionExport)(void);
typedef int32_t (*EcRunSetupExport)(int32_t, MachineType**, int32_t*, EcSettings*, EcDncSettings*);
typedef bool (*EcCheckCfgPassExport)(const char*);
typedef bool (*EcRun5AxisMchSetupExport)(char*, EcSettings*);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ---- The records of a C++ host ------------------------------------------------------------- */

#ifdef __cplusplus

#include "store/BasicMachineTypes.h"
#include "store/IniFile.h"
#include "support/LogFont.h"

#include <cstddef>

// Window messages of the editor's platform, kept as numbers: the library hands each of them to the
// matching host callback below instead of sending or posting it.
enum EcHostMessage : std::uint32_t {
    kEcMsgMachineTypeRemoved = 0x455, // WM_USER + 85, sent to the notification window
    kEcMsgHelpTopic = 0x42A,          // WM_USER + 42, sent to the main window
    kEcMsgOpenFile = 1074,            // WM_USER + 50, posted to the main window
    kEcMsgToolLibrary = 1145,         // WM_USER + 121, posted to the main window
};
// The answer to kEcMsgHelpTopic of a host that showed the topic.
inline constexpr std::intptr_t kEcHelpTopicHandled = 717;
// The command value that goes with a help topic request.
inline constexpr std::uintptr_t kEcHelpCommand = 0xF001;

// The request record of kEcMsgOpenFile: 4152 bytes, zero-filled, the file's path in the first two
// text fields. The record lives for the duration of the callback; the host copies what it keeps.
struct EcOpenFileRequest {
    static constexpr std::size_t kTextSize = 1025;
    char path[kTextSize];
    char displayPath[kTextSize];
    char reserved[4152 - 2 * kTextSize];
};
static_assert(sizeof(EcOpenFileRequest) == 4152, "the request record keeps its size");

// The host's answers to the window messages. Any entry may be null (the message is then dropped).
// The library calls them on the host's thread while one of its calls runs. Messages the editor
// posts (open file, tool library) must not call back into the library; the host acts on them
// after RunSetup has returned.
struct EcHostCallbacks {
    void* context = nullptr; // handed back to every callback

    // 0x455: a machine type the host keeps in its database was removed in the setup window.
    // window is the record's notificationWindow, value is 1.
    void (*machineTypeRemoved)(void* context, void* window, MachineType* type, std::intptr_t value) = nullptr;
    // 0x42A: show help topic ("index") with command 0xF001; return 717 when shown.
    std::intptr_t (*helpTopic)(void* context, const char* topic, std::uintptr_t command) = nullptr;
    // The application's own help, asked with the same two values when helpTopic did not answer 717.
    void (*applicationHelp)(void* context, const char* topic, std::uintptr_t command) = nullptr;
    // 1074: open a file in the editor. The setup window closes after this request.
    void (*openFile)(void* context, const EcOpenFileRequest* request) = nullptr;
    // 1145: open the tool library for type; setupWindow is the setup window (a QWidget*).
    void (*toolLibrary)(void* context, MachineType* type, void* setupWindow) = nullptr;
};

// One external command of the External commands page.
struct EcExternalCommand {
    char title[64];        // menu text, at most 63 characters; without it the command is not offered
    char parameters[4096]; // command line, placeholders $PATH, $FILE, $OUTFILE quoted
    char outputFile[4096];
    char program[4096];
    std::int32_t state; // 0 no command, 1 with an output file, 2 without
};

// One named colour of the backplot and the CNC calculator (section INSPECTCOLOR, key "COL%03d" of
// id). Colours are 0xAABBGGRR, the top byte the opacity (255 opaque).
struct EcInspectColor {
    char name[64];             // empty name: the end of the table
    std::uint32_t colour;
    std::uint32_t defaultColour;
    std::uint32_t id;
    std::uint32_t transparent; // 1: the opacity may be edited
    std::uint32_t text;        // message number shown on the page; 0: not listed
};

// The settings record: the host's settings, handed to every RunSetup. The host owns it and the
// machine-type records it points to, and keeps them alive while the library is loaded; the
// library reads and writes the fields in place. Fields named in upper case are named after the
// INI key they persist to (section in the comment); flags are one byte, 0 or 1; numbers are 32-bit.
//
// Layout decisions:
//  - recordSize and recordVersion come first and are set by the constructor; RunSetup refuses a
//    record whose two values differ from the library's (a host built against another header).
//  - Text fields are fixed NUL-terminated arrays of 8-bit (Windows-1252) text, their size giving
//    the longest text; numbers and flags are fixed-width integers.
//  - The global settings document is the store's IniFile, bound by the host to Cfg/VELMO.INI of
//    its configuration root; the pages write their keys through it.
//  - Window handles of the editor's platform become opaque pointers (a QWidget* for a Qt host),
//    and the window messages become the callback table `host`.
//  - Fonts are whole logical-font records (support/LogFont.h) so that a font written by another
//    system survives unchanged.
struct EcSettings {
    static constexpr std::uint32_t kVersion = 2; // raised whenever this layout changes

    std::uint32_t recordSize = sizeof(EcSettings);
    std::uint32_t recordVersion = kVersion;

    IniFile globalSettings; // Cfg/VELMO.INI of the configuration root

    // The installation folder: holds DLL/, Msg/, Templates/ and Sys/. The library takes it as the
    // folder of the host executable (and loads its plug-ins and lists the languages from it).
    char programFolder[1025] = {};
    char currentLanguage[3] = {}; // language code of the running host, e.g. "us", "de"

    // The machine types in load order; the host owns the records.
    std::int32_t machineTypeCount = 0;       // 0 .. 256
    std::int32_t currentMachineType = 0;     // index of the host's active type (outside: none)
    MachineType* machineTypes[EC_MACHINE_TYPE_LIST_SIZE] = {};
    std::uint8_t machineTypesChanged = 0;    // set by the library when types were added, renamed,
                                             // removed or their file rules changed

    // Module switches (SYSTEM).
    std::uint8_t DISABLEVAULTRA = 0;
    std::uint8_t DISABLEVIZIVI = 0;
    std::uint8_t DISABLEBACKPLOT = 0;
    std::uint8_t DISABLEFILECOMP = 0;
    std::uint8_t DISABLEMATHFUNC = 0;
    std::uint8_t DISABLEDNC = 0;
    std::uint8_t DISABLEMINICAD = 0;
    std::uint8_t DISABLESOLID = 0;
    std::uint8_t DISABLEMAZAKVIEW = 0;

    // The configuration password (SYSTEM, written as hex text): at most 15 characters, trimmed and
    // upper case; empty means none. Never logged or shown.
    char PASSWORD[16] = {};

    // The NC-program database link.
    std::uint8_t databaseLinkActive = 0;  // with notificationWindow: report removed machine types
    std::uint8_t databaseColumnShown = 0; // the machine-type list shows the database check column
    void* notificationWindow = nullptr;   // receives kEcMsgMachineTypeRemoved (through `host`)

    void* mainWindow = nullptr; // the host's main window (a QWidget*), owner of the restart notice
    EcHostCallbacks host;

    BasicMachineTypes basicTypes; // the NC filter catalogue, built by the library on first use

    // General page (SYSTEM).
    std::uint8_t WARNINGBEEP = 0;
    std::uint8_t STARTMAX = 0;
    std::uint8_t REOPEN = 0;
    std::uint8_t REMEMBERWINPOS = 0;
    std::uint8_t PROTECTREAD = 0;
    std::uint8_t OPENMAX = 0;
    std::uint8_t REMEMBERCURSOR = 0;
    std::uint8_t CONFIRMEXIT = 0;
    std::uint8_t OPENMULTI = 0;
    std::uint8_t CHECKMODIFIED = 0;
    std::uint8_t KEEPBACKUP = 0;
    std::uint8_t PATHINTITLE = 0;
    std::uint8_t SPECIFYNAME = 0;
    std::uint8_t SHOWALLFILES = 0;
    std::uint8_t SHOWMACROFORMULA = 0; // written "1"/"0"
    std::uint8_t HIDEDLLINK = 0;       // written "1"/"0"
    std::int32_t NLINSIZE = 2;
    std::int32_t SHOWSIZE = 0;
    std::int32_t TABCHARS = 8;
    std::int32_t tabCharsCompanion = 0; // follows the tab width; the library sets it to 0 on saving
    std::int32_t RECENTLISTSIZE = 16;

    // Editor page (EDITOR).
    std::uint8_t KBDACCEL = 0;
    std::uint8_t VIRTUAL = 0;
    std::uint8_t TABSTOSPACE = 0;
    std::uint8_t REPLACETOP = 0;
    std::uint8_t WRAPSEARCH = 0;
    std::uint8_t ALWAYSUPPER = 0;
    std::uint8_t REMEBERMATH = 0;
    std::uint8_t PROMPTUNDO = 0;
    std::uint8_t PADTABS = 0;
    std::uint8_t MARKEOL = 0;
    std::uint8_t VSCROLL = 0;
    std::uint8_t HSCROLL = 0;
    std::uint8_t DRAGBLOCKS = 0;
    std::uint8_t COPYWITHOUT = 0;
    std::uint8_t BACKSPACE = 0;
    std::uint8_t SHOWREPLACE = 0;
    std::uint8_t PASTEDONTMOVE = 0;
    std::uint8_t REMOVEASCII0 = 0;
    std::uint8_t LINENUMBERS = 0;

    // Fonts: FONTHEIGHT .. FONTFACENAME of their sections.
    LogFont editorFont;       // EDITOR
    LogFont printerFont;      // PRINTERSETUP
    LogFont printerFontMulti; // PRINTERSETUP, the keys with the prefix M
    LogFont mazakViewFont;    // MAZAKVIEW

    // External commands page (EXTCMD, "TITLE%02d" ...).
    EcExternalCommand externalCommands[2] = {};

    // Mazatrol viewer page (SYSTEM).
    std::int32_t MAZAKLANG = 0;     // list index 0 .. 5, or 100 for the last item
    std::int32_t MAZAKDECIMALS = 3; // 0 .. 4
    std::uint8_t MAZAKSHOWTPC = 1;

    // Backplot page (INSPECT) and the backplot colours (INSPECTCOLOR).
    std::int32_t MAPPING = 0;
    std::int32_t PRINTQUALITY = 1;
    std::uint8_t toolLibraryRequested = 0; // set when a page asked for the tool library
    EcInspectColor inspectColors[128] = {};

    // Set by RunSetup when the setup ended with OK or committed with Apply: the host keeps what
    // the setup changed and writes the machine-type records and the global settings. Cleared
    // when the setup was cancelled as a whole: every record is as the host handed it in and
    // nothing needs writing.
    std::uint8_t setupSaved = 0;
};

// The DNC settings block: the host's DNC module's settings, handed to RunSetup when the host has
// a DNC module. The library calls only its fourth virtual operation (PrepareSetup), once per
// RunSetup before the setup window is built; the DNC pages read and write the fields and the
// block's own settings document. What the operations do is the host's business.
class EcDncSettings {
public:
    virtual ~EcDncSettings() = default; // 1
    virtual bool Load() = 0;            // 2: fills the fields from the host's store
    virtual bool Save() = 0;            // 3: keeps the fields in the host's store
    virtual void PrepareSetup() = 0;    // 4: called by RunSetup before the window is built

    // The block's settings document (USERCONFIG/WARNOVERWRITE, GLOBAL/FIXEDSERVER, ...).
    IniFile settings;

    // Client window (0 or 1).
    std::int32_t showManual = 1;
    std::int32_t showTerminal = 1;
    std::int32_t showLog = 1;
    std::int32_t showFeedSpeed = 1;
    std::int32_t showSystemLog = 1;
    std::int32_t showDebug = 0;
    std::int32_t progressView = 1;
    std::int32_t showMessenger = 1;

    // What the client's users may do.
    std::uint8_t allowPortRestart = 0;
    std::uint8_t localServerOnly = 0; // takes effect after a restart
    std::uint8_t showLinks = 1;
    std::uint8_t doubleClickOpensLinks = 0;
    std::uint8_t doubleClickConfiguresPorts = 0;
    std::uint8_t showAllFiles = 0;
    std::uint8_t hideSendReceive = 0;
    std::uint8_t alwaysOpenRootFolder = 0;
    std::uint8_t keepFileDialogOpen = 0;
    std::uint8_t allowLocalFiles = 0; // takes effect after a restart
    std::uint8_t useDatabaseLogins = 0;
    std::uint8_t databasePortsOnly = 0;

    // Port list.
    std::uint8_t showStateColours = 1;
    std::uint8_t showProgressBackground = 1;
    std::uint8_t dragDropBetweenGroups = 1;
    std::uint8_t groupsInFullScreen = 1;
    std::uint8_t groupsWhenDocked = 0;
    std::uint8_t collapseGroupsAtStart = 0;
    std::uint8_t showColumn[10] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    std::int32_t resetErrorsSeconds = 60; // 0 .. 100000000
};

#endif /* __cplusplus */

#endif /* EDITORCONFIG_INTERFACE_H */
