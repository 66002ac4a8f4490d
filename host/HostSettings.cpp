/*
 * Fills the settings record from the global settings file under the configuration root. Load is
 * the entry point: it copies the program folder and language into the record and opens the file.
 * With the file kept in memory for the batch, it runs the loaders for flags and numbers, fonts,
 * external commands and inspection colours, then reads the stored password. Each loader is driven
 * by a table or a fixed key pattern and passes the host's default for a key the file lacks.
 * GlobalSettingsPath, DecodePassword and StoredLanguage can also be used on their own.
 */
#include "host/HostSettings.h"

#include "host/InspectColorTable.h"
#include "platform/HexDigit.h"
#include "store/FontKeys.h"
#include "store/MakePath.h"
#include "support/GString.h"

#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

constexpr std::int32_t kIntMin = -2147483647 - 1;
constexpr std::int32_t kIntMax = 2147483647;

// A one-byte flag of the record: "Yes"/"No", or "1"/"0" where the key is an integer.
struct FlagKey {
    const char* section;
    const char* key;
    std::uint8_t EcSettings::*field;
    bool defaultValue;
    bool asInteger;
};

// One integer field of the record, with its default and the bounds passed to ReadInt for it.
struct NumberKey {
    const char* section;
    const char* key;
    std::int32_t EcSettings::*field;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
};

// The host's defaults for a settings file that lacks a key.
constexpr FlagKey kFlags[] = {
    {"SYSTEM", "WARNINGBEEP", &EcSettings::WARNINGBEEP, true, false},
    {"SYSTEM", "STARTMAX", &EcSettings::STARTMAX, true, false},
    {"SYSTEM", "REOPEN", &EcSettings::REOPEN, false, false},
    {"SYSTEM", "REMEMBERWINPOS", &EcSettings::REMEMBERWINPOS, true, false},
    {"SYSTEM", "PROTECTREAD", &EcSettings::PROTECTREAD, true, false},
    {"SYSTEM", "OPENMAX", &EcSettings::OPENMAX, true, false},
    {"SYSTEM", "REMEMBERCURSOR", &EcSettings::REMEMBERCURSOR, true, false},
    {"SYSTEM", "CONFIRMEXIT", &EcSettings::CONFIRMEXIT, false, false},
    {"SYSTEM", "OPENMULTI", &EcSettings::OPENMULTI, false, false},
    {"SYSTEM", "CHECKMODIFIED", &EcSettings::CHECKMODIFIED, true, false},
    {"SYSTEM", "KEEPBACKUP", &EcSettings::KEEPBACKUP, false, false},
    {"SYSTEM", "PATHINTITLE", &EcSettings::PATHINTITLE, true, false},
    {"SYSTEM", "SPECIFYNAME", &EcSettings::SPECIFYNAME, false, false},
    {"SYSTEM", "SHOWALLFILES", &EcSettings::SHOWALLFILES, false, false},
    {"SYSTEM", "SHOWMACROFORMULA", &EcSettings::SHOWMACROFORMULA, false, true},
    {"SYSTEM", "HIDEDLLINK", &EcSettings::HIDEDLLINK, false, true},
    {"SYSTEM", "DISABLEVAULTRA", &EcSettings::DISABLEVAULTRA, false, false},
    {"SYSTEM", "DISABLEVIZIVI", &EcSettings::DISABLEVIZIVI, false, false},
    {"SYSTEM", "DISABLEBACKPLOT", &EcSettings::DISABLEBACKPLOT, false, false},
    {"SYSTEM", "DISABLESOLID", &EcSettings::DISABLESOLID, false, false},
    {"SYSTEM", "DISABLEFILECOMP", &EcSettings::DISABLEFILECOMP, false, false},
    {"SYSTEM", "DISABLEMATHFUNC", &EcSettings::DISABLEMATHFUNC, false, false},
    {"SYSTEM", "DISABLEDNC", &EcSettings::DISABLEDNC, false, false},
    {"SYSTEM", "DISABLEMINICAD", &EcSettings::DISABLEMINICAD, false, false},
    {"SYSTEM", "DISABLEMAZAKVIEW", &EcSettings::DISABLEMAZAKVIEW, false, false},
    {"SYSTEM", "MAZAKSHOWTPC", &EcSettings::MAZAKSHOWTPC, true, false},
    {"EDITOR", "KBDACCEL", &EcSettings::KBDACCEL, true, false},
    {"EDITOR", "VIRTUAL", &EcSettings::VIRTUAL, false, false},
    {"EDITOR", "TABSTOSPACE", &EcSettings::TABSTOSPACE, false, false},
    {"EDITOR", "REPLACETOP", &EcSettings::REPLACETOP, false, false},
    {"EDITOR", "WRAPSEARCH", &EcSettings::WRAPSEARCH, true, false},
    {"EDITOR", "ALWAYSUPPER", &EcSettings::ALWAYSUPPER, false, false},
    {"EDITOR", "REMEBERMATH", &EcSettings::REMEBERMATH, false, false},
    {"EDITOR", "PROMPTUNDO", &EcSettings::PROMPTUNDO, true, false},
    {"EDITOR", "PADTABS", &EcSettings::PADTABS, false, false},
    {"EDITOR", "MARKEOL", &EcSettings::MARKEOL, false, false},
    {"EDITOR", "VSCROLL", &EcSettings::VSCROLL, true, false},
    {"EDITOR", "HSCROLL", &EcSettings::HSCROLL, false, false},
    {"EDITOR", "DRAGBLOCKS", &EcSettings::DRAGBLOCKS, true, false},
    {"EDITOR", "COPYWITHOUT", &EcSettings::COPYWITHOUT, false, false},
    {"EDITOR", "BACKSPACE", &EcSettings::BACKSPACE, false, false},
    {"EDITOR", "SHOWREPLACE", &EcSettings::SHOWREPLACE, true, false},
    {"EDITOR", "PASTEDONTMOVE", &EcSettings::PASTEDONTMOVE, false, false},
    {"EDITOR", "REMOVEASCII0", &EcSettings::REMOVEASCII0, false, false},
    {"EDITOR", "LINENUMBERS", &EcSettings::LINENUMBERS, true, false},
};

