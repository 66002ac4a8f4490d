#pragma once
// The host's machine types: every machine-type file of the types folder, loaded and kept in the
// order of their LOADORDER, owned here and handed to the library by reference.

#include "interface/EditorConfig.h"

#include <memory>
#include <string>
#include <vector>

class HostMachineTypes {
public:
    struct Changes {
        std::vector<std::string> added;   // names of types the setup made
        std::vector<std::string> removed; // names of types the setup removed
    };

    HostMachineTypes();
    ~HostMachineTypes(); // releases every record; each writes itself back
    HostMachineTypes(const HostMachineTypes&) = delete;
    HostMachineTypes& operator=(const HostMachineTypes&) = delete;

    // Loads every "*.MAC" of the machine-type folder; files that hold no usable machine type are
    // skipped. At most 256, ordered by LOADORDER and then by file name.
    void LoadAll();
    // The record's list: count, references and the first type as the active one.
    void FillRecord(EcSettings& settings) const;
    // Takes the list RunSetup reported: records the library made become the host's, records no
    // longer listed are released without being written (the library has put their files away).
    // The record's list follows.
    Changes TakeResult(MachineType* const* list, int count, EcSettings& settings);
    // Releases every record; each writes itself back.
    void SaveAll();
    // Releases every record without writing any of them.
    void ReleaseUnsaved();

    std::size_t Count() const { return types_.size(); }
    const MachineType& At(std::size_t index) const { return *types_[index]; }

private:
    std::vector<std::unique_ptr<MachineType>> types_;
};
