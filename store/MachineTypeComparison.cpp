/*
 * Compares two machine types in file order and reports each setting that differs as a Difference
 * holding the section, the key and both values as text. Each typed field is turned into its stored
 * text through the key tables of MachineTypeKeys, so both sides are formatted the same way before
 * a plain string comparison. GENERAL keys that name the type or record its last use are skipped.
 * Colours are handled on their own: fixed entries by position and user entries by their text. Tool
 * rows are compared by index, and a row that only one list has is set against an empty value.
 */
#include "store/MachineTypeComparison.h"

#include "store/MachineTypeKeys.h"
#include "support/GString.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <type_traits>

namespace {

using machinetypekeys::NumberedName;
using Difference = MachineTypeComparison::Difference;

// GENERAL keys that name the type or remember its last use rather than configure it.
constexpr std::string_view kNotSettings[] = {"LANGUAGE", "VERSION", "DESCRIPTION", "TYPENAME", "LOADORDER",
                                             "LASTLOADPATH", "LASTSAVEPATH", "LASTLOADEXT", "LASTSAVEEXT"};

// Only the general section holds keys that are not settings, so every key of any other section
// counts. In the general section BASICTYPE counts and VERSION does not.
bool IsSetting(std::string_view section, std::string_view key)
{
    if (section != machinetypekeys::kGeneralSection)
        return true;
    for (std::string_view skipped : kNotSettings)
        if (key == skipped)
            return false;
    return true;
}

// "%.10g" keeps ten significant digits, so 0.1 prints as "0.1", and two doubles that differ only
// beyond the tenth digit give the same text and compare equal.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The value of one field as the file stores it.
template <typename S>
std::string ValueText(const S& fields, const MachineTypeKey<S>& key)
{
    // Formats each field type as the file writes it: bool as "Yes" or "No", a NUL char as empty
    // text, and any remaining alternative as the extension list joined by JoinLoadExtensions.
    return std::visit(
        [&fields](auto member) -> std::string {
            using Value = std::remove_cvref_t<decltype(fields.*member)>;
            const Value& value = fields.*member;
            if constexpr (std::is_same_v<Value, bool>)
                return value ? "Yes" : "No";
            else if constexpr (std::is_same_v<Value, std::int32_t>)
                return std::to_string(value);
            else if constexpr (std::is_same_v<Value, double>)
                return Number(value);
            else if constexpr (std::is_same_v<Value, char>)
                return value ? std::string(1, value) : std::string();
            else if constexpr (std::is_same_v<Value, std::string>)
                return value;
            else
                return MachineType::JoinLoadExtensions(value);
        },
        key.field);
}

// Walks the key table in its own order, so differences come out in the file's key order.
template <typename S, std::size_t N>
void CompareSection(std::vector<Difference>& out, const char* section, const MachineTypeKey<S> (&keys)[N],
                    const S& first, const S& second)
{
    for (const MachineTypeKey<S>& key : keys) {
        if (!IsSetting(section, key.key))
            continue;
        std::string a = ValueText(first, key);
        std::string b = ValueText(second, key);
        if (a != b)
            out.push_back({section, key.key, std::move(a), std::move(b)});
    }
}

// Pads the number with zeros to name.width after the prefix, so prefix "TOOL" with width 3 turns 2
// into "TOOL002"; text beyond 31 characters is cut off by snprintf.
std::string NumberedKey(const NumberedName& name, std::size_t number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*zu", name.prefix, name.width, number);
    return text;
}

// Rows of two lists compared place by place; a row only one list has differs from nothing.
template <typename Row, typename Format>
void CompareRows(std::vector<Difference>& out, const char* section, const NumberedName& name,
                 const std::vector<Row>& first, std::size_t firstStart, const std::vector<Row>& second,
                 std::size_t secondStart, Format format)
{
    // firstStart and secondStart must not exceed their list sizes. If the first list has 3 rows
    // and the second has 5, rows 3 and 4 are reported with an empty first value. Keys are numbered
    // from 0 whatever the start offsets are.
    const std::size_t firstCount = first.size() - firstStart;
    const std::size_t secondCount = second.size() - secondStart;
    for (std::size_t i = 0; i < std::max(firstCount, secondCount); ++i) {
        std::string a = i < firstCount ? format(first[firstStart + i], i) : std::string();
        std::string b = i < secondCount ? format(second[secondStart + i], i) : std::string();
        if (a != b)
            out.push_back({section, NumberedKey(name, i), std::move(a), std::move(b)});
    }
}

// The value of the user entry with text, if the table has one.
const ColorTable::Entry* UserEntry(const std::vector<ColorTable::Entry>& entries, const std::string& text)
{
    // Searches only past the fixed entries; when a text appears twice, the first match wins.
    for (std::size_t i = ColorTable::kFixedCount; i < entries.size(); ++i)
        if (entries[i].text == text)
            return &entries[i];
    return nullptr;
}

// Fixed colours by role; user entries by their text (the word they colour), whatever their
// place in the list, each with its colour value.
void CompareColours(std::vector<Difference>& out, const MachineType& first, const MachineType& second)
{
    const auto& a = first.colorTable.entries;
    const auto& b = second.colorTable.entries;
    // Fixed roles are compared only up to kFixedCount and the shorter table, and their keys are
    // numbered from 0.
    for (std::size_t i = 0; i < ColorTable::kFixedCount && i < a.size() && i < b.size(); ++i)
        if (a[i].value != b[i].value)
            out.push_back({machinetypekeys::kColorSection, NumberedKey(machinetypekeys::kFixedColorKey, i),
                           std::to_string(a[i].value), std::to_string(b[i].value)});
    // Collects each user text once, first in the first table's order and then any new ones from
    // the second, so each text is reported once and the output order stays stable.
    std::vector<std::string> texts;
    for (const auto* entries : {&a, &b})
        for (std::size_t i = ColorTable::kFixedCount; i < entries->size(); ++i)
            if (std::find(texts.begin(), texts.end(), (*entries)[i].text) == texts.end())
                texts.push_back((*entries)[i].text);
    for (const std::string& text : texts) {
        const ColorTable::Entry* x = UserEntry(a, text);
        const ColorTable::Entry* y = UserEntry(b, text);
        // A text that only one table has stands against an empty value.
        std::string valueA = x ? std::to_string(x->value) : std::string();
        std::string valueB = y ? std::to_string(y->value) : std::string();
        if (valueA != valueB)
            out.push_back({machinetypekeys::kColorSection, std::string(machinetypekeys::kUserColorKey.prefix) + " " + text,
                           std::move(valueA), std::move(valueB)});
    }
}

} // namespace

