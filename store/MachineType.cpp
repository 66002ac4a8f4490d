/*
 * Loads a machine-type settings file into typed records, migrates older files, translates texts
 * when the language has changed, and writes the records back when the object goes. The constructor
 * that takes a path runs Load, which holds the file in memory for the whole sequence of reads.
 * LoadIdentity runs first, and the version it returns drives the colour migration. Only a file
 * with both a type name and a description counts as loaded, and only a loaded file is ever saved.
 * Save runs at most once: it always writes the macros and a few keys, the tools when toolsChanged
 * is set, and every section when changed is set. The backplot text is built during load, while the
 * channel detection is built only on the first call to Channels.
 */
#include "store/MachineType.h"

#include "platform/HostEnvironment.h"
#include "store/BasicMachineTypes.h"
#include "store/MachineTypeKeys.h"
#include "store/MakePath.h"
#include "support/ChannelDetection.h"
#include "support/GString.h"
#include "support/TranslationCatalog.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

using namespace machinetypekeys;

namespace {

// Files older than these versions are migrated on load.
constexpr std::int32_t kVersionWithColorList = 51000;
// A file older than this loses the old calculator defaults section in LoadIdentity, while one
// older than kVersionWithColorList has its colours moved in LoadColors.
constexpr std::int32_t kVersionWithoutCalculatorDefaults = 51144;

constexpr std::string_view kHeidenhainFilterType = "HEIDENHAIN";
constexpr std::string_view kHeidenhainUriPath = "/namespace/nc/format/heidenhain";
constexpr std::string_view kIsoFilterDll = "ncfilter_iso";
constexpr std::string_view kIsoUriPath = "/namespace/nc/format/iso/advanced";
constexpr std::string_view kTurningFilterType = "TURNISO";
constexpr std::string_view kMillingFilterType = "MILLISO";
// A filter type that starts with this prefix, compared without case, sets INSPECT.TURNPRG in
// LoadFilter: "TURNISO" sets it and "MILLISO" clears it.
constexpr std::string_view kTurningPrefix = "TURN";

// Characters that may not stand in a file name, besides the control characters.
constexpr std::string_view kNotInFileNames = "\"*/:<>?\\|";

// A single pointer shared by every MachineType; Translated calls through it, and SetTranslator
// swaps it.
MachineType::Translator translator = &TranslateText;

// A numbered key or section name ("TOOL%03d", "MACRO%03d"); loading forms hundreds of them.
struct Numbered {
    // Forwards container indices to the int constructor, so callers need no cast.
    Numbered(const NumberedName& name, std::size_t number) : Numbered(name, static_cast<int>(number)) {}
    // Builds the prefix, then zeros up to name.width digits, then the number. With prefix "TOOL"
    // and width 3, the number 7 gives to_chars "7" (count 1) and two zeros, so "TOOL007"; 1234 is
    // already wider than 3 and gives "TOOL1234" with no padding.
    Numbered(const NumberedName& name, int number)
    {
        // 24 bytes hold the decimal form of any int, sign included.
        char digits[24];
        const std::size_t count = static_cast<std::size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits);
        char* out = text;
        for (const char* p = name.prefix; *p != '\0';)
            *out++ = *p++;
        for (std::size_t width = count; width < static_cast<std::size_t>(name.width); ++width)
            *out++ = '0';
        out = std::copy(digits, digits + count, out);
        *out = '\0';
    }
    // Callers pass .text of a temporary, which lives until the end of the full expression, so the
    // read or write finishes before the buffer goes.
    char text[48];
};

// Control bytes below 32 and 127 are refused, as are the characters in kNotInFileNames. Bytes from
// 128 up are kept because the test is on the unsigned value. So a tab is dropped, but each byte of
// a UTF-8 letter stays.
bool AllowedInFileName(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte != 127 && kNotInFileNames.find(c) == std::string_view::npos;
}

} // namespace

// Leaves loaded false, so neither Save nor the destructor writes anything for a default-built
// object.
MachineType::MachineType() = default;

// Loading happens at once; a file without a type name or description leaves loaded false.
MachineType::MachineType(const char* path) : IniFile(path) { Load(); }

