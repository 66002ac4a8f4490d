#include "store/IniFile.h"

#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/RetryDelays.h"
#include "store/IniHeaderList.h"
#include "store/IniIndexCache.h"
#include "store/IniText.h"
#include "support/GString.h"
#include "support/ParseDecimal.h"
#include "support/ParseInteger.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr const char* kVersionSection = "INIFILEVERSION";
constexpr const char* kVersionKey = "VERSION";
constexpr std::size_t kNumberBufferSize = 1024;
constexpr std::size_t kBoolBufferSize = 4; // "Yes", "No", "1": a boolean reads 3 characters

std::int32_t ParseIntegerText(std::string_view text) { return ParseInteger(text); }
double ParseDecimalText(std::string_view text) { return ParseDecimal(text); }

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

std::string FormatInt(std::int64_t value) { return std::to_string(value); }

// A boolean as read: "yes" in any case, or "1".
bool IsYes(std::string_view text) { return GString::EqualNoCase(text, "yes") || text == "1"; }
// Whether text read as value holds a number: a 0 from text without a '0' is no number.
template <typename Number>
bool HoldsNumber(std::string_view text, Number value)
{
    return value != 0 || text.find('0') != std::string_view::npos;
}

// Why a write could not take its lock, as the log and the caller are told: another program
// holding it, or the reason the lock could not be made (a folder that is not there, one that
// this process may not write).
int LockFailure(const platform::FileLock& lock)
{
    if (lock.State() == platform::LockState::Busy)
        return EBUSY;
    return lock.Failure() != 0 ? lock.Failure() : EACCES;
}

} // namespace

// Changes made while the text is kept in memory. When the file changed on disk in the
// meantime, they are applied again to its new text at Flush, so that no program's change
// is lost.
struct IniFile::Journal {
    struct Entry {
        std::string section;
        std::optional<std::string> key;
        std::string value;
        IniWriteMode mode;
        std::string expected;
    };
    std::vector<Entry> entries;
};

IniFile::IniFile() = default;

IniFile::IniFile(const char* path)
{
    if (path != nullptr && *path != '\0')
        Open(path);
}

IniFile::~IniFile() { Flush(); }

void IniFile::Open(const char* path)
{
    bool previousMode = SetKeepInMemory(false);
    GString::CopyBounded(path_, OrEmpty(path), kPathSize);
    DropText();           // what is left may be the other file's
    heldFillIns_.reset(); // they were the other file's
    if (AlreadyOpenedAndWritable()) {
        readOnly_ = false;
        keepInMemory_ = previousMode;
        return;
    }
    if (holdFillIns_) {
        OpenHoldingFillIns();
        keepInMemory_ = previousMode;
        return;
    }
    probing_ = true;
    bool writable = Probe(400);
    if (!writable && lastWriteError_ != EBUSY) {
        platform::FileSystem::SetReadOnly(path_, false);
        writable = Probe(400);
    }
    probing_ = false;
    // Another program holding the file through every retry says nothing about whether we may
    // write it: the file is not read-only, and later writes try again.
    bool busy = !writable && lastWriteError_ == EBUSY;
    if (writable)
        WriteInt(kVersionSection, kVersionKey, 200);
    else if (!busy)
        platform::LogSink::Report("settings file is read-only: changes to it are dropped", path_, lastWriteError_);
    readOnly_ = !writable && !busy;
    keepInMemory_ = previousMode;
}