// Each row's minimum and maximum go to ReadInt with its key; for example, RECENTLISTSIZE has
// bounds 4 and 42 and default 16.
constexpr NumberKey kNumbers[] = {
    {"SYSTEM", "NLINSIZE", &EcSettings::NLINSIZE, 2, 0, 4},
    {"SYSTEM", "SHOWSIZE", &EcSettings::SHOWSIZE, 0, 0, 2},
    {"SYSTEM", "TABCHARS", &EcSettings::TABCHARS, 8, 1, 50},
    {"SYSTEM", "RECENTLISTSIZE", &EcSettings::RECENTLISTSIZE, 16, 4, 42},
    {"SYSTEM", "MAZAKDECIMALS", &EcSettings::MAZAKDECIMALS, 3, 0, 4},
    {"SYSTEM", "MAZAKLANG", &EcSettings::MAZAKLANG, 0, 0, 100},
    {"INSPECT", "MAPPING", &EcSettings::MAPPING, 0, 0, 1},
    {"INSPECT", "PRINTQUALITY", &EcSettings::PRINTQUALITY, 1, 0, 2},
};

// Every font group starts as a fixed-pitch Courier New face; only the height, the weight and the
// output precision and quality bytes differ between the groups.
LogFont ScreenFont(std::int32_t height, std::int32_t weight, std::uint8_t outPrecision, std::uint8_t quality)
{
    LogFont font;
    font.height = height;
    font.weight = weight;
    font.outPrecision = outPrecision;
    font.clipPrecision = 2;
    font.quality = quality;
    font.pitchAndFamily = LogFont::kFixedPitch | LogFont::kFamilyModern;
    font.SetFaceName("Courier New");
    return font;
}

