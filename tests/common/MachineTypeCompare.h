#pragma once
// Compares the settings of two machine-type records, as a load of what a save wrote must
// give them back. Doubles compare as the file holds them ("%f"); the load extensions as
// they are saved.

#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "support/ChannelDetection.h"
#include "support/GString.h"
#include "support/ParseDecimal.h"

#include <span>
#include <string>

namespace machinetypetest {

// The section with every double as it reads back from its "%f" text.
template <typename S>
S AsWritten(S fields, std::span<const MachineTypeKey<S>> keys)
{
    for (const MachineTypeKey<S>& key : keys)
        if (auto member = std::get_if<double S::*>(&key.field))
            fields.**member = ParseDecimal(GString::FormatFixed(fields.**member, 6));
    return fields;
}

// The name of the first part in which a and b differ; empty when they hold the same settings.
inline std::string FirstDifference(const MachineType& a, const MachineType& b)
{
    using namespace machinetypekeys;
    MachineType::LoadSave loadSaveA = a.LOADSAVE;
    MachineType::LoadSave loadSaveB = b.LOADSAVE;
    loadSaveA.LOADEXT = {MachineType::JoinLoadExtensions(a.LOADSAVE.LOADEXT)};
    loadSaveB.LOADEXT = {MachineType::JoinLoadExtensions(b.LOADSAVE.LOADEXT)};
    const struct {
        const char* name;
        bool same;
    } parts[] = {
        {"loaded", a.loaded == b.loaded},
        {"GENERAL", a.GENERAL == b.GENERAL},
        {"GLOBALCOLORLIST", a.GLOBALCOLORLIST == b.GLOBALCOLORLIST},
        {"colour table", a.colorTable == b.colorTable},
        {"RENUM", a.RENUM == b.RENUM},
        {"FILECOMPARE", a.FILECOMPARE == b.FILECOMPARE},
        {"LOADSAVE", loadSaveA == loadSaveB},
        {"MACHINETYPE", a.MACHINETYPE == b.MACHINETYPE},
        {"TOOLLIST", a.TOOLLIST == b.TOOLLIST},
        {"INSPECT", AsWritten(a.INSPECT, AllKeys(kInspect)) == AsWritten(b.INSPECT, AllKeys(kInspect))},
        {"tools", a.tools == b.tools},
        {"CNCCALC", AsWritten(a.CNCCALC, AllKeys(kCncCalc)) == AsWritten(b.CNCCALC, AllKeys(kCncCalc))},
        {"VAULTRA", a.VAULTRA == b.VAULTRA},
        {"MULTICHANNEL", a.MULTICHANNEL == b.MULTICHANNEL},
        {"MACROINF", a.MACROINF == b.MACROINF},
        {"macros", a.macros == b.macros},
        {"backplot settings", a.backplotSettings == b.backplotSettings},
        {"channel detection", (a.Channels() == nullptr) == (b.Channels() == nullptr)},
    };
    for (const auto& part : parts)
        if (!part.same)
            return part.name;
    return {};
}

} // namespace machinetypetest
