/*
 * Records the files a setup session may write and puts them back afterwards. Read sorts each path
 * into one of three cases: its bytes were read, the file is missing (the nearest existing folder
 * is then kept, so folders made later can be removed), or the file cannot be read, which Keep
 * skips and KeepAgain drops. Entries are keyed by the resolved path, so Keep, Holds and the
 * restore see one spelling of each path.
 */
#include "Modules/EditorConfig/SessionFiles.h"

#include "platform/FileSystem.h"

using platform::FileSystem;
using platform::ReadStatus;

namespace {

// Walks up from the file's folder until a directory exists, and stops when FolderOf no longer
// shortens the path. For /a/b/c/f.ini with only /a present it returns /a.
std::string NearestExistingFolder(const std::string& path)
{
    std::string folder = FileSystem::FolderOf(path);
    while (!FileSystem::IsDirectory(folder)) {
        const std::string parent = FileSystem::FolderOf(folder);
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

// Removes the empty folders between path's folder and existing (which stays).
void RemoveMadeFolders(const std::string& path, const std::string& existing)
{
    // Works from the file's folder upwards and stops at existing, or at the first folder that
    // cannot be removed, such as one that is not empty.
    for (std::string folder = FileSystem::FolderOf(path); folder.size() > existing.size() && folder != existing;
         folder = FileSystem::FolderOf(folder)) {
        if (!FileSystem::RemoveDirectory(folder))
            break;
    }
}

} // namespace

std::optional<SessionFiles::State> SessionFiles::Read(const std::string& path)
{
    State state;
    std::string content;
    switch (FileSystem::ReadWhole(path, content)) {
    case ReadStatus::Ok: state.content = std::move(content); break;
    case ReadStatus::Missing: state.existingFolder = NearestExistingFolder(path); break;
    case ReadStatus::Failed: return std::nullopt; // what cannot be read cannot be put back
    }
    return state;
}

void SessionFiles::Keep(std::string_view path)
{
    if (path.empty())
        return;
    const std::string resolved = FileSystem::Resolve(path);
    if (files_.count(resolved))
        return;
    if (std::optional<State> state = Read(resolved))
        files_.emplace(resolved, std::move(*state));
}

void SessionFiles::KeepAgain()
{
    for (auto it = files_.begin(); it != files_.end();) {
        std::optional<State> state = Read(it->first);
        if (state) {
            it->second = std::move(*state);
            ++it;
        } else {
            // erase returns the next position, so the loop goes on from there; a path that can no
            // longer be read is forgotten.
            it = files_.erase(it);
        }
    }
}

bool SessionFiles::Holds(std::string_view path) const
{
    return files_.count(FileSystem::Resolve(path)) != 0;
}

bool SessionFiles::RestoreOne(const std::string& path, const State& state)
{
    std::string now;
    const ReadStatus status = FileSystem::ReadWhole(path, now);
    if (!state.content) {
        if (status != ReadStatus::Missing && !FileSystem::Delete(path))
            return false;
        RemoveMadeFolders(path, state.existingFolder);
        return true;
    }
    if (status == ReadStatus::Ok && now == *state.content)
        return true;
    return FileSystem::ReplaceAtomically(path, *state.content);
}

bool SessionFiles::Restore() const
{
    bool all = true;
    for (const auto& [path, state] : files_)
        all = RestoreOne(path, state) && all;
    return all;
}
