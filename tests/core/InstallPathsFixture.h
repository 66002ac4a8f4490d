#pragma once
// A host installation in a temporary folder: the executable's path and the
// application-data folder point into it, and every per-process decision starts afresh.

#include "TempDir.h"
#include "platform/FaultInjection.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

class InstallPathsFixture : public ::testing::Test {
protected:
    static constexpr std::string_view kTitle = "VELMO 9"; // the installation folder's name

    void SetUp() override
    {
        savedExecutable_ = platform::HostEnvironment::ExecutablePath();
        platform::FaultInjection::Reset();
        platform::HostEnvironment::SetAppDataFolder(temp_.File("appdata"));
        UseHost("VELMOEdit");
    }

    void TearDown() override
    {
        platform::FaultInjection::Reset();
        platform::HostEnvironment::SetExecutablePath(savedExecutable_);
        platform::HostEnvironment::SetAppDataFolder("");
        InstallPaths::Reset();
    }

    // Runs the host as executableName from the installation folder; decisions start anew.
    void UseHost(std::string_view executableName)
    {
        std::filesystem::create_directories(Install());
        platform::HostEnvironment::SetExecutablePath(Install() + "/" + std::string(executableName));
        InstallPaths::Reset();
    }

    std::string Install() const { return temp_.File(kTitle); }
    std::string AppData() const { return temp_.File("appdata"); }
    std::string PerUser() const { return AppData() + "/VELMO Integration/" + std::string(kTitle); }
    std::string SharedFile() const { return Install() + "/Cfg/VELMO.INI"; }

    void WriteSharedFile(std::string_view content) const
    {
        std::filesystem::create_directories(Install() + "/Cfg");
        temp_.Write(std::string(kTitle) + "/Cfg/VELMO.INI", content);
    }
    std::string ReadSharedFile() const { return temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"); }

    TempDir temp_;

private:
    std::string savedExecutable_;
};
