// ec-ini: reads and writes settings files from the command line with the same rules as
// the settings module (layout, quoting, locking), and shows where an installation keeps
// its settings.
//
//   ec-ini get FILE SECTION KEY [DEFAULT]    value, the file left as it is
//   ec-ini read FILE SECTION KEY [DEFAULT]   value; a missing key is written with DEFAULT
//   ec-ini set FILE SECTION KEY VALUE        write one value (quoted where needed)
//   ec-ini delete FILE SECTION               remove a section with its banner
//   ec-ini paths INSTALLFOLDER               the folders and files of an installation

#include "platform/HostEnvironment.h"
#include "platform/LogSink.h"
#include "store/IniFile.h"
#include "store/InstallPaths.h"
#include "store/MakePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: ec-ini get FILE SECTION KEY [DEFAULT]\n"
                 "       ec-ini read FILE SECTION KEY [DEFAULT]\n"
                 "       ec-ini set FILE SECTION KEY VALUE\n"
                 "       ec-ini delete FILE SECTION\n"
                 "       ec-ini paths INSTALLFOLDER\n");
    return 2;
}

int ShowPaths(const char* installFolder)
{
    // Decide as the editor installed in that folder would.
    platform::HostEnvironment::SetExecutablePath(std::string(installFolder) + "/VELMOEdit");
    char typePath[kMakePathSize];
    MakePath(typePath, "\\Types\\%s.MAC", "MILL");
    char settings[kMakePathSize];
    MakePath(settings, "%s", InstallPaths::SettingsFileName().c_str());
    std::printf("installation folder  %s\n", InstallPaths::InstallFolder().c_str());
    std::printf("product title        %s\n", InstallPaths::ProductTitle().c_str());
    std::printf("configuration root   %s\n", InstallPaths::ConfigRoot().c_str());
    std::printf("global settings      %s\n", settings);
    std::printf("machine type MILL    %s\n", typePath);
    std::printf("templates            %s\n", InstallPaths::BelowInstallFolder("\\Templates\\*.typ").c_str());
    return 0;
}

// The module keeps a dropped write to itself; the tool says so and fails.
int Landed(const IniFile& ini, const char* path)
{
    if (ini.LastWriteLanded())
        return 0;
    std::fprintf(stderr, "ec-ini: %s was not written: %s\n", path,
                 ini.LastWriteError() == EBUSY ? "another program holds it"
                                               : std::strerror(ini.LastWriteError()));
    return 1;
}

void LogToStandardError(std::string_view line, void*)
{
    std::fprintf(stderr, "ec-ini: %.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    platform::LogSink::Set(&LogToStandardError);
    std::string command = argv[1];
    char value[IniFile::kGrowableReadLimit + 1];
    if ((command == "get" || command == "read") && (argc == 5 || argc == 6)) {
        const char* fallback = argc == 6 ? argv[5] : "";
        if (command == "get") {
            ReadIniValue(argv[3], argv[4], fallback, value, sizeof value, argv[2]);
        } else {
            IniFile ini(argv[2]);
            ini.ReadString(argv[3], argv[4], fallback, value, sizeof value);
        }
        std::printf("%s\n", value);
        return 0;
    }
    if (command == "set" && argc == 6) {
        IniFile ini(argv[2]);
        if (ini.IsReadOnly()) {
            std::fprintf(stderr, "ec-ini: %s cannot be written\n", argv[2]);
            return 1;
        }
        ini.WriteString(argv[3], argv[4], argv[5]);
        return Landed(ini, argv[2]);
    }
    if (command == "delete" && argc == 4) {
        IniFile ini(argv[2]);
        ini.DeleteSection(argv[3]);
        return Landed(ini, argv[2]);
    }
    if (command == "paths" && argc == 3)
        return ShowPaths(argv[2]);
    return Usage();
}
