#pragma once
// The command line of VELMOEdit.

#include <optional>
#include <utility>
#include <string>
#include <vector>

struct HostOptions {
    enum class Command { Setup, FiveAxis, CheckPassword, ListTypes, Help, Export, Import };

    Command command = Command::Setup;
    int startPage = 1;           // --page N (below 1: no password prompt)
    std::string fiveAxis;        // --five-axis STRING
    std::string installFolder;   // --install DIR; empty: the program's own folder
    std::string language;        // --language CODE; empty: GLOBAL/LANGUAGE of the settings
    std::string library;         // --library PATH; empty: libEditorConfig.so beside the program
    bool withDnc = true;         // --no-dnc: pass no DNC settings block
    std::vector<std::string> exportNames; // --export NAME... FILE: the machine types
    std::string archive;                  // the FILE of --export, --import FILE
    std::vector<std::pair<std::string, std::string>> renames; // --rename OLD=NEW (with --import)
    std::string error;           // what was wrong with the command line

    static HostOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};