// A file that already carries VERSION = 200 would come out of the write probe with the same
// bytes. When this process may write it and no other program holds it, it is writable
// without the two rewrites of the probe. The text read here stays for the load that mostly
// follows (see ReleaseText).
bool IniFile::AlreadyOpenedAndWritable()
{
    if (LoadText() != Load::Ok)
        return false;
    std::size_t bodyStart = IniText::FindSection(buffer_, kVersionSection);
    IniText::KeyLine line;
    if (bodyStart != IniText::npos)
        line = IniText::FindKey(buffer_, bodyStart, kVersionKey);
    const bool versioned = line.keyStart != IniText::npos && IniText::ValueOf(buffer_, line) == "200";
    ReleaseText();
    if (!versioned || !platform::FileSystem::MayWrite(path_))
        return false;
    // Whether the folder takes a new file does not matter: a file that cannot be replaced
    // is rewritten in place. Only a read: no lock file is made for it.
    return !platform::FileLock::HeldElsewhere(path_);
}

bool IniFile::Probe(std::int32_t value)
{
    WriteInt(kVersionSection, kVersionKey, value);
    return ReadInt(kVersionSection, kVersionKey, 0, 0, 999999) == value;
}

bool IniFile::SetKeepInMemory(bool on)
{
    bool previous = keepInMemory_;
    if (previous && !on)
        Flush();
    keepInMemory_ = on;
    return previous;
}

IniFile::QuietReads::QuietReads(IniFile& file)
    : file_(file)
    , keptInMemory_(file.SetKeepInMemory(true))
    , wroteBack_(file.readsWriteBack_)
{
    file_.readsWriteBack_ = false;
}

IniFile::QuietReads::~QuietReads()
{
    file_.readsWriteBack_ = wroteBack_;
    file_.SetKeepInMemory(keptInMemory_);
}

void IniFile::SetSection(const char* name) { GString::CopyBounded(currentSection_, OrEmpty(name), kSectionSize); }

std::string_view IniFile::HeldText() const
{
    return held_ ? std::string_view(buffer_.data(), size_) : std::string_view();
}

void IniFile::ForgetSection()
{
    lastSectionOffset_ = -1;
    lastSectionName_[0] = '\0';
}

void IniFile::DropLookupAids()
{
    if (indexes_)
        indexes_->Clear();
    if (headers_)
        headers_->Clear();
}

// The remembered body start when it is the one of this section, else npos. A remembered
// offset is always the first header's: it is set by a lookup, or by a write into that
// section, and every other write forgets it.
std::size_t IniFile::RememberedBodyStart(std::string_view section) const
{
    if (lastSectionOffset_ >= 0 && section.size() < kLastSectionSize &&
        lastSectionName_[section.size()] == '\0' &&
        std::memcmp(lastSectionName_, section.data(), section.size()) == 0 &&
        lastSectionOffset_ < static_cast<std::int32_t>(size_) - 2)
        return static_cast<std::size_t>(lastSectionOffset_);
    return IniText::npos;
}

std::size_t IniFile::FindSectionBody(std::string_view section)
{
    if (!keepInMemory_)
        return IniText::FindSection(buffer_, section);
    if (!headers_)
        headers_ = std::make_unique<IniHeaderList>();
    if (!headers_->IsBuilt())
        headers_->Build(buffer_);
    return headers_->Find(buffer_, section);
}

// Whether the file still is what it was when the text was read: one stat, at the moment the
// text is to stand in for a read.
bool IniFile::TextStillOnDisk() const
{
    if (!textIdentity_.reusable)
        return false;
    const std::optional<platform::FileIdentity> now = platform::FileSystem::IdentityOf(path_);
    return now && now->SameFile(textIdentity_);
}

// Lets go of the held text. A text as it was read, from a file whose identity shows every
// change, stays with its lookup aids for the next kept load (LoadText checks the file first).
void IniFile::ReleaseText()
{
    if (!held_ || dirty_ || journal_ || !textIdentity_.reusable) {
        DropText();
        return;
    }
    held_ = false;
    retained_ = true;
    ForgetSection();
}

void IniFile::DropText()
{
    retained_ = false;
    textIdentity_ = {};
    buffer_.clear();
    buffer_.shrink_to_fit();
    loadedText_.clear();
    held_ = false;
    size_ = 0;
    dirty_ = false;
    journal_.reset();
    ForgetSection();
    DropLookupAids();
}

