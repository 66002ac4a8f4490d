#pragma once
// What a test that runs the library as the host does must put back afterwards: no settings
// record bound, no setup or restart notice pending, no message table, the test program's own
// executable path, no application-data folder and no decided configuration root.

#include "Modules/EditorConfig/SetupState.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"
#include "support/MessageTable.h"

#include <string>

inline void ResetLibraryState(const std::string& executablePath)
{
    SetupState::Library().Bind(nullptr, nullptr);
    SetupState::Library().BeginSetup();
    SetupState::Library().ClearRestartNotice();
    MessageTable::Host().Unbind();
    platform::HostEnvironment::SetExecutablePath(executablePath);
    platform::HostEnvironment::SetAppDataFolder("");
    InstallPaths::Reset();
}
