#pragma once
// The settings in which two machine types differ, key by key from the key tables of the
// machine-type file, plus the colour table (user entries matched by their text) and the tool
// table row by row. What names a type
// rather than configures it (DESCRIPTION, TYPENAME, VERSION, LANGUAGE, LOADORDER, the last-used
// paths and extensions, the database fields) is left out: those differ between any two types.

#include <string>
#include <vector>

class MachineType;

class MachineTypeComparison {
public:
    struct Difference {
        std::string section; // the INI section
        std::string key;     // the INI key ("FIXCOLOR3", "TOOL002", ...); a user colour entry
                             // is "USRCOLOR" and its text ("USRCOLOR G01")
        std::string first;   // the value in the first type, as stored ("" when it has none)
        std::string second;  // and in the second
    };

    // In the order of the file's sections and keys.
    static std::vector<Difference> Compare(const MachineType& first, const MachineType& second);
};
