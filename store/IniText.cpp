/*
 * Finds headers and key lines in INI text held in a buffer whose content is followed by two NULs,
 * reads values with the quote rule, and applies one write at a time. Write locates the section and
 * then either appends a new one, removes one with its banner, replaces a value in place, or
 * inserts a key line before the section's trailing empty lines and the next section's banner.
 * Offsets move with every edit, and ContentSize excludes the NULs, so inserts land before them.
 */
#include "store/IniText.h"

#include "support/GString.h"

#include <cstring>

namespace {

constexpr std::string_view kEmptyLine = "\r\n\r\n";
// 83 bytes: the 79-byte banner, its CR LF, and the CR LF of an empty line.
constexpr std::size_t kBannerBlock = IniText::kBannerLength + 4; // banner line + CR LF CR LF

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

bool MatchesNoCase(const char* text, std::string_view word)
{
    for (std::size_t i = 0; i < word.size(); ++i)
        if (GString::ToUpper(text[i]) != GString::ToUpper(word[i]))
            return false;
    return true;
}

// The next '[' at or after from that stands first on its line, or npos.
std::size_t NextHeaderBracket(const std::string& buffer, std::size_t from)
{
    const char* text = buffer.data();
    std::size_t size = IniText::ContentSize(buffer);
    while (from < size) {
        const void* hit = std::memchr(text + from, '[', size - from);
        if (hit == nullptr)
            return IniText::npos;
        std::size_t pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        if (IniText::StartsLine(text, pos))
            return pos;
        from = pos + 1;
    }
    return IniText::npos;
}

std::string BannerLine(std::string_view upperName)
{
    // Builds "## NAME " padded with '#' to 79 bytes, so "ABC" gives 7 bytes and 72 '#'. A name too
    // long for that width gets no '#', and the resize cuts the line to 79 bytes.
    std::string banner = "## ";
    banner += upperName;
    banner += ' ';
    banner.append(IniText::kBannerLength > banner.size() ? IniText::kBannerLength - banner.size() : 0,
                  '#');
    banner.resize(IniText::kBannerLength);
    return banner;
}

std::string_view KeySeparator(std::size_t keyLength)
{
    // Padding before '=' depends on name length: "RATE" (4) gets two TABs, "SETTINGNAME" (11) gets
    // one, and names of 16 or more get only "= ".
    if (keyLength < 8)
        return "\t\t= ";
    if (keyLength < 16)
        return "\t= ";
    return "= ";
}

// The first CR, LF or NUL at or after pos. The held text has no NUL but the two behind it.
std::size_t LineEndAfter(const std::string& buffer, std::size_t pos)
{
    const char* text = buffer.data();
    std::size_t size = IniText::ContentSize(buffer);
    if (pos >= size)
        return size;
    const void* lf = std::memchr(text + pos, '\n', size - pos);
    std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) : size;
    // The CR search stops at the LF, so a CR on a later line is never taken.
    const void* cr = std::memchr(text + pos, '\r', end - pos);
    return cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text) : end;
}

// A section's banner ends 4 characters before its '[' (CR LF CR LF) and starts 83 before it.
bool BannerBefore(const std::string& buffer, std::size_t bracket)
{
    // Example: a '[' at 100 needs '#' at 17, CR LF at 98 and 99, and the first CR from 17 at 96,
    // so no CR breaks the 79 banner bytes.
    if (bracket < kBannerBlock)
        return false;
    const char* text = buffer.data();
    std::size_t bannerStart = bracket - kBannerBlock;
    if (text[bannerStart] != '#' || text[bracket - 2] != '\r' || text[bracket - 1] != '\n')
        return false;
    const void* cr = std::memchr(text + bannerStart, '\r', bracket - bannerStart);
    return cr == text + bracket - 4;
}

