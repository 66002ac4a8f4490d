#pragma once
// Reads a machine-type archive (layout in MachineTypeArchive.h) from its bytes and checks it
// whole before anyone writes anything: a damaged or truncated zip, too many or too large
// entries (the size each entry claims and the bytes it really gives), names that are no plain
// file names (a folder, "..", an absolute name, a refused character, a name twice), links and
// other special entries, encrypted entries, a manifest of another format or one that does not
// describe exactly the entries, and a type file whose DESCRIPTION or VERSION is not the
// manifest's or that has no TYPENAME. Lines of the five-axis list that are no five-axis strings
// are skipped later, as every reader of such a list skips them. Touches no file.

#include "Modules/EditorConfig/MachineTypeArchive.h"

#include <string>
#include <string_view>
#include <vector>

class MachineTypeArchiveReader {
public:
    struct Entry {
        std::string name;
        std::string bytes;
    };
    struct Contents {
        MachineTypeArchive::Manifest manifest;
        std::vector<std::string> typeFiles; // the bytes of each manifest type, in manifest order
        std::string fiveAxis;               // the five-axis list entry (empty when there is none)
    };

    // The archive file at path: at most MachineTypeArchive::kMaxArchiveBytes.
    static MachineTypeArchive::Result ReadFile(const std::string& path, Contents& contents);
    static MachineTypeArchive::Result Read(std::string_view archive, Contents& contents);

    // Only the zip layer: every entry's name and bytes, with the checks on names, kinds and sizes.
    static MachineTypeArchive::Result ReadEntries(std::string_view archive, std::vector<Entry>& entries);
    // Whether name may stand as an entry: a plain file name the name rules allow.
    static bool PlainName(std::string_view name);

private:
    static MachineTypeArchive::Result Match(std::vector<Entry>& entries, Contents& contents);
};
