// VELMOEdit: a small host that plays the editor owning the settings. It finds its installation,
// reads the texts of its language and the global settings into the settings record, loads every
// machine type, loads the settings library like the editor does and calls its exports.
#include "host/EditorLibrary.h"
#include "host/HostArchiveCommands.h"
#include "host/HostCallbacks.h"
#include "host/HostDisplay.h"
#include "host/HostDncSettings.h"
#include "host/HostLog.h"
#include "host/HostMachineTypes.h"
#include "host/HostMessages.h"
#include "host/ui/HelpViewer.h"
#include "host/ui/HostNotice.h"
#include "host/HostOptions.h"
#include "host/HostSettings.h"
#include "Modules/EditorConfig/Mch5Axis.h"
#include "platform/FileSystem.h"
#include "platform/HostEnvironment.h"
#include "platform/Windows1252.h"
#include "store/IniFile.h"
#include "store/InstallPaths.h"
#include "store/MakePath.h"
#include "store/MachineType.h"
#include "store/UserSettingsSeed.h"
#include "support/GString.h"
#include "support/MessageTable.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::HostEnvironment;

int Fail(const std::string& text)
{
    std::fprintf(stderr, "VELMOEdit: %s\n", text.c_str());
    return 1;
}

// Texts of the host's start-up problems (message table, English where the table has none).
constexpr std::uint32_t kCaption = 324;
constexpr std::uint32_t kNoSettingsFile = 20300;
constexpr std::uint32_t kSettingsNotWritten = 20301;
constexpr std::uint32_t kNoMachineTypes = 20302;
constexpr std::uint32_t kLanguageMissing = 20303;

// Every window the host could show waits for a person; without a real display nobody answers.
bool HasDisplay()
{
    static const bool real = HostDisplay::IsReal();
    return real;
}

const char* kNoDisplay = " (without a display, or on Qt's offscreen or minimal platform, nobody could answer it)";

constexpr char kLanguageMissingEnglish[] =
    "There are no texts for the language \"%1\" (%2 is missing or damaged): the settings are shown in English.";

// Without a message file there are no texts to say it with: English.
std::string NoMessageFile(const std::string& install, const std::string& language)
{
    const bool english = language.empty() || GString::EqualNoCase(language, HostMessages::kFallbackCode);
    const std::string files =
        english ? "msg_us.bin cannot be read" : "neither msg_" + language + ".bin nor msg_us.bin can be read";
    return "The editor cannot start: there are no message texts in " + install + "/Msg (" + files +
           "). The installation is incomplete; install the editor again.";
}

// Whether the global settings file holds the editor's settings already. Deciding where it lives
// may have just made it with nothing but its version section.
bool HoldsSettings(const std::string& path)
{
    std::string content;
    if (platform::FileSystem::ReadWhole(path, content) != platform::ReadStatus::Ok)
        return false;
    return GString::FindNoCase(content, "[SYSTEM]") != std::string_view::npos;
}

// The installation is the program's own folder unless --install names another one; the settings
// code then sees the program as if it lived there.
std::string ChooseInstallation(const HostOptions& options)
{
    if (options.installFolder.empty())
        return HostEnvironment::ExecutableFolder();
    HostEnvironment::SetExecutablePath(options.installFolder + "/" + HostEnvironment::ExecutableName());
    return HostEnvironment::ExecutableFolder();
}

struct Host {
    HostMessages messages;
    std::unique_ptr<EcSettings> settings = std::make_unique<EcSettings>();
    HostMachineTypes machineTypes;
    HostCallbacks callbacks;
    std::unique_ptr<HostDncSettings> dnc;
    EditorLibrary library;
};

