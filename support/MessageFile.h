#pragma once
// Message files ("Msg/msg_<code>.bin"): the host's texts of one language. Little-endian:
// the number of texts n, the size s of the text area, n offsets into the text area, then
// the text area itself, NUL-terminated texts with every byte XOR-ed with 0x5D.
//
// The files are untrusted. A file is taken only when it is sound as a whole: the header,
// the offsets and the text area lie inside the file, every offset points into the text
// area and the area ends with a terminator (so every text is terminated inside it). A
// file that breaks any of these rules is rejected as a whole; bytes after the text area
// are ignored.

#include "support/MessageTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MessageFile {
public:
    static constexpr unsigned char kMask = 0x5D;
    static constexpr char kMarker[] = "***"; // the text of entry 687 of every host file
    // Larger files are not read at all; the real ones hold a few hundred kilobytes.
    static constexpr std::uint64_t kMaxFileSize = 64u << 20;

    MessageFile() = default;
    MessageFile(MessageFile&&) noexcept = default;
    MessageFile& operator=(MessageFile&&) noexcept = default;
    MessageFile(const MessageFile&) = delete; // the text pointers point into this object
    MessageFile& operator=(const MessageFile&) = delete;

    // Takes the bytes of a message file apart (rules above). Does not look at the marker.
    // On failure the object is left empty.
    bool Parse(std::string_view bytes);
    void Clear();

    std::uint32_t Count() const { return static_cast<std::uint32_t>(texts_.size()); }
    // Text n, "" beyond the count.
    const char* Text(std::uint32_t n) const { return n < texts_.size() ? texts_[n] : ""; }
    // Entry 687 is exactly "***".
    bool IsMarked() const;
    // The texts as a message table; valid while this object lives and is not changed.
    EcMessageTable AsTable() const;

private:
    std::vector<char> area_; // unmasked text area
    std::vector<const char*> texts_;
};

// Parses a message file held in memory: n when it is sound and marked, else 0 (out empty).
std::uint32_t ReadMessageBuffer(std::string_view bytes, MessageFile& out);
// Reads the file at path (resolved without regard to case): n, or 0 when it is missing,
// unreadable, unsound or not marked.
std::uint32_t ReadMessageFile(std::string_view path, MessageFile& out);

// The bytes of a message file holding texts (text i = texts[i]), stored one after the
// other in number order so that text 312 directly follows text 311. A text ends at its
// first NUL byte.
std::string BuildMessageBuffer(const std::vector<std::string>& texts);
