#pragma once
// What the syntax colouring engine needs of a machine type: the colour table (fixed roles,
// user words sorted for the editor, letter index), the three switches of the colour page and
// the machine's words (section MACHINETYPE) and block-number prefixes (section RENUM).

#include "store/ColorTable.h"

#include <string>

struct SyntaxColorSettings {
    ColorTable table;
    bool USE = true;
    bool INBLOCK = true;
    bool USEMODALCOLORS = true;
    std::string BLOCKSKIP = "/";
    char COMMENTSTART = '(';
    char COMMENTEND = ')';
    char DECIMAL = '.';
    std::string FEED = "F";
    std::string SPEED = "S";
    std::string TOOLCHANGE = "T";
    std::string PRECEEDESTR = "N";
    std::string PRECEEDESTRALT;
};
