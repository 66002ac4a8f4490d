/*
 * Moves files into a freedesktop-style trash and reads back its records. MoveToTrash checks the
 * file and uses the home trash when the file shares a device with it. Otherwise it finds the
 * mount's top folder and that mount's trash. MoveInto then reserves a free name by creating the
 * info record exclusively and renames the file into files/. A record holds the path escaped by
 * EscapePath: absolute for the home trash, relative to the top folder for a mount trash.
 * OriginalPathOf reverses both steps and rebuilds the top folder from where the record lies.
 */
#include "platform/Trash.h"

#include "platform/FileSystem.h"
#include "platform/HexDigit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kInfoHeader = "[Trash Info]\n";
constexpr std::string_view kPathKey = "Path=";
constexpr std::string_view kInfoSuffix = ".trashinfo";
constexpr std::string_view kSharedTrash = ".Trash";
constexpr std::string_view kOwnTrashPrefix = ".Trash-";
// Names tried for a file whose name the trash already holds: "NAME.2.MAC", "NAME.3.MAC", ...
constexpr int kMaxNameTries = 10000;
constexpr mode_t kPrivateFolder = 0700;

// A name without a slash has "." as parent, and "/" is its own parent; that fixed point ends the
// upward walks in DeviceOfNearest, MakeFolders and TopFolderOf.
std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Avoids a double slash under the root: Join("/", "x") gives "/x".
std::string Join(const std::string& folder, std::string_view name)
{
    return folder == "/" ? "/" + std::string(name) : folder + "/" + std::string(name);
}

// Uses lstat, so a symbolic link reports its own device, not its target's.
bool DeviceOf(const std::string& path, dev_t& device)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    device = st.st_dev;
    return true;
}

// The device of path, or of its nearest folder that exists.
bool DeviceOfNearest(std::string path, dev_t& device)
{
    // The home trash need not exist yet; walking up from, say, ~/.local/share/Trash to an existing
    // ~ still tells on which file system it will be made.
    for (;;) {
        if (DeviceOf(path, device))
            return true;
        const std::string parent = ParentOf(path);
        if (parent == path)
            return false;
        path = parent;
    }
}

// Accepts only a real folder, not a symbolic link to one, owned by the effective user; MountTrash
// refuses a trash that fails this.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Creates path and its missing parents with owner-only permissions.
bool MakeFolders(const std::string& path)
{
    // An existing path counts only when it is a folder; stat follows links here, unlike
    // IsPrivateFolder.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = ParentOf(path);
    if (parent != path && !MakeFolders(parent))
        return false;
    // EEXIST covers another process making the folder between the stat and the mkdir.
    return ::mkdir(path.c_str(), kPrivateFolder) == 0 || errno == EEXIST;
}

bool MakeTrashFolders(const std::string& trash)
{
    return MakeFolders(Join(trash, "files")) && MakeFolders(Join(trash, "info"));
}

// The top folder of the mount that holds path: its highest ancestor on the same device.
std::string TopFolderOf(const std::string& path, dev_t device)
{
    // Climbs from the file's folder while the parent is on the same device: for
    // /media/usb/docs/a.txt with /media/usb mounted, /media/usb/docs becomes /media/usb, whose
    // parent /media is on another device, so /media/usb is the top.
    std::string top = ParentOf(path);
    for (;;) {
        const std::string parent = ParentOf(top);
        dev_t parentDevice = 0;
        if (parent == top || !DeviceOf(parent, parentDevice) || parentDevice != device)
            return top;
        top = parent;
    }
}

// The trash of a mount: the administrator's "$topdir/.Trash/$uid" when ".Trash" is a real folder
// with the sticky bit, else the user's own "$topdir/.Trash-$uid". Empty when neither can be made.
std::string MountTrash(const std::string& top)
{
    // The effective user id names the per-user folder, matching the ownership test in
    // IsPrivateFolder.
    const std::string uid = std::to_string(::geteuid());
    const std::string shared = Join(top, kSharedTrash);
    struct stat st;
    // S_ISVTX is the sticky bit; lstat keeps a symbolic link named .Trash from qualifying.
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
        const std::string mine = Join(shared, uid);
        if (MakeTrashFolders(mine) && IsPrivateFolder(mine))
            return mine;
    }
    // Also reached when the shared trash exists but its per-user folder could not be made or is
    // not private.
    const std::string own = Join(top, std::string(kOwnTrashPrefix) + uid);
    if (MakeTrashFolders(own) && IsPrivateFolder(own))
        return own;
    return {};
}

// Local time as YYYY-MM-DDThh:mm:ss, the form written after DeletionDate= in the record.
std::string DeletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// "NAME.MAC", then "NAME.2.MAC", "NAME.3.MAC", ...
std::string CandidateName(const std::string& name, int attempt)
{
    // Attempt 1 keeps the name; later attempts put the number before the last extension.
    if (attempt == 1)
        return name;
    const std::size_t dot = name.rfind('.');
    // A leading dot is not an extension, so ".profile" becomes ".profile.2"; "report.tar.gz" at
    // attempt 3 becomes "report.tar.3.gz".
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    return stem + "." + std::to_string(attempt) + extension;
}