// A font read through FontKeys::Read from one section with a prefix; the two printer fonts share
// PRINTERSETUP and differ only by prefix, "" and "M".
struct FontGroup {
    const char* section;
    const char* prefix;
    LogFont EcSettings::*field;
    LogFont defaults;
};

// Not constexpr, since each default is built by calling ScreenFont.
const FontGroup kFonts[] = {
    {"EDITOR", "", &EcSettings::editorFont, ScreenFont(-16, LogFont::kBoldWeight, 3, 1)},
    {"PRINTERSETUP", "", &EcSettings::printerFont, ScreenFont(-16, 0, 1, 3)},
    {"PRINTERSETUP", "M", &EcSettings::printerFontMulti, ScreenFont(-13, 0, 1, 3)},
    {"MAZAKVIEW", "", &EcSettings::mazakViewFont, ScreenFont(-16, LogFont::kBoldWeight, 3, 1)},
};

constexpr char kDefaultParameters[] = "\"$PATH\\$FILE\" \"$OUTFILE\"";
constexpr char kDefaultOutput[] = "$PATH\\$FILENOEXT.OUT";

// Size is taken from the destination array itself, so the length handed to ReadString always
// matches the buffer.
template <std::size_t Size>
void ReadText(IniFile& document, const char* section, const char* key, const char* defaultValue, char (&out)[Size])
{
    document.ReadString(section, key, defaultValue, out, Size);
}

} // namespace

std::string HostSettings::GlobalSettingsPath()
{
    return MakePath("Cfg\\VELMO.INI");
}

std::string HostSettings::DecodePassword(std::string_view hex)
{
    std::string password;
    // Two hex digits make one character, e.g. "4142" gives "AB". Decoding stops at the first
    // non-hex digit or "00" pair, drops an odd last digit, and keeps at most one character fewer
    // than PASSWORD holds, leaving room for its terminator.
    for (std::size_t i = 0; i + 1 < hex.size() && password.size() + 1 < sizeof(EcSettings::PASSWORD); i += 2) {
        const int high = platform::HexDigitValue(hex[i]);
        const int low = platform::HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            break;
        password += static_cast<char>(high * 16 + low);
    }
    return password;
}

// Empty when the key is missing; surrounding blanks are trimmed.
std::string HostSettings::StoredLanguage(EcSettings& settings)
{
    char language[256] = {};
    settings.globalSettings.ReadString("GLOBAL", "LANGUAGE", "", language, sizeof language);
    return GString::TrimCopy(language);
}

void HostSettings::LoadFlagsAndNumbers(EcSettings& settings)
{
    IniFile& document = settings.globalSettings;
    for (const FlagKey& flag : kFlags) {
        // Flags marked asInteger are read as an integer between 0 and 1, and the rest as yes/no;
        // either way the field ends up 0 or 1.
        const bool on = flag.asInteger ? document.ReadInt(flag.section, flag.key, flag.defaultValue, 0, 1) != 0
                                       : document.ReadBool(flag.section, flag.key, flag.defaultValue);
        settings.*flag.field = on ? 1 : 0;
    }
    for (const NumberKey& number : kNumbers)
        settings.*number.field =
            document.ReadInt(number.section, number.key, number.defaultValue, number.minimum, number.maximum);
    // tabCharsCompanion is not read from the file; it always starts at 0 here.
    settings.tabCharsCompanion = 0;
}

void HostSettings::LoadFonts(EcSettings& settings)
{
    for (const FontGroup& group : kFonts)
        settings.*group.field = FontKeys::Read(settings.globalSettings, group.section, group.prefix, group.defaults);
}

