#pragma once
// A host for the setup's tests: a temporary installation (its own configuration root and
// application-data folder), the English texts of the build's message file bound as the host's
// table, a settings record with its global settings document, machine types written as files
// and loaded, host callbacks that record what the library asks, and scripted UI services.
//
// TestPage is a page that the tests can put at any row of the page tree: it edits one text of
// the current machine type (machine-type rows) or the record's tab width (program-wide rows) and
// records every operation the framework calls on it.

#include "../core/TempDir.h"

#include "Modules/EditorConfig/DEditorSetupMain.h"
#include "Modules/EditorConfig/SetupCalls.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "controls/DialogForm.h"
#include "controls/ScriptedUiServices.h"
#include "interface/EditorConfig.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"
#include "store/MakePath.h"
#include "support/MessageFile.h"
#include "support/MessageTable.h"
#include "support/ParseInteger.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

// What the host was asked through its callbacks.
struct HostLog {
    std::vector<std::string> helpTopics;      // topic of each 0x42A request
    std::vector<std::string> applicationHelp; // topic of each fallback request
    std::vector<MachineType*> removed;        // type of each 0x455 message
    std::intptr_t helpAnswer = kEcHelpTopicHandled;

    EcHostCallbacks Table()
    {
        EcHostCallbacks table;
        table.context = this;
        table.helpTopic = [](void* context, const char* topic, std::uintptr_t command) -> std::intptr_t {
            auto& log = *static_cast<HostLog*>(context);
            log.helpTopics.push_back(std::string(topic) + (command == kEcHelpCommand ? "" : "?"));
            return log.helpAnswer;
        };
        table.applicationHelp = [](void* context, const char* topic, std::uintptr_t) {
            static_cast<HostLog*>(context)->applicationHelp.push_back(topic);
        };
        table.machineTypeRemoved = [](void* context, void*, MachineType* type, std::intptr_t value) {
            if (value == 1)
                static_cast<HostLog*>(context)->removed.push_back(type);
        };
        return table;
    }
};

// Help texts of TestPage (texts the English message file has).
inline constexpr std::uint32_t kTestPageHelp = 1080;
inline constexpr std::uint32_t kTestValueHelp = 1109;
inline constexpr std::uint32_t kTestFlagHelp = 1110;

class TestPage : public WEditorConfigBase {
public:
    enum : int { kValue = 100, kFlag = 101, kUnhelped = 102 };

    struct Calls {
        int loads = 0;
        int saves = 0;
        int defaults = 0;
        int updates = 0;
    };

    TestPage(const SetupPageRow& row, PageKind kind, std::vector<std::string>* saveLog = nullptr)
        : WEditorConfigBase({&Dialog(), row.title, Help(), "test_topic", kind})
        , pageClass_(row.pageClass)
        , saveLog_(saveLog)
    {
    }

    // The kind a page of row has: machine-type pages below the machine types node.
    static PageKind KindOf(const SetupPageRow& row)
    {
        return row.parent == 3 ? PageKind::MachineReloadOnShow : PageKind::ProgramWide;
    }

    void LoadSettings() override
    {
        ++calls.loads;
        PrepareOnce();
        if (IsMachinePage()) {
            if (const MachineType* type = LoadTarget())
                Form()->setText(kValue, type->RENUM.PRECEEDESTR);
        } else if (const EcSettings* settings = Settings()) {
            Form()->setText(kValue, std::to_string(settings->TABCHARS));
        }
    }

    bool SaveSettings() override
    {
        if (saveLog_)
            saveLog_->push_back(pageClass_);
        if (IsMachinePage()) {
            if (MachineType* type = StoreTarget()) {
                ++calls.saves;
                type->RENUM.PRECEEDESTR = Form()->text(kValue);
                type->changed = true;
            }
        } else if (EcSettings* settings = StoreSettingsTarget()) {
            ++calls.saves;
            settings->TABCHARS = ParseInteger(Form()->text(kValue));
        }
        return true;
    }

    void SetDefaults() override
    {
        ++calls.defaults;
        Form()->setText(kValue, "42");
    }

    void UpdateControls() override { ++calls.updates; }

    Calls calls;

private:
    static const DialogTemplate& Dialog()
    {
        static constexpr ControlTemplate kControls[] = {
            Control(ControlKind::Label, kNoControlId, "Value:").At(0, 0),
            Control(ControlKind::Edit, kValue).At(0, 1),
            Control(ControlKind::AutoCheckBox, kFlag, "Flag").At(1, 0, 1, 2),
            Control(ControlKind::Label, kNoControlId, "Other:").At(2, 0),
            Control(ControlKind::Edit, kUnhelped).At(2, 1),
        };
        static constexpr DialogTemplate kDialog{9000, "", 0, kControls};
        return kDialog;
    }
    static std::span<const HelpEntry> Help()
    {
        static constexpr HelpEntry kHelp[] = {{0, kTestPageHelp}, {kValue, kTestValueHelp}, {kFlag, kTestFlagHelp}};
        return kHelp;
    }

