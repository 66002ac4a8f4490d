#pragma once
// VELMOEdit's --export and --import: the machine-type archives without a window, on the host's
// loaded machine types. Problems are reported on standard error with the host's texts.

#include "interface/EditorConfig.h"

#include <string>
#include <utility>
#include <vector>

class HostArchiveCommands {
public:
    // 0 when the archive was written; 1 with a message otherwise.
    static int Export(const EcSettings& settings, const std::vector<std::string>& names, const std::string& file);
    // 0 when every type of the archive was added; 1 with a message when nothing was. A taken
    // name needs a rename (OLD=NEW); without one the import is refused.
    static int Import(const EcSettings& settings, const std::string& file,
                      const std::vector<std::pair<std::string, std::string>>& renames);
};
