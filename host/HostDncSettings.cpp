/*
 * Keeps the DNC settings block in step with its own settings file. The two tables pair each
 * section and key with a member of EcDncSettings, and Load and Save walk them, then the ten column
 * flags and the reset-errors number, in the same order. The constructor opens the file and loads
 * at once. PrepareSetup counts each setup shown and reloads, so changes made to the file in the
 * meantime are picked up. Load and Save each switch the file to keep-in-memory for their batch and
 * restore the caller's mode afterwards.
 */
#include "host/HostDncSettings.h"

#include "store/MakePath.h"

#include <cstdio>
#include <string>

namespace {

// One row of a table: the file's section and key, and a pointer to the field it fills. Field is
// the field's type, which is why the 32-bit flags and the one-byte flags need separate tables.
template <typename Field>
struct FieldKey {
    const char* section;
    const char* key;
    Field EcDncSettings::*field;
};

constexpr FieldKey<std::int32_t> kClientFlags[] = {
    {"CLIENT", "SHOWMANUAL", &EcDncSettings::showManual},
    {"CLIENT", "SHOWTERMINAL", &EcDncSettings::showTerminal},
    {"CLIENT", "SHOWLOG", &EcDncSettings::showLog},
    {"CLIENT", "SHOWFEEDSPEED", &EcDncSettings::showFeedSpeed},
    {"CLIENT", "SHOWSYSTEMLOG", &EcDncSettings::showSystemLog},
    {"CLIENT", "SHOWDEBUG", &EcDncSettings::showDebug},
    {"CLIENT", "PROGRESSVIEW", &EcDncSettings::progressView},
    {"CLIENT", "SHOWMESSENGER", &EcDncSettings::showMessenger},
};

constexpr FieldKey<std::uint8_t> kByteFlags[] = {
    {"CLIENT", "ALLOWPORTRESTART", &EcDncSettings::allowPortRestart},
    {"CLIENT", "LOCALSERVERONLY", &EcDncSettings::localServerOnly},
    {"CLIENT", "SHOWLINKS", &EcDncSettings::showLinks},
    {"CLIENT", "DBLCLICKOPENSLINKS", &EcDncSettings::doubleClickOpensLinks},
    {"CLIENT", "DBLCLICKCONFIGPORTS", &EcDncSettings::doubleClickConfiguresPorts},
    {"CLIENT", "SHOWALLFILES", &EcDncSettings::showAllFiles},
    {"CLIENT", "HIDESENDRECEIVE", &EcDncSettings::hideSendReceive},
    {"CLIENT", "ALWAYSOPENROOT", &EcDncSettings::alwaysOpenRootFolder},
    {"CLIENT", "KEEPFILEDIALOG", &EcDncSettings::keepFileDialogOpen},
    {"CLIENT", "ALLOWLOCALFILES", &EcDncSettings::allowLocalFiles},
    {"CLIENT", "USEDBLOGINS", &EcDncSettings::useDatabaseLogins},
    {"CLIENT", "DBPORTSONLY", &EcDncSettings::databasePortsOnly},
    {"PORTLIST", "STATECOLOURS", &EcDncSettings::showStateColours},
    {"PORTLIST", "PROGRESSBACKGROUND", &EcDncSettings::showProgressBackground},
    {"PORTLIST", "DRAGDROPGROUPS", &EcDncSettings::dragDropBetweenGroups},
    {"PORTLIST", "GROUPSFULLSCREEN", &EcDncSettings::groupsInFullScreen},
    {"PORTLIST", "GROUPSDOCKED", &EcDncSettings::groupsWhenDocked},
    {"PORTLIST", "COLLAPSEGROUPS", &EcDncSettings::collapseGroupsAtStart},
};

constexpr char kPortList[] = "PORTLIST";
constexpr char kResetErrors[] = "RESETERRORS";

// Column 0 gives SHOWCOL01 and column 9 gives SHOWCOL10: the key is one-based while showColumn is
// zero-based.
std::string ColumnKey(int column)
{
    char key[16];
    std::snprintf(key, sizeof key, "SHOWCOL%02d", column + 1);
    return key;
}

} // namespace

HostDncSettings::HostDncSettings(bool holdFillIns)
{
    const std::string path = MakePath("Cfg\\DNC.INI");
    // Set before Open and Load, so the first reads already follow it.
    settings.HoldFillIns(holdFillIns);
    settings.Open(path.c_str());
    Load();
}

bool HostDncSettings::Load()
{
    const bool previous = settings.SetKeepInMemory(true);
    for (const auto& flag : kClientFlags)
        this->*flag.field = settings.ReadBool(flag.section, flag.key, this->*flag.field != 0) ? 1 : 0;
    for (const auto& flag : kByteFlags)
        this->*flag.field = settings.ReadBool(flag.section, flag.key, this->*flag.field != 0) ? 1 : 0;
    for (int column = 0; column < 10; ++column)
        showColumn[column] = settings.ReadBool(kPortList, ColumnKey(column).c_str(), showColumn[column] != 0) ? 1 : 0;
    // Bounded to 0 to 100000000 by the read, with the present value as the default.
    resetErrorsSeconds = settings.ReadInt(kPortList, kResetErrors, resetErrorsSeconds, 0, 100000000);
    settings.SetKeepInMemory(previous);
    return true;
}

bool HostDncSettings::Save()
{
    const bool previous = settings.SetKeepInMemory(true);
    for (const auto& flag : kClientFlags)
        settings.WriteBool(flag.section, flag.key, this->*flag.field != 0);
    for (const auto& flag : kByteFlags)
        settings.WriteBool(flag.section, flag.key, this->*flag.field != 0);
    for (int column = 0; column < 10; ++column)
        settings.WriteBool(kPortList, ColumnKey(column).c_str(), showColumn[column] != 0);
    settings.WriteInt(kPortList, kResetErrors, resetErrorsSeconds);
    settings.SetKeepInMemory(previous);
    return true;
}

void HostDncSettings::PrepareSetup()
{
    ++prepared_;
    Load();
}
