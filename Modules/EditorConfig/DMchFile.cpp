/*
 * Builds the machine type's load and save page and binds it to section LOADSAVE of the current
 * machine type. kControls lays out the controls, kHelp maps them to help texts, and kRows ties
 * each control to a key, a factory default and, where needed, an enabling rule or a text form that
 * cleans typed text on its way to storage. LoadSettings fills the two lists and wires the buttons
 * once, then copies the record into the form. SaveSettings copies the form back and flags the type
 * as changed. UpdateControls applies the UNICODE and separate-folder rules after each relevant
 * click.
 */
#include "Modules/EditorConfig/DMchFile.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "platform/FileSystem.h"
#include "store/DriveMap.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "store/NormalizePath.h"
#include "support/GDll.h"
#include "support/GString.h"

#include <QComboBox>

#include <array>
#include <cstdint>

namespace {

// The ids tie each control in kControls to its help entry in kHelp, its binding row in kRows and
// the handlers wired in LoadSettings.
enum : int {
    kLoadSaveGroup = 1028,
    kDefaultExtension = 2007,
    kRegisterDefault = 2023,
    kMoreExtensions = 2008,
    kRegisterMore = 2024,
    kLoadFolder = 2003,
    kBrowseLoad = 2004,
    kSaveFolder = 2005,
    kBrowseSave = 2006,
    kSeparateFolders = 2022,
    kAutosaveGroup = 2009,
    kAutosave = 2012,
    kLineEnds = 2013,
    kUnicodeGroup = 2010,
    kUnicodeMessage = 1064,
    kUnicodePrompt = 1100,
    kUnicodeAlways = 1099,
    kUnicodeNever = 1101,
};

// The edit limit is also the cut ReadFolder and BrowseFolder apply to typed text, so a full folder
// plus its terminator fits the 1025-character picker buffer.
constexpr int kFolderChars = 1023;
constexpr int kExtensionListChars = 1023;
// The edit takes one character more than SAVEEXT keeps, so a typed leading dot still leaves room.
// For example, a 32-character entry starting with '.' loses the dot and keeps all 31 remaining
// characters.
constexpr int kExtensionChars = 32;
// SAVEEXT is a text of at most 31 characters in the file.
constexpr std::size_t kStoredExtensionChars = 31;
// One image serves both browse buttons.
constexpr int kFolderImage = 1047;

// Each In() places a control by row and column inside its group box. The empty label at the end is
// the only control with kGrowRow.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kLoadSaveGroup, "Load/Save").Caption(1458).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Default extension:").Caption(1457).In(kLoadSaveGroup, 0, 0),
    Control(ControlKind::Edit, kDefaultExtension).In(kLoadSaveGroup, 0, 1).MaxLength(kExtensionChars),
    Control(ControlKind::AutoCheckBox, kRegisterDefault, "!Register default extension now").Caption(1466).In(kLoadSaveGroup, 0, 2, 1, 2),
    Control(ControlKind::Label, kNoControlId, "Additional extensions:").Caption(1460).In(kLoadSaveGroup, 1, 0),
    Control(ControlKind::Edit, kMoreExtensions).In(kLoadSaveGroup, 1, 1).MaxLength(kExtensionListChars).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kRegisterMore, "!Register additional extensions now").Caption(1465).In(kLoadSaveGroup, 1, 2, 1, 2),
    Control(ControlKind::Label, kNoControlId, "Default load path:").Caption(1459).In(kLoadSaveGroup, 2, 0),
    Control(ControlKind::Edit, kLoadFolder).In(kLoadSaveGroup, 2, 1, 1, 2).MaxLength(kFolderChars),
    Control(ControlKind::IconButton, kBrowseLoad).In(kLoadSaveGroup, 2, 3).Image(kFolderImage).Tip(1500),
    Control(ControlKind::AutoCheckBox, kSeparateFolders, "Use seperate load/and save directories").Caption(1464).In(kLoadSaveGroup, 3, 0, 1, 4),
    Control(ControlKind::Label, kNoControlId, "Default save path:").Caption(1456).In(kLoadSaveGroup, 4, 0),
    Control(ControlKind::Edit, kSaveFolder).In(kLoadSaveGroup, 4, 1, 1, 2).MaxLength(kFolderChars),
    Control(ControlKind::IconButton, kBrowseSave).In(kLoadSaveGroup, 4, 3).Image(kFolderImage).Tip(1495),

    Control(ControlKind::GroupBox, kAutosaveGroup, "Autosave/Backup").Caption(1461).At(1, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Autosave interval:").Caption(1462).In(kAutosaveGroup, 0, 0),
    Control(ControlKind::ComboList, kAutosave).In(kAutosaveGroup, 0, 1).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Autosave interval:").Caption(1467).In(kAutosaveGroup, 1, 0),
    Control(ControlKind::ComboList, kLineEnds).In(kAutosaveGroup, 1, 1),

    Control(ControlKind::GroupBox, kUnicodeGroup, "UNICODE Files").Caption(1468).At(2, 0).Flags(kGrowColumn),
    Control(ControlKind::AutoCheckBox, kUnicodeMessage, "Message when loading UNICODE").Caption(1471).In(kUnicodeGroup, 0, 0),
    Control(ControlKind::AutoCheckBox, kUnicodePrompt, "Promt to save files as UNICODE").Caption(1469).In(kUnicodeGroup, 1, 0),
    Control(ControlKind::AutoCheckBox, kUnicodeAlways, "Always save files as UNICODE").Caption(1472).In(kUnicodeGroup, 2, 0),
    Control(ControlKind::AutoCheckBox, kUnicodeNever, "Always save files as normal file").Caption(1470).In(kUnicodeGroup, 3, 0),
    Control(ControlKind::Label).At(3, 0).Flags(kGrowRow),
};

