// The first start on a fresh installation (no Cfg folder), as the host runs it: deciding where the
// settings live and reading them writes nothing, so a cancelled setup leaves every name and byte
// of the installation as it was; OK writes what a start that wrote its missing keys at once and
// then saved would have written.
#include "ModalScript.h"
#include "LibraryStateReset.h"

#include "Modules/EditorConfig/DEditorSetupMain.h"
#include "Modules/EditorConfig/SetupCalls.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/ScriptedUiServices.h"
#include "host/HostDncSettings.h"
#include "host/HostMachineTypes.h"
#include "host/HostMessages.h"
#include "host/HostSettings.h"
#include "platform/FileSystem.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"
#include "support/MessageTable.h"
#include "../core/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Every name below root (folders too), each file with its bytes.
using Tree = std::map<std::string, std::string>;

Tree Take(const std::string& root)
{
    Tree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::string bytes = entry.is_directory() ? "<folder>" : std::string();
        if (entry.is_regular_file())
            platform::FileSystem::ReadWhole(entry.path().string(), bytes);
        tree[fs::relative(entry.path(), root).string()] = bytes;
    }
    return tree;
}

std::string Differences(const Tree& before, const Tree& after)
{
    std::string text;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        text += now == after.end() ? "removed: " + name + "\n" : now->second != bytes ? "changed: " + name + "\n" : "";
    }
    for (const auto& [name, bytes] : after)
        if (!before.contains(name))
            text += "added: " + name + "\n";
    return text;
}

enum class Start {
    WritingFillIns, // the start as it was: the missing keys written while reading
    HoldingFillIns, // the host's start: nothing written until a save
};

class FreshInstallation : public ::testing::Test {
protected:
    void SetUp() override { savedExecutable_ = platform::HostEnvironment::ExecutablePath(); }
    void TearDown() override
    {
        ResetLibraryState(savedExecutable_);
    }

    // A copy of the sample installation without its Cfg folder, below folder.
    std::string Fresh(const std::string& folder)
    {
        const std::string install = temp_.File(folder + "/install");
        fs::create_directories(fs::path(install).parent_path());
        test_paths::CopyFreshInstallation(install);
        platform::HostEnvironment::SetExecutablePath(install + "/VELMOEdit");
        platform::HostEnvironment::SetAppDataFolder(temp_.File(folder + "/appdata"));
        InstallPaths::Reset();
        return install;
    }

    // The host's start, the setup ended with OK or Cancel, the host's end (it saves after OK).
    void RunHost(const std::string& install, Start start, bool ok)
    {
        const bool hold = start == Start::HoldingFillIns;
        InstallPaths::SetWritabilityTestLeavesNoTrace(hold);
        HostMessages messages;
        ASSERT_TRUE(messages.Load(install, "us"));
        MessageTable::Host().Bind(*messages.Table());
        auto settings = std::make_unique<EcSettings>();
        settings->globalSettings.HoldFillIns(hold);
        HostSettings::Load(*settings, install, messages.Code());
        HostMachineTypes machineTypes;
        machineTypes.LoadAll();
        ASSERT_GT(machineTypes.Count(), 1u);
        machineTypes.FillRecord(*settings);
        HostDncSettings dnc(hold);
        ModalScript script;
        script.Then([ok](QDialog& dialog) {
            auto& window = static_cast<DEditorSetupMain&>(dialog);
            window.SelectPage("DMchMachine");
            ok ? window.OnOk() : window.reject();
        });
        MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
        int count = 0;
        SetupCalls::RunSetup(0, list, &count, settings.get(), &dnc);
        EXPECT_EQ(script.Seen(), std::vector<std::string>{"DEditorSetupMain"});
        EXPECT_EQ(settings->setupSaved != 0, ok);
        if (settings->setupSaved) {
            machineTypes.SaveAll();
            dnc.Save();
            settings->globalSettings.WriteHeldFillIns();
            settings->globalSettings.Flush();
        } else {
            machineTypes.ReleaseUnsaved();
        }
        SetupState::Library().Bind(nullptr, nullptr);
        SetupState::Library().EndSetup();
        MessageTable::Host().Unbind();
    }

    TempDir temp_;
    ScriptedUiServices ui_;

private:
    std::string savedExecutable_;
};

TEST_F(FreshInstallation, CancelledSetupWritesNothingAtAll)
{
    const std::string install = Fresh("cancel");
    const Tree before = Take(install);
    ASSERT_FALSE(before.contains("Cfg"));
    RunHost(install, Start::HoldingFillIns, false);
    EXPECT_EQ(Differences(before, Take(install)), "");
    // And again: the second start finds the installation as the first did.
    RunHost(install, Start::HoldingFillIns, false);
    EXPECT_EQ(Differences(before, Take(install)), "");
}

TEST_F(FreshInstallation, OkWritesWhatAStartThatWroteAtOnceWrote)
{
    const std::string writing = Fresh("writing");
    RunHost(writing, Start::WritingFillIns, true);
    const Tree wrote = Take(writing);
    ASSERT_TRUE(wrote.contains("Cfg/VELMO.INI"));
    ASSERT_TRUE(wrote.contains("Cfg/DNC.INI"));

    const std::string holding = Fresh("holding");
    RunHost(holding, Start::HoldingFillIns, true);
    EXPECT_EQ(Differences(wrote, Take(holding)), "");
    EXPECT_EQ(Take(holding)["Cfg/VELMO.INI"], wrote.at("Cfg/VELMO.INI"));
}

} // namespace
