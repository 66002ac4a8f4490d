/*
 * Imports the types of a machine-type archive in separate phases, and nothing touches disk until
 * every name is settled. Run reads and checks the archive; Apply plans a free name for each
 * manifest type, asking the chooser when a name is taken. It then places each type file and merges
 * the archive's five-axis machines into the user list. When a write fails, TakeBack deletes the
 * placed files and restores the earlier list. Only after all writes succeed is each placed file
 * opened as a MachineType and given its new description and a unique internal name where needed.
 */
#include "Modules/EditorConfig/MachineTypeImport.h"

#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/MachineTypeName.h"
#include "Modules/EditorConfig/Mch5AxisListFiles.h"
#include "platform/FileSystem.h"
#include "store/MachineType.h"
#include "support/GString.h"

#include <algorithm>

namespace {

using platform::FileSystem;
using Archive = MachineTypeArchive;
using Problem = MachineTypeArchive::Problem;
using Result = MachineTypeArchive::Result;

constexpr char kGeneral[] = "GENERAL";
// Suggestions try the numbers 2 through 999.
constexpr int kMaxSuggestions = 1000;

// Compares the first 32 characters of every other type's TYPENAME with this one's, ignoring case;
// the address test skips the type itself.
bool InternalNameTaken(const std::vector<MachineType*>& types, const MachineType& type)
{
    for (const MachineType* other : types)
        if (other != &type && GString::EqualNoCase(other->GENERAL.TYPENAME.substr(0, 32), type.GENERAL.TYPENAME))
            return true;
    return false;
}

} // namespace

bool MachineTypeImport::NameFree(const std::string& name, const std::vector<std::string>& taken)
{
    // A name is free only when no taken name matches it and no file is at its upper-cased path.
    return !MachineTypeName::Contains(taken, name) && !FileSystem::Exists(MachineTypeFile::PathOf(name));
}

std::string MachineTypeImport::SuggestName(const std::string& name, const std::vector<std::string>& taken)
{
    // For "Mill" the first candidate is "Mill (2)", then "Mill (3)". The name is cut to leave room
    // for the suffix within kMaxLength, and the result is empty when all 998 candidates are taken.
    for (int number = 2; number < kMaxSuggestions; ++number) {
        const std::string suffix = " (" + std::to_string(number) + ")";
        const std::size_t room = MachineTypeName::kMaxLength - suffix.size();
        const std::string candidate = MachineTypeName::Trimmed(name.substr(0, room)) + suffix;
        if (NameFree(candidate, taken))
            return candidate;
    }
    return {};
}

MachineTypeImport::NameChooser MachineTypeImport::FromRenames(std::vector<std::pair<std::string, std::string>> renames)
{
    // The first rename whose source equals the name ignoring case wins; the suggestion and taken
    // list are ignored, and no match ends the import as cancelled.
    return [renames = std::move(renames)](const std::string& name, const std::string&,
                                          const std::vector<std::string>&) -> std::optional<std::string> {
        for (const auto& [from, to] : renames)
            if (GString::EqualNoCase(from, name))
                return to;
        return std::nullopt;
    };
}

Result MachineTypeImport::Plan(const MachineTypeArchiveReader::Contents& contents,
                               const std::vector<MachineType*>& existing, const NameChooser& choose,
                               std::vector<Planned>& plan)
{
    // Existing and imported types together may number at most 256.
    if (existing.size() + contents.manifest.types.size() > 256)
        return Archive::Refuse(Problem::TooManyEntries, std::to_string(contents.manifest.types.size()));
    // Taken grows with every planned name, so two archive types cannot get the same name.
    std::vector<std::string> taken = MachineTypeName::NamesOf(existing);
    for (std::size_t i = 0; i < contents.manifest.types.size(); ++i) {
        const std::string& original = contents.manifest.types[i].name;
        std::string name = original;
        if (!NameFree(name, taken)) {
            std::optional<std::string> chosen;
            if (choose)
                chosen = choose(original, SuggestName(original, taken), taken);
            if (!chosen)
                return Archive::Refuse(choose ? Problem::Cancelled : Problem::NameTaken, original);
            const std::optional<std::string> checked = MachineTypeName::Checked(*chosen);
            if (!checked)
                return Archive::Refuse(Problem::NameRefused, *chosen);
            if (!NameFree(*checked, taken))
                return Archive::Refuse(Problem::NameTaken, *checked);
            // The Checked form of the chosen name is used, and it was tested for being free.
            name = *checked;
        }
        taken.push_back(name);
        // bytes points into contents.typeFiles by manifest index, so contents must outlive the
        // plan.
        plan.push_back({name, MachineTypeFile::PathOf(name), &contents.typeFiles[i]});
    }
    return {};
}

