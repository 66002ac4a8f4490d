#pragma once
// The DNC module's settings block of the host. Its fields live in its own settings file
// (Cfg/DNC.INI of the configuration root), so that they survive a restart; the DNC pages of the
// setup also write two keys of that file directly (USERCONFIG/WARNOVERWRITE, GLOBAL/FIXEDSERVER).

#include "interface/EditorConfig.h"

class HostDncSettings : public EcDncSettings {
public:
    // Opens the block's settings file and reads the fields. With holdFillIns the keys the file
    // lacks are read as their defaults and written only with the first save (IniFile::HoldFillIns).
    explicit HostDncSettings(bool holdFillIns = false);

    bool Load() override;
    bool Save() override;
    // The library is about to show the setup: the fields are read again from the file.
    void PrepareSetup() override;

    int PreparedCount() const { return prepared_; }

private:
    int prepared_ = 0;
};
