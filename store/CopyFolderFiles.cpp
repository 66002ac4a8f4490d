/*
 * Copies the plain files of one folder into another, skipping sub-folders and the lock file. For
 * each file, CopyOneFile either copies without overwriting, counting an existing file as skipped,
 * or clears the target's read-only attribute and overwrites it. Returning the negated count of
 * placed files keeps results of zero or below apart from a positive error code.
 */
#include "store/CopyFolderFiles.h"

#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "store/NormalizePath.h"

#include <cerrno>
#include <string>

namespace {

using platform::FileSystem;

struct CopyOutcome {
    int error = 0;       // 0 or the copy's error code
    bool placed = false; // the file was copied (not skipped as already present)
};

CopyOutcome CopyOneFile(const std::string& from, const std::string& to,
                        const std::string& destination, bool keepExisting)
{
    if (keepExisting) {
        const int error = FileSystem::Copy(from, to, true);
        // With keepExisting, EEXIST means the file is already there: it is neither an error nor a
        // placed file.
        if (error == EEXIST)
            return {};
        return {error, error == 0};
    }
    if (FileSystem::Exists(to))
        FileSystem::SetReadOnly(to, false); // an overwrite must not stop at the attribute
    else if (!FileSystem::IsDirectory(destination))
        FileSystem::CreateDirectories(destination);
    const int error = FileSystem::Copy(from, to, false);
    return {error, error == 0};
}

} // namespace

int CopyFolderFiles(std::string_view destination, std::string_view source, bool keepExisting,
                    bool createDestination, bool clearReadOnly)
{
    const std::string destinationFolder = NormalizePath(destination);
    const std::string sourceFolder = NormalizePath(source);
    if (createDestination)
        FileSystem::CreateDirectories(destinationFolder);

    int placedCount = 0;
    for (const auto& entry : FileSystem::Find(JoinPath(sourceFolder, "*"))) {
        // The lock file belongs to its folder, not to the settings copied out of it.
        if (entry.isDirectory || entry.name == platform::FileLock::kLockFileName)
            continue;
        const std::string from = JoinPath(sourceFolder, entry.name);
        const std::string to = JoinPath(destinationFolder, entry.name);
        const CopyOutcome outcome = CopyOneFile(from, to, destinationFolder, keepExisting);
        if (outcome.error != 0)
            return outcome.error;
        if (outcome.placed) {
            ++placedCount;
            if (clearReadOnly)
                FileSystem::SetReadOnly(to, false);
        }
    }
    // For example, three files placed give -3, and a folder with no files gives 0.
    return -placedCount;
}
