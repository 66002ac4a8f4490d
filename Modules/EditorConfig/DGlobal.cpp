/*
 * Builds the General page of the editor configuration: a control template with a switches group
 * and a fields panel, one help text per control, and a row table that ties most controls to fields
 * of the settings record and keys of section SYSTEM. RecordBinding loads, defaults, stores and
 * writes those rows. The language list and the sharing switch are handled by hand, because their
 * values come from the scanned languages and from the shared settings file. LoadSettings fills
 * languages_, sharedSettings_ and sharedFileLocked_, and SaveSettings reads all three, so a save
 * relies on an earlier load.
 */
#include "Modules/EditorConfig/DGlobal.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "store/InstallPaths.h"
#include "store/MakePath.h"
#include "support/GString.h"

#include <QComboBox>

#include <algorithm>

namespace {

// Control ids of the template. kHelp and kRows refer to controls by these numbers, and each id
// occurs once in kControls.
enum : int {
    kSwitchesGroup = 1006,
    kShareSettings = 1012,
    kStartMax = 1007,
    kRememberWinPos = 1002,
    kOpenMax = 1008,
    kWarningBeep = 1005,
    kProtectRead = 1003,
    kKeepBackup = 1004,
    kCheckModified = 1010,
    kHideFormula = 1030,
    kOpenMulti = 1011,
    kPathInTitle = 1018,
    kSpecifyName = 1019,
    kShowAllFiles = 1020,
    kReopen = 1009,
    kRememberCursor = 1028,
    kConfirmExit = 1029,
    kHideDownloadLink = 1031,
    kFieldsPanel = 1100,
    kTabLabel = 1017,
    kTabWidth = 1024,
    kTabSpin = 1025,
    kLineFeedLabel = 1016,
    kLineFeeds = 1022,
    kLineFeedSpin = 1023,
    kRecentList = 1057,
    kLanguageList = 1013,
    kSizeLabel = 1015,
    kSizeUnit = 1014,
};

// In names a control's parent group or panel and its cell. The switches fill two columns of the
// group, nine on the left and eight on the right. The panel holds two label-and-field column
// pairs. The spin controls get no cell, and the closing empty label with kGrowRow takes up spare
// height below the panel.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kSwitchesGroup, "General program settings").Caption(1055).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kStartMax, "&Start maximized").Caption(1054).In(kSwitchesGroup, 0, 0),
    Control(ControlKind::AutoCheckBox, kRememberWinPos, "&Remember window postion").Caption(1057).In(kSwitchesGroup, 1, 0),
    Control(ControlKind::AutoCheckBox, kOpenMax, "&Open windows maximized").Caption(1059).In(kSwitchesGroup, 2, 0),
    Control(ControlKind::AutoCheckBox, kWarningBeep, "&Warning beeps").Caption(1053).In(kSwitchesGroup, 3, 0),
    Control(ControlKind::AutoCheckBox, kProtectRead, "&Protect read-only files").Caption(1058).In(kSwitchesGroup, 4, 0),
    Control(ControlKind::AutoCheckBox, kKeepBackup, "&Save backup files (.BAK)").Caption(1062).In(kSwitchesGroup, 5, 0),
    Control(ControlKind::AutoCheckBox, kCheckModified, "Check external changes").Caption(1061).In(kSwitchesGroup, 6, 0),
    Control(ControlKind::AutoCheckBox, kHideFormula, "Hide Calcora formula results").Caption(1076).In(kSwitchesGroup, 7, 0),
    Control(ControlKind::AutoCheckBox, kOpenMulti, "Open file multiple times").Caption(1060).In(kSwitchesGroup, 8, 0),
    Control(ControlKind::AutoCheckBox, kPathInTitle, "Show full path in title").Caption(1071).In(kSwitchesGroup, 0, 1),
    Control(ControlKind::AutoCheckBox, kSpecifyName, "Specify name when receving").Caption(1072).In(kSwitchesGroup, 1, 1),
    Control(ControlKind::AutoCheckBox, kShowAllFiles, "Always show all files (*.*)").Caption(1073).In(kSwitchesGroup, 2, 1),
    Control(ControlKind::AutoCheckBox, kReopen, "&Re-open files").Caption(1056).In(kSwitchesGroup, 3, 1),
    Control(ControlKind::AutoCheckBox, kRememberCursor, "!Remeber cursor location").Caption(1074).In(kSwitchesGroup, 4, 1),
    Control(ControlKind::AutoCheckBox, kConfirmExit, "Confirm program exit").Caption(1075).In(kSwitchesGroup, 5, 1),
    Control(ControlKind::AutoCheckBox, kHideDownloadLink, "Hide 'Download Latest Version'").Caption(1077).In(kSwitchesGroup, 6, 1),
    Control(ControlKind::AutoCheckBox, kShareSettings, "Share settings between all users").Caption(1078).In(kSwitchesGroup, 7, 1),
    Control(ControlKind::Panel, kFieldsPanel).At(1, 0),
    Control(ControlKind::Label, kTabLabel, "Tab width:").Caption(1070).In(kFieldsPanel, 0, 0),
    Control(ControlKind::Edit, kTabWidth).In(kFieldsPanel, 0, 1).MaxLength(3),
    Control(ControlKind::SpinValue, kTabSpin).Range(1, 50),
    Control(ControlKind::Label, kLineFeedLabel, "Number of linefeed characters:").Caption(1065).In(kFieldsPanel, 1, 0),
    Control(ControlKind::Edit, kLineFeeds).In(kFieldsPanel, 1, 1).MaxLength(1),
    Control(ControlKind::SpinValue, kLineFeedSpin).Range(0, 4),
    Control(ControlKind::Label, kNoControlId, "Recent list size:").Caption(1079).In(kFieldsPanel, 2, 0),
    Control(ControlKind::ComboList, kRecentList).In(kFieldsPanel, 2, 1).Items("4\n8\n12\n16\n20\n24\n28\n32"),
    Control(ControlKind::Label, kNoControlId, "Language:").Caption(1063).In(kFieldsPanel, 0, 2),
    Control(ControlKind::ComboList, kLanguageList).In(kFieldsPanel, 0, 3).Flags(kGrowColumn),
    Control(ControlKind::Label, kSizeLabel, "Show file size in:").Caption(1066).In(kFieldsPanel, 1, 2),
    Control(ControlKind::ComboList, kSizeUnit).In(kFieldsPanel, 1, 3),
    Control(ControlKind::Label).At(2, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DGlobal::kTemplate, "", 0, kControls};

// Entry 0 is the page itself. Each label shares the text of the field it names, so either control
// shows the same help.
constexpr HelpEntry kHelp[] = {
    {0, 1080},           {kWarningBeep, 1081},    {kStartMax, 1082},       {kSwitchesGroup, 1083},
    {kReopen, 1084},     {kRememberWinPos, 1085}, {kProtectRead, 1086},    {kOpenMax, 1087},
    {kLanguageList, 1090}, {kOpenMulti, 1088},    {kCheckModified, 1089},  {kKeepBackup, 1092},
    {kSizeUnit, 1094},   {kSizeLabel, 1094},      {kLineFeedSpin, 1093},   {kLineFeedLabel, 1093},
    {kLineFeeds, 1093},  {kTabWidth, 1095},       {kTabLabel, 1095},       {kTabSpin, 1095},
    {kPathInTitle, 1096}, {kSpecifyName, 1097},   {kShowAllFiles, 1098},   {kRememberCursor, 1099},
    {kConfirmExit, 1100}, {kShareSettings, 1101}, {kRecentList, 1102},     {kHideFormula, 1103},
    {kHideDownloadLink, 1104},
};

// kRecentListForm maps both ways. Item i stores (i + 1) * 4, so item 3 stores 16 and item 7 stores
// 32, always held within 4..42. A stored double is clamped to ±1e9 before it becomes an integer,
// so a wild value still selects item 0 or item 7.
constexpr int kRecentItemCount = 8;
constexpr std::int32_t kRecentMinimum = 4;
constexpr std::int32_t kRecentMaximum = 42;
constexpr std::int32_t kRecentStep = 4; // items "4", "8" .. "32"

// The recent-list item that holds a stored size, and the size an item stores (its number).
constexpr SettingListForm kRecentListForm{
    [](double size) { return DGlobal::RecentListIndexOf(static_cast<std::int32_t>(std::clamp(size, -1e9, 1e9))); },
    [](int item) { return static_cast<double>(std::clamp((item + 1) * kRecentStep, kRecentMinimum, kRecentMaximum)); },
};

// What the page edits in section SYSTEM, in the order the keys are written; the last column is
// the factory default.
using Binding = RecordBinding<EcSettings>;
// NLINSIZE and TABCHARS are numbers held to the same ranges as their spin controls, with defaults
// 2 and 8. SHOWSIZE is an index into the three size units. RECENTLISTSIZE goes through
// kRecentListForm, so its key holds a size (default 16, item "16") and not an item index. The
// sharing switch and the language list are absent here: SaveSharing and SaveLanguage write them.
constexpr Binding::Row kRows[] = {
    BindCheck(kWarningBeep, &EcSettings::WARNINGBEEP, "WARNINGBEEP", true),
    BindCheck(kStartMax, &EcSettings::STARTMAX, "STARTMAX", true),
    BindCheck(kReopen, &EcSettings::REOPEN, "REOPEN", false),
    BindCheck(kRememberWinPos, &EcSettings::REMEMBERWINPOS, "REMEMBERWINPOS", true),
    BindCheck(kProtectRead, &EcSettings::PROTECTREAD, "PROTECTREAD", true),
    BindCheck(kOpenMax, &EcSettings::OPENMAX, "OPENMAX", true),
    BindCheck(kRememberCursor, &EcSettings::REMEMBERCURSOR, "REMEMBERCURSOR", true),
    BindCheck(kConfirmExit, &EcSettings::CONFIRMEXIT, "CONFIRMEXIT", false),
    BindCheck(kOpenMulti, &EcSettings::OPENMULTI, "OPENMULTI", false),
    BindCheck(kCheckModified, &EcSettings::CHECKMODIFIED, "CHECKMODIFIED", true),
    BindCheck(kKeepBackup, &EcSettings::KEEPBACKUP, "KEEPBACKUP", false),
    BindCheck(kPathInTitle, &EcSettings::PATHINTITLE, "PATHINTITLE", true),
    BindCheck(kSpecifyName, &EcSettings::SPECIFYNAME, "SPECIFYNAME", false),
    BindCheck(kShowAllFiles, &EcSettings::SHOWALLFILES, "SHOWALLFILES", false),
    BindNumber(kLineFeeds, &EcSettings::NLINSIZE, "NLINSIZE", 0, 4, 2),
    BindListIndex(kSizeUnit, &EcSettings::SHOWSIZE, "SHOWSIZE", 2, 0),
    BindNumber(kTabWidth, &EcSettings::TABCHARS, "TABCHARS", 1, 50, 8),
    BindListIndex(kRecentList, &EcSettings::RECENTLISTSIZE, "RECENTLISTSIZE", 0, 16).ListedAs(&kRecentListForm),
    BindCheckOneZero(kHideFormula, &EcSettings::SHOWMACROFORMULA, "SHOWMACROFORMULA", false),
    BindCheckOneZero(kHideDownloadLink, &EcSettings::HIDEDLLINK, "HIDEDLLINK", false),
};

// LANGUAGE under GLOBAL is written to the global settings file. USERCFG under INIFILEVERSION is
// read and written in the shared file only.
constexpr char kSystemSection[] = "SYSTEM";
constexpr char kLanguageSection[] = "GLOBAL";
constexpr char kLanguageKey[] = "LANGUAGE";
constexpr char kVersionSection[] = "INIFILEVERSION";
constexpr char kUserConfigKey[] = "USERCFG";

// Caption ids of the size units, in the order a SHOWSIZE index selects them.
constexpr std::uint32_t kSizeUnitTexts[] = {1067, 1068, 1069};
// ReadString gets one more byte than this, for the terminator.
constexpr std::size_t kMaxStoredLanguage = 255;

} // namespace

