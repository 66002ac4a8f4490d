#pragma once
// Reading the rows that machine-type files keep in one value: colour rows
// ("255:12:G01") and tool rows ("2|3|1|T01|...|"). Signed numbers in them are read with
// ParseInteger (as atoi reads them), so rows written by older programs read the same.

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

    // An unsigned number as strtoul reads it: white space, an optional sign (a minus
    // negates modulo 2^32), digits up to the first other character; no digits read as 0.
    // Values beyond the 32-bit range saturate.
    static std::uint32_t ToUnsigned(std::string_view text);

private:
    std::string_view rest_;
    char separator_;
};