// Finds where a new key line goes: the end of the body, moved before a first empty line inside it,
// then before a banner heading the next header, then back over further empty lines.
std::size_t InsertionPoint(const std::string& buffer, std::size_t bodyStart)
{
    const char* text = buffer.data();
    std::size_t size = IniText::ContentSize(buffer);
    std::size_t point = NextHeaderBracket(buffer, bodyStart);
    if (point == IniText::npos)
        point = size;

    std::string_view body(text + bodyStart, point - bodyStart);
    std::size_t empty = body.find(kEmptyLine);
    if (empty != std::string_view::npos)
        point = bodyStart + empty + 2; // the empty line starts after the first CR LF

    if (point >= kBannerBlock) {
        std::size_t bannerStart = point - kBannerBlock;
        bool isBanner = text[bannerStart] == '#' &&
                        std::memchr(text + bannerStart, '\r', IniText::kBannerLength) == nullptr &&
                        std::string_view(text + point - 4, 4) == kEmptyLine;
        if (isBanner)
            point = bannerStart;
    }
    // Each step drops one CR LF pair while an empty line precedes point, so "1\r\n\r\n" stops
    // after "1\r\n".
    while (point >= 4 && std::string_view(text + point - 4, 4) == kEmptyLine)
        point -= 2;
    return point;
}

} // namespace

bool IniText::StartsLine(const char* text, std::size_t pos)
{
    while (pos > 0) {
        char c = text[pos - 1];
        if (c == '\n')
            return true;
        if (!GString::IsSpace(c))
            return false;
        --pos;
    }
    return true;
}

void IniText::MakeBuffer(std::string& buffer, std::string_view content)
{
    buffer.reserve(content.size() + 2);
    buffer.assign(content.data(), content.size());
    MakeBuffer(buffer);
}

void IniText::MakeBuffer(std::string& buffer)
{
    if (buffer.size() < 2)
        buffer.clear();
    // After this loop the two appended NULs are the only NULs, and the scans' end checks rely on
    // that.
    for (char* p = buffer.data(); (p = static_cast<char*>(std::memchr(p, '\0', buffer.data() + buffer.size() - p))) != nullptr;)
        *p++ = ' ';
    buffer.append(2, '\0');
}

std::size_t IniText::HeaderBodyStart(const std::string& buffer, std::size_t bracket,
                                     std::string_view name)
{
    const char* text = buffer.data();
    std::size_t nameStart = bracket + 1;
    // The bound check keeps the ']' test inside the content. Example: "[abc]" with '[' at 10 and
    // name "ABC" has ']' at 14 and returns 15.
    if (nameStart + name.size() < ContentSize(buffer) && text[nameStart + name.size()] == ']' &&
        MatchesNoCase(text + nameStart, name))
        return nameStart + name.size() + 1;
    return npos;
}

std::size_t IniText::FindSection(const std::string& buffer, std::string_view name)
{
    const char* text = buffer.data();
    std::size_t size = ContentSize(buffer);
    std::size_t from = 0;
    while (from < size) {
        const void* hit = std::memchr(text + from, '[', size - from);
        if (hit == nullptr)
            return npos;
        std::size_t pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        std::size_t bodyStart = HeaderBodyStart(buffer, pos, name);
        // A matching name whose '[' follows other text on its line is skipped.
        if (bodyStart != npos && StartsLine(text, pos))
            return bodyStart;
        from = pos + 1;
    }
    return npos;
}

IniText::KeyLine IniText::FindKey(const std::string& buffer, std::size_t bodyStart,
                                  std::string_view key)
{
    const char* text = buffer.data();
    std::size_t size = ContentSize(buffer);
    std::size_t pos = bodyStart;
    while (pos < size) {
        while (GString::IsSpace(text[pos]))
            ++pos;
        if (pos >= size || text[pos] == '[')
            return {};
        // The key must be followed by blanks or TABs and then '=': for "RATE", "rate = 5" matches,
        // but "RATES=5" and "RATE 5" do not.
        if (pos + key.size() <= size && MatchesNoCase(text + pos, key)) {
            std::size_t after = pos + key.size();
            while (IsBlankOrTab(text[after]))
                ++after;
            if (text[after] == '=')
                return {pos, after};
        }
        const void* lf = std::memchr(text + pos, '\n', size - pos);
        if (lf == nullptr)
            return {};
        pos = static_cast<std::size_t>(static_cast<const char*>(lf) - text) + 1;
    }
    return {};
}

