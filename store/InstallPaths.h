#pragma once
// The folders every settings path is built from, decided once per process.
//
// The installation folder is the folder of the host executable. The host's file name
// gives the product title (the name of the per-user settings folder) and the name of the
// global settings file. The configuration root is the installation folder (settings
// shared by all users), a per-user folder below the application-data folder, or a folder
// the administrator names in the shared settings file (INIFILEVERSION/PATHCFG).

#include <string>
#include <string_view>

class InstallPaths {
public:
    // The host executable's folder, normalised.
    static std::string InstallFolder();
    // Empty when the host is not recognised; the root is then the installation folder.
    static std::string ProductTitle();
    // Relative name of the global settings file, e.g. "Cfg/VELMO.INI".
    static std::string SettingsFileName();
    // The folder MakePath builds on. The first call decides it and may create the shared
    // settings file, the per-user folder or the administrator's settings file.
    static std::string ConfigRoot();

    // The user's own folder "<application data>/VELMO Integration/<title>" (created when
    // missing), whether or not it is the configuration root; empty without a title or an
    // application-data folder. The host keeps its log there.
    static std::string PerUserFolder();

    // relative joined below the installation folder ("\Templates\*.typ", "\Samples").
    static std::string BelowInstallFolder(std::string_view relative);

    // The writability test of a settings file: an existing file is read whole and written
    // back unchanged (clearing its read-only attribute when that is what stops the write);
    // a missing or empty file gets the initial text (its folder is created first).
    static bool IsSettingsFileWritable(std::string_view path);
    // With on, that test leaves no trace where it had to make something: a missing file and
    // the folders made for it are removed again, an empty file is emptied again, so that the
    // settings reach the disk only with their first save (IniFile::HoldFillIns makes the file
    // with the same initial text then). A host that writes nothing unless the user saves
    // asks for it before its first path; Reset turns it off.
    static void SetWritabilityTestLeavesNoTrace(bool on);

    // Forgets every decision, so that the next call decides anew (for tests).
    static void Reset();
};