IniFile::Load IniFile::LoadText()
{
    if (keepInMemory_ && held_)
        return Load::Ok;
    // A kept load takes the text an earlier read left while the file provably still has it.
    if (keepInMemory_ && retained_ && TextStillOnDisk()) {
        retained_ = false;
        held_ = true;
        return Load::Ok;
    }
    DropText();
    if (path_[0] == '\0')
        return Load::Failed;
    platform::ReadStatus status =
        platform::FileSystem::ReadWholeRetrying(path_, buffer_, platform::kIniRetryDelays, &textIdentity_);
    if (status == platform::ReadStatus::Failed)
        return Load::Failed;
    IniText::MakeBuffer(buffer_);
    size_ = static_cast<std::uint32_t>(IniText::ContentSize(buffer_));
    held_ = true;
    return Load::Ok;
}

bool IniFile::LookUp(std::string_view section, std::string_view key, std::string_view& value)
{
    std::size_t bodyStart = RememberedBodyStart(section);
    if (bodyStart == IniText::npos) {
        bodyStart = FindSectionBody(section);
        if (bodyStart == IniText::npos)
            return false;
        lastSectionOffset_ = static_cast<std::int32_t>(bodyStart);
        GString::CopyBounded(lastSectionName_, section, kLastSectionSize);
    }

    IniText::KeyLine line;
    if (keepInMemory_) {
        if (!indexes_)
            indexes_ = std::make_unique<IniIndexCache>();
        line = indexes_->Find(buffer_, bodyStart, key);
    } else {
        line = IniText::FindKey(buffer_, bodyStart, key);
    }
    if (line.keyStart == IniText::npos)
        return false;
    value = IniText::ValueOf(buffer_, line);
    return true;
}

void IniFile::Write(std::string_view section, const char* key, std::string_view value,
                    IniWriteMode mode, std::string_view expected)
{
    // What a read writes back is dropped inside QuietReads, held while holding, else written.
    const bool fillIn = mode == IniWriteMode::SetIfMissing || mode == IniWriteMode::Correct;
    if (fillIn && !readsWriteBack_)
        return;
    if (holdFillIns_ && fillIn) {
        HoldFillIn(section, key, value, mode, expected);
        return;
    }
    if (heldFillIns_ && !fillIn)
        WriteHeldFillIns();
    std::string valueText(value);
    const char* valueArg = key != nullptr ? valueText.c_str() : nullptr;

    if (keepInMemory_) {
        if (LoadText() != Load::Ok)
            return;
        if (key != nullptr && IsAlreadyStored(section, key, value, mode))
            return;
        std::string before = journal_ ? std::string() : buffer_;
        std::size_t known = key != nullptr ? RememberedBodyStart(section) : IniText::npos;
        ForgetSection();
        std::size_t bodyStart = IniText::npos;
        if (!IniText::Write(buffer_, section, key, valueArg, mode, IniText::kFileLimits, &bodyStart,
                            expected, known))
            return;
        DropLookupAids();
        if (!journal_) {
            journal_ = std::make_unique<Journal>();
            loadedText_ = std::move(before);
        }
        journal_->entries.push_back({std::string(section),
                                     key ? std::optional<std::string>(key) : std::nullopt,
                                     valueText, mode, std::string(expected)});
        size_ = static_cast<std::uint32_t>(IniText::ContentSize(buffer_));
        dirty_ = true;
        if (bodyStart != IniText::npos) {
            lastSectionOffset_ = static_cast<std::int32_t>(bodyStart);
            GString::CopyBounded(lastSectionName_, section, kLastSectionSize);
        }
        return;
    }

    // One read-modify-write under the lock, on the text as it is on disk now.
    lastWriteLanded_ = false;
    platform::FileLock lock;
    if (path_[0] == '\0' || !lock.Acquire(path_, platform::kIniRetryDelays)) {
        ReportDropped(LockFailure(lock));
        return;
    }
    if (LoadText() != Load::Ok) {
        ReportDropped(EIO);
        return;
    }
    lastWriteLanded_ = true;
    if (IniText::Write(buffer_, section, key, valueArg, mode, IniText::kFileLimits, nullptr, expected)) {
        size_ = static_cast<std::uint32_t>(IniText::ContentSize(buffer_));
        dirty_ = true;
        Store();
    }
    ReleaseText();
}

