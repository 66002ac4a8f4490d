/*
 * Owns the host's machine-type records. LoadAll fills the list from the types folder, and
 * FillRecord points the settings record at those records. TakeResult reconciles the list with what
 * the setup hands back, adopting new records and dropping removed ones. SaveAll and ReleaseUnsaved
 * both empty the list; ReleaseUnsaved first clears each record's loaded flag.
 */
#include "host/HostMachineTypes.h"

#include "platform/FileSystem.h"
#include "store/MachineType.h"
#include "store/MakePath.h"

#include <algorithm>

HostMachineTypes::HostMachineTypes() = default;
HostMachineTypes::~HostMachineTypes() = default;

void HostMachineTypes::LoadAll()
{
    types_.clear();
    const std::string folder = MakePath("Types");
    for (const platform::FoundEntry& entry : platform::FileSystem::Find(folder + "/*.MAC")) {
        // The cap counts only records kept, so a file that fails to load takes no slot; once the
        // cap is reached, the remaining files are skipped.
        if (entry.isDirectory || types_.size() >= EC_MACHINE_TYPE_LIST_SIZE)
            continue;
        const std::string path = folder + "/" + entry.name;
        auto type = std::make_unique<MachineType>(path.c_str());
        if (type->loaded)
            types_.push_back(std::move(type));
    }
    // Find lists by name; the stable sort keeps that order among equal positions.
    std::stable_sort(types_.begin(), types_.end(), [](const auto& a, const auto& b) {
        return a->GENERAL.LOADORDER < b->GENERAL.LOADORDER;
    });
}

void HostMachineTypes::FillRecord(EcSettings& settings) const
{
    settings.machineTypeCount = static_cast<std::int32_t>(types_.size());
    // Every slot is nulled first, so no slot past the count keeps an old pointer.
    std::fill(std::begin(settings.machineTypes), std::end(settings.machineTypes), nullptr);
    for (std::size_t i = 0; i < types_.size(); ++i)
        settings.machineTypes[i] = types_[i].get();
    settings.currentMachineType = 0;
}

HostMachineTypes::Changes HostMachineTypes::TakeResult(MachineType* const* list, int count, EcSettings& settings)
{
    Changes changes;
    // A negative count gives an empty list, so every owned record counts as removed.
    count = std::clamp(count, 0, static_cast<int>(EC_MACHINE_TYPE_LIST_SIZE));
    std::vector<std::unique_ptr<MachineType>> kept;
    for (int i = 0; i < count; ++i) {
        MachineType* type = list[i];
        // A listed record the host owns is moved into kept and erased from types_, so what remains
        // there afterwards is exactly the records the setup no longer lists. Null entries match
        // nothing and are skipped.
        auto owned = std::find_if(types_.begin(), types_.end(), [type](const auto& t) { return t.get() == type; });
        if (owned != types_.end()) {
            kept.push_back(std::move(*owned));
            types_.erase(owned);
        } else if (type) {
            // Made by the library while the setup was open; the host owns it from now on.
            kept.emplace_back(type);
            changes.added.push_back(type->GENERAL.DESCRIPTION);
        }
    }
    for (std::unique_ptr<MachineType>& removed : types_) {
        changes.removed.push_back(removed->GENERAL.DESCRIPTION);
        removed->loaded = false; // its file is gone to the trash: nothing may write it again
        removed.reset();
    }
    types_ = std::move(kept);
    FillRecord(settings);
    return changes;
}

void HostMachineTypes::SaveAll()
{
    types_.clear();
}

void HostMachineTypes::ReleaseUnsaved()
{
    for (std::unique_ptr<MachineType>& type : types_)
        type->loaded = false;
    types_.clear();
}
