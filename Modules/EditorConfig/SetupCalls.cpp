#include "Modules/EditorConfig/SetupCalls.h"

#include "Modules/EditorConfig/DEditorSetupMain.h"
#include "Modules/EditorConfig/DGetConfigPassword.h"
#include "Modules/EditorConfig/Mch5Axis.h"
#include "Modules/EditorConfig/SetupSession.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WInspect5Axis.h"
#include "controls/UiServices.h"
#include "interface/EditorConfig.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"
#include "support/GString.h"

#include <QWidget>

#include <cstring>
#include <string>

namespace {

int RunFiveAxisDialog(Mch5Axis& machine, QWidget* parent)
{
    WInspect5Axis dialog(parent);
    return dialog.Run(machine);
}

// The record's program folder is where the host's installation is: the library builds its paths
// as if the host executable lived there.
void ApplyProgramFolder(const EcSettings& settings)
{
    const std::string folder(settings.programFolder, strnlen(settings.programFolder, sizeof settings.programFolder));
    if (folder.empty())
        return;
    const std::string executable = folder + "/" + platform::HostEnvironment::ExecutableName();
    if (executable == platform::HostEnvironment::ExecutablePath())
        return;
    platform::HostEnvironment::SetExecutablePath(executable);
    InstallPaths::Reset();
}

bool HasPassword(const EcSettings* settings)
{
    return settings && settings->PASSWORD[0] != '\0';
}

} // namespace

bool SetupCalls::IsUsable(const EcSettings* settings)
{
    return settings && settings->recordSize == sizeof(EcSettings) && settings->recordVersion == EcSettings::kVersion;
}

void SetupCalls::Bind(EcSettings* settings, EcDncSettings* dnc)
{
    SetupState::Library().Bind(settings, dnc);
    if (settings) {
        ApplyProgramFolder(*settings);
        // A host that holds what its settings lack until it saves wants no settings file made
        // by deciding where the settings live either.
        if (settings->globalSettings.HoldsFillIns())
            InstallPaths::SetWritabilityTestLeavesNoTrace(true);
    }
}

bool SetupCalls::PasswordAccepted(const EcSettings* settings)
{
    if (!HasPassword(settings))
        return true;
    // The record's field may lack a terminator; the prompt compares a terminated copy.
    const std::string expected(settings->PASSWORD, strnlen(settings->PASSWORD, sizeof settings->PASSWORD));
    DGetConfigPassword prompt(nullptr);
    return prompt.Run(expected.c_str()) == WTemplateDialog::kResultOk;
}

int SetupCalls::RunSetup(int startPage, MachineType** resultList, int* resultCount, EcSettings* settings,
                         EcDncSettings* dnc)
{
    if (!IsUsable(settings) || !resultCount)
        return 0;
    Bind(settings, dnc);
    if (startPage >= 1 && !PasswordAccepted(settings))
        return 0;
    const int page = startPage < 1 ? -startPage : startPage;
    if (dnc)
        dnc->PrepareSetup();

    SetupState& state = SetupState::Library();
    int count = 0;
    state.ClearRestartNotice();
    settings->setupSaved = 0;
    bool restartSettingChanged = false;
    {
        DEditorSetupMain window(static_cast<QWidget*>(settings->mainWindow));
        window.Run(page, resultList, count);
        const SetupSession* session = window.Session();
        settings->setupSaved = window.result() == QDialog::Accepted || (session && session->Applied()) ? 1 : 0;
        // A page asks for the notice when it stores such a setting; it is shown only when what
        // the host will start with really differs (not for a write the file did not take).
        restartSettingChanged = session && session->RestartSettingChanged();
    }
    state.EndSetup();
    *resultCount = count;
    if (state.RestartNotice() && restartSettingChanged)
        UiServices::Current().ShowRestartNotice(static_cast<QWidget*>(settings->mainWindow));
    return 0;
}

bool SetupCalls::CheckCfgPass(const char* password)
{
    if (!password)
        return false;
    DGetConfigPassword prompt(nullptr);
    return prompt.Run(password) == WTemplateDialog::kResultOk;
}

bool SetupCalls::Run5AxisMchSetup(char* fiveAxis, EcSettings* settings)
{
    return Run5AxisMchSetup(fiveAxis, settings, RunFiveAxisDialog);
}

bool SetupCalls::Run5AxisMchSetup(char* fiveAxis, EcSettings* settings, const FiveAxisDialog& dialog)
{
    if (!fiveAxis)
        return false;
    if (settings && !IsUsable(settings))
        return false; // a record of another layout: its password cannot be checked
    if (!PasswordAccepted(settings))
        return false;
    Mch5Axis machine;
    if (!machine.FromString(std::string_view(fiveAxis, strnlen(fiveAxis, Mch5Axis::kStringSize)), false))
        return false;
    if (!dialog || dialog(machine, settings ? static_cast<QWidget*>(settings->mainWindow) : nullptr) !=
                       WTemplateDialog::kResultOk)
        return false;
    // ToString turns every "$" of the name into ":" and every "," of the text into ".".
    const std::string text = machine.ToString();
    if (text.empty())
        return false;
    GString::CopyBounded(fiveAxis, text, Mch5Axis::kStringSize);
    return true;
}
