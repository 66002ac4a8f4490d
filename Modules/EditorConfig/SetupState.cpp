/*
 * Holds the one library-wide setup state. BeginSetup copies the host's machine-type pointers into
 * a working list, the list operations edit that list, and CommitList or FinishSetup write the
 * outcome to the records' files and to the host's result array. Records inserted during a setup
 * are owned by created_ until FinishSetup hands them to the host or ForgetAddedAndRemoved or
 * DiscardCreated destroys them. Removed entries wait in removed_ until the commit. The calls run
 * in this order: Bind, BeginSetup, the operations, CommitList or FinishSetup, then EndSetup.
 */
#include "Modules/EditorConfig/SetupState.h"

#include "Modules/EditorConfig/MachineTypeFile.h"
#include "interface/EditorConfig.h"
#include "store/MachineType.h"

#include <algorithm>
#include <string>

// A function-local static, built on the first call and shared by every later caller.
SetupState& SetupState::Library()
{
    static SetupState state;
    return state;
}

SetupState::SetupState() = default;
SetupState::~SetupState() = default;

void SetupState::Bind(EcSettings* settings, EcDncSettings* dnc)
{
    settings_ = settings;
    dnc_ = dnc;
}

void SetupState::BeginSetup()
{
    machineTypes_.clear();
    removed_.clear();
    current_ = nullptr;
    listChanged_ = false;
    if (!settings_)
        return;
    // A negative count gives an empty list and a count above 256 is cut to 256. Null slots are
    // skipped, so list positions can differ from host indices.
    const int count = std::clamp<int>(settings_->machineTypeCount, 0, static_cast<int>(kMaxMachineTypes));
    for (int i = 0; i < count; ++i)
        if (settings_->machineTypes[i])
            machineTypes_.push_back(settings_->machineTypes[i]);
    // The index is checked against the host's clamped count, not the working list. With slot 1
    // null and index 2, current_ is the host's third type, which sits at list position 1.
    const int index = settings_->currentMachineType;
    if (index >= 0 && index < count)
        current_ = settings_->machineTypes[index];
}

void SetupState::SetCurrent(MachineType* type)
{
    // The observer runs before current_ moves, so during the call Current() still returns the type
    // being left.
    if (currentObserver_)
        currentObserver_(type);
    current_ = type;
}

bool SetupState::IsHostType(const MachineType* type) const
{
    if (!settings_ || !type)
        return false;
    const int count = std::clamp<int>(settings_->machineTypeCount, 0, static_cast<int>(kMaxMachineTypes));
    // Matches by pointer identity, so an equal copy of a host record does not count.
    return std::find(settings_->machineTypes, settings_->machineTypes + count, type) != settings_->machineTypes + count;
}

bool SetupState::Insert(std::size_t position, std::unique_ptr<MachineType> type)
{
    // A position equal to the size appends at the end.
    if (!type || machineTypes_.size() >= kMaxMachineTypes || position > machineTypes_.size())
        return false;
    machineTypes_.insert(machineTypes_.begin() + static_cast<std::ptrdiff_t>(position), type.get());
    // The list holds only the raw pointer, and created_ keeps ownership until the commit or a
    // discard.
    created_.push_back(std::move(type));
    MarkChanged();
    return true;
}

bool SetupState::Remove(std::size_t position)
{
    if (position >= machineTypes_.size() || removed_.size() >= kMaxRemoved)
        return false;
    // Only the pointer moves; the record itself is neither destroyed nor written here.
    removed_.push_back(machineTypes_[position]);
    machineTypes_.erase(machineTypes_.begin() + static_cast<std::ptrdiff_t>(position));
    MarkChanged();
    return true;
}

void SetupState::MarkChanged()
{
    listChanged_ = true;
    if (settings_)
        settings_->machineTypesChanged = 1;
}

