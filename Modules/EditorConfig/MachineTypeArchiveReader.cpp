/*
 * Reads a machine-type archive held in memory through libzip and turns it into checked Contents.
 * ReadEntries opens the bytes as a read-only zip and walks every entry, refusing bad names,
 * duplicates, special kinds, encryption, unknown compression and oversized claims. It then reads
 * each entry's bytes, so a partly broken archive yields nothing. Match works on that entry list:
 * it parses the manifest, checks every type file against its manifest line, refuses any entry the
 * manifest does not account for, and then copies the bytes into Contents. Read runs the two in
 * that order and empties contents on any refusal; ReadFile bounds the file size before reading it.
 */
#include "Modules/EditorConfig/MachineTypeArchiveReader.h"

#include "Modules/EditorConfig/MachineTypeName.h"
#include "platform/FileSystem.h"
#include "support/GString.h"
#include "support/ParseInteger.h"

#include <zip.h>

#include <memory>

namespace {

using Archive = MachineTypeArchive;
using Problem = MachineTypeArchive::Problem;
using Result = MachineTypeArchive::Result;

// Unix file-type bits of a mode and the regular-file kind among them.
constexpr std::uint32_t kFileTypeMask = 0170000;
constexpr std::uint32_t kRegularFile = 0100000;
// Smallest possible zip end-of-central-directory record.
constexpr std::size_t kEndRecordSize = 22;

struct ZipCloser {
    // zip_discard frees the archive without writing anything back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipPointer = std::unique_ptr<zip_t, ZipCloser>;
using ZipFilePointer = std::unique_ptr<zip_file_t, ZipFileCloser>;

ZipPointer OpenArchive(std::string_view bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0 the source does not own the bytes, so the caller's buffer must outlive the
    // archive; ReadEntries keeps it alive for as long as the ZipPointer exists.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return nullptr;
    zip_error_init(&error);
    // ZIP_CHECKCONS makes the open itself refuse an archive whose central directory and local
    // headers disagree.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!archive)
        zip_source_free(source); // the archive owns the source only once it opened
    return ZipPointer(archive);
}

// A link, a folder or a device carries its kind in the Unix mode of the external attributes;
// a regular file carries the regular kind or none at all.
bool IsSpecialEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // An entry whose attributes cannot be read counts as special and is refused.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;
    // The Unix mode sits in the upper 16 bits. For example, a symlink with mode 0120777 gives kind
    // 0120000 and counts as special. An entry written without a Unix mode gives kind 0 and counts
    // as a file.
    const std::uint32_t kind = (attributes >> 16) & kFileTypeMask;
    return kind != 0 && kind != kRegularFile;
}

Result ReadEntryBytes(zip_t* archive, zip_uint64_t index, std::uint64_t size, std::string& bytes)
{
    // The handle decompresses as it reads, so the sizes below are uncompressed sizes.
    ZipFilePointer file(zip_fopen_index(archive, index, 0));
    if (!file)
        return Archive::Refuse(Problem::Damaged);
    // One byte more than claimed shows an entry that gives more than it says.
    bytes.resize(static_cast<std::size_t>(size) + 1);
    std::uint64_t got = 0;
    // Reads until the buffer of size+1 is full or the entry ends. A claimed size of 10 that gives
    // 11 bytes, or only 9, ends with got different from 10.
    while (got < bytes.size()) {
        const zip_int64_t read = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
        if (read < 0)
            return Archive::Refuse(Problem::Damaged);
        if (read == 0)
            break;
        got += static_cast<std::uint64_t>(read);
    }
    if (got != size)
        return Archive::Refuse(Problem::Damaged);
    // Drops the spare byte once the count matched exactly.
    bytes.resize(static_cast<std::size_t>(size));
    // Closing checks the data against its CRC.
    if (zip_fclose(file.release()) != 0)
        return Archive::Refuse(Problem::Damaged);
    return {};
}

// Exact, case-sensitive lookup; ReadEntries already refused names equal ignoring case, so at most
// one entry can match.
const MachineTypeArchiveReader::Entry* Find(const std::vector<MachineTypeArchiveReader::Entry>& entries,
                                            std::string_view name)
{
    for (const auto& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// The result of ReadValue is not looked at; the value is whatever it leaves in a string that
// starts empty.
std::string GeneralValue(const std::string& file, std::string_view key)
{
    std::string value;
    Archive::ReadValue(file, "GENERAL", key, value);
    return value;
}

} // namespace

bool MachineTypeArchiveReader::PlainName(std::string_view name)
{
    // Besides the character rules: no empty name, no "." or "..", and at most 255 characters.
    if (name.empty() || name == "." || name == ".." || name.size() > 255)
        return false;
    for (char c : name)
        if (!MachineTypeName::Allowed(static_cast<unsigned char>(c)))
            return false; // also every '/' and '\': no folder, no absolute name, no ".." step
    return true;
}

Result MachineTypeArchiveReader::ReadEntries(std::string_view bytes, std::vector<Entry>& entries)
{
    // Starts from an empty list; on a refusal, the entries read before the refused one stay in it.
    entries.clear();
    // The zip library takes an empty file for an empty archive; an archive has at least its
    // end record.
    if (bytes.size() < kEndRecordSize)
        return Archive::Refuse(Problem::Damaged);
    const ZipPointer archive = OpenArchive(bytes);
    if (!archive)
        return Archive::Refuse(Problem::Damaged);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0)
        return Archive::Refuse(Problem::Damaged);
    // The entry count is checked before any entry is examined.
    if (static_cast<std::uint64_t>(count) > Archive::kMaxEntries)
        return Archive::Refuse(Problem::TooManyEntries, std::to_string(count));

    // Running sum of claimed sizes, checked against the archive-wide limit after each entry.
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // ZIP_FL_ENC_RAW gives the stored name bytes unconverted, so the name rules apply to
        // exactly what the archive holds.
        if (zip_stat_index(archive.get(), index, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE))
            return Archive::Refuse(Problem::Damaged);
        const std::string name = stat.name;
        if (!PlainName(name))
            return Archive::Refuse(Problem::EntryName, name);
        // A second name equal to an earlier one ignoring case is refused, for example "a.mac"
        // after "A.MAC".
        for (const Entry& seen : entries)
            if (GString::EqualNoCase(seen.name, name))
                return Archive::Refuse(Problem::EntryName, name);
        if (IsSpecialEntry(archive.get(), index))
            return Archive::Refuse(Problem::EntryLink, name);
        // Encryption and compression are checked only when libzip reports them as valid.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return Archive::Refuse(Problem::EntryUnsupported, name);
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE &&
            stat.comp_method != ZIP_CM_DEFLATE)
            return Archive::Refuse(Problem::EntryUnsupported, name);
        total += stat.size;
        // The claimed size is checked before reading; ReadEntryBytes then confirms the entry
        // really gives that many bytes.
        if (stat.size > Archive::kMaxEntryBytes || total > Archive::kMaxTotalBytes)
            return Archive::Refuse(Problem::EntryTooLarge, name);
        Entry entry{name, {}};
        if (Result read = ReadEntryBytes(archive.get(), index, stat.size, entry.bytes); !read.Ok()) {
            // Replaces the detail with the entry name, so the refusal names the entry that failed.
            read.detail = name;
            return read;
        }
        entries.push_back(std::move(entry));
    }
    return {};
}

