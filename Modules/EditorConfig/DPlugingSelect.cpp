#include "Modules/EditorConfig/DPlugingSelect.h"

#include "Modules/EditorConfig/KeyBinding.h"
#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "store/CopyFolderFiles.h"
#include "store/DriveMap.h"
#include "store/MakePath.h"
#include "store/NormalizePath.h"
#include "support/FileDirSelector.h"
#include "support/GDll.h"
#include "support/GString.h"

#include <QLineEdit>

#include <algorithm>

namespace {

enum : int {
    kModulesGroup = 1006,
    kDisableVaultra = 1021,
    kDisableClient = 1026,
    kDisableBackplot = 1027,
    kDisableSolid = 1032,
    kDisableMathFunctions = 1030,
    kDisableFileCompare = 1029,
    kDisableDnc = 1028,
    kDisableMiniCad = 1031,
    kDisableMazakView = 1033,
    kSecurityGroup = 1007,
    kPasswordField = 1052,
    kTypesFolder = 1124,
    kBrowse = 1125,
};

constexpr int kFolderImage = 1670;

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kModulesGroup, "General program settings").Caption(1545).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kDisableVaultra, "Disable Vaultra").Caption(1546).In(kModulesGroup, 0, 0),
    Control(ControlKind::AutoCheckBox, kDisableClient, "!Disable Sendrix Client").Caption(1548).In(kModulesGroup, 1, 0),
    Control(ControlKind::AutoCheckBox, kDisableBackplot, "!Disable Backplot").Caption(1547).In(kModulesGroup, 2, 0),
    Control(ControlKind::AutoCheckBox, kDisableSolid, "!Disable Solid").Caption(1554).In(kModulesGroup, 3, 0),
    Control(ControlKind::AutoCheckBox, kDisableMathFunctions, "Disable advanced NC-Funtions").Caption(1549)
        .In(kModulesGroup, 4, 0),
    Control(ControlKind::AutoCheckBox, kDisableFileCompare, "Disable File compare").Caption(1550).In(kModulesGroup, 0, 1),
    Control(ControlKind::AutoCheckBox, kDisableDnc, "Disable DNC module").Caption(1551).In(kModulesGroup, 1, 1),
    Control(ControlKind::AutoCheckBox, kDisableMiniCad, "!Disable Mini CAD").Caption(1552).In(kModulesGroup, 2, 1),
    Control(ControlKind::AutoCheckBox, kDisableMazakView, "!Disable Mazatrol Viewer").Caption(1553)
        .In(kModulesGroup, 3, 1),
    Control(ControlKind::GroupBox, kSecurityGroup, "General program settings").Caption(1555).At(1, 0),
    Control(ControlKind::Label, kNoControlId, "Configuration password:").Caption(1556).In(kSecurityGroup, 0, 0),
    Control(ControlKind::Edit, kPasswordField).In(kSecurityGroup, 0, 1).MaxLength(DPlugingSelect::kPasswordLength)
        .Flags(kPassword),
    Control(ControlKind::Label, kNoControlId, "Configuration file path:").Caption(1557).In(kSecurityGroup, 1, 0),
    Control(ControlKind::Edit, kTypesFolder).In(kSecurityGroup, 1, 1).MaxLength(DPlugingSelect::kFolderLength)
        .Flags(kGrowColumn),
    Control(ControlKind::IconButton, kBrowse).In(kSecurityGroup, 1, 2).Image(kFolderImage).Tip(1558),
    Control(ControlKind::Label).At(2, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DPlugingSelect::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 1559},    {kModulesGroup, 1559},   {kDisableVaultra, 1560},  {kDisableClient, 1562},
    {kDisableBackplot, 1561}, {kDisableSolid, 1568}, {kDisableMathFunctions, 1563},
    {kDisableFileCompare, 1564}, {kDisableDnc, 1565}, {kPasswordField, 1569}, {kSecurityGroup, 1569},
    {kDisableMiniCad, 1566}, {kDisableMazakView, 1567}, {kTypesFolder, 1570}, {kBrowse, 1570},
};

// File compare is part of the database unless that is disabled; no backplot, no solid
// verification.
bool VaultraDisabled(const DialogForm& form)
{
    return form.isChecked(kDisableVaultra);
}
bool BackplotOn(const DialogForm& form)
{
    return !form.isChecked(kDisableBackplot);
}

