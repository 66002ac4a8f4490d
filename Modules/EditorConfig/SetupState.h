#pragma once
// The library-wide state of the setup: the host's records bound by RunSetup, the restart notice,
// and the working lists of machine types that the setup window sets up when it opens and that
// the machine-type operations change while it is open.
//
// Pages never keep their own reference to a machine type: they ask for Current() whenever they
// load or save.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

struct EcSettings;
class EcDncSettings;
class MachineType;

class SetupState {
public:
    static constexpr std::size_t kMaxMachineTypes = 256;
    static constexpr std::size_t kMaxRemoved = 1024;

    // The state of this library.
    static SetupState& Library();

    SetupState();
    ~SetupState();
    SetupState(const SetupState&) = delete;
    SetupState& operator=(const SetupState&) = delete;

    // Bound by every RunSetup; kept until the next one replaces them.
    EcSettings* Settings() const { return settings_; }
    EcDncSettings* Dnc() const { return dnc_; }
    void Bind(EcSettings* settings, EcDncSettings* dnc);

    // A page changed a setting that the host applies only after a restart.
    bool RestartNotice() const { return restartNotice_; }
    void SetRestartNotice() { restartNotice_ = true; }
    void ClearRestartNotice() { restartNotice_ = false; }

    // Copies the bound record's machine types (at most 256) into the working list, makes the
    // host's active type current (none for an index outside the list), empties the removed list
    // and clears the changed flag.
    void BeginSetup();

    // The working list, in load order.
    const std::vector<MachineType*>& MachineTypes() const { return machineTypes_; }
    const std::vector<MachineType*>& Removed() const { return removed_; }
    MachineType* Current() const { return current_; }
    // Tells the observer (the setup session) first, so that it can keep what it needs of type.
    void SetCurrent(MachineType* type);
    using CurrentObserver = std::function<void(MachineType*)>;
    void SetCurrentObserver(CurrentObserver observer) { currentObserver_ = std::move(observer); }
    bool ListChanged() const { return listChanged_; }

    // Whether type is one of the bound record's machine types.
    bool IsHostType(const MachineType* type) const;

    // The list operations. Insert takes a record made while the setup is open (false when the
    // list is full or position is outside 0 .. size); Remove moves the entry at position to the
    // removed list (false when it is full or position is outside). Both set the changed flag and
    // the record's "machine types changed" byte. Swap exchanges two entries and sets the changed
    // flag only.
    bool Insert(std::size_t position, std::unique_ptr<MachineType> type);
    bool Remove(std::size_t position);
    bool Swap(std::size_t first, std::size_t second);
    // A type in the list was given a new name: both flags, as for Insert and Remove.
    void MarkChanged();

    // Commits the list's changes (OK and Apply): the files of removed types are put away
    // (MachineTypeFile::PutAway), the records of types added and removed again are destroyed,
    // removed host types that the database keeps are reported, and when the list changed its
    // LOADORDER is numbered from 1. The removed list is empty afterwards; the changed flag stays,
    // so that the window still reports the list when it closes.
    void CommitList();
    // Ends a setup whose list changed: commits it and copies the list into result. Records made
    // while the setup was open belong to the host from here on. Returns the number of entries
    // written.
    int FinishSetup(MachineType** result);

    // Records made while the setup is open that no one else owns yet.
    std::vector<MachineType*> Created() const;
    // Destroys such a record without writing it and drops it from both lists; its file stays.
    void DiscardCreated(MachineType* type);
    // Puts the working list back (Cancel): the list, the current type and the changed flag;
    // the removed list is emptied.
    void RestoreList(std::vector<MachineType*> list, MachineType* current, bool changed);
    // Forgets the working lists once the window is gone, so that nothing keeps references to
    // records the host may release.
    void EndSetup();

private:
    void ForgetAddedAndRemoved(MachineType* type);
    void ReportRemovedHostType(MachineType* type) const;

    EcSettings* settings_ = nullptr;
    EcDncSettings* dnc_ = nullptr;
    bool restartNotice_ = false;
    std::vector<MachineType*> machineTypes_;
    std::vector<MachineType*> removed_;
    MachineType* current_ = nullptr;
    CurrentObserver currentObserver_;
    bool listChanged_ = false;
    // Records made while the setup is open, until they are handed to the host or destroyed.
    std::vector<std::unique_ptr<MachineType>> created_;
};
