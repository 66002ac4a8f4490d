#pragma once
// Where the host shows what the settings core logs (dropped writes, refused files, writes
// without a lock, fallbacks of the configuration root): on standard error, and appended to
// VELMOEdit.log in the user's own folder so that it can be looked at later.

#include <string>

class HostLog {
public:
    static constexpr const char* kFileName = "VELMOEdit.log";

    // Installs the sink; logFolder empty keeps standard error only.
    static void Install(const std::string& logFolder);
    static const std::string& File();
};
