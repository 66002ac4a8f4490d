/*
 * A modal dialog that asks for a new machine type's description and where to copy it from. Run
 * fills the origin list with the existing names, the .typ templates that have a description, and
 * the fixed kinds, then preselects one. On OK, AcceptOk trims the name and rejects an empty or
 * taken one. It keeps the name, plus either the template's path or the chosen entry's text, which
 * Run hands back.
 */
#include "Modules/EditorConfig/DAddMch.h"

#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/MachineTypeName.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "platform/FileSystem.h"
#include "platform/Windows1252.h"
#include "store/IniFile.h"
#include "store/InstallPaths.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Identifier of the panel that holds the button row's filler label and buttons.
constexpr int kButtonRow = 1000;
// Message appended to a template's description in the list.
constexpr std::uint32_t kTemplateMark = 1247;
// Refusal shown when the name is already used.
constexpr std::uint32_t kNameTaken = 3096;

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::Label, kNoControlId, "Description:").Caption(3094).At(0, 0),
    Control(ControlKind::Edit, DAddMch::kNameField).At(0, 1).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Template:").Caption(3095).At(1, 0),
    Control(ControlKind::ComboList, DAddMch::kOriginList).At(1, 1),
    Control(ControlKind::Panel, kButtonRow).At(2, 0, 1, 2),
    Control(ControlKind::Label).In(kButtonRow, 0, 0).Flags(kGrowColumn),
    Control(ControlKind::PushButton, WTemplateDialog::kIdOk, "OK").Caption(332).In(kButtonRow, 0, 1).Flags(kDefault),
    Control(ControlKind::PushButton, WTemplateDialog::kIdCancel, "Cancel").Caption(330).In(kButtonRow, 0, 2),
};

constexpr DialogTemplate kDialog{DAddMch::kTemplate, "Add machine type", 3093, kControls};

// Row 0 holds the help text for the dialog itself.
constexpr HelpEntry kHelp[] = {
    {0, 3097}, {DAddMch::kNameField, 3098}, {DAddMch::kOriginList, 3099},
    {WTemplateDialog::kIdOk, 3100}, {WTemplateDialog::kIdCancel, 3101},
};

} // namespace

const DAddMch::Kind DAddMch::kKinds[4] = {{3085, 0}, {3086, 1}, {3087, 3}, {3088, 2}};

DAddMch::DAddMch(QWidget* parent)
    : WTemplateDialog(parent, kDialog, kHelp, "edit_setup_add_mch")
{
    MachineTypeName::Attach(Form()->edit(kNameField));
}

int DAddMch::Run(std::string* name, std::string* origin, const char* preselected,
                 const std::vector<std::string>* names)
{
    // Any null argument cancels without showing the dialog.
    if (!name || !origin || !preselected || !names)
        return kResultCancel;
    Open(preselected, *names);
    if (RunModal() != kResultOk)
        return kResultCancel;
    *name = name_;
    *origin = origin_;
    return kResultOk;
}

void DAddMch::Open(const std::string& preselected, const std::vector<std::string>& names)
{
    Form()->applyCaptions();
    FillOrigins(names);
    QComboBox* origins = Form()->combo(kOriginList);
    // Exact text match only. Without one, the list keeps the entry it selected when filled.
    const int chosen = origins->findText(AnsiText::ToQString(preselected), Qt::MatchExactly);
    if (chosen >= 0)
        origins->setCurrentIndex(chosen);
    Form()->edit(kNameField)->setFocus();
}

void DAddMch::FillOrigins(const std::vector<std::string>& names)
{
    QComboBox* origins = Form()->combo(kOriginList);
    origins->clear();
    for (const std::string& name : names)
        origins->addItem(AnsiText::ToQString(name));
    const std::string templates = InstallPaths::BelowInstallFolder("\\Templates");
    for (const platform::FoundEntry& entry : platform::FileSystem::Find(templates + "/*.typ")) {
        if (entry.isDirectory)
            continue;
        const std::string path = templates + "/" + entry.name;
        char description[256] = {};
        // Descriptions longer than the buffer are cut to what ReadIniValue fits in 256 bytes.
        ReadIniValue("GENERAL", "DESCRIPTION", "", description, sizeof description, path.c_str());
        // Template files without a description are left out.
        if (*description == '\0')
            continue;
        // Only template entries carry item data (their path), which is how Taken and AcceptOk tell
        // them apart from names.
        origins->addItem(AnsiText::ToQString(description) + " " + AnsiText::Message(kTemplateMark),
                         AnsiText::ToQString(path));
    }
    // The fixed kinds carry no data, so Taken also treats their captions as names in use.
    for (const Kind& kind : kKinds)
        origins->addItem(AnsiText::Message(kind.text));
}

bool DAddMch::Taken(const std::string& name) const
{
    const QComboBox* origins = Form()->combo(kOriginList);
    for (int i = 0; i < origins->count(); ++i) {
        if (origins->itemData(i).isValid())
            continue; // templates are not names
        // Compares trimmed entry text with name, ignoring Windows-1252 case.
        if (platform::Windows1252::EqualNoCase(MachineTypeName::Trimmed(AnsiText::FromQString(origins->itemText(i))), name))
            return true;
    }
    // A file left at the new type's path (a removed type's, say) would be overwritten.
    return platform::FileSystem::Exists(MachineTypeFile::PathOf(name));
}

bool DAddMch::AcceptOk()
{
    const std::string name = MachineTypeName::Trimmed(Form()->text(kNameField));
    // An empty name keeps the dialog open without a message.
    if (name.empty())
        return false;
    if (Taken(name)) {
        UiServices::Current().ShowRefusal(this, kNameTaken);
        return false;
    }
    const QComboBox* origins = Form()->combo(kOriginList);
    const QVariant path = origins->currentData();
    name_ = name;
    // For a template this is its file path. Otherwise it is the entry's shown text: an existing
    // type's name or a kind's caption.
    origin_ = path.isValid() ? AnsiText::FromQString(path.toString()) : AnsiText::FromQString(origins->currentText());
    return true;
}
