#pragma once
// One INI settings file held as text. Reads find sections and keys the way the editor
// and its sibling programs do; writes change the text in place so that every byte they
// do not touch (comments, blank lines, unknown keys, order) survives. Reading a missing
// key writes its default into the file; a typed read that finds an unusable value writes
// the corrected value back.
//
// Without keep-in-memory every operation reads the file and every change rewrites it.
// With keep-in-memory the text is read once and written once at Flush. A kept load takes the
// text of the read before (Open's, say) instead of reading again while the file provably is
// unchanged (platform::FileIdentity, checked when the text is taken), and a Flush skips its
// look for other programs' changes on the same condition.

#include "platform/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class IniIndexCache;
struct IniHeaderList;
enum class IniWriteMode;

class IniFile {
public:
    static constexpr std::size_t kPathSize = 1028;          // 1027 characters
    static constexpr std::size_t kSectionSize = 33;         // 32 characters
    static constexpr std::size_t kLastSectionSize = 256;    // 255 characters
    static constexpr std::size_t kGrowableReadLimit = 16383;
    static constexpr std::size_t kMaxSectionName = 63;
    static constexpr std::size_t kMaxKeyName = 1017;

    IniFile();
    explicit IniFile(const char* path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Binds the object to path and runs the writability probe.
    void Open(const char* path);
    bool IsReadOnly() const { return readOnly_; }
    const char* Path() const { return path_; }

    // Holding fill-ins: what reads write back (a missing key's default, a typed read's
    // correction) and the version key of Open stay in memory and reach the file only with the
    // first change of the file's own (a write, a section deleted), in the order they were made.
    // Reads give the same values meanwhile; a file nobody changes is never written, nor made.
    // Open, while holding, decides whether the file may be written without writing it.
    void HoldFillIns(bool on) { holdFillIns_ = on; }
    bool HoldsFillIns() const { return holdFillIns_; }
    // Whether fill-ins wait for the first change.
    bool HasHeldFillIns() const;
    // Writes the held fill-ins now, as the first change would (a save that changed nothing
    // still leaves the file complete).
    void WriteHeldFillIns();

    // Returns the previous mode; switching off flushes.
    bool SetKeepInMemory(bool on);

    // While one lives, reads write nothing back: a missing key reads as its default and an
    // unusable number as its correction, but the file keeps its text. The text is read once
    // for all reads of the scope. For reading a value without making it part of the file.
    class QuietReads {
    public:
        explicit QuietReads(IniFile& file);
        ~QuietReads();
        QuietReads(const QuietReads&) = delete;
        QuietReads& operator=(const QuietReads&) = delete;

    private:
        IniFile& file_;
        bool keptInMemory_;
        bool wroteBack_;
    };
    bool KeepInMemory() const { return keepInMemory_; }
    // Writes the text when it changed, releases it and forgets the remembered section.
    void Flush();

    void SetSection(const char* name);
    const char* Section() const { return currentSection_; }

    int ReadString(const char* section, const char* key, const char* defaultValue, char* out,
                   std::size_t size);
    std::string ReadString(const char* section, const char* key);
    // As ReadString, but a missing key gets its default through the string writer, so that a
    // default with outer quotes or blanks reads back as itself the next time too.
    int ReadStringKeepingDefault(const char* section, const char* key, const char* defaultValue, char* out,
                                 std::size_t size);
    char* ReadString(const char* section, const char* key, char* out, const char* defaultValue,
                     std::size_t size);
    std::int32_t ReadInt(const char* section, const char* key, std::int32_t defaultValue,
                         std::int32_t min, std::int32_t max);
    double ReadDouble(const char* section, const char* key, double defaultValue, double min,
                      double max);
    bool ReadBool(const char* section, const char* key, bool defaultValue);
    // For bulk loads: the value of a key in the text kept in memory, as a read finds it, without
    // a copy and without writing anything back. False when no text is held in memory or the key
    // is missing; a read then does what the reader rules say. Valid until the text changes.
    bool FindKept(std::string_view section, std::string_view key, std::string_view& value);
    // Typed reads of a kept text that find a usable value (a number within its range): the value,
    // else nothing, and the typed read above brings in the default or the correction.
    std::optional<bool> FindKeptBool(std::string_view section, std::string_view key);
    std::optional<std::int32_t> FindKeptInt(std::string_view section, std::string_view key, std::int32_t min,
                                            std::int32_t max);
    std::optional<double> FindKeptDouble(std::string_view section, std::string_view key, double min, double max);

    // The core writer: a null key deletes the section.
    void WriteValue(const char* section, const char* key, const char* value);
    void WriteString(const char* section, const char* key, const char* text);
    std::int32_t WriteInt(const char* section, const char* key, std::int32_t value);
    std::uint32_t WriteUnsigned(const char* section, const char* key, std::uint32_t value);
    double WriteDouble(const char* section, const char* key, double value);
    bool WriteBool(const char* section, const char* key, bool value);
    void WriteHexString(const char* section, const char* key, const char* text);
    void DeleteSection(const char* section);

    // Short forms on the current section: without one, reads give their default and
    // leave the file alone, and writes do nothing.
    int ReadString(const char* key, const char* defaultValue, char* out, std::size_t size);
    std::int32_t ReadInt(const char* key, std::int32_t defaultValue, std::int32_t min,
                         std::int32_t max);
    double ReadDouble(const char* key, double defaultValue, double min, double max);
    bool ReadBool(const char* key, bool defaultValue);
    void WriteString(const char* key, const char* text);
    std::int32_t WriteInt(const char* key, std::int32_t value);
    double WriteDouble(const char* key, double value);
    bool WriteBool(const char* key, bool value);

    // The text currently held (empty when none); for tests and diagnostics.
    std::string_view HeldText() const;

    // Whether the last write to the file (a non-buffered write, a Flush) landed, and the
    // errno value of why not (EBUSY: another program held the file through every retry).
    // The user is not told; callers that can report it (a command-line tool) ask here.
    bool LastWriteLanded() const { return lastWriteLanded_; }
    int LastWriteError() const { return lastWriteLanded_ ? 0 : lastWriteError_; }

private:
    struct Journal;
    enum class Load { Ok, Failed };

    Load LoadText();
    void ReleaseText();
    void DropText();
    bool TextStillOnDisk() const;
    bool TakeInChangesOfOthers();
    void ForgetSection();
    void DropLookupAids();
    std::size_t RememberedBodyStart(std::string_view section) const;
    std::size_t FindSectionBody(std::string_view section);
    bool LookUp(std::string_view section, std::string_view key, std::string_view& value);
    void Write(std::string_view section, const char* key, std::string_view value, IniWriteMode mode,
               std::string_view expected = {});
    int ReadRaw(const char* section, const char* key, const char* defaultValue, char* out,
                std::size_t size, bool& loaded);
    template <typename Number, typename Parse>
    Number ReadNumber(const char* section, const char* key, Number defaultValue, Number min,
                      Number max, Parse parse);
    template <typename Number, typename Parse>
    std::optional<Number> FindKeptNumber(std::string_view section, std::string_view key, Number min, Number max,
                                         Parse parse);
    template <typename Number>
    Number Correct(const char* section, const char* key, Number value, std::string& found);
    void Store();
    void ReportDropped(int error);
    void ReadDefaultWriteBack(const char* section, const char* key, const char* text);
    bool Probe(std::int32_t value);
    bool AlreadyOpenedAndWritable();
    bool IsAlreadyStored(std::string_view section, const char* key, std::string_view value, IniWriteMode mode);
    void OpenHoldingFillIns();
    void HoldFillIn(std::string_view section, const char* key, std::string_view value, IniWriteMode mode,
                    std::string_view expected);

    // Field order and widths follow the layout the host shares.
    char path_[kPathSize] = {};
    bool readOnly_ = true;
    char currentSection_[kSectionSize] = {};
    std::string buffer_;         // content followed by two NUL bytes while held
    bool held_ = false;          // buffer_ holds the file's text
    std::uint32_t size_ = 0;     // content bytes in buffer_
    bool dirty_ = false;
    bool keepInMemory_ = false;
    std::int32_t lastSectionOffset_ = -1;
    char lastSectionName_[kLastSectionSize] = {};

    std::string loadedText_;             // the file as read, to see whether another program changed it
    // The file when the held text was read. An unchanged text of a file that keeps exact times
    // stays in buffer_ after its use (retained_) for the next kept load, while the file keeps it.
    platform::FileIdentity textIdentity_;
    bool retained_ = false;
    std::unique_ptr<Journal> journal_;   // changes made while keeping the text in memory
    // Lookup aids for a text kept in memory; dropped whenever the text changes.
    std::unique_ptr<IniIndexCache> indexes_; // key lines of the sections looked up
    std::unique_ptr<IniHeaderList> headers_; // where the section headers are
    bool lastWriteLanded_ = true;
    int lastWriteError_ = 0;
    bool probing_ = false; // Open's write probe: a refused write is an answer, not a loss
    bool readsWriteBack_ = true; // off inside QuietReads
    bool holdFillIns_ = false;
    std::unique_ptr<Journal> heldFillIns_; // fill-ins waiting for the first change
};

// Reads one value straight from a file (no write-back). A missing file, section or key
// gives the default. Returns the length of out.
int ReadIniValue(const char* section, const char* key, const char* defaultValue, char* out,
                 std::size_t size, const char* path);
// Writes one value into a file. Appends when the change only adds at the end of the file,
// rewrites the file otherwise. noRetry gives up at once when the file is in use.
// Returns false when the write was dropped.
bool WriteIniValue(const char* section, const char* key, const char* value, const char* path,
                   bool noRetry);