MachineType::~MachineType()
{
    // Save also checks saved, so an explicit Save before destruction is not repeated here.
    if (loaded)
        Save();
    // The IniFile part writes what is still held when it goes.
}

std::string MachineType::FilePath(std::string_view name)
{
    char path[kMakePathSize];
    // "%.*s" takes the length as well, so name need not end in a zero: "LATHE" gives
    // "\Types\LATHE.MAC" for MakePath to build on.
    return MakePath(path, "\\Types\\%.*s.MAC", static_cast<int>(name.size()), name.data());
}

MachineType::Translator MachineType::SetTranslator(Translator replacement)
{
    Translator previous = translator;
    // A null replacement restores TranslateText. The old pointer is returned so the caller can put
    // it back later.
    translator = replacement != nullptr ? replacement : &TranslateText;
    return previous;
}

// size counts the terminating zero, and callers pass the field length + 1. The text is cut to fit,
// the translator rewrites the buffer in place within that size, and the result ends at the first
// zero.
std::string MachineType::Translated(const std::string& text, std::size_t size) const
{
    std::vector<char> buffer(size, '\0');
    GString::CopyBounded(buffer.data(), text, size);
    translator(buffer.data(), size);
    return buffer.data();
}

// ---- loading ------------------------------------------------------------------------

void MachineType::Load()
{
    // Everything below reads and writes the held file; the caller's mode is restored at the end.
    const bool previousMode = SetKeepInMemory(true);
    // Clears every derived state, so loading the same object again starts from nothing; Channels
    // returns null until RebuildChannelDetection marks it stale.
    loaded = false;
    languageChanged = false;
    colorTable.Reset();
    tools.clear();
    macros.clear();
    channels_.reset();
    channelsStale_ = false;
    multiChannelLoaded_ = false;

    const std::int32_t fileVersion = LoadIdentity();
    // Without both names, only the identity keys are read and the object stays unloaded.
    loaded = !GENERAL.TYPENAME.empty() && !GENERAL.DESCRIPTION.empty();
    if (loaded) {
        // Must come before the steps below, because LoadColors, LoadMachineAndBackplot and
        // LoadFilter all branch on GENERAL.BASICTYPE.
        keyspec::Load(*this, kGeneralSection, GENERAL, Keys(kGeneral, "BASICTYPE", "LOADINSERTWS"));
        LoadColors(fileVersion);
        LoadFileHandling();
        LoadMachineAndBackplot();
        LoadFilter();
        // Needs the filter type and the INSPECT and MACHINETYPE fields, so it runs only after
        // LoadFilter and LoadMachineAndBackplot.
        BuildBackplotSettings();
        LoadCalculatorAndChannels();
        LoadMacros();
    }
    SetKeepInMemory(previousMode);
}

// Language, version, description and internal name; returns the version the file had.
std::int32_t MachineType::LoadIdentity()
{
    keyspec::Load(*this, kGeneralSection, GENERAL, Keys(kGeneral, "LANGUAGE", "VERSION"));
    // Set when the stored language differs from the current code; a version change below also sets
    // it, so texts are translated again.
    languageChanged = GENERAL.LANGUAGE != LanguageCode(*this);
    const std::int32_t fileVersion = GENERAL.VERSION;
    // Any difference, older or newer, rewrites VERSION. For example, a file at 51100 is below
    // 51144, so the old calculator section is deleted and VERSION becomes kCurrentVersion.
    if (fileVersion != kCurrentVersion) {
        if (fileVersion < kVersionWithoutCalculatorDefaults)
            DeleteSection(kOldCncCalcDefaultsSection);
        // The field takes the value WriteInt returns, so it holds the version now written.
        GENERAL.VERSION = WriteInt(kGeneralSection, "VERSION", kCurrentVersion);
        languageChanged = true;
    }

    keyspec::Load(*this, kGeneralSection, GENERAL, Keys(kGeneral, "DESCRIPTION"));
    if (languageChanged) {
        GENERAL.DESCRIPTION = Translated(GENERAL.DESCRIPTION, Keys(kGeneral, "DESCRIPTION")[0].length + 1);
        WriteString(kGeneralSection, "DESCRIPTION", GENERAL.DESCRIPTION.c_str());
    }

    keyspec::Load(*this, kGeneralSection, GENERAL, Keys(kGeneral, "TYPENAME"));
    if (GENERAL.TYPENAME.empty()) {
        // Older files kept the internal name in BASICTYPE.
        char oldName[10];
        // Reads at most nine characters. A name found here is copied to TYPENAME, so the next load
        // finds it there.
        ReadString(kGeneralSection, "BASICTYPE", "", oldName, sizeof oldName);
        GENERAL.TYPENAME = oldName;
        if (!GENERAL.TYPENAME.empty())
            WriteString(kGeneralSection, "TYPENAME", oldName);
    }
    return fileVersion;
}