// BindSettings ignores the machine argument: every load and store goes to the one program-wide
// settings record.
DGlobal::DGlobal()
    : WEditorConfigBase({&kDialog, 1002, kHelp, "edit_config_global", PageKind::ProgramWide})
{
    BindSettings<EcSettings>(kRows, [](MachineType*) { return Settings(); });
}

int DGlobal::RecentListIndexOf(std::int32_t size)
{
    // Items are 4, 8 .. 32: a size selects the smallest item that holds it, "32" beyond.
    if (size < 5)
        return 0;
    // (size - 1) / 4 picks the next item up. A size of 16 gives 15 / 4 = 3, item "16". A size of
    // 17 gives 4, item "20". A size of 40 gives 9, capped to 7, item "32".
    return std::min((size - 1) / 4, kRecentItemCount - 1);
}

void DGlobal::LoadSettings()
{
    DialogForm& form = *Form();
    // The size units are added only in the block PrepareOnce guards, so they are not duplicated on
    // later loads. A caption id without a text shows as its plain number.
    if (PrepareOnce()) {
        QComboBox* sizeUnit = form.combo(kSizeUnit);
        for (std::uint32_t text : kSizeUnitTexts)
            if (!Captions::AddItem(sizeUnit, text))
                sizeUnit->addItem(QString::number(text));
    }
    // This runs before the null check, so without a settings record the list is left empty instead
    // of holding an old scan.
    FillLanguageList();
    const EcSettings* settings = Settings();
    if (!settings)
        return;
    // LoadSharingState reads Settings() without a check, so it must stay after the return above.
    Binding::Load(form, *settings, kRows);
    LoadSharingState();
}

