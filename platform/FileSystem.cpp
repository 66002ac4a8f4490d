#include "platform/FileSystem.h"

#include "platform/FaultInjection.h"
#include "platform/LogSink.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <linux/magic.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

// '*' any run, '?' one character, everything else literal, letter case of the code page
// ignored.
bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Windows1252::ToUpper(pattern[p]) == Windows1252::ToUpper(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// File names on disk are UTF-8. A name that is not UTF-8 is taken as Windows-1252 and gets
// its UTF-8 spelling (a plain ASCII name is both).
std::string DiskName(std::string_view name)
{
    return Windows1252::IsUtf8(name) ? std::string(name)
                                     : Windows1252::ToUtf8(name, Windows1252::Unassigned::Kept);
}

// A name as the settings spell it: in Windows-1252 (codePage set) when the code page holds
// all its characters, a name written in Windows-1252 bytes by an older program included;
// otherwise the UTF-8 name as it is.
struct Spelling {
    std::string text;
    bool codePage = false;
};

Spelling SpellingOf(std::string_view name)
{
    Spelling spelling;
    if (!Windows1252::IsUtf8(name)) {
        spelling.text = name;
        spelling.codePage = true;
    } else if (Windows1252::FromUtf8(name, spelling.text, Windows1252::Unassigned::Kept)) {
        spelling.codePage = true;
    } else {
        spelling.text = name;
    }
    return spelling;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Letter case folded as the code page has it; a name beyond the code page folds ASCII only.
bool SameNameNoCase(const Spelling& a, const Spelling& b)
{
    if (a.codePage != b.codePage || a.text.size() != b.text.size())
        return false;
    if (a.codePage)
        return Windows1252::EqualNoCase(a.text, b.text);
    for (std::size_t i = 0; i < a.text.size(); ++i)
        if (AsciiUpper(a.text[i]) != AsciiUpper(b.text[i]))
            return false;
    return true;
}

// File systems whose file times are exact to the nanosecond and whose stat tells at once of
// a change made by any program. Network file systems cache attributes and stamp times with
// the server's clock: a text read from them is read again every time.
constexpr unsigned long kExactTimeFileSystems[] = {
    EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC, F2FS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC,
};

bool KeepsExactTimes(int fd)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return false;
    const unsigned long type = static_cast<unsigned long>(fs.f_type);
    return std::find(std::begin(kExactTimeFileSystems), std::end(kExactTimeFileSystems), type) !=
           std::end(kExactTimeFileSystems);
}

std::int64_t Nanoseconds(const timespec& time) { return time.tv_sec * 1'000'000'000LL + time.tv_nsec; }

std::int64_t NowNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

FileIdentity IdentityFrom(const struct stat& st)
{
    FileIdentity identity;
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.inode = static_cast<std::uint64_t>(st.st_ino);
    identity.size = static_cast<std::int64_t>(st.st_size);
    identity.modifiedNs = Nanoseconds(st.st_mtim);
    identity.changedNs = Nanoseconds(st.st_ctim);
    return identity;
}

// The kernel stamps file times from a clock that may lag up to a tick behind the real time:
// a file changed less than that before a read could change again and keep its times. Its
// text counts as settled only when both times lie well before the read began.
bool SettledBefore(const FileIdentity& identity, std::int64_t readStartNs)
{
    static const std::int64_t margin = [] {
        constexpr std::int64_t kAtLeast = 10'000'000; // 10 ms
        timespec tick{};
        if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0)
            return 10 * kAtLeast;
        return std::max<std::int64_t>(4 * Nanoseconds(tick), kAtLeast);
    }();
    return identity.modifiedNs + margin <= readStartNs && identity.changedNs + margin <= readStartNs;
}

bool EntryExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// '\' and '/' to '/', runs of separators collapsed, a trailing separator dropped ("/" stays).
std::string Normalize(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    if (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

// The entry of folder (opendir-able path, "" meaning the current folder) whose name equals
// name ignoring letter case (SameNameNoCase). When several do, a UTF-8 name before one in
// Windows-1252 bytes, then the smallest by byte order, so that the choice does not depend on
// readdir order. Empty when none.
std::string FindNoCase(const std::string& folder, std::string_view name)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    const Spelling wanted = SpellingOf(name);
    std::string best;
    bool bestIsUtf8 = false;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view entryName = entry->d_name;
        if (!SameNameNoCase(SpellingOf(entryName), wanted))
            continue;
        const bool isUtf8 = Windows1252::IsUtf8(entryName);
        if (best.empty() || (isUtf8 && !bestIsUtf8) || (isUtf8 == bestIsUtf8 && entryName < best)) {
            best = entryName;
            bestIsUtf8 = isUtf8;
        }
    }
    ::closedir(dir);
    return best;
}

std::string NameOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, std::string_view name)
{
    std::string out = folder;
    if (!out.empty() && out.back() != '/')
        out.push_back('/');
    out.append(name);
    return out;
}