// Whether a write into the held text would change nothing: the key's line exists and holds the
// value already (or only a missing line was to be written). Found through the key index, so that
// a bulk save of unchanged values does not scan the section for every key. Like the write, it
// leaves the section remembered.
bool IniFile::IsAlreadyStored(std::string_view section, const char* key, std::string_view value,
                              IniWriteMode mode)
{
    if (mode == IniWriteMode::Correct)
        return false;
    std::size_t bodyStart = RememberedBodyStart(section);
    if (bodyStart == IniText::npos)
        bodyStart = FindSectionBody(section);
    if (bodyStart == IniText::npos)
        return false;
    if (!indexes_)
        indexes_ = std::make_unique<IniIndexCache>();
    IniText::KeyLine line = indexes_->Find(buffer_, bodyStart, key);
    if (line.keyStart == IniText::npos ||
        (mode != IniWriteMode::SetIfMissing && IniText::StoredValue(buffer_, line) != GString::Trim(value)))
        return false;
    lastSectionOffset_ = static_cast<std::int32_t>(bodyStart);
    GString::CopyBounded(lastSectionName_, section, kLastSectionSize);
    return true;
}

// Writes the held text to the file, retrying while it cannot be replaced.
void IniFile::Store()
{
    std::string_view content(buffer_.data(), size_);
    lastWriteLanded_ = true;
    if (platform::FileSystem::ReplaceAtomically(path_, content))
        return;
    int error = errno;
    // A file this process may not write stays so; only a passing trouble is worth retrying.
    if (error != EACCES && error != EPERM) {
        for (int delay : platform::kIniRetryDelays) {
            platform::SleepMilliseconds(delay);
            if (platform::FileSystem::ReplaceAtomically(path_, content))
                return;
            error = errno;
        }
    }
    ReportDropped(error);
}

void IniFile::ReportDropped(int error)
{
    lastWriteLanded_ = false;
    lastWriteError_ = error;
    // The probe of Open writes to find out whether the file may be written; that is no loss.
    if (!probing_)
        platform::LogSink::Report("settings write dropped", path_, error);
}

void IniFile::Flush()
{
    if (held_ && dirty_ && path_[0] != '\0') {
        platform::FileLock lock;
        if (!lock.Acquire(path_, platform::kIniRetryDelays)) {
            ReportDropped(LockFailure(lock));
        } else if (TakeInChangesOfOthers()) {
            Store();
        }
    }
    ReleaseText();
}

// Under the lock, before the kept text is written: when another program changed the file since
// it was read, our changes go into its text instead. False when the file could not be read.
bool IniFile::TakeInChangesOfOthers()
{
    if (journal_ && TextStillOnDisk())
        return true; // the file is as read: nothing to take in
    std::string current;
    platform::ReadStatus status =
        platform::FileSystem::ReadWholeRetrying(path_, current, platform::kIniRetryDelays);
    if (status == platform::ReadStatus::Failed) {
        ReportDropped(EIO);
        return false;
    }
    std::string onDisk;
    IniText::MakeBuffer(onDisk, current);
    if (journal_ && onDisk != loadedText_) {
        for (const Journal::Entry& entry : journal_->entries)
            IniText::Write(onDisk, entry.section, entry.key ? entry.key->c_str() : nullptr,
                           entry.key ? entry.value.c_str() : nullptr, entry.mode, IniText::kFileLimits, nullptr,
                           entry.expected);
        buffer_ = std::move(onDisk);
        size_ = static_cast<std::uint32_t>(IniText::ContentSize(buffer_));
    }
    return true;
}

