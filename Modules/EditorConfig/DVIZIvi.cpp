/*
 * Builds the DNC client administration page from constant tables: control ids, a grid template,
 * help topics, and two binding tables that tie check boxes to fields of the host's DNC settings
 * block. The constructor registers both binding tables. LoadSettings fills the form from the block
 * and from two keys of the block's settings document; SetDefaults resets only the form;
 * SaveSettings writes the form back to the block and the document. Each step reaches the block
 * through DncBlock, and Load and Save do nothing when it is null. Saving raises a restart notice
 * when either restart switch differs from its stored value.
 */
#include "Modules/EditorConfig/DVIZIvi.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"

#include <algorithm>
#include <span>

namespace {

// Control ids of the page. Their values are only keys into the template, help and binding tables,
// so each must be unique within the page and must match across all three.
enum : int {
    kClientGroup = 7163,
    kShowManual = 7227,
    kShowTerminal = 7233,
    kShowLog = 7229,
    kShowFeedSpeed = 7250,
    kShowSystemLog = 7231,
    kShowDebug = 7251,
    kProgressView = 7234,
    kShowMessenger = 7248,
    kPermissionsGroup = 7162,
    kAllowPortRestart = 7244,
    kLocalServerOnly = 7243,
    kShowLinks = 7249,
    kDoubleClickOpensLinks = 7252,
    kDoubleClickConfiguresPorts = 7255,
    kShowAllFiles = 7240,
    kHideSendReceive = 7235,
    kAlwaysOpenRoot = 7241,
    kKeepFileDialogOpen = 7245,
    kAllowLocalFiles = 7246,
    kUseDatabaseLogins = 7253,
    kDatabasePortsOnly = 7254,
    kConfirmOverwrite = 7257,
    kFixedServer = 11100,
};

// At places a top-level item by row and column, and In places a control inside a group by row and
// column. The server label and edit span both columns of their group. The hidden messenger box is
// still in kClientWindow, so its value is loaded and stored like the others. The unnamed label at
// the end, with kGrowRow, takes the spare height below the groups.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kClientGroup, "!Client Configuration").Caption(3363).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kShowManual, "Show manual").Caption(3367).In(kClientGroup, 0, 0),
    Control(ControlKind::AutoCheckBox, kShowTerminal, "Show terminal").Caption(3373).In(kClientGroup, 1, 0),
    Control(ControlKind::AutoCheckBox, kShowLog, "Show log").Caption(3369).In(kClientGroup, 2, 0),
    Control(ControlKind::AutoCheckBox, kShowFeedSpeed, "Show feed/speed").Caption(3375).In(kClientGroup, 3, 0),
    Control(ControlKind::AutoCheckBox, kShowSystemLog, "Show system log").Caption(3371).In(kClientGroup, 0, 1),
    Control(ControlKind::AutoCheckBox, kShowDebug, "Show debug").Caption(3377).In(kClientGroup, 1, 1),
    Control(ControlKind::AutoCheckBox, kProgressView, "!Progress view").Caption(3379).In(kClientGroup, 2, 1),
    Control(ControlKind::AutoCheckBox, kShowMessenger, "!Show messenger").Caption(3381).In(kClientGroup, 3, 1)
        .Flags(kHidden),
    Control(ControlKind::GroupBox, kPermissionsGroup, "!Client Configuration").Caption(3601).At(1, 0),
    Control(ControlKind::AutoCheckBox, kAllowPortRestart, "Allow users to re-start ports").Caption(3617)
        .In(kPermissionsGroup, 0, 0),
    Control(ControlKind::AutoCheckBox, kLocalServerOnly, "Connect to local server only").Caption(3606)
        .In(kPermissionsGroup, 1, 0),
    Control(ControlKind::AutoCheckBox, kShowLinks, "Show links").Caption(3609).In(kPermissionsGroup, 2, 0),
    Control(ControlKind::AutoCheckBox, kDoubleClickOpensLinks, "Double click to open links").Caption(3610)
        .In(kPermissionsGroup, 3, 0),
    Control(ControlKind::AutoCheckBox, kDoubleClickConfiguresPorts, "Double click to configure ports").Caption(3614)
        .In(kPermissionsGroup, 4, 0),
    Control(ControlKind::AutoCheckBox, kShowAllFiles, "Show \"All Files\" in file dialogs").Caption(3604)
        .In(kPermissionsGroup, 5, 0),
    Control(ControlKind::AutoCheckBox, kHideSendReceive, "Hide all send/receive functions").Caption(3383)
        .In(kPermissionsGroup, 6, 0),
    Control(ControlKind::AutoCheckBox, kAlwaysOpenRoot, "Always open root directory").Caption(3605)
        .In(kPermissionsGroup, 0, 1),
    Control(ControlKind::AutoCheckBox, kKeepFileDialogOpen, "Keep file dialog open after edit").Caption(3616)
        .In(kPermissionsGroup, 1, 1),
    Control(ControlKind::AutoCheckBox, kAllowLocalFiles, "Allow users to send 'Local Files'").Caption(3618)
        .In(kPermissionsGroup, 2, 1),
    Control(ControlKind::AutoCheckBox, kUseDatabaseLogins, "Use Vaultra Logins").Caption(3608)
        .In(kPermissionsGroup, 3, 1),
    Control(ControlKind::AutoCheckBox, kDatabasePortsOnly, "Show only ports allowed by Vaultra").Caption(3612)
        .In(kPermissionsGroup, 4, 1),
    Control(ControlKind::AutoCheckBox, kConfirmOverwrite, "Confirm file overwrite").Caption(3619)
        .In(kPermissionsGroup, 5, 1),
    Control(ControlKind::Label, kNoControlId, "Fixed Sendrix server name/address:").Caption(3620)
        .In(kPermissionsGroup, 7, 0, 1, 2),
    Control(ControlKind::Edit, kFixedServer).In(kPermissionsGroup, 8, 0, 1, 2).MaxLength(DVIZIvi::kServerLength),
    Control(ControlKind::Label).At(2, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DVIZIvi::kTemplate, "", 0, kControls};

// Pairs control ids with help topic numbers. The send/receive, overwrite and server controls have
// no entry here, and the entry keyed 0 names no control of this page.
constexpr HelpEntry kHelp[] = {
    {0, 3644},       {kClientGroup, 3644},     {kShowTerminal, 3649},          {kShowSystemLog, 3650},
    {kShowManual, 3651}, {kShowLog, 3652},     {kProgressView, 3655},          {kAlwaysOpenRoot, 3645},
    {kShowAllFiles, 3646}, {kLocalServerOnly, 3657}, {kKeepFileDialogOpen, 3658},
    {kAllowPortRestart, 3659}, {kShowFeedSpeed, 3653}, {kShowDebug, 3654},     {kShowMessenger, 3656},
    {kUseDatabaseLogins, 3663}, {kShowLinks, 3664}, {kDoubleClickOpensLinks, 3665}, {kDatabasePortsOnly, 3670},
    {kDoubleClickConfiguresPorts, 3672}, {kAllowLocalFiles, 3676},
};

// The block's fields; the last column is the factory default of the Default button. The host's
// DNC module keeps these fields itself, so no key is written for them.
using Binding = RecordBinding<EcDncSettings>;
// Rows for the first group, in its grid order. Each row pairs a control id with a block field and
// a factory default; showDebug is the only one here that defaults to off.
constexpr Binding::Row kClientWindow[] = {
    BindCheck(kShowManual, &EcDncSettings::showManual, nullptr, true),
    BindCheck(kShowTerminal, &EcDncSettings::showTerminal, nullptr, true),
    BindCheck(kShowLog, &EcDncSettings::showLog, nullptr, true),
    BindCheck(kShowFeedSpeed, &EcDncSettings::showFeedSpeed, nullptr, true),
    BindCheck(kShowSystemLog, &EcDncSettings::showSystemLog, nullptr, true),
    BindCheck(kShowDebug, &EcDncSettings::showDebug, nullptr, false),
    BindCheck(kProgressView, &EcDncSettings::progressView, nullptr, true),
    BindCheck(kShowMessenger, &EcDncSettings::showMessenger, nullptr, true),
};
// Rows for the permissions group. The overwrite switch and the fixed server are absent because
// they live in the settings document rather than in block fields, so Load, Save and SetDefaults
// handle them by hand.
constexpr Binding::Row kPermissions[] = {
    BindCheck(kAllowPortRestart, &EcDncSettings::allowPortRestart, nullptr, false),
    BindCheck(kLocalServerOnly, &EcDncSettings::localServerOnly, nullptr, false),
    BindCheck(kShowLinks, &EcDncSettings::showLinks, nullptr, true),
    BindCheck(kDoubleClickOpensLinks, &EcDncSettings::doubleClickOpensLinks, nullptr, false),
    BindCheck(kDoubleClickConfiguresPorts, &EcDncSettings::doubleClickConfiguresPorts, nullptr, false),
    BindCheck(kShowAllFiles, &EcDncSettings::showAllFiles, nullptr, false),
    BindCheck(kHideSendReceive, &EcDncSettings::hideSendReceive, nullptr, false),
    BindCheck(kAlwaysOpenRoot, &EcDncSettings::alwaysOpenRootFolder, nullptr, false),
    BindCheck(kKeepFileDialogOpen, &EcDncSettings::keepFileDialogOpen, nullptr, false),
    BindCheck(kAllowLocalFiles, &EcDncSettings::allowLocalFiles, nullptr, false),
    BindCheck(kUseDatabaseLogins, &EcDncSettings::useDatabaseLogins, nullptr, false),
    BindCheck(kDatabasePortsOnly, &EcDncSettings::databasePortsOnly, nullptr, false),
};
// The client's connection is set up at its start: these take effect after a restart.
constexpr int kRestartSwitches[] = {kLocalServerOnly, kAllowLocalFiles};

constexpr char kUserSection[] = "USERCONFIG";
constexpr char kOverwriteKey[] = "WARNOVERWRITE";
constexpr char kGlobalSection[] = "GLOBAL";
constexpr char kServerKey[] = "FIXEDSERVER";
// At most this many characters are read into the LoadSettings buffer, which is one byte larger and
// zero-filled.
constexpr std::size_t kServerReadLength = 1023;

// Looks up the host's DNC settings block again on each call. It can be null, so every caller
// checks before using it.
EcDncSettings* DncBlock()
{
    return SetupState::Library().Dnc();
}

// Walks kPermissions, keeps only the rows whose control is listed in kRestartSwitches, and
// compares each check state with the field read through the binding, where nonzero means on.
// Example: localServerOnly stored as 0 with its box checked returns true.
bool RestartSwitchChanged(const DialogForm& form, const EcDncSettings& dnc)
{
    for (const Binding::Row& row : kPermissions)
        if (std::ranges::find(kRestartSwitches, row.setting.control) != std::end(kRestartSwitches) &&
            form.isChecked(row.setting.control) != (Binding::Get(dnc, row.field).number != 0))
            return true;
    return false;
}

} // namespace