void MachineType::LoadColors(std::int32_t fileVersion)
{
    // USEMODALCOLORS is turned on for every basic type except text; the old section is removed
    // once it has been migrated.
    if (fileVersion < kVersionWithColorList) {
        // The colours of older files move to GLOBALCOLORLIST with these switches.
        WriteBool(kColorSection, "USE", true);
        WriteBool(kColorSection, "INBLOCK", true);
        WriteBool(kColorSection, "USEMODALCOLORS", GENERAL.BASICTYPE != kText);
        DeleteSection(kOldColorSection);
    }
    keyspec::Load(*this, kColorSection, GLOBALCOLORLIST, AllKeys(kGlobalColorList));
    // Each fixed colour uses kFixedColors[i] as its default, with 0 and kMaxColor passed to
    // ReadInt as its bounds.
    for (std::size_t i = 0; i < ColorTable::kFixedCount; ++i)
        colorTable.entries[i].value = ReadInt(kColorSection, Numbered(kFixedColorKey, i).text,
                                              kFixedColors[i], 0, kMaxColor);
    // kMaxUserEntries is passed as the upper bound, so a larger count in the file cannot make this
    // loop read more rows.
    const std::int32_t count =
        ReadInt(kColorSection, "COUNT", 0, 0, static_cast<std::int32_t>(ColorTable::kMaxUserEntries));
    char row[kMaxColorRowLength + 1];
    for (std::int32_t i = 0; i < count; ++i) {
        // ReadString returns the length, so the row is passed as exactly that many characters; a
        // missing key still adds an empty row.
        const int length = ReadString(kColorSection, Numbered(kUserColorKey, i).text, "", row, sizeof row);
        colorTable.AddUserRow(std::string_view(row, static_cast<std::size_t>(length)));
    }
}

// Renumbering, file compare, load and save with the last-used paths, and the load extensions.
void MachineType::LoadFileHandling()
{
    keyspec::Load(*this, kRenumSection, RENUM, AllKeys(kRenum));
    keyspec::Load(*this, kFileCompareSection, FILECOMPARE, AllKeys(kFileCompare));
    // The LOADSAVE keys are read in two parts, with the GENERAL paths in between.
    keyspec::Load(*this, kLoadSaveSection, LOADSAVE, Keys(kLoadSave, "AUTOSAVETIME", "SAVEPATH"));
    keyspec::Load(*this, kGeneralSection, GENERAL, Keys(kGeneral, "LASTLOADPATH", "LASTSAVEEXT"));
    keyspec::Load(*this, kLoadSaveSection, LOADSAVE, Keys(kLoadSave, "SAVEEXT", "UNIPROMPT"));
    // With UNIPROMPT set, UNINEVER and UNIALWAYS are not read and are forced false; SaveSettings
    // writes them back as false.
    if (!LOADSAVE.UNIPROMPT) {
        keyspec::Load(*this, kLoadSaveSection, LOADSAVE, Keys(kLoadSave, "UNINEVER", "UNIALWAYS"));
    } else {
        LOADSAVE.UNINEVER = false;
        LOADSAVE.UNIALWAYS = false;
    }
}

