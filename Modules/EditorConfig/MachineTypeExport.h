#pragma once
// Writes machine types into one archive file (layout in MachineTypeArchive.h): each type's file
// as it is on disk (its held text flushed first), the five-axis user machines its CFG5AXIS
// names (matched by fingerprint), and the manifest. The archive is built in memory and then
// replaces the target file as a whole, so a failed export leaves no half-written file.

#include "Modules/EditorConfig/MachineTypeArchive.h"

#include <ctime>
#include <string>
#include <vector>

class MachineType;

class MachineTypeExport {
public:
    static MachineTypeArchive::Result Write(const std::vector<MachineType*>& types, const std::string& path);
    // The archive's bytes; date is the manifest's DATE.
    static MachineTypeArchive::Result Build(const std::vector<MachineType*>& types, const std::string& date,
                                            std::string& archive);
    // The lines of the five-axis user list whose machine is the one of some type's CFG5AXIS.
    static std::string FiveAxisLinesOf(const std::vector<MachineType*>& types);
    // "YYYY-MM-DD HH:MM:SS" in UTC.
    static std::string UtcDate(std::time_t when);
    // The file name of a path (after its last '/' or '\').
    static std::string FileNameOf(const std::string& path);
};
