#include "Modules/EditorConfig/Mch5Axis.h"

#include "support/GString.h"
#include "support/ParseDecimal.h"
#include "support/ParseInteger.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

namespace {

constexpr std::string_view kVersionPrefix = "1$";
constexpr char kSeparator = '$';
constexpr char kNameSeparatorReplacement = ':';
constexpr int kDecimals = 7;
// Characters removed in front of a name (white space and a few control characters).
constexpr std::string_view kLeadingNameJunk = " \n\t\v\b\r\f\a";

// Whether a real field holds a length, which an imperial read converts.
enum class Quantity { Plain, Length };

// The numeric fields of the five-axis string after the name, in their order. The reader
// and the writer both walk this one list, so they agree on the order of every field.
template <typename Record, typename Visitor>
void ForEachNumber(Record& machine, Visitor&& visit)
{
    auto& a1 = machine.axis1;
    visit(a1.present);
    visit(a1.mount);
    visit(a1.letter);
    for (auto& value : a1.direction)
        visit(value, Quantity::Plain);
    for (auto& value : a1.offset)
        visit(value, Quantity::Length);
    visit(a1.maxAngle, Quantity::Plain); // the first axis writes its maximum first
    visit(a1.minAngle, Quantity::Plain);

    auto& a2 = machine.axis2;
    visit(a2.present);
    visit(a2.mount);
    visit(a2.letter);
    for (auto& value : a2.direction)
        visit(value, Quantity::Plain);
    for (auto& value : a2.offset)
        visit(value, Quantity::Length);
    visit(a2.minAngle, Quantity::Plain);
    visit(a2.maxAngle, Quantity::Plain);

    for (auto& value : machine.toolDirection)
        visit(value, Quantity::Plain);
    visit(machine.reserved);
}


// Hands out the fields of a five-axis string one after another. Each field starts behind
// a separator and runs to the next one (or to the end of the text).
class FieldReader {
public:
    FieldReader(std::string_view text, std::size_t separator) : text_(text), next_(separator) {}

    // The next field; false when no separator is left to start one.
    bool Next(std::string_view& field)
    {
        if (next_ >= text_.size() || text_[next_] != kSeparator)
            return false;
        std::size_t begin = next_ + 1;
        next_ = std::min(text_.find(kSeparator, begin), text_.size());
        field = text_.substr(begin, next_ - begin);
        return true;
    }
    // True when the last field read ran to the end of the text.
    bool AtEnd() const { return next_ >= text_.size(); }

private:
    std::string_view text_;
    std::size_t next_;
};

std::string_view UpToFirstNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

bool IsWritable(const Mch5Axis& machine)
{
    bool finite = true;
    ForEachNumber(machine, [&finite](const auto& value, Quantity = Quantity::Plain) {
        if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(value)>>)
            finite = finite && std::isfinite(value);
    });
    return finite;
}

std::string WritableName(std::string_view name)
{
    std::string result(name.substr(0, Mch5Axis::kMaxNameLength));
    std::replace(result.begin(), result.end(), kSeparator, kNameSeparatorReplacement);
    // A line end would split the machine's line in the list files and lose it on the next read.
    std::replace(result.begin(), result.end(), '\r', ' ');
    std::replace(result.begin(), result.end(), '\n', ' ');
    return result;
}

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();
constexpr std::uint32_t kCrcStart = 0xABADBABEu;

} // namespace

bool Mch5Axis::FromString(const char* text, bool imperial)
{
    return text != nullptr && FromString(std::string_view(text), imperial);
}

bool Mch5Axis::FromString(std::string_view text, bool imperial)
{
    text = UpToFirstNul(text);
    if (!text.starts_with(kVersionPrefix))
        return false;

    // The name ends at the first separator within the next 127 characters.
    const std::size_t nameBegin = kVersionPrefix.size();
    const std::size_t nameEnd = text.substr(nameBegin, kMaxNameLength + 1).find(kSeparator);
    if (nameEnd == std::string_view::npos)
        return false;

    Mch5Axis read;
    read.name = CleanName(text.substr(nameBegin, nameEnd));
    FieldReader fields(text, nameBegin + nameEnd);
    bool complete = true;
    ForEachNumber(read, [&](auto& value, Quantity quantity = Quantity::Plain) {
        std::string_view field;
        if (!complete || !fields.Next(field)) {
            complete = false;
            return;
        }
        if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(value)>>) {
            value = ParseDecimal(field);
            if (imperial && quantity == Quantity::Length)
                value /= kMillimetresPerInch;
        } else {
            value = ParseInteger(field);
        }
    });
    if (!complete || !fields.AtEnd())
        return false;

    read.fingerprint = read.Fingerprint();
    if (read.fingerprint == 0)
        return false;
    *this = std::move(read);
    return true;
}

std::string Mch5Axis::ToString()
{
    name = WritableName(name);
    return CanonicalText();
}

std::uint32_t Mch5Axis::Fingerprint() const
{
    std::string text = CanonicalText();
    return text.empty() ? 0 : Checksum(text);
}

std::string Mch5Axis::CanonicalText() const
{
    if (!IsWritable(*this))
        return {};
    std::string text(kVersionPrefix);
    text += WritableName(name);
    ForEachNumber(*this, [&text](const auto& value, Quantity = Quantity::Plain) {
        text += kSeparator;
        if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(value)>>)
            text += GString::FormatFixed(value, kDecimals);
        else
            text += std::to_string(value);
    });
    // Numbers never hold a comma; one in the name would pass for a decimal comma.
    std::replace(text.begin(), text.end(), ',', '.');
    if (text.size() > kMaxStringLength)
        return {};
    return text;
}

std::uint32_t Mch5Axis::Checksum(std::string_view bytes)
{
    std::uint32_t crc = kCrcStart;
    for (char byte : bytes)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc;
}

std::string Mch5Axis::CleanName(std::string_view typed)
{
    std::string_view name = typed.substr(0, kMaxNameLength);
    while (!name.empty() && GString::IsSpace(name.back()))
        name.remove_suffix(1);
    const std::size_t begin = name.find_first_not_of(kLeadingNameJunk);
    return begin == std::string_view::npos ? std::string() : std::string(name.substr(begin));
}

Mch5Axis Mch5Axis::FallbackMachine()
{
    Mch5Axis machine;
    machine.name = "DMU-70";
    machine.axis1 = {1, RotaryAxis::kInTable, RotaryAxis::kLetterC, {0.0, 1.0, -1.0}, {0.0, 0.0, -155.0}, 0.0, 0.0};
    machine.axis2 = {1, RotaryAxis::kInTable, RotaryAxis::kLetterC, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}, 0.0, 0.0};
    machine.fingerprint = machine.Fingerprint();
    return machine;
}