// ---- fill-ins held until the first change ------------------------------------------------

// Decides, without writing, what the write probe would: a file that exists must be writable
// (a read-only attribute is cleared, as the probe does); a missing one must be creatable in
// the nearest folder that exists. The version key the probe leaves is held as the first fill-in.
void IniFile::OpenHoldingFillIns()
{
    bool writable = false;
    if (platform::FileSystem::IsFile(path_)) {
        writable = platform::FileSystem::MayWrite(path_) ||
                   (platform::FileSystem::SetReadOnly(path_, false) && platform::FileSystem::MayWrite(path_));
    } else {
        std::string folder = platform::FileSystem::FolderOf(path_);
        while (!platform::FileSystem::Exists(folder) && folder != platform::FileSystem::FolderOf(folder))
            folder = platform::FileSystem::FolderOf(folder);
        writable = platform::FileSystem::IsDirectory(folder) && platform::FileSystem::MayWrite(folder);
    }
    readOnly_ = !writable;
    if (!writable) {
        platform::LogSink::Report("settings file is read-only: changes to it are dropped", path_, EACCES);
        return;
    }
    HoldFillIn(kVersionSection, kVersionKey, FormatInt(200), IniWriteMode::Set, {});
}

bool IniFile::HasHeldFillIns() const { return heldFillIns_ && !heldFillIns_->entries.empty(); }

void IniFile::HoldFillIn(std::string_view section, const char* key, std::string_view value, IniWriteMode mode,
                         std::string_view expected)
{
    if (!heldFillIns_)
        heldFillIns_ = std::make_unique<Journal>();
    Journal::Entry entry{std::string(section), key ? std::optional<std::string>(key) : std::nullopt,
                         std::string(value), mode, std::string(expected)};
    for (const Journal::Entry& held : heldFillIns_->entries)
        if (held.section == entry.section && held.key == entry.key && held.value == entry.value &&
            held.mode == entry.mode && held.expected == entry.expected)
            return; // a read repeated
    heldFillIns_->entries.push_back(std::move(entry));
}

// The held fill-ins into the text in one go (the file and its folder made when missing),
// before the change that lets them through.
void IniFile::WriteHeldFillIns()
{
    if (!heldFillIns_)
        return;
    const std::unique_ptr<Journal> held = std::move(heldFillIns_);
    const bool holding = std::exchange(holdFillIns_, false);
    platform::FileSystem::CreateDirectories(platform::FileSystem::FolderOf(path_));
    const bool previous = SetKeepInMemory(true);
    for (const Journal::Entry& entry : held->entries)
        Write(entry.section, entry.key ? entry.key->c_str() : nullptr, entry.value, entry.mode, entry.expected);
    SetKeepInMemory(previous);
    holdFillIns_ = holding;
}

// ---- reading -------------------------------------------------------------------------

bool IniFile::FindKept(std::string_view section, std::string_view key, std::string_view& value)
{
    return keepInMemory_ && held_ && LookUp(section, key, value);
}

int IniFile::ReadString(const char* section, const char* key, const char* defaultValue, char* out,
                        std::size_t size)
{
    // A key found in the kept text is all a read does; only a missing one writes back.
    std::string_view value;
    if (key != nullptr && FindKept(OrEmpty(section), key, value))
        return static_cast<int>(GString::CopyBounded(out, value, size));
    bool loaded = false;
    return ReadRaw(section, key, defaultValue, out, size, loaded);
}