// Ties the page's template number to its control layout.
constexpr DialogTemplate kDialog{DMchFile::kTemplate, "", 0, kControls};

// Entry 0 serves the page as a whole. The browse buttons use the same texts here as their tooltips
// (1500 and 1495).
constexpr HelpEntry kHelp[] = {
    {0, 1494},           {kBrowseSave, 1495},     {kSaveFolder, 1496},     {kDefaultExtension, 1497},
    {kLoadSaveGroup, 1494}, {kBrowseLoad, 1500},  {kLoadFolder, 1501},     {kMoreExtensions, 1502},
    {kAutosave, 1503},   {kAutosaveGroup, 1504},  {kSeparateFolders, 1507}, {kRegisterMore, 1509},
    {kRegisterDefault, 1508}, {kLineEnds, 1510},  {kUnicodeGroup, 1494},   {kUnicodePrompt, 1473},
    {kUnicodeNever, 1474}, {kUnicodeMessage, 1475}, {kUnicodeAlways, 1476},
};

// The items of the two lists; the stored value is the item's index. Text 1485 is not offered.
constexpr std::array<std::uint32_t, 9> kAutosaveItems = {1484, 1486, 1487, 1488, 1489, 1490, 1491, 1492, 1493};
// The bindings pass size - 1 as the highest index, so the autosave value ranges 0 to 8 and the
// line-end value 0 to 6.
constexpr std::array<std::uint32_t, 7> kLineEndItems = {1477, 1478, 1479, 1480, 1481, 1482, 1483};

using LoadSave = MachineType::LoadSave;
using Binding = RecordBinding<LoadSave>;
namespace keys = machinetypekeys;

// Enables SAVEPATH through its binding row and the save browse button through UpdateControls.
bool SeparateFolders(const DialogForm& form)
{
    return form.isChecked(kSeparateFolders);
}

// Prompting each time leaves no room for a fixed choice.
bool NotPrompting(const DialogForm& form)
{
    // The enabling rule for UNIALWAYS and UNINEVER.
    return !form.isChecked(kUnicodePrompt);
}

// The extensions Default knows, by basic type; other basic types keep the fields.
template <std::string (*ByType)(const MachineType&)>
bool ExtensionsOfType(const SettingControl&, SettingValue& value)
{
    // Without a current type or with an unknown basic type it returns false, and Default leaves
    // the field as it stands. Otherwise ByType picks the save or load extensions of that type.
    const MachineType* type = SetupState::Library().Current();
    if (!type || !MachineType::IsKnownBasicType(type->GENERAL.BASICTYPE))
        return false;
    value.text = ByType(*type);
    return true;
}

