#pragma once
// The channel-detection set of a machine type: three trigger patterns that find, in a program
// holding one program per channel of a multi-channel machine, where a channel program starts
// (and its number), where it ends, and the synchronisation commands (and their numbers).

#include "support/GTrigger.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class ChannelDetection {
public:
    // A built-in set for a family of controls, chosen by the machine type's mode.
    struct Preset {
        int mode;
        const char* listText;
        const char* start; // compiled in GTrigger::ModeMatch
        const char* sync;  // compiled in GTrigger::ModeExtract
        bool syncByChannelNumbers;
    };
    static const std::array<Preset, 7> kPresets;
    // The preset of mode, or nullptr for a user-defined mode.
    static const Preset* FindPreset(int mode);

    // A trigger as the machine-type file stores it: "1:" and the text (text form) or "2:" and
    // the text (regular-expression form); a value with neither prefix is all text form.
    struct StoredTrigger {
        bool regularExpression = false;
        std::string text;
    };
    static constexpr std::size_t kMaxTriggerText = 1022;
    static StoredTrigger ParseStoredTrigger(std::string_view stored);

    bool syncByChannelNumbers = false;
    int mode = 0;
    GTrigger start;
    GTrigger end;
    GTrigger sync;
};

// Fills set from a machine type's settings; the three triggers are in stored form. Modes 1 to 7
// take the preset patterns (and the preset's syncByChannelNumbers); any other mode compiles the
// user's patterns. A pattern that does not compile leaves its trigger empty.
void BuildChannelDetection(ChannelDetection& set, int mode, bool syncByChannelNumbers,
                           std::string_view startTrigger, std::string_view syncTrigger,
                           std::string_view endTrigger);