void MachineType::LoadMachineAndBackplot()
{
    keyspec::Load(*this, kMachineSection, MACHINETYPE, Keys(kMachine, "BLOCKSKIP", "TOOLLOAD"));
    keyspec::Load(*this, kInspectSection, INSPECT, Keys(kInspect, "FILTERDLL"));
    // Only a Heidenhain type reads FILTERTYPE and the calculator's MACHINETYPE here; LoadFilter
    // reads FILTERTYPE again either way.
    if (GENERAL.BASICTYPE == kHeidenhain) {
        keyspec::Load(*this, kInspectSection, INSPECT, Keys(kInspect, "FILTERTYPE"));
        keyspec::Load(*this, kCncCalcSection, CNCCALC, Keys(kCncCalc, "MACHINETYPE"));
    }
    keyspec::Load(*this, kMachineSection, MACHINETYPE, Keys(kMachine, "FILTERDLLINDEX", "DECIMALCOUNT"));
    keyspec::Load(*this, kToolListSection, TOOLLIST, AllKeys(kToolList));
    keyspec::Load(*this, kInspectSection, INSPECT, Keys(kInspect, "TURNPRG", "CFG5AXIS"));
    LoadTools();
}

void MachineType::LoadTools()
{
    const std::int32_t count = ReadInt(kInspectSection, kToolCountKey, 0, 0, static_cast<std::int32_t>(kMaxTools));
    char row[kMaxToolRowLength + 1];
    // The extra slot is for the default tool that may be appended below.
    tools.reserve(static_cast<std::size_t>(count) + 1);
    for (std::int32_t i = 0; i < count; ++i) {
        const int length = ReadString(kInspectSection, Numbered(kToolKey, i).text, "", row, sizeof row);
        tools.push_back(ToolRow::Parse(std::string_view(row, static_cast<std::size_t>(length))));
    }
    const bool hasDefaultTool = std::any_of(tools.begin(), tools.end(), [](const ToolRow& tool) {
        return tool.secondText == ToolRow::kDefaultToolName;
    });
    // After load the list always holds the default tool, in inch or metric units by locale.
    // toolsChanged is left as it is.
    if (!hasDefaultTool)
        tools.push_back(ToolRow::DefaultTool(platform::HostEnvironment::LocaleIsInch()));
}

// The NC filter of the backplot. A file without one gets the filter of its basic type.
void MachineType::LoadFilter()
{
    keyspec::Load(*this, kInspectSection, INSPECT, Keys(kInspect, "FILTERDLL", "FILTERTYPE"));
    // The file keeps its own filter only when both a URI and a type are present. Otherwise changed
    // is set, so that SaveSettings writes every section at save.
    if (!INSPECT.FILTERURI.empty() && !INSPECT.FILTERTYPE.empty())
        return;
    changed = true;
    if (GENERAL.BASICTYPE == kHeidenhain) {
        INSPECT.FILTERTYPE = kHeidenhainFilterType;
        INSPECT.FILTERDLL.clear();
        INSPECT.FILTERURI = BasicMachineTypes::NamespaceUri(kHeidenhainUriPath);
    } else {
        // The calculator section is read after this step; ask the file for the turning switch
        // so that a lathe's filter is chosen on the first load too.
        CNCCALC.ISTURN = ReadBool(kCncCalcSection, "ISTURN", false);
        INSPECT.FILTERTYPE = CNCCALC.ISTURN ? kTurningFilterType : kMillingFilterType;
        INSPECT.FILTERDLL = kIsoFilterDll;
        INSPECT.FILTERURI = BasicMachineTypes::NamespaceUri(kIsoUriPath);
    }
    keyspec::Save(*this, kInspectSection, INSPECT, Keys(kInspect, "FILTERDLL", "FILTERTYPE"));
    // Derived from the chosen type and written at once: "TURNISO" gives true.
    INSPECT.TURNPRG = WriteBool(kInspectSection, "TURNPRG", GString::StartsWithNoCase(INSPECT.FILTERTYPE, kTurningPrefix));
}

