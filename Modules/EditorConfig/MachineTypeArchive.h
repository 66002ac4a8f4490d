#pragma once
// The file that carries machine types from one installation to another: a zip archive whose
// entries all stand at its top level (no folders):
//
//   MANIFEST.INI   the manifest (below)
//   <file>.MAC     each machine type's file, byte for byte as it was on disk
//   User5Axis.cfg  the five-axis user machines the types' CFG5AXIS refer to, one five-axis
//                  string per line (only when there are any)
//
// The manifest is INI text:
//   [ARCHIVE]  FORMAT (kFormatVersion), DATE (UTC, "YYYY-MM-DD HH:MM:SS"), COUNT (types)
//   [TYPE001] ... one section per type: NAME (its DESCRIPTION), FILE (its entry), VERSION
//                 and LANGUAGE (from its GENERAL section)
//
// This class holds the layout, the limits a reader keeps to, the problems a reader or writer
// reports, and the manifest's text in both directions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MachineTypeArchive {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr std::string_view kManifestEntry = "MANIFEST.INI";
    static constexpr std::string_view kFiveAxisEntry = "User5Axis.cfg";
    static constexpr std::string_view kTypeExtension = ".MAC";

    // What a reader accepts: the archive file, each entry and all entries together, and the
    // number of entries (every machine type of a full list, the manifest and the five-axis list).
    static constexpr std::uint64_t kMaxArchiveBytes = 64u << 20;
    static constexpr std::uint64_t kMaxEntryBytes = 16u << 20;
    static constexpr std::uint64_t kMaxTotalBytes = 64u << 20;
    static constexpr std::size_t kMaxEntries = 256 + 2;

    // What went wrong; each has a message text (MessageNumber) with one "%s" for the detail.
    enum class Problem {
        None,
        CannotRead,      // the archive file cannot be read (detail: the path)
        Damaged,         // not a zip archive, truncated, or an entry's data is broken
        TooManyEntries,
        EntryName,       // a folder, "..", an absolute name or a character a name may not hold
        EntryLink,       // a symbolic link
        EntryTooLarge,   // an entry, or all together, beyond the limits
        EntryUnsupported, // encrypted or compressed in a way the reader does not take
        FormatVersion,   // a manifest of another format version (detail: the version)
        Manifest,        // the manifest does not describe the entries (detail: what differs)
        NameRefused,     // a name that the name rules refuse
        NameTaken,       // a type's name is taken and no other name was given
        CannotWrite,     // a file could not be written; nothing was kept (detail: the path)
        UnknownType,     // export: no type has this name
        Cancelled,       // the user chose not to give a new name
    };
    struct Result {
        Problem problem = Problem::None;
        std::string detail;
        bool Ok() const { return problem == Problem::None; }
    };
    static Result Refuse(Problem problem, std::string detail = {}) { return {problem, std::move(detail)}; }
    // The message text for a problem; its one "%s" takes the detail.
    static std::uint32_t MessageNumber(Problem problem);
    // The message text with the detail in place of its "%s" (the host's table).
    static std::string Describe(const Result& result);

    struct TypeInfo {
        std::string name;     // DESCRIPTION
        std::string file;     // the entry name
        std::int32_t version = 0;
        std::string language;
    };
    struct Manifest {
        int format = kFormatVersion;
        std::string date;
        std::vector<TypeInfo> types;
    };

    static std::string ManifestText(const Manifest& manifest);
    // Reads manifest text; refuses another format version, a COUNT that does not match the
    // type sections, and a type without NAME or FILE.
    static Result ParseManifest(std::string_view text, Manifest& manifest);

    // The trimmed value of section/key of INI text, or nothing when the key is missing.
    static bool ReadValue(std::string_view text, std::string_view section, std::string_view key, std::string& value);
};
