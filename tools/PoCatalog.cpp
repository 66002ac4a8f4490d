/*
 * Parses a gettext PO catalogue line by line into a map from text number to Windows-1252 text.
 * Parse splits the content into lines and hands each to ParseLine, which routes keywords to
 * StartField and appends continuation strings to the field last opened. The members entry_, field_
 * and pendingFuzzy_ carry the entry being read across lines. Finish closes an entry once its
 * msgstr is read, and AddEntry checks it and stores it. Any failure stops parsing at once with a
 * "line N: ..." error.
 */
#include "tools/PoCatalog.h"

#include "platform/HexDigit.h"
#include "support/GString.h"
#include "support/Windows1252.h"

#include <charconv>

namespace {

std::string AtLine(int line, const std::string& message)
{
    return "line " + std::to_string(line) + ": " + message;
}

// Decodes one C string literal ("..." with escapes) followed only by white space.
bool DecodeLiteral(std::string_view literal, std::string& out, std::string& problem)
{
    // Trimming lets the literal keep the white space that follows its keyword.
    literal = GString::Trim(literal);
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') {
        problem = "expected a string in double quotes";
        return false;
    }
    // The two tables run in parallel: the position of an escape letter in kSimple picks the byte
    // at the same position in kSimpleValue, so 'n' at index 0 yields a newline.
    static constexpr std::string_view kSimple = "ntrabfv\\\"'?";
    static constexpr std::string_view kSimpleValue = "\n\t\r\a\b\f\v\\\"'?";
    // Appends to out without clearing it, so a continuation line adds to the text its keyword line
    // began.
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        char c = literal[i];
        if (c == '"') {
            problem = "unescaped double quote inside a string";
            return false;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // After the increment, i must still lie before the closing quote at size - 1; otherwise
        // the backslash was the last character of the content.
        if (++i + 1 > literal.size() - 1) {
            problem = "backslash at the end of a string";
            return false;
        }
        c = literal[i];
        int value = -1;
        if (auto simple = kSimple.find(c); simple != std::string_view::npos) {
            value = static_cast<unsigned char>(kSimpleValue[simple]);
        } else if (c >= '0' && c <= '7') {
            value = 0;
            // Reads at most three octal digits and never the closing quote, so "\101" gives 65.
            // The decrement leaves i on the last digit, and the loop's own increment moves past
            // it.
            for (int digits = 0; digits < 3 && i + 1 < literal.size() && literal[i] >= '0' && literal[i] <= '7'; ++digits)
                value = value * 8 + (literal[i++] - '0');
            --i;
        } else if (c == 'x' && i + 2 < literal.size() && platform::HexDigitValue(literal[i + 1]) >= 0) {
            value = 0;
            // Reads hex digits while the value is below 0x100, so "\x41" gives 65 while "\x100"
            // reaches 256 and is refused below.
            while (i + 2 < literal.size() && platform::HexDigitValue(literal[i + 1]) >= 0 && value < 0x100)
                value = value * 16 + platform::HexDigitValue(literal[++i]);
        }
        // The value stays -1 for an unknown escape letter, so unknown letters and values above
        // 0xFF share the second message.
        if (value <= 0 || value > 0xFF) {
            problem = value == 0 ? "a NUL character would cut the text" : "unknown escape sequence";
            return false;
        }
        out.push_back(static_cast<char>(value));
    }
    return true;
}

bool IsKeyword(std::string_view line, std::string_view keyword, std::string_view& rest)
{
    // The keyword must be followed by white space, so "msgid_plural" and "msgstr[0]" match neither
    // msgid nor msgstr and reach the plural check in ParseLine.
    if (line.substr(0, keyword.size()) != keyword || line.size() == keyword.size() ||
        !GString::IsSpace(line[keyword.size()]))
        return false;
    rest = line.substr(keyword.size());
    return true;
}

bool ParseNumber(std::string_view text, std::uint32_t& number)
{
    // With at most five characters, from_chars cannot overflow. The full-consumption test refuses
    // "12a", and "70000" parses but is above kMaxNumber.
    if (text.empty() || text.size() > 5)
        return false;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
    return status == std::errc() && end == text.data() + text.size() && number <= PoCatalog::kMaxNumber;
}

} // namespace

bool PoCatalog::Parse(std::string_view content, std::string& error)
{
    // Resets every piece of state, so one object can parse again; texts from an earlier Parse are
    // dropped.
    texts_.clear();
    entry_ = {};
    field_ = Field::None;
    pendingFuzzy_ = false;
    lineNumber_ = 0;
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!ParseLine(line, error))
            return false;
    }
    // The last entry may have no blank line after it, so it is closed here.
    return Finish(error);
}