void MachineType::LoadCalculatorAndChannels()
{
    keyspec::Load(*this, kCncCalcSection, CNCCALC, AllKeys(kCncCalc));
    keyspec::Load(*this, kVaultraSection, VAULTRA, AllKeys(kVaultra));
    keyspec::Load(*this, kMultiChannelSection, MULTICHANNEL, Keys(kMultiChannel, "ENABLE"));
    // Records that the patterns were read, so SaveSettings writes them back even if ENABLE is
    // turned off later.
    multiChannelLoaded_ = MULTICHANNEL.ENABLE;
    if (MULTICHANNEL.ENABLE)
        keyspec::Load(*this, kMultiChannelSection, MULTICHANNEL, Keys(kMultiChannel, "AUTOSTART", "ENDTRIG"));
    else
        keyspec::ApplyDefaults(*this, MULTICHANNEL, Keys(kMultiChannel, "AUTOSTART", "ENDTRIG"));
    // Marks the detection stale only when multi-channel is enabled; the build happens in Channels.
    RebuildChannelDetection();
    keyspec::Load(*this, kGeneralSection, GENERAL, Keys(kGeneral, "HIDEASSIST"));
}

void MachineType::LoadMacros()
{
    const std::int32_t count =
        ReadInt(kMacroInfoSection, kMacroCountKey, 0, 0, static_cast<std::int32_t>(kMaxMacros));
    // Sections are read as numbers 0 to count-1, and those with an empty name are skipped. The
    // list can therefore be shorter than count, with each macro keeping its section number.
    for (std::int32_t n = 0; n < count; ++n) {
        FormulaMacro macro;
        if (LoadMacro(n, macro))
            macros.push_back(std::move(macro));
    }
    // The number of macros actually loaded is passed as the bound.
    MACROINF.CURRENT =
        ReadInt(kMacroInfoSection, kCurrentMacroKey, 0, 0, static_cast<std::int32_t>(macros.size()));
}

// One macro section; false when its name is empty.
bool MachineType::LoadMacro(int number, FormulaMacro& macro)
{
    const Numbered section(kMacroSection, number);
    // The name decides whether the section counts at all, so it is read before anything else.
    keyspec::Load(*this, section.text, macro, Keys(kMacro, "NAME"));
    if (macro.NAME.empty())
        return false;
    macro.section = number;
    keyspec::Load(*this, section.text, macro, Keys(kMacro, "PICTURE", "TEXT"));
    const std::int32_t count = ReadInt(section.text, kParameterCountKey, 0, 0,
                                       static_cast<std::int32_t>(FormulaMacro::kMaxParameters));
    macro.parameters.resize(static_cast<std::size_t>(count));
    for (std::int32_t p = 0; p < count; ++p)
        keyspec::Load(*this, section.text, macro.parameters[static_cast<std::size_t>(p)], AllKeys(kParameter),
                      Numbered(kParameterPrefix, p).text);
    // Translated names and descriptions are written back at once, so the next load under the same
    // language needs no translation.
    if (languageChanged) {
        macro.NAME = Translated(macro.NAME, Keys(kMacro, "NAME")[0].length + 1);
        keyspec::Save(*this, section.text, macro, Keys(kMacro, "NAME"));
        for (std::int32_t p = 0; p < count; ++p) {
            FormulaMacro::Parameter& parameter = macro.parameters[static_cast<std::size_t>(p)];
            parameter.DESC = Translated(parameter.DESC, Keys(kParameter, "DESC")[0].length + 1);
            keyspec::Save(*this, section.text, parameter, Keys(kParameter, "DESC"),
                          Numbered(kParameterPrefix, p).text);
        }
    }
    return true;
}

// ---- saving -------------------------------------------------------------------------

void MachineType::Save()
{
    if (!loaded || saved)
        return;
    // Set before writing, so a second call, such as the one from the destructor, returns at once.
    saved = true;
    const bool previousMode = SetKeepInMemory(true);
    SaveMacros();
    // These keys are written whatever the changed flags say.
    keyspec::Save(*this, kGeneralSection, GENERAL, Keys(kGeneral, "HIDEASSIST"));
    keyspec::Save(*this, kGeneralSection, GENERAL, Keys(kGeneral, "LASTLOADPATH", "LASTSAVEEXT"));
    // The machine-type list page sets the database switch without marking the record changed.
    keyspec::Save(*this, kVaultraSection, VAULTRA, Keys(kVaultra, "STORE"));
    if (toolsChanged)
        SaveTools();
    if (changed)
        SaveSettings();
    SetKeepInMemory(previousMode);
}

