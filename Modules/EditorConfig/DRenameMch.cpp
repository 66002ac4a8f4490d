/*
 * A modal dialog with one name field and OK and Cancel that renames a machine type. Run checks its
 * arguments, then calls Open to fill the field with the current name and keep the list of existing
 * names. AcceptOk trims the typed name and refuses it when it is empty or clashes with a name or
 * file already in use. The name AcceptOk keeps is copied back to the caller only on OK.
 */
#include "Modules/EditorConfig/DRenameMch.h"

#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/MachineTypeName.h"
#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "platform/FileSystem.h"
#include "platform/Windows1252.h"

#include <QLineEdit>

namespace {

// kButtonRow is the panel that lines up a stretching label and the two buttons; kNameTaken is the
// message shown when a name is refused.
constexpr int kButtonRow = 1000;
constexpr std::uint32_t kNameTaken = 3096;

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::Label, kNoControlId, "Description:").Caption(3094).At(0, 0),
    Control(ControlKind::Edit, DRenameMch::kNameField).At(0, 1).Flags(kGrowColumn),
    Control(ControlKind::Panel, kButtonRow).At(1, 0, 1, 2),
    Control(ControlKind::Label).In(kButtonRow, 0, 0).Flags(kGrowColumn),
    Control(ControlKind::PushButton, WTemplateDialog::kIdOk, "OK").Caption(332).In(kButtonRow, 0, 1).Flags(kDefault),
    Control(ControlKind::PushButton, WTemplateDialog::kIdCancel, "Cancel").Caption(330).In(kButtonRow, 0, 2),
};

constexpr DialogTemplate kDialog{DRenameMch::kTemplate, "Rename machine type", 3102, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 3103}, {DRenameMch::kNameField, 3103}, {WTemplateDialog::kIdOk, 3104}, {WTemplateDialog::kIdCancel, 3105},
};

} // namespace

DRenameMch::DRenameMch(QWidget* parent)
    : WTemplateDialog(parent, kDialog, kHelp, "edit_setup_rename_mch")
{
    // F1 only: no title-bar help button on this dialog.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    MachineTypeName::Attach(Form()->edit(kNameField));
}

int DRenameMch::Run(std::string* name, const std::vector<std::string>* names)
{
    // A null argument ends the call without showing the dialog.
    if (!name || !names)
        return kResultCancel;
    Open(*name, *names);
    // On cancel the caller's name is left untouched.
    if (RunModal() != kResultOk)
        return kResultCancel;
    *name = name_;
    return kResultOk;
}

void DRenameMch::Open(const std::string& name, const std::vector<std::string>& names)
{
    Form()->applyCaptions();
    // original_ is kept so that AcceptOk can let the type keep its own name in other letter case.
    original_ = name;
    names_ = names;
    QLineEdit* field = Form()->edit(kNameField);
    Form()->setText(kNameField, name);
    field->selectAll();
    field->setFocus();
}

bool DRenameMch::AcceptOk()
{
    const std::string name = MachineTypeName::Trimmed(Form()->text(kNameField));
    // An empty or blank name keeps the dialog open without a message.
    if (name.empty())
        return false;
    // A file already at the new path (a removed type's, say) would be overwritten by the move.
    const bool taken = MachineTypeName::Contains(names_, name) ||
                       platform::FileSystem::Exists(MachineTypeFile::PathOf(name));
    // When "Mill" is renamed to "MILL", the name is accepted even if it is listed; renaming it to
    // another listed "Lathe" brings up the refusal instead.
    if (!platform::Windows1252::EqualNoCase(name, original_) && taken) {
        UiServices::Current().ShowRefusal(this, kNameTaken);
        return false;
    }
    // The trimmed form is what Run hands back.
    name_ = name;
    return true;
}