bool PoCatalog::ParseLine(std::string_view line, std::string& error)
{
    std::string_view text = GString::Trim(line);
    std::string_view rest;
    if (text.empty() || text.front() == '#') {
        // A comment or a blank line ends an entry once its msgstr has been read.
        if (field_ == Field::String && !Finish(error))
            return false;
        if (field_ != Field::None) {
            error = AtLine(lineNumber_, "an entry breaks off before its msgstr");
            return false;
        }
        // The flag is kept until StartField opens the next entry, which takes it over.
        if (text.substr(0, 2) == "#," && text.find("fuzzy") != std::string_view::npos)
            pendingFuzzy_ = true;
        return true;
    }
    if (text.front() == '"') {
        if (field_ == Field::None) {
            error = AtLine(lineNumber_, "a string without msgctxt, msgid or msgstr in front");
            return false;
        }
        std::string* target = field_ == Field::Context ? &entry_.context
                              : field_ == Field::Id    ? &entry_.id
                                                       : &entry_.string;
        std::string problem;
        if (!DecodeLiteral(text, *target, problem)) {
            error = AtLine(lineNumber_, problem);
            return false;
        }
        return true;
    }
    if (IsKeyword(text, "msgctxt", rest))
        return StartField(Field::Context, rest, error);
    if (IsKeyword(text, "msgid", rest))
        return StartField(Field::Id, rest, error);
    if (IsKeyword(text, "msgstr", rest))
        return StartField(Field::String, rest, error);
    if (text.substr(0, 12) == "msgid_plural" || text.substr(0, 7) == "msgstr[") {
        error = AtLine(lineNumber_, "plural forms are not used in message catalogues");
        return false;
    }
    error = AtLine(lineNumber_, "unknown keyword");
    return false;
}

bool PoCatalog::StartField(Field field, std::string_view literal, std::string& error)
{
    // A new msgctxt or msgid after a complete entry starts the next entry.
    if (field_ == Field::String && field != Field::String && !Finish(error))
        return false;
    // msgctxt may only open an entry, msgid may come once, and msgstr may come once and only after
    // msgid. A second msgstr is refused here, because StartField finishes the entry only when a
    // new msgctxt or msgid arrives.
    bool ordered = (field == Field::Context && !entry_.hasContext && !entry_.hasId) ||
                   (field == Field::Id && !entry_.hasId) ||
                   (field == Field::String && entry_.hasId && !entry_.hasString);
    if (!ordered) {
        error = AtLine(lineNumber_, "msgctxt, msgid and msgstr must come once each, in this order");
        return false;
    }
    // Only the first keyword of an entry records its line and takes the pending fuzzy flag.
    if (!entry_.hasContext && !entry_.hasId) {
        entry_.line = lineNumber_;
        entry_.fuzzy = pendingFuzzy_;
        pendingFuzzy_ = false;
    }
    field_ = field;
    bool& seen = field == Field::Context ? entry_.hasContext : field == Field::Id ? entry_.hasId : entry_.hasString;
    seen = true;
    std::string* target = field == Field::Context ? &entry_.context : field == Field::Id ? &entry_.id : &entry_.string;
    std::string problem;
    if (!DecodeLiteral(literal, *target, problem)) {
        error = AtLine(lineNumber_, problem);
        return false;
    }
    return true;
}

bool PoCatalog::Finish(std::string& error)
{
    if (field_ == Field::None)
        return true;
    if (field_ != Field::String) {
        error = AtLine(lineNumber_, "an entry breaks off before its msgstr");
        return false;
    }
    // Moving the entry out and resetting it means the next keyword starts from a fresh Entry.
    Entry entry = std::move(entry_);
    entry_ = {};
    field_ = Field::None;
    return AddEntry(entry, error);
}

bool PoCatalog::AddEntry(const Entry& entry, std::string& error)
{
    // An entry without msgctxt is accepted only with an empty msgid, which marks it as the header.
    if (!entry.hasContext) {
        if (!entry.id.empty()) {
            error = AtLine(entry.line, "every entry needs its text number as msgctxt");
            return false;
        }
        // The header: the texts must be UTF-8.
        std::size_t charset = GString::FindNoCase(entry.string, "charset=");
        // "charset=UTF-8" passes, "charset=ISO-8859-1" fails, and a header with no charset passes.
        if (charset != std::string::npos &&
            !GString::StartsWithNoCase(std::string_view(entry.string).substr(charset + 8), "UTF-8")) {
            error = AtLine(entry.line, "the catalogue must be written in UTF-8");
            return false;
        }
        return true;
    }
    std::uint32_t number = 0;
    if (!ParseNumber(entry.context, number)) {
        error = AtLine(entry.line, "msgctxt \"" + entry.context + "\" is not a text number (0 to " +
                                       std::to_string(kMaxNumber) + ")");
        return false;
    }
    // A fuzzy entry whose msgstr holds a translation still stores its msgid.
    const std::string& source = !entry.string.empty() && !entry.fuzzy ? entry.string : entry.id;
    std::string converted;
    if (!Windows1252::FromUtf8(source, converted)) {
        error = AtLine(entry.line, "text " + std::to_string(number) +
                                       " is not UTF-8 or holds a character outside Windows-1252");
        return false;
    }
    // emplace leaves the first text in place and reports false when the number is already present.
    if (!texts_.emplace(number, std::move(converted)).second) {
        error = AtLine(entry.line, "text " + std::to_string(number) + " is given twice");
        return false;
    }
    return true;
}
