#pragma once
// The sample program of the installation's Samples folder that fits a machine type, on which the
// page previews run until the user picks another ("Preview with..."). The rules, first that fits:
// 1. A machine type with the multi-channel view: the two-turret sample for the G13/G14 preset
//    (mode 3), otherwise the two-channel lathe sample.
// 2. A single-channel sample whose extension is the machine type's save extension or one of its
//    load extensions (first by name).
// 3. By basic type: ISO and text the milling sample, Heidenhain the plain-language sample, APT
//    the APT sample.
// A sample that is missing falls through to the next rule; no sample at all gives "".

#include <string>
#include <string_view>
#include <vector>

struct SampleMachine {
    int BASICTYPE = 0;
    std::string SAVEEXT;
    std::vector<std::string> loadExtensions;
    bool multiChannel = false;
    int MODE = 0;
};

class SampleProgram {
public:
    static constexpr const char* kMultiChannelSamples[] = {"Shaft_2CH.nc", "Flange.min"};

    // The path of the sample in samplesFolder for machine, or "" when there is none.
    static std::string PathFor(std::string_view samplesFolder, const SampleMachine& machine);
    // Reads a program of at most maxBytes into text; false when it cannot be read.
    static bool Read(std::string_view path, std::string& text, std::size_t maxBytes = std::size_t(1) << 30);
};