void DGlobal::FillLanguageList()
{
    QComboBox* list = Form()->combo(kLanguageList);
    list->clear();
    const EcSettings* settings = Settings();
    // languages_ keeps the scanned entries in list order. SaveLanguage maps the selected row back
    // to a code by that index, so the list and the vector must be filled together.
    languages_ = settings ? ScanLanguages(settings->programFolder) : std::vector<LanguageEntry>();
    // The first entry whose code matches exactly; the first entry when none does.
    int selected = -1;
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        list->addItem(AnsiText::ToQString(languages_[i].name));
        if (selected < 0 && settings && languages_[i].code == settings->currentLanguage)
            selected = static_cast<int>(i);
    }
    // With no languages, nothing is selected and SaveLanguage leaves the stored language alone.
    if (!languages_.empty())
        list->setCurrentIndex(std::max(selected, 0));
}

void DGlobal::LoadSharingState()
{
    // The shared settings file is the one the host reads USERCFG from when it decides where
    // the settings live.
    const std::string settingsFile = InstallPaths::SettingsFileName();
    // current is the path MakePath builds for the settings file, and shared is the same name below
    // the install folder. sharedSettings_ keeps the shared file for SaveSharing.
    const std::string current = MakePath(settingsFile);
    const std::string shared = InstallPaths::BelowInstallFolder(settingsFile);
    sharedSettings_.Open(shared.c_str());
    // For example, when current and shared name the same file, perUser is false and the box shows
    // shared settings.
    const bool perUser = GString::EqualNoCase(Settings()->globalSettings.Path(), current) &&
                         !GString::EqualNoCase(current, shared);
    // A shared setup never locks the box. Only per-user settings with a read-only shared file do,
    // since turning sharing on needs a write there.
    sharedFileLocked_ = perUser && sharedSettings_.IsReadOnly();
    Form()->setChecked(kShareSettings, !perUser);
    Form()->setEnabled(kShareSettings, !sharedFileLocked_);
}

