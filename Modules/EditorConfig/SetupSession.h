#pragma once
// One setup as a whole: it commits with OK or Apply and rolls back with Cancel.
//
// While the window is open the pages edit the host's records as they always do (machine-type
// pages store into the current type when they are hidden) and the machine-type operations
// change the list and its files at once. The session took a copy of everything these may touch
// when it began: every machine-type record the host handed in (all its settings and flags, its
// file's name, and the bytes of the files of the types the pages edit: those made current),
// the settings record's fields the pages edit, the DNC settings block, the files of the global,
// shared and DNC settings and of the user's five-axis machines, and the working machine-type
// list. Cancel puts all of it back, so that the host sees what it
// handed in; Apply commits the list's changes and makes the present state the one Cancel goes
// back to.

#include "Modules/EditorConfig/RestartSettings.h"
#include "Modules/EditorConfig/SessionFiles.h"

#include <memory>
#include <string>
#include <vector>

class MachineType;
class SetupState;

class SetupSession {
public:
    // Takes the copy; state has begun its setup (its working list is the host's).
    explicit SetupSession(SetupState& state);
    ~SetupSession();
    SetupSession(const SetupSession&) = delete;
    SetupSession& operator=(const SetupSession&) = delete;

    // After the pages stored their values: commits the list's changes (the files of removed
    // types are put away, the load order is written) and takes the present state as the new
    // starting point. The list changes are still reported when the window closes.
    void Apply();
    // Puts everything back as it was at the start or at the last Apply: records and their
    // files, machine types added since are gone with their files, renamed ones have their old
    // names and files again, removed ones are back in the list. False when a file could not be
    // put back.
    bool Cancel();

    // An Apply committed something the host must keep.
    bool Applied() const { return applied_; }
    // A setting the host takes up only at its start is stored otherwise than at the beginning.
    bool RestartSettingChanged() const;

private:
    struct RecordCopy;
    struct RecordsCopy;

    void TakeCopy();
    void DropAddedTypes();
    void PutBackNames();

    SetupState& state_;
    std::unique_ptr<RecordsCopy> copy_;
    SessionFiles files_;
    RestartSettings restartAtStart_;
    bool applied_ = false;
};
