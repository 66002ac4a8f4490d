/*
 * Turns machine-type archive commands into exit codes and stderr messages. Export resolves each
 * requested name to a record of the settings, writes the chosen records to the file and lists
 * them. Import hands the file, the existing records and the renames to the import, then reports
 * each imported type. Each command returns 0 on success; on any refusal Refused prints the
 * description of the problem and the command returns 1.
 */
#include "host/HostArchiveCommands.h"

#include "Modules/EditorConfig/MachineTypeExport.h"
#include "Modules/EditorConfig/MachineTypeImport.h"
#include "store/MachineType.h"
#include "support/GString.h"

#include <cstdio>

namespace {

std::vector<MachineType*> TypesOf(const EcSettings& settings)
{
    return std::vector<MachineType*>(settings.machineTypes, settings.machineTypes + settings.machineTypeCount);
}

int Refused(const MachineTypeArchive::Result& result)
{
    std::fprintf(stderr, "VELMOEdit: %s\n", MachineTypeArchive::Describe(result).c_str());
    return 1;
}

} // namespace

int HostArchiveCommands::Export(const EcSettings& settings, const std::vector<std::string>& names,
                                const std::string& file)
{
    std::vector<MachineType*> chosen;
    for (const std::string& name : names) {
        MachineType* found = nullptr;
        // The loop does not stop at a match, so when several descriptions equal the name
        // regardless of case, the last one wins. A name given twice adds the same record twice.
        for (MachineType* type : TypesOf(settings))
            if (GString::EqualNoCase(type->GENERAL.DESCRIPTION, name))
                found = type;
        if (!found)
            return Refused(MachineTypeArchive::Refuse(MachineTypeArchive::Problem::UnknownType, name));
        chosen.push_back(found);
    }
    if (const MachineTypeArchive::Result result = MachineTypeExport::Write(chosen, file); !result.Ok())
        return Refused(result);
    for (const MachineType* type : chosen)
        std::fprintf(stderr, "VELMOEdit: machine type \"%s\" exported\n", type->GENERAL.DESCRIPTION.c_str());
    std::fprintf(stderr, "VELMOEdit: %zu machine types written to %s\n", chosen.size(), file.c_str());
    return 0;
}

int HostArchiveCommands::Import(const EcSettings& settings, const std::string& file,
                                const std::vector<std::pair<std::string, std::string>>& renames)
{
    std::vector<MachineTypeImport::Imported> imported;
    const MachineTypeArchive::Result result =
        MachineTypeImport::Run(file, TypesOf(settings), MachineTypeImport::FromRenames(renames), imported);
    if (!result.Ok()) {
        // Cancelled means an archived name collides with an existing type; detail holds that name,
        // so the hint shows the --rename form before the general description.
        if (result.problem == MachineTypeArchive::Problem::Cancelled)
            std::fprintf(stderr, "VELMOEdit: the machine type \"%s\" exists already; give it a new name with "
                                 "--rename \"%s=NEW NAME\"\n", result.detail.c_str(), result.detail.c_str());
        return Refused(result);
    }
    for (const MachineTypeImport::Imported& type : imported) {
        const std::string& name = type.record->GENERAL.DESCRIPTION;
        // A renamed type keeps its archive name in archiveName, so the two names differ only when
        // a rename took effect.
        if (name == type.archiveName)
            std::fprintf(stderr, "VELMOEdit: machine type \"%s\" imported\n", name.c_str());
        else
            std::fprintf(stderr, "VELMOEdit: machine type \"%s\" imported as \"%s\"\n", type.archiveName.c_str(),
                         name.c_str());
    }
    return 0; // the records save themselves as they are released
}