bool SetupState::Swap(std::size_t first, std::size_t second)
{
    if (first >= machineTypes_.size() || second >= machineTypes_.size())
        return false;
    std::swap(machineTypes_[first], machineTypes_[second]);
    // Unlike Insert and Remove, the host's changed byte is left as it is.
    listChanged_ = true;
    return true;
}

void SetupState::EndSetup()
{
    machineTypes_.clear();
    removed_.clear();
    current_ = nullptr;
    created_.clear();
}

void SetupState::ForgetAddedAndRemoved(MachineType* type)
{
    const auto owned = std::find_if(created_.begin(), created_.end(),
                                    [type](const std::unique_ptr<MachineType>& record) { return record.get() == type; });
    if (owned == created_.end())
        return; // not ours to destroy
    // The path is read first because erasing the owner destroys the record.
    const std::string path = type->Path();
    created_.erase(owned); // saves and flushes the record
    MachineTypeFile::PutAway(path);
}

void SetupState::ReportRemovedHostType(MachineType* type) const
{
    // Only types with a database ID of at least 1 are reported, and only while the link is active
    // and a notification window exists. STORE is cleared before the host is told.
    if (type->VAULTRA.ID < 1 || !settings_->databaseLinkActive || !settings_->notificationWindow)
        return;
    type->VAULTRA.STORE = false;
    const EcHostCallbacks& host = settings_->host;
    if (host.machineTypeRemoved)
        host.machineTypeRemoved(host.context, settings_->notificationWindow, type, 1);
}

void SetupState::CommitList()
{
    for (MachineType* type : removed_) {
        // A type both added and removed during this setup never reaches the host, so it is
        // destroyed and its file put away.
        if (!IsHostType(type)) {
            ForgetAddedAndRemoved(type);
            continue;
        }
        if (settings_)
            ReportRemovedHostType(type);
        // The host learns of the removal from the list and lets the record go unwritten.
        MachineTypeFile::PutAway(type->Path());
    }
    removed_.clear();
    // The load order is rewritten only after a change. A list of three gets the numbers 1, 2 and 3
    // in list order.
    if (!listChanged_)
        return;
    for (std::size_t p = 0; p < machineTypes_.size(); ++p) {
        MachineType* type = machineTypes_[p];
        const std::int32_t position = static_cast<std::int32_t>(p + 1);
        // The record keeps the same number, so that a later save of the record does not put
        // the old position back.
        type->GENERAL.LOADORDER = position;
        type->WriteInt("GENERAL", "LOADORDER", position);
    }
}

int SetupState::FinishSetup(MachineType** result)
{
    // The commit runs first so that removed entries are gone before copying. result must have room
    // for every remaining entry.
    CommitList();
    const int count = static_cast<int>(machineTypes_.size());
    if (result)
        std::copy(machineTypes_.begin(), machineTypes_.end(), result);
    // What is left of the records made here is in the list: the host owns them now.
    for (std::unique_ptr<MachineType>& record : created_)
        static_cast<void>(record.release());
    created_.clear();
    return count;
}

std::vector<MachineType*> SetupState::Created() const
{
    std::vector<MachineType*> records;
    for (const std::unique_ptr<MachineType>& record : created_)
        records.push_back(record.get());
    return records;
}

void SetupState::DiscardCreated(MachineType* type)
{
    const auto owned = std::find_if(created_.begin(), created_.end(),
                                    [type](const std::unique_ptr<MachineType>& record) { return record.get() == type; });
    if (owned == created_.end())
        return;
    // std::erase drops every occurrence of the pointer from both lists.
    std::erase(machineTypes_, type);
    std::erase(removed_, type);
    if (current_ == type)
        current_ = nullptr;
    type->loaded = false; // nothing of it is written any more
    created_.erase(owned);
}

void SetupState::RestoreList(std::vector<MachineType*> list, MachineType* current, bool changed)
{
    // The list is taken by value and moved in, so the caller's snapshot can be handed over without
    // a copy.
    machineTypes_ = std::move(list);
    removed_.clear();
    current_ = current;
    listChanged_ = changed;
}
