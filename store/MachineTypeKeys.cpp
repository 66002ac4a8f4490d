/*
 * Supplies the record-dependent defaults that the key tables point to; each is called when a key
 * using it is loaded or reset, not at compile time. The basic-type defaults look up one
 * kBasicTypes row chosen by the record's GENERAL.BASICTYPE. Changing that value therefore changes
 * which extensions, filter and flags a reset gives.
 */
#include "store/MachineTypeKeys.h"

#include "store/InstallPaths.h"
#include "support/MessageTable.h"

#include <algorithm>

namespace machinetypekeys {
namespace {

// What the basic kind of NC text decides about a new machine type.
struct BasicTypeDefaults {
    const char* saveExtension;
    const char* loadExtensions;
    const char* filterDll;
    const char* filterType;
    bool modalColors;
    std::int32_t calculatorMachine;
};

// A row's position is its basic-type number, so inserting or reordering rows shifts the defaults
// of every type after it.
constexpr BasicTypeDefaults kBasicTypes[] = {
    {"NC", "NCL, ISO", "ncfilter_iso", "", true, 0},   // ISO (G-code)
    {"H", "HH, HNC", "", "HEIDENHAIN", true, 1},       // Heidenhain
    {"APT", "A", "ncfilter_apt", "", true, 0},         // APT
    {"TXT", "TEXT", "ncfilter_iso", "", false, 0},     // text
};

const BasicTypeDefaults& Basic(const MachineType& record)
{
    // Clamping between kIso and kText keeps an out-of-range BASICTYPE from indexing past the
    // table: a value above kText uses the kText row, and one below kIso uses the kIso row.
    std::int32_t kind = std::clamp<std::int32_t>(record.GENERAL.BASICTYPE, MachineType::kIso, MachineType::kText);
    return kBasicTypes[kind];
}

} // namespace

std::string LanguageCode(const MachineType&) { return MessageTable::Host().Text(MessageTable::kLanguageCode); }
std::string SamplesFolder(const MachineType&) { return InstallPaths::BelowInstallFolder("\\Samples"); }
std::string ToolListTemplate(const MachineType&) { return InstallPaths::BelowInstallFolder("\\Sys\\Toollist.txt"); }
std::string ToolPrefix(const MachineType& record)
{
    // Reads the record's current MACHINETYPE/TOOLCHANGE, so the tool-list prefix default follows
    // the tool-change text held when it is evaluated, and is "T" when that text is empty.
    return record.MACHINETYPE.TOOLCHANGE.empty() ? std::string("T") : record.MACHINETYPE.TOOLCHANGE;
}
std::string SaveExtension(const MachineType& record) { return Basic(record).saveExtension; }
std::string LoadExtensions(const MachineType& record) { return Basic(record).loadExtensions; }
std::string FilterDll(const MachineType& record) { return Basic(record).filterDll; }
std::string FilterType(const MachineType& record) { return Basic(record).filterType; }
double ModalColors(const MachineType& record) { return Basic(record).modalColors ? 1 : 0; }
double CalculatorMachine(const MachineType& record) { return Basic(record).calculatorMachine; }

} // namespace machinetypekeys
