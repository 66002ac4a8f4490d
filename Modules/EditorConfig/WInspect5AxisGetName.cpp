/*
 * Builds the machine-name prompt from a control table and runs it modally on a caller's string.
 * Run holds the caller's pointer only while the modal loop runs, and Open fills the field.
 * AcceptOk writes the cleaned name back through that pointer, or refuses when cleaning leaves
 * nothing.
 */
#include "Modules/EditorConfig/WInspect5AxisGetName.h"

#include "Modules/EditorConfig/Mch5Axis.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"

#include <QLineEdit>

namespace {

enum : int { kButtonRow = 20001 };
constexpr std::uint32_t kAddTitle = 1597;
constexpr std::uint32_t kRenameTitle = 1598;

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::Label, kNoControlId, "Static").Caption(1596).At(0, 0),
    Control(ControlKind::Edit, WInspect5AxisGetName::kNameField)
        .At(1, 0)
        .Flags(kGrowColumn)
        .MaxLength(static_cast<int>(Mch5Axis::kMaxNameLength)),
    Control(ControlKind::Panel, kButtonRow).At(2, 0),
    Control(ControlKind::Label).In(kButtonRow, 0, 0).Flags(kGrowColumn),
    Control(ControlKind::PushButton, WTemplateDialog::kIdOk, "OK").Caption(332).In(kButtonRow, 0, 1).Flags(kDefault),
    Control(ControlKind::PushButton, WTemplateDialog::kIdCancel, "Cancel").Caption(330).In(kButtonRow, 0, 2),
};

constexpr DialogTemplate kDialog{WInspect5AxisGetName::kTemplate, "5-Axis machine", 0, kControls};

} // namespace

WInspect5AxisGetName::WInspect5AxisGetName(QWidget* parent)
    : WTemplateDialog(parent, kDialog)
{
    // Room for a long machine name without scrolling the field.
    Form()->edit(kNameField)->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
}

void WInspect5AxisGetName::Open(const std::string& preset)
{
    Form()->applyCaptions();
    // An empty preset means a new machine and gets the add title; any other preset gets the rename
    // title.
    setWindowTitle(AnsiText::Message(preset.empty() ? kAddTitle : kRenameTitle));
    Form()->setText(kNameField, preset);
    QLineEdit* field = Form()->edit(kNameField);
    // The caret goes after the preset, so typing extends the current name instead of replacing it.
    field->setCursorPosition(field->text().size());
    field->setFocus();
}

int WInspect5AxisGetName::Run(std::string* name)
{
    if (!name)
        return kResultCancel;
    name_ = name;
    Open(*name);
    const int result = RunModal();
    // Cleared after the modal loop, so an AcceptOk outside Run writes nowhere.
    name_ = nullptr;
    return result;
}

bool WInspect5AxisGetName::AcceptOk()
{
    // The record's own cleaning: trailing white space, leading blanks and control characters.
    std::string cleaned = Mch5Axis::CleanName(Form()->text(kNameField, Mch5Axis::kMaxNameLength));
    // Giving false keeps the prompt open, so a blank name can never be accepted.
    if (cleaned.empty())
        return false;
    if (name_)
        *name_ = std::move(cleaned);
    return true;
}