// ReadString that also tells whether the file could be read at all: when it could not,
// nothing may be written back, typed corrections included.
int IniFile::ReadRaw(const char* section, const char* key, const char* defaultValue, char* out,
                     std::size_t size, bool& loaded)
{
    const char* fallback = OrEmpty(defaultValue);
    std::string_view value;
    bool found = false;
    loaded = LoadText() == Load::Ok;
    if (loaded && key != nullptr)
        found = LookUp(OrEmpty(section), key, value);
    // The value may point into the buffer that a write-back replaces: copy it first.
    int length = static_cast<int>(GString::CopyBounded(out, found ? value : std::string_view(fallback), size));
    if (!keepInMemory_)
        ReleaseText();
    if (loaded && !found && key != nullptr)
        Write(OrEmpty(section), key, GString::Trim(fallback), IniWriteMode::SetIfMissing);
    return length;
}

int IniFile::ReadStringKeepingDefault(const char* section, const char* key, const char* defaultValue, char* out,
                                      std::size_t size)
{
    const std::string written = IniText::Quoted(OrEmpty(defaultValue));
    if (written == OrEmpty(defaultValue))
        return ReadString(section, key, defaultValue, out, size);
    // The first read writes the quoted form where the key is missing; the second reads it back.
    ReadString(section, key, written.c_str(), out, size);
    return ReadString(section, key, defaultValue, out, size);
}

std::string IniFile::ReadString(const char* section, const char* key)
{
    std::string value(kGrowableReadLimit + 1, '\0');
    int length = ReadString(section, key, "", value.data(), value.size());
    value.resize(static_cast<std::size_t>(length));
    return value;
}

char* IniFile::ReadString(const char* section, const char* key, char* out, const char* defaultValue,
                          std::size_t size)
{
    GString::CopyBounded(out, OrEmpty(defaultValue), size);
    std::string fallback(out != nullptr ? out : "");
    ReadString(section, key, fallback.c_str(), out, size);
    return out;
}

// Writes a typed read's correction back, unless another program changed the value since.
template <typename Number>
Number IniFile::Correct(const char* section, const char* key, Number value, std::string& found)
{
    std::string text;
    if constexpr (std::is_floating_point_v<Number>)
        text = GString::FormatFixed(value, 6);
    else
        text = FormatInt(value);
    Write(OrEmpty(section), key, text, IniWriteMode::Correct, found);
    found = std::move(text); // what a further correction of this read expects to find
    return value;
}

// A number that a typed read of the kept text takes as it stands: the first 1023 characters of the
// value hold a number (not 0 from text without a '0') within min and max.
template <typename Number, typename Parse>
std::optional<Number> IniFile::FindKeptNumber(std::string_view section, std::string_view key, Number min,
                                              Number max, Parse parse)
{
    std::string_view kept;
    if (!FindKept(section, key, kept))
        return std::nullopt;
    kept = kept.substr(0, kNumberBufferSize - 1);
    const Number value = parse(kept);
    if (HoldsNumber(kept, value) && value >= min && value <= max)
        return value;
    return std::nullopt;
}

std::optional<std::int32_t> IniFile::FindKeptInt(std::string_view section, std::string_view key, std::int32_t min,
                                                 std::int32_t max)
{
    return FindKeptNumber(section, key, min, max, ParseIntegerText);
}

std::optional<double> IniFile::FindKeptDouble(std::string_view section, std::string_view key, double min,
                                              double max)
{
    return FindKeptNumber(section, key, min, max, ParseDecimalText);
}

std::optional<bool> IniFile::FindKeptBool(std::string_view section, std::string_view key)
{
    std::string_view kept;
    if (!FindKept(section, key, kept))
        return std::nullopt;
    return IsYes(kept.substr(0, kBoolBufferSize - 1));
}

