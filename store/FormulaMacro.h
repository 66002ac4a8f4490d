#pragma once
// One macro definition of the formula assistant, as a machine type's file keeps it in the
// section "MACRO%03d": its name, picture, formula text and parameters. The parameters'
// keys are their number ("%03d") followed by the names below ("000DESC", "000LASTVAL").

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

struct FormulaMacro {
    static constexpr std::size_t kMaxParameters = 60;

    struct Parameter {
        std::string DESC;
        bool REQUIRED = false;
        bool ISFUNC = false;
        bool USESIGN = false;
        bool UPPERCASE = false;
        bool ALLOWNEG = false;
        bool NOEMPTYLINE = false;
        bool ALLOWALPHA = false;
        bool REMEBER = false;
        std::string DEFAULT;
        std::string PREFIX;
        std::string SUFFIX;
        std::string MIN;
        std::string MAX;
        std::int32_t DECIMALS = 0;
        std::int32_t DIGITS = 0;
        std::string LASTVAL;
        bool operator==(const Parameter&) const = default;
    };

    std::string NAME;
    std::string PICTURE;
    bool HIDEFORMULAS = false;
    std::string TEXT;
    std::vector<Parameter> parameters; // PARAMCOUNT of them
    // The number of the section the macro was read from (sections with an empty name are
    // not loaded, so it may differ from the macro's place in the list).
    int section = 0;

    // Same definition, wherever it was read from.
    bool operator==(const FormulaMacro& other) const
    {
        return std::tie(NAME, PICTURE, HIDEFORMULAS, TEXT, parameters) ==
               std::tie(other.NAME, other.PICTURE, other.HIDEFORMULAS, other.TEXT, other.parameters);
    }
};
