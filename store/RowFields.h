#pragma once
// Reading the rows that machine-type files keep in one value: colour rows
// ("255:12:G01") and tool rows ("2|3|1|T01|...|"). Numbers in them are read the way the C
// library's atoi reads them, so rows written by older programs read the same.

#include <cstdint>
#include <string_view>

class RowFields {
public:
    explicit RowFields(std::string_view row, char separator) : rest_(row), separator_(separator) {}

    // The text up to the next separator; false (and an empty field) when the row has no
    // further separator, i.e. the row broke off before this field ended.
    bool Next(std::string_view& field);
    // What follows the last separator taken.
    std::string_view Rest() const { return rest_; }

    // White space, an optional sign, then digits up to the first other character; no
    // digits read as 0. Values beyond the 32-bit range saturate.
    static std::int32_t ToInt(std::string_view text);
    // The same for an unsigned value: a minus sign negates modulo 2^32 as strtoul does.
    static std::uint32_t ToUnsigned(std::string_view text);

private:
    std::string_view rest_;
    char separator_;
};
