// The whole setup on a copy of the sample installation, with the host's own records: every page
// of every machine type shown and left, then OK. Nothing the user did not edit may change in any
// settings file, and no page may name a control its template lacks.
#include "../core/TempDir.h"
#include "LibraryStateReset.h"

#include "Modules/EditorConfig/BindingCheck.h"
#include "Modules/EditorConfig/DEditorSetupMain.h"
#include "Modules/EditorConfig/SetupCalls.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/ScriptedUiServices.h"
#include "host/HostDncSettings.h"
#include "host/HostMachineTypes.h"
#include "host/HostMessages.h"
#include "host/HostSettings.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"
#include "support/GString.h"
#include "support/MessageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include "tests/common/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// section -> key -> value, of every settings file below a folder (by path).
using Values = std::map<std::string, std::map<std::string, std::string>>;
using Snapshot = std::map<std::string, Values>;

bool IsSettingsFile(const fs::path& path)
{
    const std::string extension = GString::Upper(path.extension().string());
    return extension == ".INI" || extension == ".MAC" || extension == ".CFG";
}

Values ReadValues(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    Values values;
    std::string section;
    for (std::string line; std::getline(file, line);) {
        const std::string trimmed = GString::TrimCopy(line);
        if (trimmed.size() > 1 && trimmed.front() == '[' && trimmed.back() == ']') {
            section = GString::Upper(trimmed.substr(1, trimmed.size() - 2));
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string::npos || trimmed.front() == ';')
            continue;
        values[section][GString::Upper(GString::TrimCopy(trimmed.substr(0, equals)))] =
            GString::TrimCopy(trimmed.substr(equals + 1));
    }
    return values;
}

Snapshot Take(const fs::path& root)
{
    Snapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSettingsFile(entry.path()))
            snapshot[fs::relative(entry.path(), root).string()] = ReadValues(entry.path());
    return snapshot;
}

// Every stored value that changed or went, one line each ("file [SECTION] KEY: before -> after").
// A key written where none was stored is no change of a stored value: reading it wrote (or would
// have read) its default.
std::vector<std::string> Differences(const Snapshot& before, const Snapshot& after)
{
    std::vector<std::string> lines;
    for (const auto& [file, sections] : before) {
        const auto afterFile = after.find(file);
        for (const auto& [section, keys] : sections) {
            for (const auto& [key, value] : keys) {
                std::string now = "(gone)";
                if (afterFile != after.end())
                    if (const auto s = afterFile->second.find(section); s != afterFile->second.end())
                        if (const auto k = s->second.find(key); k != s->second.end())
                            now = k->second;
                if (now != value)
                    lines.push_back(file + " [" + section + "] " + key + ": " + value + " -> " + now);
            }
        }
    }
    return lines;
}

class AllPagesOk : public ::testing::Test {
protected:
    void SetUp() override { savedExecutable_ = platform::HostEnvironment::ExecutablePath(); }

    // A fresh copy of the sample installation (and its own per-user folder) below folder.
    void FreshInstallation(const std::string& folder)
    {
        root_ = temp_.File(folder);
        fs::create_directories(root_);
        test_paths::CopyFreshInstallation(Install());
        platform::HostEnvironment::SetExecutablePath(Install() + "/VELMOEdit");
        platform::HostEnvironment::SetAppDataFolder(root_ + "/appdata");
        InstallPaths::Reset();
    }

    void TearDown() override
    {
        ResetLibraryState(savedExecutable_);
    }

    std::string Install() const { return root_ + "/install"; }