void DGlobal::SetDefaults()
{
    DialogForm& form = *Form();
    // Only the bound rows get defaults. The language and the sharing box keep what they show.
    Binding::SetDefaults(form, kRows);
}

bool DGlobal::SaveSettings()
{
    EcSettings* settings = StoreSettingsTarget();
    // With no target record nothing is stored, yet the page still returns true.
    if (!settings)
        return true;
    const DialogForm& form = *Form();
    Binding::Store(form, *settings, kRows);
    settings->tabCharsCompanion = 0;

    IniFile& document = settings->globalSettings;
    // The record is updated first. Then the rows are written to SYSTEM of the global settings
    // file, in kRows order.
    Binding::Write(document, kSystemSection, *settings, kRows);

    // Each of these may raise the restart notice on its own.
    SaveLanguage(document);
    SaveSharing();
    return true;
}

void DGlobal::SaveLanguage(IniFile& document) const
{
    // Without any installed language there is nothing to choose: the stored one stays.
    const int index = Form()->currentIndex(kLanguageList);
    // An index outside languages_ covers both an empty list and no selection.
    if (index < 0 || index >= static_cast<int>(languages_.size()))
        return;
    const std::string& code = languages_[static_cast<std::size_t>(index)].code;
    char stored[kMaxStoredLanguage + 1] = {};
    document.ReadString(kLanguageSection, kLanguageKey, "", stored, sizeof stored);
    // The restart notice is raised only when the chosen code differs from the stored one, letter
    // case ignored. The code is written either way.
    if (!GString::EqualNoCase(stored, code))
        SetupState::Library().SetRestartNotice();
    document.WriteString(kLanguageSection, kLanguageKey, code.c_str());
}

void DGlobal::SaveSharing()
{
    // A locked box was disabled, so its state is not something the user chose.
    if (sharedFileLocked_)
        return;
    // The box was set from the paths, but this compares it with USERCFG as the shared file holds
    // it now. A write and a restart notice follow whenever the two differ, even if the box was not
    // touched.
    const bool perUser = sharedSettings_.ReadBool(kVersionSection, kUserConfigKey, false);
    const bool wanted = !Form()->isChecked(kShareSettings);
    if (perUser == wanted)
        return;
    sharedSettings_.WriteBool(kVersionSection, kUserConfigKey, wanted);
    SetupState::Library().SetRestartNotice();
}