// A typed read: the text read (a missing key is first written empty), the default when it
// holds no number, the nearest bound when it is out of range; each correction written back.
template <typename Number, typename Parse>
Number IniFile::ReadNumber(const char* section, const char* key, Number defaultValue, Number min,
                           Number max, Parse parse)
{
    if (key != nullptr) {
        const std::optional<Number> kept = FindKeptNumber(OrEmpty(section), key, min, max, parse);
        if (kept)
            return *kept; // the usual case: nothing to copy, nothing to correct
    }
    char text[kNumberBufferSize];
    bool loaded = false;
    ReadRaw(section, key, "", text, sizeof text, loaded);
    if (!loaded)
        return defaultValue;
    Number value = parse(text);
    const bool holdsNumber = HoldsNumber(text, value);
    if (holdsNumber && value >= min && value <= max)
        return value; // the usual case: nothing to correct
    std::string found = text;
    if (!holdsNumber)
        value = Correct(section, key, defaultValue, found);
    if (value < min)
        return Correct(section, key, min, found);
    if (value > max)
        return Correct(section, key, max, found);
    return value;
}

std::int32_t IniFile::ReadInt(const char* section, const char* key, std::int32_t defaultValue,
                              std::int32_t min, std::int32_t max)
{
    return ReadNumber(section, key, defaultValue, min, max, ParseIntegerText);
}

double IniFile::ReadDouble(const char* section, const char* key, double defaultValue, double min,
                           double max)
{
    return ReadNumber(section, key, defaultValue, min, max, ParseDecimalText);
}

bool IniFile::ReadBool(const char* section, const char* key, bool defaultValue)
{
    if (key != nullptr) {
        const std::optional<bool> kept = FindKeptBool(OrEmpty(section), key);
        if (kept)
            return *kept;
    }
    char text[kBoolBufferSize];
    ReadString(section, key, defaultValue ? "Yes" : "No", text, sizeof text);
    return IsYes(text);
}

// ---- writing -------------------------------------------------------------------------

void IniFile::WriteValue(const char* section, const char* key, const char* value)
{
    // A key without a value empties the key of an existing section; a missing section is
    // left alone rather than made for it.
    IniWriteMode mode = key != nullptr && value == nullptr ? IniWriteMode::SetInSection : IniWriteMode::Set;
    Write(OrEmpty(section), key, GString::Trim(OrEmpty(value)), mode);
}

void IniFile::WriteString(const char* section, const char* key, const char* text)
{
    WriteValue(section, key, IniText::Quoted(OrEmpty(text)).c_str());
}

std::int32_t IniFile::WriteInt(const char* section, const char* key, std::int32_t value)
{
    WriteValue(section, key, FormatInt(value).c_str());
    return value;
}

std::uint32_t IniFile::WriteUnsigned(const char* section, const char* key, std::uint32_t value)
{
    WriteValue(section, key, FormatInt(value).c_str());
    return value;
}

double IniFile::WriteDouble(const char* section, const char* key, double value)
{
    WriteValue(section, key, GString::FormatFixed(value, 6).c_str());
    return value;
}

bool IniFile::WriteBool(const char* section, const char* key, bool value)
{
    WriteString(section, key, value ? "Yes" : "No");
    return value;
}

