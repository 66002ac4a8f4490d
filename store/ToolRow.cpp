/*
 * Converts a tool-table row between its '|'-delimited stored text and the fields of ToolRow: Parse
 * reads the fields in stored order through RowFields, Format writes them back in that order under
 * the current version, and DefaultTool fills in the row a machine type gets when it has no default
 * tool.
 */
#include "store/ToolRow.h"

#include "store/RowFields.h"
#include "support/ParseInteger.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint32_t kDefaultToolColor = 0xFF653D00u;
// The further texts of the default tool, for inch and for metric locales.
constexpr std::array<const char*, ToolRow::kFurtherCount> kDefaultInchTexts = {"2", "0", "2.5", "1/32", "1/8", "3", "1/8"};
constexpr std::array<const char*, ToolRow::kFurtherCount> kDefaultMetricTexts = {"30", "0", "40", "1", "4", "50", "4"};

std::string Cut(std::string_view text, std::size_t length) { return std::string(text.substr(0, length)); }

void AppendField(std::string& row, std::string_view text)
{
    std::size_t start = row.size();
    row += text;
    // Only the part just appended is rewritten, so the separators already in row stay; "a|b" is
    // stored as "a#b|" and reads back as "a#b".
    std::replace(row.begin() + static_cast<std::ptrdiff_t>(start), row.end(), '|', '#');
    row += '|';
}

} // namespace

ToolRow ToolRow::Parse(std::string_view text)
{
    ToolRow row;
    RowFields fields(text, '|');
    std::string_view field;
    // A row without even a first field counts as version 0 and so gets kColorBeforeVersion2 below.
    const std::int32_t version = fields.Next(field) ? ParseInteger(field) : 0;
    if (fields.Next(field))
        row.integer1 = ParseInteger(field);
    if (fields.Next(field))
        row.integer2 = ParseInteger(field);
    if (fields.Next(field))
        row.secondText = Cut(field, kTextLength);
    if (fields.Next(field))
        row.firstText = Cut(field, kTextLength);
    for (std::string& further : row.furtherTexts)
        if (fields.Next(field))
            further = Cut(field, kFurtherLength);
    // Below version 2 any field after the further texts is ignored and the fixed colour is used.
    if (version < 2)
        row.color = kColorBeforeVersion2;
    else if (fields.Next(field))
        row.color = RowFields::ToUnsigned(field);
    return row;
}

std::string ToolRow::Format() const
{
    char numbers[48];
    // Writing kVersion rather than the version the row was read with makes Parse read the colour
    // field back.
    std::snprintf(numbers, sizeof numbers, "%d|%d|%d|", kVersion, integer1, integer2);
    std::string row = numbers;
    AppendField(row, secondText);
    AppendField(row, firstText);
    for (const std::string& further : furtherTexts)
        AppendField(row, further);
    std::snprintf(numbers, sizeof numbers, "%u|", color);
    row += numbers;
    return row;
}

ToolRow ToolRow::DefaultTool(bool inch)
{
    ToolRow row;
    row.integer1 = 2;
    row.integer2 = inch ? 1 : 0;
    row.secondText = kDefaultToolName;
    row.color = kDefaultToolColor;
    // firstText stays empty; each const char* text is assigned to its std::string element by
    // std::copy.
    const auto& texts = inch ? kDefaultInchTexts : kDefaultMetricTexts;
    std::copy(texts.begin(), texts.end(), row.furtherTexts.begin());
    return row;
}