// The entry of folder that name stands for: its UTF-8 spelling, the Windows-1252 bytes as
// given, then any spelling in other letter case. Empty when none.
std::string ExistingEntry(const std::string& folder, std::string_view name)
{
    const std::string disk = DiskName(name);
    if (EntryExists(Join(folder, disk)))
        return disk;
    if (disk != name && EntryExists(Join(folder, name)))
        return std::string(name);
    return FindNoCase(folder, name);
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all of data, honouring the write and disk-full fault hooks on every write call
// unless hooks is off. False with errno set on failure.
bool WriteAll(int fd, const char* data, std::size_t size, bool hooks = true)
{
    while (size > 0) {
        if (hooks && FaultInjection::ShouldFailWrite()) {
            errno = EIO;
            return false;
        }
        std::size_t chunk = size;
        long budget = hooks ? FaultInjection::DiskFullBudget() : -1;
        if (budget == 0) {
            errno = ENOSPC;
            return false;
        }
        if (budget > 0 && static_cast<unsigned long>(budget) < chunk)
            chunk = static_cast<std::size_t>(budget);
        ssize_t written = ::write(fd, data, chunk);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) { // should not happen for regular files; do not spin
            errno = EIO;
            return false;
        }
        if (hooks)
            FaultInjection::ConsumeDiskBudget(static_cast<long>(written));
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Creates a new file "<folder>/<prefix><6 random characters>" with O_EXCL. The file gets
// mode & ~umask, as with any open(O_CREAT). Returns the descriptor (-1 with errno set).
constexpr std::string_view kUniqueChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kUniqueLength = 6;

int CreateUnique(const std::string& folder, std::string_view prefix, mode_t mode, std::string& path)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        unsigned char random[kUniqueLength] = {};
        if (::getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
            unsigned value = static_cast<unsigned>(::getpid()) * 2654435761u ^
                             static_cast<unsigned>(::time(nullptr)) ^ (++counter * 40503u);
            for (auto& r : random) {
                r = static_cast<unsigned char>(value);
                value = value * 1103515245u + 12345u;
            }
        }
        std::string name(prefix);
        for (unsigned char r : random)
            name.push_back(kUniqueChars[r % kUniqueChars.size()]);
        path = Join(folder, name);
        int fd = OpenRetrying(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Reads the rest of an open file. False with errno set on failure.
bool ReadFd(int fd, std::string& content)
{
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

// Reads a regular file of the size its stat gave straight into content, with room for two
// more bytes (a settings text appends two NULs). One read ends it when it returns exactly that
// size; a file that grew meanwhile or a shorter read goes on as ReadFd.
bool ReadFdOfSize(int fd, std::string& content, std::size_t size)
{
    content.resize(size + 2);
    ssize_t n;
    do
        n = ::read(fd, content.data(), size + 1);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return false;
    content.resize(static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n) == size || ReadFd(fd, content);
}

struct LinkWalk {
    std::string target;  // where a write really goes
    bool trusted = true; // every link on the way may be followed for writing
};

// The path a write to path should really go to: symbolic links followed (also a dangling
// link, whose final target is then created), so the link itself stays a link. A link is
// trusted when it belongs to this process's user, to root or to the owner of the target:
// anyone else who can make a name in a shared folder must not steer our writes elsewhere.
LinkWalk FollowLinks(const std::string& path)
{
    LinkWalk walk{path};
    std::vector<uid_t> linkOwners;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (::lstat(walk.target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        linkOwners.push_back(st.st_uid);
        std::string link(PATH_MAX, '\0');
        ssize_t n = ::readlink(walk.target.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
            break;
        link.resize(static_cast<std::size_t>(n));
        walk.target = link.front() == '/' ? link : Join(FileSystem::FolderOf(walk.target), link);
    }
    if (linkOwners.empty())
        return walk;
    if (char* real = ::realpath(walk.target.c_str(), nullptr)) {
        walk.target = real;
        std::free(real);
    } else if (char* folder = ::realpath(FileSystem::FolderOf(walk.target).c_str(), nullptr)) {
        walk.target = Join(folder, NameOf(walk.target)); // the folder where it will be made
        std::free(folder);
    }
    struct stat targetStat;
    bool targetExists = ::stat(walk.target.c_str(), &targetStat) == 0;
    const uid_t self = ::geteuid();
    for (uid_t owner : linkOwners)
        if (owner != self && owner != 0 && !(targetExists && owner == targetStat.st_uid))
            walk.trusted = false;
    return walk;
}

// This process may write the existing file. Root passes every permission check, so for it
// the owner's write bit stands in for the read-only attribute that stops everybody.
bool MayWriteFile(const std::string& target, const struct stat& st)
{
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    return ::geteuid() != 0 || (st.st_mode & S_IWUSR) != 0;
}

// Rewrites an existing file in place, for a file that cannot be replaced by rename. The old
// text stays in memory and is written back when any step fails; its blocks are still
// allocated then, so that write does not go through the fault hooks. 0 or an errno value.
int RewriteInPlace(const std::string& target, std::string_view content)
{
    int fd = OpenRetrying(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    std::string old;
    if (!ReadFd(fd, old)) {
        int error = errno;
        ::close(fd);
        return error;
    }
    int error = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, content.data(), content.size()) ||
        ::ftruncate(fd, static_cast<off_t>(content.size())) != 0) {
        error = errno ? errno : EIO;
    } else if (FaultInjection::ShouldFailFlush() || ::fsync(fd) != 0) {
        error = errno ? errno : EIO;
    }
    if (error != 0) {
        (void)::lseek(fd, 0, SEEK_SET);
        (void)WriteAll(fd, old.data(), old.size(), false);
        (void)::ftruncate(fd, static_cast<off_t>(old.size()));
        (void)::fsync(fd);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// A leftover of an interrupted write next to target: ".NAME." or ".probe" followed by the
// six characters of CreateUnique.
bool IsLeftoverName(std::string_view entry, std::string_view name)
{
    for (std::string_view prefix : {std::string_view(".probe"), std::string_view()}) {
        std::string expected = prefix.empty() ? "." + std::string(name) + "." : std::string(prefix);
        if (entry.size() != expected.size() + kUniqueLength || entry.substr(0, expected.size()) != expected)
            continue;
        std::string_view tail = entry.substr(expected.size());
        if (tail.find_first_not_of(kUniqueChars) == std::string_view::npos)
            return true;
    }
    return false;
}

// Writes a file as a whole through a temporary file in the same folder that is renamed
// over the target. Never touches the target before the rename.
class AtomicWriter {
public:
    ~AtomicWriter() { Abort(); }

    // 0 or an errno value. An existing target's mode, owner and group are kept; a new file
    // gets what open(O_CREAT, 0666) gives. modeOverride >= 0 (a copy) sets the mode instead
    // and keeps the owner only where allowed. When the target exists and may be written but
    // cannot be replaced, CanRewriteInPlace() tells the caller so.
    int Begin(const std::string& resolvedPath, int modeOverride = -1)
    {
        LinkWalk walk = FollowLinks(resolvedPath);
        if (!walk.trusted) {
            LogSink::Report("settings file refused: a symbolic link of another user", resolvedPath);
            return EPERM;
        }
        target_ = std::move(walk.target);
        struct stat st;
        bool exists = ::stat(target_.c_str(), &st) == 0;
        if (exists) {
            if (S_ISDIR(st.st_mode))
                return EISDIR;
            if (!S_ISREG(st.st_mode))
                return EINVAL;
            if (!MayWriteFile(target_, st))
                return EACCES;
        }
        // An existing file's permissions may be narrower than the umask allows; the
        // temporary file starts private and gets its final mode before the rename.
        bool setMode = exists || modeOverride >= 0;
        fd_ = CreateUnique(FileSystem::FolderOf(target_), "." + NameOf(target_) + ".",
                           setMode ? 0600 : 0666, temp_);
        if (fd_ < 0) {
            inPlace_ = exists; // a folder that takes no new file: the file itself may still be written
            return errno;
        }
        if (setMode) {
            mode_t mode = modeOverride >= 0 ? static_cast<mode_t>(modeOverride)
                                            : (st.st_mode & 07777);
            if (::fchmod(fd_, mode) != 0)
                return Fail();
        }
        if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
            ::fchown(fd_, st.st_uid, st.st_gid) != 0 && modeOverride < 0) {
            // A replacement would change who owns the file: write it in place instead.
            inPlace_ = true;
            return Fail();
        }
        return 0;
    }

    bool CanRewriteInPlace() const { return inPlace_; }
    const std::string& Target() const { return target_; }

    int Write(const char* data, std::size_t size)
    {
        return WriteAll(fd_, data, size) ? 0 : Fail();
    }

    // failIfExists: the rename must not replace an existing target (EEXIST).
    int Commit(bool failIfExists = false)
    {
        if (FaultInjection::ShouldFailFlush()) {
            errno = EIO;
            return Fail();
        }
        if (::fsync(fd_) != 0)
            return Fail();
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            return Fail();
        if (FaultInjection::ShouldFailRename()) {
            errno = EIO;
            return Fail();
        }
        if (failIfExists) {
            // link() refuses an existing name atomically; file systems without hard links
            // fall back to a checked rename.
            if (::link(temp_.c_str(), target_.c_str()) == 0) {
                ::unlink(temp_.c_str());
                temp_.clear();
            } else if (errno == EEXIST) {
                return Fail();
            } else if (EntryExists(target_)) {
                errno = EEXIST;
                return Fail();
            }
        }
        if (!temp_.empty() && ::rename(temp_.c_str(), target_.c_str()) != 0)
            return Fail();
        temp_.clear();
        // Make the rename itself durable; failure here does not undo anything.
        int dirFd = OpenRetrying(FileSystem::FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return 0;
    }

    void Abort()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (!temp_.empty()) {
            ::unlink(temp_.c_str());
            temp_.clear();
        }
    }

private:
    int Fail()
    {
        int error = errno ? errno : EIO;
        Abort();
        return error;
    }

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool inPlace_ = false;
};

} // namespace

std::string FileSystem::Resolve(std::string_view path)
{
    std::string normalized = Normalize(path);
    // A path in UTF-8 that exists is the answer; one with Windows-1252 names is taken apart,
    // because its UTF-8 spelling comes before the bytes as given.
    if (normalized.empty() || (Windows1252::IsUtf8(normalized) && EntryExists(normalized)))
        return normalized;

    std::string result;
    std::size_t pos = 0;
    if (normalized.front() == '/') {
        result = "/";
        pos = 1;
    }
    bool parentExists = true; // once a component is missing, the rest are made as given
    while (pos <= normalized.size()) {
        std::size_t end = normalized.find('/', pos);
        if (end == std::string::npos)
            end = normalized.size();
        std::string_view component(normalized.data() + pos, end - pos);
        pos = end + 1;
        if (component.empty())
            continue;
        std::string entry;
        if (parentExists && component != "." && component != "..") {
            entry = ExistingEntry(result, component);
            parentExists = !entry.empty();
        }
        result = Join(result, entry.empty() ? DiskName(component) : entry);
    }
    return result;
}

namespace {

// Where a write to path goes: FollowLinks(Resolve(path)). A path spelt as on disk that names no
// symbolic link costs one lstat, whose result comes along (an lstat of no link is its stat).
struct WriteLocation {
    LinkWalk walk;
    std::optional<struct stat> entry;
};

WriteLocation LocateForWriting(std::string_view path)
{
    std::string normalized = Normalize(path);
    struct stat st;
    if (Windows1252::IsUtf8(normalized) && !normalized.empty() && ::lstat(normalized.c_str(), &st) == 0 &&
        !S_ISLNK(st.st_mode))
        return {LinkWalk{std::move(normalized)}, st};
    return {FollowLinks(FileSystem::Resolve(path)), std::nullopt};
}

// The file the path names, for reading: a path spelt as on disk is opened as it stands, which
// is what Resolve would give; any other goes through Resolve.
int OpenForReading(std::string_view path)
{
    const std::string normalized = Normalize(path);
    if (!normalized.empty() && Windows1252::IsUtf8(normalized)) {
        int fd = OpenRetrying(normalized.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR))
            return fd;
    }
    return OpenRetrying(FileSystem::Resolve(path).c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace

std::string FileSystem::SettingsSpelling(std::string_view diskPath)
{
    return SpellingOf(diskPath).text;
}

std::string FileSystem::FolderOf(std::string_view path)
{
    auto slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos)
        return ".";
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

ReadStatus FileSystem::ReadWhole(std::string_view path, std::string& content, FileIdentity* identity)
{
    content.clear();
    if (identity != nullptr)
        *identity = FileIdentity();
    int fd = OpenForReading(path);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    if (FaultInjection::ShouldFailReadOpen()) {
        ::close(fd);
        return ReadStatus::Failed;
    }
    const std::int64_t readStartNs = identity != nullptr ? NowNanoseconds() : 0;
    struct stat st;
    bool known = ::fstat(fd, &st) == 0;
    if (known && identity != nullptr && S_ISREG(st.st_mode)) {
        *identity = IdentityFrom(st);
        identity->reusable = KeepsExactTimes(fd) && SettledBefore(*identity, readStartNs);
    }
    bool ok = known && S_ISREG(st.st_mode) && st.st_size > 0
                  ? ReadFdOfSize(fd, content, static_cast<std::size_t>(st.st_size))
                  : ReadFd(fd, content);
    ::close(fd);
    if (!ok) {
        content.clear();
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

ReadStatus FileSystem::ReadWholeRetrying(std::string_view path, std::string& content,
                                         const RetryDelays& delays, FileIdentity* identity)
{
    ReadStatus status = ReadWhole(path, content, identity);
    for (int delay : delays) {
        if (status != ReadStatus::Failed)
            break;
        SleepMilliseconds(delay);
        status = ReadWhole(path, content, identity);
    }
    return status;
}

std::optional<FileIdentity> FileSystem::IdentityOf(std::string_view path)
{
    // A path that names the file as it is spelt on disk is what Resolve would give.
    const std::string normalized = Normalize(path);
    struct stat st;
    bool found = Windows1252::IsUtf8(normalized) && ::stat(normalized.c_str(), &st) == 0;
    if (!found && ::stat(Resolve(path).c_str(), &st) != 0)
        return std::nullopt;
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    return IdentityFrom(st);
}

bool FileSystem::ReplaceAtomically(std::string_view path, std::string_view content)
{
    AtomicWriter writer;
    int error = writer.Begin(Resolve(path));
    if (error == 0)
        error = writer.Write(content.data(), content.size());
    if (error == 0)
        error = writer.Commit();
    else if (writer.CanRewriteInPlace())
        error = RewriteInPlace(writer.Target(), content);
    errno = error;
    return error == 0;
}

bool FileSystem::Append(std::string_view path, std::string_view content)
{
    LinkWalk walk = LocateForWriting(path).walk;
    if (!walk.trusted) {
        LogSink::Report("settings file refused: a symbolic link of another user", path);
        errno = EPERM;
        return false;
    }
    const std::string& resolved = walk.target;
    struct stat st;
    bool existed = ::stat(resolved.c_str(), &st) == 0;
    if (existed && !MayWriteFile(resolved, st)) {
        errno = EACCES;
        return false;
    }
    int fd = OpenRetrying(resolved.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat before;
    bool known = ::fstat(fd, &before) == 0;
    bool ok = WriteAll(fd, content.data(), content.size());
    if (!ok && known && before.st_size > 0)
        (void)::ftruncate(fd, before.st_size); // take back a partly written tail
    if (::close(fd) != 0)
        ok = false;
    if (!ok && !existed)
        ::unlink(resolved.c_str());
    else if (!ok && known && before.st_size == 0)
        (void)::truncate(resolved.c_str(), 0);
    return ok;
}

bool FileSystem::Exists(std::string_view path)
{
    struct stat st;
    return ::stat(Resolve(path).c_str(), &st) == 0;
}

bool FileSystem::IsFile(std::string_view path)
{
    struct stat st;
    return ::stat(Resolve(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::IsDirectory(std::string_view path)
{
    struct stat st;
    return ::stat(Resolve(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::uint64_t> FileSystem::Size(std::string_view path)
{
    struct stat st;
    if (::stat(Resolve(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::string FileSystem::WriteTarget(std::string_view path, bool* trusted)
{
    LinkWalk walk = LocateForWriting(path).walk;
    if (trusted)
        *trusted = walk.trusted;
    return walk.target;
}

bool FileSystem::MayWrite(std::string_view path)
{
    WriteLocation location = LocateForWriting(path);
    const std::string& target = location.walk.target;
    if (location.entry)
        return MayWriteFile(target, *location.entry);
    struct stat st;
    return ::stat(target.c_str(), &st) == 0 && MayWriteFile(target, st);
}

int FileSystem::RemoveLeftovers(std::string_view target)
{
    // A writer holds its temporary file for one write; older ones belong to nobody.
    constexpr time_t kOwnerlessAfterSeconds = 10;
    std::string folder = FolderOf(target);
    std::string name = NameOf(Normalize(target));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    time_t now = ::time(nullptr);
    while (dirent* entry = ::readdir(dir)) {
        if (!IsLeftoverName(entry->d_name, name))
            continue;
        std::string leftover = Join(folder, entry->d_name);
        struct stat st;
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_mtime + kOwnerlessAfterSeconds < now && ::unlink(leftover.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool FileSystem::IsReadOnly(std::string_view path)
{
    struct stat st;
    return ::stat(Resolve(path).c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool FileSystem::SetReadOnly(std::string_view path, bool readOnly)
{
    std::string resolved = Resolve(path);
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0)
        return false;
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return ::chmod(resolved.c_str(), mode) == 0;
}

bool FileSystem::CreateDirectories(std::string_view path)
{
    std::string resolved = Resolve(path);
    if (resolved.empty())
        return false;
    std::size_t pos = resolved.front() == '/' ? 1 : 0;
    while (pos <= resolved.size()) {
        std::size_t end = resolved.find('/', pos);
        if (end == std::string::npos)
            end = resolved.size();
        std::string prefix = resolved.substr(0, end);
        pos = end + 1;
        struct stat st;
        if (::stat(prefix.c_str(), &st) == 0)
            continue; // not a folder: mkdir of the next level reports it
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    return ::stat(resolved.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FileSystem::Copy(std::string_view source, std::string_view target, bool failIfExists)
{
    std::string from = Resolve(source);
    std::string to = Resolve(target);
    int in = OpenRetrying(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        int error = errno;
        ::close(in);
        return error;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(in);
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    if (failIfExists && EntryExists(to)) {
        ::close(in);
        return EEXIST;
    }
    AtomicWriter writer;
    int error = writer.Begin(to, static_cast<int>(st.st_mode & 07777));
    char buffer[65536];
    while (error == 0) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0) {
            error = writer.Commit(failIfExists);
            break;
        }
        error = writer.Write(buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    return error;
}

int FileSystem::Move(std::string_view source, std::string_view target)
{
    if (FaultInjection::ShouldFailMove())
        return EIO;
    std::string from = Resolve(source);
    std::string to = Resolve(target);
    if (from == to) {
        // The target name matched the source itself ignoring case: a change of letter case.
        auto slash = to.rfind('/');
        std::string renamed = to.substr(0, slash == std::string::npos ? 0 : slash + 1) +
                              DiskName(NameOf(Normalize(target)));
        if (renamed == from)
            return EntryExists(from) ? 0 : ENOENT;
        to = renamed;
    }
    if (::rename(from.c_str(), to.c_str()) == 0)
        return 0;
    if (errno != EXDEV)
        return errno;
    int error = Copy(from, to, false);
    if (error != 0)
        return error;
    if (::unlink(from.c_str()) != 0)
        return errno;
    return 0;
}

bool FileSystem::Delete(std::string_view path)
{
    return ::unlink(Resolve(path).c_str()) == 0;
}

bool FileSystem::RemoveDirectory(std::string_view path)
{
    return ::rmdir(Resolve(path).c_str()) == 0;
}

std::vector<FoundEntry> FileSystem::Find(std::string_view pattern)
{
    std::string normalized = Normalize(pattern);
    std::string folder;
    std::string namePattern = normalized;
    if (auto slash = normalized.rfind('/'); slash != std::string::npos) {
        folder = slash == 0 ? "/" : Resolve(normalized.substr(0, slash));
        namePattern = normalized.substr(slash + 1);
    }
    std::vector<FoundEntry> found;
    if (namePattern.empty())
        return found;
    if (namePattern == "*.*")
        namePattern = "*"; // as on Windows: every name, with or without a dot
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return found;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        FoundEntry item;
        item.name = SpellingOf(name).text;
        if (!WildcardMatch(namePattern, item.name))
            continue;
        if (entry->d_type == DT_DIR) {
            item.isDirectory = true;
        } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st;
            item.isDirectory =
                ::stat(Join(folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        found.push_back(std::move(item));
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    return found;
}

std::string FileSystem::CreateTemporaryFile(std::string_view folder, std::string_view prefix)
{
    std::string resolved = Resolve(folder);
    if (resolved.empty())
        resolved = ".";
    std::string path;
    int fd = CreateUnique(resolved, prefix, 0666, path);
    if (fd < 0)
        return {};
    ::close(fd);
    return path;
}

} // namespace platform
