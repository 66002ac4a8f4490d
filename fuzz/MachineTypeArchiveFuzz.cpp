// Random bytes as a machine-type archive, read the way an import reads it before it writes
// anything. Checks, on every input:
//  - a refused archive gives a problem and no contents;
//  - an accepted one keeps every limit: no more types than entries allowed, every type file
//    within the entry size, every manifest entry a plain file name, the manifest's names
//    those of the type files;
//  - the zip layer alone never gives an entry with a name the reader refuses.

#include "Modules/EditorConfig/MachineTypeArchive.h"
#include "Modules/EditorConfig/MachineTypeArchiveReader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::vector<MachineTypeArchiveReader::Entry> entries;
    if (MachineTypeArchiveReader::ReadEntries(bytes, entries).Ok()) {
        Check(entries.size() <= MachineTypeArchive::kMaxEntries);
        for (const auto& entry : entries) {
            Check(MachineTypeArchiveReader::PlainName(entry.name));
            Check(entry.bytes.size() <= MachineTypeArchive::kMaxEntryBytes);
        }
    }

    MachineTypeArchiveReader::Contents contents;
    const MachineTypeArchive::Result result = MachineTypeArchiveReader::Read(bytes, contents);
    if (!result.Ok()) {
        Check(result.problem != MachineTypeArchive::Problem::None);
        Check(contents.manifest.types.empty() && contents.typeFiles.empty() && contents.fiveAxis.empty());
        return 0;
    }
    Check(contents.manifest.format == MachineTypeArchive::kFormatVersion);
    Check(contents.typeFiles.size() == contents.manifest.types.size());
    Check(contents.manifest.types.size() <= MachineTypeArchive::kMaxEntries);
    for (std::size_t i = 0; i < contents.typeFiles.size(); ++i) {
        Check(MachineTypeArchiveReader::PlainName(contents.manifest.types[i].file));
        Check(contents.typeFiles[i].size() <= MachineTypeArchive::kMaxEntryBytes);
        std::string description;
        Check(MachineTypeArchive::ReadValue(contents.typeFiles[i], "GENERAL", "DESCRIPTION", description));
        Check(description == contents.manifest.types[i].name);
    }
    return 0;
}