void MachineType::SaveMacros()
{
    WriteInt(kMacroInfoSection, kCurrentMacroKey, MACROINF.CURRENT);
    // With the macro list unchanged, only LASTVAL goes back, under each macro's original section
    // number.
    if (!macrosChanged) {
        // Only the values last entered for the parameters.
        for (const FormulaMacro& macro : macros)
            for (std::size_t p = 0; p < macro.parameters.size(); ++p)
                keyspec::Save(*this, Numbered(kMacroSection, macro.section).text, macro.parameters[p],
                              Keys(kParameter, "LASTVAL"), Numbered(kParameterPrefix, p).text);
        return;
    }
    // When the list has changed, macros are renumbered 0 to n-1, and each section is deleted
    // before it is rewritten, so keys it no longer has disappear.
    WriteInt(kMacroInfoSection, kMacroCountKey, static_cast<std::int32_t>(macros.size()));
    for (std::size_t n = 0; n < macros.size(); ++n) {
        FormulaMacro& macro = macros[n];
        macro.section = static_cast<int>(n);
        const Numbered section(kMacroSection, macro.section);
        DeleteSection(section.text);
        keyspec::Save(*this, section.text, macro, AllKeys(kMacro));
        WriteInt(section.text, kParameterCountKey, static_cast<std::int32_t>(macro.parameters.size()));
        for (std::size_t p = 0; p < macro.parameters.size(); ++p)
            keyspec::Save(*this, section.text, macro.parameters[p], AllKeys(kParameter),
                          Numbered(kParameterPrefix, p).text);
    }
}

void MachineType::SaveTools()
{
    // The count includes the default tool appended at load.
    WriteInt(kInspectSection, kToolCountKey, static_cast<std::int32_t>(tools.size()));
    for (std::size_t i = 0; i < tools.size(); ++i)
        WriteString(kInspectSection, Numbered(kToolKey, i).text, tools[i].Format().c_str());
}

void MachineType::SaveSettings()
{
    keyspec::Save(*this, kGeneralSection, GENERAL, Keys(kGeneral, "TYPENAME"));
    keyspec::Save(*this, kGeneralSection, GENERAL, Keys(kGeneral, "DESCRIPTION"));
    keyspec::Save(*this, kGeneralSection, GENERAL, Keys(kGeneral, "LOADORDER", "LOADINSERTWS"));
    SaveColors();
    keyspec::Save(*this, kRenumSection, RENUM, AllKeys(kRenum));
    keyspec::Save(*this, kLoadSaveSection, LOADSAVE, AllKeys(kLoadSave));
    keyspec::Save(*this, kFileCompareSection, FILECOMPARE, AllKeys(kFileCompare));
    keyspec::Save(*this, kMachineSection, MACHINETYPE, AllKeys(kMachine));
    keyspec::Save(*this, kToolListSection, TOOLLIST, AllKeys(kToolList));
    keyspec::Save(*this, kInspectSection, INSPECT, AllKeys(kInspect));
    keyspec::Save(*this, kCncCalcSection, CNCCALC, AllKeys(kCncCalc));
    keyspec::Save(*this, kMultiChannelSection, MULTICHANNEL, Keys(kMultiChannel, "ENABLE"));
    // Patterns that were never read stay in the file as they are.
    if (MULTICHANNEL.ENABLE || multiChannelLoaded_)
        keyspec::Save(*this, kMultiChannelSection, MULTICHANNEL, Keys(kMultiChannel, "AUTOSTART", "ENDTRIG"));
}

// The section is written anew, so that rows of words removed on the colour page go.
void MachineType::SaveColors()
{
    DeleteSection(kColorSection);
    // The switches are written as 1 or 0. User rows are numbered from 0, so entry kFixedCount
    // becomes user row 0.
    WriteInt(kColorSection, "USE", GLOBALCOLORLIST.USE ? 1 : 0);
    WriteInt(kColorSection, "INBLOCK", GLOBALCOLORLIST.INBLOCK ? 1 : 0);
    WriteInt(kColorSection, "USEMODALCOLORS", GLOBALCOLORLIST.USEMODALCOLORS ? 1 : 0);
    WriteInt(kColorSection, "COUNT", static_cast<std::int32_t>(colorTable.UserCount()));
    for (std::size_t i = 0; i < ColorTable::kFixedCount; ++i)
        WriteInt(kColorSection, Numbered(kFixedColorKey, i).text, colorTable.entries[i].value);
    for (std::size_t i = ColorTable::kFixedCount; i < colorTable.entries.size(); ++i)
        WriteString(kColorSection, Numbered(kUserColorKey, i - ColorTable::kFixedCount).text,
                    colorTable.UserRow(i).c_str());
}

