/*
 * Reads and writes the masked message file format. Parse checks the whole header and every offset
 * before it changes anything, then unmasks the area into area_ and points texts_ into it.
 * ReadMessageFile reads the file and passes it to ReadMessageBuffer, which runs Parse and then
 * checks the marker. BuildMessageBuffer writes the same layout, so its output is meant to pass
 * Parse.
 */
#include "support/MessageFile.h"

#include "platform/FileSystem.h"

#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 8; // n and s

std::uint32_t ReadLittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void AppendLittleEndian32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

bool MessageFile::Parse(std::string_view bytes)
{
    Clear();
    if (bytes.size() < kHeaderSize)
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t count = ReadLittleEndian32(data);
    const std::uint32_t areaSize = ReadLittleEndian32(data + 4);
    // 64-bit sums: neither 4n nor the total can wrap.
    const std::uint64_t areaStart = kHeaderSize + 4ull * count;
    if (count == 0 || areaSize == 0 || areaStart + areaSize > bytes.size())
        return false;

    const unsigned char* masked = data + areaStart;
    // Every offset lies below s and the last area byte unmasks to NUL, so reading from any offset
    // stops inside the area.
    if ((masked[areaSize - 1] ^ kMask) != 0)
        return false; // the last text is not terminated inside the area
    for (std::uint32_t i = 0; i < count; ++i)
        if (ReadLittleEndian32(data + kHeaderSize + 4ull * i) >= areaSize)
            return false;

    area_.resize(areaSize);
    for (std::uint32_t i = 0; i < areaSize; ++i)
        area_[i] = static_cast<char>(masked[i] ^ kMask);
    texts_.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        texts_[i] = area_.data() + ReadLittleEndian32(data + kHeaderSize + 4ull * i);
    return true;
}

void MessageFile::Clear()
{
    texts_.clear();
    area_.clear();
}

bool MessageFile::IsMarked() const
{
    // Text gives "" past the count, so a file with fewer than 688 texts fails this compare instead
    // of being read out of range.
    return std::strcmp(Text(MessageTable::kRequiredEntry), kMarker) == 0;
}

EcMessageTable MessageFile::AsTable() const
{
    // An empty table gets an explicit null rather than whatever data() returns for an empty
    // vector.
    return {texts_.empty() ? nullptr : texts_.data(), Count()};
}

std::uint32_t ReadMessageBuffer(std::string_view bytes, MessageFile& out)
{
    if (!out.Parse(bytes))
        return 0;
    if (!out.IsMarked()) {
        // Clearing here keeps the rule that out is empty whenever 0 is returned.
        out.Clear();
        return 0;
    }
    return out.Count();
}

std::uint32_t ReadMessageFile(std::string_view path, MessageFile& out)
{
    out.Clear();
    auto size = platform::FileSystem::Size(path);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!size || *size > MessageFile::kMaxFileSize)
        return 0;
    std::string content;
    if (platform::FileSystem::ReadWhole(path, content) != platform::ReadStatus::Ok)
        return 0;
    return ReadMessageBuffer(content, out);
}

std::string BuildMessageBuffer(const std::vector<std::string>& texts)
{
    std::string area;
    std::string out;
    AppendLittleEndian32(out, static_cast<std::uint32_t>(texts.size()));
    AppendLittleEndian32(out, 0); // the area size, filled in below
    for (const std::string& text : texts) {
        AppendLittleEndian32(out, static_cast<std::uint32_t>(area.size()));
        area.append(text.c_str()); // up to the first NUL
        area.push_back('\0');
    }
    std::string size;
    AppendLittleEndian32(size, static_cast<std::uint32_t>(area.size()));
    out.replace(4, 4, size);
    // Masking comes after the offsets are taken; for example, {"ab", "c"} gives offsets 0 and 3
    // and an area size of 5.
    for (char& c : area)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ MessageFile::kMask);
    return out + area;
}
