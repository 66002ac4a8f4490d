/*
 * Builds a machine-type archive in memory and writes it out whole. Build flushes each MachineType
 * and reads its file back from disk. It derives that type's manifest line from the file's own
 * GENERAL values, so the reader's checks hold. It then adds the manifest and, when any lines
 * match, the five-axis entry. The zip is written into a growable libzip buffer source that is kept
 * alive past zip_close and read back into a string. Write stamps the current UTC time as the
 * manifest date and atomically replaces the target with the result.
 */
#include "Modules/EditorConfig/MachineTypeExport.h"

#include "Modules/EditorConfig/Mch5Axis.h"
#include "Modules/EditorConfig/Mch5AxisListFiles.h"
#include "platform/FileSystem.h"
#include "store/MachineType.h"
#include "support/ParseInteger.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

using Archive = MachineTypeArchive;
using Problem = MachineTypeArchive::Problem;
using Result = MachineTypeArchive::Result;

// Regular file with mode rw-r--r--. Shifted into the upper 16 bits of the attributes, it reads
// back as a regular file in the reader.
constexpr std::uint32_t kRegularFileMode = 0100644;

struct ZipDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// Adds name with a copy of bytes (the archive keeps the data until it is closed).
bool AddEntry(zip_t* archive, const std::string& name, const std::string& bytes, std::time_t when)
{
    // With freep 0 the source points at bytes, which must stay alive until zip_close; Build's
    // files vector outlives the close.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW);
    // A source that zip_file_add did not take is still this function's to free; once added, the
    // archive owns it.
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    // Failures to set attributes or mtime are not checked and do not stop the export.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     kRegularFileMode << 16);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), when, 0);
    return true;
}

// Finds the size by seeking to the end, then reads everything from the start. For a 1200-byte
// archive, tell gives 1200 and the single read must return all 1200 bytes.
bool ReadSource(zip_source_t* source, std::string& bytes)
{
    if (zip_source_open(source) != 0)
        return false;
    bool ok = zip_source_seek(source, 0, SEEK_END) == 0;
    const zip_int64_t size = ok ? zip_source_tell(source) : -1;
    ok = ok && size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = zip_source_read(source, bytes.data(), bytes.size()) == size;
    }
    // Reached on every path after a successful open, so the source is always closed again.
    zip_source_close(source);
    return ok;
}

std::string GeneralValue(const std::string& file, std::string_view key)
{
    std::string value;
    Archive::ReadValue(file, "GENERAL", key, value);
    return value;
}

} // namespace

// For example, "C:\Types\A.MAC" gives "A.MAC"; a path with no separator is returned whole.
std::string MachineTypeExport::FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string MachineTypeExport::UtcDate(std::time_t when)
{
    std::tm parts{};
    // gmtime_r breaks the time down in UTC. The 19-character result plus its terminator fits the
    // 32-byte buffer; time 0 gives "1970-01-01 00:00:00".
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string MachineTypeExport::FiveAxisLinesOf(const std::vector<MachineType*>& types)
{
    // Fingerprints of each type's CFG5AXIS that parses; types whose value does not parse add
    // nothing.
    std::vector<std::uint32_t> wanted;
    for (const MachineType* type : types) {
        Mch5Axis machine;
        if (machine.FromString(type->INSPECT.CFG5AXIS, false))
            wanted.push_back(machine.fingerprint);
    }
    std::string list;
    // When the user list cannot be read, the result is empty and Build adds no five-axis entry.
    if (platform::FileSystem::ReadWhole(Mch5AxisUserListPath(), list) != platform::ReadStatus::Ok)
        return {};
    std::string lines;
    std::vector<std::uint32_t> taken;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        // Each line keeps its '\n'; a last line without one runs to the end of the list.
        end = end == std::string::npos ? list.size() : end + 1;
        const std::string_view line(list.data() + start, end - start);
        Mch5Axis machine;
        if (machine.FromString(line, false) &&
            std::find(wanted.begin(), wanted.end(), machine.fingerprint) != wanted.end() &&
            std::find(taken.begin(), taken.end(), machine.fingerprint) == taken.end()) {
            taken.push_back(machine.fingerprint);
            lines += machine.ToString();
            lines += "\r\n";
        }
        start = end;
    }
    return lines;
}

Result MachineTypeExport::Build(const std::vector<MachineType*>& types, const std::string& date, std::string& archive)
{
    // One modification time is used for every entry.
    const std::time_t now = std::time(nullptr);
    Archive::Manifest manifest;
    manifest.date = date;
    std::vector<std::pair<std::string, std::string>> files; // entry name, bytes
    for (MachineType* type : types) {
        // Flushing first makes the file on disk hold the type's current text before it is read.
        type->Flush();
        std::string bytes;
        if (platform::FileSystem::ReadWhole(type->Path(), bytes) != platform::ReadStatus::Ok)
            return Archive::Refuse(Problem::CannotRead, type->Path());
        const std::string name = FileNameOf(type->Path());
        // The manifest describes the file as it is: a name changed in this session but not yet
        // saved is not in the file, and the reader checks the file against the manifest.
        manifest.types.push_back({GeneralValue(bytes, "DESCRIPTION"), name,
                                  ParseInteger(GeneralValue(bytes, "VERSION")), GeneralValue(bytes, "LANGUAGE")});
        files.emplace_back(name, std::move(bytes));
    }
    // The manifest follows the type files; the five-axis entry is added only when some line
    // matched.
    files.emplace_back(std::string(Archive::kManifestEntry), Archive::ManifestText(manifest));
    if (std::string fiveAxis = FiveAxisLinesOf(types); !fiveAxis.empty())
        files.emplace_back(std::string(Archive::kFiveAxisEntry), std::move(fiveAxis));

    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFreer> source(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!source)
        return Archive::Refuse(Problem::CannotWrite);
    // An extra reference keeps the buffer alive after zip_close; the unique_ptr drops that
    // reference when Build returns.
    zip_source_keep(source.get()); // the bytes are read back after the archive is closed
    zip_error_init(&error);
    // ZIP_TRUNCATE starts an empty archive in the empty buffer.
    std::unique_ptr<zip_t, ZipDiscarder> zip(zip_open_from_source(source.get(), ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source.get()); // drop the reference taken for the archive
        return Archive::Refuse(Problem::CannotWrite);
    }
    for (const auto& [name, bytes] : files)
        if (!AddEntry(zip.get(), name, bytes, now))
            return Archive::Refuse(Problem::CannotWrite, name);
    if (zip_close(zip.get()) != 0)
        return Archive::Refuse(Problem::CannotWrite);
    // A successful zip_close has already freed the archive, so the pointer is released rather than
    // discarded.
    zip.release();
    if (!ReadSource(source.get(), archive))
        return Archive::Refuse(Problem::CannotWrite);
    return {};
}

// Nothing is written to path unless Build succeeded in full.
Result MachineTypeExport::Write(const std::vector<MachineType*>& types, const std::string& path)
{
    std::string archive;
    if (Result built = Build(types, UtcDate(std::time(nullptr)), archive); !built.Ok())
        return built;
    if (!platform::FileSystem::ReplaceAtomically(path, archive))
        return Archive::Refuse(Problem::CannotWrite, path);
    return {};
}
