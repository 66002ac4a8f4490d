#pragma once
// The user's trash, laid out as freedesktop.org describes it, so that a file put
// there can be found and restored from any file manager: the file goes to "files/" of a trash
// folder and a "<name>.trashinfo" beside it in "info/" records where it came from and when.
//
// A file on the same file system as the home trash ($XDG_DATA_HOME/Trash) goes there; a file on
// another file system goes to the trash of its mount ("$topdir/.Trash/$uid" when the
// administrator made a usable ".Trash", else "$topdir/.Trash-$uid"). Files are only ever
// renamed, never copied across file systems.

#include <string>
#include <string_view>

namespace platform {

class Trash {
public:
    // Moves the file at path into the trash. Returns the file's path inside the trash; empty,
    // with the file left where it was, when no trash could take it.
    static std::string MoveToTrash(std::string_view path);

    // The home trash: $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash. Empty when neither
    // can be found.
    static std::string HomeTrash();

    // The original path a ".trashinfo" file records (absolute; a path relative to the mount's
    // top folder is completed with it). Empty when the file is not a trash record.
    static std::string OriginalPathOf(std::string_view infoFile);

    // The "Path=" value of a trash record: bytes other than letters, digits, "/" and
    // "-_.!~*'()" become "%XX".
    static std::string EscapePath(std::string_view path);
    // The reverse of EscapePath; a '%' without two hex digits stays as it is.
    static std::string UnescapePath(std::string_view value);
};

} // namespace platform