// ---- derived values -----------------------------------------------------------------

void MachineType::RebuildChannelDetection()
{
    channels_.reset();
    // Stays false when multi-channel is disabled, so Channels then returns null.
    channelsStale_ = MULTICHANNEL.ENABLE;
}

const ChannelDetection* MachineType::Channels() const
{
    // Built on the first call after RebuildChannelDetection, from the MULTICHANNEL fields as they
    // are at that moment; this const method changes the cached members.
    if (channelsStale_) {
        channelsStale_ = false;
        channels_ = std::make_unique<ChannelDetection>();
        BuildChannelDetection(*channels_, MULTICHANNEL.MODE, MULTICHANNEL.SYNCUSINGCHNO, MULTICHANNEL.PRGTRIG,
                              MULTICHANNEL.SYNCTRIG, MULTICHANNEL.ENDTRIG);
    }
    return channels_.get();
}

ChannelDetection* MachineType::Channels()
{
    // Calls the const version and casts the result back, which is sound because this object is not
    // const.
    return const_cast<ChannelDetection*>(std::as_const(*this).Channels());
}

std::vector<std::string> MachineType::ParseLoadExtensions(std::string_view text)
{
    std::vector<std::string> extensions;
    std::string_view list = text;
    // more records whether a comma remains before NextListItem uses up the item, so the last item
    // is still handled and the loop then ends. Skipped empty items do not count toward
    // kMaxLoadExtensions.
    bool more = !list.empty();
    while (more && extensions.size() < kMaxLoadExtensions) {
        more = list.find(',') != std::string_view::npos;
        std::string_view item = GString::NextListItem(list);
        if (!item.empty() && item.front() == '.')
            item.remove_prefix(1);
        if (item.empty())
            continue;
        // The text is cut to kMaxLoadExtensionLength before forbidden characters are removed, so a
        // result can be shorter than that. For example, ".nc" becomes "NC".
        std::string extension = GString::Upper(item.substr(0, kMaxLoadExtensionLength));
        std::erase_if(extension, [](char c) { return !AllowedInFileName(c); });
        extensions.push_back(std::move(extension));
    }
    return extensions;
}

void MachineType::RemoveFileNameForbidden(std::string& text)
{
    std::erase_if(text, [](char c) { return !AllowedInFileName(c); });
}

std::string MachineType::JoinLoadExtensions(const std::vector<std::string>& extensions)
{
    // Blank entries are skipped and the others trimmed and upper-cased: {" nc", "", "h"} gives
    // "NC,H".
    std::string joined;
    for (const std::string& extension : extensions) {
        std::string_view trimmed = GString::Trim(extension);
        if (trimmed.empty())
            continue;
        if (!joined.empty())
            joined += ',';
        joined += GString::Upper(trimmed);
    }
    return joined;
}