std::string_view IniText::ValueOf(const std::string& buffer, const KeyLine& line)
{
    const char* text = buffer.data();
    std::size_t start = line.equals + 1;
    while (IsBlankOrTab(text[start]))
        ++start;
    // A valueEnd known from an index is used when it is not before start; otherwise the first CR
    // or LF is searched.
    std::size_t end = line.valueEnd != npos && line.valueEnd >= start ? line.valueEnd : LineEndAfter(buffer, start);
    std::string_view value = GString::Trim(std::string_view(text + start, end - start));
    // Outer quotes come off only around at least one character: "\"a\"" reads as a, and a lone
    // quote or a pair of quotes reads as empty.
    if (value.size() >= 3 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    if (value == "\"" || value == "\"\"")
        return {};
    return value;
}

std::string_view IniText::StoredValue(const std::string& buffer, const KeyLine& line)
{
    std::size_t start = line.equals + 1;
    std::size_t end = line.valueEnd != npos && line.valueEnd >= start ? line.valueEnd : LineEndAfter(buffer, start);
    // No quotes are removed here, so ReplaceValue compares with the exact form written.
    return GString::Trim(std::string_view(buffer.data() + start, end - start));
}

std::string IniText::Quoted(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size() + 2);
    for (char c : text)
        if (c != '\r' && c != '\n')
            clean += c;
    // Example: " a" becomes "\" a\"" and x" becomes "\"x\"\"", which the reader's outer-quote rule
    // turns back into the cleaned text. Empty text stays unquoted.
    bool quote = !clean.empty() && (GString::IsSpace(clean.front()) || clean.front() == '"' ||
                                    GString::IsSpace(clean.back()) || clean.back() == '"');
    if (!quote)
        return clean;
    std::string quoted = "\"" + clean + "\"";
    if (quoted.size() > kQuotedLimit)
        quoted.resize(kQuotedLimit);
    return quoted;
}

std::string IniText::NewKeyLine(std::string_view key, std::string_view value, const Limits& limits)
{
    // Example: key " rate " with value "5" gives "RATE\t\t= 5\r\n". The name is cut to
    // limits.keyName before its padding is chosen.
    std::string name = GString::Upper(GString::Trim(key));
    if (name.size() > limits.keyName)
        name.resize(limits.keyName);
    std::string line = name;
    line += KeySeparator(name.size());
    line += value;
    line += "\r\n";
    return line;
}

std::string IniText::NewSectionText(std::string_view section, std::string_view key,
                                    std::string_view value, const Limits& limits)
{
    std::string name = GString::Upper(section.substr(0, limits.sectionName));
    std::string text = BannerLine(name);
    text += "\r\n\r\n[";
    text += name;
    text += "]\r\n";
    text += NewKeyLine(key, value, limits);
    return text;
}