// The module switches in the order their keys are written; Default clears them all.
using Binding = RecordBinding<EcSettings>;
constexpr Binding::Row kSwitches[] = {
    BindCheck(kDisableVaultra, &EcSettings::DISABLEVAULTRA, "DISABLEVAULTRA", false),
    BindCheck(kDisableClient, &EcSettings::DISABLEVIZIVI, "DISABLEVIZIVI", false),
    BindCheck(kDisableBackplot, &EcSettings::DISABLEBACKPLOT, "DISABLEBACKPLOT", false),
    BindCheck(kDisableSolid, &EcSettings::DISABLESOLID, "DISABLESOLID", false).EnabledWhen(&BackplotOn),
    BindCheck(kDisableFileCompare, &EcSettings::DISABLEFILECOMP, "DISABLEFILECOMP", false).EnabledWhen(&VaultraDisabled),
    BindCheck(kDisableMathFunctions, &EcSettings::DISABLEMATHFUNC, "DISABLEMATHFUNC", false),
    BindCheck(kDisableDnc, &EcSettings::DISABLEDNC, "DISABLEDNC", false),
    BindCheck(kDisableMiniCad, &EcSettings::DISABLEMINICAD, "DISABLEMINICAD", false),
    BindCheck(kDisableMazakView, &EcSettings::DISABLEMAZAKVIEW, "DISABLEMAZAKVIEW", false),
};

// The password is kept upper case and trimmed, at most 15 characters; its key holds it in hex.
SettingValue TypedPassword(std::string_view typed)
{
    return SettingValue{0, DPlugingSelect::StoredPassword(typed)};
}
constexpr SettingTextForm kPasswordForm{nullptr, &TypedPassword};
void WriteHex(IniFile& document, const char* section, const SettingControl& setting, const SettingValue& value)
{
    document.WriteHexString(section, setting.key, value.text.c_str());
}
constexpr SettingKeyForm kHexKey{nullptr, &WriteHex};
constexpr Binding::Row kPasswordRows[] = {
    BindText(kPasswordField, CharArray<&EcSettings::PASSWORD>(), "PASSWORD", DPlugingSelect::kPasswordLength, "")
        .ShownAs(&kPasswordForm)
        .KeptAs(&kHexKey),
};

// The folder of the machine types, kept in the global settings file only (empty: the folder
// below the configuration root). A changed folder is stored by SaveTypesFolder.
SettingValue TypedFolder(std::string_view typed)
{
    return SettingValue{0, NormalizePath(std::string(typed))};
}
constexpr SettingTextForm kFolderForm{nullptr, &TypedFolder};
constexpr SettingControl kFolderRows[] = {
    SettingControl{SettingKind::Text, kTypesFolder, "TYPESDIR"}.Stored(DPlugingSelect::kFolderLength + 1).ShownAs(&kFolderForm),
};

constexpr char kSystemSection[] = "SYSTEM";
constexpr char kGlobalSection[] = "GLOBAL";
constexpr char kTypesFolderKey[] = "TYPESDIR";
constexpr char kTypesFolderName[] = "Types";
constexpr char kGraphicsFolderName[] = "Gfx";
constexpr std::size_t kFolderReadLength = 1023;

// The solid verification is off when its switch or the backplot's is.
bool SolidDisabled(bool solidSwitch, bool backplotSwitch)
{
    return solidSwitch || backplotSwitch;
}

} // namespace

DPlugingSelect::DPlugingSelect()
    : WEditorConfigBase({&kDialog, 1013, kHelp, "edit_config_global", PageKind::ProgramWide})
{
    BindSettings<EcSettings>(kSwitches, [](MachineType*) { return Settings(); });
    BindSettings<EcSettings>(kPasswordRows, [](MachineType*) { return Settings(); });
    BindKeys(kFolderRows, kGlobalSection, [](MachineType*) -> IniFile* {
        EcSettings* settings = Settings();
        return settings ? &settings->globalSettings : nullptr;
    });
}

std::string DPlugingSelect::StoredPassword(std::string_view typed)
{
    return GString::Upper(GString::Trim(typed.substr(0, std::min(typed.size(), kPasswordLength))));
}

