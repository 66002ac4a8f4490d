#pragma once
// A user's settings, seeded from a read-only installation. On the user's first start (and
// later for what the installation gains) the host copies into the user's configuration root
// the machine types of the installation's Types folder (with User5Axis.cfg) and its global
// settings file. A file that exists is never overwritten, and a file seeded once is never
// seeded again, so a machine type the user removed stays removed: the names seeded are kept
// in Cfg/Seeded.lst below the configuration root.

#include <string>
#include <vector>

class UserSettingsSeed {
public:
    static constexpr const char* kSeededList = "Cfg/Seeded.lst";

    struct Folders {
        std::string installFolder;    // where the seeds come from
        std::string configRoot;       // the user's configuration root
        std::string typesFolder;      // the user's machine-type folder (MakePath("Types"))
        std::string settingsFileName; // e.g. "Cfg/VELMO.INI", below both
    };

    // Places what is missing and was never placed before; returns the files placed now
    // (relative names such as "Types/MILL.MAC"). Does nothing when the root is the
    // installation folder itself.
    static std::vector<std::string> Run(const Folders& folders);
};
