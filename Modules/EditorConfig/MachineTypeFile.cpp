#include "Modules/EditorConfig/MachineTypeFile.h"

#include "platform/FileSystem.h"
#include "platform/Trash.h"
#include "platform/Windows1252.h"
#include "store/MachineType.h"

using platform::FileSystem;

namespace {

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Moved(const std::string& source, const std::string& destination)
{
    return FileSystem::Move(source, destination) == 0;
}

// The last try: the destination's own file (the same name in other letter case, in another
// folder) is set aside so that the move can take its place, and put back when the move fails.
bool MoveOverSameName(const std::string& source, const std::string& destination)
{
    const std::string folder = FileSystem::FolderOf(destination);
    const std::string aside = FileSystem::CreateTemporaryFile(folder, "mch");
    if (aside.empty() || !Moved(destination, aside)) {
        if (!aside.empty())
            FileSystem::Delete(aside);
        return false;
    }
    if (Moved(source, destination)) {
        FileSystem::Delete(aside);
        return true;
    }
    Moved(aside, destination);
    return false;
}

// "NAME.MAC", then "NAME.2.MAC", ... in folder: the first name no entry has.
std::string FreeName(const std::string& folder, const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    std::string candidate = folder + "/" + name;
    for (int n = 2; FileSystem::Exists(candidate); ++n)
        candidate = folder + "/" + stem + "." + std::to_string(n) + extension;
    return candidate;
}

} // namespace

std::string MachineTypeFile::PutAway(const std::string& path)
{
    if (!FileSystem::IsFile(path))
        return {};
    std::string put = platform::Trash::MoveToTrash(path);
    if (!put.empty())
        return put;
    const std::string folder = FileSystem::FolderOf(FileSystem::Resolve(path)) + "/" + kRemovedFolder;
    if (!FileSystem::CreateDirectories(folder))
        return {};
    put = FreeName(folder, NameOf(FileSystem::Resolve(path)));
    return Moved(path, put) ? put : std::string();
}

std::string MachineTypeFile::PathOf(const std::string& name)
{
    // Only the file name is upper-cased, accented letters too (fräse gives FRÄSE.MAC): the
    // folders above it keep the letter case they have on disk.
    std::string path = MachineType::FilePath(name);
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    for (std::size_t i = start; i < path.size(); ++i)
        path[i] = platform::Windows1252::ToUpper(path[i]);
    return path;
}

bool MachineTypeFile::Move(const std::string& source, const std::string& destination)
{
    if (!FileSystem::IsFile(source))
        return false;
    if (platform::Windows1252::EqualNoCase(source, destination))
        return true;
    FileSystem::SetReadOnly(source, false);
    if (FileSystem::IsFile(destination))
        FileSystem::SetReadOnly(destination, false);
    if (Moved(source, destination))
        return true;
    FileSystem::CreateDirectories(FileSystem::FolderOf(destination));
    if (Moved(source, destination))
        return true;
    if (FileSystem::IsFile(destination) && platform::Windows1252::EqualNoCase(NameOf(source), NameOf(destination)))
        return MoveOverSameName(source, destination);
    // A copy leaves the source behind, which loses nothing.
    return FileSystem::Copy(source, destination, false) == 0;
}

bool MachineTypeFile::CopyOver(const std::string& source, const std::string& destination)
{
    if (FileSystem::Copy(source, destination, false) == 0)
        return true;
    FileSystem::CreateDirectories(FileSystem::FolderOf(destination));
    return FileSystem::Copy(source, destination, false) == 0;
}
