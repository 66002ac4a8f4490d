#pragma once
// A machine-type-sized settings file for tests and benchmarks: about 450 keys in 20
// sections, CR LF line ends, the library's banners, comments, blank lines, quoted values
// and Windows paths, as files written on the editor's home platform look.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace sample {

struct Key {
    std::string section;
    std::string key;
};

inline const char* const kSectionNames[] = {
    "GENERAL", "LOADSAVE", "FILECOMPARE", "COLORS", "RENUM", "MACHINE", "CNCCALC", "TOOLLIST",
    "MULTICHANNEL", "INSPECT", "MACRO001", "MACRO002", "MACRO003", "TOOLS", "FEEDS", "SPEEDS",
    "BLOCKSKIP", "COMMENTS", "PRINTERSETUP", "EXTCMD"};

// The text of the file and the keys in it, in file order.
// copies > 1 repeats the sections under numbered names, for files of other sizes.
inline std::pair<std::string, std::vector<Key>> MachineTypeFile(int keysPerSection = 22, int copies = 1)
{
    std::string text = "; Machine type written by the editor\r\n";
    std::vector<Key> keys;
    int counter = 0;
    for (int copy = 0; copy < copies; ++copy)
    for (const char* section : kSectionNames) {
        std::string name = section;
        if (copy > 0)
            name += std::to_string(copy);
        std::string banner = "## " + name + " ";
        banner.append(79 - banner.size(), '#');
        text += "\r\n" + banner + "\r\n\r\n[" + name + "]\r\n";
        for (int i = 0; i < keysPerSection; ++i, ++counter) {
            char key[32];
            if (i % 5 == 0)
                std::snprintf(key, sizeof key, "COL%03d", i);
            else
                std::snprintf(key, sizeof key, "SETTING%dVALUE", i);
            std::string keyName = key;
            std::string value;
            switch (counter % 6) {
            case 0: value = "C:\\Program Files\\VELMO\\Templates\\Mill" + std::to_string(i) + ".typ"; break;
            case 1: value = std::to_string(counter * 37 % 100000); break;
            case 2: value = "Yes"; break;
            case 3: value = "\" padded value \""; break;
            case 4: value = std::to_string(counter) + ".250000"; break;
            default: value = "G0 X0 Y0 Z100 (SAFE)"; break;
            }
            std::string separator = keyName.size() < 8 ? "\t\t= " : (keyName.size() < 16 ? "\t= " : "= ");
            text += keyName + separator + value + "\r\n";
            if (i == 10)
                text += "; a comment the library keeps\r\n";
            keys.push_back({name, keyName});
        }
    }
    return {text, keys};
}

} // namespace sample
