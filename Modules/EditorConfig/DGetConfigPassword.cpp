/*
 * Asks for the configuration password in a modal dialog with a picture, a prompt, a masked edit,
 * and OK and Cancel buttons. Run opens it with the expected password, and Open clears and focuses
 * the field. AcceptOk decides whether OK succeeds: the typed text, with blanks stripped at both
 * ends, must equal the expected password ignoring case, otherwise a refusal message is shown.
 */
#include "Modules/EditorConfig/DGetConfigPassword.h"

#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "support/GString.h"

#include <QLineEdit>

namespace {

enum : int { kButtonRow = 1099 };

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::Picture).Image(1066).At(0, 0, 2, 1),
    Control(ControlKind::Label, kNoControlId, "Static").Caption(9069).At(0, 1),
    Control(ControlKind::Edit, DGetConfigPassword::kPasswordField)
        .At(1, 1)
        .Flags(kPassword | kGrowColumn)
        .MaxLength(DGetConfigPassword::kMaxTyped),
    Control(ControlKind::Panel, kButtonRow).At(2, 0, 1, 2),
    Control(ControlKind::Label).In(kButtonRow, 0, 0).Flags(kGrowColumn),
    Control(ControlKind::PushButton, WTemplateDialog::kIdOk, "OK").Caption(332).In(kButtonRow, 0, 1).Flags(kDefault),
    Control(ControlKind::PushButton, WTemplateDialog::kIdCancel, "Cancel").Caption(330).In(kButtonRow, 0, 2),
};

constexpr DialogTemplate kDialog{DGetConfigPassword::kTemplate, "Dialog", 1017, kControls};
constexpr std::uint32_t kWrongPassword = 451;

// Leading characters the prompt drops: blank, line feed, tab, vertical tab, backspace, carriage
// return, form feed and bell.
constexpr std::string_view kLeadingBlanks = " \n\t\v\b\r\f\a";

// Example: "  Secret\t" becomes "Secret", and text made only of blanks becomes empty.
std::string_view TrimTyped(std::string_view typed)
{
    while (!typed.empty() && GString::IsSpace(typed.back()))
        typed.remove_suffix(1);
    // Leading characters are stripped from the fixed set above and trailing ones by
    // GString::IsSpace, so the two ends may strip different characters.
    const std::size_t start = typed.find_first_not_of(kLeadingBlanks);
    return start == std::string_view::npos ? std::string_view() : typed.substr(start);
}

} // namespace

DGetConfigPassword::DGetConfigPassword(QWidget* parent)
    : WTemplateDialog(parent, kDialog)
{
}

bool DGetConfigPassword::Matches(std::string_view typed, std::string_view expected)
{
    return GString::EqualNoCase(TrimTyped(typed), expected);
}

void DGetConfigPassword::Open(const char* expected)
{
    expected_ = expected;
    Form()->applyCaptions();
    QLineEdit* field = Form()->edit(kPasswordField);
    field->clear();
    field->setFocus();
}

int DGetConfigPassword::Run(const char* expected)
{
    // Without an expected password, the dialog is not shown and the result is cancel.
    if (!expected)
        return kResultCancel;
    Open(expected);
    return RunModal();
}

bool DGetConfigPassword::AcceptOk()
{
    // OK is refused until Open has set an expected password.
    if (!expected_)
        return false;
    if (Matches(Form()->text(kPasswordField, kMaxTyped), expected_))
        return true;
    UiServices::Current().ShowRefusal(nullptr, kWrongPassword);
    return false;
}