int RunSetupWindow(Host& host, int startPage)
{
    if (!HasDisplay())
        return Fail(std::string("no display to show the setup window on") + kNoDisplay +
                    "; scripts/run.sh renders its pages to PNG files");
    std::array<MachineType*, EC_MACHINE_TYPE_LIST_SIZE> list{};
    std::int32_t count = -2; // the library leaves it alone when the password is refused
    host.library.RunSetup(startPage, list.data(), &count, host.settings.get(), host.dnc.get());
    if (count == -2) {
        std::fprintf(stderr, "VELMOEdit: the setup did not open (password refused or cancelled)\n");
        return 0;
    }
    if (!host.settings->setupSaved)
        std::fprintf(stderr, "VELMOEdit: the setup was cancelled: nothing is written\n");
    if (count == EC_LIST_UNCHANGED) {
        std::fprintf(stderr, "VELMOEdit: the machine types are unchanged\n");
        return 0;
    }
    const HostMachineTypes::Changes changes = host.machineTypes.TakeResult(list.data(), count, *host.settings);
    std::fprintf(stderr, "VELMOEdit: %d machine types in the new order\n", count);
    for (const std::string& name : changes.added)
        std::fprintf(stderr, "VELMOEdit: machine type \"%s\" added\n", name.c_str());
    for (const std::string& name : changes.removed)
        std::fprintf(stderr, "VELMOEdit: machine type \"%s\" removed, its file moved to the trash\n", name.c_str());
    return 0;
}

