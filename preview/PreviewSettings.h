#pragma once
// The preview engines' settings taken from a machine type record (or from a page's values in
// the record's own types), so that pages and the editor feed the engines the same way.

#include "preview/GToolPath.h"
#include "preview/RenumberSettings.h"
#include "preview/SampleProgram.h"
#include "preview/SyntaxColorSettings.h"
#include "store/MachineType.h"

class PreviewSettings {
public:
    static RenumberSettings Renumbering(const MachineType::Renum& renum, const MachineType::Machine& machine);
    // The colour table and switches of the record with the machine's words and block prefixes.
    static SyntaxColorSettings Colours(const MachineType& type);
    static GToolPath::Settings ToolPath(const MachineType::Machine& machine);
    static SampleMachine Sample(const MachineType& type);
};