// Checks that the manifest and the entries agree one to one, and only then fills typeFiles and
// fiveAxis.
Result MachineTypeArchiveReader::Match(std::vector<Entry>& entries, Contents& contents)
{
    const Entry* manifest = Find(entries, Archive::kManifestEntry);
    if (!manifest)
        return Archive::Refuse(Problem::Manifest, std::string(Archive::kManifestEntry));
    if (Result parsed = Archive::ParseManifest(manifest->bytes, contents.manifest); !parsed.Ok())
        return parsed;

    std::vector<std::string> names;
    for (const Archive::TypeInfo& type : contents.manifest.types) {
        const Entry* file = Find(entries, type.file);
        // The type file must exist, must not be the manifest or five-axis entry, and its last four
        // characters must match kTypeExtension ignoring case. A name shorter than four characters
        // is compared whole. For "A.MAC" (size 5), substr(1) gives ".MAC".
        if (!file || type.file == Archive::kManifestEntry || type.file == Archive::kFiveAxisEntry ||
            !GString::EqualNoCase(std::string_view(type.file).substr(type.file.size() < 4 ? 0 : type.file.size() - 4),
                                  Archive::kTypeExtension))
            return Archive::Refuse(Problem::Manifest, type.file);
        // The name must pass Checked unchanged; a name that Checked would alter is refused.
        if (!MachineTypeName::Checked(type.name) || *MachineTypeName::Checked(type.name) != type.name)
            return Archive::Refuse(Problem::NameRefused, type.name);
        if (MachineTypeName::Contains(names, type.name))
            return Archive::Refuse(Problem::Manifest, type.name);
        names.push_back(type.name);
        // The file must be the type the manifest names, and a usable one.
        if (GeneralValue(file->bytes, "DESCRIPTION") != type.name || GeneralValue(file->bytes, "TYPENAME").empty() ||
            ParseInteger(GeneralValue(file->bytes, "VERSION")) != type.version)
            return Archive::Refuse(Problem::Manifest, type.file);
        // Two manifest types naming the same file are refused; the address comparison skips the
        // type itself.
        for (const Archive::TypeInfo& other : contents.manifest.types)
            if (&other != &type && other.file == type.file)
                return Archive::Refuse(Problem::Manifest, type.file);
    }
    // Every entry is one the manifest accounts for.
    for (const Entry& entry : entries) {
        // The manifest and five-axis names count as known even when no five-axis entry exists.
        bool known = entry.name == Archive::kManifestEntry || entry.name == Archive::kFiveAxisEntry;
        for (const Archive::TypeInfo& type : contents.manifest.types)
            known = known || entry.name == type.file;
        if (!known)
            return Archive::Refuse(Problem::Manifest, entry.name);
    }
    for (const Archive::TypeInfo& type : contents.manifest.types)
        contents.typeFiles.push_back(Find(entries, type.file)->bytes);
    if (const Entry* fiveAxis = Find(entries, Archive::kFiveAxisEntry))
        contents.fiveAxis = fiveAxis->bytes;
    return {};
}

Result MachineTypeArchiveReader::Read(std::string_view archive, Contents& contents)
{
    // Reset first, because Match may parse the manifest into contents before it refuses.
    contents = {};
    std::vector<Entry> entries;
    if (Result read = ReadEntries(archive, entries); !read.Ok())
        return read;
    Result matched = Match(entries, contents);
    if (!matched.Ok())
        contents = {};
    return matched;
}

// Refuses a file too large for the archive limit before reading any of it, and reports that as
// EntryTooLarge with the path.
Result MachineTypeArchiveReader::ReadFile(const std::string& path, Contents& contents)
{
    contents = {};
    const std::optional<std::uint64_t> size = platform::FileSystem::Size(path);
    if (!size)
        return Archive::Refuse(Problem::CannotRead, path);
    if (*size > Archive::kMaxArchiveBytes)
        return Archive::Refuse(Problem::EntryTooLarge, path);
    std::string bytes;
    if (platform::FileSystem::ReadWhole(path, bytes) != platform::ReadStatus::Ok)
        return Archive::Refuse(Problem::CannotRead, path);
    return Read(bytes, contents);
}