// The order of these calls sets the output order. Colours follow GLOBALCOLORLIST under the colour
// section, and tool rows follow INSPECT under the INSPECT section. VAULTRA, MACROINF and the
// macros are not compared.
std::vector<Difference> MachineTypeComparison::Compare(const MachineType& first, const MachineType& second)
{
    namespace k = machinetypekeys;
    std::vector<Difference> out;
    CompareSection(out, k::kGeneralSection, k::kGeneral, first.GENERAL, second.GENERAL);
    CompareSection(out, k::kColorSection, k::kGlobalColorList, first.GLOBALCOLORLIST, second.GLOBALCOLORLIST);
    CompareColours(out, first, second);
    CompareSection(out, k::kRenumSection, k::kRenum, first.RENUM, second.RENUM);
    CompareSection(out, k::kFileCompareSection, k::kFileCompare, first.FILECOMPARE, second.FILECOMPARE);
    CompareSection(out, k::kLoadSaveSection, k::kLoadSave, first.LOADSAVE, second.LOADSAVE);
    CompareSection(out, k::kMachineSection, k::kMachine, first.MACHINETYPE, second.MACHINETYPE);
    CompareSection(out, k::kToolListSection, k::kToolList, first.TOOLLIST, second.TOOLLIST);
    CompareSection(out, k::kInspectSection, k::kInspect, first.INSPECT, second.INSPECT);
    CompareRows(out, k::kInspectSection, k::kToolKey, first.tools, 0, second.tools, 0,
                [](const ToolRow& row, std::size_t) { return row.Format(); });
    CompareSection(out, k::kCncCalcSection, k::kCncCalc, first.CNCCALC, second.CNCCALC);
    CompareSection(out, k::kMultiChannelSection, k::kMultiChannel, first.MULTICHANNEL, second.MULTICHANNEL);
    return out;
}