void DPlugingSelect::LoadSettings()
{
    DialogForm& form = *Form();
    if (PrepareOnce()) {
        form.onClicked(kBrowse, [this] { ChooseFolder(); });
    }
    EcSettings* settings = Settings();
    if (!settings)
        return;
    Binding::Load(form, *settings, kSwitches);
    form.setChecked(kDisableSolid, SolidDisabled(settings->DISABLESOLID, settings->DISABLEBACKPLOT));
    Binding::Load(form, *settings, kPasswordRows);
    KeyBinding::Load(form, settings->globalSettings, kGlobalSection, kFolderRows);
    UpdateControls();
}

void DPlugingSelect::UpdateControls()
{
    RunEnablers();
}

void DPlugingSelect::SetDefaults()
{
    Binding::SetDefaults(*Form(), kSwitches);
}

bool DPlugingSelect::ModuleSwitchesChanged(const EcSettings& settings) const
{
    const DialogForm& form = *Form();
    for (const Binding::Row& row : kSwitches) {
        if (row.setting.control != kDisableSolid &&
            form.isChecked(row.setting.control) != (Binding::Get(settings, row.field).number != 0))
            return true;
    }
    // The solid switch shows checked while the backplot is off; only a change of what the host
    // will do counts, not the switch catching up with the backplot's.
    return SolidDisabled(form.isChecked(kDisableSolid), form.isChecked(kDisableBackplot)) !=
           SolidDisabled(settings.DISABLESOLID, settings.DISABLEBACKPLOT);
}

bool DPlugingSelect::SaveSettings()
{
    EcSettings* settings = StoreSettingsTarget();
    if (!settings)
        return true;
    if (ModuleSwitchesChanged(*settings))
        SetupState::Library().SetRestartNotice();
    Binding::Store(*Form(), *settings, kSwitches);
    SavePassword(*settings);
    Binding::Write(settings->globalSettings, kSystemSection, *settings, kSwitches);
    SaveTypesFolder(*settings);
    return true;
}

void DPlugingSelect::SavePassword(EcSettings& settings) const
{
    Binding::Store(*Form(), settings, kPasswordRows);
    Binding::Write(settings.globalSettings, kSystemSection, settings, kPasswordRows);
}

// A new folder receives copies of the machine-type files (files it has already are kept) and of
// their graphics; the old folder keeps its files. The setting moves only when every copy
// succeeded, so that the host never starts on a folder that lacks some of the types.
void DPlugingSelect::SaveTypesFolder(EcSettings& settings) const
{
    const std::string typed = SettingControls::Read(*Form(), kFolderRows[0]).text;
    char current[kFolderReadLength + 1] = {};
    settings.globalSettings.ReadString(kGlobalSection, kTypesFolderKey, current, "", sizeof current);
    if (typed == NormalizePath(current))
        return;

    // An emptied field moves the files back to the folder below the configuration root. A
    // folder on a Windows drive is copied to where the drive map puts it; on an unmapped
    // drive nothing can be copied and the setting stays.
    const std::optional<std::string> mapped = DriveMap::HostPath(typed);
    if (!typed.empty() && !mapped) {
        platform::LogSink::Report("types folder not changed: no drive map entry", typed);
        return;
    }
    const std::string destination = typed.empty() ? JoinPath(MakePath(std::string_view()), kTypesFolderName) : *mapped;
    const std::string oldFolder = MakePath(kTypesFolderName); // still resolved through the old setting
    const int typesResult = CopyFolderFiles(destination, oldFolder, true, true, true);
    if (typesResult > 0)
        return;
    const int graphicsResult = CopyFolderFiles(JoinPath(destination, kGraphicsFolderName),
                                               JoinPath(oldFolder, kGraphicsFolderName), true, true, true);
    if (graphicsResult > 0)
        return;
    settings.globalSettings.WriteString(kGlobalSection, kTypesFolderKey, typed.c_str());
    SetupState::Library().SetRestartNotice();
}

void DPlugingSelect::ChooseFolder()
{
    DialogForm& form = *Form();
    char path[kSelectDirectoryBufferSize] = {};
    // The picker starts where the folder is on this machine and answers with a file name.
    const std::string shown = NormalizePath(form.text(kTypesFolder, kFolderReadLength));
    GString::CopyBounded(path, DriveMap::OnDisk(shown).value_or(std::string()), sizeof path);
    const EcSettings* settings = Settings();
    if (GDll::SelectFolder(settings ? settings->programFolder : "", path, 1, 0))
        form.setText(kTypesFolder, platform::FileSystem::SettingsSpelling(path));
}