    // The host's start, optionally the setup with every page shown (then OK), the host's end.
    void RunHost(const std::string& language, bool showEveryPage)
    {
        HostMessages messages;
        ASSERT_TRUE(messages.Load(Install(), language));
        MessageTable::Host().Unbind();
        MessageTable::Host().Bind(*messages.Table());
        auto settings = std::make_unique<EcSettings>();
        HostSettings::Load(*settings, Install(), messages.Code());
        HostMachineTypes machineTypes;
        machineTypes.LoadAll();
        ASSERT_GT(machineTypes.Count(), 2u);
        machineTypes.FillRecord(*settings);
        HostDncSettings dnc;
        SetupCalls::Bind(settings.get(), &dnc);
        if (showEveryPage)
            ShowEveryPageThenOk();
        machineTypes.SaveAll();
        settings->globalSettings.Flush();
        SetupState::Library().Bind(nullptr, nullptr);
        MessageTable::Host().Unbind();
    }

    // Every text setting the pages bind, in every machine type, as long as it may be stored.
    void FillTextsToTheirLongest()
    {
        HostMessages messages;
        ASSERT_TRUE(messages.Load(Install(), "us"));
        MessageTable::Host().Bind(*messages.Table());
        std::vector<std::unique_ptr<MachineType>> types;
        for (const fs::directory_entry& entry : fs::directory_iterator(Install() + "/Types"))
            if (GString::Upper(entry.path().extension().string()) == ".MAC")
                types.push_back(std::make_unique<MachineType>(entry.path().string().c_str()));
        ASSERT_GT(types.size(), 2u);
        int filled = 0;
        for (const SetupPageRow& row : SetupPageTable()) {
            const std::unique_ptr<WEditorConfigBase> page = DEditorSetupMain::MakeRegisteredPage(row);
            if (!page || !page->IsMachinePage())
                continue;
            for (const auto& table : page->BoundTables())
                for (std::size_t setting = 0; setting < table->Size(); ++setting)
                    if (table->Setting(setting).kind == SettingKind::Text && table->Setting(setting).stored > 0)
                        for (const std::unique_ptr<MachineType>& type : types) {
                            const SettingControl& bound = table->Setting(setting);
                            // A text that carries its field's mode is stored with its mark (the
                            // two together as long as the text may be, which the store reads back).
                            const std::string text(bound.stored, 'w');
                            const std::string longest =
                                bound.modeMarks ? SettingControls::Marked(*bound.modeMarks, text, false).substr(0, bound.stored) : text;
                            ASSERT_TRUE(table->Store(setting, type.get(), SettingValue{0, longest}));
                            type->changed = true;
                            ++filled;
                        }
        }
        ASSERT_GT(filled, 0);
        for (const std::unique_ptr<MachineType>& type : types)
            type->Save();
        MessageTable::Host().Unbind();
    }

    void ShowEveryPageThenOk()
    {
        DEditorSetupMain window;
        window.Open(0);
        SetupState& state = SetupState::Library();
        const std::vector<MachineType*> types = state.MachineTypes();
        for (MachineType* type : types) {
            window.SelectPage("DMch"); // machine-type pages are left (and store) before the type changes
            state.SetCurrent(type);
            for (const SetupPageRow& row : SetupPageTable())
                if (window.NodeOf(row.pageClass))
                    window.SelectPage(row.pageClass);
        }
        window.OnOk();
        MachineType* list[256] = {};
        int count = 0;
        window.Finish(list, count);
    }

    TempDir temp_;
    ScriptedUiServices ui_;

private:
    std::string savedExecutable_;
    std::string root_;
};

TEST_F(AllPagesOk, ShowingEveryPageAndOkChangesNoStoredValue)
{
    for (const char* language : {"us", "de"}) {
        FreshInstallation(language);
        FillTextsToTheirLongest();
        RunHost(language, false); // the host's own first start writes its missing keys
        const Snapshot before = Take(fs::path(Install()).parent_path());
        BindingCheck::TakeFaults();
        RunHost(language, true);
        EXPECT_EQ(BindingCheck::TakeFaults(), std::vector<std::string>{}) << language;
        const std::vector<std::string> changed = Differences(before, Take(fs::path(Install()).parent_path()));
        EXPECT_EQ(changed, std::vector<std::string>{}) << language;
    }
}

} // namespace
