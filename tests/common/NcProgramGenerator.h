#pragma once
// A generator of multi-channel lathe programs for tests and benchmarks: block-numbered motion
// lines, tool changes, comments with Windows-1252 letters, channel starts in several control
// dialects ("$1", "O1000", ":2000", "<PART.MPF>") and synchronisation codes ("M300 P2", "!1",
// "M101", "G13", "P101"), in roughly the mix of a real program. Deterministic for a seed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace nc_program {

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    std::uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint32_t>(bound)); }

private:
    std::uint32_t state_;
};

// Comments as a German shop writes them (Windows-1252: e4 ä, f6 ö, fc ü, c4 Ä, d6 Ö, dc Ü).
inline const char* const kComments[] = {
    "(SCHRUPPEN AUSSEN L\xe4NGS)",
    "(SCHLICHTEN PLANFL\xc4" "CHE)",
    "(GEWINDE M24X1.5 F\xdcR MUTTER)",
    "(STECHEN EINSTICH 3MM BREIT - K\xdcHLUNG AN)",
    "(BOHREN D8 TIEF 25 \xd6L)",
    "(werkst\xfc" "ck umspannen, l\xe4nge pr\xfc" "fen)",
    "(TOOL 4 FINISH OD 0.4R)",
    "(Ma\xdf" "e in mm, Oberfl\xe4" "che Ra 1.6)",
};

inline std::string Number(Random& random, int whole, int fraction)
{
    char text[32];
    const int value = random.Below(whole);
    if (fraction > 0)
        std::snprintf(text, sizeof text, "%d.%0*d", value, fraction == 1 ? 1 : 3, random.Below(fraction == 1 ? 10 : 1000));
    else
        std::snprintf(text, sizeof text, "%d.", value);
    return text;
}

inline void AppendLine(std::string& program, int& block, const std::string& body)
{
    char number[16];
    std::snprintf(number, sizeof number, "N%d ", block);
    block += 10;
    program += number;
    program += body;
    program += '\n';
}

// One channel program of a few hundred lines, started in one of the dialects.
inline void AppendChannel(std::string& program, Random& random, int channel, int part)
{
    char text[96];
    switch (part % 4) {
    case 0: std::snprintf(text, sizeof text, "$%d\n", channel); break;
    case 1: std::snprintf(text, sizeof text, "O%d (WELLE %d KANAL %d)\n", 1000 * channel + part % 100, part, channel); break;
    case 2: std::snprintf(text, sizeof text, ":%d\n", 2000 + channel); break;
    default: std::snprintf(text, sizeof text, "<PART%d_K%d.MPF>\n", part % 50, channel); break;
    }
    program += text;
    int block = 10;
    AppendLine(program, block, "G0 G40 G80 G97 G99");
    const int tools = 2 + random.Below(4);
    for (int tool = 0; tool < tools; ++tool) {
        const int t = 1 + random.Below(12);
        std::snprintf(text, sizeof text, "T%02d%02d %s", t, t, kComments[random.Below(8)]);
        AppendLine(program, block, text);
        std::snprintf(text, sizeof text, "G96 S%d M%d", 120 + random.Below(200), random.Below(2) == 0 ? 3 : 4);
        AppendLine(program, block, text);
        AppendLine(program, block, "G0 X" + Number(random, 80, 0) + " Z2. M8");
        const int passes = 20 + random.Below(60);
        for (int pass = 0; pass < passes; ++pass) {
            switch (random.Below(16)) {
            case 0: AppendLine(program, block, "G0 X" + Number(random, 80, 3) + " Z2."); break;
            case 1: AppendLine(program, block, "G2 X" + Number(random, 80, 3) + " Z-" + Number(random, 120, 3) + " R" + Number(random, 10, 1)); break;
            case 2: AppendLine(program, block, "G3 X" + Number(random, 80, 3) + " Z-" + Number(random, 120, 3) + " R" + Number(random, 10, 1)); break;
            case 3: AppendLine(program, block, "G1 Z-" + Number(random, 120, 3) + " F0." + std::to_string(1 + random.Below(4))); break;
            default: AppendLine(program, block, "G1 X" + Number(random, 80, 3) + " Z-" + Number(random, 120, 3)); break;
            }
            if (random.Below(40) == 0)
                program += kComments[random.Below(8)] + std::string("\n");
        }
        AppendLine(program, block, "G0 X100. Z100. M9");
        // Synchronisation in the dialects the presets know, and look-alikes that are none.
        switch (random.Below(8)) {
        case 0: std::snprintf(text, sizeof text, "M%d P%d", 300 + random.Below(50), 12); break;
        case 1: std::snprintf(text, sizeof text, "!%d", 1 + random.Below(20)); break;
        case 2: std::snprintf(text, sizeof text, "M%d", 100 + random.Below(100)); break;
        case 3: std::snprintf(text, sizeof text, "M%d", 200 + random.Below(100)); break;
        case 4: std::snprintf(text, sizeof text, "G%d P%d", random.Below(2) == 0 ? 13 : 14, 100 + random.Below(900)); break;
        case 5: std::snprintf(text, sizeof text, "G4 P%d", random.Below(2000)); break;
        case 6: std::snprintf(text, sizeof text, "M1"); break;
        default: std::snprintf(text, sizeof text, "M5"); break;
        }
        AppendLine(program, block, text);
    }
    AppendLine(program, block, "M30");
}

// About targetBytes of program text, channels alternating between 1 and 2 (sometimes 3).
inline std::string GenerateLatheProgram(std::size_t targetBytes, std::uint32_t seed)
{
    Random random(seed);
    std::string program = "%\n";
    program.reserve(targetBytes + 4096);
    for (int part = 0; program.size() < targetBytes; ++part)
        AppendChannel(program, random, 1 + part % (random.Below(5) == 0 ? 3 : 2), part);
    program += "%\n";
    return program;
}

} // namespace nc_program