// Loops because write may take only part of the text; an interrupted call is retried, and a zero
// or failed write returns false.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reserves a name in the trash by creating its record (O_EXCL, so that two programs never take the same name), then
// renames the file beside it. The record goes again when the rename fails.
std::string MoveInto(const std::string& trash, const std::string& file, const std::string& recordedPath)
{
    // The record is built once, so every name tried carries the same date and path.
    const std::string info = DeletionDate();
    const std::string record =
        std::string(kInfoHeader) + std::string(kPathKey) + Trash::EscapePath(recordedPath) + "\nDeletionDate=" + info + "\n";
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        const std::string name = CandidateName(NameOf(file), attempt);
        const std::string infoPath = Join(Join(trash, "info"), name + std::string(kInfoSuffix));
        const std::string target = Join(Join(trash, "files"), name);
        // O_EXCL fails with EEXIST when a record already holds the name, which moves on to the
        // next candidate; any other open error ends the move.
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // fsync puts the record on disk before the file is renamed beside it.
        const bool written = WriteAll(fd, record) && ::fsync(fd) == 0;
        ::close(fd);
        struct stat st;
        const bool nameTaken = ::lstat(target.c_str(), &st) == 0; // a file without its record
        // rename would replace a file already in files/ under that name, so such a name is given
        // up: its record is removed and the loop tries the next candidate.
        if (written && !nameTaken && ::rename(file.c_str(), target.c_str()) == 0)
            return target;
        ::unlink(infoPath.c_str());
        if (!written || !nameTaken)
            return {}; // the rename itself failed: another name will not help
    }
    return {};
}

std::string HomeFolder()
{
    // A HOME that is unset, empty or relative is passed over for the password database entry of
    // the real user id.
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

} // namespace

std::string Trash::HomeTrash()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return Join(data, "Trash");
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/share/Trash";
}

std::string Trash::MoveToTrash(std::string_view path)
{
    // Only a resolved absolute path that exists and is not a folder is moved; with lstat a
    // symbolic link is moved itself and its target stays in place.
    const std::string file = FileSystem::Resolve(path);
    struct stat st;
    if (file.empty() || file.front() != '/' || ::lstat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return {};
    const std::string home = HomeTrash();
    dev_t homeDevice = 0;
    // Equal devices mean the rename into the home trash can work; the home trash records the full
    // path.
    if (!home.empty() && DeviceOfNearest(home, homeDevice) && homeDevice == st.st_dev)
        return MakeTrashFolders(home) ? MoveInto(home, file, file) : std::string();
    // Another file system: its own trash, with the path recorded below its top folder.
    const std::string top = TopFolderOf(file, st.st_dev);
    const std::string trash = MountTrash(top);
    if (trash.empty())
        return {};
    // Records the path below the top folder: /media/usb/docs/a.txt under top /media/usb gives
    // docs/a.txt, and under top "/" only the leading slash goes.
    const std::string relative = top == "/" ? file.substr(1) : file.substr(top.size() + 1);
    return MoveInto(trash, file, relative);
}

std::string Trash::OriginalPathOf(std::string_view infoFile)
{
    std::string content;
    if (FileSystem::ReadWhole(infoFile, content) != ReadStatus::Ok || content.rfind(kInfoHeader, 0) != 0)
        return {};
    // Looking for a line end followed by Path= matches the key only at the start of a line, never
    // as the tail of another key.
    const std::size_t key = content.find("\n" + std::string(kPathKey));
    if (key == std::string::npos)
        return {};
    const std::size_t start = key + 1 + kPathKey.size();
    // Without a closing line end, the value runs to the end of the content.
    const std::size_t end = content.find('\n', start);
    const std::string path = UnescapePath(std::string_view(content).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (path.empty() || path.front() == '/')
        return path;
    // A mount's trash: ".../.Trash-$uid/info/x" or ".../.Trash/$uid/info/x" below the top folder.
    const std::string trash = ParentOf(ParentOf(FileSystem::Resolve(infoFile)));
    const bool own = NameOf(trash).rfind(kOwnTrashPrefix, 0) == 0;
    const std::string top = own ? ParentOf(trash) : ParentOf(ParentOf(trash));
    return Join(top, path);
}

std::string Trash::EscapePath(std::string_view path)
{
    static constexpr std::string_view kKept = "-_.!~*'()/";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters and digits are tested by byte range, not by locale, so every byte from 0x80 up
        // is escaped; a space becomes %20.
        const bool alphanumeric = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        if (alphanumeric || kKept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::string Trash::UnescapePath(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A '%' decodes only with two hex digits after it: a trailing "%4" or "%zz" is copied
        // unchanged, while "%2F" gives '/'.
        if (value[i] == '%' && i + 2 < value.size() && HexDigitValue(value[i + 1]) >= 0 && HexDigitValue(value[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(value[i + 1]) * 16 + HexDigitValue(value[i + 2]));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

} // namespace platform
