#pragma once
// Moving and copying machine-type files for the Add and Rename operations. Both take the
// fallbacks a locked or read-only file, a missing folder or a target in the way call for, and
// neither ever loses the source: a move that cannot complete leaves it where it was.

#include <string>

class MachineTypeFile {
public:
    // Moves the file at source to destination. True when the file is at destination afterwards
    // (or the two paths name the same file ignoring case); false, with nothing changed, when
    // the source is missing or every way of moving it failed.
    static bool Move(const std::string& source, const std::string& destination);
    // Copies source over destination; creates the destination's folder and tries again when
    // the first copy fails. True on success.
    static bool CopyOver(const std::string& source, const std::string& destination);
    // The path of the machine type called name: "\Types\%s.MAC" with the file name upper-cased.
    static std::string PathOf(const std::string& name);
    // The file of a removed machine type goes where the user can still get it back: the user's
    // trash, or else the folder "Removed" beside it (under a name of its own when one of that
    // name is there already). Returns its new path; empty when it stays where it is.
    static std::string PutAway(const std::string& path);
    // The folder beside the machine-type files that takes removed types without a trash.
    static constexpr const char* kRemovedFolder = "Removed";
};