// The text is cut to the edit's limit before NormalizePath sees it.
SettingValue ReadFolder(std::string_view typed)
{
    return SettingValue{0, NormalizePath(std::string(typed.substr(0, kFolderChars)))};
}
SettingValue ReadDefaultExtension(std::string_view typed)
{
    return SettingValue{0, DMchFile::CleanDefaultExtension(typed)};
}
// The list as loading reads it back: upper case, without dots, blanks and empty items.
SettingValue ReadExtensionList(std::string_view typed)
{
    // Typed text such as ".nc, tap,," parses to the items NC and TAP, which are then joined in the
    // stored form.
    return SettingValue{0, MachineType::JoinLoadExtensions(MachineType::ParseLoadExtensions(typed.substr(0, kExtensionListChars)))};
}
// Only the read direction is given; the first slot of each form stays empty.
constexpr SettingTextForm kFolder{nullptr, &ReadFolder};
constexpr SettingTextForm kDefaultExtensionForm{nullptr, &ReadDefaultExtension};
constexpr SettingTextForm kExtensionList{nullptr, &ReadExtensionList};

// Keys, types and stored lengths are the key table's; the factory defaults are the page's.
constexpr Binding::Row kRows[] = {
    BindKey(kDefaultExtension, keys::kLoadSave, "SAVEEXT").ShownAs(&kDefaultExtensionForm).FactoryBy(&ExtensionsOfType<&keys::SaveExtension>),
    BindKey(kRegisterDefault, keys::kLoadSave, "REGDEFAULTEXT").Factory(1.0),
    BindKey(kMoreExtensions, keys::kLoadSave, "LOADEXT").ShownAs(&kExtensionList).FactoryBy(&ExtensionsOfType<&keys::LoadExtensions>),
    BindKey(kRegisterMore, keys::kLoadSave, "REGOTHEREXT").Factory(1.0),
    BindKey(kLoadFolder, keys::kLoadSave, "LOADPATH").ShownAs(&kFolder).Factory(""),
    BindKey(kSaveFolder, keys::kLoadSave, "SAVEPATH").ShownAs(&kFolder).Factory("").EnabledWhen(&SeparateFolders),
    BindKey(kSeparateFolders, keys::kLoadSave, "DIFFLOADSAVE").Factory(0.0),
    BindKey(kAutosave, keys::kLoadSave, "AUTOSAVETIME").List(kAutosaveItems.size() - 1).Factory(0.0),
    BindKey(kLineEnds, keys::kLoadSave, "LINEFEEDTYPE").List(kLineEndItems.size() - 1).Factory(0.0),
    BindKey(kUnicodeMessage, keys::kLoadSave, "UNIMSG").Factory(1.0),
    BindKey(kUnicodePrompt, keys::kLoadSave, "UNIPROMPT").Factory(0.0),
    BindKey(kUnicodeAlways, keys::kLoadSave, "UNIALWAYS").Factory(0.0).EnabledWhen(&NotPrompting),
    BindKey(kUnicodeNever, keys::kLoadSave, "UNINEVER").Factory(0.0).EnabledWhen(&NotPrompting),
};

// Missing captions add an empty item, so each item's position keeps matching its stored index.
template <std::size_t N>
void FillList(QComboBox* list, const std::array<std::uint32_t, N>& items)
{
    // Clearing first means the list holds exactly the given items.
    list->clear();
    for (std::uint32_t text : items)
        if (!Captions::AddItem(list, text))
            list->addItem(QString());
}

} // namespace

// The accessor passed to BindSettings yields the LOADSAVE record, or null when there is no machine
// type.
DMchFile::DMchFile()
    : WEditorConfigBase({&kDialog, 1011, kHelp, "edit_setup_loadsave", PageKind::MachineReloadAndFlag})
{
    BindSettings<LoadSave>(kRows, [](MachineType* type) { return type ? &type->LOADSAVE : nullptr; });
}