// The page is program-wide, so both getters ignore the machine type and return the same DNC block,
// which may be null.
DVIZIvi::DVIZIvi()
    : WEditorConfigBase({&kDialog, 1012, kHelp, "index", PageKind::ProgramWide})
{
    BindSettings<EcDncSettings>(kClientWindow, [](MachineType*) { return SetupState::Library().Dnc(); });
    BindSettings<EcDncSettings>(kPermissions, [](MachineType*) { return SetupState::Library().Dnc(); });
}

void DVIZIvi::LoadSettings()
{
    DialogForm& form = *Form();
    // PrepareOnce lets the click handler be connected on the first load only, so repeated loads
    // don't stack handlers. Clicking the logins box re-runs UpdateControls.
    if (PrepareOnce())
        form.onClicked(kUseDatabaseLogins, [this] { UpdateControls(); });
    EcDncSettings* dnc = DncBlock();
    // Without a block nothing is loaded, and the form keeps whatever it showed before.
    if (!dnc)
        return;
    Binding::Load(form, *dnc, kClientWindow);
    Binding::Load(form, *dnc, kPermissions);
    // The overwrite switch reads as false when the key is missing.
    form.setChecked(kConfirmOverwrite, dnc->settings.ReadBool(kUserSection, kOverwriteKey, false));
    char server[kServerReadLength + 1] = {};
    // A missing key gives an empty server name; sizeof server, 1024 bytes, bounds the read.
    dnc->settings.ReadString(kGlobalSection, kServerKey, server, "", sizeof server);
    form.setText(kFixedServer, server);
}