void IniFile::WriteHexString(const char* section, const char* key, const char* text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    std::size_t count = 0;
    for (const char* p = OrEmpty(text); *p != '\0' && count < 127; ++p, ++count) {
        unsigned char byte = static_cast<unsigned char>(*p);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    WriteString(section, key, hex.c_str());
}

void IniFile::DeleteSection(const char* section) { Write(OrEmpty(section), nullptr, {}, IniWriteMode::Set); }

// ---- short forms on the current section ------------------------------------------------

int IniFile::ReadString(const char* key, const char* defaultValue, char* out, std::size_t size)
{
    if (currentSection_[0] == '\0')
        return static_cast<int>(GString::CopyBounded(out, OrEmpty(defaultValue), size));
    return ReadString(currentSection_, key, defaultValue, out, size);
}

std::int32_t IniFile::ReadInt(const char* key, std::int32_t defaultValue, std::int32_t min, std::int32_t max)
{
    if (currentSection_[0] == '\0')
        return defaultValue;
    return ReadInt(currentSection_, key, defaultValue, min, max);
}

double IniFile::ReadDouble(const char* key, double defaultValue, double min, double max)
{
    if (currentSection_[0] == '\0')
        return defaultValue;
    return ReadDouble(currentSection_, key, defaultValue, min, max);
}

bool IniFile::ReadBool(const char* key, bool defaultValue)
{
    if (currentSection_[0] == '\0')
        return defaultValue;
    return ReadBool(currentSection_, key, defaultValue);
}

void IniFile::WriteString(const char* key, const char* text)
{
    if (currentSection_[0] != '\0')
        WriteString(currentSection_, key, text);
}

std::int32_t IniFile::WriteInt(const char* key, std::int32_t value)
{
    if (currentSection_[0] != '\0')
        WriteInt(currentSection_, key, value);
    return value;
}

double IniFile::WriteDouble(const char* key, double value)
{
    if (currentSection_[0] != '\0')
        WriteDouble(currentSection_, key, value);
    return value;
}

bool IniFile::WriteBool(const char* key, bool value)
{
    if (currentSection_[0] != '\0')
        WriteBool(currentSection_, key, value);
    return value;
}

// ---- single values straight in a file ----------------------------------------------------

namespace {

bool DroppedValue(const char* path, int error)
{
    platform::LogSink::Report("settings write dropped", path, error);
    return false;
}

} // namespace

int ReadIniValue(const char* section, const char* key, const char* defaultValue, char* out,
                 std::size_t size, const char* path)
{
    std::string_view fallback = OrEmpty(defaultValue);
    std::string content;
    if (path == nullptr || key == nullptr ||
        platform::FileSystem::ReadWholeRetrying(path, content, platform::kValueRetryDelays) !=
            platform::ReadStatus::Ok)
        return static_cast<int>(GString::CopyBounded(out, fallback, size));
    std::string buffer;
    IniText::MakeBuffer(buffer, content);
    std::size_t bodyStart = IniText::FindSection(buffer, OrEmpty(section));
    if (bodyStart != IniText::npos) {
        IniText::KeyLine line = IniText::FindKey(buffer, bodyStart, key);
        if (line.keyStart != IniText::npos)
            return static_cast<int>(GString::CopyBounded(out, IniText::ValueOf(buffer, line), size));
    }
    return static_cast<int>(GString::CopyBounded(out, fallback, size));
}

bool WriteIniValue(const char* section, const char* key, const char* value, const char* path,
                   bool noRetry)
{
    if (path == nullptr || *path == '\0')
        return false;
    platform::RetryDelays delays = noRetry ? platform::RetryDelays() : platform::RetryDelays(platform::kValueRetryDelays);
    platform::FileLock lock;
    if (!lock.Acquire(path, delays))
        return DroppedValue(path, LockFailure(lock));
    std::string content;
    platform::ReadStatus status = platform::FileSystem::ReadWholeRetrying(path, content, delays);
    if (status == platform::ReadStatus::Failed)
        return DroppedValue(path, EIO);

    std::string buffer;
    IniText::MakeBuffer(buffer, content);
    std::string before(buffer.data(), IniText::ContentSize(buffer));
    if (!IniText::Write(buffer, OrEmpty(section), key, key != nullptr ? OrEmpty(value) : nullptr,
                        IniText::Mode::Set, IniText::kValueLimits))
        return true;
    std::string_view after(buffer.data(), IniText::ContentSize(buffer));

    // Only added at the end (and the file had no NUL bytes that the buffer turned into
    // spaces): append the new text instead of rewriting the file.
    bool appendOnly = after.size() > before.size() && after.substr(0, before.size()) == before &&
                      std::string_view(content).substr(0, before.size()) == before;
    bool landed = appendOnly ? platform::FileSystem::Append(path, after.substr(before.size()))
                             : platform::FileSystem::ReplaceAtomically(path, after);
    return landed || DroppedValue(path, errno);
}
