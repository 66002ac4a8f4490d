#pragma once
// The settings the host takes up only when it starts, as they are stored: the language, the
// shared-settings switch, the external commands' menu entries, the module switches, the types
// folder (all read from their files, without writing anything) and the two DNC switches the
// host keeps. The restart notice is due only when these differ between the start and the end
// of a setup: a page that wrote a new value into a file that took no write, or that wrote what
// the host runs with already, changed nothing the host must restart for.

#include <string>
#include <vector>

struct EcSettings;
class EcDncSettings;

class RestartSettings {
public:
    static RestartSettings Read(const EcSettings& settings, const EcDncSettings* dnc);

    bool operator==(const RestartSettings&) const = default;

    // "name=value" per setting, for messages and tests.
    const std::vector<std::string>& Values() const { return values_; }

private:
    void Add(const char* name, std::string value);

    std::vector<std::string> values_;
};