// Worked example: " . Tap " trims to ". Tap", loses the dot to give " Tap", and trims again to
// "Tap".
std::string DMchFile::CleanDefaultExtension(std::string_view typed)
{
    std::string_view text = GString::Trim(typed);
    // Only one leading dot goes, so "..nc" keeps its second dot at this step.
    if (!text.empty() && text.front() == '.')
        text.remove_prefix(1);
    // The second trim removes blanks exposed by the dot's removal or left at the 31-character cut.
    std::string extension = GString::TrimCopy(text.substr(0, kStoredExtensionChars));
    MachineType::RemoveFileNameForbidden(extension);
    return extension;
}

void DMchFile::LoadSettings()
{
    DialogForm& form = *Form();
    // Handlers are wired only on the first preparation, so repeated loads do not add more handlers
    // to the same click.
    if (PrepareOnce()) {
        FillList(form.combo(kAutosave), kAutosaveItems);
        FillList(form.combo(kLineEnds), kLineEndItems);
        // Both switches change which controls are enabled, so they rerun UpdateControls.
        form.onClicked(kSeparateFolders, [this] { UpdateControls(); });
        form.onClicked(kUnicodePrompt, [this] { UpdateControls(); });
        // Always and never cannot both be checked: checking one clears the other, and unchecking
        // clears nothing.
        form.onClicked(kUnicodeAlways, [this] { ExcludeOther(kUnicodeAlways, kUnicodeNever); });
        form.onClicked(kUnicodeNever, [this] { ExcludeOther(kUnicodeNever, kUnicodeAlways); });
        form.onClicked(kBrowseLoad, [this] { BrowseFolder(kLoadFolder); });
        form.onClicked(kBrowseSave, [this] { BrowseFolder(kSaveFolder); });
    }
    // With no load target, the form keeps whatever it already shows.
    if (const MachineType* type = LoadTarget())
        Binding::Load(form, type->LOADSAVE, kRows);
}

bool DMchFile::SaveSettings()
{
    MachineType* type = StoreTarget();
    // Having no target to store into still counts as success.
    if (!type)
        return true;
    Binding::Store(*Form(), type->LOADSAVE, kRows);
    // The flag lets the host take up the new extensions.
    type->changed = true;
    return true;
}

void DMchFile::SetDefaults()
{
    Binding::SetDefaults(*Form(), kRows);
}

void DMchFile::UpdateControls()
{
    // Clearing comes before Enable, so the two boxes end up unchecked as well as disabled while
    // prompting is on.
    DialogForm& form = *Form();
    // Prompting each time clears a fixed choice.
    if (!NotPrompting(form))
        for (int fixedChoice : {kUnicodeAlways, kUnicodeNever})
            form.setChecked(fixedChoice, false);
    Binding::Enable(form, kRows);
    // The browse button has no binding row, so its enabling is set here by hand, by the same rule
    // as SAVEPATH.
    form.setEnabled(kBrowseSave, SeparateFolders(form)); // the button goes with its folder
}

void DMchFile::ExcludeOther(int clicked, int other)
{
    DialogForm& form = *Form();
    // Unchecking the clicked box leaves the other one as it is.
    if (form.isChecked(clicked))
        form.setChecked(other, false);
}

void DMchFile::BrowseFolder(int edit)
{
    DialogForm& form = *Form();
    const EcSettings* settings = Settings();
    std::array<char, 1025> path{};
    // The picker starts where the folder is on this machine and answers with a file name.
    const std::string shown = NormalizePath(form.text(edit, kFolderChars));
    // CopyBounded keeps the copy within the buffer's size.
    GString::CopyBounded(path.data(), DriveMap::OnDisk(shown).value_or(std::string()), path.size());
    // Only a successful pick replaces the edit, written in the spelling the settings use;
    // otherwise the edit keeps its text.
    if (GDll::SelectFolder(settings ? settings->programFolder : "", path.data(), 1, 0))
        form.setText(edit, platform::FileSystem::SettingsSpelling(path.data()));
}