namespace {

bool ReplaceValue(std::string& buffer, const IniText::KeyLine& line, std::string_view value)
{
    std::size_t start = line.equals + 1;
    std::size_t end = LineEndAfter(buffer, start);
    if (IniText::StoredValue(buffer, line) == value)
        return false;
    std::string replacement = " ";
    replacement += value;
    // Replaces everything from after '=' up to the CR or LF with a blank and the value, so
    // "RATE\t\t=old\r\n" becomes "RATE\t\t= new\r\n".
    buffer.replace(start, end - start, replacement);
    return true;
}

void InsertKeyLine(std::string& buffer, std::size_t bodyStart, std::string_view line)
{
    std::size_t point = InsertionPoint(buffer, bodyStart);
    std::size_t size = IniText::ContentSize(buffer);
    // At a text end whose last line has no LF, a CR LF goes first so the new line stays separate.
    if (point == size && size > 0 && buffer[size - 1] != '\n') {
        std::string withLineEnd = "\r\n";
        withLineEnd += line;
        buffer.insert(point, withLineEnd);
        return;
    }
    buffer.insert(point, line);
}

void RemoveSection(std::string& buffer, std::string_view name, std::size_t bodyStart)
{
    const char* text = buffer.data();
    // Example: "[AB]" with '[' at 10 has body start 14, and 14 - 2 - 2 = 10.
    std::size_t start = bodyStart - name.size() - 2; // the '['
    // A banner that does not stand first on its line stays: taking it would leave the text in
    // front of it on one line with the next header, and that section would be lost.
    if (start >= kBannerBlock && text[start - kBannerBlock] == '#' &&
        MatchesNoCase(text + start - 80, name) && IniText::StartsLine(text, start - kBannerBlock)) {
        // The banner belongs to this section when its name, 3 bytes in after "## ", matches 80
        // bytes before the '['.
        start -= kBannerBlock;
        // The line end in front of the banner goes with it when it makes an empty line; when
        // it ends the previous section's last line, taking it would glue the next header to
        // that line and lose the next section.
        bool emptyLine = start >= 2 && GString::IsSpace(text[start - 1]) && GString::IsSpace(text[start - 2]) &&
                         (start == 2 || text[start - 3] == '\n');
        // Example: in "X=1\r\n\r\n## AB..." the empty line's CR LF goes with the banner, and the
        // CR LF ending "X=1" stays.
        if (emptyLine)
            start -= 2;
    }
    std::size_t end = NextHeaderBracket(buffer, bodyStart);
    if (end == IniText::npos) {
        end = IniText::ContentSize(buffer);
    } else if (BannerBefore(buffer, end)) {
        end -= kBannerBlock;
        // Up to two white-space bytes in front of the next banner are erased as well, never going
        // back past start.
        for (int i = 0; i < 2 && end > start && GString::IsSpace(text[end - 1]); ++i)
            --end;
    }
    buffer.erase(start, end - start);
}

} // namespace

bool IniText::Write(std::string& buffer, std::string_view section, const char* key,
                    const char* value, Mode mode, const Limits& limits, std::size_t* bodyStartOut,
                    std::string_view expected, std::size_t knownBodyStart)
{
    if (bodyStartOut != nullptr)
        *bodyStartOut = npos;
    std::string_view trimmed = value != nullptr ? GString::Trim(value) : std::string_view();
    // A knownBodyStart must come from the same unedited text, since every edit moves offsets.
    std::size_t bodyStart = knownBodyStart != npos ? knownBodyStart : FindSection(buffer, section);

    if (bodyStart == npos) {
        // Deleting a missing section, or a write without a value or in SetInSection mode, leaves
        // the text unchanged.
        if (key == nullptr || value == nullptr || mode == Mode::SetInSection)
            return false;
        std::string text = "\r\n";
        text += NewSectionText(section, key, trimmed, limits);
        buffer.insert(ContentSize(buffer), text);
        return true;
    }
    if (key == nullptr) {
        RemoveSection(buffer, section, bodyStart);
        return true;
    }
    if (value == nullptr)
        return false;

    if (bodyStartOut != nullptr)
        *bodyStartOut = bodyStart;
    KeyLine line = FindKey(buffer, bodyStart, key);
    if (line.keyStart != npos) {
        if (mode == Mode::SetIfMissing)
            return false;
        if (mode == Mode::Correct) {
            std::string_view current = ValueOf(buffer, line);
            // A typed read saw at most 1023 characters, so an expected value of exactly that
            // length is compared with the same prefix of the current value.
            if (expected.size() == kTypedReadLimit)
                current = current.substr(0, kTypedReadLimit);
            if (current != expected)
                return false; // changed by another program since it was read
        }
        return ReplaceValue(buffer, line, trimmed);
    }
    InsertKeyLine(buffer, bodyStart, NewKeyLine(key, trimmed, limits));
    return true;
}
