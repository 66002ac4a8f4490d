#include "store/IniSectionIndex.h"

#include "support/GString.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Bytes a key of the index may not hold: '=', CR, LF.
constexpr auto kKeyStops = [] {
    std::array<bool, 256> stops{};
    stops['='] = stops['\r'] = stops['\n'] = true;
    return stops;
}();
bool IsKeyStop(unsigned char c) { return kKeyStops[c]; }

// Up to 8 bytes of text as one number with ASCII letters upper-cased, all 8 at once.
std::uint64_t FoldedWord(const char* text, std::size_t length)
{
    std::uint64_t word = 0;
    if (length == 8)
        std::memcpy(&word, text, 8);
    else
        for (std::size_t i = 0; i < length; ++i)
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::uint64_t low7 = word & ~kHigh;
    std::uint64_t atLeastA = low7 + (0x80 - 'a') * kOnes;   // high bit set where >= 'a'
    std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * kOnes; // high bit set where > 'z'
    std::uint64_t lower = atLeastA & ~aboveZ & ~word & kHigh;
    return word ^ (lower >> 2); // clears 0x20 of each lower-case letter
}

// Room for the key lines of a usual section (a machine type's sections hold a few dozen).
constexpr std::size_t kTypicalKeys = 64;

} // namespace

bool IniSectionIndex::Handles(std::string_view key)
{
    if (key.empty() || GString::IsSpace(key.front()) || key.back() == ' ' || key.back() == '\t')
        return false;
    for (char c : key)
        if (IsKeyStop(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Keys are short names that mostly differ in their first or last characters
// ("SETTING12VALUE", "COL005"): the length and up to 8 bytes from each end make a hash
// without a byte-by-byte dependency chain. Collisions only cost a comparison.
std::uint32_t IniSectionIndex::Hash(const char* key, std::size_t length)
{
    std::size_t headLength = length < 8 ? length : 8;
    std::uint64_t head = FoldedWord(key, headLength);
    std::uint64_t tail = length > 8 ? FoldedWord(key + length - 8, 8) : 0;
    std::uint64_t mixed = (head * 0x9E3779B97F4A7C15ull) ^ ((tail + length) * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::uint32_t>(mixed >> 32);
}

void IniSectionIndex::Build(const std::string& buffer, std::size_t bodyStart)
{
    entries_.clear();
    entries_.reserve(kTypicalKeys);
    bodyStart_ = bodyStart;
    built_ = true;
    const char* text = buffer.data();
    std::size_t size = IniText::ContentSize(buffer);
    std::size_t pos = bodyStart;
    while (pos < size) {
        while (GString::IsSpace(text[pos]))
            ++pos;
        if (pos >= size || text[pos] == '[')
            break;
        // The line's key candidate runs to its first '=' (a key of the index holds none),
        // less the blanks and TABs in front of the '='; its value to the first CR or LF.
        // Three library searches per line: settings lines are short, and each search is one
        // vector compare or two.
        const char* line = text + pos;
        const char* lineFeed = static_cast<const char*>(std::memchr(line, '\n', size - pos));
        const char* lineEnd = lineFeed != nullptr ? lineFeed : text + size;
        const char* equals = static_cast<const char*>(std::memchr(line, '=', static_cast<std::size_t>(lineEnd - line)));
        if (equals != nullptr) {
            const char* valueEnd = static_cast<const char*>(
                std::memchr(equals + 1, '\r', static_cast<std::size_t>(lineEnd - equals - 1)));
            if (valueEnd == nullptr)
                valueEnd = lineEnd;
            std::size_t keyEnd = static_cast<std::size_t>(equals - text);
            while (keyEnd > pos && (text[keyEnd - 1] == ' ' || text[keyEnd - 1] == '\t'))
                --keyEnd;
            if (keyEnd > pos)
                entries_.push_back({Hash(text + pos, keyEnd - pos), static_cast<std::uint32_t>(pos),
                                    static_cast<std::uint32_t>(keyEnd - pos),
                                    static_cast<std::uint32_t>(equals - text),
                                    static_cast<std::uint32_t>(valueEnd - text)});
        }
        if (lineFeed == nullptr)
            break;
        pos = static_cast<std::size_t>(lineFeed - text) + 1;
    }
    // Open addressing, at most half full; a key's slot holds its first line only.
    std::size_t capacity = 16;
    while (capacity < entries_.size() * 2)
        capacity *= 2;
    slots_.assign(capacity, 0);
    distinct_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        std::size_t slot = entry.hash & (capacity - 1);
        for (; slots_[slot] != 0; slot = (slot + 1) & (capacity - 1)) {
            const Entry& other = entries_[slots_[slot] - 1];
            if (other.hash == entry.hash && SameKey(buffer, other, KeyOf(buffer, entry))) {
                distinct_ = false;
                break;
            }
        }
        if (slots_[slot] == 0)
            slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
    next_ = 0;
}

std::string_view IniSectionIndex::KeyOf(const std::string& buffer, const Entry& entry)
{
    return std::string_view(buffer.data() + entry.keyStart, entry.keyLength);
}

bool IniSectionIndex::SameKey(const std::string& buffer, const Entry& entry, std::string_view key)
{
    return entry.keyLength == key.size() && GString::EqualNoCase(KeyOf(buffer, entry), key);
}

IniText::KeyLine IniSectionIndex::Find(const std::string& buffer, std::size_t bodyStart,
                                       std::string_view key)
{
    if (built_ && bodyStart_ == bodyStart) {
        // Records are read in the order their files are written: try the line after the
        // last hit first. With no key twice in the section, a match there is the first line
        // of the key. A hit at the cursor is an entry's key, which Handles() would accept.
        if (distinct_ && next_ < entries_.size() && SameKey(buffer, entries_[next_], key)) {
            const Entry& entry = entries_[next_++];
            return {entry.keyStart, entry.equals, entry.valueEnd};
        }
        return Handles(key) ? Lookup(buffer, key) : IniText::FindKey(buffer, bodyStart, key);
    }
    if (!Handles(key))
        return IniText::FindKey(buffer, bodyStart, key);
    if (scanned_ && bodyStart_ == bodyStart) {
        Build(buffer, bodyStart);
        return Lookup(buffer, key);
    }
    built_ = false;
    scanned_ = true;
    bodyStart_ = bodyStart;
    return IniText::FindKey(buffer, bodyStart, key);
}

IniText::KeyLine IniSectionIndex::Lookup(const std::string& buffer, std::string_view key)
{
    std::uint32_t hash = Hash(key.data(), key.size());
    std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        std::uint32_t index = slots_[slot] - 1;
        const Entry& entry = entries_[index];
        if (entry.hash == hash && SameKey(buffer, entry, key)) {
            next_ = index + 1;
            return {entry.keyStart, entry.equals, entry.valueEnd};
        }
    }
    return {};
}
