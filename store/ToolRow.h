#pragma once
// One row of a machine type's tool table as its file keeps it ("TOOL%03d"):
// "%d|%d|%d|%s|%s|%s|%s|%s|%s|%s|%s|%s|%u|" with the row version, two integers, the second
// text, the first text, seven further texts and the colour, every field ended by '|'.
// What the fields mean belongs to the tool list; this class only keeps them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ToolRow {
    static constexpr std::int32_t kVersion = 2; // written into every row
    // Rows older than version 2 carry no colour and get this one.
    static constexpr std::uint32_t kColorBeforeVersion2 = 0xFF00FF80u;
    static constexpr std::size_t kTextLength = 255;
    static constexpr std::size_t kFurtherCount = 7;
    static constexpr std::size_t kFurtherLength = 63;
    // The second text of the tool every machine type has.
    static constexpr std::string_view kDefaultToolName = "THEDEFAULTTOOL";

    std::int32_t integer1 = 0;
    std::int32_t integer2 = 0;
    std::string secondText; // stored before the first text
    std::string firstText;
    std::array<std::string, kFurtherCount> furtherTexts;
    std::uint32_t color = 0;

    // Fields are taken up to the next '|'; a row that breaks off keeps what it had read and
    // leaves the rest empty or zero. Texts longer than their field are cut.
    static ToolRow Parse(std::string_view row);
    // The stored row. A '|' inside a text would end its field early, so every text is
    // written with '#' in its place.
    std::string Format() const;

    // The tool a machine type gets when its table has none named kDefaultToolName.
    static ToolRow DefaultTool(bool inch);

    bool operator==(const ToolRow&) const = default;
};