Result MachineTypeImport::Place(const std::vector<Planned>& plan, std::vector<std::string>& placed)
{
    for (const Planned& type : plan) {
        const std::string folder = FileSystem::FolderOf(type.path);
        FileSystem::CreateDirectories(folder);
        // The archive's bytes become a file first, which is then copied into place like a
        // template that Add starts from.
        const std::string staged = FileSystem::CreateTemporaryFile(folder, "import");
        // Each step runs only when the one before it succeeded; the temporary file is deleted
        // either way.
        const bool written = !staged.empty() && FileSystem::ReplaceAtomically(staged, *type.bytes) &&
                             MachineTypeFile::CopyOver(staged, type.path);
        if (!staged.empty())
            FileSystem::Delete(staged);
        if (!written) {
            // Plan found no file at this path, so a file there now came from this copy and is
            // listed for TakeBack.
            if (FileSystem::Exists(type.path))
                placed.push_back(type.path);
            return Archive::Refuse(Problem::CannotWrite, type.path);
        }
        placed.push_back(type.path);
    }
    return {};
}

Result MachineTypeImport::AddFiveAxisMachines(const std::string& lines, bool& changed,
                                               std::optional<std::string>& previous)
{
    changed = false;
    Mch5AxisList list;
    // Fill5AxisList returns how many user records lead the list; new machines are inserted after
    // them, and userCount grows so duplicates within lines are skipped too.
    int userCount = Fill5AxisList(list, Mch5Axis{});
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        end = end == std::string::npos ? lines.size() : end + 1;
        auto machine = std::make_unique<Mch5Axis>();
        if (machine->FromString(std::string_view(lines).substr(start, end - start), false)) {
            bool known = false;
            for (int i = 0; i < userCount && !known; ++i)
                known = list.Record(i) && list.Record(i)->fingerprint == machine->fingerprint;
            if (!known) {
                std::string text = machine->name;
                list.Insert(userCount++, std::move(text), std::move(machine));
                changed = true;
            }
        }
        start = end;
    }
    if (!changed)
        return {};
    std::string content;
    // The earlier list is saved before it is overwritten, so TakeBack can restore it; previous
    // stays empty when the list cannot be read.
    if (FileSystem::ReadWhole(Mch5AxisUserListPath(), content) == platform::ReadStatus::Ok)
        previous = std::move(content);
    if (!Save5AxisUserList(list, userCount))
        return Archive::Refuse(Problem::CannotWrite, Mch5AxisUserListPath());
    return {};
}

void MachineTypeImport::TakeBack(const std::vector<std::string>& placed, bool fiveAxisChanged,
                                 const std::optional<std::string>& previousFiveAxis)
{
    for (const std::string& path : placed)
        FileSystem::Delete(path);
    // Without a five-axis change only the placed files are deleted; the list is restored, or
    // deleted when there was none before.
    if (!fiveAxisChanged)
        return;
    if (previousFiveAxis)
        FileSystem::ReplaceAtomically(Mch5AxisUserListPath(), *previousFiveAxis);
    else
        FileSystem::Delete(Mch5AxisUserListPath());
}

Result MachineTypeImport::Apply(const MachineTypeArchiveReader::Contents& contents,
                                const std::vector<MachineType*>& existing, const NameChooser& choose,
                                std::vector<Imported>& imported)
{
    imported.clear();
    std::vector<Planned> plan;
    if (Result planned = Plan(contents, existing, choose, plan); !planned.Ok())
        return planned;

    std::vector<std::string> placed;
    bool fiveAxisChanged = false;
    std::optional<std::string> previousFiveAxis;
    Result written = Place(plan, placed);
    if (written.Ok())
        written = AddFiveAxisMachines(contents.fiveAxis, fiveAxisChanged, previousFiveAxis);
    if (!written.Ok()) {
        TakeBack(placed, fiveAxisChanged, previousFiveAxis);
        return written;
    }

    // all grows with each record, so internal names stay unique among imported types as well as
    // existing ones.
    std::vector<MachineType*> all = existing;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const std::string& original = contents.manifest.types[i].name;
        auto record = std::make_unique<MachineType>();
        record->Open(plan[i].path.c_str());
        // TYPENAME is read from the file before InternalNameTaken compares it.
        record->GENERAL.TYPENAME = record->ReadString(kGeneral, "TYPENAME");
        if (plan[i].name != original)
            record->WriteString(kGeneral, "DESCRIPTION", plan[i].name.c_str());
        // Internal names stay unique in the installation, as Add keeps them.
        if (InternalNameTaken(all, *record))
            record->WriteString(kGeneral, "TYPENAME", MachineTypeName::UniqueInternalName(all).c_str());
        // Load runs after the writes so the record reflects the new DESCRIPTION and TYPENAME;
        // changed is set only for renamed types.
        record->Load();
        record->changed = plan[i].name != original;
        all.push_back(record.get());
        imported.push_back({original, std::move(record)});
    }
    return {};
}

Result MachineTypeImport::Run(const std::string& archivePath, const std::vector<MachineType*>& existing,
                              const NameChooser& choose, std::vector<Imported>& imported)
{
    // Cleared first, so a refusal while reading leaves no records from an earlier call.
    imported.clear();
    MachineTypeArchiveReader::Contents contents;
    if (Result read = MachineTypeArchiveReader::ReadFile(archivePath, contents); !read.Ok())
        return read;
    return Apply(contents, existing, choose, imported);
}
