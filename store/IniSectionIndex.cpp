#include "store/IniSectionIndex.h"

#include "support/GString.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Finds '=', CR and LF in a section body from bitmaps of 64 bytes at a time: settings lines
// are short, so one pass over a block serves several lines, and each search is a shift and a
// count of trailing zeros. Blocks are aligned to the text start; the last one is padded.
class BodyScanner {
public:
    BodyScanner(const char* text, std::size_t size) : text_(text), size_(size) {}

    // The first '=' or LF at or after pos, or the size.
    std::size_t EqualsOrLineFeed(std::size_t pos) { return Next(pos, kEqualsOrLineFeed); }
    // The first CR or LF at or after pos, or the size.
    std::size_t LineEnd(std::size_t pos) { return Next(pos, kCarriageOrLineFeed); }
    // The first LF at or after pos, or the size.
    std::size_t LineFeed(std::size_t pos) { return Next(pos, kLineFeed); }

private:
    enum Wanted { kEqualsOrLineFeed, kCarriageOrLineFeed, kLineFeed };

    std::size_t Next(std::size_t pos, Wanted wanted)
    {
        while (pos < size_) {
            const std::size_t block = pos & ~std::size_t{63};
            if (block != block_)
                Scan(block);
            std::uint64_t hits = wanted == kEqualsOrLineFeed ? equals_ | lineFeeds_
                                 : wanted == kCarriageOrLineFeed ? carriages_ | lineFeeds_
                                                                 : lineFeeds_;
            hits >>= pos - block;
            if (hits != 0) {
                const std::size_t found = pos + static_cast<std::size_t>(__builtin_ctzll(hits));
                return found < size_ ? found : size_;
            }
            pos = block + 64;
        }
        return size_;
    }

    void Scan(std::size_t block)
    {
        block_ = block;
        const char* bytes = text_ + block;
        char padded[64];
        if (block + 64 > size_) { // the text's end: what lies beyond is not ours to read
            std::memset(padded, 0, sizeof padded);
            std::memcpy(padded, bytes, size_ - block);
            bytes = padded;
        }
        equals_ = Matches(bytes, '=');
        carriages_ = Matches(bytes, '\r');
        lineFeeds_ = Matches(bytes, '\n');
    }

    static std::uint64_t Matches(const char* bytes, char wanted)
    {
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(wanted);
        std::uint64_t bits = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern)));
            bits |= static_cast<std::uint64_t>(mask) << (16 * part);
        }
        return bits;
#else
        std::uint64_t bits = 0;
        for (int i = 0; i < 64; ++i)
            bits |= static_cast<std::uint64_t>(bytes[i] == wanted) << i;
        return bits;
#endif
    }

    const char* text_;
    std::size_t size_;
    std::size_t block_ = ~std::size_t{0};
    std::uint64_t equals_ = 0;
    std::uint64_t carriages_ = 0;
    std::uint64_t lineFeeds_ = 0;
};

} // namespace

constexpr std::size_t kTypicalKeys = 64;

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
    entries_.reserve(kTypicalKeys); // a section of a machine type file holds a few dozen keys
    bodyStart_ = bodyStart;
    built_ = true;
    const char* text = buffer.data();
    std::size_t size = IniText::ContentSize(buffer);
    BodyScanner scanner(text, size);
    std::size_t pos = bodyStart;
    while (pos < size) {
        while (GString::IsSpace(text[pos]))
            ++pos;
        if (pos >= size || text[pos] == '[')
            break;
        // The line's key candidate runs to its first '=' (a key of the index holds none),
        // less the blanks and TABs in front of the '='; its value to the first CR or LF.
        const std::size_t equals = scanner.EqualsOrLineFeed(pos);
        if (equals == size)
            break;
        std::size_t lineEnd = equals;
        if (text[equals] == '=') {
            const std::size_t valueEnd = scanner.LineEnd(equals + 1);
            lineEnd = text[valueEnd] == '\r' ? scanner.LineFeed(valueEnd) : valueEnd;
            std::size_t keyEnd = equals;
            while (keyEnd > pos && (text[keyEnd - 1] == ' ' || text[keyEnd - 1] == '\t'))
                --keyEnd;
            if (keyEnd > pos)
                entries_.push_back({Hash(text + pos, keyEnd - pos), static_cast<std::uint32_t>(pos),
                                    static_cast<std::uint32_t>(keyEnd - pos), static_cast<std::uint32_t>(equals),
                                    static_cast<std::uint32_t>(valueEnd)});
        }
        if (lineEnd == size)
            break;
        pos = lineEnd + 1;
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
