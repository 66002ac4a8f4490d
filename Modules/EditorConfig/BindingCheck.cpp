/*
 * Checks that a form has a control of the kind a binding row needs. Each failure is logged through
 * qWarning and also kept in a list shared by the whole process. TakeFaults hands that list over
 * and empties it, so faults pile up across checks until someone collects them.
 */
#include "Modules/EditorConfig/BindingCheck.h"

#include "controls/DialogForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtGlobal>

namespace {

std::vector<std::string>& Faults()
{
    static std::vector<std::string> faults;
    return faults;
}

bool Has(const DialogForm& form, int control, BindingCheck::Needs needs)
{
    switch (needs) {
    case BindingCheck::Needs::Any:
        return form.control(control) != nullptr;
    case BindingCheck::Needs::Button:
        return form.button(control) != nullptr;
    case BindingCheck::Needs::Edit:
        // A path display counts as a text field for this check.
        return form.edit(control) != nullptr || form.pathField(control) != nullptr; // a path display shows a text
    case BindingCheck::Needs::List:
        return form.combo(control) != nullptr || form.list(control) != nullptr;
    case BindingCheck::Needs::Colour:
        return form.swatch(control) != nullptr;
    }
    return false;
}

} // namespace

bool BindingCheck::Control(const DialogForm& form, int control, Needs needs, const char* where)
{
    if (Has(form, control, needs))
        return true;
    // The message tells a control of another kind apart from a missing one, e.g. "template 12,
    // Page: control 7 does not exist".
    const std::string fault = "template " + std::to_string(form.dialogTemplate().number) + ", " + where +
                              ": control " + std::to_string(control) +
                              (form.control(control) ? " is not of the kind the row needs" : " does not exist");
    qWarning("%s", fault.c_str());
    Faults().push_back(fault);
    return false;
}

std::vector<std::string> BindingCheck::TakeFaults()
{
    std::vector<std::string> taken;
    // Swapping leaves the shared list empty, so each fault is handed out by one call only.
    taken.swap(Faults());
    return taken;
}