// The ports-only switch applies only with database logins, so it stays enabled just while the
// logins box is checked.
void DVIZIvi::UpdateControls()
{
    DialogForm& form = *Form();
    form.setEnabled(kDatabasePortsOnly, form.isChecked(kUseDatabaseLogins));
}

// Changes only the form; the block and the document keep their values until SaveSettings runs. The
// overwrite switch defaults to off and the fixed server to empty.
void DVIZIvi::SetDefaults()
{
    DialogForm& form = *Form();
    Binding::SetDefaults(form, kClientWindow);
    Binding::SetDefaults(form, kPermissions);
    form.setChecked(kConfirmOverwrite, false);
    form.setText(kFixedServer, "");
}

bool DVIZIvi::SaveSettings()
{
    EcDncSettings* dnc = DncBlock();
    // When the page never loaded or the block is missing, nothing is written and the save still
    // reports true.
    if (NotLoaded() || !dnc)
        return true;
    const DialogForm& form = *Form();
    Binding::Store(form, *dnc, kClientWindow);
    // Must run before kPermissions is stored below. After that store, form and block agree, and a
    // changed restart switch would go unseen.
    if (RestartSwitchChanged(form, *dnc))
        SetupState::Library().SetRestartNotice();
    Binding::Store(form, *dnc, kPermissions);
    dnc->settings.WriteBool(kUserSection, kOverwriteKey, form.isChecked(kConfirmOverwrite));
    // The server text is read back up to kServerLength characters, the same limit as the edit's
    // MaxLength.
    dnc->settings.WriteString(kGlobalSection, kServerKey, form.text(kFixedServer, kServerLength).c_str());
    return true;
}
