#pragma once
// The renumbering settings of a machine type as the renumbering engine takes them: the keys of
// section RENUM (named after them) and the machine's block-skip text.

#include <cstdint>
#include <string>

struct RenumberSettings {
    static constexpr std::int32_t kKeepFirstNumber = 2147483647; // "START" shown as an empty field

    int FORMAT = 0;      // the number has at least FORMAT + 1 digits (leading zeros)
    int INTERVAL = 0;    // index into the interval list: 1, 2, 5, 10, 20, 100, 1000, Auto 100 ...
    std::string PRECEEDESTR = "N";
    std::string PRECEEDESTRALT;
    int INSERTSPACE = 1; // spaces after the number; below 0 keeps the spacing the line has
    std::string SKIP;        // comma list: lines starting with an item are left alone
    std::string SKIPCONTAIN; // comma list: lines containing an item are left alone
    std::int32_t START = 0;
    std::int32_t RESTART = 0;   // blocks after which the numbers start again; 0 never
    std::int32_t STARTFROM = 1; // first line (from 1) that may be numbered
    std::int32_t SKIPOVER = 0;  // candidate lines passed over before numbering starts
    std::int32_t FROM = 0;      // first line of the range; 0 the first line of the program
    std::int32_t TO = 0;        // last line of the range; 0 the last line of the program
    std::string RENUMRESTARTTRIG;
    std::string STARTTRIG;
    bool STARTNEXT = false;
    bool RENUMEMPTY = false;
    bool RENUMEXISTONLY = false;
    std::string blockSkip = "/"; // the machine's block-skip text (section MACHINETYPE)
};