int RunFiveAxis(Host& host, const std::string& text)
{
    if (!HasDisplay()) {
        // Without a display only a string that is no machine can be answered: the library
        // refuses it before it shows anything. Anything else would wait for a window nobody sees.
        Mch5Axis machine;
        if (host.settings->PASSWORD[0] != '\0' || machine.FromString(text, false))
            return Fail(std::string(host.settings->PASSWORD[0] != '\0'
                                        ? "no display to ask for the configuration password on"
                                        : "no display to show the five-axis setup on") +
                        kNoDisplay);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    std::vector<char> buffer(EC_FIVE_AXIS_STRING_SIZE, '\0');
    text.copy(buffer.data(), buffer.size() - 1);
    const bool accepted = host.library.Run5AxisMchSetup(buffer.data(), host.settings.get());
    std::printf("Run5AxisMchSetup: %s\n%s\n", accepted ? "true" : "false", buffer.data());
    return accepted ? 0 : 3;
}

int RunPasswordCheck(Host& host)
{
    if (!HasDisplay())
        return Fail(std::string("no display to ask for the configuration password on") + kNoDisplay);
    const bool accepted = host.library.CheckCfgPass(host.settings->PASSWORD);
    std::printf("CheckCfgPass: %s\n", accepted ? "accepted" : "cancelled");
    return accepted ? 0 : 3;
}

void Prepare(Host& host, const HostOptions& options, const std::string& install)
{
    EcSettings& settings = *host.settings;
    // What the files lack is read as its default and written only by a save (OK, Apply, the
    // archive commands): a start that saves nothing leaves the installation as it was.
    settings.globalSettings.HoldFillIns(true);
    settings.globalSettings.Open(HostSettings::GlobalSettingsPath().c_str());
    HostSettings::Load(settings, install, host.messages.Code());
    host.machineTypes.LoadAll();
    host.machineTypes.FillRecord(settings);
    // The editor's database link runs: removed machine types that it stores are reported.
    settings.databaseLinkActive = 1;
    settings.databaseColumnShown = settings.DISABLEVAULTRA ? 0 : 1;
    settings.notificationWindow = &host.callbacks;
    settings.host = host.callbacks.Table();
    if (options.withDnc && !settings.DISABLEDNC)
        host.dnc = std::make_unique<HostDncSettings>(true);
}

// The settings file that was missing (the defaults are used, or it cannot be made) and an
// installation without machine types are reported before anything else is shown.
void ReportStartProblems(const Host& host, const HostNotice& notice, bool settingsExisted)
{
    const std::string caption = host.messages.Utf8(kCaption, "VELMO Settings");
    const std::string path = HostSettings::GlobalSettingsPath();
    // A missing file is made at the first save, unless its folder takes no file.
    if (!platform::FileSystem::IsFile(path) && host.settings->globalSettings.IsReadOnly())
        notice.Show(HostNotice::Kind::Error, caption,
                    host.messages.Utf8(kSettingsNotWritten,
                                       "The settings file %1 does not exist and cannot be created: the editor "
                                       "runs with its default settings, and changes to them are not kept.",
                                       {path}));
    else if (!settingsExisted)
        notice.Show(HostNotice::Kind::Warning, caption,
                    host.messages.Utf8(kNoSettingsFile,
                                       "There was no settings file: the editor starts with its default settings and keeps them in %1.",
                                       {path}));
    if (host.machineTypes.Count() == 0)
        notice.Show(HostNotice::Kind::Warning, caption,
                    host.messages.Utf8(kNoMachineTypes,
                                       "There are no machine types in %1. Add one from a template on the "
                                       "\"Machine types\" page of the settings (button Add).",
                                       {MakePath("Types")}));
}

// The help viewer's words in the host's language.
HelpViewer::Texts HelpTexts(const HostMessages& messages)
{
    HelpViewer::Texts texts;
    struct Word {
        QString HelpViewer::Texts::*field;
        std::uint32_t number;
    };
    constexpr Word kWords[] = {
        {&HelpViewer::Texts::title, 20310},      {&HelpViewer::Texts::contents, 20311},
        {&HelpViewer::Texts::back, 20312},       {&HelpViewer::Texts::forward, 20313},
        {&HelpViewer::Texts::searchHint, 20314}, {&HelpViewer::Texts::results, 20315},
        {&HelpViewer::Texts::noResults, 20316},
    };
    for (const Word& word : kWords) {
        QString& field = texts.*word.field;
        // %1 stays for the viewer to fill in: it is handed on as it stands.
        field = QString::fromStdString(messages.Utf8(word.number, field.toStdString(), {"%1"}));
    }
    return texts;
}

// A user of a read-only installation starts with its machine types and settings.
void SeedUserSettings(const std::string& install)
{
    const UserSettingsSeed::Folders folders{install, InstallPaths::ConfigRoot(), MakePath("Types"),
                                            InstallPaths::SettingsFileName()};
    for (const std::string& name : UserSettingsSeed::Run(folders))
        std::fprintf(stderr, "VELMOEdit: %s placed in the user's settings from the installation\n", name.c_str());
}

int ListTypes(const Host& host)
{
    std::printf("configuration root\t%s\n", InstallPaths::ConfigRoot().c_str());
    std::printf("machine-type folder\t%s\n", MakePath("Types").c_str());
    // The terminal takes UTF-8: the name from its code page, the file as the disk names it.
    for (std::size_t i = 0; i < host.machineTypes.Count(); ++i) {
        const MachineType& type = host.machineTypes.At(i);
        std::printf("%s\t%s\n", platform::Windows1252::ToUtf8(type.GENERAL.DESCRIPTION).c_str(),
                    platform::FileSystem::Resolve(type.Path()).c_str());
    }
    return 0;
}

// With save the records and settings are written back (after the archive commands, after a setup
// that ended with OK or Apply); otherwise they are as they were loaded and nothing is written.
void SaveAll(Host& host, bool save)
{
    if (save) {
        host.machineTypes.SaveAll();
        if (host.dnc)
            host.dnc->Save();
        host.settings->globalSettings.WriteHeldFillIns();
        host.settings->globalSettings.Flush();
    } else {
        host.machineTypes.ReleaseUnsaved();
    }
    for (const std::string& request : host.callbacks.Posted())
        std::fprintf(stderr, "VELMOEdit: after the setup: %s\n", request.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const HostOptions options = HostOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "VELMOEdit: %s\n%s", options.error.c_str(), HostOptions::Usage());
        return 2;
    }
    if (options.command == HostOptions::Command::Help) {
        std::fputs(HostOptions::Usage(), stdout);
        return 0;
    }
    const std::string libraryPath = options.library.empty()
                                        ? HostEnvironment::ExecutableFolder() + "/" + EditorLibrary::kFileName
                                        : options.library;
    const std::string install = ChooseInstallation(options);
    // Deciding where the settings live makes no file: they are written when the user saves.
    InstallPaths::SetWritabilityTestLeavesNoTrace(true);
    HostLog::Install(InstallPaths::PerUserFolder());
    SeedUserSettings(install);

    Host host;
    const HostNotice notice(HasDisplay());
    const std::string settingsPath = HostSettings::GlobalSettingsPath();
    const bool settingsExisted = HoldsSettings(settingsPath);
    {
        // Read without writing: a settings file that names no language stays without one.
        char stored[256] = {};
        ReadIniValue("GLOBAL", "LANGUAGE", "", stored, sizeof stored, settingsPath.c_str());
        const std::string trimmed = GString::TrimCopy(stored);
        const std::string language = !options.language.empty() ? options.language : trimmed.empty() ? "us" : trimmed;
        if (!host.messages.Load(install, language)) {
            notice.Show(HostNotice::Kind::Error, "VELMO Settings", NoMessageFile(install, language));
            return 1;
        }
        if (!GString::EqualNoCase(language, host.messages.Code()))
            notice.Show(HostNotice::Kind::Warning, host.messages.Utf8(kCaption, "VELMO Settings"),
                        host.messages.Utf8(kLanguageMissing, kLanguageMissingEnglish,
                                           {language, install + "/Msg/msg_" + language + ".bin"}));
    }
    MessageTable::Host().Bind(*host.messages.Table());
    std::fprintf(stderr, "VELMOEdit: installation %s, settings %s, language %s\n", install.c_str(),
                 InstallPaths::ConfigRoot().c_str(), host.messages.Code().c_str());
    Prepare(host, options, install);
    std::fprintf(stderr, "VELMOEdit: %zu machine types loaded\n", host.machineTypes.Count());
    if (options.command == HostOptions::Command::ListTypes) {
        const int status = ListTypes(host);
        SaveAll(host, false); // only looked at: nothing is written
        return status;
    }
    // The archive commands work on the files alone and need neither the library nor a window.
    if (options.command == HostOptions::Command::Export || options.command == HostOptions::Command::Import) {
        const int status = options.command == HostOptions::Command::Export
                               ? HostArchiveCommands::Export(*host.settings, options.exportNames, options.archive)
                               : HostArchiveCommands::Import(*host.settings, options.archive, options.renames);
        SaveAll(host, true);
        return status;
    }
    ReportStartProblems(host, notice, settingsExisted);

    if (!host.library.Load(libraryPath))
        return Fail("cannot load " + libraryPath + ": " + host.library.Error());
    if (host.library.DllInit(host.messages.Table()) != EC_INIT_ACCEPTED)
        return Fail("the library refused the message table");
    std::fprintf(stderr, "VELMOEdit: library version %d\n", host.library.DllVersion());

    if (HasDisplay() && HostNotice::Application(true)) // the library and the help viewer share it
        host.callbacks.SetHelpShower([&host, install](const std::string& topic) {
            return HelpViewer::Open(QString::fromStdString(install), QString::fromStdString(host.messages.Code()),
                                    QString::fromStdString(topic), HelpTexts(host.messages));
        });
    int result = 0;
    switch (options.command) {
    case HostOptions::Command::FiveAxis: result = RunFiveAxis(host, options.fiveAxis); break;
    case HostOptions::Command::CheckPassword: result = RunPasswordCheck(host); break;
    default: result = RunSetupWindow(host, options.startPage); break;
    }
    // Only a setup changes the records; it says whether they are to be kept.
    SaveAll(host, host.settings->setupSaved != 0);
    return result;
}