namespace {

// The backplot's flags taken from INSPECT, in the order the settings text lists them
// after LATHEFLIP.
struct BackplotFlag {
    const char* item;
    bool MachineType::Inspect::*field;
};
constexpr BackplotFlag kBackplotFlags[] = {
    {"DIAMETERPRG", &MachineType::Inspect::DIAPRG},
    {"DIAMETERARC", &MachineType::Inspect::DIAARC},
    {"SHOWCYCLES", &MachineType::Inspect::SHOWCYCLES},
    {"DRAWNULLARCS", &MachineType::Inspect::NULLARCS},
    {"IGNOREM6", &MachineType::Inspect::IGNORETOOLLOAD},
    {"IGNORET0", &MachineType::Inspect::IGNORETOOL0},
    {"USEUVW", &MachineType::Inspect::USEUVW},
    {"IS5AXIS", &MachineType::Inspect::IS5AXIS},
    {"USEMILI", &MachineType::Inspect::USEMILI},
};

// Units by PATHUNITS and FEEDUNITS; any other value takes the first.
constexpr const char* kPathUnits[] = {"mm", "mm/100", "mm/1000", "m", "inches", "inches/1000"};
// Out-of-range indices fall back to the first name: PATHUNITS 4 gives "inches", 9 gives "mm".
constexpr const char* kFeedUnits[] = {"mm/min", "m/min", "mm/s", "m/s", "feet/min", "inch/min", "feet/s", "inch/s"};

template <std::size_t N>
const char* UnitName(const char* const (&names)[N], std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[index] : names[0];
}

void AppendItem(std::string& text, std::string_view item, std::string_view value)
{
    text += item;
    text += '=';
    text += value;
    text += ';';
}

void AppendItem(std::string& text, std::string_view item, std::int32_t value)
{
    AppendItem(text, item, std::to_string(value));
}

// A comment character as its code, left out unless it is 1 to 127.
void AppendCharacterItem(std::string& text, std::string_view item, char c)
{
    // The unsigned cast keeps bytes above 127 out even where char is signed, and 0 means no
    // comment character. ';' is written as "COMMENTSTART=59;".
    unsigned char code = static_cast<unsigned char>(c);
    if (code >= 1 && code <= 127)
        AppendItem(text, item, code);
}

std::string WithoutSemicolons(std::string_view text)
{
    std::string result(text);
    // Each item ends with ';', so a semicolon left in the value would end it early.
    std::erase(result, ';');
    return result;
}

// Every ';' and '\' preceded by a '\', so that the value cannot end its item.
std::string Escaped(std::string_view text)
{
    std::string result;
    for (char c : text) {
        // For example, "a;b\c" becomes "a\;b\\c".
        if (c == ';' || c == '\\')
            result += '\\';
        result += c;
    }
    return result;
}

// The items of a comma list, trimmed, without empty ones.
std::string TidyList(std::string_view text)
{
    std::string tidy;
    // Uses the same comma look-ahead as ParseLoadExtensions, so the last item is kept.
    bool more = !text.empty();
    while (more) {
        more = text.find(',') != std::string_view::npos;
        std::string_view item = GString::NextListItem(text);
        if (item.empty())
            continue;
        if (!tidy.empty())
            tidy += ',';
        tidy += item;
    }
    return tidy;
}

} // namespace

void MachineType::BuildBackplotSettings()
{
    std::string text;
    // The text is a run of "ITEM=value;" pairs, beginning with "PLOTTYPE=" and the filter type.
    AppendItem(text, "PLOTTYPE", INSPECT.FILTERTYPE);
    AppendItem(text, "ARCMODE", MACHINETYPE.ARCTPYE);
    AppendItem(text, "POSITIVEX", INSPECT.AUTOX ? 1 : 0);
    AppendItem(text, "LATHEFLIP", INSPECT.LATHEFLIP);
    for (const BackplotFlag& flag : kBackplotFlags)
        AppendItem(text, flag.item, INSPECT.*flag.field ? 1 : 0);
    // The tool-change text is wrapped in single quotes and is not escaped.
    AppendItem(text, "TOOLPREFIX", "'" + MACHINETYPE.TOOLCHANGE + "'");
    AppendCharacterItem(text, "COMMENTSTART", MACHINETYPE.COMMENTSTART);
    AppendCharacterItem(text, "COMMENTEND", MACHINETYPE.COMMENTEND);
    // Left empty when tool loads are ignored; otherwise escaped, since it may hold ';'.
    AppendItem(text, "TOOLLOAD", INSPECT.IGNORETOOLLOAD ? std::string() : Escaped(MACHINETYPE.TOOLLOAD));
    AppendItem(text, "UNITS", UnitName(kPathUnits, MACHINETYPE.PATHUNITS));
    AppendItem(text, "RAPIDUNITS", UnitName(kFeedUnits, MACHINETYPE.FEEDUNITS));
    AppendItem(text, "RAPIDRATE", WithoutSemicolons(MACHINETYPE.RAPIDRATE));
    AppendItem(text, "MAPLETTER", TidyList(WithoutSemicolons(INSPECT.MAPLETTERS)));
    backplotSettings = std::move(text);
}