    std::string pageClass_;
    std::vector<std::string>* saveLog_;
};

class SetupFixture : public ::testing::Test {
protected:
    static constexpr char kTitle[] = "VELMO 9";

    void SetUp() override
    {
        savedExecutable_ = platform::HostEnvironment::ExecutablePath();
        std::filesystem::create_directories(Install() + "/Msg");
        std::filesystem::create_directories(Install() + "/Types");
        std::filesystem::copy_file(test_paths::BuildInstallDir() + "/Msg/msg_us.bin", Install() + "/Msg/msg_us.bin");
        platform::HostEnvironment::SetAppDataFolder(temp_.File("appdata"));
        // Removed machine types go to a trash inside the test's folder.
        if (const char* dataHome = std::getenv("XDG_DATA_HOME"))
            savedDataHome_ = dataHome;
        ::setenv("XDG_DATA_HOME", temp_.File("data").c_str(), 1);
        platform::HostEnvironment::SetExecutablePath(Install() + "/VELMOEdit");
        InstallPaths::Reset();
        BindEnglishTexts();

        settings_ = std::make_unique<EcSettings>();
        GString::CopyBounded(settings_->programFolder, Install(), sizeof settings_->programFolder);
        GString::CopyBounded(settings_->currentLanguage, "us", sizeof settings_->currentLanguage);
        settings_->globalSettings.Open(MakePath("Cfg\\VELMO.INI").c_str());
        settings_->host = host_.Table();
        SetupCalls::Bind(settings_.get(), nullptr);
    }

    void TearDown() override
    {
        SetupState::Library().Bind(nullptr, nullptr);
        SetupState::Library().BeginSetup();
        SetupState::Library().ClearRestartNotice();
        types_.clear();
        settings_.reset();
        MessageTable::Host().Unbind();
        platform::HostEnvironment::SetExecutablePath(savedExecutable_);
        platform::HostEnvironment::SetAppDataFolder("");
        if (savedDataHome_)
            ::setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        InstallPaths::Reset();
    }

    std::string Install() const { return temp_.File(kTitle); }
    EcSettings& Settings() { return *settings_; }

    // Writes the file of a machine type called name, loads it and appends it to the host's list.
    MachineType* AddMachineType(const std::string& name, int databaseId = 0)
    {
        const std::string path = MachineType::FilePath(name);
        std::string content = "[GENERAL]\r\nTYPENAME = T" + std::to_string(types_.size()) +
                              "\r\nDESCRIPTION = " + name + "\r\n";
        if (databaseId > 0)
            content += "[VAULTRA]\r\nID = " + std::to_string(databaseId) + "\r\nSTORE = Yes\r\n";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        temp_.Write(std::filesystem::relative(path, temp_.path()).string(), content);
        types_.push_back(std::make_unique<MachineType>(path.c_str()));
        settings_->machineTypes[settings_->machineTypeCount++] = types_.back().get();
        return types_.back().get();
    }

    // A record made "while the setup is open", as Add does: its file and the record, unlisted.
    std::unique_ptr<MachineType> MakeNewMachineType(const std::string& name)
    {
        const std::string path = MachineType::FilePath(name);
        temp_.Write(std::filesystem::relative(path, temp_.path()).string(),
                    "[GENERAL]\r\nTYPENAME = NEW\r\nDESCRIPTION = " + name + "\r\n");
        return std::make_unique<MachineType>(path.c_str());
    }

    // Every page of the table as a TestPage; saves are logged in order.
    DEditorSetupMain::PageMaker TestPages()
    {
        return [this](const SetupPageRow& row) -> std::unique_ptr<WEditorConfigBase> {
            return std::make_unique<TestPage>(row, TestPage::KindOf(row), &saveLog_);
        };
    }

    static TestPage* AsTest(WEditorConfigBase* page) { return static_cast<TestPage*>(page); }

    TempDir temp_;
    ScriptedUiServices ui_;
    HostLog host_;
    std::vector<std::string> saveLog_;

private:
    void BindEnglishTexts()
    {
        ASSERT_GT(ReadMessageFile(Install() + "/Msg/msg_us.bin", english_), 0u);
        texts_.assign(std::max<std::size_t>(EC_MESSAGE_TABLE_SIZE, english_.Count()), nullptr);
        for (std::uint32_t n = 0; n < english_.Count(); ++n)
            texts_[n] = english_.Text(n);
        MessageTable::Host().Unbind();
        MessageTable::Host().Bind(EcMessageTable{texts_.data(), static_cast<std::uint32_t>(texts_.size())});
    }

    std::string savedExecutable_;
    std::optional<std::string> savedDataHome_;
    MessageFile english_;
    std::vector<const char*> texts_;
    std::unique_ptr<EcSettings> settings_;
    std::vector<std::unique_ptr<MachineType>> types_;
};
