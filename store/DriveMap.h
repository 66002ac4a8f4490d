#pragma once
// Paths stored by the Windows program, taken to Linux. A drive path ("D:\Data\Types") or a
// network path ("\\server\share\Types") goes through the drive map the administrator keeps
// in section DRIVEMAP of the shared settings file:
//
//   [DRIVEMAP]
//   D:              = /mnt/data
//   \\server\share  = /mnt/share
//
// Drive letters, servers and shares match without regard to case. An unmapped drive or
// share counts as missing. A relative path is taken below the installation folder, never
// below the working directory; an absolute Linux path stays as it is.

#include <optional>
#include <string>
#include <string_view>

class DriveMap {
public:
    static constexpr const char* kSection = "DRIVEMAP";

    // The Linux path of stored, normalised; nothing when it names an unmapped drive or
    // share, or is empty. mapFile is the settings file that holds the map.
    static std::optional<std::string> HostPath(std::string_view stored, const std::string& mapFile,
                                               const std::string& installFolder);
    // The same with the installation's shared settings file and folder.
    static std::optional<std::string> HostPath(std::string_view stored);
    // Where a stored path is on this machine, for opening, browsing or running it (the stored
    // text stays as it is): HostPath, each existing name as the file system spells it (letter
    // case, UTF-8). Nothing when HostPath gives nothing.
    static std::optional<std::string> OnDisk(std::string_view stored);
};
