#pragma once
// Files and folders as the settings code needs them. Every path argument may use
// '\' or '/' as separator; each component is resolved without regard to letter case
// (an exact match first), and names that do not exist yet are created as given.
// File names on disk are UTF-8, while the settings hold names in Windows-1252: a name that
// is not UTF-8 is taken as Windows-1252, found under its UTF-8 spelling or (written so by an
// older program) under its own bytes, and created in UTF-8. Letter case is that of the code
// page (ä and Ä are one letter).
// Nothing here retries on its own unless its name says so; nothing throws.

#include "platform/FileIdentity.h"
#include "platform/RetryDelays.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ReadStatus {
    Ok,      // content holds the whole file
    Missing, // the file does not exist
    Failed,  // it exists but could not be opened or read (retrying may help)
};

struct FoundEntry {
    std::string name; // the entry's own name, in Windows-1252 (see Find)
    bool isDirectory = false;
};

class FileSystem {
public:
    // The folder part of a path, either separator ("." when it has none, "/" for the root).
    static std::string FolderOf(std::string_view path);

    // Maps '\' and '/' to '/' and resolves each existing component case-insensitively; a
    // missing component gets its UTF-8 spelling.
    static std::string Resolve(std::string_view path);
    // A path as the file system spells it (UTF-8, from a folder picker, say) as the settings
    // spell it: in Windows-1252 where the code page holds all its characters.
    static std::string SettingsSpelling(std::string_view diskPath);

    // identity, when given, receives the identity of the file read (taken before the read, so
    // that a change made while reading shows as a changed identity later).
    static ReadStatus ReadWhole(std::string_view path, std::string& content, FileIdentity* identity = nullptr);
    // ReadWhole, retried after each of the delays while the result is Failed.
    static ReadStatus ReadWholeRetrying(std::string_view path, std::string& content,
                                        const RetryDelays& delays, FileIdentity* identity = nullptr);
    // The identity the file has now, with one stat where the path is spelt as on disk; none
    // when the file cannot be found. Compared with the identity of an earlier read, it tells
    // whether that read's text is still the file's (see FileIdentity).
    static std::optional<FileIdentity> IdentityOf(std::string_view path);

    // Replaces the file's content without ever truncating it in place: the text goes to a
    // temporary file in the same folder, is flushed to disk and renamed over the file
    // (owner, group and mode kept; a symbolic link is written through). Creates the file
    // when missing. Fails, leaving the old file untouched and no temporary file behind, when
    // this process may not write the file (MayWrite) or any step fails; errno then says why.
    // A file that cannot be replaced (its folder takes no new file, or the replacement could
    // not keep its owner) is rewritten in place: the whole text written, the size set,
    // flushed, and on a failure the old text written back.
    static bool ReplaceAtomically(std::string_view path, std::string_view content);
    // Appends to the file, creating it when missing. Fails on a file this process may not
    // write; a failed append takes back what it wrote, so the file keeps its old content.
    static bool Append(std::string_view path, std::string_view content);

    // Where a write to path really goes: case resolved, symbolic links followed (a dangling
    // link to the name it points at). A write follows a link only when the link belongs to
    // this process's user, to root or to the owner of its target; WriteTarget reports such
    // a refusal through trusted.
    static std::string WriteTarget(std::string_view path, bool* trusted = nullptr);
    // Whether this process may write the existing file: its permission bits and ACLs as the
    // kernel tells (faccessat W_OK, AT_EACCESS), whatever its folder allows. Root honours the
    // read-only attribute (the owner's write bit). False for a missing file.
    static bool MayWrite(std::string_view path);
    // Removes what interrupted writers left next to the file: ".NAME.XXXXXX" temporary files
    // and ".probeXXXXXX" files not changed for a while. Only under the file's lock, where no
    // writer can still own them. Returns how many were removed.
    static int RemoveLeftovers(std::string_view target);

    static bool Exists(std::string_view path);          // file or folder
    static bool IsFile(std::string_view path);
    static bool IsDirectory(std::string_view path);
    static std::optional<std::uint64_t> Size(std::string_view path); // regular files only

    // The read-only attribute is the owner's write permission.
    static bool IsReadOnly(std::string_view path);
    static bool SetReadOnly(std::string_view path, bool readOnly);

    // Creates the folder and its missing parents, from the top down. True when it exists afterwards.
    static bool CreateDirectories(std::string_view path);

    // 0 on success, otherwise an errno value (EEXIST when failIfExists and the target exists,
    // EACCES when the target is read-only). The copy gets the source's permissions and is
    // written like ReplaceAtomically, so a failed copy leaves an existing target untouched.
    static int Copy(std::string_view source, std::string_view target, bool failIfExists);
    // Rename; across file systems copy and delete. 0 or an errno value. An existing target
    // is replaced; a target naming the source itself in other letter case renames to that case.
    static int Move(std::string_view source, std::string_view target);
    static bool Delete(std::string_view path);
    static bool RemoveDirectory(std::string_view path); // empty folders only

    // Entries of a folder whose names match the wildcard pattern of the last component
    // ('*' and '?', case-insensitive), e.g. "Templates/*.typ". Sorted by name; no "." or "..".
    // '*' also matches names starting with '.'; "*.*" matches every name, as on Windows.
    // Names come in Windows-1252, as the settings hold them, where the code page can spell
    // them (a UTF-8 name it cannot spell stays UTF-8).
    static std::vector<FoundEntry> Find(std::string_view pattern);

    // Creates a new empty file with a unique name (prefix + 6 characters) in folder and returns
    // its path (empty on failure). Its permissions are those of any new file (0666 & ~umask).
    static std::string CreateTemporaryFile(std::string_view folder, std::string_view prefix);
};

} // namespace platform
