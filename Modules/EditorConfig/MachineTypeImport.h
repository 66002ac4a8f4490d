#pragma once
// Brings the machine types of an archive (layout in MachineTypeArchive.h) into this
// installation. Everything is checked before anything is written: the archive as a whole
// (MachineTypeArchiveReader), and the names: a type whose name is taken (by a listed type or by
// a file in the types folder) gets a new one from the chooser, which must follow the name rules
// and be free too. Then the files are placed as Add places them (MachineTypeFile), the
// five-axis machines the user list lacks are added to it, and each new type is loaded through
// the normal load (migrations included). A step that fails while writing takes back every file
// written before it, so a refused or failed import leaves the installation as it was.

#include "Modules/EditorConfig/MachineTypeArchive.h"
#include "Modules/EditorConfig/MachineTypeArchiveReader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MachineType;

class MachineTypeImport {
public:
    // Asked for each taken name: the new name, or nothing to give the import up. suggestion is
    // a free name made from the old one; taken holds the names already in use.
    using NameChooser = std::function<std::optional<std::string>(
        const std::string& name, const std::string& suggestion, const std::vector<std::string>& taken)>;

    struct Imported {
        std::string archiveName;             // the name in the archive
        std::unique_ptr<MachineType> record; // loaded; its DESCRIPTION is the name it got
    };

    // existing: the types of the installation (their names and internal names are taken).
    static MachineTypeArchive::Result Run(const std::string& archivePath, const std::vector<MachineType*>& existing,
                                          const NameChooser& choose, std::vector<Imported>& imported);
    static MachineTypeArchive::Result Apply(const MachineTypeArchiveReader::Contents& contents,
                                            const std::vector<MachineType*>& existing, const NameChooser& choose,
                                            std::vector<Imported>& imported);

    // name followed by " (2)", " (3)", ... (name cut so that the whole stays within the name
    // length), the first that is not taken and has no file.
    static std::string SuggestName(const std::string& name, const std::vector<std::string>& taken);
    // A chooser that takes the new name from renames (old name -> new name, old compared
    // ignoring case) and gives up on any other taken name.
    static NameChooser FromRenames(std::vector<std::pair<std::string, std::string>> renames);

private:
    struct Planned {
        std::string name; // the name it gets
        std::string path; // its file
        const std::string* bytes = nullptr;
    };
    static MachineTypeArchive::Result Plan(const MachineTypeArchiveReader::Contents& contents,
                                           const std::vector<MachineType*>& existing, const NameChooser& choose,
                                           std::vector<Planned>& plan);
    static bool NameFree(const std::string& name, const std::vector<std::string>& taken);
    static MachineTypeArchive::Result Place(const std::vector<Planned>& plan, std::vector<std::string>& placed);
    static MachineTypeArchive::Result AddFiveAxisMachines(const std::string& lines, bool& changed,
                                                          std::optional<std::string>& previous);
    static void TakeBack(const std::vector<std::string>& placed, bool fiveAxisChanged,
                         const std::optional<std::string>& previousFiveAxis);
};