void HostSettings::LoadExternalCommands(EcSettings& settings)
{
    IniFile& document = settings.globalSettings;
    // Two commands with two-digit keys: command 0 reads TITLE00, EXE00, PARAM00 and OUTPUT00, and
    // command 1 reads the same keys ending in 01.
    for (int n = 0; n < 2; ++n) {
        EcExternalCommand& command = settings.externalCommands[n];
        char key[16];
        std::snprintf(key, sizeof key, "TITLE%02d", n);
        ReadText(document, "EXTCMD", key, "", command.title);
        std::snprintf(key, sizeof key, "EXE%02d", n);
        ReadText(document, "EXTCMD", key, "", command.program);
        std::snprintf(key, sizeof key, "PARAM%02d", n);
        document.ReadStringKeepingDefault("EXTCMD", key, kDefaultParameters, command.parameters,
                                          sizeof command.parameters);
        std::snprintf(key, sizeof key, "OUTPUT%02d", n);
        ReadText(document, "EXTCMD", key, kDefaultOutput, command.outputFile);
        const bool offered = !GString::Trim(command.title).empty() && !GString::Trim(command.program).empty();
        // state is 0 when the title or the program is blank after trimming, 2 when both are set
        // but the output file is blank, and 1 otherwise; e.g. title "Sort" and program "sort" with
        // a blank output file give 2.
        command.state = !offered ? 0 : (GString::Trim(command.outputFile).empty() ? 2 : 1);
    }
}

void HostSettings::LoadInspectColors(EcSettings& settings)
{
    const std::span<const EcInspectColor> table = InspectColorTable();
    std::size_t count = 0;
    for (const EcInspectColor& entry : table) {
        // One slot is always left for the empty terminator, so at most one entry fewer than
        // inspectColors holds is copied.
        if (count + 1 >= std::size(settings.inspectColors))
            break;
        EcInspectColor& colour = settings.inspectColors[count++];
        colour = entry;
        char key[16];
        char fallback[16];
        char value[32] = {};
        // The key holds the entry's id in three digits, id 7 giving COL007, and the fallback is
        // the default colour as decimal text.
        std::snprintf(key, sizeof key, "COL%03u", entry.id);
        std::snprintf(fallback, sizeof fallback, "%u", entry.defaultColour);
        settings.globalSettings.ReadString("INSPECTCOLOR", key, static_cast<const char*>(fallback), value, sizeof value);
        char* end = nullptr;
        const unsigned long parsed = std::strtoul(value, &end, 10);
        // Only a value with no leading number falls back to the default; strtoul takes the leading
        // digits, so "12x" reads as 12.
        colour.colour = end != value ? static_cast<std::uint32_t>(parsed) : entry.defaultColour;
    }
    settings.inspectColors[count] = EcInspectColor{}; // an empty name ends the table
}

void HostSettings::Load(EcSettings& settings, std::string_view programFolder, std::string_view languageCode)
{
    // Both copies are bounded by the size of the record's arrays.
    GString::CopyBounded(settings.programFolder, programFolder, sizeof settings.programFolder);
    GString::CopyBounded(settings.currentLanguage, languageCode, sizeof settings.currentLanguage);
    const std::string path = GlobalSettingsPath();
    settings.globalSettings.Open(path.c_str());
    // Kept in memory across all the loaders; the caller's previous mode is restored at the end.
    const bool previous = settings.globalSettings.SetKeepInMemory(true);
    LoadFlagsAndNumbers(settings);
    LoadFonts(settings);
    LoadExternalCommands(settings);
    LoadInspectColors(settings);
    // The password is stored as hex text. DecodePassword yields at most PASSWORD's size less one,
    // so the bounded copy keeps it whole.
    char hex[256] = {};
    settings.globalSettings.ReadString("SYSTEM", "PASSWORD", "", hex, sizeof hex);
    GString::CopyBounded(settings.PASSWORD, DecodePassword(hex), sizeof settings.PASSWORD);
    settings.globalSettings.SetKeepInMemory(previous);
}
